/*
 * Works the payment window by filling its boxes and datasets and calling its event handlers in the
 * order a clerk's actions would fire them. The titles must be listed first; marca then flags rows
 * of that list, and preencheBaixa fills the header dataset behind the write-off dialog.
 */
#include "hostsim/DemoJanelaPagamento.h"

#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QLineEdit>

namespace DemoJanelaPagamento {

void listaPorPeriodo(TF_Pagamento_Titulo_Novo& janela, const QDate& de, const QDate& ate, const QDate& base)
{
    // The default argument is an invalid date, which keeps the base date the window already has.
    if (base.isValid())
        janela.DateEdit3->setDate(base);
    // The choice and its change handler come before the dates, so nothing the handler does to the
    // date boxes can undo them.
    janela.ComboBox1->setCurrentIndex(3);
    janela.ComboBox1Change();
    janela.DateEdit1->setDate(de);
    janela.DateEdit2->setDate(ate);
    janela.b_executaClick();
}

void escolheTipo(TF_Pagamento_Titulo_Novo& janela, const QString& tipo)
{
    janela.Edit2->setText(tipo);
    janela.Edit2Exit();
}

void lista(TF_Pagamento_Titulo_Novo& janela, const QString& tipo)
{
    const QDate hoje = QDate::currentDate();
    listaPorPeriodo(janela, hoje.addDays(-1), hoje.addDays(1), hoje);
    escolheTipo(janela, tipo);
}

void marca(TF_Pagamento_Titulo_Novo& janela, std::initializer_list<int> chaves)
{
    Query& lista = *janela.Q_Titulo_Aberto;
    for (int chave : chaves)
        if (lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) {
            // Each row is posted before the next Locate, so no edit is open when the cursor moves.
            lista.Edit();
            lista.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
            lista.Post();
        }
}

void preencheBaixa(TF_Pagamento_Titulo_Novo& janela, TF_Pagamento_Titulo_Novo_Baixa& d, const QString& documento)
{
    Query& cab = *janela.Q_TransacaoPag;
    // The header may already be in edit state, and then the open edit is carried on.
    if (cab.State() != dsEdit)
        cab.Edit();
    cab.FieldByName(QStringLiteral("NUMERO_CONTA")).setAsString(QStringLiteral("97510"));
    d.dbNumeroContaExit(d.dbNumeroConta);
    cab.FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setAsInteger(9751);
    d.dbHistBancExit(d.dbHistBanc);
    cab.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(documento);
}

} // namespace DemoJanelaPagamento
