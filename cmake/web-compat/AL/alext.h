/* <AL/alext.h> for the web build: Emscripten's OpenAL ships only al.h and alc.h and none of the
 * extensions this header declares (loopback devices, disconnect reports). The client's audio code
 * checks for each extension's macros before it uses one, so an empty header is the truthful one.
 * Native builds never see this file. */
#ifndef SIREN_WEB_COMPAT_ALEXT_H
#define SIREN_WEB_COMPAT_ALEXT_H
#include <AL/al.h>
#include <AL/alc.h>
#endif
