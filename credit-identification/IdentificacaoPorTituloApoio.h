// What the parts of the identification by title or cheque share: reading typed numbers and dates, and
// showing amounts.
#pragma once

#include "platform/core/Errors.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QString>

namespace IdentificacaoPorTituloApoio {

using namespace Qt::StringLiterals;

inline QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

/// A key or number typed in a search box; a text that is not a whole number is a conversion error.
inline double numeroDigitado(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw KorvaError(u"'%1' não é um valor inteiro válido"_s.arg(texto));
    return static_cast<double>(n);
}

/// A date column's day; invalid for null (a row no longer there shows no date).
inline QDate dia(const Field& f)
{
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

inline QString dinheiro(double v)
{
    return DisplayFormat::formatFloat(u",0.00"_s, v);
}

inline QLabel* caixa(int largura)
{
    auto* l = new QLabel;
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace IdentificacaoPorTituloApoio
