#pragma once
// A GLFW window with an OpenGL ES 3.0 context made through EGL (what Mesa gives under X and
// Xvfb, and the same API the web build gets as WebGL 2). A hidden window is the offscreen mode
// of tests and screenshots: its context draws into framebuffer objects.
#include <memory>
#include <string>

struct GLFWwindow;

namespace client::gl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Siren Station";
    bool visible = true;
    bool vsync = true;
    // Depth, stencil and alpha of the window's own framebuffer. The client draws into a target
    // of its own and only blits colour to the window, so a web page's canvas needs none of them:
    // an opaque canvas without depth is less for the browser to keep and to compose each frame.
    bool depthStencil = true;
    bool alpha = true;
};

class Window {
  public:
    // nullptr and the reason in *error when there is no display or no GL ES 3 context.
    static std::unique_ptr<Window> Create(const WindowOptions& options,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void MakeCurrent();
    void SwapBuffers();
    // Swap interval 1 or 0; the host keeps its own frame cap either way.
    void SetVsync(bool on);
    void PollEvents();
    bool ShouldClose() const;

    // The default framebuffer's size in pixels.
    int FramebufferWidth() const;
    int FramebufferHeight() const;

    // GL_VERSION and GL_RENDERER of the context, e.g. "OpenGL ES 3.2 Mesa 22.3.6", "llvmpipe …".
    const std::string& GlVersion() const { return version_; }
    const std::string& GlRenderer() const { return renderer_; }

    GLFWwindow* Handle() const { return window_; }

  private:
    explicit Window(GLFWwindow* window);

    GLFWwindow* window_;
    std::string version_;
    std::string renderer_;
};

}  // namespace client::gl
