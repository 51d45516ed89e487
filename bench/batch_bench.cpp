// kestran --batch from files to files: 1,000 monthly series of 240 points read, detrended by
// Hodrick-Prescott, adjusted by the stop-band filter, and their adjusted series saved, with one
// job and with two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "steps/batch.h"

using namespace sa::steps;

namespace fs = std::filesystem;

namespace {

constexpr int Series = 1000, Points = 240;

// The folder of the series and the recipe, made once per run of the benchmark.
fs::path MakeInputs() {
  const fs::path dir = fs::temp_directory_path() / ("kestran_batch_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir / "in");
  for (int k = 0; k < Series; ++k) {
    std::ostringstream text;
    text << "date,value\n";
    for (int t = 0; t < Points; ++t) {
      const double value = 100 + 0.1 * k + 0.3 * t + 6 * std::sin(0.5236 * t + k) +
                           2 * std::cos(1.7 * t * (1 + k % 7));
      text << 2000 + t / 12 << "-" << (t % 12 < 9 ? "0" : "") << t % 12 + 1 << ","
           << value << "\n";
    }
    std::ofstream(dir / "in" / ("series" + std::to_string(k) + ".csv")) << text.str();
  }
  std::ofstream(dir / "adjust.recipe") << "# kestran recipe 1\n"
                                          "read\n"
                                          "hodrick-prescott lambda=14400\n"
                                          "stopband profile=sigmoid power=3\n"
                                          "save adjusted\n";
  return dir;
}

void BM_Batch(benchmark::State& state) {
  const fs::path dir = MakeInputs();
  const fs::path out = dir / "out";
  BatchRequest request{(dir / "adjust.recipe").string(), out.string(),
                       static_cast<unsigned>(state.range(0)), {(dir / "in").string()}};
  int status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    std::ostringstream lines, errors;
    state.ResumeTiming();
    status = RunBatch(request, lines, errors, false, {});
    benchmark::DoNotOptimize(status);
  }
  if (status != 0) state.SkipWithError("the batch refused a file");
  fs::remove_all(dir);
}
// The argument is --jobs.
BENCHMARK(BM_Batch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
