// korva-host's stand-in for the receivable-title register, over one title of the database: the
// register's current row read once from the title, the batch fields held as plain members. The
// library opens its own detail window on that title for the boleto windows; the detail's members
// here only complete the interface.
#pragma once

#include "boleto-issuing/JanelasTituloReceber.h"

#include <QVariantMap>

struct sqlite3;

class JanelasTituloReceberDemo : public JanelasTituloReceber
{
public:
    /// Reads title titulo; raises when the database has no such title.
    JanelasTituloReceberDemo(sqlite3* db, qint64 titulo);

    /// The title janela opens on: --titulo K when given, else the first title charged by a bank.
    static qint64 tituloPadrao(sqlite3* db);

    QString imprimeVisualiza;
    QDate impressaoBoletoDataBase;
    QString impressaoBoletoJustificativa;
    int impressaoBoletoValorDocumento = 0;
    int boletosNovos = 0;
    bool mostrouTelaImpressaoBoleto = false;
    bool erroHomologacao = false;

    QString ImprimeVisualiza() const override { return imprimeVisualiza; }
    void setImprimeVisualiza(const QString& valor) override { imprimeVisualiza = valor; }
    QDate ImpressaoBoletoDataBase() const override { return impressaoBoletoDataBase; }
    void setImpressaoBoletoDataBase(const QDate& valor) override { impressaoBoletoDataBase = valor; }
    QString ImpressaoBoletoJustificativa() const override { return impressaoBoletoJustificativa; }
    void setImpressaoBoletoJustificativa(const QString& valor) override { impressaoBoletoJustificativa = valor; }
    int ImpressaoBoletoValorDocumento() const override { return impressaoBoletoValorDocumento; }
    void setImpressaoBoletoValorDocumento(int valor) override { impressaoBoletoValorDocumento = valor; }
    int BoletosNovos() const override { return boletosNovos; }
    QVariant TituloAtual(const QString& coluna) const override;
    void InsereInconsistencia(const QString& mensagem, double titulo) override;
    bool vMostrouTelaImpressaoBoleto() const override { return mostrouTelaImpressaoBoleto; }
    void setVMostrouTelaImpressaoBoleto(bool valor) override { mostrouTelaImpressaoBoleto = valor; }
    bool vErroHomologacao() const override { return erroHomologacao; }
    void setVErroHomologacao(bool valor) override { erroHomologacao = valor; }
    void ReabreTituloReceberBoleto() override {}

    QVariant DetalheAtual(const QString& coluna) const override;
    int plano_contas_unificado() const override { return 0; }
    int nUtilizaEmpresaLocal() const override { return 0; }
    /// The stand-in has no cost-object edit to adjust.
    void verifica_conta_contabil(double) override {}
    QVariant ParametroVenda(const QString& coluna) override;

private:
    sqlite3* m_db;
    QVariantMap m_titulo;
};
