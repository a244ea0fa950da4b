/*
 * Registers three windows under their names, each with a factory that prepares it on demonstration
 * data. Each factory calls janelaDemo, which builds a register, opens the title window on it,
 * fills the filters, runs the search and loads a title or a cheque. The factory then returns the
 * register as owner, the window to show and, for the two dialogs, a function that cancels the open
 * edit.
 */
#include "credit-identification/JanelasIdentificacaoPorTitulo.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"
#include "framework/RegistroJanelas.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

/// The window as the register hands it over on the demo's account 9810-0 (company 1, the last 30 days,
/// base date today), with the demo's title IDT-9810 loaded or, with cheque, its cheque 9815.
struct JanelaDemo
{
    // Owns the register that the window refers to. Each factory moves it into the result's dono,
    // so it outlives the factory; the move leaves the register at its address, and janela stays
    // valid.
    std::unique_ptr<TF_Identificacao_Credito> registro;
    TF_Identificacao_Credito_Por_Titulo* janela = nullptr;
};

JanelaDemo janelaDemo(bool cheque)
{
    JanelaDemo r;
    r.registro = std::make_unique<TF_Identificacao_Credito>();
    QComboBox* empresas = r.registro->DBLookupComboBox1;
    // findData gives -1 when company 1 is not in the list, and the combo box is then left with no
    // selection.
    empresas->setCurrentIndex(empresas->findData(1));
    r.registro->Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, 1);
    const QDate hoje = localClock().now().date();
    auto* w = new TF_Identificacao_Credito_Por_Titulo(*r.registro, r.registro.get());
    // Qt shows a child widget inside its parent; this flag makes it a window of its own.
    w->setWindowFlag(Qt::Window);
    w->FormShow();
    w->DBLookupComboBox2->setCurrentIndex(w->DBLookupComboBox2->findData(1));
    w->Edit1->setText(u"9810-0"_s);
    w->AdrockDateTimeEdit3->setDate(hoje.addDays(-30));
    w->AdrockDateTimeEdit4->setDate(hoje);
    w->setData_Base(hoje);
    // The handler takes no arguments, so the account, dates and base date have to be set before it
    // runs.
    w->b_executaClick();
    if (cheque) {
        w->PageControl1->setActivePage(w->TabCheque);
        w->ePesqCheque->setText(u"9815"_s);
        w->b_baixarChClick();
    } else {
        w->edPesquisa->setText(u"9810"_s);
        w->b_baixarClick();
    }
    r.janela = w;
    return r;
}

} // namespace

void RegistraJanelasIdentificacaoPorTitulo()
{
    // Title IDT-9810 loaded and the demo's three manual credits allocated; the allocation lives in the
    // connection's own work table, so nothing is kept.
    RegistraJanela(u"TF_Identificacao_Credito_Por_Titulo"_s, [] {
        JanelaDemo d = janelaDemo(false);
        TF_Identificacao_Credito_Por_Titulo* w = d.janela;
        // The button is pressed only after Locate has found the credit. Were 9812 absent, 9811 and
        // 9813 would still be added and no press would fall on a row left current by an earlier
        // step.
        for (int credito : {9811, 9812, 9813})
            if (w->qryCreditoIndefinido->Locate(u"ID_CREDITO_INDEFINIDO"_s, credito))
                w->btnAdicionaClick();
        return JanelaPreparada{.dono = std::move(d.registro), .janela = w, .descarta = {}};
    });
    // The settlement values of IDT-9810 as the window computed them, editable.
    RegistraJanela(u"TF_Identificacao_Credito_Por_Titulo_Detalhe"_s, [] {
        JanelaDemo d = janelaDemo(false);
        TF_Identificacao_Credito_Por_Titulo* w = d.janela;
        TF_Identificacao_Credito_Por_Titulo_Detalhe* dialogo = w->F_Identificacao_Credito_Por_Titulo_Detalhe;
        dialogo->MainTable = w->Q_Titulo;
        // The dialog edits the window's own row, so the query is put in edit state here and the
        // discard function cancels it.
        w->Q_Titulo->Edit();
        // Becomes null once the window is destroyed, so a discard that runs later does nothing.
        QPointer<TF_Identificacao_Credito_Por_Titulo> janela(w);
        return JanelaPreparada{.dono = std::move(d.registro), .janela = dialogo, .descarta = [janela] {
                                   if (janela)
                                       janela->Q_Titulo->Cancel();
                               }};
    });
    // The settlement values of the demo's cheque 9815.
    RegistraJanela(u"TF_Identificacao_Credito_Por_Cheque_Detalhe"_s, [] {
        JanelaDemo d = janelaDemo(true);
        TF_Identificacao_Credito_Por_Titulo* w = d.janela;
        TF_Identificacao_Credito_Por_Cheque_Detalhe* dialogo = w->F_Identificacao_Credito_Por_Cheque_Detalhe;
        dialogo->MainTable = w->Q_Cheque_Selecionado;
        w->Q_Cheque_Selecionado->Edit();
        QPointer<TF_Identificacao_Credito_Por_Titulo> janela(w);
        return JanelaPreparada{.dono = std::move(d.registro), .janela = dialogo, .descarta = [janela] {
                                   if (janela)
                                       janela->Q_Cheque_Selecionado->Cancel();
                               }};
    });
}
