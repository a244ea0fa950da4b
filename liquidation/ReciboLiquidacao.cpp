/*
 * Prints the receipt of a posted liquidation in one of two layouts, after a dialog has settled who
 * the payer is. The constructor creates the queries and builds both layouts while the queries are
 * still closed; Abre then binds the transaction and opens the data of the chosen layout, and
 * Layout hands out the matching report. Most texts are expressions evaluated during printing, so
 * they see the current row, the customer totals, the liquidation date and the observation stored
 * by Abre. The order is therefore construct, Abre, Layout, preview, with the same layout name
 * given to both calls.
 */
#include "liquidation/ReciboLiquidacao.h"

#include "framework/text/TExtenso.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"
#include "payables/ReciboPagamento.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "platform/core/Clock.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportImage.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportMemo.h"
#include "platform/report/ReportShape.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The receipt rows this liquidation wrote, each reached through its effected row and the title line
// it settled: a title received twice on one day gets on each receipt only that transaction's part.
#define KORVA_EFETUADAS_DA_TRANSACAO(COLUNA)                                                                         \
    "(SELECT E." COLUNA " FROM KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS E, KORVA_FIN.TRANSACAO_TITULO_RECEBER L "        \
    "WHERE L.ID_TRANSACAO_TITULO_RECEBER = E.ID_TRANSACAO_TITULO_RECEBER "                                           \
    "AND L.ID_TRANSACAO_LIQUIDACAO = :ID_TRANSACAO_LIQUIDACAO) "

// One line per receipt of the transaction, from its bank, cheque and invoice receipts (offsets, kind
// 'V', excluded).
#define KORVA_RECEBIMENTOS_LIQUIDACAO                                                                                \
    "(SELECT R.SEQUENCIAL_TITULO_RECEBER, R.CODIGO_TIPO_BAIXA, R.VALOR_BRUTO, "                                      \
    "NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMO, NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTO, "    \
    "R.VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO R "                                                           \
    "WHERE R.ID_RECEBIMENTO_TITULO IN " KORVA_EFETUADAS_DA_TRANSACAO("ID_RECEBIMENTO_TITULO")                        \
    "UNION ALL "                                                                                                     \
    "SELECT C.SEQUENCIAL_TITULO_RECEBER, C.CODIGO_TIPO_BAIXA, C.VALOR_BRUTO, NVL(C.ACRESCIMO, 0), "                  \
    "NVL(C.DESCONTO, 0), C.VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE C "                                \
    "WHERE C.ID_RECEBIMENTO_TITULO_CHEQUE IN " KORVA_EFETUADAS_DA_TRANSACAO("ID_RECEBIMENTO_TITULO_CHEQUE")          \
    "UNION ALL "                                                                                                     \
    "SELECT F.SEQUENCIAL_TITULO_RECEBER, F.CODIGO_TIPO_BAIXA, F.VALOR_BRUTO, "                                       \
    "NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0), F.VALOR_LIQUIDO "       \
    "FROM KORVA_FIN.RECEBIMENTO_FATURA F, KORVA_FIN.TIPO_BAIXA TB "                                                  \
    "WHERE TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA AND NVL(TB.TIPO, ' ') <> 'V' "                                 \
    "AND F.SEQUENCIAL_RECEBIMENTO_FATURA IN " KORVA_EFETUADAS_DA_TRANSACAO("SEQUENCIAL_RECEBIMENTO_FATURA") ") X "

// One row per title and payment type, so a title settled with two types prints two lines. The
// count test comes first because the inner SELECT may return a single row only: several links give
// 'DIVERSOS', one link gives "note / order" or whichever of the two exists, and none gives null.
// VALOR_ABERTO is asked for the day before the database's current date. Ordering by customer keeps
// each customer's rows together, which the customer group of layout A depends on.
constexpr auto kReciboA =
    "SELECT /*PRG #6025*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, "
    "CASE WHEN (SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT "
    "WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) > 1 THEN 'DIVERSOS' "
    "ELSE (SELECT CASE WHEN N.NOTA_SAIDA IS NOT NULL AND P.NUMERO_PEDIDO IS NOT NULL "
    "THEN N.NOTA_SAIDA || ' / ' || P.NUMERO_PEDIDO ELSE NVL(TO_CHAR(N.NOTA_SAIDA), TO_CHAR(P.NUMERO_PEDIDO)) END "
    "FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO P "
    "WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
    "AND N.SEQUENCIAL_NOTA_SAIDA (+) = RT.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PEDIDO (+) = RT.SEQUENCIAL_PEDIDO) "
    "END NF_PED, "
    "T.CODIGO_CLIENTE CLIENTE, CL.RAZAO_SOCIAL SACADO, T.VALOR, "
    "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE) - 1) VALOR_ABERTO, "
    "X.CODIGO_TIPO_BAIXA, SUM(X.VALOR_BRUTO) VALOR_BRUTO, SUM(X.ACRESCIMO) ACRESCIMO, SUM(X.DESCONTO) DESCONTO, "
    "SUM(X.VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(X.VALOR_BRUTO) + SUM(X.ACRESCIMO) VALOR_RECIBO, "
    "E.RAZAO_SOCIAL, E.NOME_FANTASIA, KORVA.FORMATA_CNPJ(E.CGC) CGC, E.INSCRICAO_ESTADUAL, E.TELEFONE FONE, E.FAX, "
    "E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.CIDADE, E.UF, E.CIDADE || '-' || E.CEP ENDERECO_FILIAL "
    "FROM " KORVA_RECEBIMENTOS_LIQUIDACAO ", KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CLIENTE CL, KORVA_FIS.EMPRESA E "
    "WHERE T.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER "
    "AND CL.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
    "GROUP BY T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, T.VALOR, "
    "X.CODIGO_TIPO_BAIXA, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.CGC, E.INSCRICAO_ESTADUAL, E.TELEFONE, E.FAX, "
    "E.ENDERECO, E.NUMERO, E.CIDADE, E.UF, E.CEP "
    "ORDER BY T.CODIGO_CLIENTE, T.SEQUENCIAL_TITULO_RECEBER DESC";

// DISTINCT lists a cheque once even when it is linked to several receipts of the transaction, as
// happens when one cheque pays several titles. The outer join on the bank keeps a cheque whose
// bank code finds no match; its bank name is then blank.
constexpr auto kCheques =
    "SELECT DISTINCT /*PRG #6025*/ CP.SEQUENCIAL_CHEQUE_PRE, "
    "CP.NUMERO_CHEQUE || ' -  Bco. ' || B.NOME || ' - Ag. ' || CP.CODIGO_AGENCIA || ' - Vencimento ' || "
    "TO_CHAR(CP.DATA_VENCIMENTO, 'DD/MM/YYYY') CHEQUE "
    "FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE RC, KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L, KORVA_FIN.CHEQUE_PRE CP, "
    "KORVA_FIN.BANCO B "
    "WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE "
    "AND CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE AND B.CODIGO_BANCO (+) = CP.CODIGO_BANCO "
    "AND RC.ID_RECEBIMENTO_TITULO_CHEQUE IN " KORVA_EFETUADAS_DA_TRANSACAO("ID_RECEBIMENTO_TITULO_CHEQUE")
    "ORDER BY CP.SEQUENCIAL_CHEQUE_PRE";

// One row per customer, title observation and company, with the amounts already summed, so layout
// B needs no totals of its own. The title numbers and issue dates come as ready lists from the
// package functions, which take the transaction and the customer. The transaction parameter occurs
// several times in the text but is bound by name in one place, AbreLayoutB.
constexpr auto kReciboB =
    "SELECT /*PRG #6025*/ CL.RAZAO_SOCIAL SACADO, T.CODIGO_CLIENTE CLIENTE, T.OBSERVACAO, "
    "SUM(X.VALOR_BRUTO) VALOR, SUM(X.ACRESCIMO) ACRESCIMO, SUM(X.DESCONTO) DESCONTO, "
    "SUM(X.VALOR_LIQUIDO) VALOR_LIQUIDO, SUM(X.VALOR_BRUTO) VALOR_BRUTO, "
    "SUM(X.VALOR_BRUTO) + SUM(X.ACRESCIMO) VALOR_RECIBO, "
    "KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER.CONCATENA_NUMERO_TITULO(:ID_TRANSACAO_LIQUIDACAO, T.CODIGO_CLIENTE) "
    "NUMERO_TITULO, "
    "KORVA_FIN.PKG_TRANSACAO_TITULO_RECEBER.CONCATENA_DATA_TITULO(:ID_TRANSACAO_LIQUIDACAO, T.CODIGO_CLIENTE) "
    "EMISSAO, "
    "E.RAZAO_SOCIAL, E.NOME_FANTASIA, KORVA.FORMATA_CNPJ(E.CGC) CGC, E.INSCRICAO_ESTADUAL, E.TELEFONE FONE, E.FAX, "
    "E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.CIDADE, E.UF, E.CIDADE || '-' || E.CEP ENDERECO_FILIAL "
    "FROM " KORVA_RECEBIMENTOS_LIQUIDACAO ", KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CLIENTE CL, KORVA_FIS.EMPRESA E "
    "WHERE T.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER "
    "AND CL.CODIGO_CLIENTE (+) = T.CODIGO_CLIENTE AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
    "GROUP BY CL.RAZAO_SOCIAL, T.CODIGO_CLIENTE, T.OBSERVACAO, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.CGC, "
    "E.INSCRICAO_ESTADUAL, E.TELEFONE, E.FAX, E.ENDERECO, E.NUMERO, E.CIDADE, E.UF, E.CEP "
    "ORDER BY NUMERO_TITULO DESC";

// NVL covers a null setting only; a missing row or a blank text is handled in
// LayoutReciboLiquidacao.
constexpr auto kLayout = "SELECT /*PRG #6025*/ nvl(C.layout_recibo,'LAYOUT_A')layout_recibo FROM KORVA.CONFIG_KORVA C";

// Right edge of both layouts. The "Recibo" box (135 + 55) and the last column of layout A (164 +
// 26) end exactly here, so a change means moving them too.
constexpr double kLargura = 190;
// Height of one text line and the step between heading rows: 7, 11.5, 16, 20.5.
constexpr double kLinha = 4.5;
// The part after the semicolon formats negative amounts.
const QString kMascara = u"#,0.00;-#,0.00"_s;
const QString kAsteriscos = u" ************************"_s;

QString texto(const Query* q, const QString& campo)
{
    return q->FieldByName(campo).AsString();
}

double numero(const Query* q, const QString& campo)
{
    return q->FieldByName(campo).AsFloat();
}

QString extenso(double valor)
{
    return TExtenso(ExtensoMoeda::Real()).GetExtenso(valor) + kAsteriscos;
}

/// "10 de março de 2025", month names of the Brazilian settings.
QString dataPorExtenso(const QDate& data)
{
    // The quotes keep "de" literal; unquoted, its d would be read as the day. The locale is fixed,
    // so the month name does not follow the system language.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(data, u"d' de 'MMMM' de 'yyyy"_s);
}

// Returns the pointer it was given, so it can wrap an add call and the result can still be
// configured. With pontos 0 the point size is left as it was.
template <class T>
T* negrito(T* t, int pontos = 0)
{
    t->Font.setBold(true);
    if (pontos > 0)
        t->Font.setPointSize(pontos);
    return t;
}

// Settings common to both layouts; ds is the query whose rows drive the report.
void inicia(LayoutRecibo& r, const QString& nome, Query* ds)
{
    r.Name = nome;
    r.Title = u"Recibo"_s;
    r.TopMargin = r.BottomMargin = 8;
    r.LeftMargin = r.RightMargin = 10;
    r.Font.setFamily(u"Liberation Sans"_s);
    r.Font.setPointSize(9);
    r.DataSet = ds;
}

} // namespace

// The dialog is kept by reference and asked for the payer while pages print, so it must outlive
// this object. The queries must exist before the layouts are built, because the fields and lambdas
// of CriaLayoutA and CriaLayoutB copy the query pointers.
ReciboLiquidacao::ReciboLiquidacao(const TF_LiquidacaoTitulo_ImprimeRecibo& dialogo) : m_dialogo(dialogo)
{
    const auto novaQuery = [this](const char* sql) {
        // m_queries owns each Query through a unique_ptr, so the raw pointers handed out stay
        // valid when the vector grows.
        m_queries.push_back(std::make_unique<Query>(&DataBase()));
        m_queries.back()->SQL.setText(QString::fromUtf8(sql));
        return m_queries.back().get();
    };
    Q_IMPRESSAO_RECIBO_A = novaQuery(kReciboA);
    Q_Cheques = novaQuery(kCheques);
    Q_IMPRESSAO_RECIBO_B = novaQuery(kReciboB);
    m_repA = std::make_unique<LayoutRecibo>();
    m_repB = std::make_unique<LayoutRecibo>();
    ppRepA = m_repA.get();
    ppRepB = m_repB.get();
    CriaLayoutA();
    CriaLayoutB();
}

ReciboLiquidacao::~ReciboLiquidacao() = default;

// Looks up the total that AbreLayoutA collected, using the same integer conversion of the customer
// code. An unknown customer gives 0, as does any customer before the first AbreLayoutA.
double ReciboLiquidacao::ValorReciboCliente(const QVariant& cliente) const
{
    return m_valorCliente.value(cliente.toLongLong(), 0.0);
}

// Reopens both queries for the transaction and rebuilds the totals, so it can be called again for
// another one. Rows of 100 and 50 for customer 10 and of 30 for customer 20 leave 150 and 30 in
// the map and 180 in valor_recibo2.
void ReciboLiquidacao::AbreLayoutA(const QVariant& idTransacao, const QDate& dataLiquidacao)
{
    m_dataLiquidacao = dataLiquidacao;
    for (Query* q : {Q_IMPRESSAO_RECIBO_A, Q_Cheques}) {
        // Closed first, so that the new parameter value takes effect on an open query as well.
        q->Close();
        q->ParamByName(u"ID_TRANSACAO_LIQUIDACAO"_s).setValue(idTransacao);
        q->Open();
    }
    // The amount a customer's page declares is what the customer paid: the sum of its "Valor Pago".
    valor_recibo2 = 0;
    m_valorCliente.clear();
    Query& a = *Q_IMPRESSAO_RECIBO_A;
    for (a.First(); !a.Eof(); a.Next()) {
        const double liquido = numero(&a, u"VALOR_LIQUIDO"_s);
        valor_recibo2 += liquido;
        m_valorCliente[a.FieldByName(u"CLIENTE"_s).Value().toLongLong()] += liquido;
    }
    // The summing loop ends past the last row; this puts the cursor back on the first.
    a.First();
}

void ReciboLiquidacao::AbreLayoutB(const QVariant& idTransacao, const QDate& dataLiquidacao)
{
    m_dataLiquidacao = dataLiquidacao;
    Query& b = *Q_IMPRESSAO_RECIBO_B;
    b.Close();
    b.ParamByName(u"ID_TRANSACAO_LIQUIDACAO"_s).setValue(idTransacao);
    b.Open();
    observacoes.clear();
    // Stops at the first observation that is not blank after trimming; when all are blank,
    // observacoes stays empty.
    for (b.First(); !b.Eof() && observacoes.isEmpty(); b.Next())
        observacoes = texto(&b, u"OBSERVACAO"_s).trimmed();
    b.First();
}

// Only the exact text "LAYOUT_A" selects the first report; any other value, including an empty
// one, selects the second. Abre makes the same test, so a different name there would leave this
// report's query without the transaction's data.
Report& ReciboLiquidacao::Layout(const QString& layout)
{
    return layout == u"LAYOUT_A"_s ? static_cast<Report&>(*ppRepA) : static_cast<Report&>(*ppRepB);
}

void ReciboLiquidacao::Abre(const QString& layout, const QVariant& idTransacao, const QDate& dataLiquidacao)
{
    if (layout == u"LAYOUT_A"_s)
        AbreLayoutA(idTransacao, dataLiquidacao);
    else
        AbreLayoutB(idTransacao, dataLiquidacao);
}

// Builds the customer-grouped layout: a heading with company, amount and payer, one detail line
// per query row, a signature footer, and a closing summary of cheques.
void ReciboLiquidacao::CriaLayoutA()
{
    LayoutRecibo& r = *ppRepA;
    inicia(r, u"ppRepA"_s, Q_IMPRESSAO_RECIBO_A);
    Query* a = Q_IMPRESSAO_RECIBO_A;

    // A page per customer: the heading with the customer's amount and payer.
    ReportBand* g = r.addGroupHeader(72, u"CLIENTE"_s, u"ppGroupHeaderBand1"_s);
    g->ForceNewPage = true;
    negrito(g->addDBText(0, 0, 130, 6, a, u"RAZAO_SOCIAL"_s), 12);
    negrito(g->addLabel(0, 7, 22, kLinha, u"CNPJ"_s));
    g->addDBText(22, 7, 60, kLinha, a, u"CGC"_s);
    negrito(g->addLabel(0, 11.5, 22, kLinha, u"Insc. Est."_s));
    g->addDBText(22, 11.5, 60, kLinha, a, u"INSCRICAO_ESTADUAL"_s);
    negrito(g->addLabel(0, 16, 22, kLinha, u"Endereço"_s));
    g->addDBText(22, 16, 108, kLinha, a, u"ENDERECO"_s);
    negrito(g->addLabel(0, 20.5, 22, kLinha, u"Cidade"_s));
    g->addExpression(22, 20.5, 108, kLinha, [a] {
        const QString uf = texto(a, u"UF"_s);
        // The dash appears only with a state: "Curitiba - PR", but just "Curitiba" when UF is
        // empty.
        return texto(a, u"CIDADE"_s) + (uf.isEmpty() ? QString() : u" - "_s + uf);
    });
    g->addShape(ReportShape::Rectangle, 135, 0, 55, 26);
    ReportLabel* recibo = negrito(g->addLabel(136, 1, 53, 7, u"Recibo"_s), 14);
    recibo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    // The query sorts titles in descending order within a customer, so the group's first row
    // carries the customer's highest title key.
    ReportDBText* chave = g->addDBText(136, 9, 53, kLinha, a, u"SEQUENCIAL_TITULO_RECEBER"_s);
    chave->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    // An expression and not a plain field, because the amount is the customer's total over several
    // rows. The lambda runs at print time, when AbreLayoutA has already filled the map.
    ReportDBText* valor = negrito(g->addExpression(136, 16, 53, 7, [this, a] {
        return DisplayFormat::formatFloat(u"R$#,0.00"_s, ValorReciboCliente(a->FieldByName(u"CLIENTE"_s).Value()));
    }), 12);
    valor->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    g->addExpression(0, 30, kLargura, kLinha, [this, a] {
        return u"Recebemos de "_s + m_dialogo.Pagador(texto(a, u"SACADO"_s));
    });
    g->addLabel(0, 36, 30, kLinha, u"a importância de"_s);
    // The height of 9 leaves room for two lines of kLinha, since an amount in words often wraps.
    ReportDBText* palavras = g->addExpression(30, 36, kLargura - 30, 9, [this, a] {
        return extenso(ValorReciboCliente(a->FieldByName(u"CLIENTE"_s).Value()));
    });
    palavras->WordWrap = true;
    negrito(g->addLabel(0, 50, kLargura, kLinha, u"Referente ao pagamento de:"_s));
    // One column of the title table. The heading label and the detail field both take x and
    // largura from here, which keeps them aligned; valor marks amounts, which are right-aligned
    // and masked.
    struct Coluna
    {
        const char* titulo;
        const char* campo;
        double x;
        double largura;
        bool valor;
    };
    // Each column starts 1 after the previous one ends (0 + 36, then 37), and the last ends at
    // 190, which is kLargura. Widening one means shifting all columns to its right.
    static constexpr Coluna colunas[] = {{"No. Documento", "NUMERO_TITULO", 0, 36, false},
                                         {"N.F./Ped.", "NF_PED", 37, 45, false},
                                         {"Valor Aberto", "VALOR_ABERTO", 83, 26, true},
                                         {"Acrescimo", "ACRESCIMO", 110, 26, true},
                                         {"Desconto", "DESCONTO", 137, 26, true},
                                         {"Valor Pago", "VALOR_LIQUIDO", 164, 26, true}};
    ReportBand* detalhe = r.addBand(BandType::Detail, 5, u"ppDetailBand1"_s);
    for (const Coluna& c : colunas) {
        // The heading goes into the group band, so it prints with the customer's heading and not
        // on every detail line.
        ReportLabel* t = negrito(g->addLabel(c.x, 62, c.largura, kLinha, QString::fromUtf8(c.titulo)));
        ReportDBText* d = detalhe->addDBText(c.x, 0.25, c.largura, kLinha, a, QString::fromLatin1(c.campo));
        if (c.valor) {
            t->Alignment = Qt::AlignRight | Qt::AlignTop;
            d->Alignment = Qt::AlignRight | Qt::AlignTop;
            d->Mask = kMascara;
        }
    }
    // Just below the column titles, which end at 62 + 4.5 = 66.5, and still inside the band's
    // height of 72.
    g->addHLine(0, kLargura, 67.5);

    // The customer's closing: place and date of the liquidation, the company and its CNPJ.
    ReportBand* rodape = r.addGroupFooter(g, 34, u"ppGroupFooterBand1"_s);
    // Uses the liquidation date stored by AbreLayoutA, so a receipt printed later still shows the
    // original day.
    ReportDBText* local = rodape->addExpression(0, 6, kLargura, kLinha, [this, a] {
        return texto(a, u"CIDADE"_s) + u", "_s + dataPorExtenso(m_dataLiquidacao);
    });
    local->Alignment = Qt::AlignRight | Qt::AlignTop;
    rodape->addHLine(100, kLargura, 22);
    ReportDBText* empresa = rodape->addDBText(100, 23, 90, kLinha, a, u"RAZAO_SOCIAL"_s);
    empresa->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    ReportDBText* cnpj = rodape->addExpression(100, 27.5, 90, kLinha, [a] { return u"CNPJ: "_s + texto(a, u"CGC"_s); });
    cnpj->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    // The cheques received, when there are any: the receipt stands only once they clear.
    ReportBand* resumo = r.addBand(BandType::Summary, 16, u"ppSummaryBand1"_s);
    // Decided at print time, because the cheque query is not yet open when the layout is built.
    // The summary closes the whole report and the query has no customer filter, so the list covers
    // the cheques of all customers in the transaction.
    resumo->BeforePrint = [this](ReportBand&, bool& imprime) { imprime = !Q_Cheques->IsEmpty(); };
    negrito(resumo->addLabel(0, 1, kLargura, kLinha, u"Conforme Cheque(s) nº(s):"_s));
    // Q_Cheques does not drive the report, so the expression walks it by itself. Starting from
    // First makes each evaluation return the full list, one cheque per line.
    ReportDBText* cheques = resumo->addExpression(4, 6, kLargura - 4, kLinha, [this] {
        QStringList linhas;
        for (Q_Cheques->First(); !Q_Cheques->Eof(); Q_Cheques->Next())
            linhas << texto(Q_Cheques, u"CHEQUE"_s);
        return linhas.join(QLatin1Char('\n'));
    });
    cheques->WordWrap = true;
    // The field is created one line high and has to grow with the number of cheques.
    cheques->AutoStretch = true;
    // A child band follows its parent, so the warning comes after the cheque list however far that
    // stretches.
    ReportBand* aviso = r.addChild(resumo, 8, u"ppChildBand1"_s);
    ReportLabel* quitacao = negrito(aviso->addLabel(
        0, 2, kLargura, kLinha,
        u"ESTE RECIBO TERÁ QUITAÇÃO PLENA SOMENTE APÓS QUITAÇÃO POSITIVA DO(S) CHEQUE(S) ACIMA."_s));
    quitacao->WordWrap = true;
}

// Builds the two-copy layout: each query row starts a page holding two identical copies, told
// apart by the "via" label, with a dashed cutting line between them.
void ReciboLiquidacao::CriaLayoutB()
{
    LayoutRecibo& r = *ppRepB;
    inicia(r, u"ppRepB"_s, Q_IMPRESSAO_RECIBO_B);
    Query* b = Q_IMPRESSAO_RECIBO_B;
    // Has no height of its own; it only carries the page break and the child bands that hold the
    // copies.
    ReportBand* detalhe = r.addBand(BandType::Detail, 0, u"ppDetailBand2"_s);
    detalhe->ForceNewPage = true;
    // Adds a bold caption with its field right after it and returns the field, so a negrito around
    // the call makes the value bold too. A caption at 36 with width 20 puts the value at 56, where
    // the lines without a caption also start.
    const auto campo = [b](ReportBand* band, double x, double y, double lLegenda, double lCampo, const QString& legenda,
                           const QString& nome) {
        negrito(band->addLabel(x, y, lLegenda, kLinha, legenda));
        return band->addDBText(x + lLegenda, y, lCampo, kLinha, b, nome);
    };
    // Two copies of 132 and the cutting strip of 6 take 270 of the page height; any growth of a
    // copy counts twice.
    for (const QString& via : {u"1ª Via"_s, u"2ª Via"_s}) {
        ReportBand* h = r.addChild(detalhe, 132);
        ReportImage* logo = h->addImage(0, 0, 32, 16, QImage());
        logo->Stretch = true;
        logo->KeepAspect = true;
        // The image starts empty; keeping the pointer lets the logo of both copies be set after
        // the layout is built.
        r.Logotipos.push_back(logo);
        negrito(campo(h, 36, 0, 20, 82, u"Empresa"_s, u"RAZAO_SOCIAL"_s));
        campo(h, 36, 4.5, 20, 80, u"Filial"_s, u"ENDERECO"_s);
        h->addDBText(56, 9, 80, kLinha, b, u"ENDERECO_FILIAL"_s);
        campo(h, 36, 13.5, 20, 80, u"Inscr. Est."_s, u"INSCRICAO_ESTADUAL"_s);
        campo(h, 36, 18, 20, 80, u"CNPJ"_s, u"CGC"_s);
        negrito(h->addLabel(36, 22.5, 20, kLinha, u"Fone/Fax"_s));
        h->addExpression(56, 22.5, 80, kLinha, [b] {
            const QString fone = texto(b, u"FONE"_s), fax = texto(b, u"FAX"_s);
            // Phone 1 and fax 2 print as "1 / 2"; an empty or identical fax leaves the phone
            // alone, and an empty phone leaves the fax alone.
            return fax.isEmpty() || fax == fone ? fone : fone.isEmpty() ? fax : fone + u" / "_s + fax;
        });
        h->addShape(ReportShape::Rectangle, 140, 0, 50, 27);
        negrito(h->addLabel(141, 1, 48, 7, u"  Recibo"_s), 14);
        h->addLabel(141, 8, 48, kLinha, via)->Font.setPointSize(7);
        h->addLabel(141, 13, 48, kLinha, u"Valor Recebido"_s);
        negrito(h->addLabel(141, 19, 8, 6, u"R$"_s), 11);
        // The query already sums per receipt, so the row's own value is used here, without the
        // customer map of layout A.
        ReportDBText* recebido = negrito(h->addDBText(149, 19, 39, 6, b, u"VALOR_LIQUIDO"_s), 11);
        recebido->Mask = u",0.00"_s;
        recebido->Alignment = Qt::AlignRight | Qt::AlignTop;

        ReportDBText* declaracao = h->addExpression(0, 30, kLargura, 8.5, [b] {
            return u"Eu, "_s + texto(b, u"RAZAO_SOCIAL"_s)
                   + u", DECLARO para os devidos fins de direito,  ter recebido da firma"_s;
        });
        declaracao->WordWrap = true;
        h->addExpression(0, 39, kLargura, kLinha, [this, b] {
            return m_dialogo.Pagador(texto(b, u"SACADO"_s)) + u"    a  importância  líquida  de  R$ "_s
                   + DisplayFormat::formatFloat(u",0.00"_s, numero(b, u"VALOR_LIQUIDO"_s));
        });
        ReportDBText* palavras =
            h->addExpression(0, 44, kLargura, 9, [b] { return extenso(numero(b, u"VALOR_LIQUIDO"_s)); });
        palavras->WordWrap = true;
        negrito(h->addLabel(0, 54, kLargura, kLinha, u"referente ao pagamento do(s):"_s));
        ReportDBText* titulos = campo(h, 0, 59, 30, kLargura - 30, u"Título(s):"_s, u"NUMERO_TITULO"_s);
        titulos->WordWrap = true;
        ReportDBText* emissoes = campo(h, 0, 68, 30, kLargura - 30, u"Emissão(ões):"_s, u"EMISSAO"_s);
        emissoes->WordWrap = true;
        ReportLabel* fecho = h->addLabel(
            0, 78, kLargura, 8.5,
            u"Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. "_s);
        fecho->WordWrap = true;
        // Dated with the day of printing, unlike layout A, which shows the liquidation date.
        ReportDBText* local = h->addExpression(0, 88, kLargura, kLinha, [b] {
            return texto(b, u"CIDADE"_s) + u", "_s + dataPorExtenso(localClock().now().date());
        });
        local->Alignment = Qt::AlignRight | Qt::AlignTop;
        h->addHLine(100, kLargura, 101);
        ReportLabel* assinatura = h->addLabel(100, 101.5, 90, kLinha, u"Assinatura"_s);
        assinatura->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        // Captures this and reads observacoes during printing, since AbreLayoutB fills it only
        // after the layout exists.
        ReportDBText* obs = h->addExpression(0, 107, kLargura, 13, [this] { return observacoes; });
        obs->WordWrap = true;
        campo(h, 100, 121, 20, 70, u"CPF/CNPJ:"_s, u"CGC"_s);
        // Added inside the loop right after the first copy, because the children of the detail
        // print in the order they were added.
        if (via == u"1ª Via"_s) {
            ReportBand* corte = r.addChild(detalhe, 6);
            corte->addHLine(0, kLargura, 3)->PenStyle = Qt::DashLine;
        }
    }
}

// Returns a non-empty name in every case: a missing row, a blank setting and a failed query all
// give "LAYOUT_A".
QString LayoutReciboLiquidacao()
{
    try {
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kLayout));
        q.Open();
        // Trimming matters because Layout and Abre compare exactly: "LAYOUT_A " with a trailing
        // blank would select the other layout.
        const QString layout = q.IsEmpty() ? QString() : q.FieldByName(u"layout_recibo"_s).AsString().trimmed();
        return layout.isEmpty() ? u"LAYOUT_A"_s : layout;
    } catch (...) {
        // An unreadable configuration keeps the default layout.
        return u"LAYOUT_A"_s;
    }
}

// Cancelling the dialog ends the call before any query runs. The layout name is read once and
// passed to both Abre and Layout, so the report shown is the one whose data was opened. dialogo is
// declared before recibo and so is destroyed after it, which keeps the payer reference valid.
void ImprimeReciboLiquidacao(const QVariant& idTransacao, const QDate& dataLiquidacao, QWidget* dono)
{
    TF_LiquidacaoTitulo_ImprimeRecibo dialogo(dono);
    if (dialogo.ShowModal() != QDialog::Accepted)
        return;
    const QString layout = LayoutReciboLiquidacao();
    ReciboLiquidacao recibo(dialogo);
    recibo.Abre(layout, idTransacao, dataLiquidacao);
    // The report belongs to the local recibo, so it must not be used after this call returns.
    VisualizaRecibo(recibo.Layout(layout), dono);
}
