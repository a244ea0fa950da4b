/*
 * Decodes a collection bar code into amount, due date and four typable blocks, and checks single
 * blocks and due dates. The third character picks the modulo for the general digit and for every
 * block digit, all computed by DigitoModulo. Decoding runs in a fixed order and stops at the first
 * failure, so the result may be partly filled.
 */
#include "framework/text/CodBarFEBRABAN.h"

#include "framework/text/CheckDigits.h"

namespace {

constexpr int kTamanho = 44;
constexpr int kTamanhoBloco = 11;

int digito(QStringView texto, qsizetype posicao)
{
    if (posicao >= texto.size())
        return 0;
    const char16_t c = texto[posicao].unicode();
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

bool soDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Expects digits only, so callers run soDigitos first; it is used here on parts of at most four
// digits.
int numero(QStringView digitos)
{
    int n = 0;
    for (QChar c : digitos)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

// The stored dates count from 30/12/1899: an empty issue date lets every later date through.
QDate limiteEmissao(QDate emissao)
{
    return emissao.isValid() ? emissao : QDate(1899, 12, 30);
}

QDate vencimento(QStringView codigo, QDate emissao)
{
    // Zero-based offsets: 23 is position 24. The date then needs at least 31 characters, or 27 in
    // the other case.
    const qsizetype inicio = codigo.size() > 1 && codigo[1] == u'6' ? 23 : 19;
    if (codigo.size() < inicio + 8)
        return {};
    const QStringView data = codigo.mid(inicio, 8);
    if (!soDigitos(data))
        return {};
    const QDate d(numero(data.left(4)), numero(data.mid(4, 2)), numero(data.mid(6, 2)));
    // An impossible date such as month 13 counts as no date, just like one before the limit.
    return d.isValid() && d >= limiteEmissao(emissao) ? d : QDate();
}

} // namespace

int BaseCodBarFEBRABAN(QChar tipoValor)
{
    return tipoValor == u'6' || tipoValor == u'7' ? 10 : 11;
}

CodBarFEBRABANProcessado ProcessaCodBarFEBRABAN(QStringView codigo, QDate emissao)
{
    CodBarFEBRABANProcessado r;
    // Must come before the copy into semDigito, whose size is kTamanho.
    if (codigo.size() > kTamanho) {
        r.falha = FalhaCodBarFEBRABAN::Tamanho;
        return r;
    }
    TCodBarFEBRABAN& c = r.codigo;
    c.codigoBarra = codigo.toString();
    const QStringView valor = codigo.mid(std::min<qsizetype>(4, codigo.size()), 11);
    // The emptiness test is needed because soDigitos accepts an empty text. "00000012345" gives
    // 123.45.
    if (!valor.isEmpty() && soDigitos(valor))
        c.Valor = double(valor.toLongLong()) / 100;
    c.DataVencimento = vencimento(codigo, emissao);
    const int base = codigo.size() > 2 ? BaseCodBarFEBRABAN(codigo[2]) : 11;
    // The general digit covers the other 43 positions; a view over a stack copy allocates nothing.
    char16_t semDigito[kTamanho];
    qsizetype n = 0;
    for (qsizetype i = 0; i < codigo.size(); ++i)
        if (i != 3)
            semDigito[n++] = codigo[i].unicode();
    // On a mismatch the amount and date are already set, but the four blocks stay empty.
    if (DigitoModulo(QStringView(semDigito, n), base) != digito(codigo, 3)) {
        r.falha = FalhaCodBarFEBRABAN::Digito;
        return r;
    }
    QString* blocos[] = {&c.linhaDigitavelBloco1, &c.linhaDigitavelBloco2, &c.linhaDigitavelBloco3,
                         &c.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) {
        // The start is held within the text, so a short code gives a shorter or empty part; an
        // empty part gets the digit 0.
        const QStringView parte = codigo.mid(std::min<qsizetype>(i * kTamanhoBloco, codigo.size()), kTamanhoBloco);
        QString& b = *blocos[i];
        b.reserve(kTamanhoBloco + 1);
        b.append(parte);
        b.append(QChar(u'0' + DigitoModulo(parte, base)));
    }
    return r;
}

bool VencimentoCodigoBarraValido(QStringView codigo, QDate emissao)
{
    // Looks at length and date only; the general digit is not verified here.
    return codigo.size() == kTamanho && vencimento(codigo, emissao).isValid();
}

bool DigitoBlocoFEBRABANConfere(QStringView bloco, QStringView bloco1)
{
    // Blocks 2 to 4 do not contain the value type, so the base has to come from block 1.
    const int base = bloco1.size() > 2 ? BaseCodBarFEBRABAN(bloco1[2]) : 11;
    if (bloco.size() < kTamanhoBloco + 1)
        return false;
    const char16_t dv = bloco[kTamanhoBloco].unicode();
    return dv >= u'0' && dv <= u'9' && DigitoModulo(bloco.left(kTamanhoBloco), base) == dv - u'0';
}
