# The two set-up commands of the README: `make play` and `make test`.
# Both install what is missing, configure and build.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
  LAUNCHER := -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
endif
PLAY_ARGS ?= --skip-tutorial

.PHONY: play test bench deps build-release build-test clean

deps:
	@scripts/install-deps.sh client

build-release: deps
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS) --target siren

build-test: deps
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSIREN_SANITIZE=ON \
	    $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache) \
	    $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/test -j $(JOBS)

play: build-release
	@build/release/apps/siren/siren play $(PLAY_ARGS)

test: build-test
	@cd build/test && ctest --output-on-failure -j $(JOBS)

bench: build-release
	@build/release/bench/siren_bench

clean:
	rm -rf build
