// Text measurement in millimetres, on a fixed high-resolution device so that a layout does not
// depend on the screen it was prepared on.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace TextMetrics {

/// Width of the text on one line (the widest line when it holds line breaks).
double widthMm(const QFont& font, const QString& text);
/// Height of the text, word-wrapped in widthMm when wrap is set.
double heightMm(const QFont& font, const QString& text, double widthMm, bool wrap);
double lineHeightMm(const QFont& font);
/// The lines the text breaks into when word-wrapped in widthMm, each without the blanks it broke at;
/// a word wider than the width is broken inside.
QStringList wrapLines(const QFont& font, const QString& text, double widthMm);

} // namespace TextMetrics
