// The settlement-values dialogs of the identification by title or cheque: they edit the window's
// title or cheque row with the values the window holds for it, for the register's company; their
// "&Grava" hands the values back to the window and nothing is written to the database.
#pragma once

#include "credit-identification/DialogoBaixaDocumento.h"

class TF_Identificacao_Credito_Por_Titulo;

class DialogoBaixaPorTitulo : public DialogoBaixaDocumento
{
    Q_OBJECT
protected:
    DialogoBaixaPorTitulo(TF_Identificacao_Credito_Por_Titulo& janela, const char* prg, QWidget* parent);

    /// The row shows what the window holds for the document (the computed values or the last ones
    /// saved), then the values are shown as the company's parameters allow.
    void MostraValoresDaJanela();
    qint64 EmpresaValores() const override;
    /// Nothing here is saved to the database: leaving asks nothing.
    void closeEvent(QCloseEvent* event) override;

    /// The row's account keys of the four slots, which the window books.
    static const char* const kChaves[4];

    TF_Identificacao_Credito_Por_Titulo& m_janela;
};
