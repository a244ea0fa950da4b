// What the boleto windows read and write of the receivable-title register and detail windows. Those
// windows belong to the receivables side, which this folder never includes: the receivables side
// implements this interface over its open register and detail window and installs it while they are
// open (korva-host opens one hidden on a title); unit tests of this folder install a fake.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class JanelasTituloReceber
{
public:
    virtual ~JanelasTituloReceber() = default;

    // The register's batch fields: the choices of a batch's first title, carried to the next ones.
    /// "V" view or "I" print.
    virtual QString ImprimeVisualiza() const = 0;
    virtual void setImprimeVisualiza(const QString& valor) = 0;
    virtual QDate ImpressaoBoletoDataBase() const = 0;
    virtual void setImpressaoBoletoDataBase(const QDate& valor) = 0;
    virtual QString ImpressaoBoletoJustificativa() const = 0;
    virtual void setImpressaoBoletoJustificativa(const QString& valor) = 0;
    /// Value option 0 to 2.
    virtual int ImpressaoBoletoValorDocumento() const = 0;
    virtual void setImpressaoBoletoValorDocumento(int valor) = 0;
    /// Titles of the batch for which new boletos are asked.
    virtual int BoletosNovos() const = 0;

    /// A column of the register's current title row (DATA_VENCIMENTO_ORIGINAL, CODIGO_EMPRESA, ...);
    /// null when there is no current row.
    virtual QVariant TituloAtual(const QString& coluna) const = 0;

    /// Records a message against a title (KORVA_FIN.TITULO_RECEB_INCONSISTENCIA) inside the caller's
    /// transaction; failures raise.
    virtual void InsereInconsistencia(const QString& mensagem, double titulo) = 0;

    // The detail window.
    /// The issue dialog was already shown in this batch.
    virtual bool vMostrouTelaImpressaoBoleto() const = 0;
    virtual void setVMostrouTelaImpressaoBoleto(bool valor) = 0;
    /// The last issue met a homologation divergence.
    virtual bool vErroHomologacao() const = 0;
    virtual void setVErroHomologacao(bool valor) = 0;
    /// Reopens the detail's stored-boleto list so that it shows a boleto just stored.
    virtual void ReabreTituloReceberBoleto() = 0;

    // The detail window, as the complementary-boleto window reads it.
    /// A column of the detail's main data set (the title shown: CODIGO_CLIENTE, RAZAO_SOCIAL_CLIENTE,
    /// CODIGO_EMPENHO, CODIGO_BANCO, BANCO_CORRESPONDENTE, VALOR_ATUALIZADO, DATA_VENCIMENTO, ...).
    virtual QVariant DetalheAtual(const QString& coluna) const = 0;
    /// 1 when the ledger item of a title is a ledger account of the unified chart.
    virtual int plano_contas_unificado() const = 0;
    /// 1 when accounts are restricted to the title's local company and its branches.
    virtual int nUtilizaEmpresaLocal() const = 0;
    /// The detail's ledger-account check: adjusts the title's cost object to the account.
    virtual void verifica_conta_contabil(double codigo_empenho) = 0;
    /// Reopens the detail's sales parameters for the register title's company, then reads a column
    /// (DESCONTO_ABATIMENTO_BOLETO, ...).
    virtual QVariant ParametroVenda(const QString& coluna) = 0;
};

/// The register and detail windows open now; null while none is.
JanelasTituloReceber* janelasTituloReceber();
/// Installed by whoever opens the register (null when it closes); not owned.
void setJanelasTituloReceber(JanelasTituloReceber* janelas);
