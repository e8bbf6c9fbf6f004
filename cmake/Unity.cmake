# Batched compiles: the sources of a target go through the compiler SIREN_UNITY_BATCH at a time, as
# one translation unit. nlohmann/json, GoogleTest and the standard templates are then generated
# once per batch instead of once per file, which is most of a clean build under the sanitizers.
# The price: names in the anonymous namespaces of a target's sources must not repeat each other
# (the compiler says "redefinition of" when they do; rename one, or list the file after SKIP).
option(SIREN_UNITY "Compile the sources of the engine, the client and the tests in batches" ON)
set(SIREN_UNITY_BATCH 8 CACHE STRING "Sources per batch when SIREN_UNITY is ON")

# siren_unity(<target> [SKIP <source>…]): batch the target's sources, the listed ones on their own.
function(siren_unity target)
  if(NOT SIREN_UNITY)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SKIP")
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SIREN_UNITY_BATCH})
  if(arg_SKIP)
    set_source_files_properties(${arg_SKIP} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # In a batch every source is an #include, and GCC then reports a type kept in a source's
  # anonymous namespace (a fixture, a coroutine frame) as if a header declared it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()
