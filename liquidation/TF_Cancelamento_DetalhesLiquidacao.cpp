/*
 * Shows the two sides of one offset transaction in read-only grids, receivables above payables.
 * The constructor prepares both queries and has grade build a grid over each; FormShow then runs
 * them with the id held in m_transacao. The id must therefore be set before the form is shown, and
 * a later change takes effect at the next showing.
 */
#include "liquidation/TF_Cancelamento_DetalhesLiquidacao.h"

#include "host/LibraryGlobals.h"
#include "liquidation/CancelamentoLiquidacaoSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One column layout serves both queries, which differ in two field names: the client's name and
// the settled value. liquidado also picks its own caption: VALOR_LIQUIDADO gives "Valor
// Liquidado", and another name gives "Valor Liquidado Compensação".
DBGrid* grade(QWidget* dono, Query* q, const QString& cliente, const QString& liquidado)
{
    auto* g = new DBGrid(dono);
    const QString data = u"dd/mm/yyyy"_s;
    const QString valor = u"##,###,##0.00"_s;
    const QString rodape = u"#,0.00;-#,0.00"_s;
    g->addColumns({
        {.field = u"CODIGO_ESPECIE"_s, .caption = u"Espécie"_s, .width = 60},
        {.field = u"CHAVE"_s, .caption = u"Chave"_s, .width = 70},
        {.field = u"NUMERO_TITULO"_s, .caption = u"Título"_s, .width = 110},
        {.field = u"DATA_EMISSAO"_s, .caption = u"Emissão"_s, .width = 80, .displayFormat = data},
        {.field = u"DATA_VENCIMENTO"_s, .caption = u"Vencimento"_s, .width = 80, .displayFormat = data},
        {.field = cliente, .caption = u"Cliente"_s, .width = 200},
        {.field = u"CIFRA"_s, .caption = u"Moeda"_s, .width = 50},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 100, .displayFormat = valor, .footer = GridSummary::Sum,
         .footerFormat = rodape},
        {.field = liquidado, .caption = liquidado == u"VALOR_LIQUIDADO"_s ? u"Valor Liquidado"_s : u"Valor Liquidado Compensação"_s,
         .width = 170, .displayFormat = valor, .footer = GridSummary::Sum, .footerFormat = rodape},
    });
    g->setShowFooter(true);
    g->setReadOnly(true);
    g->setRowSelect(true);
    g->setEmptyText(u"<Sem dados para exibição>"_s);
    g->setDataSource(new DataSource(q, dono));
    return g;
}

} // namespace

// Both queries are made in the initializer list, so they already exist when grade hands them to
// the grids. The form owns them through unique_ptr; the grids and data sources only refer to them.
TF_Cancelamento_DetalhesLiquidacao::TF_Cancelamento_DetalhesLiquidacao(QWidget* parent)
    : TF_Single_Form(parent), Q_Receber(std::make_unique<Query>(&DataBase())), Q_Pagar(std::make_unique<Query>(&DataBase()))
{
    setObjectName(u"F_Cancelamento_DetalhesLiquidacao"_s);
    setCaption(u"Detalhes da Liquidação por Compensação Financeira (Encontro de Contas)"_s);
    Q_Receber->Name = u"Q_Receber"_s;
    Q_Receber->SQL.setText(CancelamentoLiquidacaoSql::DetalhesReceber());
    Q_Pagar->Name = u"Q_Pagar"_s;
    Q_Pagar->SQL.setText(CancelamentoLiquidacaoSql::DetalhesPagar());
    resize(1000, 560);

    auto* detalhes = new QGroupBox(u"Detalhes"_s, this);
    auto* l1 = new QVBoxLayout(detalhes);
    grdReceber = grade(this, Q_Receber.get(), u"NOME_FANTAZIA"_s, u"VALOR_LIQUIDADO_COMPENSACAO"_s);
    l1->addWidget(grdReceber);
    auto* pagar = new QGroupBox(u"Títulos a Pagar Compensados"_s, this);
    auto* l2 = new QVBoxLayout(pagar);
    grdPagar = grade(this, Q_Pagar.get(), u"NOME_CLIENTE"_s, u"VALOR_LIQUIDADO"_s);
    l2->addWidget(grdPagar);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 8);
    corpo->addWidget(detalhes, 1);
    corpo->addWidget(pagar, 1);
    ClientLayout()->addLayout(corpo, 1);
}

TF_Cancelamento_DetalhesLiquidacao::~TF_Cancelamento_DetalhesLiquidacao()
{
    // The grids read the queries while they go: they go first.
    delete grdReceber;
    delete grdPagar;
}

void TF_Cancelamento_DetalhesLiquidacao::FormShow()
{
    TF_Single_Form::FormShow();
    // Both statements take the same parameter name, so one loop serves them. Closing first lets a
    // form shown again for another transaction read its rows anew.
    for (Query* q : {Q_Receber.get(), Q_Pagar.get()}) {
        q->Close();
        q->ParamByName(u"id_transacao_liquidacao"_s).setAsInteger(m_transacao);
        q->Open();
    }
}
