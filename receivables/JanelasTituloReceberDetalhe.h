// What the boleto windows read of the receivable-title windows, with the real detail window opened on
// the register's current title: the register's part (current row, batch fields, inconsistencies)
// comes from the register given, the detail's part from the detail window.
#pragma once

#include "boleto-issuing/JanelasTituloReceber.h"

#include <memory>

class DataSource;
class Query;
class TF_Titulo_Receber_Novo_Detalhe;

class JanelasTituloReceberDetalhe : public JanelasTituloReceber
{
public:
    /// Opens the detail window (not shown) on registro's current title (its CHAVE); registro must
    /// outlive this object. Database errors propagate.
    explicit JanelasTituloReceberDetalhe(JanelasTituloReceber& registro);
    ~JanelasTituloReceberDetalhe() override;

    TF_Titulo_Receber_Novo_Detalhe& detalhe() const { return *m_detalhe; }

    QString ImprimeVisualiza() const override { return m_registro.ImprimeVisualiza(); }
    void setImprimeVisualiza(const QString& valor) override { m_registro.setImprimeVisualiza(valor); }
    QDate ImpressaoBoletoDataBase() const override { return m_registro.ImpressaoBoletoDataBase(); }
    void setImpressaoBoletoDataBase(const QDate& valor) override { m_registro.setImpressaoBoletoDataBase(valor); }
    QString ImpressaoBoletoJustificativa() const override { return m_registro.ImpressaoBoletoJustificativa(); }
    void setImpressaoBoletoJustificativa(const QString& valor) override
    {
        m_registro.setImpressaoBoletoJustificativa(valor);
    }
    int ImpressaoBoletoValorDocumento() const override { return m_registro.ImpressaoBoletoValorDocumento(); }
    void setImpressaoBoletoValorDocumento(int valor) override { m_registro.setImpressaoBoletoValorDocumento(valor); }
    int BoletosNovos() const override { return m_registro.BoletosNovos(); }
    QVariant TituloAtual(const QString& coluna) const override { return m_registro.TituloAtual(coluna); }
    void InsereInconsistencia(const QString& mensagem, double titulo) override
    {
        m_registro.InsereInconsistencia(mensagem, titulo);
    }

    bool vMostrouTelaImpressaoBoleto() const override;
    void setVMostrouTelaImpressaoBoleto(bool valor) override;
    bool vErroHomologacao() const override;
    void setVErroHomologacao(bool valor) override;
    /// The detail window has no stored-boleto list yet: nothing to reopen.
    void ReabreTituloReceberBoleto() override {}
    QVariant DetalheAtual(const QString& coluna) const override;
    int plano_contas_unificado() const override;
    int nUtilizaEmpresaLocal() const override;
    void verifica_conta_contabil(double codigo_empenho) override;
    QVariant ParametroVenda(const QString& coluna) override;

private:
    JanelasTituloReceber& m_registro;
    std::unique_ptr<Query> m_titulo;
    std::unique_ptr<DataSource> m_fonte;
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> m_detalhe;
};
