// The bank receipt: one bank movement for the net total of the receipts window's work rows and one
// bank receipt per title, written in one transaction on "&OK"; and the receipt detail dialog that
// adjusts one work row (gross or net, additions, discounts and their ledger accounts).
#pragma once

#include "framework/TFilter.h"
#include "framework/TF_DetailGrid2.h"

#include <QVariant>

#include <array>
#include <memory>

class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
class DateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpeedButton;
class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco_Detalhe(TF_Recebimento_Titulo& janela, QWidget* parent = nullptr);

    /// 1 after "&Grava", 0 after "&Sair".
    int Tag = 0;

    DBText* DBText1 = nullptr;
    DBText* DBText2 = nullptr;
    DBText* DBText3 = nullptr;
    DBText* DBText4 = nullptr;
    DBText* DBText5 = nullptr;
    DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    QRadioButton* RB_Bruto = nullptr;
    QRadioButton* RB_Liquido = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    /// Additions 1 and 2 and discounts 1 and 2 (DBEdit7 to DBEdit10), their accounts (DBEdit11 to
    /// DBEdit14), search buttons and descriptions, in the family's order.
    std::array<DBEdit*, 4> Valores{};
    std::array<DBEdit*, 4> Contas{};
    std::array<SpeedButton*, 4> Pesquisas{};
    std::array<QLabel*, 4> Descricoes{};
    DBMemo* DBMemo1 = nullptr;

    void Atualiza_Valor();
    void Verifica_Opcao();
    void B_GravaClick() override;
    void SairClick();
    void ContaClick(int membro);
    void ContaExit(int membro);

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    TF_Recebimento_Titulo& m_janela;
};

class TF_Recebimento_Titulo_Banco : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(TF_Recebimento_Titulo& janela, QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    QString operacao = QStringLiteral("N");

    QLineEdit* Edit3 = nullptr;
    SpeedButton* b_conta = nullptr;
    QLabel* Label_NomeConta = nullptr;
    QLabel* Label_Banco = nullptr;
    QLabel* Label_NomeBanco = nullptr;
    QLabel* Label_Agencia = nullptr;
    QLabel* Label_NomeAgencia = nullptr;
    QLineEdit* Edit5 = nullptr;
    SpeedButton* b_historico = nullptr;
    QLabel* Label_Historico = nullptr;
    QLineEdit* Edit6 = nullptr;
    SpeedButton* b_especie = nullptr;
    DateEdit* DateEdit1 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* b_modifica = nullptr;
    SpeedButton* b_exclui = nullptr;
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> F_Recebimento_Titulo_Banco_Detalhe;

    void FormShow() override;
    /// usuario: run by the user (an unknown account is said); false when the account is not valid.
    bool Edit3Exit(bool usuario = true);
    void b_contaClick();
    void Edit5Exit(bool usuario = true);
    void b_historicoClick();
    void b_especieClick();
    void Edit7Exit();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    /// The net total of the work rows, formatted into Label9.
    void AtualizaTotal();

    double seq_conta = 0;
    double seq_movimento_bancario = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    /// The movement of the total and a receipt per work row: its own transaction, or inside the goods
    /// return's (neither started nor ended here).
    void grava(double total);
    TF_Recebimento_Titulo& m_janela;
};

/// The bank window as the receipts window prepares it: date, total, document, history and index of
/// the local, the movement dataset opened empty.
std::unique_ptr<TF_Recebimento_Titulo_Banco> CriaRecebimentoBanco(TF_Recebimento_Titulo& janela, double total);

/// The settlement type's default account number and whether account and history may change.
struct ContaTipoBaixa
{
    QString numero;
    bool alteraConta = true;
    QVariant historico;
    bool alteraHistorico = true;
};
ContaTipoBaixa LeContaTipoBaixa(const QVariant& tipo);

/// The active accounts of a number that a receipt of the type may use (limited to the local and the
/// companies it is a branch of when the configuration asks): key, name, bank, bank name, agency,
/// agency name of the first; nothing when none.
struct ContaRecebimento
{
    QVariant chave;
    QString nome, banco, nomeBanco, agencia, nomeAgencia;
};
std::optional<ContaRecebimento> LeContaRecebimento(const QString& numero, const QVariant& tipo, qint64 local);
/// The account box of the receipt windows and the labels that name the account.
struct CaixaContaRecebimento
{
    QLineEdit* numero;
    QLabel* nomeConta;
    QLabel* banco;
    QLabel* nomeBanco;
    QLabel* agencia;
    QLabel* nomeAgencia;
};
/// Shows the typed account's names and sets chave to its key; an unknown number clears them, sets chave
/// to null and, when the user left the box, refuses it ("Número de Conta Corrente Inválido !").
bool MostraContaRecebimento(const CaixaContaRecebimento& caixa, const QVariant& tipo, qint64 local, bool usuario,
                            QVariant& chave);
/// The account search of the receipt windows; comBanco adds the bank name column. The chosen number.
QVariant PesquisaContaRecebimento(QWidget* dono, const QVariant& tipo, qint64 local, bool comBanco);
