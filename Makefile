# The two set-up commands of the README: `make play` and `make test`.
# Both install what is missing, configure and build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
  LAUNCHER := -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
endif
# ccache stores the compiles that use a precompiled header (cmake/Precompiled.cmake) only when
# told that the header's macros and times may be taken as they are.
comma := ,
export CCACHE_SLOPPINESS := $(if $(CCACHE_SLOPPINESS),$(CCACHE_SLOPPINESS)$(comma))pch_defines,time_macros,include_file_mtime,include_file_ctime
# A new game starts in the first tutorial chapter; PLAY_ARGS=--skip-tutorial starts as if every
# chapter were done.
PLAY_ARGS ?=

# The web build: Emscripten (Debian's, offline) into build/web-obj, the served page in build/web.
WEB_OUT := $(CURDIR)/build/web
WEB_OBJ := $(CURDIR)/build/web-obj
WEB_ENV := NODE_PATH=/usr/share/nodejs EM_FROZEN_CACHE=1
SERVE_PORT ?= 8080
# `make serve HTTPS=1`: over TLS on the local network (self-signed, made on first use), so a phone
# can install the page.
HTTPS ?=
WEB_CMAKE_FLAGS ?=

.PHONY: play test test-web-unit bench deps deps-web build-release build-release-all build-test web web-build web-unit-build serve test-deps clean

deps:
	@scripts/install-deps.sh client

build-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS) --target siren

# The test tree (sanitizers, assertions) has no benchmark programs; the release tree has them.
build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIREN_SANITIZE=ON -DSIREN_BENCH=OFF \
	    $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache) \
	    $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/test -j $(JOBS)

# Every target of the release tree (the game, the tests and the benchmark programs; none is run):
# what only an optimised build reports, GCC's -O3 warnings, fails `make test` too. It is the tree
# `make play` builds, so a developer's builds share it.
build-release-all: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS)

play: build-release
	@build/release/apps/siren/siren play $(PLAY_ARGS)

# The browser tests need the web build; it is built whenever Emscripten is there (the web set
# of install-deps puts it there, and `npm ci` brings playwright-core).
test-deps:
	@scripts/install-deps.sh web
	@scripts/install-deps.sh npm

test: test-deps build-test build-release-all
	@if command -v em++ >/dev/null 2>&1; then $(MAKE) --no-print-directory web-build; \
	 else echo "make test: em++ not found, the web build and its browser tests are skipped"; fi
	@cd build/test && ctest --output-on-failure -j $(JOBS)

# The engine and game unit tests again, compiled to wasm and run by node (slow on two cores, so
# not part of `make test`; run it when touching the web build's compatibility layer).
test-web-unit: test-deps web-unit-build
	@cd build/test && ctest --output-on-failure -R 'web_(engine|game)_tests'


bench: build-release
	@cmake --build build/release -j $(JOBS) --target siren_bench
	@build/release/bench/siren_bench

deps-web:
	@scripts/install-deps.sh web

web: deps-web web-build

web-build:
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_OBJ) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DSIREN_WEB_OUT=$(WEB_OUT) $(LAUNCHER) $(WEB_CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS) --target siren_web siren_web_offline
	@echo "web: the page is in build/web ($$(du -sh $(WEB_OUT) | cut -f1)); make serve to play it"

# The engine and game unit tests as wasm, run by node in ctest (web_engine_tests, web_game_tests).
web-unit-build: web-build
	@$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS) --target siren_web_unit_tests

serve:
	@test -f $(WEB_OUT)/index.html || { echo "serve: build/web is empty, run make web first" >&2; exit 1; }
	@python3 web/serve.py --dir $(WEB_OUT) --port $(SERVE_PORT) $(if $(filter 1,$(HTTPS)),--https --cert-dir $(CURDIR)/build/serve-cert)

clean:
	rm -rf build
