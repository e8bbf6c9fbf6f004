// Linked into the programs that open a GL context, in sanitizer builds only (CMakeLists):
// LeakSanitizer's view of the GL driver.
//
// The driver (Mesa's EGL, its DRI/gallium drivers, LLVM for llvmpipe) keeps allocations for the
// life of the process and loses them when it is unloaded at exit; those are not ours to mend.
// LeakSanitizer reports after that unload, when it can no longer tell which library a leaked
// block came from, so the driver stays loaded (dlclose does nothing) and its leaks are
// suppressed by library name. A leak in our own code still fails the run.
//
// The driver's libraries also bring thread-local storage loaded at run time. GCC 12's
// LeakSanitizer walks that dynamic TLS through a table it can read half-updated, and then its
// tracer crashes at exit now and then ("Tracer caught signal 11", a run that passed reported as
// failed). So thread-local storage is not scanned for pointers; what the C library's loader
// (elf/dl-*.c, dlfcn/*.c) and the sound stack (OpenAL, PulseAudio, ALSA, D-Bus) keep reachable
// only from there is suppressed by library or source file, like the GL driver above. A block our
// code keeps only in a thread_local would now be reported, never hidden.
#include <dlfcn.h>

extern "C" {

const char* __lsan_default_options() {
    return "use_tls=0";
}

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
           "leak:libX11.so\n"
           "leak:libopenal.so\n"
           "leak:libpulse\n"
           "leak:libasound.so\n"
           "leak:libdbus-1.so\n"
           "leak:elf/dl-\n"
           "leak:dlfcn/\n";
}

// The libraries stay mapped until the process ends (see above).
int dlclose(void*) {
    return 0;
}

}  // extern "C"
