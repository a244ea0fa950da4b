// The comma text of a string list, as the filter dialog hands its ordering list to the browse window:
// items joined by commas, an item with a blank, comma or double quote between double quotes.
#pragma once

#include <QString>
#include <QStringList>

QString CommaText(const QStringList& items);
/// Splits at commas and blanks outside double quotes; a doubled quote inside quotes is one quote.
QStringList FromCommaText(const QString& text);
