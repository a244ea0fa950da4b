// The refusal of an amount that needs a currency quotation the day does not have: one text for the
// windows that check before posting and for the database routines that check again.
#pragma once

#include <QDate>
#include <QString>

/// "Não há cotação do índice Dólar (2) em 18/12/2026." (indice: the index as the user knows it).
inline QString SemCotacao(const QString& indice, const QDate& dia)
{
    return QStringLiteral("Não há cotação do índice %1 em %2.").arg(indice, dia.toString(QStringLiteral("dd/MM/yyyy")));
}
