// The printed list of the credit register, analytic (each credit with the titles, cheques and returns
// that identify it, one group per bank movement kept on one page) or synthetic (one line per credit).
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <memory>

class Query;

/// The header lines, as the register's filter shows them.
struct CabecalhoIdentificacaoCredito
{
    QString empresa;
    QString conta;
    QString banco;
    QString agencia;
    QString periodo;
    QString usuario;
};

class RelatorioIdentificacaoCredito : public TF_Relatorio_Default
{
public:
    enum class Tipo { Analitico, Sintetico };

    /// lista: the register's credits (stays the caller's). The analytic report owns its three
    /// sub-lists and opens them for each credit.
    RelatorioIdentificacaoCredito(Query& lista, Tipo tipo);
    ~RelatorioIdentificacaoCredito() override;

    ReportLabel* ppLbEmpresa = nullptr;
    ReportLabel* ppLbConta = nullptr;
    ReportLabel* ppLbBanco = nullptr;
    ReportLabel* ppLbAgencia = nullptr;
    ReportLabel* ppLbPeriodo = nullptr;
    ReportLabel* ppLbUsuario = nullptr;

    /// Analytic only (null in the synthetic report).
    Query* Q_Rel_Titulo = nullptr;
    Query* Q_Rel_Cheque = nullptr;
    Query* Q_Rel_Devolucao = nullptr;
    ReportBand* ppSubTitulos = nullptr;
    ReportBand* ppSubCheques = nullptr;
    ReportBand* ppSubDevolucoes = nullptr;

    /// Gives the header lines before each preparation (after the logo is loaded).
    std::function<CabecalhoIdentificacaoCredito()> Cabecalho;

    void PreencheCabecalho(const CabecalhoIdentificacaoCredito& c);
    /// ppDetailBand3BeforePrint: the sub-lists of the credit about to print; titles and cheques print
    /// only when they have rows.
    void AbreSubListas();

protected:
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;

private:
    void CriaCabecalho(bool captionsNoCabecalho);
    void CriaLinha(ReportBand* banda, double top);
    void CriaCaptions(ReportBand* banda, double top);
    void CriaTotal(bool comLinha);
    void CriaSubRelatorios(ReportBand* detalhe);

    Query& m_lista;
    std::unique_ptr<Query> m_titulo;
    std::unique_ptr<Query> m_cheque;
    std::unique_ptr<Query> m_devolucao;
};
