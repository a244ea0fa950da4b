// What the boleto windows read and write of the receivable-title windows, served by an open register:
// the batch fields, the current row and the inconsistencies from the register, the detail's part from
// the register's own detail window, bound to the same row. The register installs one for its life.
#pragma once

#include "boleto-issuing/JanelasTituloReceber.h"

#include <memory>

class TF_Titulo_Receber_Novo;

class JanelasTituloReceberRegistro : public JanelasTituloReceber
{
public:
    /// registro must outlive this object.
    explicit JanelasTituloReceberRegistro(TF_Titulo_Receber_Novo& registro) : m_registro(registro) {}

    QString ImprimeVisualiza() const override;
    void setImprimeVisualiza(const QString& valor) override;
    QDate ImpressaoBoletoDataBase() const override;
    void setImpressaoBoletoDataBase(const QDate& valor) override;
    QString ImpressaoBoletoJustificativa() const override;
    void setImpressaoBoletoJustificativa(const QString& valor) override;
    int ImpressaoBoletoValorDocumento() const override;
    void setImpressaoBoletoValorDocumento(int valor) override;
    int BoletosNovos() const override;
    QVariant TituloAtual(const QString& coluna) const override;
    void InsereInconsistencia(const QString& mensagem, double titulo) override;

    bool vMostrouTelaImpressaoBoleto() const override;
    void setVMostrouTelaImpressaoBoleto(bool valor) override;
    bool vErroHomologacao() const override;
    void setVErroHomologacao(bool valor) override;
    /// The detail window has no stored-boleto list yet: nothing to reopen.
    void ReabreTituloReceberBoleto() override {}
    /// The detail window is bound to the register's row: the same columns.
    QVariant DetalheAtual(const QString& coluna) const override { return TituloAtual(coluna); }
    int plano_contas_unificado() const override;
    int nUtilizaEmpresaLocal() const override;
    void verifica_conta_contabil(double codigo_empenho) override;
    QVariant ParametroVenda(const QString& coluna) override;

private:
    TF_Titulo_Receber_Novo& m_registro;
};

/// korva-host's register: created hidden on one title (whatever its situation, every company) with its
/// detail window's show steps run, installed for the boleto windows while it lives. titulo 0 picks the first title charged by a bank; null when
/// there is none. Raises "Título a receber K não encontrado." for a key the database lacks.
std::unique_ptr<TF_Titulo_Receber_Novo> AbreRegistroTituloReceber(qint64 titulo);
