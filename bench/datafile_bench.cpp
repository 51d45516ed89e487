// Reading and saving data files: a 511-line series, a 44-line table of 12 numbers a line,
// and saving a 511-point series.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/silent_host.h"
#include "core/datafile.h"
#include "core/host.h"
#include "core/workbench.h"

namespace {

std::string BenchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("workbench_bench_" + name)).string();
}

std::string WriteSeries(int lines, int perLine) {
  const std::string path = BenchFile(std::to_string(lines) + "x" + std::to_string(perLine));
  std::ofstream out(path, std::ios::binary);
  out << "A heading line\r\n";
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < perLine; ++j)
      out << (j ? " " : "") << std::to_string(1000 + 100 * std::sin(0.3 * (i * perLine + j)));
    out << "\r\n";
  }
  return path;
}

void ReadBench(benchmark::State& state, int lines, int perLine) {
  const std::string path = WriteSeries(lines, perLine);
  SilentHost host;
  Workbench wb(host);
  for (auto _ : state) {
    ReadDataSafely(wb, path, wb.DataBox, wb.DataVector, MaxArray);
    benchmark::DoNotOptimize(wb.DataBox.YMean);
  }
  std::filesystem::remove(path);
}

void BM_Read511Lines(benchmark::State& state) { ReadBench(state, 511, 1); }
void BM_Read44LinesOf12(benchmark::State& state) { ReadBench(state, 44, 12); }

void BM_Save511Points(benchmark::State& state) {
  LongVector v;
  RBox box;
  box.NoPunct = 511;
  for (LongInt i = 0; i < 511; ++i) v[i] = 1000 + 100 * std::sin(0.3 * i);
  const std::string path = BenchFile("saved");
  for (auto _ : state) SaveDataVector(box, v, path);
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_Read511Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read44LinesOf12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save511Points)->Unit(benchmark::kMicrosecond);
