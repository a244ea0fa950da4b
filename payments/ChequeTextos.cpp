#include "payments/ChequeTextos.h"

#include "framework/text/DateText.h"

using namespace Qt::StringLiterals;

QString MaiusculasAZ(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

QString NomeMesCheque(int mes)
{
    return NomeMes(mes);
}

QString NomeMesRecibo(int mes)
{
    static const char16_t* const kMeses[] = {u"JANEIRO", u"FEVEREIRO", u"MARÇO", u"ABRIL", u"MAIO", u"JUNHO",
                                             u"JULHO", u"AGOSTO", u"SETEMBRO", u"OUTUBRO", u"NOVEMBRO", u"DEZEMBRO"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(kMeses[mes - 1]) : QString();
}

namespace {

// One scan over the positions of the words (1-based; a position past the end holds nothing). Two
// empty positions in a row close the words: stars up to the fill limit, then ")".
struct Varredura
{
    // Held by reference, so a Varredura must not outlive the words it scans.
    const QString& palavras;
    int p;
    bool terminou = false;

    void percorre(QString& linha, int limite, int preenche)
    {
        int vazias = 0;
        while (p <= limite && vazias < 2) {
            if (p <= palavras.size()) {
                linha += palavras.at(p - 1);
                vazias = 0;
                ++p;
            } else if (vazias == 0) {
                vazias = 1;
                ++p;
            } else {
                // Nine letters with limit and fill at 55: positions 10 and 11 are empty, so 44
                // stars and the bracket follow, 55 characters with the opening one.
                if (p + 1 <= preenche) {
                    linha += QString(preenche - p, u'*');
                    p = preenche + 1;
                }
                linha += u')';
                terminou = true;
                vazias = 2;
                ++p;
            }
        }
    }
};

} // namespace

LinhasExtenso LinhasExtensoCheque(const QString& palavras, const QString& valorFormatado, bool comValor)
{
    const int n = static_cast<int>(valorFormatado.size());
    const int fim1 = comValor ? 52 - n : 55;
    const int fim2 = comValor ? 110 - n : 110;
    LinhasExtenso r;
    r.linha1 = comValor ? u"("_s + valorFormatado + u")("_s : u"("_s;
    Varredura v{palavras, 1};
    v.percorre(r.linha1, fim1, fim1);
    if (v.terminou) {
        r.linha2 = u"("_s + QString(std::max(0, fim2 - v.p + 1), u'*') + u')';
    } else {
        v.p = fim1 + 1;
        v.percorre(r.linha2, 110, comValor ? 107 - n : 110);
    }
    return r;
}

QString NominalCheque(const QString& nominal)
{
    return nominal + QString(std::max<qsizetype>(0, 55 - nominal.size()), u'*');
}
