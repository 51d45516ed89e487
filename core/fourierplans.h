// Real Fourier transforms at the Fourier frequencies through FFTW, with one plan per length
// made at its first use and kept. Each Workbench owns one set, so that parallel jobs (one
// Workbench each) never share a plan or a buffer; FFTW's planner, the one part of FFTW
// that is not safe to call from several threads, is made to serialise itself.
#pragma once

#include <complex>
#include <vector>

#include "core/types.h"

namespace sa::core {

class FourierPlans {
 public:
  // Buffers for lengths 1 .. Capacity to begin with; they grow with the first longer length
  // asked for.
  explicit FourierPlans(LongInt Capacity = MaxArray + 1);
  ~FourierPlans();
  FourierPlans(const FourierPlans&) = delete;
  FourierPlans& operator=(const FourierPlans&) = delete;

  LongInt Capacity() const { return capacity_; }

  // Makes room for transforms of T points. Growing moves the buffers (and drops the plans
  // made on them): take Series and Spectrum after it.
  void Reserve(LongInt T);
  // The real series the transforms read and write: Capacity values.
  Real* Series() { return series_; }
  // The half spectrum, entries 0 .. Capacity div 2.
  std::complex<Real>* Spectrum() { return spectrum_; }

  // For T within the capacity (see Reserve):
  // Spectrum[k] := sum over t = 0 .. T - 1 of Series[t] exp(-2 pi i k t / T), k = 0 .. T div 2.
  // Series is kept.
  void Analyse(LongInt T);
  // Series[t] := sum over k = 0 .. T - 1 of Spectrum[k] exp(2 pi i k t / T), t = 0 .. T - 1,
  // the upper half taken as the conjugate of the lower (the imaginary parts of ordinate 0
  // and, for even T, of ordinate T / 2 count as 0). Spectrum is overwritten.
  void Synthesise(LongInt T);

 private:
  struct Plans;  // the two FFTW plans of one length
  Plans& PlansOf(LongInt T);
  void Allocate(LongInt Capacity);
  void Release();

  LongInt capacity_ = 0;
  Real* series_ = nullptr;         // aligned for FFTW's vector code
  std::complex<Real>* spectrum_ = nullptr;
  std::vector<Plans> plans_;       // index T - 1; made at first use, for lengths up to
                                   // the capacity
};

}  // namespace sa::core
