// The reader under random files: after a failure everything is exactly as it was, after a
// success every value and statistic is a finite number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <tuple>

#include "core/databox.h"
#include "core/datafile.h"
#include "core/fileerror.h"
#include "support/scripted_host.h"

using namespace sa::core;

namespace {

// Everything a read may change.
auto State(const Workbench& wb) {
  const RBox& b = wb.DataBox;
  std::vector<Real> values(wb.DataVector.Data(), wb.DataVector.Data() + wb.DataVector.Size());
  return std::make_tuple(
      values, b.XMax, b.XMin, b.YMax, b.YMin, b.YMean, b.YUB, b.YLB, b.XLB, b.XRB, b.YRange,
      b.NoPunct, b.Extra, b.DiffOrder, b.DataFrequency, b.SlopeDegrees, wb.ThereIsData,
      wb.EnoughData, wb.LogsTaken, wb.BadElements, wb.MeanAdjustedData, wb.DataExtrapolated,
      wb.WeHavePolyResiduals, wb.WeHaveSeasonalComponent, wb.WeHaveATrendCycle, wb.WeHaveACycle,
      wb.WeHaveSeasonallyAdjustedData, wb.DataAreTrended, wb.DataName, wb.PunctStore);
}

// A file of random lines: numbers of every size, text, TABs, commas, control bytes, bytes
// above 127, long runs of digits and the line ends of every system.
std::string RandomFile(std::mt19937& draw) {
  auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  static constexpr const char* kEnds[] = {"\n", "\r\n", "\r"};
  static constexpr char kPieces[] = "0123456789..--++,, \t\t\xff\x01\x7f" "aEe;";
  std::string text;
  const int lines = pick(4) == 0 ? pick(700) : pick(30);
  for (int l = 0; l < lines; ++l) {
    switch (pick(8)) {
      case 0:  // arbitrary bytes
        for (int k = pick(40); k > 0; --k) text += static_cast<char>(pick(256));
        break;
      case 1:  // a long number, now and then past the limit or a double's range
        text += (pick(2) ? "-" : "") + std::string(1, '1' + pick(9)) +
                std::string(pick(2) ? 140 + pick(20) : 300 + pick(20), '0');
        break;
      case 2:  // pieces of numbers and their neighbours
        for (int k = pick(60); k > 0; --k) text += kPieces[pick(sizeof kPieces - 1)];
        break;
      default: {  // a row of ordinary numbers
        const int count = 1 + (pick(3) == 0 ? pick(14) : pick(2));
        for (int k = 0; k < count; ++k) {
          if (k > 0) text += pick(3) == 0 ? "\t" : "  ";
          text += std::to_string(static_cast<int>(draw() % 200000) - 100000);
          if (pick(2)) text += "." + std::to_string(pick(1000));
        }
      }
    }
    text += kEnds[pick(3)];
  }
  return text;
}

}  // namespace

TEST(ReaderFuzz, FailuresChangeNothingAndSuccessesAreFinite) {
  const std::string path = std::string(WB_TEST_OUTPUT) + "/fuzz.txt";
  std::mt19937 draw(20261216);
  Bench b;
  // An earlier series with its name and derived results, as a user would have it.
  for (LongInt t = 0; t <= b.wb.DataVector.High(); ++t) b.wb.DataVector[t] = 100 + t % 12;
  b.wb.DataBox.NoPunct = 144;
  MakeDataBox(b.wb.DataBox, b.wb.DataVector);
  b.wb.ThereIsData = b.wb.EnoughData = b.wb.WeHavePolyResiduals = true;
  b.wb.DataName = "airline passengers";
  b.wb.PunctStore = 144;

  int failures = 0, successes = 0;
  for (int round = 0; round < 3000; ++round) {
    {
      std::remove(path.c_str());  // a truncated file may be flushed to disk on close: slow
      std::ofstream out(path, std::ios::binary);
      out << RandomFile(draw);
    }
    b.host.calls.clear();
    b.host.answers.assign(1, draw() % 2 == 0);  // the join question comes once at most
    const auto before = State(b.wb);
    try {
      ReadDataSafely(b.wb, path, b.wb.DataBox, b.wb.DataVector, MaxArray);
    } catch (const FileError&) {
      ++failures;
      ASSERT_TRUE(State(b.wb) == before) << "round " << round;
      continue;
    }
    ++successes;
    const RBox& box = b.wb.DataBox;
    ASSERT_GE(box.NoPunct, 1) << round;
    ASSERT_LE(box.NoPunct, MaxArray + 1) << round;
    for (LongInt t = 0; t < box.NoPunct; ++t)
      ASSERT_TRUE(std::isfinite(b.wb.DataVector[t])) << "round " << round << ", point " << t;
    for (const Real x : {box.YMean, box.YMin, box.YMax, box.YRange, box.YUB, box.YLB,
                         box.SlopeDegrees})
      ASSERT_TRUE(std::isfinite(x)) << "round " << round;
    // The next round starts from this series, with its own name and results.
    b.wb.DataName = "series " + std::to_string(round);
    b.wb.WeHaveACycle = true;
  }
  // Both outcomes must be tried often for the test to mean anything.
  EXPECT_GT(failures, 300);
  EXPECT_GT(successes, 300);
}
