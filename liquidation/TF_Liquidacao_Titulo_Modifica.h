// How one title of a provisional liquidation is settled: its gross or net value, two additions and two
// discounts with their ledger accounts. It edits the current row of the liquidation editor's title
// dataset; with its criterion panel ("Adiciona") it first brings another open title into the
// transaction, which the editor then rebuilds.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QPointer>

class DBEdit;
class DBText;
class Panel;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpeedButton;
class TF_Liquidacao_Titulo_Detalhe;

class TF_Liquidacao_Titulo_Modifica : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Liquidacao_Titulo_Modifica(TF_Liquidacao_Titulo_Detalhe& editor, QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Modifica() override;

    int v_codigo_empresa_local = 0;
    double v_conta_acrescimo1 = 0, v_conta_acrescimo2 = 0, v_conta_desconto1 = 0, v_conta_desconto2 = 0;
    bool vCancelamento = false;
    double v_id_liquidacao_titulo = 0;
    /// Shows the criterion panel ("Adiciona").
    bool vAlterar = false;
    /// Consultation: gross, net, additions and discounts are shown read-only.
    bool vSomenteValores = false;

    Panel* panelCriterio = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblCotacao = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblSugerido = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* rbBruto = nullptr;
    QRadioButton* rbLiquido = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    DBEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr;
    DBEdit *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;

    void set_codigo_empresa_local(int codigo) { v_codigo_empresa_local = codigo; }
    /// Net from gross (or gross from net) and the slots' accounts: a value without an account takes
    /// the company's default, checked at once; a value of 0 clears its account.
    void Atualiza_Valor();
    void Verifica_Opcao();
    /// Leaving the net edit: the suggested addition or discount towards the open value.
    void DBEdit6Exit();
    /// Leaving an account edit (slot 0..3: addition 1, addition 2, discount 1, discount 2).
    void ContaExit(int slot);
    void ContaClick(int slot);
    void ComboBox1Change();
    /// Leaving the criterion text: brings that open title into the transaction.
    void Edit1Exit();
    void B_GravaClick() override;

protected:
    void DetailShow() override;

private:
    void CreateControls();
    bool editando() const;
    TF_Liquidacao_Titulo_Detalhe& m_editor;
    DBEdit* m_valor[4] = {};
    DBEdit* m_conta[4] = {};
    DBText* m_descricao[4] = {};
    SpeedButton* m_botao[4] = {};
};

/// The settlement-values dialog while one is open.
extern QPointer<TF_Liquidacao_Titulo_Modifica> F_Liquidacao_Titulo_Modifica;
