// The benchmarks share one main.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
