/*
 * Maps the Windows font families that layouts name to Liberation faces in Qt's substitution table.
 */
#include "platform/report/ReportFonts.h"

#include <QFont>

namespace ReportFonts {

void registerSubstitutes()
{
    // The initialiser of a local static runs once, even when threads arrive together, so later
    // calls skip the table.
    static const bool registered = [] {
        const struct
        {
            const char* family;
            const char* metricCompatible;
        } kSubstitutes[] = {
            {"Arial", "Liberation Sans"},
            {"Arial Narrow", "Liberation Sans Narrow"},
            {"Helvetica", "Liberation Sans"},
            {"Times New Roman", "Liberation Serif"},
            {"Courier New", "Liberation Mono"},
        };
        for (const auto& s : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.metricCompatible));
        return true;
    }();
    (void)registered;
}

} // namespace ReportFonts
