// The reference of the Python module's tests: the numerical routines called directly on values
// read from standard input (one a line), each result printed exactly (%a), one value a line,
// results separated by a line "--". A refusal prints "refused: " and the sentence.
//
//   reference hp LAMBDA | butterworth ORDER CUTOFF | polynomial DEGREE
//             | basic S RHO LAMBDA | twopass S RHO LAMBDA ZETA | triple S RHO LAMBDA ABOVE BELOW
//             | periodogram | hpgain LAMBDA POINTS | butterworthgain ORDER CUTOFF POINTS
//             | seasonalgain S RHO LAMBDA POINTS | stopband S PROFILE POWER TRUNCATION
//             (PROFILE: 1 none, 2 sigmoid, 3 upper cosine, 4 lower cosine; the profile's widths)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/databox.h"
#include "core/fourierplans.h"
#include "core/gaincache.h"
#include "core/types.h"
#include "freqdomain/stopband.h"
#include "prep/fourier.h"
#include "prep/polyfit.h"
#include "seasonal/apply.h"
#include "seasonal/design.h"
#include "trend/wiener.h"

namespace {

using namespace sa::core;

// %a prints the exact binary value in hexadecimal, so the caller can compare results bit for bit.
void Print(const LongVector& v, LongInt n) {
  for (LongInt i = 0; i < n; ++i) std::printf("%a\n", v[i]);
}

// A refusal is an expected outcome and exits with 0. Exit code 2 is for a missing or unknown
// command.
int Refused(const Status& s) {
  std::printf("refused: %s\n", s.Refusal().c_str());
  return 0;
}

// The box of data as the reader leaves it: the points and their range.
RBox DataBoxOf(LongVector& v, LongInt n) {
  RBox box;
  box.NoPunct = n;
  MakeDataBox(box, v);
  return box;
}

}  // namespace

// Argument positions depend on the command: argv[1] is the command, and its parameters follow from
// argv[2] in the order of the usage line.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string what = argv[1];
  auto real = [&](int i) { return std::strtod(argv[i], nullptr); };
  auto integer = [&](int i) { return static_cast<LongInt>(std::atol(argv[i])); };
  std::vector<Real> values;
  // Only the gain commands ("hpgain", "butterworthgain", "seasonalgain") contain "gain", and they
  // need no data, so standard input is left unread for them. Empty lines are skipped.
  if (what.find("gain") == std::string::npos)
    for (std::string line; std::getline(std::cin, line);)
      if (!line.empty()) values.push_back(std::strtod(line.c_str(), nullptr));
  const auto n = static_cast<LongInt>(values.size());
  LongVector data(n);
  for (LongInt i = 0; i < n; ++i) data[i] = values[static_cast<std::size_t>(i)];
  // The box is built for every command. For the gain commands n is 0.
  RBox box = DataBoxOf(data, n);

  if (what == "hp" || what == "butterworth") {
    FilterRecord spec;
    spec.FilterType = Lowpass;
    if (what == "hp") {
      spec.FilterFamily = HodrickPrescott;
      spec.SmoothingParameter = real(2);
    } else {
      spec.FilterFamily = Butterworth;
      spec.FilterOrder = integer(2);
      spec.Cutoff = real(3);
    }
    RBox trendBox, residueBox;
    LongVector trend(n), residue(n);
    const Status s = what == "hp" ? sa::trend::MakeHPTrend(box, trendBox, residueBox, spec, data,
                                                           trend, residue)
                                  : sa::trend::MakeButterTrend(box, trendBox, residueBox, spec,
                                                               data, trend, residue);
    if (!s) return Refused(s);
    Print(trend, n);
    std::printf("--\n");
    Print(residue, n);
    return 0;
  }
  if (what == "polynomial") {
    PolyParameters fit;
    fit.PolyDegree = integer(2);
    RBox trendBox, residueBox;
    LongVector trend(n), residue(n), weights(n);
    // The polynomial command always fits with uniform weights of 1.
    for (LongInt i = 0; i < n; ++i) weights[i] = 1;
    if (Status s = sa::prep::MakePolyTrend(fit, box, trendBox, residueBox, data, trend, residue,
                                           weights);
        !s)
      return Refused(s);
    Print(trend, n);
    std::printf("--\n");
    Print(residue, n);
    return 0;
  }
  if (what == "basic" || what == "twopass" || what == "triple" || what == "seasonalgain") {
    FilterRecord spec;
    // The argument is cast straight to Frequency, and Code gives the period back as a number for
    // the apply routines.
    spec.Seasonality = static_cast<Frequency>(integer(2));  // 4 or 12
    spec.Rho = real(3);
    spec.Lambda = real(4);
    SeasVector RhoVec, SigmaVec, SigmaVec1, SigmaVec2, Phi, Theta, Phi1, Theta1, Phi2, Theta2;
    // season and adjusted both start as copies of the data and are filtered in place.
    LongVector season = data, adjusted = data;
    Status s = Status::Ok();
    if (what == "basic" || what == "seasonalgain") {
      spec.FilterType = SingleFilter;
      sa::seasonal::CentralFilterVec(spec, RhoVec, SigmaVec, Phi, Theta);
      if (what == "seasonalgain") {
        // POINTS is the number of gain values wanted, so width is one less and width + 1 values
        // are printed.
        const LongInt width = integer(5) - 1;
        LongVector gain;
        RBox gainBox;
        if (Status g = sa::seasonal::GetFilterGainVector(spec, width, gain, gainBox, Phi, Theta,
                                                         Phi1, Theta1, Phi2, Theta2);
            !g)
          return Refused(g);
        Print(gain, width + 1);
        return 0;
      }
      s = sa::seasonal::ApplySingleSeasonalFilter(Code(spec.Seasonality), n, Phi, SigmaVec, season,
                                                  adjusted);
    } else if (what == "twopass") {
      spec.Zeta = real(5);
      sa::seasonal::TwoPassFilterSpec(spec, RhoVec, SigmaVec1, SigmaVec2, Phi1, Theta1, Phi2,
                                      Theta2);
      s = sa::seasonal::ApplyDoubleSeasonalFilter(Code(spec.Seasonality), n, Phi1, Phi2, SigmaVec1,
                                                  SigmaVec2, season, adjusted);
    } else {
      Vector above, below;
      // Each of the S / 2 harmonics gets the same two values: for S = 12, k runs from 1 to 6.
      // BELOW is negated, but a zero is written as 0.0 so that no negative zero appears.
      for (LongInt k = 1; k <= Code(spec.Seasonality) / 2; ++k) {
        above[k] = real(5);
        below[k] = real(6) == 0 ? 0.0 : -real(6);
      }
      sa::seasonal::TripleFilterSpec(spec, above, below, RhoVec, SigmaVec, SigmaVec1, SigmaVec2,
                                     Phi, Theta, Phi1, Theta1, Phi2, Theta2);
      s = sa::seasonal::ApplyTripleSeasonalFilter(Code(spec.Seasonality), n, Phi, Phi1, Phi2, SigmaVec,
                                                  SigmaVec1, SigmaVec2, season, adjusted);
    }
    if (!s) return Refused(s);
    Print(season, n);  // the seasonal component; the adjusted values are the data less it
    return 0;
  }
  if (what == "periodogram") {
    FourierVec alpha, beta;
    RBox spectraBox;
    LongVector spectra;
    FourierPlans plans;
    if (Status s = sa::prep::SlowFourier(plans, box, data, alpha, beta); !s) return Refused(s);
    if (Status s = sa::prep::MakeThePeriodogram(box, spectraBox, spectra, alpha, beta); !s)
      return Refused(s);
    // The spectrum has spectraBox.NoPunct ordinates, T / 2 + 1 for T points, with the first at
    // zero.
    Print(spectra, spectraBox.NoPunct);
    return 0;
  }
  if (what == "stopband") {
    FilterRecord spec;
    spec.Seasonality = static_cast<Frequency>(integer(2));  // 4 or 12
    const TransitionProfile profiles[] = {NoTransition, Sigmoid, UpperHalfCosine, LowerHalfCosine};
    // PROFILE runs from 1 to 4, so it is shifted down by one to index the array.
    spec.Profile = profiles[integer(3) - 1];
    spec.NPower = integer(4);
    spec.TruncParam = real(5);
    CleftArray cleft, freq;
    // MakeCleftArray builds the frequency grid that ScaleTheFourierOrdinates uses to scale alpha
    // and beta.
    sa::freqdomain::MakeCleftArray(cleft, freq, spec);
    FourierPlans plans;
    FourierVec alpha, beta;
    if (Status s = sa::prep::SlowFourier(plans, box, data, alpha, beta, n); !s) return Refused(s);
    StopBandGainCache cache;
    sa::freqdomain::ScaleTheFourierOrdinates(freq, spec, box, alpha, beta, cache);
    // The scaled coefficients are synthesised back into a series of n points.
    RBox synthesisBox = box;
    LongVector filtered(n);
    if (Status s = sa::prep::FourierSynthesis(plans, synthesisBox, filtered, alpha, beta); !s)
      return Refused(s);
    LongVector season(n);
    // The stopband result is what the filter removed: the data less the filtered series.
    for (LongInt t = 0; t < n; ++t) season[t] = data[t] - filtered[t];
    Print(season, n);
    return 0;
  }
  if (what == "hpgain" || what == "butterworthgain") {
    FilterRecord spec;
    spec.FilterType = Lowpass;
    LongInt width = 0;
    if (what == "hpgain") {
      spec.FilterFamily = HodrickPrescott;
      spec.SmoothingParameter = real(2);
      width = integer(3) - 1;
    } else {
      spec.FilterFamily = Butterworth;
      spec.FilterOrder = integer(2);
      spec.Cutoff = real(3);
      // Both gain families read POINTS as their last argument, at position 3 for "hpgain" and
      // position 4 for "butterworthgain".
      width = integer(4) - 1;
    }
    RBox gainBox;
    LongVector gain;
    if (Status s = sa::trend::GetFilterGainVector(spec, gainBox, width, gain); !s)
      return Refused(s);
    Print(gain, width + 1);
    return 0;
  }
  // Any other command falls through to exit code 2.
  return 2;
}
