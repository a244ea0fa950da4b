// "Detalhes Identificação Crédito Cheques" of the identification by title or cheque: the settlement
// values of the chosen cheque, edited in the window's cheque row; "&Grava" checks that every value has
// its account and hands them to the window, writing nothing.
#pragma once

#include "credit-identification/DialogoBaixaPorTitulo.h"

class QLabel;
class TF_Identificacao_Credito_Por_Titulo;

class TF_Identificacao_Credito_Por_Cheque_Detalhe : public DialogoBaixaPorTitulo
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Por_Cheque_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela, QWidget* parent = nullptr);

    QLabel* lblCheque = nullptr;

    /// The company's default account numbers of the four slots, read by the window with the cheque.
    void ContasPadrao(const double (&contas)[4]);
    void DBEdit6Exit() override;
    void ContaExit(int slot) override;
    void B_GravaClick() override;

protected:
    void DetailShow() override;
    Query& Linha() const override;

private:
    void CreateControls();
};
