// The batch window's printed outputs on the text printer: cheque fronts in the bank's layout, the
// backs listing the titles paid, and the "Cheque.txt" copies.
#include "payments/TF_Impressao_Cheque_Pemarol.h"

#include "framework/routines/Sessao.h"
#include "framework/text/TExtenso.h"
#include "host/LibraryGlobals.h"
#include "payments/ChequeTextos.h"
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"
#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/devices/RawPort.h"
#include "platform/textprint/EscPWriter.h"
#include "platform/textprint/TextCharset.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

#include "framework/TNumEdit.h"

using namespace Qt::StringLiterals;

namespace {

// Finds the words-or-not setting through the movement's current account and that account's
// company. NVL turns a null setting into 0, but a company without a parameters row gives no row at
// all, which Imprime_Cheque also takes as 0.
constexpr auto kImprimeValorExtenso =
    R"(SELECT /*PRG# 3773*/ NVL(P.IMPRIMIR_VALOR_EXTENSO, 0) IMPRIMIR_VALOR_EXTENSO
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.PARAMETROS P
 WHERE C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";

// Run once for each printed cheque, inside the transaction of Imprime_Cheque, so the number and
// the payee of a movement are written together.
constexpr auto kNumeraMovimento =
    R"(UPDATE /*PRG# 3773*/ KORVA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = :DOCUMENTO, NOMINAL = :NOMINAL
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";

constexpr auto kCidadeEmpresa = R"(SELECT CIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Inner joins throughout: a movement with no title payments gives no rows, and Impressao_Verso
// skips it. TRIM matters because a bank number is compared there with "." and "-" exactly.
constexpr auto kTitulosVerso =
    R"(SELECT /*PRG# 3774*/ TRIM(T.NUMERO_TITULO) NUMERO_TITULO, TRIM(T.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,
       TRIM(E.CODIGO_ESPECIE) CODIGO_ESPECIE
  FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO M,
       KORVA_FIN.ESPECIE_TITULO E
 WHERE T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   AND P.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)";

// The first half gives one line per title paid. The second serves a cheque that paid no title and
// describes it by its EMPENHO row; NOT EXISTS keeps a movement from answering in both. The sort
// goes by position, and column 10 is DOCUMENTO in both halves.
constexpr auto kLinhasCopia =
    R"(SELECT /*PRG# 3775*/ M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD(T.NUMERO_TITULO, 10, ' ') NUMERO_TITULO,
       T.CODIGO_FORNECEDOR, RPAD(KORVA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), 40, ' ') RAZAO_SOCIAL,
       M.NOMINAL, P.VALOR_LIQUIDO, B.NOME NOME_BANCO, E.CODIGO_ESPECIE, M.DOCUMENTO
  FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO M,
       KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO
UNION
SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD('-', 10, ' ') NUMERO_TITULO, 0 CODIGO_FORNECEDOR,
       RPAD(G.DESCRICAO, 38, ' ') RAZAO_SOCIAL, M.NOMINAL, M.VALOR VALOR_LIQUIDO, B.NOME NOME_BANCO,
       '-' CODIGO_ESPECIE, M.DOCUMENTO
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_GER.EMPENHO G, KORVA_FIN.BANCO B
 WHERE G.CODIGO_EMPENHO = M.CODIGO_EMPENHO
   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'
   AND B.CODIGO_BANCO = :CODIGO_BANCO
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P2
                    WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)
   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO
 ORDER BY 10)";

int inteiro(const Query& q, const char* campo)
{
    return static_cast<int>(q.FieldByName(QString::fromLatin1(campo)).AsInteger());
}

// The positions of this text are relied on: Imprime_Cheque cuts the day at 0, the month at 3 and
// the year at 6, so "05/03/2024" gives "05", 3 and "2024". An invalid date becomes an empty text.
QString dataTexto(const QDate& d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

/// Blanks on the left up to largura; the text is neither trimmed nor cut.
QString aDireita(const QString& texto, int largura)
{
    // The difference is negative when the text is longer than the width: 12 characters in a width
    // of 10 give -2, which max turns into no blanks.
    return QString(std::max<qsizetype>(0, largura - texto.size()), u' ') + texto;
}

/// The text printer is left on its own code page, where a Latin-1 accented letter prints as another
/// symbol: what it prints carries plain letters ("Agrícola" is "Agricola").
QString simples(const QString& texto)
{
    return TextCharsetCodec::withoutAccents(texto);
}

// Accents are taken off before the capitals are made, so MaiusculasAZ is handed plain letters.
QString extenso(double valor)
{
    return MaiusculasAZ(simples(TExtenso(ExtensoMoeda::Real()).GetExtenso(valor)));
}

} // namespace

// Opens the layout table at the first use and moves it to the chosen bank. The layout columns are
// read from the table's current row, so the printing methods call this before ConfiguraPagina.
bool TF_Impressao_Cheque_Pemarol::PosicionaBanco()
{
    if (!TB_Banco->Active())
        TB_Banco->Open();
    // A code without a registry row keeps the row the table was on.
    return TB_Banco->Locate(u"CODIGO_BANCO"_s, AdrockSpinEdit1->value());
}

// The backs take their line spacing from the layout too, not from whatever the last front left.
void TF_Impressao_Cheque_Pemarol::ConfiguraPagina()
{
    // Only the value 1 asks for eight lines per inch; another value gives six.
    RDprint.TamanhoQteLPP = inteiro(*TB_Banco, "IMPRESSAO_OITAVOS") == 1 ? LinesPerInch::Oito : LinesPerInch::Seis;
    // LARGURA is the width of one cheque, so the page is as wide as the cheques side by side: 80
    // columns and 2 cheques make 160.
    RDprint.TamanhoQteColunas = inteiro(*TB_Banco, "LARGURA") * inteiro(*TB_Banco, "QUANTIDADE_CHEQUES");
    RDprint.TamanhoQteLinhas = inteiro(*TB_Banco, "QUANTIDADE_LINHAS");
}

void TF_Impressao_Cheque_Pemarol::Imprime_Cheque()
{
    PosicionaBanco();
    numero_cheque = E_Inicial->Value();
    // The list is taken before the printer is opened, so a run with no cheques returns without
    // starting a print job.
    const std::vector<ChequeSelecionado> cheques = ChequesDaExecucao();
    if (cheques.empty())
        return;
    const Query& b = *TB_Banco;
    ConfiguraPagina();
    RDprint.Abrir();
    RDprint.Setup();
    // The page sizes are set again after Setup, so that the bank's layout is in force when
    // printing starts even if Setup changed them.
    ConfiguraPagina();

    Query cidade(&DataBase());
    cidade.SQL.setText(QString::fromUtf8(kCidadeEmpresa));
    cidade.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaAtual());
    cidade.Open();
    const QString nomeCidade = cidade.IsEmpty() ? QString() : cidade.FieldByName(u"CIDADE"_s).AsString();

    const int largura = inteiro(b, "LARGURA");
    // A layout with 0 cheques per sheet is treated as one per sheet.
    const int porFolha = std::max(1, inteiro(b, "QUANTIDADE_CHEQUES"));
    // Every number is written in one transaction that commits only once the job reached the printer:
    // a failure anywhere leaves no movement numbered for a cheque that never printed.
    TransactionScope transacao(DataBase());
    Query parametro(&DataBase());
    parametro.SQL.setText(QString::fromUtf8(kImprimeValorExtenso));
    Query numera(&DataBase());
    numera.SQL.setText(QString::fromUtf8(kNumeraMovimento));
    int k = 0;
    bool folhaCompleta = false;
    for (const ChequeSelecionado& c : cheques) {
        parametro.Close();
        parametro.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setAsFloat(static_cast<double>(c.movimento));
        parametro.Open();
        const bool comValor = !parametro.IsEmpty() && parametro.FieldByName(u"IMPRIMIR_VALOR_EXTENSO"_s).AsInteger() != 0;
        // The page turns only when a further cheque arrives, so a full last sheet is not followed
        // by an empty one. With 2 per sheet and 3 cheques, the second sets folhaCompleta and the
        // third starts the new page at k = 0.
        if (folhaCompleta)
            RDprint.Novapagina();
        // Shifts the columns of the layout to this cheque's place on the sheet: with a width of 80
        // the second cheque prints 80 columns further right. The lines are the same for the
        // cheques of one sheet.
        const int o = largura * k;
        const QString figura = DisplayFormat::formatFloat(u"###,###,##0.00"_s, c.valor);
        const LinhasExtenso palavras = LinhasExtensoCheque(extenso(c.valor), figura, comValor);
        const QString data = dataTexto(c.data);
        RDprint.Imp(inteiro(b, "LINHA_VALOR"), inteiro(b, "COLUNA_VALOR") + o, u"("_s + figura + u")"_s);
        RDprint.Imp(inteiro(b, "LINHA_EXTENSO1"), inteiro(b, "COLUNA_EXTENSO1") + o, palavras.linha1);
        RDprint.Imp(inteiro(b, "LINHA_EXTENSO2"), inteiro(b, "COLUNA_EXTENSO2") + o, palavras.linha2);
        RDprint.Imp(inteiro(b, "LINHA_NOMINAL"), inteiro(b, "COLUNA_NOMINAL") + o, NominalCheque(simples(c.nominal)));
        // The line reads as city, day, four blanks and month name. The accents are removed from
        // the joined text, so the city and the month are both covered.
        RDprint.Imp(inteiro(b, "LINHA_DATA"), inteiro(b, "COLUNA_DATA") + o,
                    simples(nomeCidade + u", "_s + data.mid(0, 2) + u"    "_s + NomeMesCheque(data.mid(3, 2).toInt())));
        RDprint.Imp(inteiro(b, "LINHA_ANO"), inteiro(b, "COLUNA_ANO") + o, data.mid(6, 4));

        numera.ParamByName(u"DOCUMENTO"_s).setAsString(QString::number(static_cast<qint64>(numero_cheque)));
        // The database receives the payee as it came, accents included; only the printed text is
        // simplified.
        numera.ParamByName(u"NOMINAL"_s).setAsString(c.nominal);
        numera.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setAsFloat(static_cast<double>(c.movimento));
        numera.ExecSQL();

        // Numbers follow the order of the list: starting at 1000, three cheques become 1000, 1001
        // and 1002.
        numero_cheque += 1;
        ++k;
        folhaCompleta = k >= porFolha;
        if (folhaCompleta)
            k = 0;
    }
    RDprint.Fechar();
    transacao.Commit();
}

// Walks the batch again from its work table and prints one back for each movement that paid
// titles. Nothing is written to the database, so it can be repeated.
void TF_Impressao_Cheque_Pemarol::Impressao_Verso()
{
    PosicionaBanco();
    ReabreLote();
    const Query& b = *TB_Banco;
    ConfiguraPagina();
    RDprint.Abrir();
    RDprint.Setup();
    ConfiguraPagina();

    const int largura = inteiro(b, "LARGURA");
    // Without the minimum of 1, a layout with 0 cheques per sheet would never satisfy i + 1 ==
    // porFolha and no new page would start.
    const int porFolha = std::max(1, inteiro(b, "QUANTIDADE_CHEQUES"));
    const int l = inteiro(b, "LINHA_EXTENSO1");
    Query titulos(&DataBase());
    titulos.SQL.setText(QString::fromUtf8(kTitulosVerso));
    int i = 0;
    bool novaPagina = false;
    Query& lote = *TB_Work_Cheque;
    for (lote.First(); !lote.Eof(); lote.Next()) {
        titulos.Close();
        titulos.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s)
            .setValue(lote.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        titulos.Open();
        // A cheque without titles takes no place on the sheet: i stays where it is, and the next
        // cheque with titles uses that place.
        if (titulos.IsEmpty())
            continue;
        QStringList itens;
        for (; !titulos.Eof(); titulos.Next()) {
            const QString especie = titulos.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
            const QString banco = titulos.FieldByName(u"NUMERO_TITULO_BANCO"_s).AsString();
            // A bank number of "." or "-" stands for none, and the title's own number is printed
            // instead.
            const bool usaBanco = banco != u"."_s && banco != u"-"_s;
            itens << especie + u'-' + (usaBanco ? banco : titulos.FieldByName(u"NUMERO_TITULO"_s).AsString());
        }
        const QString lista = simples(itens.join(u", "_s));
        if (novaPagina)
            RDprint.Novapagina();
        const int c = largura * i + 5;
        RDprint.Imp(l, c, u"Este cheque destina-se ao pagamento de: "_s);
        // The sentence is 40 characters long, so the list starts one blank after it. The first 20
        // characters go here and the rest in up to five lines of 60, 320 in all. A list of 100 is
        // cut at 20 and at 80, and the remaining lines get an empty text.
        RDprint.Imp(l, c + 41, lista.mid(0, 20));
        if (lista.size() > 20)
            for (int linha = 0; linha < 5; ++linha)
                RDprint.Imp(l + 1 + linha, c, lista.mid(20 + 60 * linha, 60));
        if (i + 1 == porFolha) {
            i = 0;
            novaPagina = true;
        } else {
            ++i;
            novaPagina = false;
        }
    }
    RDprint.Fechar();
}

// Returns the copies as bytes, one copy for each movement for which kLinhasCopia finds rows.
// Nothing is written or printed here, so SpeedButton1Click can use the same bytes for the file and
// for the printer.
QByteArray TF_Impressao_Cheque_Pemarol::TextoCopias(int primeiraCopia)
{
    ReabreLote();
    QStringList linhas;
    // Starts one below because the count rises before it is used. A movement without rows is left
    // before that, so it uses up no number.
    int copia = primeiraCopia - 1;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kLinhasCopia));
    const QString agencia = Edit1->text();
    const QString regua = u"     "_s + QString(69, u'=');
    Query& lote = *TB_Work_Cheque;
    for (lote.First(); !lote.Eof(); lote.Next()) {
        q.Close();
        q.ParamByName(u"MOVIMENTO"_s).setValue(lote.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        // Only the second half of the statement uses the bank code, as it does not go through the
        // current account to reach the bank.
        q.ParamByName(u"CODIGO_BANCO"_s).setAsInteger(AdrockSpinEdit1->value());
        q.Open();
        if (q.IsEmpty())
            continue;
        ++copia;
        int pagina = 1;
        const double valor = lote.FieldByName(u"VALOR"_s).AsFloat();
        const QString palavras = extenso(valor);
        const QString h2 = QString(12, u' ') + q.FieldByName(u"NOME_BANCO"_s).AsString().left(40);
        const QString h3 = QString(12, u' ') + agencia + QString(44, u' ') + dataTexto(q.FieldByName(u"DATA"_s).AsDateTime().date());
        const QString h11 = QString(29, u' ') + q.FieldByName(u"NOMINAL"_s).AsString().left(45);
        // The heading takes 12 lines, from the copy number to the rule. The amount in words is
        // split into 65 characters and up to 100 more.
        linhas << QString(46, u' ') + u"Copia: "_s + QString::number(copia) + u'/' + QString::number(pagina) << h2 << h3
               << QString() << QString()
               << QString(8, u' ') + aDireita(q.FieldByName(u"DOCUMENTO"_s).AsString(), 10) + QString(30, u' ')
                      + DisplayFormat::formatFloat(u"#,###,##0.00"_s, valor)
               << QString() << QString(7, u' ') + palavras.mid(0, 65) << QString(7, u' ') + palavras.mid(65, 100)
               << QString() << h11 << regua;
        const int total = q.RecordCount();
        int naPagina = 0;
        for (; !q.Eof(); q.Next()) {
            // The break waits for a fifteenth title, so a copy of exactly 14 stays on one page.
            // Those 14 lines plus the 8 added here complete the 34 lines of the first page.
            if (naPagina == 14) {
                ++pagina;
                for (int n = 0; n < 4; ++n)
                    linhas << QString();
                linhas << u"       CONTINUA NA PROXIMA COPIA"_s;
                for (int n = 0; n < 3; ++n)
                    linhas << QString();
                linhas << u"       CONTINUACAO DA COPIA ANTERIOR         Copia: "_s + QString::number(copia) + u'/'
                              + QString::number(pagina)
                       << h2 << h3;
                // The amount and its words are not repeated on a continuation; blank lines keep
                // their space above the payee.
                for (int n = 0; n < 8; ++n)
                    linhas << QString();
                linhas << h11 << regua;
                naPagina = 0;
            }
            linhas << u"   "_s + aDireita(q.FieldByName(u"CODIGO_ESPECIE"_s).AsString(), 5) + u' '
                          + aDireita(q.FieldByName(u"NUMERO_TITULO"_s).AsString(), 8) + u' '
                          + q.FieldByName(u"RAZAO_SOCIAL"_s).AsString() + u' '
                          + aDireita(DisplayFormat::formatFloat(u"#,###,##0.00"_s, q.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat()), 12);
            ++naPagina;
        }
        // Fills the last page up to 34 lines. On a single page the heading has 12, so titles and
        // blanks make 22: 5 titles need 17. After a continuation it has 13, so they make 21: with
        // 20 titles, 6 fall on page two and 15 blanks follow.
        const int vazias = total <= 14 ? 22 - total : 21 - naPagina;
        for (int n = 0; n < vazias; ++n)
            linhas << QString();
    }
    QByteArray bytes;
    // Each line loses its accents before the Latin-1 conversion and ends in CR LF.
    for (const QString& linha : linhas)
        bytes += simples(linha).toLatin1() + "\r\n";
    return bytes;
}

// The text is built before the file is opened, so a cancelled dialog or a failing query leaves the
// former file as it was.
void TF_Impressao_Cheque_Pemarol::SpeedButton1Click()
{
    TF_Impressao_Cheque_Pemarol_Numero dialogo(this);
    if (dialogo.ShowModal() != QDialog::Accepted)
        return;
    const QByteArray bytes = TextoCopias(dialogo.SpinEdit1->value());
    // The file is complete, and already sent, before the action returns: a second copy run can never
    // rewrite a file the printer is still reading.
    const QString pasta = ConfiguracaoEstacao::Valor(u"cheques/pasta"_s, QDir::currentPath()).toString();
    const QString arquivo = QDir(pasta).absoluteFilePath(u"Cheque.txt"_s);
    QFile saida(arquivo);
    // A short write counts as a failure just like a file that does not open. The exception comes
    // before the sending, so nothing is printed then.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size())
        throw KorvaError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, saida.errorString()));
    saida.close();
    RawPort::envia(bytes, PortaImpressoraTexto());
}
