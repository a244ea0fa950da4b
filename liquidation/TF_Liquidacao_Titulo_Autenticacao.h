// "Autenticação de Documento": stamps each title of a liquidation (or of its cancellation) on the
// authentication printer and stores every stamped line in the cash-register journal. A posting stores
// the lines with Lanca() inside its transaction and shows the dialog after the commit, so that no
// other user waits while the clerk stamps: each press then only prints, and a re-press stores its "*"
// row. After "Fechar" on the last title it prints the totals and closes with Accepted. After a port
// failure Esc closes it with Rejected (Abortado()).
#pragma once

#include "framework/Form.h"

#include <memory>

class QLabel;
class Query;
class SpeedButton;

class TF_Liquidacao_Titulo_Autenticacao : public Form
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Autenticacao(QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Autenticacao() override;

    std::unique_ptr<Query> Q_Titulos;
    std::unique_ptr<Query> Q_Totais;
    QLabel* L_Titulo = nullptr;
    QLabel* L_NumeroTitulo = nullptr;
    QLabel* L_Valor = nullptr;
    QLabel* L_ValorLiquidado = nullptr;
    SpeedButton* B_Autenticar = nullptr;
    SpeedButton* B_Proximo = nullptr;
    SpeedButton* B_Fechar = nullptr;

    /// Cancellation mode for that transaction: sign "-", the session's current company,
    /// "Valor Cancelado :".
    void Set_ID_TRANSACAO_LIQUIDACAO(qint64 id);

    /// Stores, in the caller's transaction, the row that each title's first press would store (its
    /// sign and the journal's next sequences), and keeps the titles and totals it read: the dialog
    /// shown after the commit prints them.
    void Lanca();

    qint64 IdTransacao() const { return m_transacao; }
    int CodigoEmpresa() const { return m_empresa; }
    bool Cancelamento() const { return m_cancelamento; }
    int ProximaSequencia() const { return m_sequencia; }
    /// True when the clerk left with Esc after the printer failed: nothing may be committed.
    bool Abortado() const { return m_abortado; }

    void FormShow() override;
    void B_AutenticarClick();
    void B_ProximoClick();
    void B_FecharClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The transaction, the company and the titles with the journal's next sequence.
    void carregaTitulos();
    /// The transaction's totals per payment type.
    void abreTotais();
    void mostraTitulo();
    void ajustaBotoes();
    /// False (after the message) when the port cannot be opened or takes not every byte; either
    /// leaves the dialog open to Esc.
    bool imprime(const QStringList& textos);

    qint64 m_transacao = 0;
    int m_empresa = 0;
    bool m_cancelamento = false;
    int m_sequencia = 0;
    bool m_falhaPorta = false;
    bool m_abortado = false;
    bool m_encerrando = false;
    /// Lanca() stored the rows from this sequence on; 0 when the presses store them.
    int m_lancadoDesde = 0;
};
