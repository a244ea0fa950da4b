// What an item may read while it is placed: the page, the row count, the time of printing and
// where its band stands on the page.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QDateTime>
#include <QPointF>
#include <QString>

struct ReportContext
{
    int pageNumber = 1;
    /// Rows of the report's dataset printed so far, the current one included.
    int recordNumber = 0;
    /// Fixed once per preparation, from the local clock.
    QDateTime printedAt;
    QString reportTitle;
    /// The band being placed.
    QString bandName;
    BandType bandType = BandType::Detail;
    QPointF bandOrigin;
    double bandWidth = 0;
};
