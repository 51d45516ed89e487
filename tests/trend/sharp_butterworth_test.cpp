// The Butterworth trend at every order and down to the lowest cut-off it accepts, against
// trends computed in 50-digit arithmetic from the same matrix formula on real series
// (tests/data/butterworth_reference.py wrote the fixture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "trend/wiener.h"

using namespace sa::core;
using namespace sa::trend;

namespace {

constexpr Real Pi = 3.141592653589793;
// The bound every accepted setting keeps: the largest error relative to the largest value.
constexpr double kSharpTol = 1e-10;

struct Case {
  std::string series;
  LongInt order;
  double degrees;
  std::vector<double> trend;
};

struct Fixture {
  std::map<std::string, std::vector<double>> series;
  std::vector<Case> cases;
};

const Fixture& Reference() {
  static const Fixture fixture = [] {
    Fixture f;
    std::ifstream in(std::string(WB_TEST_DATA) + "/butterworth_reference.txt");
    EXPECT_TRUE(in.good());
    std::string word, name;
    while (in >> word >> name) {
      if (word == "series") {
        int T = 0;
        in >> T;
        std::vector<double>& y = f.series[name];
        y.resize(T);
        for (double& v : y) in >> v;
      } else {
        Case c{name, 0, 0, {}};
        in >> c.order >> c.degrees;
        c.trend.resize(f.series.at(name).size());
        for (double& v : c.trend) in >> v;
        f.cases.push_back(std::move(c));
      }
    }
    return f;
  }();
  return fixture;
}

}  // namespace

TEST(SharpButterworth, EveryAcceptedSettingAgreesWithFiftyDigitArithmetic) {
  const Fixture& f = Reference();
  ASSERT_GE(f.cases.size(), 60u);
  std::map<int, int> lengths;
  for (const Case& c : f.cases) {
    const std::vector<double>& data = f.series.at(c.series);
    const int T = static_cast<int>(data.size());
    ++lengths[T];
    LongVector x, y;
    std::copy(data.begin(), data.end(), y.Data());
    SCOPED_TRACE(testing::Message() << c.series << " order " << c.order << " cut "
                                    << c.degrees);
    ASSERT_TRUE(ButterworthFilter(c.order, T, Pi * c.degrees / 180, x, y).ok());
    double largest = 0, error = 0;
    for (int t = 0; t < T; ++t) {
      largest = std::max(largest, std::fabs(data[t]));
      error = std::max(error, std::fabs(x[t] - c.trend[t]));
    }
    EXPECT_LE(error, kSharpTol * largest);
  }
  EXPECT_EQ(lengths.size(), 3u);  // T = 100, 203 and 521
}

// The lowest cut-off of each order in the fixture is the one the filter accepts; a tenth
// of a degree below it (half of it, for a lowest cut-off of 0.1) is refused with a
// message that names it.
TEST(SharpButterworth, ATenthOfADegreeBelowTheLowestCutOffIsRefused) {
  const Fixture& f = Reference();
  std::map<LongInt, double> lowest;
  for (const Case& c : f.cases)
    if (!lowest.count(c.order) || c.degrees < lowest[c.order]) lowest[c.order] = c.degrees;
  for (LongInt order = 3; order <= 15; ++order) {
    ASSERT_TRUE(lowest.count(order)) << order;
    SCOPED_TRACE(order);
    LongVector x, y;
    for (int t = 0; t < 100; ++t) y[t] = 50 + std::sin(0.3 * t);
    const LongVector data = y;
    const double below = lowest[order] > 0.15 ? lowest[order] - 0.1 : lowest[order] / 2;
    const Status s = ButterworthFilter(order, 100, Pi * below / 180, x, y);
    ASSERT_FALSE(s.ok());
    char expected[96];
    std::snprintf(expected, sizeof expected, "the cut-off value must be at least %.1f degrees",
                  lowest[order]);
    EXPECT_NE(s.Refusal().find(expected), std::string::npos) << s.Refusal();
    EXPECT_EQ(y, data);
  }
}
