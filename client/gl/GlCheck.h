#pragma once
// GL error checks. GL errors are sticky flags, so a check drains all of them.
#include <string_view>

namespace client::gl {

// Logs every pending GL error as one error line naming `where`; true when there was none.
bool CheckErrors(std::string_view where);
// Whether CheckErrors asks the driver (default: on unless NDEBUG).
bool ErrorChecksOn();
void SetErrorChecks(bool on);
// "GL_INVALID_ENUM" and so on; "GL error 0x…" for codes it does not know.
const char* ErrorName(unsigned int code);

}  // namespace client::gl
