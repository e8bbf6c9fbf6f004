// Linked into the programs that open a GL context, in sanitizer builds only (CMakeLists):
// LeakSanitizer's view of the GL driver.
//
// The driver (Mesa's EGL, its DRI/gallium drivers, LLVM for llvmpipe) keeps allocations for the
// life of the process and loses them when it is unloaded at exit; those are not ours to mend.
// LeakSanitizer reports after that unload, when it can no longer tell which library a leaked
// block came from, so the driver stays loaded (dlclose does nothing) and its leaks are
// suppressed by library name. A leak in our own code still fails the run.
#include <dlfcn.h>

extern "C" {

const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLESv2.so\n"
           "leak:libEGL.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libdrm.so\n"
           "leak:libgbm.so\n"
           "leak:libwayland-client.so\n"
           "leak:libxcb.so\n"
           "leak:libX11.so\n";
}

// The libraries stay mapped until the process ends (see above).
int dlclose(void*) {
    return 0;
}

}  // extern "C"
