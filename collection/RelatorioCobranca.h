// The collection file's report on the report engine: its text lines, one band each, in a
// fixed-pitch font so that the labels' columns line up as in the plain text.
#pragma once

#include <QStringList>

#include <memory>

class Report;
class TkqCobranca;

/// The report of the lines (GerarRelatorio of a collection); the caller prepares and outputs it.
std::unique_ptr<Report> RelatorioCobranca(const QStringList& linhas);
/// The report of the collection as it is now.
std::unique_ptr<Report> RelatorioCobranca(const TkqCobranca& cobranca);
