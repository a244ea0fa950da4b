// The family of settlement-values dialogs: one row of a receipt-like dataset settled by its gross or
// net value, two additions and two discounts, each with a ledger account. The members say which row
// they edit, for which company, which accounts the lookup offers and what leaving an account does;
// the value rows, the gross/net switch, the arithmetic and the default accounts live here once.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <initializer_list>

class DataSource;
class DBEdit;
class DBText;
class QGridLayout;
class QLabel;
class QRadioButton;
class Query;
class SpeedButton;

class DialogoValoresBaixa : public TF_DetailGrid2
{
    Q_OBJECT
public:
    double v_conta_acrescimo1 = 0, v_conta_acrescimo2 = 0, v_conta_desconto1 = 0, v_conta_desconto2 = 0;

    QLabel* lblSugerido = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* rbBruto = nullptr;
    QRadioButton* rbLiquido = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    DBEdit *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr;
    DBEdit *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr;
    SpeedButton *b_ca1 = nullptr, *b_ca2 = nullptr, *b_cd1 = nullptr, *b_cd2 = nullptr;

    /// Net from gross (or gross from net) while the row is edited, then the slots' accounts: a value
    /// without an account takes the company's default and runs its exit step; a value of 0 clears it.
    virtual void Atualiza_Valor();
    /// The gross/net mode switch.
    virtual void Verifica_Opcao();
    /// Leaving the net edit: the suggested addition or discount towards the open value.
    virtual void DBEdit6Exit();
    /// Leaving an account edit (slot 0..3: addition 1, addition 2, discount 1, discount 2).
    virtual void ContaExit(int slot) = 0;
    /// The account lookup of a slot; the chosen number goes into the row and its exit step runs.
    void ContaClick(int slot);

    /// Field names of the four slots: value, account number, account description.
    static const char* const kValores[4];
    static const char* const kContas[4];
    static const char* const kDescricoes[4];
    /// Enables (window colour) or disables (button-face colour) an edit.
    static void pinta(QWidget* w, bool habilitado);

protected:
    explicit DialogoValoresBaixa(QWidget* parent = nullptr);

    /// The row edited and the company of the parameters, lookups and descriptions.
    virtual Query& Linha() const = 0;
    virtual qint64 EmpresaValores() const = 0;
    /// The account lookup's statement; :empresa is the company, :wordsearch the typed word.
    virtual QString PesquisaConta() const = 0;

    /// Widgets side by side on one grid cell, left-aligned.
    static QWidget* lado(std::initializer_list<QWidget*> ws);
    /// The rows of gross, net and the four slots, from row linha of g, bound to ds.
    void CriaValores(QGridLayout* g, int& linha, DataSource* ds);
    /// The company's parameter row (sql with :empresa, the columns of the liquidation's statement):
    /// the four default account numbers, and each of the eight flags at 1 enables its edit (and an
    /// account's lookup button) when podeHabilitar; anything else disables them.
    void AplicaParametros(const QString& sql, bool podeHabilitar);
    /// Only the four default account numbers of that parameter row: a dialog that saves without
    /// being shown needs them before its values are recomputed.
    void LeContasPadrao(const QString& sql);
    /// The suggestion labels from the row's VALOR_ABERTO and VALOR_LIQUIDO.
    void MostraSugestao();
    /// The description of an account number of the company or of a company tied to it, null when none.
    QVariant DescricaoConta(const QVariant& conta, bool soAtivas) const;
    bool editando() const;

    DBEdit* m_valor[4] = {};
    DBEdit* m_conta[4] = {};
    DBText* m_descricao[4] = {};
    SpeedButton* m_botao[4] = {};
};
