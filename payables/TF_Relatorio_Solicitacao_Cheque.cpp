#include "payables/TF_Relatorio_Solicitacao_Cheque.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

namespace {
struct Coluna
{
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;
};
constexpr Coluna kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 10, false},          {"Chave", "SEQUENCIAL_TITULO_PAGAR", 15, false},
    {"Esp.", "CODIGO_ESPECIE", 10, false},          {"Número", "NUMERO_TITULO", 25, false},
    {"Fornecedor", "RAZAO_SOCIAL_FORNECEDOR", 50, false}, {"Vencimento", "DATA_VENCIMENTO", 20, false},
    {"Valor", "VALOR", 22, true},                   {"Mora", "VALOR_MORA", 18, true},
    {"Desconto", "VALOR_DESCONTO", 20, true},
};
const QString kMascara = QStringLiteral("##,##0.00");
} // namespace

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque()
    : m_relatorio(std::make_unique<Query>(&DataBase()))
{
    Name = QStringLiteral("F_Relatorio_Solicitacao_Cheque");
    Q_Relatorio = m_relatorio.get();
    Q_Relatorio->Name = QStringLiteral("Q_Relatorio");
    QRLabel1->Caption = QStringLiteral("Solicitação de Cheque");
    DataSet = Q_Relatorio;

    ReportBand* cabecalho = addBand(BandType::ColumnHeader, 6, QStringLiteral("ColumnHeaderBand1"));
    ReportBand* detalhe = addBand(BandType::Detail, 5, QStringLiteral("DetailBand1"));
    ReportBand* resumo = addBand(BandType::Summary, 7, QStringLiteral("SummaryBand1"));
    double x = 0;
    for (const Coluna& c : kColunas) {
        ReportLabel* l = cabecalho->addLabel(x, 1, c.largura, 5, QString::fromUtf8(c.titulo));
        ReportDBText* t = detalhe->addDBText(x, 0, c.largura, 5, Q_Relatorio, QLatin1String(c.campo));
        if (c.valor) {
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
            t->Alignment = Qt::AlignRight | Qt::AlignTop;
            t->Mask = kMascara;
            ReportSum* s = resumo->addSum(x, 1, c.largura, 5, Q_Relatorio, QLatin1String(c.campo));
            s->Mask = kMascara;
            s->Alignment = Qt::AlignRight | Qt::AlignTop;
        } else if (QLatin1String(c.campo).startsWith(QLatin1String("DATA_"))) {
            t->Mask = QStringLiteral("dd/mm/yyyy");
        }
        x += c.largura;
    }
    resumo->addLabel(0, 1, 30, 5, QStringLiteral("Total"));
    cabecalho->addHLine(0, x, 5.8);
}

TF_Relatorio_Solicitacao_Cheque::~TF_Relatorio_Solicitacao_Cheque() = default;
