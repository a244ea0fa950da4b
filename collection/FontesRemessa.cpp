/*
 * Counts the records a trailer reports: three titles give 5.
 */
#include "collection/FontesRemessa.h"

#include "collection/TkqCobranca.h"

QString TotalRegistrosCnab400(const LinhaRemessa& l)
{
    return QString::number(l.cobranca.Titulos.Count() + 2);
}
