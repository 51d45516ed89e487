// Reading and saving data files: a 511-line series, a 44-line table of 12 numbers a line,
// a dated CSV of 100,000 monthly points (from the file, by the one reader), and saving a
// 511-point series.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/silent_host.h"
#include "core/datafile.h"
#include "core/host.h"
#include "core/seriesreader.h"
#include "core/workbench.h"

using namespace sa::core;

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

// What a reader that keeps nothing would hear.
class QuietSink : public ReadSink {
 public:
  void Tell(const ReadNote&) override {}
  void Say(const std::vector<std::string>&) override {}
  bool JoinTheLines(LongInt) override { return false; }
  std::optional<std::size_t> Choose(ReadQuestion, const std::vector<std::string>&) override {
    return std::nullopt;
  }
};

// A dated CSV of 100,000 monthly points from 1000-01 (every year of four digits), read from
// its file into the reader's own series: the target is 40 ms.
void BM_ReadDated100000(benchmark::State& state) {
  const std::string path = BenchFile("dated_100000.csv");
  {
    std::ofstream out(path, std::ios::binary);
    out << "date,value\n";
    for (int t = 0; t < 100000; ++t) {
      char line[64];
      std::snprintf(line, sizeof line, "%d-%02d,%.17g\n", 1000 + t / 12, t % 12 + 1,
                    300 + 0.01 * t + 5 * std::sin(0.5236 * t));
      out << line;
    }
  }
  QuietSink sink;
  for (auto _ : state) {
    const LoadedFile file = LoadDataFile(path);
    const SeriesRead read = ReadSeries(file.Text, WindowedReaderRules(), ReadChoices{}, sink);
    if (read.Values.size() != 100000) state.SkipWithError("the file was not read whole");
    benchmark::DoNotOptimize(read.Values.data());
  }
  std::filesystem::remove(path);
}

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
BENCHMARK(BM_ReadDated100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save511Points)->Unit(benchmark::kMicrosecond);
