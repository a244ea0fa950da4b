/*
 * Registers the title settlement dialog with a factory that walks through the steps of a real
 * identification. It filters the register, finds the credit, opens its titles, names the title to
 * settle and inserts a row, which the dialog then edits. The steps depend on each other, so their
 * order has to stay.
 */
#include "credit-identification/JanelasIdentificacaoTitulos.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"
#include "framework/RegistroJanelas.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

void RegistraJanelasIdentificacaoTitulos()
{
    // The detailed settlement of the title CI-9614 on the advance credit 9613 (account ADT-9613): the
    // row as the insert computes it, values editable; nothing is kept.
    RegistraJanela(QStringLiteral("TF_Identificacao_Credito_Titulo"), [] {
        auto registro = std::make_unique<TF_Identificacao_Credito>();
        // The demo's account is of company 1.
        QComboBox* empresas = registro->DBLookupComboBox1;
        empresas->setCurrentIndex(empresas->findData(1));
        registro->FormShow();
        // Widens the start of the period to 30 days back before the search runs.
        registro->AdrockDateTimeEdit1->setDate(localClock().now().date().addDays(-30));
        registro->Edit2->setText(QStringLiteral("ADT-9613"));
        registro->b_executaClick();
        registro->Q_Identificao_Credito->Locate(QStringLiteral("ID_CREDITO_INDEFINIDO"), 9613);
        TF_Identificacao_Credito_Detalhe& w = *registro->F_Identificacao_Credito_Detalhe;
        // Reads the movement from the current row, so the Locate above must come first.
        w.AbreTitulos(registro->Q_Identificao_Credito->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).Value());
        w.DataIdentificacaoTitulo->setDate(localClock().now().date());
        w.cbCriterioTitulo->setCurrentIndex(0);
        w.edPesquisaTitulo->setText(QStringLiteral("9614"));
        TF_Identificacao_Credito_Titulo* dialogo = w.F_Identificacao_Credito_Titulo;
        for (DBEdit* e : {dialogo->DBEdit1, dialogo->DBEdit6, dialogo->DBEdit7, dialogo->DBEdit8, dialogo->DBEdit9, dialogo->DBEdit10})
            e->setReadOnly(false);
        dialogo->Tag = 0;
        w.baixa_detalhes = 1;
        // The insert computes the new row from the date, the search fields and baixa_detalhes, so
        // all of them are set before it.
        w.Q_Titulo->Insert();
        dialogo->MainTable = w.Q_Titulo;
        QPointer<TF_Identificacao_Credito_Detalhe> janela(&w);
        return JanelaPreparada{.dono = std::move(registro), .janela = dialogo, .descarta = [janela] {
                                   // Cancels only a row still being inserted; one already posted
                                   // or cancelled is left alone, as is a window already destroyed.
                                   if (janela && janela->Q_Titulo->State() == DataSetState::dsInsert)
                                       janela->Q_Titulo->Cancel();
                               }};
    });
}
