/*
 * Shows both sides of a financial offsetting for one payment transaction: the payable titles it
 * settled above, and the receivable titles used against them below. The constructor does all the
 * work, building two grids of the same shape and then opening one query for each with the
 * transaction's key. Both grids are read-only and total their value columns in the footer.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"

#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The payable titles of the transaction settled by an offsetting, named by the supplier's customer row.
constexpr auto kSqlDetalhe = R"(SELECT /*PRG# 3739*/ T.SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_PAGAR,
       T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, C.RAZAO_SOCIAL FAVORECIDO, I.CIFRA, T.VALOR, P.VALOR_LIQUIDO
  FROM KORVA_FIN.TRANSACAO_RECEBER_PAGAR R, KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E, KORVA_FIN.PAGAMENTO_FATURA P,
       KORVA_FIN.TITULO_PAGAR T, KORVA_VEN.ENTIDADE EN, KORVA_FIN.CLIENTE C, KORVA_FIN.INDICE I
 WHERE R.ID_TRANSACAO_PAGAMENTO = :id_transacao_pagamento
   AND E.ID_TRANSACAO_PAGAMENTO = R.ID_TRANSACAO_PAGAMENTO
   AND P.ID_PAGAMENTO_FATURA = E.ID_PAGAMENTO_FATURA
   AND P.ORIGEM_LANCAMENTO = 'LTP'
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND T.CODIGO_FORNECEDOR = EN.ID_ENTIDADE(+)
   AND EN.ID_ENTIDADE = C.ID_ENTIDADE(+)
   AND T.CODIGO_INDICE = I.CODIGO_INDICE
 GROUP BY T.SEQUENCIAL_ESPECIE_TITULO, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
          C.RAZAO_SOCIAL, I.CIFRA, T.VALOR, P.VALOR_LIQUIDO
 ORDER BY T.SEQUENCIAL_TITULO_PAGAR)";

// The receivable titles the liquidations tied to the transaction settled.
constexpr auto kSqlCompensados = R"(SELECT /*PRG# 3739*/ TR.SEQUENCIAL_ESPECIE_TITULO CODIGO_ESPECIE, TR.SEQUENCIAL_TITULO_RECEBER,
       TR.NUMERO_TITULO, TR.DATA_EMISSAO, C.RAZAO_SOCIAL CLIENTE, I.CIFRA, L.VALOR_BRUTO VALOR, RF.VALOR_LIQUIDO
  FROM KORVA_FIN.TRANSACAO_RECEBER_PAGAR R, KORVA_FIN.TRANSACAO_LIQUIDACAO TL, KORVA_FIN.TRANSACAO_TITULO_RECEBER L,
       KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS B, KORVA_FIN.RECEBIMENTO_FATURA RF, KORVA_FIN.TITULO_RECEBER TR,
       KORVA_FIN.CLIENTE C, KORVA_FIN.INDICE I
 WHERE R.ID_TRANSACAO_PAGAMENTO = :id_transacao_pagamento
   AND TL.ID_TRANSACAO_LIQUIDACAO = R.ID_TRANSACAO_LIQUIDACAO
   AND L.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO
   AND B.ID_TRANSACAO_TITULO_RECEBER = L.ID_TRANSACAO_TITULO_RECEBER
   AND RF.SEQUENCIAL_RECEBIMENTO_FATURA = B.SEQUENCIAL_RECEBIMENTO_FATURA
   AND RF.SEQUENCIAL_RECEBIMENTO_FATURA = R.SEQUENCIAL_RECEBIMENTO_FATURA
   AND TR.SEQUENCIAL_TITULO_RECEBER = L.SEQUENCIAL_TITULO_RECEBER
   AND TR.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
   AND TR.CODIGO_INDICE = I.CODIGO_INDICE
 GROUP BY TR.SEQUENCIAL_ESPECIE_TITULO, TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.DATA_EMISSAO, C.RAZAO_SOCIAL,
          I.CIFRA, L.VALOR_BRUTO, RF.VALOR_LIQUIDO
 ORDER BY TR.SEQUENCIAL_TITULO_RECEBER)";

} // namespace

// The transaction key is fixed at construction, and both queries are opened before the constructor
// returns. A failing query therefore throws out of the constructor, and no form is created.
TF_Pagamento_Titulo_Novo_Delathe_Liquidacao::TF_Pagamento_Titulo_Novo_Delathe_Liquidacao(double transacao, QWidget* parent)
    : Form(parent), id_transacao_pagamento(transacao)
{
    setObjectName(QStringLiteral("F_Pagamento_Titulo_Novo_Delathe_Liquidacao"));
    setCaption(QStringLiteral("Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)"));
    resize(980, 560);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    const QString valor = QStringLiteral(",0.00");
    // Builds one titled grid and adds it to the column of the form. The two calls differ in the
    // key field, the person column and the caption of the settled value; the rest is shared, so a
    // change here affects both grids.
    const auto grade = [&](const QString& titulo, const QString& chave, const QString& pessoa, const QString& liquidado) {
        auto* grupo = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(grupo);
        auto* g = new DBGrid(grupo);
        // pessoa is both the caption and the switch for the field: "Fornecedor" reads FAVORECIDO,
        // any other text reads CLIENTE. Changing the caption passed in would also change the
        // column that is read.
        g->addColumns({
            {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
            {.field = chave, .caption = QStringLiteral("Chave"), .width = 70},
            {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 100},
            {.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 80,
             .displayFormat = QStringLiteral("dd/mm/yyyy")},
            {.field = pessoa == QLatin1String("Fornecedor") ? QStringLiteral("FAVORECIDO") : QStringLiteral("CLIENTE"),
             .caption = pessoa, .width = 260},
            {.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50},
            {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 110, .displayFormat = valor,
             .footer = GridSummary::Sum, .footerFormat = valor},
            {.field = QStringLiteral("VALOR_LIQUIDO"), .caption = liquidado, .width = 190, .displayFormat = valor,
             .footer = GridSummary::Sum, .footerFormat = valor},
        });
        g->setShowFooter(true);
        g->setReadOnly(true);
        l->addWidget(g);
        corpo->addWidget(grupo, 1);
        return g;
    };
    cxGridDetalhe = grade(QStringLiteral(" Detalhes "), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QStringLiteral("Fornecedor"),
                          QStringLiteral("Valor Liquidado Compensação"));
    cxGridCompensacao = grade(QStringLiteral(" Título a Receber Compensados "), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                              QStringLiteral("Cliente"), QStringLiteral("Valor Liquidado"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    B_Sair = new SpeedButton(QStringLiteral("&Sair"));
    B_Sair->setFixedSize(80, 24);
    rodape->addWidget(B_Sair);
    corpo->addLayout(rodape);
    ClientLayout()->addLayout(corpo, 1);
    connect(B_Sair, &SpeedButton::clicked, this, guarded([this] { B_SairClick(); }));

    // Ties a query to a grid that already exists, so the calls come after both grids are built.
    // The form's member owns the query, while the data source gets a plain pointer to it and has
    // the form as parent. Inside this lambda, grade is the grid parameter and not the builder
    // above.
    const auto abre = [&](std::unique_ptr<Query>& q, const char* nome, const char* sql, DBGrid* grade) {
        q = std::make_unique<Query>(&DataBase());
        q->Name = QLatin1String(nome);
        q->SQL.setText(QString::fromUtf8(sql));
        // Set before Open so that it runs on this first opening; the fields it formats are looked
        // up in the opened result, so both queries must return VALOR and VALOR_LIQUIDO.
        q->AfterOpen = [](DataSet& d) {
            for (const char* campo : {"VALOR", "VALOR_LIQUIDO"})
                d.FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral(",0.00");
        };
        q->ParamByName(QStringLiteral("id_transacao_pagamento")).setAsFloat(transacao);
        q->Open();
        grade->setDataSource(new DataSource(q.get(), this));
    };
    // The GROUP BY has no aggregate and serves to drop repeated rows. With two liquidations tied
    // to the transaction, the join returns a payable title of 500 twice; grouping leaves one row,
    // so the footer adds 500 and not 1000. The outer joins keep a title whose supplier has no
    // customer row, with an empty name.
    abre(Q_Detalhe, "Q_Detalhe", kSqlDetalhe, cxGridDetalhe);
    // The receipt must match both the liquidation's own settlement and the link to the payment
    // transaction, so receipts of the same liquidation that are not tied to this transaction stay
    // out.
    abre(Q_Titulo_Compensacao, "Q_Titulo_Compensacao", kSqlCompensados, cxGridCompensacao);
}

// Defined here, where Query.h is included, because destroying a unique_ptr to Query needs the
// complete type.
TF_Pagamento_Titulo_Novo_Delathe_Liquidacao::~TF_Pagamento_Titulo_Novo_Delathe_Liquidacao() = default;
