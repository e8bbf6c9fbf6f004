#!/usr/bin/env bash
# The web build's stand-ins for what libc++ 13 lacks (cmake/web-compat/) must give the standard's
# results: the same program, built natively and with em++, must print the same lines.
set -eu
repo="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
src="$repo/tests/web/compat_check.cpp"
"${CXX:-g++}" -std=c++20 -O1 "$src" -o "$tmp/native"
em++ -std=c++20 -O1 -sSINGLE_FILE=1 -sENVIRONMENT=node -isystem "$repo/cmake/web-compat" "$src" -o "$tmp/web.js"
"$tmp/native" > "$tmp/native.txt"
node "$tmp/web.js" > "$tmp/web.txt"
if diff -u "$tmp/native.txt" "$tmp/web.txt"; then
  echo "ok   $(wc -l < "$tmp/native.txt") conversions agree"
else
  echo "FAIL: the web build's <charconv> differs from the native one (above)"
  exit 1
fi
