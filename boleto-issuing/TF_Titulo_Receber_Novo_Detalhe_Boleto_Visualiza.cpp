/*
 * Builds a read-only detail form for the title in the given data source. One table of captions and
 * column names drives the layout: the constructor walks it once and places a caption and a
 * data-bound text per entry. Each text takes its column name as object name, which is how Rotulo
 * finds it later.
 */
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"

#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
// One entry of the form. The caption is decoded as UTF-8 because it can carry accents; the column
// name is plain ASCII.
struct Campo
{
    const char* rotulo;
    const char* campo;
};

// Two columns of label and value, read left to right.
constexpr Campo kCampos[] = {
    {"Chave", "SEQUENCIAL_TITULO_RECEBER"},
    {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
    {"Empresa", "RAZAO_SOCIAL_EMPRESA"},
    {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
    {"Número", "NUMERO_TITULO"},
    {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
    {"Emitente", "EMITENTE"},
    {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
    {"Empenho", "DESCRICAO_EMPENHO"},
    {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
    {"Banco", "NOME_BANCO"},
    {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
    {"Conta Corrente", "NOME_CONTA_CORRENTE"},
    {"Emissão", "DATA_EMISSAO"},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"},
    {"Vencimento", "DATA_VENCIMENTO"},
    {"Moeda", "DESCRICAO_INDICE"},
    {"Valor", "VALOR"},
    {"Multa", "MULTA"},
    {"Mora Diária", "MORA_DIARIA"},
    {"Desconto", "DESCONTO"},
    {"Abatimento", "ABATIMENTO"},
    {"Valor Atualizado", "VALOR_ATUALIZADO"},
    {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
    {"Observação", "DESC_OBSERVACAO"},
};
} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(DataSource* titulos,
                                                                                                 QWidget* parent)
    : TF_Consult_Form5(parent)
{
    setCaption(QStringLiteral("Detalhes Título Receber"));
    B_Localiza->hide();
    b_detalhe->hide();
    b_imprime->hide();
    resize(720, 420);
    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    // The 25 entries give (25 - 1) / 2 + 1 = 13: indexes 0 to 12 fill the left column, 13 to 23
    // fill rows 0 to 10 on the right, and the observation takes row 13. It has to stay last in the
    // table, since elsewhere it would use up an index and leave a gap.
    const int metade = (std::size(kCampos) - 1) / 2 + 1; // the observation gets a line of its own
    int i = 0;
    for (const Campo& c : kCampos) {
        const bool observacao = QByteArray(c.campo) == "DESC_OBSERVACAO";
        const int linha = observacao ? metade : i % (metade);
        const int coluna = observacao ? 0 : (i < metade ? 0 : 2);
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo));
        auto* valor = new DBText;
        valor->setObjectName(QString::fromLatin1(c.campo));
        valor->setDataSource(titulos);
        valor->setDataField(QString::fromLatin1(c.campo));
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setMinimumWidth(200);
        valor->setWordWrap(observacao);
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(valor, linha, coluna + 1, 1, observacao ? 3 : 1);
        ++i;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The empty row below the observation takes the spare height, so the lines above stay packed
    // at the top.
    g->setRowStretch(metade + 1, 1);
    ClientLayout()->addWidget(corpo, 1);
}

DBText* TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Rotulo(const QString& field) const
{
    // The search goes by object name, so the field must be spelled exactly as in the table, upper
    // case included.
    return findChild<DBText*>(field);
}
