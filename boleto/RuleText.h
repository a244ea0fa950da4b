// Shorthands of the bank rules, so that each rule reads like the bank's manual:
// campo(P, n) is P as a field of n characters, right-aligned, zeros on the left.
#pragma once

#include "boleto/BankRule.h"
#include "boleto/FieldBuffer.h"
#include "boleto/TkqTitulo.h"
#include "boleto/kqCobranca.h"
#include "framework/text/TextPadding.h"

#include <QString>

namespace regra {

inline QString campo(QStringView p, int n)
{
    return FormataCampoFixo(p, n, false, u'0');
}
/// Right-aligned, blanks on the left.
inline QString campoBrancos(QStringView p, int n)
{
    return FormataCampoFixo(p, n, false, u' ');
}
/// The first n characters, padded on the right.
inline QString campoEsquerda(QStringView p, int n, QChar fill = u' ')
{
    return FormataCampoFixo(p, n, true, fill);
}
inline QString digito(int d)
{
    return QString(QChar(u'0' + d));
}
inline bool emBranco(const QString& s)
{
    return TrimTotal(s).isEmpty();
}
/// UsoBanco as a field of n characters when it is not blank; otherwise the caller's text stays.
inline void usoBancoSeInformado(const QString& usoBanco, int n, QString& AUsoBanco)
{
    if (!emBranco(usoBanco))
        AUsoBanco = campo(usoBanco, n);
}
/// A composer's result as text: the check digit a printed our-number shows.
inline QString dvTexto(BankRule::Composer dv, const TkqTitulo& t)
{
    FieldBuffer b;
    dv(t, b);
    return b.toString();
}
/// A rule's our-number width that does not depend on the title.
template <int N>
int largura(const TkqTitulo&)
{
    return N;
}
/// 7, or the whole length when the code has eight characters or more.
inline int larguraCedente(const QString& codigoCedente)
{
    return codigoCedente.size() < 8 ? 7 : int(codigoCedente.size());
}

} // namespace regra
