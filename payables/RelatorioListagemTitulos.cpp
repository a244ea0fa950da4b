/*
 * Lays out the landscape listing that concrete title listings share, from a Desenho holding the
 * title, the columns, the extra situation marks and the margins. The constructor creates the mark
 * labels with default ticks, and the derived class later calls MarcaSituacoes to show the real
 * search. The user name is filled in just before printing. m_situacoes keeps the plain texts and
 * m_marcas their labels under the same index, so a caption can be rebuilt from its text at any
 * time.
 */
#include "payables/RelatorioListagemTitulos.h"

#include "framework/routines/Sessao.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSysData.h"

namespace {

QString marca(bool marcado, const QString& texto)
{
    return (marcado ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + texto;
}

struct Posicao
{
    double esquerda;
    double largura;
};
// Start and width of each mark. There are four places and the last ends at 109, so a listing that
// uses the fourth needs its esquerdaEmpresa beyond that.
constexpr Posicao kPosicoesMarcas[] = {{0, 25}, {27, 28}, {57, 26}, {85, 24}};

} // namespace

RelatorioListagemTitulos::RelatorioListagemTitulos(::DataSet& titulos, const Desenho& desenho)
    : m_situacoes({QStringLiteral("Abertos"), QStringLiteral("Liquidados"), QStringLiteral("Vencidos")}),
      m_usuarioSemBrancos(desenho.usuarioSemBrancos)
{
    // The three fixed situations come first, which is what lets ppAbertos, ppLiquidados and
    // ppVencidos be taken from indexes 0 to 2 below.
    m_situacoes += desenho.outrasSituacoes;
    Name = QStringLiteral("ppRelatorio");
    // Orientation and margins both come before bandWidth(), because everything below is sized from
    // its result.
    Orientation = PageOrientation::Landscape;
    if (desenho.margem)
        TopMargin = BottomMargin = LeftMargin = RightMargin = *desenho.margem;
    // The base laid its bands out for portrait paper: header and footer are stretched to the new width.
    const double largura = bandWidth();
    QRLabel1->Caption = desenho.titulo;
    QRLabel1->Width = largura - QRLabel1->Left;
    DataSet = &titulos;

    ReportBand* titulo = addBand(BandType::Title, 7, QStringLiteral("ppTitleBand"));
    // A situation beyond the fourth gets no label. Until MarcaSituacoes is called, only "Abertos"
    // is ticked.
    for (qsizetype i = 0; i < m_situacoes.size() && i < qsizetype(std::size(kPosicoesMarcas)); ++i)
        m_marcas << titulo->addLabel(kPosicoesMarcas[i].esquerda, 1, kPosicoesMarcas[i].largura, 5,
                                     marca(i == 0, m_situacoes[i]));
    ppAbertos = m_marcas[0];
    ppLiquidados = m_marcas[1];
    ppVencidos = m_marcas[2];
    ppEmpresa = titulo->addLabel(desenho.esquerdaEmpresa, 1, largura - desenho.esquerdaEmpresa, 5,
                                 QStringLiteral("Empresa:"));

    ReportBand* cabecalho = addBand(BandType::ColumnHeader, 6, QStringLiteral("ppHeaderBand"));
    ReportBand* detalhe = addBand(BandType::Detail, 5, QStringLiteral("ppDetailBand"));
    ReportBand* resumo = addBand(BandType::Summary, 7, QStringLiteral("ppSummaryBand"));
    addReportColumns(*cabecalho, *detalhe, *resumo, &titulos, desenho.colunas, QStringLiteral("##,##0.00"));
    resumo->addLabel(0, 1, 30, 5, QStringLiteral("Total"));
    cabecalho->addHLine(0, largura, 5.8);

    // The footer: product line, issue time, page and, last, the user.
    QRShape1->Width = largura;
    QRShape2->Width = largura;
    QRLabel5->Left = largura - 130;
    QRSysData1->Left = largura - 114;
    QRLabel6->Left = largura - 34;
    QRSysData2->Left = largura - 20;
    ppUsuario = QRBand4->addLabel(82, 2, 60, 5, QStringLiteral("Usuário: "));
    ppUsuario->Font.setPointSize(QRLabel4->Font.pointSize());
}

void RelatorioListagemTitulos::MarcaSituacoes(std::initializer_list<bool> marcadas, const QString& empresa)
{
    qsizetype i = 0;
    for (bool marcada : marcadas) {
        // Extra values are ignored, and marks without a value keep their current caption. With
        // {true, false} the first mark is ticked, the second is cleared and the others stay as
        // they were.
        if (i < m_marcas.size())
            m_marcas[i]->Caption = marca(marcada, m_situacoes[i]);
        ++i;
    }
    ppEmpresa->Caption = QStringLiteral("Empresa: ") + empresa;
}

void RelatorioListagemTitulos::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    // Read at print time rather than in the constructor, after the base has done its own
    // preparation.
    const QString usuario = UsuarioBanco();
    ppUsuario->Caption = QStringLiteral("Usuário: ") + (m_usuarioSemBrancos ? usuario.trimmed() : usuario);
}
