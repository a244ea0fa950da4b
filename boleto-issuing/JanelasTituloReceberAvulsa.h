// The receivable-title register and detail windows for a title opened alone: korva-host opens the boleto
// windows without the receivables windows, so this stand-in keeps the batch fields itself and reads the
// current title's columns from the database. Installed while it lives; it lives as long as the window
// it serves (its parent).
#pragma once

#include "boleto-issuing/JanelasTituloReceber.h"

#include <QObject>

class JanelasTituloReceberAvulsa : public QObject, public JanelasTituloReceber
{
public:
    JanelasTituloReceberAvulsa(double titulo, QObject* janela);
    ~JanelasTituloReceberAvulsa() override;

    QString ImprimeVisualiza() const override { return m_imprimeVisualiza; }
    void setImprimeVisualiza(const QString& valor) override { m_imprimeVisualiza = valor; }
    QDate ImpressaoBoletoDataBase() const override { return m_dataBase; }
    void setImpressaoBoletoDataBase(const QDate& valor) override { m_dataBase = valor; }
    QString ImpressaoBoletoJustificativa() const override { return m_justificativa; }
    void setImpressaoBoletoJustificativa(const QString& valor) override { m_justificativa = valor; }
    int ImpressaoBoletoValorDocumento() const override { return m_valorDocumento; }
    void setImpressaoBoletoValorDocumento(int valor) override { m_valorDocumento = valor; }
    int BoletosNovos() const override { return 0; }
    /// The title's column (a plain column name; "chave" is the title's key).
    QVariant TituloAtual(const QString& coluna) const override;
    void InsereInconsistencia(const QString& mensagem, double titulo) override;
    bool vMostrouTelaImpressaoBoleto() const override { return m_mostrouTela; }
    void setVMostrouTelaImpressaoBoleto(bool valor) override { m_mostrouTela = valor; }
    bool vErroHomologacao() const override { return m_erroHomologacao; }
    void setVErroHomologacao(bool valor) override { m_erroHomologacao = valor; }
    void ReabreTituloReceberBoleto() override {}
    /// Opened alone, the detail window's data set is the title itself.
    QVariant DetalheAtual(const QString& coluna) const override { return TituloAtual(coluna); }
    int plano_contas_unificado() const override;
    /// Opened alone there is no local-company edit.
    int nUtilizaEmpresaLocal() const override { return 0; }
    /// Opened alone there is no cost-object edit to adjust.
    void verifica_conta_contabil(double) override {}
    QVariant ParametroVenda(const QString& coluna) override;

private:
    double m_titulo;
    QString m_imprimeVisualiza;
    QDate m_dataBase;
    QString m_justificativa;
    int m_valorDocumento = 0;
    bool m_mostrouTela = false;
    bool m_erroHomologacao = false;
};
