/*
 * Shows the credits not yet identified for the suppliers whose titles are in the temporary payment
 * table, along with what is left of each. The constructor ties one read-only query to the grid and
 * leaves it closed; whenever it opens, the amount fields receive their display format. The button
 * and a double-click on the grid both lead to the same detail routine, which loads the selected
 * credit into a temporary identification form and shows it from there.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Credito.h"

#include "framework/FormToolBar.h"
#include "framework/routines/EdicaoConsulta.h"
#include "host/LibraryGlobals.h"
#include "payments/IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// VALOR_PENDENTE is the credit less the net value of the payments already identified against it:
// 1000.00 with payments of 300.00 and 200.00 leaves 500.00. NVL covers a credit without payments,
// whose sum would be null and would make the result null as well. The plain joins require a return
// note with its outgoing invoice and currency index, so a credit lacking one of them is not
// listed.
constexpr auto kCredito = R"(SELECT /*PRG # 7154*/ C.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       NS.NUMERO_NOTA_SAIDA DOCUMENTO, I.CODIGO_INDICE, I.CIFRA CIFRA_INDICE,
       C.VALOR - NVL((SELECT SUM(R.VALOR_LIQUIDO)
                        FROM KORVA_FIN.CREDITO_PAGAR_IDENTIFICADO CI, KORVA_FIN.PAGAMENTO_FATURA R
                       WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR
                         AND R.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA), 0) VALOR_PENDENTE,
       NS.CODIGO_EMPRESA
  FROM KORVA_MAT.FORNECEDOR F, KORVA_FIN.INDICE I, KORVA_MAT.NOTA_SAIDA NS,
       KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_FIN.CREDITO_PAGAR C
 WHERE F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
   AND ND.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
   AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA
   AND I.CODIGO_INDICE = NS.CODIGO_INDICE
   AND C.DATA_IDENTIFICACAO IS NULL
   AND C.CODIGO_FORNECEDOR IN (SELECT T.CODIGO_FORNECEDOR
                                 FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TEMP_PAGAMENTO TP
                                WHERE T.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)
 ORDER BY C.CODIGO_FORNECEDOR, C.DATA, NS.NUMERO_NOTA_SAIDA)";

} // namespace

TF_Pagamento_Titulo_Novo_Baixa_Credito::TF_Pagamento_Titulo_Novo_Baixa_Credito(QWidget* parent) : TF_Single_Form(parent)
{
    setCaption(u"Créditos"_s);
    setObjectName(u"F_Pagamento_Titulo_Novo_Baixa_Credito"_s);
    resize(900, 360);
    b_detalhes = addToolButton(ToolBar1, FormGeneration::First, u"&Detalhes"_s, u"Exibir detalhes do titulo"_s, 80);
    // "&Detalhes" before "&Sair".
    b_detalhes->move(-1, 0);
    ToolBar1->arrange();

    m_credito = std::make_unique<Query>(&DataBase());
    // m_credito owns the query; Q_Credito is a plain pointer to the same object and must not be
    // deleted.
    Q_Credito = m_credito.get();
    Q_Credito->Name = u"Q_Credito"_s;
    Q_Credito->SQL.setText(QString::fromUtf8(kCredito));
    // Attached before any opening, so even the first one formats the amounts.
    Q_Credito->AfterOpen = [this](DataSet&) { Q_CreditoAfterOpen(); };
    DS_Credito = new DataSource(Q_Credito, this);

    const QString valor = u",0.00"_s;
    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns({
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 85, .displayFormat = u"dd/mm/yyyy"_s},
        {.field = u"CODIGO_FORNECEDOR"_s, .caption = u"Fornecedor"_s, .width = 75},
        {.field = u"RAZAO_SOCIAL_FORNECEDOR"_s, .caption = u"Razão Social"_s, .width = 280},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 90},
        {.field = u"CIFRA_INDICE"_s, .caption = u"Moeda"_s, .width = 55},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 110, .displayFormat = valor},
        {.field = u"VALOR_PENDENTE"_s, .caption = u"Pendente"_s, .width = 110, .displayFormat = valor},
    });
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSource(DS_Credito);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1, 1);
    connect(b_detalhes, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Credito::b_detalhesClick));
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Credito::b_detalhesClick));
}

TF_Pagamento_Titulo_Novo_Baixa_Credito::~TF_Pagamento_Titulo_Novo_Baixa_Credito()
{
    // The grid and its source go before the dataset they show.
    delete DBGrid1;
    delete DS_Credito;
}

void TF_Pagamento_Titulo_Novo_Baixa_Credito::Q_CreditoAfterOpen()
{
    // FindField returns null for a column that is not in the result, so a change to the SELECT
    // list does not break the opening.
    for (const char* campo : {"VALOR", "VALOR_PENDENTE"})
        if (Field* f = Q_Credito->FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = u",0.00"_s;
}

void TF_Pagamento_Titulo_Novo_Baixa_Credito::b_detalhesClick()
{
    // With no credit listed, the button and the double-click simply do nothing.
    if (!Q_Credito->Active() || Q_Credito->IsEmpty())
        return;
    // Released on the way out, also after a failure.
    const auto registro = std::make_unique<TF_IdentificacaoCreditoPagar>(this);
    Query& q = *registro->Q_Credito;
    // The form's own query is closed and given new parameters so that it loads the selected credit
    // instead of a general search.
    q.Close();
    AtivaBlocosSQL(q, {u"PENDENTE"_s, u"IDENTIFICADO"_s}, false);
    q.ParamByName(u"CODIGO_FORNECEDOR"_s).setValue(Q_Credito->FieldByName(u"CODIGO_FORNECEDOR"_s).Value());
    const QDate data = Q_Credito->FieldByName(u"DATA"_s).AsDateTime().date();
    // Start and end are the credit's own date, which narrows the period to a single day; together
    // with supplier and key this points at the one selected credit.
    q.ParamByName(u"DATA_INICIAL"_s).setAsDate(data);
    q.ParamByName(u"DATA_FINAL"_s).setAsDate(data);
    q.ParamByName(u"CHAVE"_s).setValue(Q_Credito->FieldByName(u"ID_CREDITO_PAGAR"_s).Value());
    q.Open();
    // Only a plain pointer is handed over; the form stays owned here and is destroyed when this
    // method returns.
    MostraDetalheCreditoPagar(this, registro.get(), true);
}
