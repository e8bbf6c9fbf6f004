/*
 * Drains the driver's pending GL errors into a single log line, with a readable name for each
 * code. One process-wide switch, preset by the build type, decides whether the driver is asked at
 * all. The drain calls glGetError, so a GL context must be current on the calling thread while
 * checks are on.
 */
#include "client/gl/GlCheck.h"

#include <cstdio>
#include <string>

#include "client/gl/GlApi.h"
#include "engine/log/Log.h"

namespace client::gl {

const char* ErrorName(unsigned int code) {
    switch (code) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

namespace {
#ifdef NDEBUG
bool gChecks = false;
#else
bool gChecks = true;
#endif
}  // namespace

bool ErrorChecksOn() {
    return gChecks;
}

void SetErrorChecks(bool on) {
    gChecks = on;
}

bool CheckErrors(std::string_view where) {
    // With checks off, true only means "not asked": pending flags stay set and can surface in a
    // later check once checks are on.
    if (!gChecks) return true;
    std::string errors;
    // A lost context can report errors forever; a bounded drain keeps that from hanging us.
    for (int i = 0; i < 16; ++i) {
        GLenum code = glGetError();
        if (code == GL_NO_ERROR) break;
        if (!errors.empty()) errors += ", ";
        errors += ErrorName(code);
        // A 32-bit code needs at most 13 characters plus the terminator, as in " (0xFFFFFFFF)".
        char hex[16];
        std::snprintf(hex, sizeof hex, " (0x%04X)", code);
        errors += hex;
    }
    if (errors.empty()) return true;
    std::string line = "GL: ";
    line += where;
    line += ": ";
    line += errors;
    engine::log::Error(line);
    return false;
}

}  // namespace client::gl
