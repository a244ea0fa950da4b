/*
 * Shows the settlements linked to one supplier credit and lets the user settle further open titles
 * against it, change their accounts or delete them. Text typed in the search edit leads to an
 * insert on Q_Titulo, whose AfterInsert handler finds the title and fills the row. The title
 * window then saves it, the BeforePost handler turns account numbers into keys, and a link row
 * ties the settlement to the credit. Each action ends by recomputing the total and the pending
 * amount in the credit row, which belongs to the caller's query. The m_acao flag keeps the
 * settling actions from starting one another.
 */
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"

#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "payments/ValoresLinhaTitulo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The outer joins keep settlements that have no account in one or more of the four places. The
// constant columns at the end are placeholders: Q_TituloAfterInsert fills them for a new row,
// while rows read from the database show zero or no date there.
constexpr auto kSqlTitulo = R"(SELECT /*PRG # 7155*/ r.*, t.numero_titulo, t.valor, t.data_vencimento, e.codigo_especie,
       ca1.conta conta_ca1, ca2.conta conta_ca2, cd1.conta conta_cd1, cd2.conta conta_cd2,
       ca1.descricao descricao_conta_ca1, ca2.descricao descricao_conta_ca2,
       cd1.descricao descricao_conta_cd1, cd2.descricao descricao_conta_cd2,
       r.desconto1 + r.desconto2 descontos, r.acrescimo1 + r.acrescimo2 acrescimos,
       CAST(0 AS NUMBER) valor_aberto, CAST(NULL AS DATE) data_dia, CAST(NULL AS DATE) data_base,
       CAST(0 AS NUMBER) valor_aberto_dia
  FROM korva_fin.pagamento_fatura r, korva_fin.credito_pagar_identificado ci, korva_fin.titulo_pagar t,
       korva_fin.especie_titulo e, korva_fis.conta_contabil ca1, korva_fis.conta_contabil ca2,
       korva_fis.conta_contabil cd1, korva_fis.conta_contabil cd2
 WHERE ci.id_credito_pagar = :id_credito_pagar
   AND r.id_pagamento_fatura = ci.id_pagamento_fatura
   AND t.sequencial_titulo_pagar = r.sequencial_titulo_pagar
   AND e.sequencial_especie_titulo = t.sequencial_especie_titulo
   AND r.conta_acrescimo1 = ca1.codigo_conta_contabil(+)
   AND r.conta_acrescimo2 = ca2.codigo_conta_contabil(+)
   AND r.conta_desconto1 = cd1.codigo_conta_contabil(+)
   AND r.conta_desconto2 = cd2.codigo_conta_contabil(+)
 ORDER BY r.id_pagamento_fatura)";

// The link to the credit is not part of this statement; kSqlVinculo writes it. Both need the same
// id_pagamento_fatura, so the id is drawn when the row is inserted in memory and not by the
// database here.
constexpr auto kSqlInsere = R"(INSERT INTO /*PRG # 7155*/ korva_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar,
       codigo_tipo_baixa, DATA, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1, desconto2,
       conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2)
VALUES (:id_pagamento_fatura, :sequencial_titulo_pagar, :codigo_tipo_baixa, :DATA, :valor_bruto, :valor_liquido,
       :acrescimo1, :acrescimo2, :desconto1, :desconto2, :conta_acrescimo1, :conta_acrescimo2, :conta_desconto1,
       :conta_desconto2))";

// Writes the four account keys and nothing else. An amount changed on an existing row would be
// lost without notice, which is why b_modificaClick opens the title window with the values locked.
constexpr auto kSqlModifica = R"(UPDATE /*PRG # 7155*/ korva_fin.pagamento_fatura
   SET conta_acrescimo1 = :conta_acrescimo1, conta_acrescimo2 = :conta_acrescimo2,
       conta_desconto1 = :conta_desconto1, conta_desconto2 = :conta_desconto2
 WHERE id_pagamento_fatura = :OLD_id_pagamento_fatura)";

// Removes the settlement itself; its link row is deleted beforehand by Q_TituloBeforeDelete.
constexpr auto kSqlExclui = R"(DELETE FROM /*PRG # 7155*/ korva_fin.pagamento_fatura
 WHERE id_pagamento_fatura = :OLD_id_pagamento_fatura)";

// An aggregate without GROUP BY returns one row even when nothing matches, so a credit without
// settlements gives a NULL total and not an empty result.
constexpr auto kSqlTotal = R"(SELECT /*PRG # 7155*/ SUM(r.valor_liquido) valor_total
  FROM korva_fin.pagamento_fatura r, korva_fin.credito_pagar_identificado ci
 WHERE ci.id_credito_pagar = :id_credito_pagar
   AND r.id_pagamento_fatura = ci.id_pagamento_fatura)";

// Amounts in the title's currency turned into the payment's by the index of the credit's date (1 for
// the national currency and the first foreign one); days late by the Monday rule of the write-offs.
constexpr auto kSqlTituloSelecionado = R"(SELECT /*PRG # 7155*/ x.valor_aberto, x.valor_aberto_dia, x.data_base, x.data_dia,
       NVL(x.despesas, 0) * x.valor_indice despesas, NVL(x.valor_juros, 0) * x.valor_indice valor_juros,
       NVL(x.multa, 0) * x.valor_indice multa, NVL(x.abatimento, 0) * x.valor_indice abatimento,
       NVL(x.desconto_diario, 0) * x.valor_indice desconto_diario,
       x.dias_atraso * NVL(x.mora_diaria, 0) * x.valor_indice valor_mora, x.dias_atraso,
       x.desconto, x.tipo_desconto, x.data_desconto, x.valor, x.codigo_especie, x.numero_titulo,
       x.data_vencimento, x.data_vencimento_original
  FROM (SELECT korva_fin.pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, :data_base,
                                                       DECODE(c.moeda_estrangeira1, NULL, 1, 0)) valor_aberto,
               korva_fin.pkg_titulo_pagar.valor_aberto(t.sequencial_titulo_pagar, TRUNC(SYSDATE),
                                                       DECODE(c.moeda_estrangeira1, NULL, 1, 0)) valor_aberto_dia,
               :data_base data_base, TRUNC(SYSDATE) data_dia,
               DECODE(t.codigo_indice, c.moeda_nacional, 1, NVL(c.moeda_estrangeira1, 0), 1,
                      korva_fin.valor_indice(t.codigo_indice, :data_base)) valor_indice,
               NVL(DECODE(TO_CHAR(SYSDATE, 'D'), '2',
                          TRUNC(SYSDATE) - TRUNC(DECODE(TO_CHAR(t.data_vencimento_original, 'D'),
                                                        '7', t.data_vencimento_original + 2,
                                                        '1', t.data_vencimento_original + 1,
                                                        t.data_vencimento_original)),
                          TRUNC(SYSDATE) - TRUNC(t.data_vencimento_original)), 0) dias_atraso,
               t.despesas, t.valor_juros, t.multa, t.abatimento, t.desconto_diario, t.mora_diaria, t.desconto,
               t.tipo_desconto, t.data_desconto, t.valor, e.codigo_especie, t.numero_titulo, t.data_vencimento,
               t.data_vencimento_original
          FROM korva_fin.titulo_pagar t, korva_fin.especie_titulo e, korva.config_korva c
         WHERE t.sequencial_titulo_pagar = :sequencial_titulo_pagar
           AND e.sequencial_especie_titulo = t.sequencial_especie_titulo) x)";

// Brings the default account numbers, not their keys, because the row shows and edits numbers and
// Q_TituloBeforePost looks the keys up. The outer joins keep the parameter row when a default
// account is not set; without them an unset default would look like missing parameters.
constexpr auto kSqlParametros = R"(SELECT /*PRG # 7155*/ ca1.conta pag_acrescimo1, ca2.conta pag_acrescimo2,
       cd1.conta pag_desconto1, cd2.conta pag_desconto2,
       p.pag_acrescimo1_multa, p.pag_acrescimo1_mora, p.pag_acrescimo1_outros,
       p.pag_acrescimo2_multa, p.pag_acrescimo2_mora, p.pag_acrescimo2_outros,
       p.pag_desconto1_desconto_ate, p.pag_desconto1_abatimento, p.pag_desconto1_desconto_diario,
       p.pag_desconto2_desconto_ate, p.pag_desconto2_abatimento, p.pag_desconto2_desconto_diario,
       p.pag_acrescimo1_permite_conta, p.pag_acrescimo2_permite_conta, p.pag_desconto1_permite_conta,
       p.pag_desconto2_permite_conta, p.pag_acrescimo1_permite_valor, p.pag_acrescimo2_permite_valor,
       p.pag_desconto1_permite_valor, p.pag_desconto2_permite_valor
  FROM korva_fin.parametros p, korva_fis.conta_contabil ca1, korva_fis.conta_contabil ca2,
       korva_fis.conta_contabil cd1, korva_fis.conta_contabil cd2
 WHERE p.codigo_empresa = :codigo_empresa
   AND p.pag_acrescimo1 = ca1.codigo_conta_contabil(+)
   AND p.pag_acrescimo2 = ca2.codigo_conta_contabil(+)
   AND p.pag_desconto1 = cd1.codigo_conta_contabil(+)
   AND p.pag_desconto2 = cd2.codigo_conta_contabil(+))";

// Accepts an account of the company itself or of a company that has it as a branch in filial.
// possui_filhos tells whether the account has others below it; Q_TituloBeforePost refuses those.
constexpr auto kSqlValidaConta = R"(SELECT /*PRG # 7155*/ c.codigo_conta_contabil,
       korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos
  FROM korva_fis.conta_contabil c
 WHERE c.conta = :numero_conta
   AND (c.codigo_empresa = :codigo_empresa
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                 WHERE f.codigo_empresa_filial = :codigo_empresa)))";

// Incomplete on purpose: Q_TituloAfterInsert appends one more AND for the chosen criterion. The
// text must therefore end inside the WHERE clause; an ORDER BY added here would break the appended
// condition.
constexpr auto kSqlLocaliza = R"(SELECT /*PRG # 7155*/ sequencial_titulo_pagar, codigo_indice, codigo_fornecedor
  FROM korva_fin.titulo_pagar
 WHERE data_baixa IS NULL
   AND codigo_empresa_local = :codigo_empresa
   AND codigo_empresa IN (SELECT codigo_empresa FROM korva.empresas_permitidas))";

// The first three columns follow the order of the entries in ComboBox1, since b_titulosClick
// passes the combo's index plus one. Supplier, currency and company are filtered as
// Q_TituloAfterInsert checks them, so a title picked here is not refused later for one of these.
constexpr auto kSqlPesquisa = R"( SELECT /*PRG # 7155*/ t.sequencial_titulo_pagar "Chave", t.numero_titulo "Número Título",
       t.numero_titulo_banco "Número Título Banco", t.valor "Valor",
       korva_fin.pkg_titulo_pagar.valor_aberto(sequencial_titulo_pagar) "Valor Aberto",
       t.data_emissao "Data Emissão", t.data_vencimento "Data Vencimento",
       t.data_vencimento_original "Vencimento Original"
  FROM korva_fin.titulo_pagar t
 WHERE t.data_baixa IS NULL
   AND t.codigo_fornecedor = :codigo_fornecedor
   AND t.codigo_indice = :codigo_indice
   AND t.codigo_empresa_local = :codigo_empresa)";

// Takes the credit back to pending, for instance when a deleted settlement makes the total differ
// from the credit's value.
constexpr auto kSqlPendente = R"(UPDATE /*PRG # 7155*/ KORVA_FIN.CREDITO_PAGAR
   SET DATA_IDENTIFICACAO = NULL, USUARIO_IDENTIFICACAO = NULL
 WHERE ID_CREDITO_PAGAR = :id_credito_pagar)";

// Day and user come from the database session, not from the workstation.
constexpr auto kSqlIdentificado = R"(UPDATE /*PRG # 7155*/ KORVA_FIN.CREDITO_PAGAR
   SET DATA_IDENTIFICACAO = TRUNC(SYSDATE), USUARIO_IDENTIFICACAO = USER
 WHERE ID_CREDITO_PAGAR = :id_credito_pagar)";

// The link takes its own key from a sequence inside the statement, as nothing here needs to know
// that key afterwards.
constexpr auto kSqlVinculo = R"(INSERT INTO /*PRG # 7155*/ korva_fin.credito_pagar_identificado (id_credito_pagar_identificado,
       id_credito_pagar, id_pagamento_fatura)
VALUES (korva_fin.sq_credito_pagar_identificado.NEXTVAL, :id_credito_pagar, :id_pagamento_fatura))";

// Finds the link by the settlement alone, without naming the credit.
constexpr auto kSqlExcluiVinculo = R"(DELETE /*PRG # 7155*/ korva_fin.credito_pagar_identificado
 WHERE id_pagamento_fatura = :id_pagamento_fatura)";

// This array and the next two run in parallel: index 0 and 1 are the additions, 2 and 3 the
// discounts. The arrays padroes and valores in Q_TituloAfterInsert use the same order, so a change
// of order must be made in all five.
const char* const kContas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kChaves[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
const char* const kUltimoNivel[] = {"A conta acréscimo 1 não é do último nível !", "A conta acréscimo 2 não é do último nível !",
                                    "A conta desconto 1 não é do último nível !", "A conta desconto 2 não é do último nível !"};

// Also decides when a credit counts as identified: AtualizaDataIdentificacao compares the two
// amounts as text in this format. Changing the number of decimals would change that rule and not
// just the display.
const QString kValor = QStringLiteral(",0.00");

double num(const Query& q, const char* nome)
{
    return q.FieldByName(QLatin1String(nome)).AsFloat();
}

// Just the value 1 counts as set; any other number counts as not set.
bool flag(const Query& q, const char* nome)
{
    return q.FieldByName(QLatin1String(nome)).AsInteger() == 1;
}

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

/// Codes and amounts read right-aligned.
DBText* aDireita(DBText* t)
{
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

} // namespace

// The credit query is kept by reference, so it must outlive this window, and its current row is
// the credit being worked on. The data sets come before the controls because the grid and the
// total label bind to DS_Titulo and DS_Total.
TF_IdentificacaoCreditoPagarDetalhe::TF_IdentificacaoCreditoPagarDetalhe(Query& credito, DataSource* dsCredito, QWidget* parent)
    : TF_DetailGrid2(parent), m_credito(credito), m_dsCredito(dsCredito)
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"));
    CreateDataSets();
    CreateControls();
    // Created last, as it receives this window with its queries and controls already built. The
    // window is held by a unique_ptr and has a Qt parent too; the member is destroyed before the
    // QWidget base, so it leaves the parent's child list first and is deleted once.
    F_IdentificacaoCreditoPagarDetalheTitulo = std::make_unique<TF_IdentificacaoCreditoPagarDetalheTitulo>(*this, this);
}

TF_IdentificacaoCreditoPagarDetalhe::~TF_IdentificacaoCreditoPagarDetalhe() = default;

void TF_IdentificacaoCreditoPagarDetalhe::CreateDataSets()
{
    const auto nova = [this](const char* nome, const char* sql) {
        auto* q = new Query(&DataBase());
        q->Name = QLatin1String(nome);
        q->SQL.setText(QString::fromUtf8(sql));
        return q;
    };
    Q_Titulo = nova("Q_Titulo", kSqlTitulo);
    // Posted rows stay in memory until they are applied, which lets descartaLinhaPendente take
    // back a settlement whose save failed. When they are applied, Upd_Titulo_Aberto supplies the
    // statements, since a join of several tables cannot be written back by itself.
    Q_Titulo->CachedUpdates = true;
    Upd_Titulo_Aberto.InsertSQL.setText(QString::fromUtf8(kSqlInsere));
    Upd_Titulo_Aberto.ModifySQL.setText(QString::fromUtf8(kSqlModifica));
    Upd_Titulo_Aberto.DeleteSQL.setText(QString::fromUtf8(kSqlExclui));
    Q_Titulo->UpdateObject = &Upd_Titulo_Aberto;
    // The placeholder dates are expressions: nothing types them as dates but this.
    const auto datas = [](DataSet& q) {
        for (const char* c : {"DATA_DIA", "DATA_BASE"})
            q.FieldByName(QLatin1String(c)).DataType = FieldType::DateTime;
    };
    Q_Titulo->AfterOpen = [datas](DataSet& q) {
        datas(q);
        for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2",
                              "DESCONTO1", "DESCONTO2", "VALOR", "VALOR_ABERTO", "VALOR_ABERTO_DIA"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = kValor;
    };
    // This handler runs inside Insert() and may raise, so a call to Insert on Q_Titulo can end in
    // an exception when the title is refused.
    Q_Titulo->AfterInsert = [this](DataSet&) { Q_TituloAfterInsert(); };
    Q_Titulo->BeforePost = [this](DataSet&) { Q_TituloBeforePost(); };
    Q_Titulo->BeforeDelete = [this](DataSet&) { Q_TituloBeforeDelete(); };
    Q_Total = nova("Q_Total", kSqlTotal);
    Q_Total->AfterOpen = [](DataSet& q) { q.FieldByName(QStringLiteral("VALOR_TOTAL")).DisplayFormat = kValor; };
    Q_Titulo_Selecionado = nova("Q_Titulo_Selecionado", kSqlTituloSelecionado);
    Q_Titulo_Selecionado->AfterOpen = datas;
    Q_Parametros = nova("Q_Parametros", kSqlParametros);
    Q_ValidaConta = nova("Q_ValidaConta", kSqlValidaConta);
    DS_Titulo = new DataSource(Q_Titulo, this);
    DS_Total = new DataSource(Q_Total, this);
}

void TF_IdentificacaoCreditoPagarDetalhe::CreateControls()
{
    setCaption(QStringLiteral("Detalhes Crédito Fornecedor"));
    resize(860, 560);
    // The New and Save buttons inherited from the base window have no use here: settlements start
    // from the search edit and are saved through the title window.
    for (QWidget* b : {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava)}) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    for (QAction* a : {Novo1, Grava1}) {
        a->setVisible(false);
        a->setEnabled(false);
    }

    auto* credito = new QGroupBox;
    auto* g = new QGridLayout(credito);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(6);
    DataSource* ds = m_dsCredito;
    g->addWidget(rotulo(QStringLiteral("Data")), 0, 0);
    g->addWidget(linhaDeControles({novoDBText(ds, "DATA", 90)}), 0, 1);
    g->addWidget(rotulo(QStringLiteral("Documento")), 0, 2);
    g->addWidget(linhaDeControles({novoDBText(ds, "DOCUMENTO", 120)}), 0, 3);
    g->addWidget(rotulo(QStringLiteral("Fornecedor")), 1, 0);
    g->addWidget(linhaDeControles({aDireita(novoDBText(ds, "CODIGO_FORNECEDOR", 60)),
                                   novoDBText(ds, "RAZAO_SOCIAL_FORNECEDOR", 300)}),
                 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Tipo Baixa")), 2, 0);
    g->addWidget(linhaDeControles({aDireita(novoDBText(ds, "CODIGO_TIPO_BAIXA", 60)),
                                   novoDBText(ds, "DESCRICAO_TIPO_BAIXA", 300)}),
                 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Valor")), 3, 0);
    g->addWidget(linhaDeControles({novoDBText(ds, "CIFRA_INDICE", 30), aDireita(novoDBText(ds, "VALOR", 110))}), 3, 1);
    g->addWidget(rotulo(QStringLiteral("Valor Pendente")), 3, 2);
    g->addWidget(linhaDeControles({novoDBText(ds, "CIFRA_INDICE", 30), aDireita(novoDBText(ds, "VALOR_PENDENTE", 110))}), 3, 3);
    g->setColumnStretch(3, 1);
    ClientLayout()->addWidget(credito);

    auto* titulos = new QGroupBox(QStringLiteral("Títulos"));
    auto* t = new QVBoxLayout(titulos);
    ComboBox1 = new QComboBox;
    // The position of each entry matters: Q_TituloAfterInsert switches on the index, and
    // b_titulosClick turns it into a column number of kSqlPesquisa. The third entry is matched
    // against numero_titulo_banco.
    ComboBox1->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título"), QStringLiteral("Código Barras")});
    ComboBox1->setFixedWidth(140);
    auto* criterio = new QLabel(QStringLiteral("&Critério"));
    criterio->setBuddy(ComboBox1);
    edPesquisa = new QLineEdit;
    edPesquisa->setFixedWidth(220);
    b_titulos = new SpeedButton(QStringLiteral("..."));
    b_titulos->setFixedSize(24, 22);
    b_baixar = new SpeedButton(QStringLiteral("&Baixar"));
    b_baixardetalhe = new SpeedButton(QStringLiteral("Baixar(&Detalhes)"));
    b_baixar->setFixedSize(90, 24);
    b_baixardetalhe->setFixedSize(120, 24);
    // Both buttons start disabled because the search edit starts empty; edPesquisaChange enables
    // them with the first character.
    b_baixar->setEnabled(false);
    b_baixardetalhe->setEnabled(false);
    t->addWidget(linhaDeControles({criterio, ComboBox1, edPesquisa, b_titulos, b_baixar, b_baixardetalhe}));

    auto* grade = new QHBoxLayout;
    DBGrid1 = new DBGrid;
    // Values are changed in the title window and not in the cells, so each change passes through
    // its save and the account checks.
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumns({
        {.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 70},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 120},
        {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
        {.field = QStringLiteral("VALOR_BRUTO"), .caption = QStringLiteral("Bruto"), .width = 100, .displayFormat = kValor},
        {.field = QStringLiteral("ACRESCIMOS"), .caption = QStringLiteral("Acréscimos"), .width = 100, .displayFormat = kValor},
        {.field = QStringLiteral("DESCONTOS"), .caption = QStringLiteral("Descontos"), .width = 100, .displayFormat = kValor},
        {.field = QStringLiteral("VALOR_LIQUIDO"), .caption = QStringLiteral("Líquido"), .width = 100, .displayFormat = kValor},
    });
    DBGrid1->setDataSource(DS_Titulo);
    grade->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    b_exclui = new SpeedButton(QStringLiteral("Exclui"));
    b_modifica = new SpeedButton(QStringLiteral("Modifica"));
    for (SpeedButton* b : {b_exclui, b_modifica}) {
        b->setFixedSize(80, 24);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    grade->addLayout(botoes);
    t->addLayout(grade, 1);
    lbTotal = aDireita(novoDBText(DS_Total, "VALOR_TOTAL", 110));
    t->addWidget(linhaDeControles({rotulo(QStringLiteral("Total")), lbTotal}));
    ClientLayout()->addWidget(titulos, 1);

    Adiciona1->setVisible(false);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(DBGrid1->mapToGlobal(p)); });
    // The menu items act through the buttons, so a disabled button also stops its menu entry. The
    // button pointer is copied into the lambda because botao ends with each pass of the loop while
    // the connection lives on.
    for (auto [item, botao] : {std::pair{Modifica1, b_modifica}, std::pair{Exclui1, b_exclui}})
        connect(item, &QAction::triggered, this, guarded([b = botao] {
                    if (b->isEnabled())
                        b->Click();
                }));
    // A double click does the same as Modifica and respects the same enabled state, so it does
    // nothing when that button is disabled.
    connect(DBGrid1, &DBGrid::DblClick, this, guarded([this] {
                if (b_modifica->isEnabled())
                    b_modifica->Click();
            }));
    connect(edPesquisa, &QLineEdit::textChanged, this, [this] { edPesquisaChange(); });
    // Qt emits editingFinished on Enter as well as on loss of focus, so pressing Enter after
    // typing a title settles it at once.
    connect(edPesquisa, &QLineEdit::editingFinished, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::edPesquisaExit));
    AtalhoPesquisaF3(edPesquisa, b_titulos);
    connect(b_titulos, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::b_titulosClick));
    connect(b_baixar, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::b_baixarClick));
    connect(b_baixardetalhe, &SpeedButton::clicked, this,
            guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::b_baixardetalheClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalhe::b_excluiClick));
}

// The credit's own company, not that of the session, decides which titles, financial parameters
// and accounts apply.
qint64 TF_IdentificacaoCreditoPagarDetalhe::EmpresaCredito() const
{
    return m_credito.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

// Expects the credit query to stand on the credit to show, because the settlements and the total
// are loaded from its key. The criterion goes back to the title key on each opening.
void TF_IdentificacaoCreditoPagarDetalhe::DetailShow()
{
    FirstTabField = edPesquisa;
    TF_DetailGrid2::DetailShow();
    MainTable = &m_credito;
    ComboBox1->setCurrentIndex(0);
    reabreTitulos();
}

// The key is copied into the parameters at this moment, so the lists do not follow when the credit
// query moves to another row; they need another call. Each query is closed first so that it runs
// again with the new key.
void TF_IdentificacaoCreditoPagarDetalhe::reabreTitulos()
{
    const QVariant credito = m_credito.FieldByName(QStringLiteral("ID_CREDITO_PAGAR")).Value();
    for (Query* q : {Q_Titulo, Q_Total}) {
        q->Close();
        q->ParamByName(QStringLiteral("id_credito_pagar")).setValue(credito);
        q->Open();
    }
}

// Also called by hand wherever the text is changed under a signal blocker, since textChanged does
// not arrive then and the buttons would keep their old state.
void TF_IdentificacaoCreditoPagarDetalhe::edPesquisaChange()
{
    const bool texto = !edPesquisa->text().isEmpty();
    b_baixar->setEnabled(texto);
    b_baixardetalhe->setEnabled(texto);
}

// Leaving the edit with text in it settles the title through b_baixar, without a further click. An
// empty edit or a window that is already hidden starts nothing.
void TF_IdentificacaoCreditoPagarDetalhe::edPesquisaExit()
{
    // An action in progress moves the focus away itself; that is no user leaving the edit.
    if (m_acao || !isVisible() || edPesquisa->text().isEmpty())
        return;
    b_baixar->Click();
}

void TF_IdentificacaoCreditoPagarDetalhe::b_titulosClick()
{
    edPesquisa->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2* dialogo = &PesquisaGlobal2(this, proprio);
    // The combo's index counts from zero and the query's columns from one: with "Número Título"
    // chosen, index 1 becomes column 2.
    const QVariant escolhido = dialogo->Open(
        QString::fromUtf8(kSqlPesquisa), ComboBox1->currentIndex() + 1, 2, 1, pgWordSearch,
        QVariantMap{{QStringLiteral("codigo_fornecedor"), m_credito.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()},
                    {QStringLiteral("codigo_indice"), m_credito.FieldByName(QStringLiteral("CODIGO_INDICE")).Value()},
                    {QStringLiteral("codigo_empresa"), EmpresaCredito()}});
    // A null choice empties the edit. The signals are held back while the text is set, so the
    // button state is brought up to date by the call below.
    const QSignalBlocker semSaida(edPesquisa);
    edPesquisa->setText(escolhido.isNull() ? QString() : escolhido.toString());
    edPesquisaChange();
}

// Does not return to its caller: Abort leaves by an exception, and Q_TituloAfterInsert relies on
// that, having no return after a refusal. The inserted row is cancelled first, so Q_Titulo is not
// left in insert state.
void TF_IdentificacaoCreditoPagarDetalhe::recusaTitulo(const QString& mensagem)
{
    MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
    {
        const QSignalBlocker semSaida(edPesquisa);
        edPesquisa->clear();
    }
    edPesquisaChange();
    edPesquisa->setFocus();
    Q_Titulo->Cancel();
    Abort();
}

// Runs during Insert() on Q_Titulo, from both settling buttons, and reads the title from the
// search edit and the criterion from the combo. It locates an open title, checks it against the
// credit, loads its values and the company's parameters, and fills the new row. A refusal leaves
// by an exception, so the code after Insert() can count on a complete row.
void TF_IdentificacaoCreditoPagarDetalhe::Q_TituloAfterInsert()
{
    Query& c = m_credito;
    const QString texto = edPesquisa->text();
    Query loc(&DataBase());
    QString sql = QString::fromUtf8(kSqlLocaliza);
    switch (ComboBox1->currentIndex()) {
    case 0: {
        bool ok = false;
        const double chave = texto.trimmed().toDouble(&ok);
        // Text that is not a number, such as "12a", stops here before any query runs.
        if (!ok)
            throw KorvaError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        sql += QStringLiteral("\n   AND sequencial_titulo_pagar = :texto");
        loc.SQL.setText(sql);
        loc.ParamByName(QStringLiteral("texto")).setAsFloat(chave);
        break;
    }
    case 1:
        sql += QStringLiteral("\n   AND numero_titulo = :texto");
        loc.SQL.setText(sql);
        loc.ParamByName(QStringLiteral("texto")).setAsString(texto.trimmed());
        break;
    default:
        sql += QStringLiteral("\n   AND numero_titulo_banco = :texto");
        loc.SQL.setText(sql);
        loc.ParamByName(QStringLiteral("texto")).setAsString(texto.trimmed());
        break;
    }
    // Set after the switch because each branch assigns the SQL text that this parameter belongs
    // to.
    loc.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaCredito());
    loc.Open();
    if (loc.IsEmpty())
        recusaTitulo(QStringLiteral("Título pagar inexistente nesta empresa!"));
    // AtualizaTotal takes the net amounts of the settlements straight off the credit's value, so a
    // title in another currency would make the pending amount meaningless.
    if (loc.FieldByName(QStringLiteral("codigo_indice")).AsInteger() != c.FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger())
        recusaTitulo(QStringLiteral("Título pagar de moeda diferente do crédito !"));
    if (loc.FieldByName(QStringLiteral("codigo_fornecedor")).AsInteger()
        != c.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsInteger())
        recusaTitulo(QStringLiteral("Este título não pertence ao fornecedor do crédito !"));
    const QVariant titulo = loc.FieldByName(QStringLiteral("sequencial_titulo_pagar")).Value();

    // DIAS_ATRASO comes from the server's date, with the weekend forgiven on a Monday. Where the
    // database counts Sunday as day 1, a title due on a Saturday is 0 days late on the following
    // Monday and 3 days late on the Tuesday.
    Query& sel = *Q_Titulo_Selecionado;
    sel.Close();
    sel.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setValue(titulo);
    // The credit's date, not today's, sets the open value that becomes the gross amount and the
    // index used for conversion. VALOR_ABERTO_DIA is the open value of today, kept beside it for
    // display.
    sel.ParamByName(QStringLiteral("data_base")).setAsDate(c.FieldByName(QStringLiteral("DATA")).AsDateTime().date());
    sel.Open();

    Query& par = *Q_Parametros;
    par.Close();
    par.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaCredito());
    par.Open();
    if (par.IsEmpty()) {
        MessageDlg(QStringLiteral("Parâmetros Financeiros inexistente nesta empresa!"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }

    Query& q = *Q_Titulo;
    q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(titulo);
    // Each slot pairs an addition account with a discount account and says which kinds of amount
    // belong there. With PAG_ACRESCIMO1_MULTA and PAG_ACRESCIMO2_MORA set to 1, for example, the
    // fine is flagged for the first addition and the late interest for the second.
    const std::array<ValoresLinhaTitulo::Slot, 2> distribuicao = {
        ValoresLinhaTitulo::Slot{.multa = flag(par, "PAG_ACRESCIMO1_MULTA"), .mora = flag(par, "PAG_ACRESCIMO1_MORA"),
                                 .outros = flag(par, "PAG_ACRESCIMO1_OUTROS"),
                                 .descontoAte = flag(par, "PAG_DESCONTO1_DESCONTO_ATE"),
                                 .descontoDiario = flag(par, "PAG_DESCONTO1_DESCONTO_DIARIO"),
                                 .abatimento = flag(par, "PAG_DESCONTO1_ABATIMENTO")},
        ValoresLinhaTitulo::Slot{.multa = flag(par, "PAG_ACRESCIMO2_MULTA"), .mora = flag(par, "PAG_ACRESCIMO2_MORA"),
                                 .outros = flag(par, "PAG_ACRESCIMO2_OUTROS"),
                                 .descontoAte = flag(par, "PAG_DESCONTO2_DESCONTO_ATE"),
                                 .descontoDiario = flag(par, "PAG_DESCONTO2_DESCONTO_DIARIO"),
                                 .abatimento = flag(par, "PAG_DESCONTO2_ABATIMENTO")},
    };
    // The amounts read below were already multiplied in the query. VALOR_MORA is days late times
    // the daily rate times the index: 10 days at 1.50 with index 1 arrive as 15.00, and must not
    // be multiplied by the days again.
    const double aberto = num(sel, "VALOR_ABERTO");
    // The gross is the open value at the credit's date, even a zero one; the amounts come already in
    // the payment's currency. Discounts count whole days up to the server's today.
    const ValoresLinhaTitulo::Valores v = ValoresLinhaTitulo::Calcula(
        {.valor = aberto, .valorAberto = aberto, .despesas = num(sel, "DESPESAS"), .juros = num(sel, "VALOR_JUROS"),
         .multa = num(sel, "MULTA"), .mora = num(sel, "VALOR_MORA"), .abatimento = num(sel, "ABATIMENTO"),
         .descontoDiario = num(sel, "DESCONTO_DIARIO"), .taxaBoleto = 0,
         .diasAtraso = static_cast<int>(sel.FieldByName(QStringLiteral("DIAS_ATRASO")).AsInteger()),
         .desconto = num(sel, "DESCONTO"), .tipoDesconto = sel.FieldByName(QStringLiteral("TIPO_DESCONTO")).AsString(),
         .dataDesconto = sel.FieldByName(QStringLiteral("DATA_DESCONTO")).AsDateTime().date(),
         .vencimentoOriginal = sel.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDateTime().date()},
        distribuicao,
        {.referencia = DataHoraServidor().date(), .descontoFixo = ValoresLinhaTitulo::DescontoFixo::Soma,
         .jurosComDespesas = true});
    q.FieldByName(QStringLiteral("VALOR_BRUTO")).setAsFloat(v.bruto);
    q.FieldByName(QStringLiteral("ACRESCIMO1")).setAsFloat(v.acrescimo[0]);
    q.FieldByName(QStringLiteral("ACRESCIMO2")).setAsFloat(v.acrescimo[1]);
    q.FieldByName(QStringLiteral("DESCONTO1")).setAsFloat(v.desconto[0]);
    q.FieldByName(QStringLiteral("DESCONTO2")).setAsFloat(v.desconto[1]);
    q.FieldByName(QStringLiteral("VALOR_LIQUIDO")).setAsFloat(v.liquido);
    // Settlement type and date are copied from the credit, so a title settled today still carries
    // the date of the credit.
    q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).setValue(c.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).Value());
    q.FieldByName(QStringLiteral("DATA")).setValue(c.FieldByName(QStringLiteral("DATA")).Value());
    // None of these columns is written by kSqlInsere; they fill the joined and placeholder
    // columns, so the new row reads like one loaded from the database.
    for (const char* campo : {"CODIGO_ESPECIE", "NUMERO_TITULO", "DATA_VENCIMENTO", "VALOR_ABERTO", "VALOR", "DATA_DIA",
                              "VALOR_ABERTO_DIA", "DATA_BASE"})
        q.FieldByName(QLatin1String(campo)).setValue(sel.FieldByName(QLatin1String(campo)).Value());
    // Drawn now because InsereVinculo reads it from the row when it writes the link. A row dropped
    // later leaves a gap in the numbering and nothing else.
    q.FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).setAsFloat(ProximaSequencia(QStringLiteral("korva_fin.sq_pagamento_fatura")));
    const char* const padroes[] = {"PAG_ACRESCIMO1", "PAG_ACRESCIMO2", "PAG_DESCONTO1", "PAG_DESCONTO2"};
    const double valores[] = {v.acrescimo[0], v.acrescimo[1], v.desconto[0], v.desconto[1]};
    for (int i = 0; i < 4; ++i) {
        Field& conta = q.FieldByName(QLatin1String(kContas[i]));
        // An account is proposed where its amount is not zero and a default exists. With a first
        // addition of 12.50 and the other amounts zero, just CONTA_CA1 is filled and the other
        // three are cleared.
        if (valores[i] != 0 && !par.FieldByName(QLatin1String(padroes[i])).IsNull())
            conta.setAsString(par.FieldByName(QLatin1String(padroes[i])).AsString());
        else
            conta.Clear();
    }
}

// Turns the four account numbers on the row into the keys that are saved. It runs before each post
// of Q_Titulo, and a failed check leaves by Abort, so the row stays unposted and can be corrected.
void TF_IdentificacaoCreditoPagarDetalhe::Q_TituloBeforePost()
{
    Query& q = *Q_Titulo;
    Query& valida = *Q_ValidaConta;
    for (int i = 0; i < 4; ++i) {
        Field& chave = q.FieldByName(QLatin1String(kChaves[i]));
        const QString numero = q.FieldByName(QLatin1String(kContas[i])).AsString().trimmed();
        // An empty number or a zero means no account. The key has to be cleared too, or the row
        // would go on saving the account it had before.
        if (numero.isEmpty() || numero == QLatin1String("0")) {
            chave.Clear();
            continue;
        }
        valida.Close();
        valida.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(EmpresaCredito());
        valida.ParamByName(QStringLiteral("numero_conta")).setAsString(numero);
        valida.Open();
        // A number of no account of the company would be saved as no account at all.
        if (valida.IsEmpty()) {
            MessageDlg(QStringLiteral("Conta inexistente para esta empresa !"), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        // Postings go to accounts of the last level, so one with accounts below it is refused,
        // with the message that names the field concerned.
        if (valida.FieldByName(QStringLiteral("possui_filhos")).AsInteger() > 0) {
            MessageDlg(QString::fromUtf8(kUltimoNivel[i]), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
        chave.setValue(valida.FieldByName(QStringLiteral("codigo_conta_contabil")).Value());
    }
    // The grid shows these two sums, which the query works out when it loads. A row changed in
    // memory needs them again: additions of 10.00 and 2.50 show as 12.50 without reopening
    // Q_Titulo.
    q.FieldByName(QStringLiteral("ACRESCIMOS")).setAsFloat(num(q, "ACRESCIMO1") + num(q, "ACRESCIMO2"));
    q.FieldByName(QStringLiteral("DESCONTOS")).setAsFloat(num(q, "DESCONTO1") + num(q, "DESCONTO2"));
}

// Acts on the database directly, while the delete of the settlement waits in the cached updates
// until it is applied. The link is thus gone before the row it points to.
void TF_IdentificacaoCreditoPagarDetalhe::Q_TituloBeforeDelete()
{
    Query d(&DataBase());
    d.SQL.setText(QString::fromUtf8(kSqlExcluiVinculo));
    d.ParamByName(QStringLiteral("id_pagamento_fatura")).setValue(Q_Titulo->FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value());
    d.ExecSQL();
}

// Needs Q_Titulo to stand on the settlement to link, with its id already drawn. The statement
// passed in must have both parameters set here.
void TF_IdentificacaoCreditoPagarDetalhe::InsereVinculo(const QString& sql)
{
    Query v(&DataBase());
    v.SQL.setText(sql);
    v.ParamByName(QStringLiteral("id_credito_pagar")).setValue(m_credito.FieldByName(QStringLiteral("ID_CREDITO_PAGAR")).Value());
    v.ParamByName(QStringLiteral("id_pagamento_fatura")).setValue(Q_Titulo->FieldByName(QStringLiteral("ID_PAGAMENTO_FATURA")).Value());
    v.ExecSQL();
}

// Reads the total again from the database, so rows that are still cached do not count. With a
// value of 1,000.00 and settlements of 400.00 and 250.00, the pending amount becomes 350.00. The
// credit row ends up posted, whatever state it was in before.
void TF_IdentificacaoCreditoPagarDetalhe::AtualizaTotal()
{
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("id_credito_pagar")).setValue(m_credito.FieldByName(QStringLiteral("ID_CREDITO_PAGAR")).Value());
    Q_Total->Open();
    Query& c = m_credito;
    // The row may already be in edit, as gravaCredito leaves it so; Edit is called just when it is
    // not.
    if (c.State() != dsEdit && c.State() != dsInsert)
        c.Edit();
    c.FieldByName(QStringLiteral("VALOR_PENDENTE")).setAsFloat(num(c, "VALOR") - num(*Q_Total, "VALOR_TOTAL"));
    c.Post();
    // Marks the cached change as done, so the new pending amount does not stay behind as an
    // unsaved change.
    c.CommitUpdates();
}

// Marks the credit as identified when the settlements add up to its value and as pending in any
// other case, above or below. It uses a query of its own, so Q_Total and the label bound to it
// stay untouched. There is no commit here; the caller's transaction decides.
void TF_IdentificacaoCreditoPagarDetalhe::AtualizaDataIdentificacao()
{
    Query total(&DataBase());
    total.SQL.setText(QString::fromUtf8(kSqlTotal));
    const QVariant credito = m_credito.FieldByName(QStringLiteral("ID_CREDITO_PAGAR")).Value();
    total.ParamByName(QStringLiteral("id_credito_pagar")).setValue(credito);
    total.Open();
    // Equal as shown to the cent: a difference beyond it still identifies the credit.
    const bool iguais = DisplayFormat::formatFloat(kValor, num(total, "VALOR_TOTAL"))
                        == DisplayFormat::formatFloat(kValor, num(m_credito, "VALOR"));
    // One of the two statements runs on each call, so a credit that is still fully settled gets
    // today's date and the current user again.
    Query u(&DataBase());
    u.SQL.setText(QString::fromUtf8(iguais ? kSqlIdentificado : kSqlPendente));
    u.ParamByName(QStringLiteral("id_credito_pagar")).setValue(credito);
    u.ExecSQL();
}

void TF_IdentificacaoCreditoPagarDetalhe::gravaCredito()
{
    if (m_credito.State() != dsEdit && m_credito.State() != dsInsert)
        return;
    // Posting the register's row writes nothing; it only closes the edit before a settlement.
    Grava();
    // Puts the row back into the edit state it was found in; AtualizaTotal posts it at the end of
    // the action.
    m_credito.Edit();
}

// Brings Q_Titulo back to the rows already applied. Cancel deals with a row still being edited and
// has to come first; CancelUpdates then drops rows that were posted but not yet applied.
void TF_IdentificacaoCreditoPagarDetalhe::descartaLinhaPendente()
{
    if (Q_Titulo->State() == dsInsert || Q_Titulo->State() == dsEdit)
        Q_Titulo->Cancel();
    if (Q_Titulo->UpdatesPending())
        Q_Titulo->CancelUpdates();
}

// Settles the title with the calculated values by running the title window's save directly,
// without going through NovoRegistro. That is why Tag, MainTable and the commit hook are set by
// hand here.
void TF_IdentificacaoCreditoPagarDetalhe::b_baixarClick()
{
    if (m_acao)
        return;
    // The flag falls back to its earlier value on every way out, exceptions included; otherwise
    // one refused title would block both settling buttons for good.
    const QScopedValueRollback emAcao(m_acao, true);
    gravaCredito();
    descartaLinhaPendente();
    TF_IdentificacaoCreditoPagarDetalheTitulo& d = *F_IdentificacaoCreditoPagarDetalheTitulo;
    d.Tag = 1;
    // A refused title leaves the method at this point. The hook has not been replaced yet, so
    // there is nothing to restore.
    Q_Titulo->Insert();
    d.MainTable = Q_Titulo;
    // The settlement's own link goes into the save's transaction, before the hook (which writes none
    // with Tag 1) updates the identification.
    const std::function<void(bool)> gancho = d.OnCommit;
    d.OnCommit = [this, &d](bool excluindo) {
        if (!excluindo)
            InsereVinculo(QString::fromUtf8(kSqlVinculo));
        d.GravaIdentificacaoCredito(excluindo);
    };
    try {
        d.B_GravaClick();
    } catch (...) {
        // The window is reused, so its own hook must return on failure as well as on success. If
        // the replacement stayed, a later save from another action would insert one more link.
        d.OnCommit = gancho;
        // The failed row would otherwise stay in the grid as if it were settled; the total is then
        // read again to match the database.
        descartaLinhaPendente();
        AtualizaTotal();
        throw;
    }
    d.OnCommit = gancho;
    AtualizaTotal();
    {
        const QSignalBlocker semSaida(edPesquisa);
        edPesquisa->clear();
    }
    edPesquisaChange();
    edPesquisa->setFocus();
}

// Opens the title window so that the user can change the proposed values before saving. Tag 0
// leaves the link to the window's own hook, so that hook is not replaced as it is in
// b_baixarClick.
void TF_IdentificacaoCreditoPagarDetalhe::b_baixardetalheClick()
{
    if (m_acao)
        return;
    const QScopedValueRollback emAcao(m_acao, true);
    gravaCredito();
    descartaLinhaPendente();
    TF_IdentificacaoCreditoPagarDetalheTitulo& d = *F_IdentificacaoCreditoPagarDetalheTitulo;
    d.ValoresEditaveis(true);
    d.Tag = 0;
    try {
        d.NovoRegistro(*Q_Titulo);
    } catch (...) {
        AtualizaTotal();
        throw;
    }
    // Drops whatever the window left unsaved, for example a row whose entry was given up.
    descartaLinhaPendente();
    AtualizaTotal();
    const QSignalBlocker semSaida(edPesquisa);
    edPesquisa->clear();
    edPesquisaChange();
}

// The values are locked because kSqlModifica saves the accounts and nothing else. Tag is 1 since
// the link of an existing settlement is already there and must not be written twice.
void TF_IdentificacaoCreditoPagarDetalhe::b_modificaClick()
{
    if (Q_Titulo->IsEmpty())
        return;
    TF_IdentificacaoCreditoPagarDetalheTitulo& d = *F_IdentificacaoCreditoPagarDetalheTitulo;
    d.ValoresEditaveis(false);
    d.Tag = 1;
    d.AlteraRegistro(*Q_Titulo);
    descartaLinhaPendente();
    AtualizaTotal();
}

// The deletion fires Q_TituloBeforeDelete, which removes the link. The total is read again after a
// failure too, so the pending amount agrees with what the database holds.
void TF_IdentificacaoCreditoPagarDetalhe::b_excluiClick()
{
    if (Q_Titulo->IsEmpty())
        return;
    try {
        F_IdentificacaoCreditoPagarDetalheTitulo->ExcluiRegistro(*Q_Titulo);
    } catch (...) {
        AtualizaTotal();
        throw;
    }
    AtualizaTotal();
}

// Open edits are settled first, then the total is refreshed, and the comparison with the credit's
// value comes last, so it works on current figures. A cancelled question or a failed refresh ends
// the attempt before the comparison.
void TF_IdentificacaoCreditoPagarDetalhe::closeEvent(QCloseEvent* event)
{
    if (perguntaAoFechar(event, QStringLiteral("Dados alterados. Deseja gravar o registro?"), [this] { Grava(); })
        == DialogButton::Cancel)
        return;
    if (!executaOuFica(event, [this] { AtualizaTotal(); }))
        return;
    // Rounding keeps binary fractions from blocking the window: 0.1 + 0.2 is slightly more than
    // 0.3 as a double, but both round to 0.30. A total equal to the value or below it may close;
    // one cent more may not.
    const auto centavos = [](double v) { return std::round(v * 100) / 100; };
    // Nothing in a read-only window can bring the total back under the value, so it always closes.
    if (!SomenteLeitura && centavos(num(*Q_Total, "VALOR_TOTAL")) > centavos(num(m_credito, "VALOR"))) {
        MessageDlg(QStringLiteral("ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !"), DialogKind::Error,
                   {DialogButton::Ok});
        event->ignore();
        return;
    }
    Form::closeEvent(event);
}

// Turns the window into a plain viewer. Everything is disabled first and B_Sair enabled
// afterwards; in the reverse order the window would lose its exit button. The popup entries and
// the double click need no handling of their own, as they check the buttons.
void PreparaSomenteLeitura(TF_IdentificacaoCreditoPagarDetalhe& janela)
{
    HabilitaControles(&janela, false);
    janela.B_Sair->setEnabled(true);
    janela.Novo1->setVisible(false);
    janela.Grava1->setVisible(false);
    janela.Grava1->setEnabled(false);
    // Read by closeEvent, which then skips the check of the total against the credit's value.
    janela.SomenteLeitura = true;
}
