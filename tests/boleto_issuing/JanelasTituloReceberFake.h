// The receivable-title register and detail windows as the boleto windows see them, for tests: plain
// members a test sets and reads, the current title's columns in a map, the inconsistencies recorded
// in the database as the register does (so a caller's rollback takes them too).
#pragma once

#include "boleto-issuing/JanelasTituloReceber.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QVariantMap>

class JanelasTituloReceberFake : public JanelasTituloReceber
{
public:
    // Installed for the fake's whole life.
    JanelasTituloReceberFake() { setJanelasTituloReceber(this); }
    ~JanelasTituloReceberFake() override { setJanelasTituloReceber(nullptr); }
    JanelasTituloReceberFake(const JanelasTituloReceberFake&) = delete;
    JanelasTituloReceberFake& operator=(const JanelasTituloReceberFake&) = delete;

    QString imprimeVisualiza;
    QDate impressaoBoletoDataBase;
    QString impressaoBoletoJustificativa;
    int impressaoBoletoValorDocumento = 0;
    int boletosNovos = 0;
    /// The register's current row, by upper-case column name.
    QVariantMap tituloAtual;
    bool mostrouTelaImpressaoBoleto = false;
    bool erroHomologacao = false;
    int reaberturasBoleto = 0;

    QString ImprimeVisualiza() const override { return imprimeVisualiza; }
    void setImprimeVisualiza(const QString& valor) override { imprimeVisualiza = valor; }
    QDate ImpressaoBoletoDataBase() const override { return impressaoBoletoDataBase; }
    void setImpressaoBoletoDataBase(const QDate& valor) override { impressaoBoletoDataBase = valor; }
    QString ImpressaoBoletoJustificativa() const override { return impressaoBoletoJustificativa; }
    void setImpressaoBoletoJustificativa(const QString& valor) override { impressaoBoletoJustificativa = valor; }
    int ImpressaoBoletoValorDocumento() const override { return impressaoBoletoValorDocumento; }
    void setImpressaoBoletoValorDocumento(int valor) override { impressaoBoletoValorDocumento = valor; }
    int BoletosNovos() const override { return boletosNovos; }
    QVariant TituloAtual(const QString& coluna) const override { return tituloAtual.value(coluna.toUpper()); }
    void InsereInconsistencia(const QString& mensagem, double titulo) override
    {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral(
            "INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
            "SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, "
            ":SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsFloat(titulo);
        q.ParamByName(QStringLiteral("MENSAGEM")).setAsString(mensagem);
        q.ExecSQL();
    }
    bool vMostrouTelaImpressaoBoleto() const override { return mostrouTelaImpressaoBoleto; }
    void setVMostrouTelaImpressaoBoleto(bool valor) override { mostrouTelaImpressaoBoleto = valor; }
    bool vErroHomologacao() const override { return erroHomologacao; }
    void setVErroHomologacao(bool valor) override { erroHomologacao = valor; }
    void ReabreTituloReceberBoleto() override { ++reaberturasBoleto; }
};
