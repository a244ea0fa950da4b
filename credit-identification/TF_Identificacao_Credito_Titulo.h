// "Detalhes Identificação Crédito": the settlement values of one title identified on a credit, over
// the identification window's title list. Shown for the detailed settlement (values editable) and to
// change the accounts of an identified title; the quick settlement saves through it unshown.
#pragma once

#include "liquidation/DialogoValoresBaixa.h"

#include <QPointer>

class DBText;
class QLabel;
class TF_Identificacao_Credito_Detalhe;

class TF_Identificacao_Credito_Titulo : public DialogoValoresBaixa
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Titulo(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent = nullptr);
    ~TF_Identificacao_Credito_Titulo() override;

    /// Non-zero: the opener controls the value edits (modification, quick settlement) and the
    /// dialog's own commit hook writes nothing.
    int Tag = 0;
    /// The gross value after the last recomputation and when the dialog was shown; the window refuses
    /// a detailed settlement whose gross grew.
    double New_ValorBruto = 0;
    double Old_ValorBruto = 0;

    QLabel* lblTitulo = nullptr;
    QLabel* lblCotacao = nullptr;
    DBText* dbCotacao = nullptr;

    void Atualiza_Valor() override;
    void Verifica_Opcao() override;
    void DBEdit6Exit() override;
    /// The account's description (no check: the window checks the accounts before the post).
    void ContaExit(int slot) override;
    /// The commit hook of a detailed settlement: the link of the new receipt to the credit.
    void InsereLink(bool exclusao);

protected:
    void DetailShow() override;
    Query& Linha() const override;
    qint64 EmpresaValores() const override;
    QString PesquisaConta() const override;

private:
    void CreateControls();
    /// The suggestion; nothing is suggested for a title without an open value.
    void Sugestao();
    TF_Identificacao_Credito_Detalhe& m_janela;
};

extern QPointer<TF_Identificacao_Credito_Titulo> F_Identificacao_Credito_Titulo;
