/*
 * Checks the text and number helpers against fixed tables: TalyToString's four-significant-digit
 * output and its switch to exponent form, the digit checks IntegerString and DecimalString,
 * in-place string edits, the guarded Power and other small math helpers, and rounding, fixed-width
 * formatting and strict parsing that must not change under a comma locale. Each row carries its
 * input and expected result, and the streamed input labels a failing row.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace sa::core;

TEST(TalyToString, FourSignificantDigitsInFixedOrExponentForm) {
  const struct {
    Real in;
    const char* out;
  } cases[] = {
      {0, "0"},          {1, "1"},           {2.5, "2.5"},          {12.5, "12.5"},
      {100, "100"},      {123.456, "123.5"}, {1500, "1500"},        {10000, "1.0e+4"},
      {12345, "1.234e+4"}, {123456, "1.235e+5"}, {0.001234, "1.234e-3"}, {0.0001, "0.0001"},
      {0.00001, "1.0e-5"}, {-0.5, "-0.5"},   {9.99996, "10"},      {0.001, "0.001"},
      {1000, "1000"},    {5.0e-7, "5.0e-7"}, {0.05, "0.05"},       {1234, "1234"},
      {-123456, "-1.235e+5"}, {99.99999, "100"}, {0.1, "0.1"},     {1e-10, "1.0e-10"},
  };
  for (const auto& c : cases) EXPECT_EQ(TalyToString(c.in), c.out) << c.in;
}

TEST(TalyToString, ExactPowersOfTenStayPlain) {
  const char* expected[] = {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000"};
  // p + 4 maps the exponents -4 .. 3 onto indices 0 .. 7. Negative powers of ten are not exact in
  // binary, so the plain output must come from rounding rather than from cutting digits off.
  for (int p = -4; p <= 3; ++p) EXPECT_EQ(TalyToString(std::pow(10.0, p)), expected[p + 4]);
}

TEST(TalyToString, NonFiniteValuesDoNotCrash) {
  EXPECT_EQ(TalyToString(NAN), "nan");
  EXPECT_EQ(TalyToString(-INFINITY), "-inf");
}

TEST(TypedValueChecks, IntegerAndDecimalStrings) {
  const struct {
    const char* text;
    bool integer, decimal;
  } cases[] = {
      {"", false, false},   {"-", true, true},     {"12345", true, true}, {"123456", false, true},
      {"1-2", false, false}, {"1.2.3", false, false}, {"-.5", false, true}, {".", false, true},
      {"5.", false, true},  {"a1", false, false},   {"+1", false, false}, {"0", true, true},
  };
  // A lone minus passes both checks and a plus sign neither. A sixth digit fails IntegerString
  // while DecimalString still accepts it, and a dot alone or at either end counts as decimal.
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerString(c.text), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(DecimalString(c.text), c.decimal) << '"' << c.text << '"';
  }
}

TEST(StringEdits, ReplaceStripAndDelete) {
  std::string s = "1,,2";
  ReplaceEveryCaseOf(",", " ", s);
  EXPECT_EQ(s, "1  2");
  s = "aaa";
  ReplaceEveryCaseOf("a", "aa", s);  // inserted text is not scanned again
  EXPECT_EQ(s, "aaaaaa");
  s = "abc";
  // An empty pattern changes nothing.
  ReplaceEveryCaseOf("", "x", s);
  EXPECT_EQ(s, "abc");

  s = " \t\n 12 \t";
  StripLeadingBlanks(s);
  StripTrailingBlanks(s);
  EXPECT_EQ(s, "12");
  s = " \t ";
  StripTrailingBlanks(s);
  EXPECT_EQ(s, "");

  // The tab and the two bytes at or above 128 are removed, while the printable characters stay.
  s = "1\t2\x7f\xc3\xa9x";
  DeleteTheInvisibles(s);
  EXPECT_EQ(s, "12\x7f" "x");  // DEL (127) is kept
  s = "12,345.6";
  RemoveCommas(s);
  EXPECT_EQ(s, "12345.6");
  EXPECT_TRUE(TheStringContains("34", "12345"));
  EXPECT_FALSE(TheStringContains("43", "12345"));
  EXPECT_EQ(IntegerToString(-42), "-42");
  EXPECT_EQ(IntegerToString(0), "0");
}

TEST(MathHelpers, PowerGuardsAndSigns) {
  // The result is 8, not -8, so the base's sign is not carried into the power. Power(0, 0) gives
  // 0, a very small result is flushed to 0, and a very large one is held to the fixed value
  // checked on the line with 10 to the 81st.
  EXPECT_DOUBLE_EQ(Power(-2, 3), 8);
  EXPECT_EQ(Power(0, 0), 0);
  EXPECT_EQ(Power(1e-36, 1), 0);
  EXPECT_EQ(Power(10, 81), 5.54062238439351E34);
  EXPECT_EQ(Power(0.1, 40), 0);  // 40 ln 0.1 < -80
  EXPECT_DOUBLE_EQ(RealPower(4, 0.5), 2);
  EXPECT_EQ(Sign(0), 1);
  EXPECT_EQ(Sign(-0.1), -1);
  EXPECT_EQ(RMax(1, 2), 2);
  EXPECT_EQ(RMin(1, 2), 1);
  // Instead of an infinity at zero, Cotan returns the finite value 1e35.
  EXPECT_TRUE(std::isfinite(Cotan(0)));
  EXPECT_EQ(Cotan(0), 1e35);
  EXPECT_NEAR(Cotan(M_PI / 4), 1, 1e-15);
}

TEST(Formatting, RoundingAndFieldsIgnoreTheLocale) {
  // If the machine has no such locale, setlocale returns null and the test runs in the current
  // locale. Where it does exist, any formatting or parsing that followed the C library's locale
  // would show a comma.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, where the machine has one
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. TruncToLong,
  // by contrast, cuts toward zero.
  EXPECT_EQ(RoundToLong(2.5), 2);
  EXPECT_EQ(RoundToLong(3.5), 4);
  EXPECT_EQ(RoundToLong(-2.5), -2);
  EXPECT_EQ(TruncToLong(-2.7), -2);
  EXPECT_EQ(FormatFixed(3.14159265, 6, 4), "3.1416");
  EXPECT_EQ(FormatFixed(-0.5, 6, 4), "-0.5000");
  EXPECT_EQ(FormatFixed(1.5, 10, 4), "    1.5000");
  EXPECT_EQ(FormatFixed(1e20, 6, 4), "100000000000000000000.0000");
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(ParseReal("-.5"), -0.5);
  EXPECT_EQ(ParseReal("+12.25"), 12.25);
  EXPECT_EQ(ParseReal("1.5E3"), 1500);
  // ParseReal accepts a sign, a bare leading dot and an exponent, but rejects an empty or
  // incomplete number, a second dot, a bare exponent sign, infinities, NaN, inner blanks and hex.
  for (const char* bad : {"", "-", ".", "1.2.3", "1e", "inf", "nan", "1 2", "0x10"})
    EXPECT_FALSE(ParseReal(bad).has_value()) << bad;
  EXPECT_EQ(ParseInteger("-12"), -12);
  EXPECT_FALSE(ParseInteger("1.0").has_value());
  // Restores the C locale so that later tests are unaffected.
  std::setlocale(LC_ALL, "C");
}
