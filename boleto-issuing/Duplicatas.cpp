#include "boleto-issuing/Duplicatas.h"

#include "framework/text/ConversionError.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

void indisponivel()
{
    MessageDlg(u"A impressão desta duplicata ainda não está disponível nesta versão da biblioteca."_s,
               DialogKind::Information, {DialogButton::Ok});
}

} // namespace

void ImpressaoDuplicataRavensdoro(TF_Nota_Saida** /*janela*/) { indisponivel(); }

void ImpressaoDuplicataDorvalena(TF_Nota_Saida** /*janela*/) { indisponivel(); }

namespace {

// The digits read as a number and written back with at least `largura` digits.
QString digitosComoNumero(const QString& texto, int largura)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (digitos.isEmpty())
        throw ConversionError(texto);
    qsizetype inicio = 0;
    while (inicio < digitos.size() - 1 && digitos.at(inicio) == u'0')
        ++inicio;
    return digitos.mid(inicio).rightJustified(largura, u'0');
}

} // namespace

QString FormataCNPJ(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 14);
    return n.mid(0, 2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

QString FormataCPF(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 11);
    return n.mid(0, 3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}
