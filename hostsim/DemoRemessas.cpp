#include "hostsim/DemoRemessas.h"

#include <algorithm>

namespace {
std::vector<DemoRemessa>& registry()
{
    static std::vector<DemoRemessa> all;
    return all;
}
} // namespace

std::vector<DemoRemessa> demoRemessas()
{
    std::vector<DemoRemessa> all = registry();
    std::stable_sort(all.begin(), all.end(),
                     [](const DemoRemessa& a, const DemoRemessa& b) { return a.pagamento < b.pagamento; });
    return all;
}

DemoRemessaRegistrar::DemoRemessaRegistrar(DemoRemessa remessa)
{
    registry().push_back(remessa);
}
