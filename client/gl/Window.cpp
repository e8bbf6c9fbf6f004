/*
 * Opens GLFW windows with an OpenGL ES 3.0 context made through EGL and wraps the calls that drive
 * them. Creation and destruction share a count of live windows, which decides when GLFW itself
 * starts and stops. GLFW reports failures through a callback; its last text is kept so that a
 * failed creation can hand the cause to the caller.
 */
#include "client/gl/Window.h"

#include <string_view>

#include "client/gl/GlApi.h"
#include "client/gl/GlCheck.h"
#include "engine/log/Log.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace client::gl {
namespace {

// GLFW is process-wide: initialised with the first window, terminated after the last.
int gLiveWindows = 0;
std::string gLastGlfwError;

void OnGlfwError(int code, const char* text) {
    gLastGlfwError = text ? text : "";
    std::string line = "GLFW error ";
    line += std::to_string(code);
    line += ": ";
    line += gLastGlfwError;
    engine::log::Warning(line);
}

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Appends GLFW's last message to `what` when there is one; `error` may be null.
bool Fail(std::string* error, std::string_view what) {
    if (error) {
        *error = what;
        if (!gLastGlfwError.empty()) {
            *error += ": ";
            *error += gLastGlfwError;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // Cleared so an earlier failure's text cannot end up in this call's error. The callback is set
    // before glfwInit so that it also hears why initialising failed.
    gLastGlfwError.clear();
    glfwSetErrorCallback(OnGlfwError);
    if (gLiveWindows == 0 && !glfwInit()) {
        Fail(error, "no display (GLFW could not initialise)");
        return nullptr;
    }
    // Hints persist between windows, so they are reset first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, options.depthStencil ? 24 : 0);
    glfwWindowHint(GLFW_STENCIL_BITS, options.depthStencil ? 8 : 0);
    glfwWindowHint(GLFW_ALPHA_BITS, options.alpha ? 8 : 0);
    GLFWwindow* handle =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!handle) {
        Fail(error, "no OpenGL ES 3.0 context (GLFW could not create the window)");
        // Only undoes an initialisation no other window relies on.
        if (gLiveWindows == 0) glfwTerminate();
        return nullptr;
    }
    // Counted before the Window exists, because its destructor takes the count down again.
    ++gLiveWindows;
    std::unique_ptr<Window> window(new Window(handle));
    // Must come first: the swap interval and the GL strings below both need a current context.
    window->MakeCurrent();
    window->SetVsync(options.vsync);
    window->version_ = GlString(GL_VERSION);
    window->renderer_ = GlString(GL_RENDERER);
    CheckErrors("window creation");
    return window;
}

Window::Window(GLFWwindow* window) : window_(window) {}

Window::~Window() {
    glfwDestroyWindow(window_);
    if (--gLiveWindows == 0) glfwTerminate();
}

void Window::MakeCurrent() {
    glfwMakeContextCurrent(window_);
}

void Window::SwapBuffers() {
    glfwSwapBuffers(window_);
}

void Window::SetVsync(bool on) {
    glfwSwapInterval(on ? 1 : 0);
}

void Window::PollEvents() {
    // Handles events for every window of the process, not just this one.
    glfwPollEvents();
}

bool Window::ShouldClose() const {
    return glfwWindowShouldClose(window_);
}

int Window::FramebufferWidth() const {
    int w = 0, h = 0;
    // Size in pixels, which can differ from the window size on scaled displays.
    glfwGetFramebufferSize(window_, &w, &h);
    return w;
}

int Window::FramebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return h;
}

}  // namespace client::gl
