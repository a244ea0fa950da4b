// "Detalhes Título": the settlement values of the title chosen in the identification by title, edited
// in the window's title row; its "&Grava" hands them to the window and writes nothing.
#pragma once

#include "credit-identification/DialogoBaixaPorTitulo.h"

class DBEdit;
class QLabel;
class TF_Identificacao_Credito_Por_Titulo;

class TF_Identificacao_Credito_Por_Titulo_Detalhe : public DialogoBaixaPorTitulo
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Por_Titulo_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela, QWidget* parent = nullptr);

    /// The value edits under this dialog's names: gross, net, the four slots and their accounts.
    DBEdit *Edit1 = nullptr, *Edit2 = nullptr;
    DBEdit *Edit3 = nullptr, *Edit5 = nullptr, *Edit7 = nullptr, *Edit9 = nullptr;
    DBEdit *Edit4 = nullptr, *Edit6 = nullptr, *Edit8 = nullptr, *Edit10 = nullptr;
    QLabel* lblTitulo = nullptr;
    /// The suggested amount.
    QLabel* lblAcresDesc = nullptr;

    void DBEdit6Exit() override;
    /// Leaving the gross edit: a gross above today's open value is refused.
    void Edit1Exit();
    /// Description and account key of the typed number; a number of no account leaves the slot without one.
    void ContaExit(int slot) override;
    /// Posts the row (the window resolves the accounts) and hands its values to the window.
    void B_GravaClick() override;

protected:
    void DetailShow() override;
    Query& Linha() const override;

private:
    void CreateControls();
};
