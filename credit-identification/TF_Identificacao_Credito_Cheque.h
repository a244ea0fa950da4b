// "Detalhes Identificação Crédito Cheques": the settlement values of one cheque identified on a
// credit, over the identification window's cheque list. Shown for the detailed settlement (values
// editable) and to change the accounts of an identified cheque; the quick settlement saves through it
// unshown.
#pragma once

#include "credit-identification/DialogoBaixaIdentificacao.h"

#include <QPointer>

class QLabel;
class TF_Identificacao_Credito_Detalhe;

class TF_Identificacao_Credito_Cheque : public DialogoBaixaIdentificacao
{
    Q_OBJECT
public:
    TF_Identificacao_Credito_Cheque(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent = nullptr);
    ~TF_Identificacao_Credito_Cheque() override;

    QLabel* lblCheque = nullptr;

    /// The save routine: values recomputed, every value above 0 with its account, the movement date
    /// checked; then the base's save (post with the window's checks, movement, commit hook, commit).
    /// False, after "Data do movimento inválida. Baixa não efetuada.", when the user gave up on a
    /// valid movement date: nothing was saved.
    bool GravaCheque();
    /// "&Grava": saves and closes; an unsaved row keeps the dialog open.
    void B_GravaClick() override;
    /// "&Sair": the active edit's exit step, the values recomputed, closed; the view-only flag back to 0.
    void B_SairClickCheque();
    /// True when the row's movement date is on or after the cheque's last movement, possibly after
    /// the user chose another date in TF_DataMovimentoCheque; false when the user declined (or on error).
    bool ValidaDataMovimento();
    /// Before a save without showing: the company's default accounts, which a showing would read.
    void PreparaBaixaRapida();

    void Atualiza_Valor() override;
    void DBEdit6Exit() override;
    /// The commit hook of a detailed settlement: the link of the new movement to the credit.
    void InsereLink(bool exclusao) override;

protected:
    void DetailShow() override;
    /// The base's question on closing with changes; "Yes" saves through GravaCheque, with its checks,
    /// and an unsaved row keeps the dialog open.
    void closeEvent(QCloseEvent* event) override;
    Query& Linha() const override;

private:
    void CreateControls();
};

extern QPointer<TF_Identificacao_Credito_Cheque> F_Identificacao_Credito_Cheque;
