/*
 * Fits a cheque dialog to its CMC-7 reader and turns a reading into field values.
 * MostraLeitorCheque sets the starting state: the bar-code button is enabled just for readers that
 * do not type. AbreCodigoBarra and FechaCodigoBarra then open and lock the box around each line,
 * using that enabled state as their memory. LeituraCmc7 cuts the line by fixed positions through
 * DivideCmc7.
 */
#include "receivables/TF_Recebimento_Titulo_Cheque_Leitor.h"

#include "framework/text/TextFilters.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"

using namespace Qt::StringLiterals;

namespace {

void pinta(QLineEdit* e, bool editavel)
{
    e->setReadOnly(!editavel);
    DefineCorFundo(e, editavel ? kWindowColor : kBtnFaceColor);
}

} // namespace

// Positions count on the cleaned line, from 0: bank 0-2, agency 3-6, cheque 11-16, account 23-28;
// the characters between are kept just in linha. A short line gives short or empty parts instead
// of an error: 12 characters leave one for the cheque and none for the account.
LinhaCmc7 DivideCmc7(const QString& pacote)
{
    const QString linha = RemoveCaracteres(pacote);
    return LinhaCmc7{.banco = linha.mid(0, 3), .agencia = linha.mid(3, 4), .cheque = linha.mid(11, 6),
                     .conta = linha.mid(23, 6), .linha = linha};
}

void MostraLeitorCheque(const ControlesLeitorCheque& c, bool leitor, const std::function<QString()>& configura)
{
    for (QWidget* w : c.doLeitor)
        w->setVisible(leitor);
    for (DBEdit* e : c.lidos)
        pinta(e, !leitor);
    c.pesquisaBanco->setEnabled(!leitor);
    if (!leitor) {
        pinta(c.codigoBarra, false);
        c.botaoCodigoBarra->setEnabled(false);
        return;
    }
    try {
        const bool digitado = configura() == u"L";
        pinta(c.codigoBarra, digitado);
        c.botaoCodigoBarra->setEnabled(!digitado);
    } catch (const SilentAbort&) {
        // A silent abort leaves before the focus call below.
        throw;
    } catch (...) {
        c.botaoCodigoBarra->setEnabled(false);
        pinta(c.codigoBarra, true);
    }
    c.codigoBarra->setFocus();
}

void AbreCodigoBarra(const ControlesLeitorCheque& c)
{
    pinta(c.codigoBarra, true);
    if (!c.codigoBarra->hasFocus())
        c.codigoBarra->setFocus();
}

void FechaCodigoBarra(const ControlesLeitorCheque& c)
{
    // A disabled button means the box is typed in directly, so it must stay open for the next
    // line.
    if (c.botaoCodigoBarra->isEnabled())
        pinta(c.codigoBarra, false);
}

void LeituraCmc7(Query* cheque, const QString& pacote, const std::function<void()>& nomeBanco, QWidget* proximo)
{
    try {
        if (!cheque)
            return;
        if (cheque->State() != dsEdit && cheque->State() != dsInsert)
            cheque->Edit();
        const LinhaCmc7 l = DivideCmc7(pacote);
        cheque->FieldByName(u"CODIGO_BANCO"_s).setAsString(l.banco);
        nomeBanco();
        cheque->FieldByName(u"CODIGO_AGENCIA"_s).setAsString(l.agencia);
        cheque->FieldByName(u"NUMERO_CHEQUE"_s).setAsString(l.cheque);
        cheque->FieldByName(u"NUMERO_CONTA"_s).setAsString(l.conta);
        cheque->FieldByName(u"CODIGO_BARRA"_s).setAsString(l.linha);
        if (proximo->isEnabled())
            proximo->setFocus();
    } catch (const SilentAbort&) {
        throw;
    } catch (...) {
        // Fields written before the failure keep their new values.
        MessageDlg(u"Erro na leitura do cheque!"_s, DialogKind::Error, {DialogButton::Ok});
    }
}

void ConfereCodigoBarra(const QString& linha, DBEdit* caixa)
{
    // Counts the line as given, uncleaned.
    if (linha.isEmpty() || linha.size() == 30)
        return;
    MessageDlg(u"Quantidade de caracteres inválida para o código de barras !"_s, DialogKind::Error, {DialogButton::Ok});
    caixa->setFocus();
    Abort();
}
