/*
 * Exercises the variable-smoothing trend: the cell reset, the viewing, overlap and filtering
 * checks, and the trend itself. SmoothBench builds a reproducible noisy series and resets the
 * interval cells. Each test then sets the regular value in slot 0 and up to three intervals in
 * slots 1 to 3 before calling MakeSmoothVector. Refusal sentences are split on carriage returns
 * and compared in order. Trends are checked against the dense solve with one smoothing value per
 * second difference.
 */
#include "trend/smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/databox.h"
#include "core/datafile.h"
#include "support/scripted_host.h"
#include "tests/trend/dense.h"
#include "trend/wiener.h"

using namespace sa::trend;
using namespace sa::core;

namespace {

constexpr Real Pi = 3.141592653589793;

// One interval as the tests set it; -10 in any field, the value the reset leaves, marks it unset.
struct Band {
  LongInt centre, width;
  Real breakValue;
};

// A workbench holding T points of a noisy monthly series and up to three intervals.
struct SmoothBench : Bench {
  explicit SmoothBench(int T, Frequency frequency = Monthly) {
    // Seeded with T, so each length gets its own series, the same on every run; the step of 15
    // past the midpoint and the 12-point wave give the trend something to bend around.
    std::mt19937 rng(T);
    std::normal_distribution<double> noise(0.0, 2.0);
    for (int t = 0; t < T; ++t)
      wb.DataVector[t] = 50 + 0.3 * t + (t > T / 2 ? 15 : 0) + 4 * std::sin(2 * Pi * t / 12) +
                         noise(rng);
    wb.DataBox.NoPunct = T;
    wb.DataBox.DataFrequency = frequency;
    // The reset sets the centres, widths and smoothing values of all four slots, slot 0 included,
    // to -10, so each test must set its regular value after construction.
    FillTheVariCells(wb.SBandCentre, wb.SBandWidth, lower, upper, wb.SmoothLambda);
  }
  void Set(LongInt k, const Band& b) {
    wb.SBandCentre[k] = b.centre;
    wb.SBandWidth[k] = b.width;
    wb.SmoothLambda[k] = b.breakValue;
    // A slot takes part only when its centre, width and break value are all non-negative.
    wb.FilterBand[k] = b.centre >= 0 && b.width >= 0 && b.breakValue >= 0;
  }
  Status Smooth() {
    return MakeSmoothVector(wb.SProfile, wb.FilterBand, wb.SmoothLambda, wb.SBandWidth,
                            wb.SBandCentre, wb.DataBox, wb.TrendBox, wb.ResidueBox, wb.DataVector,
                            wb.TrendVector, wb.ResidueVec);
  }
  // The trend from the dense formula with the given smoothing value of each difference.
  void ExpectTrend(const std::vector<long double>& lambda) {
    const int T = wb.DataBox.NoPunct;
    const auto want = dense::VariableTrend(dense::FromSeries(wb.DataVector, T), lambda);
    for (int t = 0; t < T; ++t) {
      // The trend must match the reference to 1e-9 and, added to the residue, give back the data
      // to within a few units in the last place.
      ASSERT_NEAR(static_cast<double>(want[t]), wb.TrendVector[t], 1e-9) << "t = " << t;
      ASSERT_DOUBLE_EQ(wb.TrendVector[t] + wb.ResidueVec[t], wb.DataVector[t]);
    }
  }
  TriIntVec lower, upper;
};

std::vector<long double> Constant(int T, long double lambda) {
  return std::vector<long double>(T - 2, lambda);
}

}  // namespace

TEST(VariableSmoothing, FillTheVariCellsUnsetsEverything) {
  TriIntVec centre, width, lower, upper;
  TriRealVec lambda;
  for (LongInt k = 0; k <= 3; ++k) {
    centre[k] = width[k] = lambda[k] = 5;
    lower[k] = upper[k] = 7;
  }
  FillTheVariCells(centre, width, lower, upper, lambda);
  for (LongInt k = 0; k <= 3; ++k) {
    EXPECT_EQ(centre[k], -10);
    EXPECT_EQ(width[k], -10);
    EXPECT_EQ(lambda[k], -10.0);
    EXPECT_EQ(lower[k], 7);
    EXPECT_EQ(upper[k], 7);
  }
  // The range holds both its ends: 3 and 5 lie in 3 to 5, while 2 and 6 do not.
  EXPECT_TRUE(InIntegerRange(3, 3, 5));
  EXPECT_TRUE(InIntegerRange(5, 3, 5));
  EXPECT_FALSE(InIntegerRange(2, 3, 5));
  EXPECT_FALSE(InIntegerRange(6, 3, 5));
}

// The sentences of a refusal, one a line; none for Ok or a declined step.
static std::vector<std::string> Sentences(const Status& s) {
  std::vector<std::string> out;
  const std::string& text = s.Refusal();
  std::size_t from = 0;
  // Cuts at each carriage return, so A, a return, then B gives the sentences A and B; an empty
  // refusal gives none, and a trailing return would give an empty last one.
  while (!text.empty()) {
    const std::size_t cr = text.find('\r', from);
    out.push_back(text.substr(from, cr == std::string::npos ? std::string::npos : cr - from));
    if (cr == std::string::npos) break;
    from = cr + 1;
  }
  return out;
}

TEST(VariableSmoothing, ViewingCheckMessages) {
  struct Case {
    int T;
    std::vector<Band> bands;  // bands 1, 2, 3 in order
    std::vector<std::string> messages;
  };
  // With 100 points a width of 25 passes and 26 is refused, as 11 is with 40 points; a centre
  // equal to the number of points passes and one past it is refused. Within one band the width
  // sentence comes first, and unset bands raise nothing.
  const Case cases[] = {
      {100, {{50, 25, -10}}, {}},
      {100, {{50, 26, -10}},
       {"The width of the first band is excessive. It exceeds half the span of the data."}},
      {100, {{-10, -10, -10}, {30, 26, -10}},
       {"The width of the second band is excessive. It exceeds half the span of the data."}},
      // The third band's width is refused with its own sentence too.
      {100, {{-10, -10, -10}, {-10, -10, -10}, {30, 40, -10}},
       {"The width of the third band is excessive. It exceeds half the span of the data."}},
      {100, {{-10, -10, -10}, {-10, -10, -10}, {130, 40, -10}},
       {"The width of the third band is excessive. It exceeds half the span of the data.",
        "The centre of the third band is beyond the limit of the data."}},
      {100, {{100, 0, -10}, {101, 0, -10}, {250, 3, -10}},
       {"The centre of the second band is beyond the limit of the data.",
        "The centre of the third band is beyond the limit of the data."}},
      {40, {{41, 11, -10}},
       {"The width of the first band is excessive. It exceeds half the span of the data.",
        "The centre of the first band is beyond the limit of the data."}},
  };
  for (const auto& c : cases) {
    SmoothBench b(c.T);
    for (size_t k = 0; k < c.bands.size(); ++k) b.Set(static_cast<LongInt>(k + 1), c.bands[k]);
    const Status s = CheckForViewing(b.wb.DataBox, b.wb.SBandCentre, b.wb.SBandWidth);
    EXPECT_EQ(Sentences(s), c.messages);
    EXPECT_EQ(s.ok(), c.messages.empty());
    EXPECT_TRUE(b.host.calls.empty());
  }
}

TEST(VariableSmoothing, OverlapCheckMessages) {
  struct Case {
    int T;
    std::vector<Band> bands;
    std::vector<std::string> messages;
  };
  // An interval runs from centre - width to centre + width: 40 ± 12 and 60 ± 12 share 48 to 52 and
  // are refused, while 40 ± 10 and 60 ± 10 only touch at 50. A lower bound of 3 - 5 = -2 fails, 97
  // + 4 = 101 fails, and 96 + 4 = 100 passes.
  const Case cases[] = {
      {100, {{40, 12, -10}, {60, 12, -10}}, {" The first band overlaps with the second band"}},
      {100, {{60, 12, -10}, {-10, -10, -10}, {40, 12, -10}},
       {" The third band overlaps with the first band"}},
      {100, {{40, 10, -10}, {60, 10, -10}, {80, 10, -10}}, {}},  // touching is not overlapping
      {100, {{50, 2, -10}, {50, 3, -10}},
       {" The first band overlaps with the second band",
        " The second band overlaps with the first band"}},
      {100, {{50, 0, -10}, {50, 0, -10}}, {}},
      {100, {{3, 5, -10}}, {"The lower bound of the first interval falls beyond the limits of the data"}},
      {100, {{-10, -10, -10}, {97, 4, -10}},
       {"The upper bound of the second interval falls beyond the limits of the data"}},
      {100, {{-10, -10, -10}, {-10, -10, -10}, {96, 4, -10}}, {}},
      {12, {{-10, -10, -10}, {-10, -10, -10}, {5, 10, -10}},
       {"The lower bound of the third interval falls beyond the limits of the data",
        "The upper bound of the third interval falls beyond the limits of the data"}},
      {100, {{50, -10, -10}, {50, 5, -10}}, {}},  // an interval without a width is not set
  };
  for (const auto& c : cases) {
    SmoothBench b(c.T);
    for (size_t k = 0; k < c.bands.size(); ++k) b.Set(static_cast<LongInt>(k + 1), c.bands[k]);
    const Status s = CheckForOverlap(b.wb.DataBox, b.wb.SBandCentre, b.wb.SBandWidth);
    EXPECT_EQ(Sentences(s), c.messages);
    EXPECT_EQ(s.ok(), c.messages.empty());
  }
}

TEST(VariableSmoothing, FilteringCheckMessagesAndQuestions) {
  // The expected texts are compared exactly, spacing included.
  const std::string breakQuestion =
      "The smoothing parameter should be a minimal value. Zero is allowable. Do you wish to  "
      "proceed with the ";
  const std::string quarterly =
      "For Quarterly data, the regular smoothing parameter should be no less than 14400. Do you "
      "wish to proceed?";
  const std::string monthly =
      "For Monthly data, the regular smoothing parameter should be no less than 1600. Do you wish "
      "to  proceed?";
  const std::string annual =
      "For Annual data, the regular smoothing parameter should be no less than 100.Do you wish to "
      " proceed?";
  struct Case {
    Frequency frequency;
    DipProfile profile;
    Real regular;
    std::vector<Band> bands;
    std::vector<bool> answers;
    std::vector<std::string> messages, questions;
    bool proceed;
  };
  // Each case gives scripted answers, refusal sentences, expected questions and whether the run
  // goes on. A regular value below the frequency's floor draws one question (quarterly 1600,
  // monthly 1599, annual 99) and none at or above it; the other frequency is never asked. Break
  // values of 0, 3 and 14 raise no question, while 15, 20 and 900 each do.
  const Case cases[] = {
      {Monthly, Square, 1600, {{50, 3, 3}}, {}, {}, {}, true},
      {Monthly, Bell, -10, {}, {}, {"You must select a value for the regular smoothing parameter."}, {}, false},
      {Monthly, {}, 1600, {}, {}, {"You must select a Smoothing Profile"}, {}, false},
      {Monthly, static_cast<DipProfile>(14), 1600, {}, {}, {"You must select a Smoothing Profile"}, {}, false},
      {Quarterly, Triangle, 1600, {}, {false}, {}, {quarterly}, false},
      {Quarterly, Triangle, 1600, {}, {true}, {}, {quarterly}, true},
      {Quarterly, Triangle, 14400, {}, {}, {}, {}, true},
      {Monthly, Triangle, 1599, {}, {true}, {}, {monthly}, true},
      {Annual, Triangle, 99, {}, {false}, {}, {annual}, false},
      {Annual, Triangle, 100, {}, {}, {}, {}, true},
      {Other, Triangle, 1, {}, {}, {}, {}, true},
      {Monthly, Square, 1600, {{20, 3, 0}, {60, 3, 20}}, {false}, {},
       {breakQuestion + "second smoothing break?"}, false},
      {Monthly, Square, 1600, {{20, 3, 15}, {60, 3, 14}, {80, 2, 900}}, {true, true}, {},
       {breakQuestion + "first smoothing break?", breakQuestion + "third smoothing break?"}, true},
      // An interval without a break value takes no part, so nothing is asked about it.
      {Monthly, Square, 1600, {{20, 3, -10}}, {}, {}, {}, true},
  };
  for (const auto& c : cases) {
    SmoothBench b(100, c.frequency);
    b.wb.SProfile = c.profile;
    b.wb.SmoothLambda[0] = c.regular;
    for (size_t k = 0; k < c.bands.size(); ++k) b.Set(static_cast<LongInt>(k + 1), c.bands[k]);
    // The flags are cleared after Set, so the checks below show that CheckForFiltering itself
    // marks each slot by whether its value is non-negative, even when it refuses, as over a
    // missing profile with a regular value of 1600.
    b.wb.FilterBand.Fill(false);
    const Status s = CheckForFiltering(b.wb.SProfile, b.wb.SBandCentre, b.wb.SBandWidth,
                                       b.wb.SmoothLambda, b.wb.FilterBand);
    // Nothing is asked about settings that cannot be used; a No to any question declines.
    std::vector<std::string> questions;
    // Questions are gathered only when the check passes; proceeding needs a Yes to each one.
    if (s.ok())
      questions =
          SmoothingQuestions(b.wb.DataBox.DataFrequency, b.wb.SmoothLambda, b.wb.FilterBand);
    bool proceed = s.ok();
    for (bool a : c.answers) proceed = proceed && a;
    SCOPED_TRACE(testing::Message() << "frequency " << c.frequency << " regular " << c.regular);
    EXPECT_EQ(Sentences(s), c.messages);
    EXPECT_TRUE(b.host.calls.empty()) << "the checks talk to no one";
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(questions.size(), c.answers.size());
    EXPECT_EQ(proceed, c.proceed);
    EXPECT_EQ(b.wb.FilterBand[0], c.regular >= 0);
    for (size_t k = 0; k < c.bands.size(); ++k)
      EXPECT_EQ(b.wb.FilterBand[k + 1], c.bands[k].breakValue >= 0) << k + 1;
  }
}

// With no interval set, the trend must equal the plain Hodrick-Prescott trend at the same
// smoothing value.
TEST(VariableSmoothing, WithoutIntervalsItIsTheHodrickPrescottTrend) {
  SmoothBench b(150);
  b.wb.SmoothLambda[0] = 1600;
  b.wb.SProfile = Bell;
  ASSERT_TRUE(b.Smooth().ok());
  b.ExpectTrend(Constant(150, 1600));
  FilterRecord hp;
  hp.FilterFamily = HodrickPrescott;
  hp.SmoothingParameter = 1600;
  RBox trendBox, residueBox;
  LongVector x, y;
  ASSERT_TRUE(MakeHPTrend(b.wb.DataBox, trendBox, residueBox, hp, b.wb.DataVector, x, y).ok());
  for (int t = 0; t < 150; ++t) ASSERT_NEAR(b.wb.TrendVector[t], x[t], 1e-9) << t;
}

TEST(VariableSmoothing, ProfilesSetTheSmoothingValueOfEachDifference) {
  struct Case {
    DipProfile profile;
    Band band;
    std::vector<std::pair<int, long double>> lambdas;  // positions that leave the regular value
  };
  // The triangle moves in width + 1 equal steps: with break 1, regular 1600 and width 3, each step
  // is 1599 / 4 = 399.75, giving 400.75, 800.5 and 1200.25 away from the centre. The bell with
  // width 2 sets its centre's neighbours to 0.001 + (1600 - 0.001) * (1 - cos(pi / 2)) / 2 =
  // 800.0005. Positions below 0, as for centre 2 and width 4, are skipped.
  const Case cases[] = {
      {Square, {50, 3, 3}, {{47, 3}, {48, 3}, {49, 3}, {50, 3}, {51, 3}, {52, 3}, {53, 3}}},
      {Triangle,
       {50, 3, 1},
       {{47, 1200.25}, {48, 800.5}, {49, 400.75}, {50, 1}, {51, 400.75}, {52, 800.5},
        {53, 1200.25}}},
      // A break value of 0 stands as 0.001; the bell keeps the regular value at both ends.
      {Bell, {30, 2, 0}, {{29, 800.0005L}, {30, 0.001L}, {31, 800.0005L}}},
      {Bell, {30, 0, 7}, {{30, 7}}},
      {Triangle, {30, 0, 7}, {{30, 7}}},
      // Positions past the last difference are skipped; the triangle still steps through them.
      {Triangle, {118, 3, 1}, {{115, 1200.25}, {116, 800.5}, {117, 400.75}}},
      {Square, {2, 4, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      // An interval centred on the first point passes the checks but is not applied.
      {Square, {0, 0, 3}, {}},
  };
  for (const auto& c : cases) {
    SmoothBench b(120);
    b.wb.SmoothLambda[0] = 1600;
    b.wb.SProfile = c.profile;
    b.Set(1, c.band);
    SCOPED_TRACE(testing::Message() << "profile " << c.profile << " centre " << c.band.centre);
    ASSERT_TRUE(b.Smooth().ok());
    auto lambda = Constant(120, 1600);
    for (const auto& [t, value] : c.lambdas) lambda[t] = value;
    b.ExpectTrend(lambda);
    // A break value of 0 is also rewritten in the workbench itself.
    if (c.band.breakValue == 0) {
      EXPECT_EQ(b.wb.SmoothLambda[1], 0.001);
    }
  }
}

TEST(VariableSmoothing, ThreeIntervalsAndTheirBoxes) {
  SmoothBench b(200);
  b.wb.SmoothLambda[0] = 14400;
  b.wb.SProfile = Square;
  b.Set(1, {30, 5, 2});
  b.Set(2, {100, 10, 0});
  b.Set(3, {170, 1, 40});
  b.wb.DataBox.YUB = 77;
  b.wb.TrendBox.XMean = 3;
  ASSERT_TRUE(b.Smooth().ok());
  auto lambda = Constant(200, 14400);
  // Square intervals: 30 ± 5 takes 2, 100 ± 10 takes its break of 0 as 0.001, and 170 ± 1 takes
  // 40.
  for (int t = 25; t <= 35; ++t) lambda[t] = 2;
  for (int t = 90; t <= 110; ++t) lambda[t] = 0.001L;
  for (int t = 169; t <= 171; ++t) lambda[t] = 40;
  b.ExpectTrend(lambda);
  // The trend box takes the data box's upper bound and mean, overwriting the 3 set above; the
  // residue box is the data box rebuilt over the residues, with its upper bound set to their
  // largest value.
  EXPECT_EQ(b.wb.TrendBox.YUB, 77);
  EXPECT_EQ(b.wb.TrendBox.XMean, b.wb.DataBox.XMean);
  RBox residue = b.wb.DataBox;
  MakeDataBox(residue, b.wb.ResidueVec);
  EXPECT_EQ(b.wb.ResidueBox.YMax, residue.YMax);
  EXPECT_EQ(b.wb.ResidueBox.YMean, residue.YMean);
  EXPECT_EQ(b.wb.ResidueBox.YUB, residue.YMax);
  EXPECT_EQ(b.wb.ResidueBox.DataFrequency, Monthly);
}

TEST(VariableSmoothing, AStraightLinePassesUnchanged) {
  SmoothBench b(80);
  // A straight line has zero second differences, so the trend returns it whatever smoothing values
  // the interval sets.
  for (int t = 0; t < 80; ++t) b.wb.DataVector[t] = 3 + 0.5 * t;
  b.wb.SmoothLambda[0] = 1600;
  b.wb.SProfile = Triangle;
  b.Set(1, {40, 6, 0});
  ASSERT_TRUE(b.Smooth().ok());
  for (int t = 0; t < 80; ++t) ASSERT_NEAR(b.wb.TrendVector[t], 3 + 0.5 * t, 1e-9) << t;
}

TEST(VariableSmoothing, RefusalsChangeNothing) {
  struct Case {
    int T;
    Real regular;
  };
  // A regular value of 0 or -10 is refused, as are series of 0, 2 and 522 points.
  const Case cases[] = {{100, 0}, {100, -10}, {2, 1600}, {0, 1600}, {522, 1600}};
  for (const auto& c : cases) {
    SmoothBench b(100);
    b.wb.DataBox.NoPunct = c.T;
    b.wb.SmoothLambda[0] = c.regular;
    b.wb.SProfile = Square;
    b.Set(1, {50, 3, 0});
    b.wb.TrendVector.Fill(-1);
    b.wb.ResidueVec.Fill(-2);
    b.wb.ResidueBox.YMean = 9;
    const LongVector data = b.wb.DataVector;
    const Status s = b.Smooth();
    SCOPED_TRACE(testing::Message() << "T " << c.T << " regular " << c.regular);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.Refusal().empty());
    EXPECT_EQ(b.wb.DataVector, data);
    EXPECT_EQ(b.wb.TrendVector[0], -1);
    EXPECT_EQ(b.wb.ResidueVec[0], -2);
    EXPECT_EQ(b.wb.ResidueBox.YMean, 9);
    // Unlike a run that goes ahead, a refusal leaves the break value of 0 as it was rather than
    // turning it into 0.001.
    EXPECT_EQ(b.wb.SmoothLambda[1], 0.0);
    EXPECT_FALSE(b.wb.WeHaveATrendCycle);
    EXPECT_TRUE(b.host.calls.empty());
  }
}
