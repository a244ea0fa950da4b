#include "platform/core/ValorDigitado.h"

#include "platform/core/Digitos.h"

#include <QString>

namespace {

/// Digits in groups of three after the first (1 to 3 digits), joined by dots.
bool agrupado(QStringView s)
{
    // Needs at least two groups: "1.000" passes, while "1000", "1234.567" and "1.00" do not.
    const auto grupos = s.split(u'.');
    if (grupos.size() < 2 || grupos.first().size() > 3 || !SoDigitos(grupos.first()))
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3 || !SoDigitos(grupos[i]))
            return false;
    return true;
}

} // namespace

std::optional<double> LeValorDigitado(QStringView texto)
{
    QStringView s = texto.trimmed();
    bool negativo = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negativo = s.front() == u'-';
        s = s.mid(1).trimmed();
    }
    QStringView inteira = s, decimais;
    const qsizetype virgula = s.indexOf(u',');
    if (virgula >= 0) {
        inteira = s.left(virgula);
        // Digits must follow the comma, so "5," is refused, and so is a second comma.
        decimais = s.mid(virgula + 1);
        if (!SoDigitos(decimais))
            return std::nullopt;
    } else if (s.count(u'.') == 1 && !agrupado(s)) {
        const qsizetype ponto = s.indexOf(u'.');
        // "10.50" splits into "10" and "50", while "1.000" skips this branch and is read below as
        // 1000.
        inteira = s.left(ponto);
        decimais = s.mid(ponto + 1);
        if (!SoDigitos(decimais))
            return std::nullopt;
    }
    QString digitos;
    if (inteira.contains(u'.')) {
        if (!agrupado(inteira))
            return std::nullopt;
        digitos = inteira.toString().remove(u'.');
    } else {
        digitos = inteira.toString();
    }
    // Lets ",5" be read as 0.5. The next check looks at the original parts, so an empty text or a
    // lone sign does not become zero.
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    if (!SoDigitos(digitos) || (inteira.isEmpty() && decimais.isEmpty()))
        return std::nullopt;
    if (!decimais.isEmpty())
        digitos += u'.' + decimais.toString();
    bool ok = false;
    const double valor = digitos.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negativo ? -valor : valor;
}
