// The Fourier analysis and the polynomial trend on the real example series, against the
// plain references.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/databox.h"
#include "core/datafile.h"
#include "prep/fourier.h"
#include "prep/polyfit.h"
#include "reference.h"
#include "support/scripted_host.h"

using namespace sa::core;
using namespace sa::prep;

namespace {

// Reads every number of an example file; Column picks one number a line (1-based), 0 takes
// them all. Lines with letters are headings; commas are thousands separators.
LongInt LoadExample(const std::string& name, int column, LongVector& x) {
  // WB_EXAMPLES gives the directory of the example files.
  std::ifstream in(std::string(WB_EXAMPLES) + "/" + name);
  // A missing file yields no numbers, and the caller's ASSERT_EQ on the count then stops the test.
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  LongInt n = 0;
  while (std::getline(in, line)) {
    // Any line with a letter is a heading and is skipped whole.
    if (std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c); }))
      continue;
    // Commas are removed, so 1,234.5 reads as 1234.5.
    line.erase(std::remove(line.begin(), line.end(), ','), line.end());
    std::istringstream fields(line);
    double value;
    // k counts the numbers on a line from 1, and the loop ends at the first field that does not
    // parse. With column 0 every number is kept, so a table with twelve values a row is read as
    // one series, row by row.
    for (int k = 1; fields >> value; ++k)
      if (column == 0 || k == column) x[n++] = value;
  }
  return n;
}

struct Example {
  const char* file;
  int column;
  LongInt points;
  Frequency frequency;
  LongInt degree;
};

// points is the count the file must yield; degree is used only by the polynomial trend test.
const Example Examples[] = {
    {"us_real_gdp_quarterly.txt", 1, 203, Quarterly, 15},
    {"eu_electrical_equipment_monthly.txt", 2, 257, Monthly, 12},
    {"elnino_monthly_table.txt", 0, 480, Monthly, 9},
};

}  // namespace

TEST(RealSeries, PeriodogramAndSynthesisMatchTheDirectTransform) {
  for (const Example& e : Examples) {
    SCOPED_TRACE(e.file);
    LongVector x;
    RBox box;
    box.NoPunct = LoadExample(e.file, e.column, x);
    ASSERT_EQ(box.NoPunct, e.points);
    MakeDataBox(box, x);
    const LongInt T = box.NoPunct;
    FourierVec alpha, beta;
    ASSERT_TRUE(SlowFourier(box, x, alpha, beta));
    RBox spectraBox;
    LongVector spectra;
    ASSERT_TRUE(MakeThePeriodogram(box, spectraBox, spectra, alpha, beta).ok());
    std::vector<reference::LD> a, b;
    reference::Fourier(x, T, a, b);
    // The sum of the absolute extremes makes the coefficient and synthesis tolerances relative to
    // the size of the series.
    const Real scale = std::fabs(box.YMax) + std::fabs(box.YMin);
    for (LongInt j = 0; j <= T / 2; ++j) {
      EXPECT_NEAR(alpha[j], a[j], 1e-13 * scale) << j;
      EXPECT_NEAR(beta[j], b[j], 1e-13 * scale) << j;
      if (j > 0) {
        // Each ordinate is (a^2 + b^2) T / 2 from the reference coefficients. j = 0 is left out
        // because the mean takes no ordinate.
        const reference::LD ordinate = (a[j] * a[j] + b[j] * b[j]) * T / 2;
        EXPECT_NEAR(spectra[j], ordinate, 1e-12 * spectraBox.YMax) << j;
      }
    }
    LongVector y;
    // FourierSynthesis gets a copy of the data box, and synthesising the unaltered coefficients
    // must give back the data.
    RBox ybox = box;
    ASSERT_TRUE(FourierSynthesis(ybox, y, alpha, beta).ok());
    for (LongInt t = 0; t < T; ++t) EXPECT_NEAR(y[t], x[t], 1e-12 * scale) << t;
  }
}

TEST(RealSeries, WeightedPolynomialTrendsMatchTheNormalEquations) {
  for (const Example& e : Examples) {
    SCOPED_TRACE(e.file);
    Bench b;
    Workbench& wb = b.wb;
    wb.DataBox.NoPunct = LoadExample(e.file, e.column, wb.DataVector);
    wb.DataBox.DataFrequency = e.frequency;
    MakeDataBox(wb.DataBox, wb.DataVector);
    LongVector wgts;
    // The weight function writes its own range into the box it is given, so a copy keeps
    // wb.DataBox intact.
    RBox wbox = wb.DataBox;
    // mid 0 gives one quadratic U over the whole sample, weight 10 at the ends and near 1 in the
    // middle.
    Real minW = 1, maxW = 10, mid = 0;
    ASSERT_TRUE(QuadraticWgts(wgts, minW, maxW, mid, wbox));
    wb.PolyParas.PolyDegree = e.degree;
    ASSERT_TRUE(MakePolyTrend(wb.PolyParas, wb.DataBox, wb.TrendBox, wb.ResidueBox,
                              wb.DataVector, wb.TrendVector, wb.ResidueVec, wgts));
    const auto fit = reference::Fit(wb.DataVector, wgts, wb.DataBox.NoPunct, e.degree);
    const Real tol = 1e-11 * std::max(std::fabs(wb.DataBox.YMax), std::fabs(wb.DataBox.YMin));
    for (LongInt t = 0; t < wb.DataBox.NoPunct; ++t) {
      EXPECT_NEAR(wb.TrendVector[t], static_cast<Real>(fit[t]), tol) << t;
      EXPECT_NEAR(PolyOrdinate(t, wb.PolyParas.Alpha, wb.PolyParas.Gamma, wb.PolyParas.Delta,
                               e.degree),
                  wb.TrendVector[t], tol)
          << t;
    }
  }
}
