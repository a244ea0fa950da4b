/*
 * Prints cheque receipts, one detail band for each row of a single query. The constructor sets the
 * SQL and lays out the band; fields and expressions hold a pointer to the query and read its
 * current row when they are evaluated. The query is reopened just before printing, so its
 * parameters and the movement list in CLAUSULA_IN under key 38 must be filled by then. Vertical
 * positions are accumulated in y, so changing one step moves all that follows.
 */
#include "payments/TF_Recibo_Cheque.h"

#include "framework/text/TExtenso.h"
#include "host/LibraryGlobals.h"
#include "payments/ChequeTextos.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"

using namespace Qt::StringLiterals;

namespace {

// The first half covers movements that paid titles, summed per movement and payee, so a cheque for
// two payees gives two rows. The second covers movements without payments: the name comes from
// NOMINAL and the movement's value serves as gross and net. NOT EXISTS keeps a movement out of
// both halves. UNION ALL matches columns by position, so a column must be added to both in the
// same place. The outer join keeps titles without a supplier. OBRIGATORIO_BANCO_PAGAR = 1 limits
// the first half to titles with a bank; null acts as 0.
constexpr auto kRecibos =
    R"(SELECT /*PRG# 3777*/ M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,
       M.VALOR LIQUIDO, SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,
       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO,
       KORVA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,
       F.ENDERECO || ' ' || F.NUMERO ENDERECO, F.UF, F.CIDADE, F.CGC,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
       KORVA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,
       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO
  FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.TITULO_PAGAR T,
       KORVA_FIN.ESPECIE_TITULO ES, KORVA_MAT.FORNECEDOR F, KORVA_FIS.EMPRESA E,
       KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR
   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND ((ES.CODIGO_ESPECIE <> 'REC' AND T.ORIGEM <> 'F') OR T.ORIGEM = 'F')
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND M.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 38)
   AND (NVL(:OBRIGATORIO_BANCO_PAGAR, 0) <> 1 OR T.CODIGO_BANCO IS NOT NULL)
 GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA, M.VALOR,
          KORVA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO, F.NUMERO, F.UF, F.CIDADE, F.CGC,
          E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME
UNION ALL
SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,
       M.VALOR LIQUIDO, M.VALOR VALOR_BRUTO, 0 ACRESCIMO1, 0 ACRESCIMO2, 0 DESCONTO1, 0 DESCONTO2, M.VALOR VALOR_LIQUIDO,
       M.NOMINAL RAZAO_SOCIAL, NULL ENDERECO, NULL UF, NULL CIDADE, NULL CGC,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
       KORVA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,
       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIS.EMPRESA E,
       KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND M.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 38)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P2
                    WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)
 ORDER BY DOCUMENTO, DATA)";

QString texto(const Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo)).AsString();
}

} // namespace

// Cuts the parts out of the dd/MM/yyyy text by position: 05/03/2024 gives "05", month 3 and
// "2024". With an invalid date the day and year are empty and the month is looked up as 0.
QString TF_Recibo_Cheque::LocalData(const QString& cidade, const QDate& data)
{
    const QString d = data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString();
    return MaiusculasAZ(cidade) + u", "_s + d.mid(0, 2) + u" de "_s + NomeMesRecibo(d.mid(3, 2).toInt()) + u" de "_s
           + d.mid(6, 4);
}

TF_Recibo_Cheque::TF_Recibo_Cheque()
{
    Name = u"TF_Recibo_Cheque"_s;
    // The unique_ptr owns the query; Q_Recibo, DataSet and the lambdas below only borrow it, so it
    // must live as long as the report.
    m_recibo = std::make_unique<Query>(&DataBase());
    Q_Recibo = m_recibo.get();
    Q_Recibo->SQL.setText(QString::fromUtf8(kRecibos));
    DataSet = Q_Recibo;
    PrintIfEmpty = false;
    QRBand2->Enabled = false;
    QRBand4->Enabled = false;

    const double w = bandWidth();
    Query* q = Q_Recibo;
    ReportBand* b = addBand(BandType::Detail, 128, u"DetailBand1"_s);
    // Returns the text it was given, so a call can be chained, as the title does to set its size.
    const auto negrito = [](ReportText* t, bool italico = false) {
        t->Font.setBold(true);
        t->Font.setItalic(italico);
        return t;
    };
    negrito(b->addLabel(0, 2, w, 7, u"R E C I B O"_s))->Font.setPointSize(14);
    negrito(b->addLabel(0, 11, 45, 5, u"NUMERO DO CHEQUE:"_s));
    negrito(b->addDBText(46, 11, 40, 5, q, u"DOCUMENTO"_s), true);
    negrito(b->addLabel(95, 11, 15, 5, u"Banco: "_s));
    negrito(b->addDBText(111, 11, w - 111, 5, q, u"NOME_BANCO"_s), true);
    b->addHLine(0, w, 17.5);
    struct Valor
    {
        const char* rotulo;
        const char* campo;
    };
    // Printed in this order. The dotted labels continue the line above them, for the second
    // addition and the second discount. The accents are why the labels are read as UTF-8.
    const Valor valores[] = {{"VALOR............... R$", "VALOR_BRUTO"}, {"ACRÉSCIMOS.......... R$", "ACRESCIMO1"},
                             {".....................R$", "ACRESCIMO2"},  {"DESCONTOS........... R$", "DESCONTO1"},
                             {".....................R$", "DESCONTO2"},  {"LÍQUIDO............. R$", "VALOR_LIQUIDO"}};
    // Six lines of 5.5 starting at 19 leave y at 52, which places the closing rule at 52.5.
    double y = 19;
    for (const Valor& v : valores) {
        b->addLabel(0, y, 60, 5, QString::fromUtf8(v.rotulo));
        ReportDBText* t = b->addDBText(61, y, 40, 5, q, QString::fromLatin1(v.campo));
        t->Mask = u"##,###,##0.00"_s;
        t->Alignment = Qt::AlignRight | Qt::AlignTop;
        y += 5.5;
    }
    b->addHLine(0, w, y + 0.5);
    y += 2.5;
    b->addExpression(0, y, w, 5, [q] { return u"Recebemos de "_s + MaiusculasAZ(texto(*q, "RAZAO_SOCIAL_EMPRESA")); });
    y += 7;
    // The words are built from LIQUIDO, the movement's own value, whereas the last amount line
    // shows VALOR_LIQUIDO, the sum of the payments grouped in this row.
    ReportDBText* palavras = b->addExpression(0, y, w, 10, [q] {
        return u"A Importância de : "_s
               + MaiusculasAZ(TExtenso(ExtensoMoeda::Real()).GetExtenso(q->FieldByName(u"LIQUIDO"_s).AsFloat()));
    });
    // Wrapping lets a long amount use the full height of 10; the step of 12 leaves a gap of 2
    // before the next text.
    palavras->WordWrap = true;
    y += 12;
    ReportDBText* referente =
        b->addExpression(0, y, w, 10, [q] { return u"Referente a: "_s + texto(*q, "RELACAO_TITULOS"); });
    referente->WordWrap = true;
    y += 14;
    // The lambda captures only the query, not the report, so LocalData has to stay static.
    b->addExpression(0, y, w, 5, [q] {
        return LocalData(texto(*q, "CIDADE_EMPRESA"), q->FieldByName(u"DATA"_s).AsDateTime().date());
    });
    y += 20;
    // The signature block starts 10 left of the middle and ends at the right margin: with w = 190
    // it begins at 85 and is 105 wide.
    b->addHLine(w / 2 - 10, w, y);
    y += 1;
    b->addDBText(w / 2 - 10, y, w / 2 + 10, 5, q, u"RAZAO_SOCIAL"_s);
    b->addDBText(w / 2 - 10, y + 5, w / 2 + 10, 5, q, u"ENDERECO"_s);
    // The dash is printed only with a state, so a city alone does not end in a loose separator.
    b->addExpression(w / 2 - 10, y + 10, w / 2 + 10, 5, [q] {
        const QString uf = texto(*q, "UF");
        return texto(*q, "CIDADE") + (uf.isEmpty() ? QString() : u" - "_s + uf);
    });
    b->addExpression(w / 2 - 10, y + 15, w / 2 + 10, 5, [q] { return u"CNPJ/CPF "_s + texto(*q, "CGC"); });
    b->addHLine(0, w, y + 22);
}

// Defined here, where Query is a complete type, as the unique_ptr needs to delete it.
TF_Recibo_Cheque::~TF_Recibo_Cheque() = default;

// The base handler runs first and may change PrintReport, which is not touched here. Closing
// before opening makes the query run again with the present parameters, so a second print does not
// reuse old rows.
void TF_Recibo_Cheque::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    Q_Recibo->Close();
    Q_Recibo->Open();
}
