// Bank 399's own published routine.
#pragma once

#include <QDateTime>

/// The Julian form of a date as the bank writes it: day of the year (three digits) followed by
/// the last digit of the year, 1 January 2024 giving 14. Nothing in the engine calls it: the 399
/// rules read the title's DataJuliana, which the caller supplies.
int DataJuliano(const QDateTime& DT);
