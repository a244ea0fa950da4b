// The reversal dialog: the date, bank history and species of the counter-movement that reverses the
// payment at the cursor of the payment window's paid tab (its movement in Q_Cheque, the payment in
// Q_Titulo); a cheque's reversal takes every title the cheque paid.
#pragma once

#include "framework/TFilter.h"

class DateEdit;
class QLabel;
class QLineEdit;
class SpeedButton;
class TNumEdit;
class TF_Pagamento_Titulo_Novo;

class TF_Pagamento_Titulo_Novo_Estornar : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Pagamento_Titulo_Novo_Estornar(TF_Pagamento_Titulo_Novo& janela, QWidget* parent = nullptr);

    QLabel* lbNumeroTitulo = nullptr;
    QLabel* lbChave = nullptr;
    QLabel* lbValorLiquido = nullptr;
    DateEdit* cxDateEdit1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    SpeedButton* b_historico = nullptr;
    QLabel* lbhistorico = nullptr;
    QLineEdit* EdtEspecie = nullptr;
    SpeedButton* B_Especie = nullptr;

    void B_OKClick() override;
    void B_CancelaClick() override;
    void b_historicoClick();
    void NumEdit1Exit();
    void B_EspecieClick();
    void EdtEspecieExit();
    /// True when the movement's species is "CHE".
    static bool MovimentoCheque(double movimento);
    /// Shows the first reason the history cannot carry a reversal and answers false.
    static bool ValidaHistoricoEstorno(double historico);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Closing gives up the focus; the field left that way is not checked.
    void done(int result) override;

private:
    bool m_fechando = false;
    void CreateControls();

    TF_Pagamento_Titulo_Novo& m_janela;
};
