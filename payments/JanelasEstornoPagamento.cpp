// Registry entries of the reversal: the dialog over the latest paid movement, and the payment
// window on "Baixas Estornadas".
#include "payments/JanelasPagamento.h"

#include "framework/RegistroJanelas.h"
#include "framework/TNumEdit.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Estornar.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"

#include <QTimer>

#include <memory>

namespace {

/// The payment window with the datasets the reversal reads (the paid tab's movement and payment).
struct JanelaComPagamento : QWidget
{
    // The window borrows raw pointers to both queries, so all three are kept together in one owner
    // that must outlive the dialog.
    std::unique_ptr<TF_Pagamento_Titulo_Novo> janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
    std::unique_ptr<Query> movimento = std::make_unique<Query>(&DataBase());
    std::unique_ptr<Query> pagamento = std::make_unique<Query>(&DataBase());
};

} // namespace

void RegistraJanelasEstornoPagamento()
{
    // The reversal of the latest bank payment, its date today and the last history that may carry it.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Estornar"), [] {
        auto dono = std::make_unique<JanelaComPagamento>();
        TF_Pagamento_Titulo_Novo& j = *dono->janela;
        // Called by hand because this entry hands over the dialog to show, not the window behind
        // it.
        j.FormShow();
        // MAX without grouping returns one row even from an empty table, with a null key; the
        // payment query below then finds nothing, since no row equals null.
        dono->movimento->SQL.setText(QStringLiteral(
            "SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) SEQUENCIAL_MOVIMENTO_BANCARIO FROM KORVA_FIN.PAGAMENTO_TITULO"));
        dono->movimento->Open();
        // One movement may pay several titles; the ordering makes the lowest title key the current
        // row after Open.
        dono->pagamento->SQL.setText(QStringLiteral(
            "SELECT pt.SEQUENCIAL_TITULO_PAGAR, tp.NUMERO_TITULO, pt.VALOR_LIQUIDO, pt.ID_PAGAMENTO_TITULO "
            "FROM KORVA_FIN.PAGAMENTO_TITULO pt, KORVA_FIN.TITULO_PAGAR tp WHERE tp.SEQUENCIAL_TITULO_PAGAR = pt.SEQUENCIAL_TITULO_PAGAR "
            "AND pt.SEQUENCIAL_MOVIMENTO_BANCARIO = :m ORDER BY pt.SEQUENCIAL_TITULO_PAGAR"));
        dono->pagamento->ParamByName(QStringLiteral("m"))
            .setValue(dono->movimento->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).Value());
        dono->pagamento->Open();
        j.Q_Cheque = dono->movimento.get();
        j.Q_Titulo = dono->pagamento.get();
        // As a child of j the dialog is destroyed with the window, so dono owns it indirectly.
        auto* dialogo = new TF_Pagamento_Titulo_Novo_Estornar(j, &j);
        dialogo->cxDateEdit1->setDate(localClock().now().date());
        Query historico(&DataBase());
        // Keeps histories of species type 'C' whose five special flags are zero or null; the
        // highest code wins.
        historico.SQL.setText(QStringLiteral(
            "SELECT MAX(hb.CODIGO_HISTORICO_BANCARIO) CODIGO FROM KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO em "
            "WHERE hb.CODIGO_ESPECIE_MOVIMENTO = em.CODIGO_ESPECIE_MOVIMENTO AND em.TIPO = 'C' "
            "AND NVL(hb.GERAR_MOVIMENTO_BANCARIO, 0) = 0 AND NVL(hb.TRANSFERENCIA, 0) = 0 AND NVL(hb.TRANSFERENCIA_AUTOMATICA, 0) = 0 "
            "AND NVL(hb.GERA_MOVIMENTO_CONTRAPARTIDA, 0) = 0 AND NVL(hb.GERA_CREDITO_INDEFINIDO, 0) = 0"));
        historico.Open();
        // No match still gives one row, its code null, hence IsNull.
        if (!historico.FieldByName(QStringLiteral("CODIGO")).IsNull()) {
            dialogo->NumEdit1->setValue(historico.FieldByName(QStringLiteral("CODIGO")).AsFloat());
            // Setting the value in code moves no focus, so the exit handler is run explicitly.
            dialogo->NumEdit1Exit();
        }
        return JanelaPreparada{.dono = std::move(dono), .janela = dialogo, .descarta = {}};
    });
    // The payment window on "Baixas Estornadas" over the last thirty days.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo.BaixasEstornadas"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo* j = janela.get();
        // Waits for the event loop, so the steps run after the window's show handler, which resets
        // the criteria; with j as context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, j, [j] {
            j->PageControl1->setActivePage(j->TabS_BaixasEstornadas);
            j->Edt_DataInicial->setDate(localClock().now().date().addDays(-30));
            j->Edt_DataFinal->setDate(localClock().now().date());
            j->SpB_BaixasEstornadasClick();
        });
        // Taken before the move: initialisers run in order, so janela is already empty when
        // .janela is set.
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
}
