// Currency quotations (KORVA_FIN.VALOR_INDICE) for the windows that turn a title's amount into the
// currency it is received, paid or billed in.
#pragma once

#include <QDate>

/// Units of index para per unit of index de on that day (1 when the two are the same). Raises a
/// KorvaError with the refusal of SemCotacao when either index has no quotation on or before it.
double FatorCotacao(qint64 de, qint64 para, const QDate& dia);

/// The configuration's national currency (MOEDA_NACIONAL; 1 when not configured).
qint64 MoedaNacional();

/// The currency of a company (KORVA_FIS.EMPRESA.CODIGO_INDICE), else the national currency.
qint64 MoedaDaEmpresa(qint64 empresa);
