#include "credit-identification/JanelasIdentificacaoCredito.h"

#include "credit-identification/TF_DataMovimentoCheque.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Cheque.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"
#include "credit-identification/TF_Rel_Identificacao_credito.h"
#include "framework/RegistroJanelas.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

/// The register on the demo's account 9605-0, every status, over the last week.
void filtraDemo(TF_Identificacao_Credito& r)
{
    const QDate hoje = localClock().now().date();
    r.DBLookupComboBox1->setCurrentIndex(r.DBLookupComboBox1->findData(1));
    r.Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, 1);
    r.Edit2->setText(u"9605-0"_s);
    r.AdrockDateTimeEdit1->setDate(hoje.addDays(-7));
    r.AdrockDateTimeEdit2->setDate(hoje);
    for (QCheckBox* c : {r.cbPendentes, r.cbIdentificados, r.cbEstornados})
        c->setChecked(true);
    r.b_executaClick();
}

/// The register, not shown, on the demo's credit chave; its identification window edits that row
/// as "Altera" hands it over.
TF_Identificacao_Credito_Detalhe* identificacaoDemo(std::unique_ptr<TF_Identificacao_Credito>& registro, int chave)
{
    registro = std::make_unique<TF_Identificacao_Credito>();
    registro->FormShow();
    filtraDemo(*registro);
    Query& lista = *registro->Q_Identificao_Credito;
    lista.Locate(u"ID_CREDITO_INDEFINIDO"_s, chave);
    TF_Identificacao_Credito_Detalhe* detalhe = registro->F_Identificacao_Credito_Detalhe;
    detalhe->MainTable = &lista;
    lista.Edit();
    return detalhe;
}

std::function<void()> descarta(Query* lista)
{
    return [lista] { lista->Cancel(); };
}

/// The identification of credit 9605 with a new row of the received cheque 9793 (cheques demo) in its
/// cheque list, as the insert computes it.
TF_Identificacao_Credito_Detalhe* chequeDemo(std::unique_ptr<TF_Identificacao_Credito>& registro)
{
    TF_Identificacao_Credito_Detalhe* detalhe = identificacaoDemo(registro, 9605);
    detalhe->iniciaAbaCheques();
    detalhe->DataIdentificacaoCheque->setDate(localClock().now().date());
    detalhe->edPesquisaCheque->setText(u"9793"_s);
    detalhe->LocalizaCheque();
    detalhe->Q_Cheque->Insert();
    return detalhe;
}

std::function<void()> descartaCheque(TF_Identificacao_Credito_Detalhe* detalhe)
{
    Query* cheques = detalhe->Q_Cheque;
    Query* lista = &detalhe->Credito();
    return [cheques, lista] {
        if (cheques->State() == DataSetState::dsInsert)
            cheques->Cancel();
        lista->Cancel();
    };
}

} // namespace

void RegistraJanelasIdentificacaoCredito()
{
    // The report options over the register on the demo account, as "Imprime" opens them.
    RegistraJanela(u"TF_Rel_Identificacao_credito"_s, [] {
        auto registro = std::make_unique<TF_Identificacao_Credito>();
        registro->FormShow();
        filtraDemo(*registro);
        auto* opcoes = new TF_Rel_Identificacao_credito(*registro);
        return JanelaPreparada{.dono = std::move(registro), .janela = opcoes, .descarta = {}};
    });
    RegistraJanela(u"TF_Identificacao_Credito"_s, [] {
        auto registro = std::make_unique<TF_Identificacao_Credito>();
        TF_Identificacao_Credito* w = registro.get();
        QTimer::singleShot(0, w, guarded([w] { filtraDemo(*w); }));
        return JanelaPreparada{.dono = std::move(registro), .janela = w, .descarta = {}};
    });
    // The pending credit 9605 of 1.000,00 on its titles tab.
    RegistraJanela(u"TF_Identificacao_Credito_Detalhe"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = identificacaoDemo(registro, 9605);
        Query* lista = registro->Q_Identificao_Credito;
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descarta(lista)};
    });
    // The credit 9606 identified by its return of 350,00, on the returns tab.
    RegistraJanela(u"TF_Identificacao_Credito_Detalhe.TabDevolucao"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = identificacaoDemo(registro, 9606);
        Query* lista = registro->Q_Identificao_Credito;
        QPointer<TF_Identificacao_Credito_Detalhe> d(detalhe);
        QTimer::singleShot(0, detalhe, guarded([d] {
            if (d)
                d->PageControl1->setActivePage(d->TabDevolucao);
        }));
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descarta(lista)};
    });
    // The cheques tab of the pending credit 9605, the received cheque 979103 named by number with its
    // bank, agency and account.
    RegistraJanela(u"TF_Identificacao_Credito_Detalhe.TabCheques"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = identificacaoDemo(registro, 9605);
        Query* lista = registro->Q_Identificao_Credito;
        QPointer<TF_Identificacao_Credito_Detalhe> d(detalhe);
        QTimer::singleShot(0, detalhe, guarded([d] {
            if (!d)
                return;
            d->PageControl1->setActivePage(d->TabCheques);
            d->cbCriterioCheque->setCurrentIndex(1);
            d->cbCriterioChequeChange();
            d->edPesquisaCheque->setText(u"979103"_s);
            d->edBancoCheque->setText(u"341"_s);
            d->edAgenciaCheque->setText(u"1500"_s);
            d->edContaCheque->setText(u"123456"_s);
        }));
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descarta(lista)};
    });
    // The detailed settlement of the received cheque 9793 on the pending credit 9605: the row as the
    // insert computes it, values editable; nothing is kept.
    RegistraJanela(u"TF_Identificacao_Credito_Cheque"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = chequeDemo(registro);
        TF_Identificacao_Credito_Cheque* dialogo = detalhe->F_Identificacao_Credito_Cheque;
        for (DBEdit* e : {dialogo->DBEdit1, dialogo->DBEdit6, dialogo->DBEdit7, dialogo->DBEdit8, dialogo->DBEdit9, dialogo->DBEdit10})
            e->setReadOnly(false);
        dialogo->Tag = 0;
        dialogo->MainTable = detalhe->Q_Cheque;
        return JanelaPreparada{.dono = std::move(registro), .janela = dialogo, .descarta = descartaCheque(detalhe)};
    });
    // The movement date asked for that cheque's new row.
    RegistraJanela(u"TF_DataMovimentoCheque"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = chequeDemo(registro);
        auto* data = new TF_DataMovimentoCheque(*detalhe->Q_Cheque, detalhe);
        return JanelaPreparada{.dono = std::move(registro), .janela = data, .descarta = descartaCheque(detalhe)};
    });
    // A new return of the pending credit 9605, its account filled from the credit.
    RegistraJanela(u"TF_Identificacao_Credito_Detalhe_Devolucao"_s, [] {
        std::unique_ptr<TF_Identificacao_Credito> registro;
        TF_Identificacao_Credito_Detalhe* detalhe = identificacaoDemo(registro, 9605);
        detalhe->PageControl1->setActivePage(detalhe->TabDevolucao);
        Query* devolucoes = detalhe->Q_DevolucaoCredito;
        devolucoes->Insert();
        TF_Identificacao_Credito_Detalhe_Devolucao* dialogo = detalhe->F_Identificacao_Credito_Detalhe_Devolucao.get();
        dialogo->MainTable = devolucoes;
        Query* lista = registro->Q_Identificao_Credito;
        return JanelaPreparada{.dono = std::move(registro), .janela = dialogo, .descarta = [devolucoes, lista] {
                                   devolucoes->Cancel();
                                   lista->Cancel();
                               }};
    });
}
