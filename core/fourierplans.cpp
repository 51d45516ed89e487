#include "core/fourierplans.h"

#include <fftw3.h>

#include <new>
#include <stdexcept>

namespace sa::core {

struct FourierPlans::Plans {
  fftw_plan forward = nullptr;
  fftw_plan backward = nullptr;
};

FourierPlans::FourierPlans(LongInt Capacity) {
  // Planning and destroying plans then take FFTW's own planner lock; executing a plan on
  // its own buffers needs none.
  fftw_make_planner_thread_safe();
  Allocate(Capacity < 1 ? 1 : Capacity);
}

FourierPlans::~FourierPlans() { Release(); }

void FourierPlans::Allocate(LongInt Capacity) {
  capacity_ = Capacity;
  series_ = fftw_alloc_real(static_cast<size_t>(capacity_));
  spectrum_ = reinterpret_cast<std::complex<Real>*>(
      fftw_alloc_complex(static_cast<size_t>(capacity_ / 2 + 1)));
  if (series_ == nullptr || spectrum_ == nullptr) {
    Release();
    throw std::bad_alloc();
  }
  plans_.assign(static_cast<size_t>(capacity_), Plans{});
}

void FourierPlans::Release() {
  for (Plans& p : plans_) {
    if (p.forward != nullptr) fftw_destroy_plan(p.forward);
    if (p.backward != nullptr) fftw_destroy_plan(p.backward);
  }
  plans_.clear();
  fftw_free(series_);
  fftw_free(spectrum_);
  series_ = nullptr;
  spectrum_ = nullptr;
  capacity_ = 0;
}

void FourierPlans::Reserve(LongInt T) {
  if (T <= capacity_) return;
  // The plans are bound to the buffers they were made on: both go.
  Release();
  Allocate(T);
}

FourierPlans::Plans& FourierPlans::PlansOf(LongInt T) {
  if (T < 1 || T > capacity_) throw std::out_of_range("Fourier transform length past the buffers");
  Plans& p = plans_[static_cast<size_t>(T - 1)];
  if (p.forward == nullptr) {
    // FFTW_ESTIMATE plans without running trial transforms, so a plan is quick to make and
    // the same length always gets the same plan: results do not depend on the timing of
    // the machine.
    auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
    fftw_plan forward =
        fftw_plan_dft_r2c_1d(T, series_, spectrum, FFTW_ESTIMATE | FFTW_PRESERVE_INPUT);
    fftw_plan backward =
        fftw_plan_dft_c2r_1d(T, spectrum, series_, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
    if (forward == nullptr || backward == nullptr) {
      if (forward != nullptr) fftw_destroy_plan(forward);
      if (backward != nullptr) fftw_destroy_plan(backward);
      throw std::runtime_error("FFTW could not plan a transform");
    }
    p.forward = forward;
    p.backward = backward;
  }
  return p;
}

void FourierPlans::Analyse(LongInt T) { fftw_execute(PlansOf(T).forward); }

void FourierPlans::Synthesise(LongInt T) { fftw_execute(PlansOf(T).backward); }

}  // namespace sa::core
