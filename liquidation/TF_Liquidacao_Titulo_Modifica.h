// How one title of a provisional liquidation is settled: its gross or net value, two additions and two
// discounts with their ledger accounts. It edits the current row of the liquidation editor's title
// dataset; with its criterion panel ("Adiciona") it first brings another open title into the
// transaction, which the editor then rebuilds.
#pragma once

#include "liquidation/DialogoValoresBaixa.h"

#include <QPointer>

class DBText;
class Panel;
class QComboBox;
class QLabel;
class QLineEdit;
class TF_Liquidacao_Titulo_Detalhe;

class TF_Liquidacao_Titulo_Modifica : public DialogoValoresBaixa
{
    Q_OBJECT
public:
    TF_Liquidacao_Titulo_Modifica(TF_Liquidacao_Titulo_Detalhe& editor, QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Modifica() override;

    int v_codigo_empresa_local = 0;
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
    /// The open value: the row's column, or in partial cancellation lblValorAberto, which adds back
    /// what the liquidation being cancelled settled of the title.
    DBText* dbValorAberto = nullptr;
    QLabel* lblValorAberto = nullptr;

    void set_codigo_empresa_local(int codigo) { v_codigo_empresa_local = codigo; }
    /// Leaving an account edit: its description, and an account that is not of the last level or
    /// not visible in the financial module is refused.
    void ContaExit(int slot) override;
    void ComboBox1Change();
    /// Leaving the criterion text: brings that open title into the transaction.
    void Edit1Exit();
    void B_GravaClick() override;

protected:
    void DetailShow() override;
    Query& Linha() const override;
    qint64 EmpresaValores() const override { return v_codigo_empresa_local; }
    QString PesquisaConta() const override;

private:
    void CreateControls();
    /// The open value shown in partial cancellation.
    void MostraValorAberto();
    /// The title key the criterion text names; 0 when none. In partial cancellation a number shared by
    /// several open titles is chosen in the search dialog; cancelling it aborts silently.
    qint64 ChaveDigitada(const QString& texto, qint64 empresa, qint64 local);
    /// Partial cancellation: a new mirror of the liquidation being cancelled, with the title added.
    void AdicionaTituloEspelho(qint64 chave);
    TF_Liquidacao_Titulo_Detalhe& m_editor;
};

/// The settlement-values dialog while one is open.
extern QPointer<TF_Liquidacao_Titulo_Modifica> F_Liquidacao_Titulo_Modifica;
