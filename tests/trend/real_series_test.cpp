// The trend filters on two real series: quarterly US real GDP and a monthly turnover index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/angles.h"
#include "support/scripted_host.h"
#include "tests/trend/dense.h"
#include "trend/smoother.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::trend;

namespace {


// The last number of every line that holds one, thousands separators dropped.
LongVector ReadSeries(const std::string& name, int& T) {
  // Opens the file under WB_EXAMPLES; a missing file is only reported here and leaves T at 0,
  // which the caller's ASSERT_GT then stops.
  std::ifstream in(std::string(WB_EXAMPLES) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  LongVector y;
  T = 0;
  std::string line;
  while (std::getline(in, line)) {
    // Drops every comma, so a value written 9,123.4 is read as 9123.4.
    line.erase(std::remove(line.begin(), line.end(), ','), line.end());
    std::istringstream words(line);
    std::string word, last;
    while (words >> word) last = word;
    // Only lines whose last word starts with a digit or a minus sign give a point; headers and
    // blank lines are skipped, and T counts the points read.
    if (last.empty() || !(std::isdigit(static_cast<unsigned char>(last[0])) || last[0] == '-'))
      continue;
    y[T++] = std::stod(last);
  }
  return y;
}

// Each file with its frequency and the Hodrick-Prescott smoothing value used on it: 1600 for
// quarterly, 14400 for monthly.
struct Series {
  const char* file;
  Frequency frequency;
  Real lambda;
};

const Series kSeries[] = {{"us_real_gdp_quarterly.txt", Quarterly, 1600},
                          {"eu_electrical_equipment_monthly.txt", Monthly, 14400}};

// The tolerance scales with the largest reference value: a trend peaking at 20000 may be off by
// 2e-6 at any point.
void ExpectTrend(const dense::Vec& want, const LongVector& got, int T, const char* what) {
  const double scale = static_cast<double>(dense::MaxAbs(want));
  for (int t = 0; t < T; ++t)
    ASSERT_NEAR(static_cast<double>(want[t]), got[t], 1e-10 * scale) << what << " t = " << t;
}

}  // namespace

TEST(RealSeries, HodrickPrescottAndButterworthTrends) {
  for (const auto& s : kSeries) {
    Bench b;
    int T = 0;
    b.wb.DataVector = ReadSeries(s.file, T);
    ASSERT_GT(T, 200);
    b.wb.DataBox.NoPunct = T;
    b.wb.DataBox.DataFrequency = s.frequency;
    const auto y = dense::FromSeries(b.wb.DataVector, T);

    b.wb.FilterSpec.SmoothingParameter = s.lambda;
    ASSERT_TRUE(MakeHPTrend(b.wb.DataBox, b.wb.TrendBox, b.wb.ResidueBox, b.wb.FilterSpec,
                            b.wb.DataVector, b.wb.TrendVector, b.wb.ResidueVec)
                    .ok());
    ExpectTrend(dense::HPTrend(y, s.lambda), b.wb.TrendVector, T, s.file);

    // The same Bench is reused, so each setting overwrites the trend left by the one before and is
    // checked at once; cut-offs are in degrees, turned into radians for the reference.
    const struct {
      LongInt order;
      double cut;
    } butter[] = {{2, 15}, {4, 25}, {6, 40}, {10, 60}};
    for (const auto& c : butter) {
      b.wb.FilterSpec.FilterOrder = c.order;
      b.wb.FilterSpec.Cutoff = c.cut;
      ASSERT_TRUE(MakeButterTrend(b.wb.DataBox, b.wb.TrendBox, b.wb.ResidueBox,
                                  b.wb.FilterSpec, b.wb.DataVector, b.wb.TrendVector,
                                  b.wb.ResidueVec)
                      .ok());
      SCOPED_TRACE(testing::Message() << "order " << c.order << " cut " << c.cut);
      ExpectTrend(dense::ButterTrend(y, c.order, Pi * c.cut / 180), b.wb.TrendVector, T, s.file);
    }
  }
}

TEST(RealSeries, VariableSmoothingAcrossABreak) {
  // The monthly index falls sharply in 2008-2009 (points 160 to 175).
  Bench b;
  int T = 0;
  b.wb.DataVector = ReadSeries("eu_electrical_equipment_monthly.txt", T);
  b.wb.DataBox.NoPunct = T;
  b.wb.DataBox.DataFrequency = Monthly;
  b.wb.SmoothLambda[0] = 14400;
  b.wb.SmoothLambda[1] = 2;
  b.wb.SBandCentre[1] = 166;
  b.wb.SBandWidth[1] = 8;
  b.wb.FilterBand[1] = true;
  b.wb.SProfile = Bell;
  ASSERT_TRUE(MakeSmoothVector(b.wb.SProfile, b.wb.FilterBand, b.wb.SmoothLambda, b.wb.SBandWidth,
                               b.wb.SBandCentre, b.wb.DataBox, b.wb.TrendBox, b.wb.ResidueBox,
                               b.wb.DataVector, b.wb.TrendVector, b.wb.ResidueVec)
                  .ok());
  // One smoothing value per second difference, T - 2 in all. Around centre 166 with width 8 the
  // bell spans 158 to 174: at 166 the cosine is -1, giving 14400 - 14398 = 2, and at both ends it
  // is 1, giving back 14400.
  std::vector<long double> lambda(T - 2, 14400);
  for (int t = 158; t <= 174; ++t)
    lambda[t] = 14400 + 0.5L * (14400 - 2) * (std::cos(2 * Pi * (t - 158) / 16) - 1);
  ExpectTrend(dense::VariableTrend(dense::FromSeries(b.wb.DataVector, T), lambda),
              b.wb.TrendVector, T, "variable smoothing");
}
