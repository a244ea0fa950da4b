// A laid-out page of a report: its items in drawing order.
#pragma once

#include "platform/report/PlacedItem.h"

#include <vector>

struct ReportPage
{
    int number = 0;
    std::vector<PlacedItem> items;
};
