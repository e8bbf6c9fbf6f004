#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: it only
# touches apt when a package is missing, and runs `apt-get update` first only then.
# Usage: scripts/install-deps.sh [core|client|web|all|npm]   (default: core)
#   npm: the browser tests' node modules (tests/web, `npm ci` from its lock file) once the web set is in.
set -euo pipefail

# clang-format checks the layout of every C++ file in `make test`, clang-tidy its checks.
core=(build-essential cmake ninja-build ccache pkg-config python3 clang-format clang-tidy
      libsqlite3-dev nlohmann-json3-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev)
# The client: window + GL ES 3 (GLFW over EGL), the virtual display its tests draw on, stb for
# font rasterising and PNG writing, the Latin and CJK fonts the text atlas is built from, the
# icon font the interface's pictograms come from (Material Icons, Apache-2.0), and OpenAL for
# sound.
client=(libglfw3-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth libstb-dev
        fonts-dejavu-core fonts-wqy-microhei fonts-material-design-icons-iconfont libopenal-dev)
# The web build: Emscripten (its JS optimiser needs acorn, found through NODE_PATH=/usr/share/nodejs),
# pyftsubset for the font subsets, the browser the tests drive (Debian's chromium), and openssl for
# the self-signed certificate of `make serve HTTPS=1`.
web=(emscripten node-acorn python3-fonttools fonttools chromium nodejs openssl)

if [ "${1:-}" = npm ]; then
  dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  # npm ci only when the installed modules are not what the lock file names.
  if [ -f "$dir/node_modules/.package-lock.json" ] &&
     node -e 'const a=require(process.argv[1]).packages, b=require(process.argv[2]).packages;
              for (const k of Object.keys(a)) if (k && (!b[k] || b[k].version !== a[k].version)) process.exit(1);' \
          "$dir/package-lock.json" "$dir/node_modules/.package-lock.json" 2>/dev/null; then
    exit 0
  fi
  if ! command -v npm >/dev/null 2>&1; then
    "$0" npm-tool
  fi
  echo "install-deps: npm ci in tests/web"
  # playwright-core drives the system chromium; it never downloads a browser of its own.
  (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  exit 0
fi

want=("${core[@]}")
case "${1:-core}" in
  core) ;;
  client) want+=("${client[@]}") ;;
  web) want+=("${client[@]}" "${web[@]}") ;;
  all) want+=("${client[@]}" "${web[@]}") ;;
  npm-tool) want=(npm) ;;
  *) echo "install-deps: unknown set '$1' (core, client, web, all, npm)" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  [ -n "$p" ] || continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  run=(sudo)
else
  echo "install-deps: these Debian packages are missing and I cannot install them" >&2
  echo "  (not root, and no usable sudo): ${missing[*]}" >&2
  echo "  Install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
