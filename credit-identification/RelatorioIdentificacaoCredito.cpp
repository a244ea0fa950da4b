/*
 * Lays out a printed A4 list of credits over a query supplied by the caller. The constructor
 * builds the bands once; small column tables hold caption, field, position and format, and the
 * same table drives captions, printed fields and totals, so they stay aligned. In the analytic
 * form, the detail band's BeforePrint reopens three sub-lists for the credit about to print, and
 * the sub-detail bands beneath it show their rows. The header captions are filled before each
 * preparation from the Cabecalho callback, when one is set.
 */
#include "credit-identification/RelatorioIdentificacaoCredito.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportDBText.h"
#include "platform/report/ReportLabel.h"
#include "platform/report/ReportSum.h"

#include <array>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// CREDITO_IDENTIFICADO gives no column; it restricts the list to receipts of the movement that an
// identification row points to. The outer joins (+) keep a receipt whose title has no matching
// species or client, with those columns empty. NVL counts a missing part as zero: in Oracle, 10 +
// NULL would be NULL and the amount would vanish from the line.
constexpr auto kRelTitulo = R"(SELECT R.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, E.CODIGO_ESPECIE,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       R.USUARIO || ' - ' || TO_CHAR(R.DATA_CRIACAO, 'DD/MM/YYYY') USUARIO_CRIACAO,
       R.VALOR_BRUTO, R.VALOR_LIQUIDO,
       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS
  FROM KORVA_FIN.RECEBIMENTO_TITULO R, KORVA_FIN.CREDITO_IDENTIFICADO CI, KORVA_FIN.TITULO_RECEBER T,
       KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE C
 WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario
   AND CI.ID_RECEBIMENTO_TITULO = R.ID_RECEBIMENTO_TITULO
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO
   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE
 ORDER BY T.NUMERO_TITULO, R.ID_RECEBIMENTO_TITULO)";

// Keyed on the bank movement alone, without a join to identification rows. The aliases repeat
// those of kRelTitulo because movimentos() describes both lists; renaming one here would leave its
// column without a field.
constexpr auto kRelCheque = R"(SELECT MC.SEQUENCIAL_CHEQUE_PRE, CP.NUMERO_CHEQUE, E.CODIGO_ESPECIE,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       MC.USUARIO || ' - ' || TO_CHAR(MC.DATA_CRIACAO, 'DD/MM/YYYY') USUARIO_CRIACAO,
       MC.VALOR_BRUTO, MC.VALOR_LIQUIDO,
       NVL(MC.DESCONTO1, 0) + NVL(MC.DESCONTO2, 0) DESCONTOS,
       NVL(MC.ACRESCIMO1, 0) + NVL(MC.ACRESCIMO2, 0) ACRESCIMOS
  FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE MC, KORVA_FIN.CHEQUE_PRE CP, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CLIENTE C
 WHERE MC.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial_movimento_bancario
   AND CP.SEQUENCIAL_CHEQUE_PRE = MC.SEQUENCIAL_CHEQUE_PRE
   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = CP.SEQUENCIAL_ESPECIE_TITULO
   AND C.CODIGO_CLIENTE(+) = CP.CODIGO_CLIENTE
 ORDER BY CP.NUMERO_CHEQUE, MC.SEQUENCIAL_CHEQUE_PRE)";

// Keyed on the credit, not on the movement, because each return has a bank movement of its own.
// The history is an inner join, so a return whose movement has no matching history is not listed;
// the commitment and the account may be missing.
constexpr auto kRelDevolucao = R"(SELECT /*PRG # 6359*/ D.*, M.*, H.DESCRICAO DESCRICAO_HISTORICO,
       EMP.DESCRICAO DESCRICAO_EMPENHO, CC.NUMERO_CONTA
  FROM KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO D, KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.HISTORICO_BANCARIO H,
       KORVA_GER.EMPENHO EMP, KORVA_FIN.CONTA_CORRENTE CC
 WHERE D.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = D.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO
   AND EMP.CODIGO_EMPENHO(+) = M.CODIGO_EMPENHO
   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = M.SEQUENCIAL_CONTA_CORRENTE
 ORDER BY M.DATA, M.CODIGO_ESPECIE_MOVIMENTO)";

// The part after the semicolon formats negative amounts: -1234.5 prints in parentheses on the
// credit lines and in the grand totals, and with a minus sign in the sub-lists.
const QString kValorLinha = u"#,0.00;(#,0.00)"_s;
const QString kValorSub = u"#,0.00;-#,0.00"_s;
const QString kData = u"dd/mm/yyyy"_s;

// Decides three things for a column: the mask, the right alignment of Valor columns and their
// captions, and which fields valores() turns into Float. Texto gets none of these.
enum class Formato { Texto, Data, Valor };

// Captions are decoded as UTF-8 and field names as Latin-1, so a caption may have accents while a
// field name has to stay plain ASCII. The strings are kept as bare pointers, so they must be
// literals or live as long as the table.
struct Coluna
{
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
    Formato formato = Formato::Texto;
};

// The credit's line, across the page.
constexpr Coluna kCredito[] = {
    {"Origem", "DESCRICAO_ORIGEM", 0, 19},
    {"Conta", "NUMERO_CONTA", 20, 17},
    {"Data", "DATA", 38, 16, Formato::Data},
    {"Histórico", "DESCRICAO_HISTORICO", 55, 35},
    {"Documento", "DOCUMENTO", 91, 19},
    {"Valor", "VALOR", 110, 20, Formato::Valor},
    {"Data Identificação", "DATA_IDENTIFICACAO", 134, 24, Formato::Data},
    {"Situação", "SITUACAO", 159, 21},
    {"Pendente", "VL_PENDENTE", 181, 16.3, Formato::Valor},
};
// Positions in kCredito of the two columns that CriaTotal sums. Adding, removing or moving a
// column before them means changing these numbers too, or the totals will sum and stand under
// another column.
constexpr int kValor = 5;
constexpr int kPendente = 8;

// Titles and cheques: the key and number of each, then the same amounts and names.
constexpr std::array<Coluna, 9> movimentos(const char* campoChave, const char* tituloNumero, const char* campoNumero)
{
    // The order counts: kQuatroValores in CriaSubRelatorios picks entries 5 to 8, the four
    // amounts, by index.
    return {{
        {"Chave", campoChave, 4, 14},
        {tituloNumero, campoNumero, 19, 21},
        {"Esp.", "CODIGO_ESPECIE", 41, 9},
        {"Cliente", "RAZAO_SOCIAL_CLIENTE", 51, 43},
        {"Usuário Criação", "USUARIO_CRIACAO", 95, 35},
        {"Valor Bruto", "VALOR_BRUTO", 131, 17, Formato::Valor},
        {"Acrésc.", "ACRESCIMOS", 149, 15, Formato::Valor},
        {"Desc.", "DESCONTOS", 165, 14, Formato::Valor},
        {"Valor Líquido", "VALOR_LIQUIDO", 180, 17.3, Formato::Valor},
    }};
}
constexpr auto kTitulos = movimentos("SEQUENCIAL_TITULO_RECEBER", "Título", "NUMERO_TITULO");
constexpr auto kCheques = movimentos("SEQUENCIAL_CHEQUE_PRE", "Cheque", "NUMERO_CHEQUE");
// Entry 4, VALOR, is the one totalled, through kValorDevolucao in CriaSubRelatorios.
constexpr Coluna kDevolucoes[] = {
    {"Data", "DATA", 4, 16, Formato::Data},
    {"Espécie", "CODIGO_ESPECIE_MOVIMENTO", 21, 16},
    {"Documento", "DOCUMENTO", 38, 22},
    {"Histórico", "DESCRICAO_HISTORICO", 61, 60},
    {"Valor", "VALOR", 122, 22, Formato::Valor},
    {"Conta", "NUMERO_CONTA", 150, 30},
};

// Height of one row of text. Band heights are built from it, for example 4.2 + 0.6 = 4.8 for the
// analytic detail band, so a larger font needs a change here first.
constexpr double kLinha = 4.2;

void direita(ReportText* t)
{
    t->Alignment = Qt::AlignRight | Qt::AlignTop;
}

// Returns the label it was given, so a call can wrap addLabel and the result still be stored or
// formatted further.
ReportLabel* negrito(ReportLabel* l)
{
    l->Font.setBold(true);
    return l;
}

// Places one column of a table at the given height and binds it to its field. mascaraValor applies
// to Valor columns alone; a date column takes kData whatever the caller passes.
ReportDBText* campo(ReportBand* banda, Query* q, const Coluna& c, double top, const QString& mascaraValor)
{
    ReportDBText* t = banda->addDBText(c.esquerda, top, c.largura, kLinha, q, QString::fromLatin1(c.campo));
    if (c.formato == Formato::Data)
        t->Mask = kData;
    if (c.formato == Formato::Valor) {
        t->Mask = mascaraValor;
        direita(t);
    }
    return t;
}

// Uses the same left edge and width as campo(), and the same right alignment for amounts, so that
// each caption stands over its figures.
void captions(ReportBand* banda, std::span<const Coluna> colunas, double top)
{
    for (const Coluna& c : colunas) {
        ReportLabel* l = negrito(banda->addLabel(c.esquerda, top, c.largura, kLinha, QString::fromUtf8(c.titulo)));
        if (c.formato == Formato::Valor)
            direita(l);
    }
}

// The query is returned closed and with its parameter unbound; AbreSubListas binds and opens it
// for each credit. The caller becomes its owner.
std::unique_ptr<Query> subLista(const char* nome, const char* sql)
{
    auto q = std::make_unique<Query>(&DataBase());
    q->Name = QString::fromLatin1(nome);
    q->SQL.setText(QString::fromUtf8(sql));
    return q;
}

/// Computed amounts take their type from the rows read: as in the register, whole amounts must not
/// make them integers.
void valores(Query& q, std::span<const Coluna> colunas)
{
    // Has to run after Open, once the fields exist. A column that the result does not have is
    // skipped, since FindField's answer is tested first.
    for (const Coluna& c : colunas)
        if (c.formato == Formato::Valor)
            if (Field* f = q.FindField(QString::fromLatin1(c.campo)))
                f->DataType = FieldType::Float;
}

} // namespace

// Title, paper and margins are set before CriaCabecalho, which copies Title into a label and
// measures bandWidth(). lista is kept by reference and also serves as the DataSet, so it must
// outlive the report.
RelatorioIdentificacaoCredito::RelatorioIdentificacaoCredito(Query& lista, Tipo tipo) : m_lista(lista)
{
    const bool analitico = tipo == Tipo::Analitico;
    Name = analitico ? u"ppReport1"_s : u"ppReport2"_s;
    Title = analitico ? u"Identificação de Créditos - Analítico"_s : u"Identificação de Créditos - Sintético"_s;
    setPaperSize(QPageSize::A4);
    // On A4, 210 mm wide, two margins of 6.35 leave 197.3, which is exactly where the last column
    // ends: 181 + 16.3 in kCredito and 180 + 17.3 in movimentos(). Wider margins would push the
    // amounts off the band.
    LeftMargin = RightMargin = TopMargin = 6.35;
    BottomMargin = 19.05;
    Font.setPointSize(7);
    DataSet = &lista;
    PrintIfEmpty = true;
    // The synthetic report shows the column captions once, in the page header; the analytic one
    // repeats them in each group header instead.
    CriaCabecalho(!analitico);

    ReportBand* detalhe = nullptr;
    if (analitico) {
        ReportBand* grupo = addGroupHeader(6, u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s, u"ppGroupHeaderBand1"_s);
        grupo->KeepGroupTogether = true;
        CriaCaptions(grupo, 0.5);
        detalhe = addBand(BandType::Detail, kLinha + 0.6, u"ppDetailBand3"_s);
        // The sub-lists must hold the current credit's rows before the sub-detail bands attached
        // to this band print, hence this hook. The lambda keeps a pointer to the report, which
        // owns the band.
        detalhe->BeforePrint = [this](ReportBand&, bool&) { AbreSubListas(); };
        CriaLinha(detalhe, 0.3);
        CriaSubRelatorios(detalhe);
        addGroupFooter(grupo, 3, u"ppGroupFooterBand1"_s)->addHLine(0, bandWidth(), 1.5);
    } else {
        detalhe = addBand(BandType::Detail, kLinha + 0.3, u"ppDetailBand1"_s);
        CriaLinha(detalhe, 0.15);
    }
    CriaTotal(!analitico);
}

// Defined here because the header only forward-declares Query: unique_ptr needs the complete type
// at the point where it deletes the three sub-lists.
RelatorioIdentificacaoCredito::~RelatorioIdentificacaoCredito() = default;

// Adds its lines below what the base class put in the header band. y is the running position: it
// starts 1 below the base's height, gains 4.2 + 0.4 = 4.6 for each of the five lines, and finally
// sets the band's new height, so anything added here must advance y or it will overlap what
// follows.
void RelatorioIdentificacaoCredito::CriaCabecalho(bool captionsNoCabecalho)
{
    const double largura = bandWidth();
    // The base laid its header and footer out for its own margins: they follow the new width.
    QRLabel1->Caption = Title;
    // The label keeps its left edge, so its width is what remains up to the right margin.
    QRLabel1->Width = largura - QRLabel1->Left;
    QRShape1->Width = largura;
    QRShape2->Width = largura;

    double y = QRBand2->Height + 1;
    // Draws a bold caption and an empty value label beside it, and hands back the value label. The
    // caller keeps it so that PreencheCabecalho can fill it later.
    const auto linha = [&](const QString& rotulo, const QString& nome) {
        negrito(QRBand2->addLabel(0, y, 16, kLinha, rotulo));
        ReportLabel* valor = QRBand2->addLabel(17, y, largura - 17, kLinha, QString(), nome);
        y += kLinha + 0.4;
        return valor;
    };
    ppLbEmpresa = linha(u"Empresa:"_s, u"ppLbEmpresa"_s);
    ppLbConta = linha(u"Conta:"_s, u"ppLbConta"_s);
    ppLbBanco = linha(u"Banco:"_s, u"ppLbBanco"_s);
    ppLbAgencia = linha(u"Agência:"_s, u"ppLbAgencia"_s);
    ppLbPeriodo = linha(u"Periodo:"_s, u"ppLbPeriodo"_s);
    // The captions start at y + 1.5 and end at y + 5.7; y then advances by 6.2, which puts the
    // closing rule at 6.7, 1 below them.
    if (captionsNoCabecalho) {
        QRBand2->addHLine(0, largura, y + 0.5);
        CriaCaptions(QRBand2, y + 1.5);
        y += kLinha + 2;
    }
    QRBand2->addHLine(0, largura, y + 0.5);
    QRBand2->Height = y + 1.5;

    QRLabel4->Caption = u"Korva - Sistemas Corporativos - RB"_s;
    QRLabel4->Width = 55;
    // The footer is laid out again without overlap: the user label runs from 57 to 107, QRLabel5
    // from 110 to 124 and the date from 124 to 146. The page caption and number are placed from
    // the right edge, at 197.3 - 34 = 163.3 and 197.3 - 20 = 177.3.
    ppLbUsuario = QRBand4->addLabel(57, QRLabel4->Top, 50, 5, QString(), u"ppLbUsuario"_s);
    ppLbUsuario->Font = QRLabel4->Font;
    QRLabel5->Left = 110;
    QRLabel5->Width = 14;
    QRSysData1->Data = ReportSysData::Date;
    QRSysData1->Left = 124;
    QRSysData1->Width = 22;
    QRLabel6->Caption = u"Pag.:"_s;
    QRLabel6->Left = largura - 34;
    QRSysData2->Left = largura - 20;
}

void RelatorioIdentificacaoCredito::CriaCaptions(ReportBand* banda, double top)
{
    captions(banda, kCredito, top);
}

void RelatorioIdentificacaoCredito::CriaLinha(ReportBand* banda, double top)
{
    for (const Coluna& c : kCredito)
        campo(banda, &m_lista, c, top, kValorLinha);
}

// Position and width of each sum come from kCredito, so the totals follow their columns when those
// move.
void RelatorioIdentificacaoCredito::CriaTotal(bool comLinha)
{
    ReportBand* resumo = addBand(BandType::Summary, 7, u"ppSummaryBand1"_s);
    // The analytic report's last group already closes with a rule.
    if (comLinha)
        resumo->addHLine(0, bandWidth(), 1);
    negrito(resumo->addLabel(0, 2, 30, kLinha, u"Total"_s));
    for (int i : {kValor, kPendente}) {
        const Coluna& c = kCredito[i];
        ReportSum* soma = resumo->addSum(c.esquerda, 2, c.largura, kLinha, &m_lista, QString::fromLatin1(c.campo));
        soma->Mask = kValorLinha;
        soma->Font.setBold(true);
        direita(soma);
    }
}

// Creates the queries first, because each sub-detail band is given its query when it is built. The
// public Q_Rel_ pointers are plain aliases; the unique_ptr members own the queries.
void RelatorioIdentificacaoCredito::CriaSubRelatorios(ReportBand* detalhe)
{
    m_titulo = subLista("Q_Rel_Titulo", kRelTitulo);
    m_cheque = subLista("Q_Rel_Cheque", kRelCheque);
    m_devolucao = subLista("Q_Rel_Devolucao", kRelDevolucao);
    Q_Rel_Titulo = m_titulo.get();
    Q_Rel_Cheque = m_cheque.get();
    Q_Rel_Devolucao = m_devolucao.get();

    // Builds one block of rows with its own header and footer. somas holds indexes into colunas;
    // it must not be empty, and its first entry must be the leftmost amount, because the footer's
    // rule and its "Total:" caption are placed from it.
    const auto sub = [&](Query* q, const QString& titulo, std::span<const Coluna> colunas, std::span<const int> somas,
                         const QString& nome) {
        ReportBand* banda = addSubDetail(detalhe, q, kLinha, nome);
        for (const Coluna& c : colunas)
            campo(banda, q, c, 0, kValorSub);
        // The height is 2 x 4.2 + 1.5 = 9.9: the block's title at 0.3, the captions one row lower
        // at 4.5 and the rule at 9.2.
        ReportBand* cabecalho = addSubDetailHeader(banda, 2 * kLinha + 1.5, nome + u"Cabecalho"_s);
        negrito(cabecalho->addLabel(colunas[0].esquerda, 0.3, 60, kLinha, titulo))->Font.setItalic(true);
        captions(cabecalho, colunas, kLinha + 0.3);
        cabecalho->addHLine(colunas[0].esquerda, bandWidth(), 2 * kLinha + 0.8);
        ReportBand* rodape = addSubDetailFooter(banda, kLinha + 1.5, nome + u"Rodape"_s);
        const Coluna& primeira = colunas[static_cast<size_t>(somas.front())];
        rodape->addHLine(primeira.esquerda, bandWidth(), 0.4);
        // The caption box starts 22 to the left of the first sum and is 20 wide, leaving a gap of
        // 2: for titles it runs from 109 to 129, and the sum starts at 131.
        ReportLabel* total = negrito(rodape->addLabel(primeira.esquerda - 22, 0.8, 20, kLinha, u"Total:"_s));
        direita(total);
        for (int i : somas) {
            const Coluna& c = colunas[static_cast<size_t>(i)];
            ReportSum* soma = rodape->addSum(c.esquerda, 0.8, c.largura, kLinha, q, QString::fromLatin1(c.campo));
            soma->Mask = kValorSub;
            // Ties the sum to the rows of this sub-detail band, as the footer totals one credit's
            // block and not the whole list.
            soma->SumBand = banda;
            soma->Font.setBold(true);
            direita(soma);
        }
        return banda;
    };
    static constexpr int kQuatroValores[] = {5, 6, 7, 8};
    static constexpr int kValorDevolucao[] = {4};
    ppSubTitulos = sub(Q_Rel_Titulo, u"Títulos"_s, kTitulos, kQuatroValores, u"ppSubReport1"_s);
    ppSubCheques = sub(Q_Rel_Cheque, u"Cheques"_s, kCheques, kQuatroValores, u"ppSubReport2"_s);
    ppSubDevolucoes = sub(Q_Rel_Devolucao, u"Devoluções Créditos"_s, kDevolucoes, kValorDevolucao, u"ppSubReport3"_s);
    // Titles and cheques show only when the credit has some; the returns block always prints.
    ppSubDevolucoes->PrintIfEmpty = true;
}

void RelatorioIdentificacaoCredito::PreencheCabecalho(const CabecalhoIdentificacaoCredito& c)
{
    ppLbEmpresa->Caption = c.empresa;
    ppLbConta->Caption = c.conta;
    ppLbBanco->Caption = c.banco;
    ppLbAgencia->Caption = c.agencia;
    ppLbPeriodo->Caption = c.periodo;
    ppLbUsuario->Caption = c.usuario;
}

// Runs once for each credit printed in the analytic report. The three query pointers are set
// together in CriaSubRelatorios, so testing one is enough to leave a synthetic report alone.
void RelatorioIdentificacaoCredito::AbreSubListas()
{
    if (!Q_Rel_Titulo)
        return;
    const QVariant movimento = m_lista.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value();
    for (Query* q : {Q_Rel_Titulo, Q_Rel_Cheque}) {
        // Closed before the parameter changes, so that Open runs the statement again with this
        // credit's movement.
        q->Close();
        q->ParamByName(u"sequencial_movimento_bancario"_s).setValue(movimento);
        q->Open();
    }
    Q_Rel_Devolucao->Close();
    Q_Rel_Devolucao->ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(m_lista.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    Q_Rel_Devolucao->Open();
    // Repeated for each credit because the types follow the rows just read.
    valores(*Q_Rel_Titulo, kTitulos);
    valores(*Q_Rel_Cheque, kCheques);
    valores(*Q_Rel_Devolucao, kDevolucoes);
    // Set in both directions each time: a block switched off for a credit without titles has to
    // come back for the next credit that has some.
    ppSubTitulos->Enabled = !Q_Rel_Titulo->IsEmpty();
    ppSubCheques->Enabled = !Q_Rel_Cheque->IsEmpty();
}

// The base class runs first, then the captions are refreshed. Cabecalho is tested because calling
// an empty std::function throws.
void RelatorioIdentificacaoCredito::F_Relatorio_DefaultBeforePrint(bool& PrintReport)
{
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(PrintReport);
    if (Cabecalho)
        PreencheCabecalho(Cabecalho());
}
