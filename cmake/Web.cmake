# The WebAssembly build (configured through emcmake, see `make web` and docs/web.md).
#
# Only what Emscripten ships prebuilt is used: its GLFW, WebGL 2, OpenAL and the prebuilt system
# libraries. Debian's Emscripten has a frozen cache, so anything that would need a port (SDL,
# zlib, libpng, …) cannot be built; we check the flags up front so such a build stops here with a
# clear message instead of failing deep inside the linker.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for the Emscripten toolchain (configure with emcmake)")
endif()

foreach(flags CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS)
  if("${${flags}}" MATCHES "USE_(SDL|SDL_[A-Z]+|ZLIB|LIBPNG|LIBJPEG|BULLET|FREETYPE|HARFBUZZ|ICU|BOOST_HEADERS|OGG|VORBIS|MPG123|GIFLIB|SQLITE3)=")
    message(FATAL_ERROR "${flags} asks for an Emscripten port (${CMAKE_MATCH_0}); ports are downloaded, "
                        "and this build uses only what Emscripten ships")
  endif()
endforeach()
# With a frozen cache Emscripten refuses to build anything into it, ports included.
set(SIREN_EM_CONFIG "$ENV{EM_CONFIG}")
if(NOT SIREN_EM_CONFIG)
  set(SIREN_EM_CONFIG "${EMSCRIPTEN_ROOT_PATH}/.emscripten")
endif()
set(SIREN_EM_CONFIG_TEXT "")
if(EXISTS "${SIREN_EM_CONFIG}")
  file(READ "${SIREN_EM_CONFIG}" SIREN_EM_CONFIG_TEXT)
endif()
if(NOT "$ENV{EM_FROZEN_CACHE}" STREQUAL "1" AND NOT SIREN_EM_CONFIG_TEXT MATCHES "\nFROZEN_CACHE *= *True")
  message(FATAL_ERROR "Emscripten's cache is not frozen, so a port could be downloaded: "
                      "build through `make web` (it sets EM_FROZEN_CACHE=1)")
endif()

# The third-party headers we need come from Debian's packages, but /usr/include itself must not
# be on the search path (it holds the host's C library). Link just those folders into one place.
set(SIREN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${SIREN_WEB_INCLUDE})
foreach(dir fmt nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps.sh web installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${SIREN_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# Debian's Emscripten has libc++ 13: <coroutine> and the floating-point <charconv> conversions
# come from cmake/web-compat/ (searched before the system headers), and so does the <AL/alext.h>
# its OpenAL lacks.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)

# The targets the native build gets from find_package, as the web build has them: fmt header-only,
# nlohmann/json header-only, no threads, no SQLite.
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${SIREN_WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SIREN_WEB_INCLUDE})
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)

# The game reports errors by exceptions in a few places (bad JSON, broken assets); catch them.
add_compile_options(-fexceptions)
# clang 14 takes a coroutine that starts a fresh copy of itself for endless recursion.
add_compile_options(-Wno-infinite-recursion)
add_link_options(-fexceptions)

# The page names its packaged assets (/assets) itself; the build's default stays the source tree's,
# which the unit tests below read.
add_subdirectory(${CMAKE_SOURCE_DIR}/engine ${CMAKE_BINARY_DIR}/engine)
add_subdirectory(${CMAKE_SOURCE_DIR}/game ${CMAKE_BINARY_DIR}/game)

# The renderer core from client/, minus what only a desktop host has (the Xvfb helper, the
# desktop GLFW window). Anything new under client/ joins automatically.
file(GLOB_RECURSE SIREN_WEB_CLIENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/client/*.cpp)
list(FILTER SIREN_WEB_CLIENT_SOURCES EXCLUDE REGEX "/client/gl/VirtualDisplay\\.cpp$")
add_library(siren_client STATIC ${SIREN_WEB_CLIENT_SOURCES} ${CMAKE_SOURCE_DIR}/client/gl/StbImpl.c)
target_include_directories(siren_client PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(siren_client SYSTEM PRIVATE ${SIREN_WEB_INCLUDE})
target_link_libraries(siren_client PUBLIC siren_game)
set_source_files_properties(${CMAKE_SOURCE_DIR}/client/gl/StbImpl.c PROPERTIES COMPILE_OPTIONS "-w")
siren_precompile(siren_client <fmt/format.h>)
siren_unity(siren_client SKIP ${CMAKE_SOURCE_DIR}/client/app/WorldDrawer.cpp)
# Without OpenAL's disconnect extension (Emscripten has none) the audio service never reads the
# flag it keeps for it, which clang reports.
file(GLOB SIREN_WEB_AUDIO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/client/audio/*.cpp)
set_source_files_properties(${SIREN_WEB_AUDIO_SOURCES} PROPERTIES COMPILE_OPTIONS "-Wno-unused-private-field")
# The fonts are packaged under /assets/Fonts/ (the subsets); these names are what the atlas
# looks for there.
target_compile_definitions(siren_client PRIVATE SIREN_FONT_LATIN="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
                                                SIREN_FONT_CJK="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
                                                SIREN_FONT_ICONS="/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf")

add_subdirectory(${CMAKE_SOURCE_DIR}/apps/web ${CMAKE_BINARY_DIR}/apps/web)

# The engine and game unit tests compiled to wasm and run by node (ctest's web_engine_tests and
# web_game_tests; `make test` builds them): the same tests as natively, minus those of the SQLite
# store, to check the web build's C++ runtime (libc++ 13 with the stand-ins above, JS exceptions)
# against everything the core expects. GoogleTest is built from Debian's sources (libgtest-dev).
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gmock)
    target_compile_options(${lib} PRIVATE -Wno-error)
  endforeach()
  foreach(layer engine game)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/tests/engine/prefs/(Sqlite[A-Za-z]*|Store)Test\\.cpp$")
    list(FILTER srcs EXCLUDE REGEX "/tests/game/framework/ServicesBootTest\\.cpp$")
    add_executable(${layer}_tests_web EXCLUDE_FROM_ALL ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_include_directories(${layer}_tests_web PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${layer}_tests_web PRIVATE siren_${layer} gtest gmock nlohmann_json::nlohmann_json)
    target_compile_definitions(${layer}_tests_web PRIVATE SIREN_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                                          SIREN_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # NODERAWFS: the fixtures and temporary files are the machine's own.
    target_link_options(${layer}_tests_web PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1
                        -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 "-sEXPORTED_FUNCTIONS=_main,_htons,_ntohs")
  endforeach()
  add_custom_target(siren_web_unit_tests DEPENDS engine_tests_web game_tests_web)
endif()
