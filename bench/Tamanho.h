// The number of titles a register benchmark seeds: KORVA_BENCH_TITULOS when set (a smaller run fits
// under callgrind), else the benchmark's own figure.
#pragma once

#include <cstdlib>

namespace bench {

inline int titulos(int padrao)
{
    const char* v = std::getenv("KORVA_BENCH_TITULOS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : padrao;
}

} // namespace bench
