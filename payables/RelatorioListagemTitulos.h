// The listing of a title register: the situation marks and company of the search in the title band,
// one line per title with its amounts, the totals, and the footer with the user's name, all laid
// out on landscape paper.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"
#include "platform/report/ReportColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>

class DataSet;
class ReportLabel;

class RelatorioListagemTitulos : public TF_Relatorio_Default
{
public:
    /// The situation marks and the company of the search; the user in the footer.
    ReportLabel *ppAbertos = nullptr, *ppLiquidados = nullptr, *ppVencidos = nullptr;
    ReportLabel* ppEmpresa = nullptr;
    ReportLabel* ppUsuario = nullptr;

protected:
    struct Desenho
    {
        QString titulo;
        std::span<const ReportColumn> colunas;
        /// Marks after "Abertos", "Liquidados" and "Vencidos", in order.
        QStringList outrasSituacoes;
        double esquerdaEmpresa = 0;
        /// All four page margins, when the listing does not keep the default ones.
        std::optional<double> margem;
        bool usuarioSemBrancos = false;
    };

    RelatorioListagemTitulos(::DataSet& titulos, const Desenho& desenho);

    /// The situation marks in the order they stand, then the company text.
    void MarcaSituacoes(std::initializer_list<bool> marcadas, const QString& empresa);
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;

    /// Every situation mark, in order.
    QList<ReportLabel*> m_marcas;

private:
    QStringList m_situacoes;
    bool m_usuarioSemBrancos = false;
};
