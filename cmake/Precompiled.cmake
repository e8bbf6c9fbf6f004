# Precompiled headers: the standard library headers nearly every source of ours includes, and fmt,
# are parsed once per target instead of once per file. Only third-party and standard headers go
# in, so editing one of our own headers never rebuilds a precompiled one. Sources must still
# include what they use (the build without SIREN_PCH checks that).
# The web build gains nothing from them (its -O3 code generation is what takes the time).
if(EMSCRIPTEN)
  set(SIREN_PCH_DEFAULT OFF)
else()
  set(SIREN_PCH_DEFAULT ON)
endif()
option(SIREN_PCH "Precompile the standard and third-party headers of each target" ${SIREN_PCH_DEFAULT})

set(SIREN_PCH_STD
    <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <unordered_map> <utility> <vector>)

# siren_precompile(<target> [headers…]): the common set plus the target's own heavy headers.
function(siren_precompile target)
  if(NOT SIREN_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${SIREN_PCH_STD} ${ARGN})
  # C sources (stb) get no C++ headers.
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.c$")
  if(sources)
    set_source_files_properties(${sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
