// The one entry point of siren_bench; every *Bench.cpp beside it registers its benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
