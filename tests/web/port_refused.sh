#!/usr/bin/env bash
# The web build uses only what Emscripten ships: asking for a port (which would be downloaded)
# must stop the build with a clear message, at configure time and at link time.
set -u
repo="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
fail=0

if out="$(emcmake cmake -S "$repo" -B "$tmp/cfg" -G Ninja -DCMAKE_CXX_FLAGS=-sUSE_SDL=2 2>&1)"; then
  echo "FAIL: configuring with -sUSE_SDL=2 succeeded"; fail=1
elif ! grep -q "asks for an Emscripten port" <<<"$out"; then
  echo "FAIL: configuring with -sUSE_SDL=2 failed without saying why:"; echo "$out" | tail -5; fail=1
else
  echo "ok   configure refuses -sUSE_SDL=2"
fi

printf 'int main(void) { return 0; }\n' > "$tmp/p.c"
if out="$(cd "$tmp" && emcc p.c -sUSE_ZLIB=1 -o p.js 2>&1)"; then
  echo "FAIL: linking with -sUSE_ZLIB=1 succeeded"; fail=1
elif ! grep -q "FROZEN_CACHE" <<<"$out"; then
  echo "FAIL: linking with -sUSE_ZLIB=1 failed for another reason:"; echo "$out" | tail -5; fail=1
else
  echo "ok   a port at link time stops at the frozen cache"
fi
exit $fail
