// libFuzzer target for the one reader of series files. The first byte of an input picks the
// rules (kestran's or brixold's) and the answers to the reader's questions; the rest is the
// file. After each input: a refused read has left the loaded series exactly as it was, and a
// read gives a series of finite values no larger than the limit, within the point limit.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/fileerror.h"
#include "core/seriesreader.h"
#include "core/workbench.h"

using namespace sa::core;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class Answers : public ReadSink, public Host {
 public:
  explicit Answers(std::uint8_t bits) : bits_(bits) {}
  // The sink.
  void Tell(const ReadNote&) override {}
  void Say(const std::vector<std::string>& lines) override { Check(!lines.empty()); }
  bool JoinTheLines(LongInt) override { return bits_ & 2; }
  std::optional<std::size_t> Choose(ReadQuestion, const std::vector<std::string>& options) override {
    Check(options.size() >= 2);
    if (bits_ & 4) return std::nullopt;
    return (bits_ >> 4) % options.size();
  }
  // The host.
  void Message(std::string_view) override {}
  void Information(std::string_view) override {}
  bool Confirm(std::string_view) override { return bits_ & 2; }
  bool Warn(std::string_view) override { return false; }
  std::optional<FigureFileRequest> ShowPlot(const Workbench&) override { return std::nullopt; }
  void ReportError(std::string_view) override {}
  std::optional<std::string> OpenFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::string> SaveFileName(std::string_view) override { return std::nullopt; }
  std::optional<std::size_t> Choose(std::string_view, const std::vector<std::string>& options) override {
    if (bits_ & 4) return std::nullopt;
    return (bits_ >> 4) % options.size();
  }

 private:
  std::uint8_t bits_;
};

bool Finite(Real v) { return std::isfinite(v) && std::fabs(v) <= LargestDataValue; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t bits = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const ReaderRules rules = bits & 1 ? ConsoleReaderRules() : WindowedReaderRules();

  // The pure reader.
  Answers answers(bits);
  const SeriesRead read = ReadSeries(text, rules, ReadChoices{}, answers);
  switch (read.What) {
    case SeriesRead::Outcome::Read: {
      Check(!read.Values.empty() && read.Values.size() == read.Index.size());
      if (read.Frequency != Frequency{}) {
        Check(read.Frequency == Annual || read.Frequency == Quarterly || read.Frequency == Monthly);
        Check(read.Values.size() <= static_cast<std::size_t>(rules.DatedLimit));
        Check(read.StartYear >= 1000);
      } else {
        Check(read.Values.size() <= static_cast<std::size_t>(MaxArray + 1));
      }
      for (Real v : read.Values) Check(Finite(v));
      Check(std::isfinite(read.SlopeDegrees));
      break;
    }
    case SeriesRead::Outcome::Refused:
      Check(!read.Why.empty() && read.Values.empty());
      break;
    default:
      Check(read.Values.empty());
  }

  // kestran's commit: a refusal keeps the loaded series; a read gives finite statistics.
  const int fd = memfd_create("series", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    close(fd);
    return 0;
  }
  Workbench wb(answers);
  for (LongInt t = 0; t < 144; ++t) wb.DataVector[t] = 100 + t % 12;
  wb.DataBox.NoPunct = 144;
  MakeDataBox(wb.DataBox, wb.DataVector);
  wb.ThereIsData = wb.EnoughData = wb.WeHavePolyResiduals = true;
  wb.DataName = "airline passengers";
  const LongVector before = wb.DataVector;
  try {
    ReadDataSafely(wb, "/proc/self/fd/" + std::to_string(fd), wb.DataBox, wb.DataVector, MaxArray);
    Check(wb.DataBox.NoPunct > 0 && wb.ThereIsData);
    for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) Check(Finite(wb.DataVector[t]));
    Check(std::isfinite(wb.DataBox.YMean) && std::isfinite(wb.DataBox.YRange));
  } catch (const FileError&) {
    Check(wb.DataVector == before && wb.DataBox.NoPunct == 144 && wb.WeHavePolyResiduals &&
          wb.DataName == "airline passengers");
  }
  close(fd);
  return 0;
}
