#include "receivables/RelatorioTitulosReceber.h"

#include "framework/routines/Sessao.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportColumns.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSysData.h"

namespace {
constexpr ReportColumn kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 10, false},          {"Chave", "CHAVE", 16, false},
    {"Esp.", "CODIGO_ESPECIE", 10, false},          {"Número", "NUMERO_TITULO", 28, false},
    {"Favorecido", "DESCRICAO_TITULO", 78, false},  {"Emissão", "DATA_EMISSAO", 20, false},
    {"Vencimento", "DATA_VENCIMENTO", 20, false},   {"Vr. Original", "VALOR", 28, true},
    {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 28, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 28, true},
};

QString marca(bool marcado, const QString& texto)
{
    return (marcado ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + texto;
}
} // namespace

RelatorioTitulosReceber::RelatorioTitulosReceber(::DataSet& titulos)
{
    Name = QStringLiteral("ppRelatorio");
    Orientation = PageOrientation::Landscape;
    TopMargin = BottomMargin = LeftMargin = RightMargin = 6.35;
    const double largura = bandWidth();
    QRLabel1->Caption = QStringLiteral("Listagem de Títulos a Receber");
    QRLabel1->Width = largura - QRLabel1->Left;
    DataSet = &titulos;

    ReportBand* titulo = addBand(BandType::Title, 7, QStringLiteral("ppTitleBand"));
    ppAbertos = titulo->addLabel(0, 1, 25, 5, marca(true, QStringLiteral("Abertos")));
    ppLiquidados = titulo->addLabel(27, 1, 28, 5, marca(false, QStringLiteral("Liquidados")));
    ppVencidos = titulo->addLabel(57, 1, 26, 5, marca(false, QStringLiteral("Vencidos")));
    ppEmpresa = titulo->addLabel(90, 1, largura - 90, 5, QStringLiteral("Empresa:"));

    ReportBand* cabecalho = addBand(BandType::ColumnHeader, 6, QStringLiteral("ppHeaderBand"));
    ReportBand* detalhe = addBand(BandType::Detail, 5, QStringLiteral("ppDetailBand"));
    ReportBand* resumo = addBand(BandType::Summary, 7, QStringLiteral("ppSummaryBand"));
    addReportColumns(*cabecalho, *detalhe, *resumo, &titulos, kColunas, QStringLiteral("##,##0.00"));
    resumo->addLabel(0, 1, 30, 5, QStringLiteral("Total"));
    cabecalho->addHLine(0, largura, 5.8);

    QRShape1->Width = largura;
    QRShape2->Width = largura;
    QRLabel5->Left = largura - 130;
    QRSysData1->Left = largura - 114;
    QRLabel6->Left = largura - 34;
    QRSysData2->Left = largura - 20;
    ppUsuario = QRBand4->addLabel(82, 2, 60, 5, QStringLiteral("Usuário: "));
    ppUsuario->Font.setPointSize(QRLabel4->Font.pointSize());
}

void RelatorioTitulosReceber::MarcaEstados(bool abertos, bool liquidados, bool vencidos, const QString& empresa)
{
    ppAbertos->Caption = marca(abertos, QStringLiteral("Abertos"));
    ppLiquidados->Caption = marca(liquidados, QStringLiteral("Liquidados"));
    ppVencidos->Caption = marca(vencidos, QStringLiteral("Vencidos"));
    ppEmpresa->Caption = QStringLiteral("Empresa: ") + empresa;
}

void RelatorioTitulosReceber::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    ppUsuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco().trimmed();
}
