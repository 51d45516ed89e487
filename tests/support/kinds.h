// The kinds of filters and figures in tests: every figure kind, and a kind written in a
// test's message as its code.
#pragma once

#include <ostream>

#include "core/types.h"

namespace sa::core {

inline constexpr Graph EveryGraph[] = {DataGraph,       PeriodoGraph,   SpectraGraph, DataOverplotGraph,
                                       ExtensionsGraph, BackgroundPlot, CycleGraph,   SeasonsGraph};

template <KindOfFilterOrFigure Kind>
std::ostream& operator<<(std::ostream& out, Kind kind) {
  return out << Code(kind);
}

}  // namespace sa::core
