// "Detalhes Identificação Crédito": the settlement values of one title identified on a credit, over
// the identification window's title list. Shown for the detailed settlement (values editable) and to
// change the accounts of an identified title; the quick settlement saves through it unshown.
#pragma once

#include "credit-identification/DialogoBaixaIdentificacao.h"

#include <QPointer>

class DBText;
class QLabel;
class TF_Identificacao_Credito_Detalhe;

class TF_Identificacao_Credito_Titulo : public DialogoBaixaIdentificacao
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Titulo(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent = nullptr);
    ~TF_Identificacao_Credito_Titulo() override;

    /// The gross value after the last recomputation and when the dialog was shown; the window refuses
    /// a detailed settlement whose gross grew.
    double New_ValorBruto = 0;
    double Old_ValorBruto = 0;

    QLabel* lblTitulo = nullptr;
    QLabel* lblCotacao = nullptr;
    DBText* dbCotacao = nullptr;

    void Atualiza_Valor() override;
    void DBEdit6Exit() override;
    /// The commit hook of a detailed settlement: the link of the new receipt to the credit.
    void InsereLink(bool exclusao) override;

protected:
    void DetailShow() override;
    Query& Linha() const override;

private:
    void CreateControls();
};

extern QPointer<TF_Identificacao_Credito_Titulo> F_Identificacao_Credito_Titulo;
