/*
 * Each reader converts the field first and looks at the line's length only when that fails.
 * naoAlcanca then throws if the line ends too early; otherwise the reader throws an error quoting
 * the text it found.
 */
#include "returns/CamposRetorno.h"

#include "returns/ConversoesRetorno.h"
#include "returns/ErroLeituraRetorno.h"

namespace {
// A field that does not read because the line ends before it says so, rather than quoting the
// piece that exists.
void naoAlcanca(const RegistroRetorno& r, Posicao p, const char* coluna)
{
    if (!r.alcanca(p))
        throw ErroLeituraRetorno::curta(r, p, QString::fromLatin1(coluna));
}
} // namespace

namespace CamposRetorno {

double centavos(const RegistroRetorno& r, Posicao p, const char* coluna)
{
    // A decimal comma is accepted too and the division still applies, so 12,50 would give 0.125.
    const auto n = ConversoesRetorno::numero(r.aparado(p));
    if (!n) {
        naoAlcanca(r, p, coluna);
        throw ErroLeituraRetorno::numero(r, p, QString::fromLatin1(coluna), r.campo(p));
    }
    return *n / 100.0;
}

double unidadesCentavos(const RegistroRetorno& r, Posicao unidades, Posicao centavos, const char* coluna)
{
    // Units 0000001234 and cents 56 join as 0000001234,56 and read as 1234.56, so no division
    // follows.
    const QString texto = r.campo(unidades) + u',' + r.campo(centavos);
    const auto n = ConversoesRetorno::numero(texto);
    if (!n) {
        naoAlcanca(r, {unidades.primeira, centavos.ultima}, coluna);
        throw ErroLeituraRetorno::numero(r, {unidades.primeira, centavos.ultima}, QString::fromLatin1(coluna), texto);
    }
    return *n;
}

QDate data(const RegistroRetorno& r, Posicao p, const char* coluna, QDate (*conv)(QByteArrayView))
{
    // With dataDDMMAAAA, 00000000 gives day 0, which is no date, so a zero-filled field raises
    // like a malformed one.
    const QDate d = conv(r.aparado(p));
    if (!d.isValid()) {
        naoAlcanca(r, p, coluna);
        throw ErroLeituraRetorno::data(r, p, QString::fromLatin1(coluna), r.campo(p));
    }
    return d;
}

QDate data(const RegistroRetorno& r, Posicao p, const char* coluna, QDate (*conv)(const QString&))
{
    const QString texto = r.campo(p);
    const QDate d = conv(texto);
    if (!d.isValid()) {
        naoAlcanca(r, p, coluna);
        throw ErroLeituraRetorno::data(r, p, QString::fromLatin1(coluna), texto);
    }
    return d;
}

} // namespace CamposRetorno
