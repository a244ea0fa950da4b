// korva-host cobranca: the collection remittance of a list of titles and the reading of a return.
#pragma once

#include <QStringList>

/// "cobranca remessa ARQUIVO.json SAIDA" writes the remittance; "cobranca retorno CODIGO_BANCO ARQUIVO"
/// prints the titles of a return as tab-separated text. 0 done, 1 refused, 2 usage.
int cmdCobranca(const QStringList& args);
