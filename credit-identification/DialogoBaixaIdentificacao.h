// The settlement-values dialogs of the identification of one credit (its titles and cheques): they
// edit a row of the identification window's list, for the register's company, and write the link of
// a new row to the credit when they save it.
#pragma once

#include "credit-identification/DialogoBaixaDocumento.h"

class TF_Identificacao_Credito_Detalhe;

class DialogoBaixaIdentificacao : public DialogoBaixaDocumento
{
    Q_OBJECT
public:
    /// Non-zero: the opener controls the value edits (modification, quick settlement) and the
    /// dialog's own commit hook writes nothing.
    int Tag = 0;

    void Verifica_Opcao() override;
    /// The account's description (no check: the window checks the accounts before the post).
    void ContaExit(int slot) override;
    /// The commit hook of a detailed settlement: the link of the new row to the credit.
    virtual void InsereLink(bool exclusao) = 0;

protected:
    DialogoBaixaIdentificacao(TF_Identificacao_Credito_Detalhe& janela, const char* prg, QWidget* parent);

    /// The showing common to both: the dialog's own commit hook, then the values (enabled only
    /// when the dialog controls them).
    void MostraValoresIdentificacao();
    qint64 EmpresaValores() const override;

    TF_Identificacao_Credito_Detalhe& m_janela;
};
