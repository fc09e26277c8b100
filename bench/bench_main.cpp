// The benchmarks share one main. Started with DT_BENCH_CHILD set, the program is instead one
// side of a benchmark that measures a whole process (see window_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstdlib>

int runBenchChild(const char* role);

int main(int argc, char** argv) {
    if (const char* role = std::getenv("DT_BENCH_CHILD")) return runBenchChild(role);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
