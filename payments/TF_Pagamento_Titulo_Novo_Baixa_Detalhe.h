// One title line of a payment transaction, edited over the payment window's Q_Pagamento_Titulo: the
// gross amount, two additions and two discounts with their ledger accounts, the net, the receipt
// number and an observation; in add mode a title is found by key or number in the criterion panel.
// Callers set Tag before opening and read it after closing (9 add, 8 search pending, 1 saved, 0 left).
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QString>

class DBDateEdit;
class DBEdit;
class DBMemo;
class Panel;
class QComboBox;
class QLabel;
class QLineEdit;
class SpeedButton;
class TF_Pagamento_Titulo_Novo;

class TF_Pagamento_Titulo_Novo_Baixa_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// janela: the payment window whose title-line dataset the dialog edits.
    explicit TF_Pagamento_Titulo_Novo_Baixa_Detalhe(TF_Pagamento_Titulo_Novo& janela, QWidget* parent = nullptr);

    int Tag = 0;
    QString v_filtro_titulo_pagar;
    int v_Indice_titulo = 0;
    double v_codigo_indice = 0;
    QString v_cgc_fornecedor;
    double v_codigoFornecedorAnterior = 0;
    double v_conta_acrescimo1 = 0, v_conta_acrescimo2 = 0, v_conta_desconto1 = 0, v_conta_desconto2 = 0;
    QString sql_anterior;
    QString v_titulo_pagar;

    Panel* Pn_Criterio = nullptr;
    QComboBox* CBox_Criterio = nullptr;
    QLineEdit* Edt_Criterio = nullptr;
    QLabel* Lbl_Titulo = nullptr;
    Panel* Pn_Titulo = nullptr;
    QLabel* Lbl_Vencimento = nullptr;
    QLabel* Lbl_Favorecido = nullptr;
    DBEdit* DBEdit4 = nullptr;
    QLabel* Label45 = nullptr;
    QLabel* Label1 = nullptr;
    DBEdit* DBEdit5 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    DBEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr;
    DBEdit *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;
    QLabel *Lbl_CA1 = nullptr, *Lbl_CA2 = nullptr, *Lbl_CD1 = nullptr, *Lbl_CD2 = nullptr;
    DBEdit* DBEdit19 = nullptr;
    DBMemo* DBMemo1 = nullptr;

    /// Shows the criterion panel (add mode) or hides it.
    void MostraCriterio(bool mostrar);

    void B_GravaClick() override;
    void SairClick();
    void DBEdit6Exit();
    /// Exit of an amount edit (slot 0..3: addition 1, addition 2, discount 1, discount 2).
    void Atualiza_Valor();
    /// Exit of an account edit: its description.
    void ContaExit(int slot);
    void ContaClick(int slot);
    void AplicaContaPadrao(int slot, double padrao);

    // Criterion panel.
    void CBox_CriterioChange();
    void Edt_CriterioExit();
    void LimpaCamposTitulo();

protected:
    void DetailShow() override;

private:
    void CreateControls();
    void recalculaLiquido();
    double fator(int indice);
    void rotulosCotacao(int indiceTitulo, double contratada, const QDate& contrato);
    /// The heading labels: species and number, due date, payee of the current line.
    void mostraTitulo();
    [[noreturn]] void rejeita(const QString& mensagem, int tipo);

    TF_Pagamento_Titulo_Novo& m_janela;
    DBEdit* m_conta[4] = {};
    DBEdit* m_valor[4] = {};
    QLabel* m_descricao[4] = {};
};
