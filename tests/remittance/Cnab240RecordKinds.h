// Test helpers over CNAB 240 files: which record table a line follows, and a field-by-field comparison.
#pragma once

#include "remittance/RecordLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

/// The generic layout's table for a line (by record type, segment and tax modality); null when unknown.
const RecordSpec* cnab240RecordOf(const QByteArray& line);
/// Lines of a file without their CR LF ends.
QList<QByteArray> recordLines(const QByteArray& file);
/// Empty when the two records agree; else one line per differing field: "Segmento A / Nome: 'x' != 'y'".
QString fieldDifferences(const RecordSpec& spec, const QByteArray& expected, const QByteArray& actual);
/// The golden file of the test data folder.
QByteArray goldenFile(const QString& name);
/// Writes the golden file when KORVA_GRAVA_GOLDEN is set (to review a new vector by hand).
void maybeWriteGolden(const QString& name, const QByteArray& bytes);
