/*
 * Turns tables of columns into fixed-width records and reads such records back. MontaRegistro
 * walks a table in column order, has textoCampo render each field and refuses a gap or a wrong
 * width. LeRegistro hands each slice of a line to the setter in its table, and the setters use the
 * converters for numbers, cents and dates. LeLinhaRetorno wraps the reading of one line to add its
 * number to a KorvaError.
 */
#include "collection/CampoRegistro.h"

#include "boleto/kqCobranca.h"
#include "framework/text/ConversionError.h"
#include "platform/core/Errors.h"

#include <stdexcept>

namespace {

QString textoCampo(const Campo& c, int largura, const LinhaRemessa& linha)
{
    switch (c.formato) {
    case Formato::Fixo:
        // One character is repeated over the whole field, while a longer text must already have
        // the field's width.
        return c.fixo.size() == 1 ? QString(largura, c.fixo.front()) : c.fixo.toString();
    case Formato::Numero:
        return FormataCampoFixo(c.texto(linha), largura, false, u'0');
    case Formato::Alfa:
        return FormataCampoFixo(c.texto(linha), largura, true, u' ');
    case Formato::Valor:
        return QStringLiteral("%1").arg(c.valor(linha).cents(), largura, 10, QLatin1Char('0'));
    case Formato::Ddmmaa:
    case Formato::Ddmmaaaa: {
        const QDateTime d = c.data(linha);
        if (!d.isValid())
            return QString(largura, u'0');
        return d.date().toString(c.formato == Formato::Ddmmaa ? u"ddMMyy" : u"ddMMyyyy");
    }
    case Formato::Hhmmss: {
        const QDateTime d = c.data(linha);
        return d.isValid() ? d.time().toString(u"hhmmss") : QString(largura, u'0');
    }
    case Formato::Pronto:
        return c.texto(linha);
    }
    return {};
}

} // namespace

QString MontaRegistro(std::span<const Campo> campos, int tamanho, const LinhaRemessa& linha)
{
    QString registro;
    registro.reserve(tamanho);
    for (const Campo& c : campos) {
        if (c.de != registro.size() + 1)
            throw std::logic_error("record field out of place at " + std::to_string(c.de));
        const int largura = c.ate - c.de + 1;
        const QString texto = textoCampo(c, largura, linha);
        // Also catches an amount with too many digits, since arg() pads to a width but does not
        // cut.
        if (texto.size() != largura)
            throw std::logic_error("record field of the wrong width at " + std::to_string(c.de));
        registro += texto;
    }
    if (registro.size() != tamanho)
        throw std::logic_error("record of the wrong length: " + std::to_string(registro.size()));
    return registro;
}

void LeRegistro(std::span<const Leitura> campos, QStringView linha, TkqTitulo& titulo)
{
    for (const Leitura& c : campos)
        c.aplica(titulo, Posicoes(linha, c.de, c.ate));
}

int InteiroCampo(QStringView texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(texto.toString());
    return n;
}

Currency CentavosCampo(QStringView texto)
{
    // isDigit() accepts digits of other scripts too, hence the limit of 128. Blanks, signs and
    // empty text are refused.
    bool ok = !texto.isEmpty();
    for (QChar c : texto)
        ok = ok && c.isDigit() && c.unicode() < 128;
    if (!ok)
        throw ConversionError(texto.toString());
    return Currency::fromCents(texto.toLongLong());
}

Currency CentavosCampoAparado(QStringView texto)
{
    const QStringView t = texto.trimmed();
    return t.isEmpty() ? Currency() : CentavosCampo(t);
}

namespace {

QDateTime dataDe(QStringView texto, int dia, int mes, int ano)
{
    const QDate d(ano, mes, dia);
    if (!d.isValid())
        throw KorvaError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return QDateTime(d, QTime(0, 0));
}

bool semData(QStringView texto)
{
    // Empty text, zeros and blanks all mean no date, and the callers return an invalid QDateTime
    // for them.
    for (QChar c : texto)
        if (c != u'0' && c != u' ')
            return false;
    return true;
}

} // namespace

QDateTime DataDdmmaa(QStringView texto)
{
    if (semData(texto))
        return {};
    // Two-digit years from 70 to 99 belong to the 1900s and 00 to 69 to the 2000s: 70 gives 1970
    // and 69 gives 2069.
    const int ano = InteiroCampo(texto.mid(4, 2));
    return dataDe(
        texto, InteiroCampo(texto.mid(0, 2)), InteiroCampo(texto.mid(2, 2)), ano > 69 ? 1900 + ano : 2000 + ano);
}

QDateTime DataDdmmaaaa(QStringView texto)
{
    if (semData(texto))
        return {};
    return dataDe(texto, InteiroCampo(texto.mid(0, 2)), InteiroCampo(texto.mid(2, 2)), InteiroCampo(texto.mid(4, 4)));
}

void LeLinhaRetorno(int numero, QStringView linha, int tamanho, void (*ler)(QStringView linha, void* contexto),
                    void* contexto)
{
    const auto recusa = [numero](const QString& motivo) {
        return KorvaError(QStringLiteral("Linha %1 do arquivo retorno inválida: %2").arg(numero).arg(motivo));
    };
    if (linha.size() != tamanho)
        throw recusa(QStringLiteral("tamanho %1, esperado %2").arg(linha.size()).arg(tamanho));
    try {
        ler(linha, contexto);
    } catch (const KorvaError& e) {
        // Only the message is carried over, so the new error has the line number in front of the
        // first reason.
        throw recusa(e.message());
    }
}
