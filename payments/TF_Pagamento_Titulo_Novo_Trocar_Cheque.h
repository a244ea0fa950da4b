// Exchanging an issued cheque of the payer's own account: the old number is recorded as cancelled
// with its reason, the movement takes the new number, and the new cheque may be printed.
#pragma once

#include "framework/TFilter.h"

class QLineEdit;
class QPlainTextEdit;
class TF_Pagamento_Titulo_Novo;

class TF_Pagamento_Titulo_Novo_Trocar_Cheque : public TFilter
{
    Q_OBJECT
public:
    /// janela: the payment window whose paid-list row is the movement exchanged.
    explicit TF_Pagamento_Titulo_Novo_Trocar_Cheque(TF_Pagamento_Titulo_Novo& janela, QWidget* parent = nullptr);

    QPlainTextEdit* mMotivo = nullptr;
    QLineEdit* eNumeroCheque = nullptr;

    void LimpaTroca();
    /// "&Imprime": checks the reason and the number, records the exchange, offers the print, closes.
    void B_OKClick() override;
    void AtualizaDocumentoMovimento(double numero, double movimento);
    void PerguntaImpressaoCheque(double movimento);

protected:
    void changeEvent(QEvent* event) override;

private:
    TF_Pagamento_Titulo_Novo& m_janela;
};
