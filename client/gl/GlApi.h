#pragma once
// The GL ES 3.0 API for the client's .cpp files; public headers use plain unsigned ints for GL
// names so that nothing outside client/ sees GL. Only 3.0 entry points are used, so the same
// code runs on WebGL 2.
#include <GLES3/gl3.h>
