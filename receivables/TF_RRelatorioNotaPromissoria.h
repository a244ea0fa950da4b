// The promissory note: one note per receivable title on a page of its own size, with the due date and
// the amount in words, the beneficiary, the issuer and, below it, the titles whose receipt it stands
// for. Fed by the title keys under key 0 of the IN-clause table, or by one liquidation transaction.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"
#include "framework/text/TExtenso.h"

#include <QVariant>

#include <memory>

class Query;
class ReportLabel;

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default
{
public:
    TF_RRelatorioNotaPromissoria();
    ~TF_RRelatorioNotaPromissoria() override;

    Query* Q_Relatorio = nullptr;
    Query* Q_Titulos = nullptr;
    /// The statement of the transaction feed.
    QString Q_Relaorio_Parameter;
    TExtenso Extenso1{ExtensoMoeda::Real()};
    TExtenso Extenso2{ExtensoMoeda::Nenhuma()};

    ReportBand* DetailBand1 = nullptr;
    ReportLabel* Linha1ExtensoData = nullptr;
    ReportLabel* Linha2ExtensoData = nullptr;
    ReportLabel* Linha1ValorExtenso = nullptr;
    ReportLabel* Linha2ValorExtenso = nullptr;
    ReportLabel* qrl_mensagem = nullptr;

    /// The key feed: Q_Relatorio closed and opened on the keys under key 0.
    void AbreChaves();
    /// The transaction feed: the transaction statement into Q_Relatorio, opened on that transaction,
    /// and Q_Titulos on its first row.
    void AbreTransacao(const QVariant& idTransacaoRecebimento);

    /// text followed by " *" filling, word-wrapped at the label's width in its font: its two lines,
    /// each followed by more filling (the labels cut what does not fit).
    static std::pair<QString, QString> LinhasPreenchidas(const ReportLabel& label, const QString& texto);
    /// The due date in words: "<day> dia(s) do mês de <month> do ano de <year>".
    QString ExtensoData(const QString& dia, const QString& mes, const QString& ano) const;

private:
    void DetailBand1BeforePrint();
    std::unique_ptr<Query> m_relatorio;
    std::unique_ptr<Query> m_titulos;
};
