/*
 * Builds the window for returning goods from one outgoing invoice. Everything starts at
 * posiciona(): the invoice gives the order, customer and company, and these in turn feed the
 * parameters of the queries opened after it. Until then the lists are only prepared, with their
 * SQL set. The clerk removes lines from the item list with one button, while the other hands
 * control to a callback set by the host.
 */
#include "hostsim/windows/DevolucaoMercadoria.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
constexpr auto kSqlEmpresa = "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA";
// The totals follow the order as recorded: this stand-in keeps no prices of its own. Each line offers
// what was sold and not yet returned; the return's discount is the clerk's to type (none at first).
constexpr auto kSqlItens =
    "SELECT I.SEQUENCIAL_PRODUTO, I.QUANTIDADE - NVL(I.QUANTIDADE_DEVOLVIDA, 0) QUANTIDADE, 0.0 DESCONTO, "
    "I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_CAIXAS, "
    "I.VALOR_UNITARIO, I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, "
    "I.VALOR_UNITARIO_TABELA, "
    "(SELECT NVL(SUM(D.DESCONTO), 0) FROM KORVA_VEN.ITEM_PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO) "
    "TOTAL_DESCONTO, (SELECT NVL(SUM(N.VALOR_TOTAL), 0) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = "
    "I.SEQUENCIAL_PEDIDO) TOTAL_GERAL FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
    "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
// The columns the instruction batch lists and adds from.
constexpr auto kSqlTitulos =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\", "
    "T.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", "
    "T.VALOR \"Valor\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, "
    "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
    "FROM KORVA_FIN.V_TITULO_RECEBER T WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN "
    "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
    "WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
constexpr auto kSqlParametros = "SELECT * FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
// COUNT gives 0, not null, when the order has no distribution rows, so DISTRIBUIDOS can be read as
// a number without a null check.
constexpr auto kSqlNota = "SELECT N.SEQUENCIAL_PEDIDO, N.CODIGO_CLIENTE, N.CODIGO_EMPRESA, N.VALOR_TOTAL, "
                          "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
                          "N.SEQUENCIAL_PEDIDO) DISTRIBUIDOS FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA";
} // namespace

// The combo box, check box, radio groups and SpeedButton4 already exist in the base class and are
// only placed here; the grid, its data source and B_Assistente are created here. The database
// pointer is kept for the query posiciona() runs on its own.
DevolucaoMercadoria::DevolucaoMercadoria(Database* db, QWidget* parent) : TF_DevolucaoMercadoria(db, parent), m_db(db)
{
    resize(640, 420);
    Q_Empresa->SQL.setText(QString::fromUtf8(kSqlEmpresa));
    Q_WorkItemPedido->SQL.setText(QString::fromUtf8(kSqlItens));
    // The returned items are the window's own list: taking one out never touches the order.
    Q_WorkItemPedido->CachedUpdates = true;
    // Only the text is set; this class's constructor and posiciona() do not open the query.
    // Whoever opens it must first give SEQUENCIAL_PEDIDO the order number, normally the one
    // posiciona() stored.
    Q_InstrucaoTitulo->SQL.setText(QString::fromUtf8(kSqlTitulos));
    Q_Parametros->SQL.setText(QString::fromUtf8(kSqlParametros));
    DS_WorkItemPedido = new DataSource(Q_WorkItemPedido, this);

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Empresa")), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1);
    g->addWidget(CheckBox1, 0, 2);
    AdrockRadioGroup1->setColumns(2);
    g->addWidget(AdrockRadioGroup1, 1, 0, 1, 2);
    g->addWidget(AdrockRadioGroup2, 1, 2);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns({{.field = QStringLiteral("SEQUENCIAL_PRODUTO"), .caption = QStringLiteral("Produto"), .width = 90},
                         {.field = QStringLiteral("QUANTIDADE"), .caption = QStringLiteral("Quantidade"), .width = 110},
                         {.field = QStringLiteral("DESCONTO"), .caption = QStringLiteral("Desconto"), .width = 110}});
    DBGrid1->setDataSource(DS_WorkItemPedido);
    DBGrid1->setReadOnly(true);
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    B_Assistente = new SpeedButton(QStringLiteral("Assistente"), this);
    h->addWidget(SpeedButton4);
    h->addStretch(1);
    h->addWidget(B_Assistente);
    v->addLayout(h);

    connect(SpeedButton4, &QAbstractButton::clicked, this, guarded([this] {
                // A click with the list closed or already empty does nothing, since there is no
                // current row to delete.
                if (Q_WorkItemPedido->Active() && !Q_WorkItemPedido->IsEmpty())
                    Q_WorkItemPedido->Delete();
            }));
    connect(B_Assistente, &QAbstractButton::clicked, this, guarded([this] {
                // Without a callback the button does nothing; calling an empty std::function would
                // throw.
                if (AoAssistente)
                    AoAssistente();
            }));
}

// The grid goes before the data source it is bound to. Both are children of the window, and
// deleting them here takes them off its child list, so Qt does not delete them a second time.
DevolucaoMercadoria::~DevolucaoMercadoria()
{
    delete DBGrid1;
    delete DS_WorkItemPedido;
}

// Moves the whole window to another invoice. The order matters: first the invoice is looked up,
// then the fields are filled, then the lists are reopened with those values.
void DevolucaoMercadoria::posiciona(double sequencialNotaSaida)
{
    Query nota(m_db);
    nota.SQL.setText(QString::fromUtf8(kSqlNota));
    nota.ParamByName(QStringLiteral("NOTA")).setAsFloat(sequencialNotaSaida);
    nota.Open();
    // Thrown before a field or list is changed, so an unknown number leaves the window on the
    // invoice it showed before.
    if (nota.IsEmpty())
        throw std::runtime_error("nota de saída desconhecida");
    sequencial_nota_saida = sequencialNotaSaida;
    sequencial_pedido = nota.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
    codigo_cliente = nota.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    // The payable starts out owed to the invoice's own customer and, on the next line, for the
    // invoice's full total. Taking a line out of the item list with the button does not recompute
    // that value.
    cliente_titulo_pagar = codigo_cliente;
    valor_titulo_pagar = nota.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
    // Turns the row count into a flag: 3 distribution rows give 1, none gives 0.
    pedido_agrupado = nota.FieldByName(QStringLiteral("DISTRIBUIDOS")).AsInteger() > 0 ? 1 : 0;
    const QVariant empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();

    Q_Empresa->Close();
    Q_Empresa->Open();
    // The combo box must take in the reopened company list before the search, or findData() would
    // look through the old entries. A company that is not listed gives index -1, which leaves
    // nothing selected.
    DBLookupComboBox1->reloadList();
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(empresa));
    // An open result belongs to the previous company, so the query is closed, given the new
    // parameter and opened again.
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_Parametros->Open();
    // The list is read by order, not by invoice, so it offers the lines of the whole order. A line
    // sold as 10 with 3 already returned opens with 7; a null returned quantity counts as 0.
    Q_WorkItemPedido->Close();
    Q_WorkItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial_pedido);
    Q_WorkItemPedido->Open();
}
