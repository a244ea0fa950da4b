/*
 * Prints one payment slip for each row of a dataset of receivable titles and records on each title
 * the number its slip was given. A layout is a constant table of items, each with a print
 * position, a list of text parts, a format and a condition. Imprime walks the dataset once; for
 * each row deveImprimir decides which items apply, conteudo builds their text and registraNumero
 * then stores the number. Numbers start from the first row's numero_primeiro_boleto and rise by
 * one per slip. The global functions at the end pair one layout with Imprime and dereference both
 * double pointers unchecked, so neither level may be null.
 */
#include "boleto-issuing/BoletosNotaSaida.h"

#include "framework/routines/Consultas.h"
#include "host/LibraryGlobals.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/textprint/TRDprint.h"

using namespace Qt::StringLiterals;

namespace BoletosNotaSaida {

namespace {

// No style set. Imprime tests for this and calls the plain Imp instead of ImpF.
constexpr TextStyles kPadrao{};
const TextStyles kVencimento = TextStyle::negrito | TextStyle::comp12;

// Places text by its first column. The 0 in third place is bordaDireita, which Imprime reads as
// "not right-aligned".
Item em(int linha, int coluna, QStringList fonte, Formato formato = Formato::Texto, TextStyles estilos = kPadrao)
{
    return Item{linha, coluna, 0, estilos, std::move(fonte), formato, Condicao::Sempre};
}

// Places text by its right edge: k is the column just after the last character, so amounts of
// different lengths line up. It must be above 0, or Imprime would fall back to column 0.
Item aDireita(int linha, int k, QStringList fonte, Formato formato = Formato::Texto)
{
    return Item{linha, 0, k, kPadrao, std::move(fonte), formato, Condicao::Sempre};
}

// Turns one column of the current row into text in the item's format. The column must exist in the
// dataset the host supplies, since the layouts name columns as plain strings.
QString textoDe(const DataSet& titulos, const QString& coluna, Formato formato)
{
    const Field& campo = titulos.FieldByName(coluna);
    switch (formato) {
    case Formato::Texto:
        return campo.AsString();
    case Formato::Data: {
        // A null date prints as blank, while a value that does not convert to a valid date prints
        // as its raw text.
        if (campo.IsNull())
            return {};
        const QDateTime valor = campo.AsDateTime();
        return valor.isValid() ? valor.date().toString(FormatSettings::qtShortDateFormat()) : campo.AsString();
    }
    case Formato::Numero:
        return DisplayFormat::formatFloat(u"#,##0.00"_s, campo.AsFloat());
    case Formato::Moeda:
        return u"R$ "_s + DisplayFormat::formatFloat(u"#,##0.00"_s, campo.AsFloat());
    case Formato::Inteiro:
        return DisplayFormat::formatFloat(u"#,##0"_s, campo.AsFloat());
    case Formato::Taxa:
        return DisplayFormat::formatFloat(u"###,##0.00"_s, campo.AsFloat());
    }
    // Reached only by a format that has no case above.
    return {};
}

// Holds the dataset by reference, so columns are read from whatever row is current. It must be
// used before Imprime moves to the next row.
struct Linha
{
    DataSet& titulos;
    double numero;
    QString nota;
};

QString conteudo(const Item& item, const Linha& linha)
{
    QString texto;
    // Parts are joined in order with nothing between them, so separators are parts of their own.
    // item.formato applies to column parts only; the @ parts bring their own format. @MORA_DIA
    // multiplies VALOR by MORA as stored, so 1,000.00 at 0.0033 gives 3.30 per day. @NOTA1 takes
    // the first 55 characters of the note and @NOTA2 up to 111 more, which makes 166 the longest
    // note printed whole.
    for (const QString& parte : item.fonte) {
        // A leading apostrophe marks literal text and is cut off; there is no closing one. This
        // test comes first, so a literal may contain anything, even a column's name.
        if (parte.startsWith(u'\''))
            texto += parte.mid(1);
        else if (parte == u"@N")
            texto += DisplayFormat::formatFloat(u"#,##0"_s, linha.numero);
        else if (parte == u"@MORA_DIA")
            texto += u"R$ "_s + DisplayFormat::formatFloat(u"#,##0.00"_s,
                                                          linha.titulos.FieldByName(u"VALOR"_s).AsFloat() *
                                                              linha.titulos.FieldByName(u"MORA"_s).AsFloat());
        else if (parte == u"@NOTA1")
            texto += linha.nota.left(55);
        else if (parte == u"@NOTA2")
            texto += linha.nota.mid(55, 111);
        else
            texto += textoDe(linha.titulos, parte, item.formato);
    }
    return texto;
}

// An item with MinimoAcimaDoValor prints only while the slip minimum is strictly above the title's
// value: with a minimum of 50, a title of 40 prints it and a title of 50 does not.
bool deveImprimir(const Item& item, const DataSet& titulos)
{
    if (item.condicao == Condicao::MinimoAcimaDoValor)
        return titulos.FieldByName(u"VALOR_MINIMO_BOLETO"_s).AsFloat() > titulos.FieldByName(u"VALOR"_s).AsFloat();
    return true;
}

// Looks for @NOTA1 alone, as a whole part. A layout with @NOTA2 must therefore hold @NOTA1 too, or
// its note stays empty.
bool usaNota(const Formulario& formulario)
{
    for (const Item& item : formulario.itens)
        if (item.fonte.contains(u"@NOTA1"_s))
            return true;
    return false;
}

// Joins the host's transaction when one is open (the host then decides its fate); otherwise the
// update is a transaction of its own, so each title's number stays recorded whatever follows.
void registraNumero(qint64 sequencial, double numero)
{
    Database& db = DataBase();
    TransactionScope transacao(db);
    Query q(&db);
    q.SQL.Add(u"update KORVA_FIN.TITULO_RECEBER"_s);
    // The number and the 'I' status go in one statement, so a title cannot end up with one and not
    // the other.
    q.SQL.Add(u"set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'"_s);
    q.SQL.Add(u"where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"_s);
    q.ParamByName(u"numero_titulo_banco"_s).setAsFloat(numero);
    q.ParamByName(u"sequencial_titulo_receber"_s).setAsFloat(static_cast<double>(sequencial));
    q.ExecSQL();
    transacao.Commit();
}

} // namespace

// Builds the note line for a title, for example "Nota Fiscal: 101/102/103" from three observation
// rows. The result is empty when the title has no rows or when CODIGO_COOPERATIVA is missing, zero
// or negative.
QString NotaFiscal(qint64 sequencialTitulo)
{
    const QVariant cooperativa = ValorConfig(u"CODIGO_COOPERATIVA"_s);
    // Tested before the query, so installations without the setting do not pay for one per title.
    if (cooperativa.isNull() || cooperativa.toDouble() <= 0)
        return {};
    Query q(&DataBase());
    q.SQL.Add(u"Select Observacao2 from Korva_Fin.Titulo_Receber_Observacao "_s);
    q.SQL.Add(u" where sequencial_titulo_receber = :seq "_s);
    q.ParamByName(u"seq"_s).setAsInteger(sequencialTitulo);
    q.Open();
    if (q.IsEmpty())
        return {};
    QString nota = u"Nota Fiscal: "_s + q.FieldByName(u"Observacao2"_s).AsString();
    // The first row is already in the text, so the loop starts by moving past it.
    for (q.Next(); !q.Eof(); q.Next())
        nota += u'/' + q.FieldByName(u"Observacao2"_s).AsString();
    return nota;
}

// Opens the dataset itself and leaves it open, past its last row. With no rows the printer is
// still opened and closed, but nothing is printed or recorded.
void Imprime(const Formulario& formulario, DataSet& titulos, TRDprint& impressora)
{
    titulos.Open();
    // Read on the first row, whatever row the host left current.
    titulos.First();
    // Only the first row's value counts: 5001 on it numbers three slips 5001, 5002 and 5003,
    // whatever the other rows hold in that column.
    double numero = titulos.IsEmpty() ? 0.0 : titulos.FieldByName(u"numero_primeiro_boleto"_s).AsFloat();

    // The page is set up before Abrir. A layout without linhas skips this block, so the printer
    // keeps the settings the host gave it and lpp is not read.
    if (formulario.linhas) {
        impressora.FonteTamanhoPadrao = Pitch::S12cpp;
        impressora.TamanhoQteColunas = 82;
        impressora.TamanhoQteLinhas = *formulario.linhas;
        impressora.TamanhoQteLPP = formulario.lpp;
    }
    impressora.Abrir();
    // Worked out once per run, so layouts that print no note avoid a query for each title.
    const bool comNota = usaNota(formulario);
    while (!titulos.Eof()) {
        const qint64 sequencial = titulos.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        const Linha linha{titulos, numero, comNota ? NotaFiscal(sequencial) : QString()};
        for (const Item& item : formulario.itens) {
            if (!deveImprimir(item, titulos))
                continue;
            const QString texto = conteudo(item, linha);
            // For a right edge of 81, the 8 characters of "1.234,56" start at column 73 and end at
            // 80.
            const int coluna = item.bordaDireita > 0 ? item.bordaDireita - static_cast<int>(texto.size()) : item.coluna;
            if (item.estilos)
                impressora.ImpF(item.linha, coluna, texto, item.estilos);
            else
                impressora.Imp(item.linha, coluna, texto);
        }
        // Comes after the whole slip has gone to the printer object, so an exception halfway
        // through leaves this title without a number, while the earlier ones keep theirs.
        registraNumero(sequencial, numero);
        titulos.Next();
        numero += 1;
        // Breaks the page only between slips; otherwise a blank form would follow the last one.
        if (!titulos.Eof())
            impressora.Novapagina();
    }
    impressora.Setup();
    impressora.Fechar();
}

// As in the other layouts, the table is built on the first call and kept until the program ends,
// so the returned reference stays valid.
const Formulario& BancoDoBrasil()
{
    // The form has 24 lines at 6 per inch, which makes it 4 inches high. The first string repeats
    // the name of the global function that uses the layout; Imprime does not read it.
    static const Formulario f{u"ImprimeBoletosNotaSaidaBancoDoBrasil"_s, 24, LinesPerInch::Seis, {
        em(2, 67, {u"DATA_VENCIMENTO"_s}, Formato::Data, kVencimento),
        em(5, 2, {u"DATA_EMISSAO"_s}, Formato::Data),
        em(5, 14, {u"NUMERO_TITULO"_s}),
        em(5, 38, {u"'DM"_s}),
        em(5, 47, {u"'N"_s}),
        em(5, 51, {u"DATA_EMISSAO"_s}, Formato::Data),
        aDireita(6, 81, {u"VALOR"_s}, Formato::Numero),
        em(8, 2, {u"@N"_s}),
        em(9, 2, {u"'Permanencia por dia: "_s, u"MORA_DIARIA"_s}, Formato::Moeda),
        em(10, 2, {u"'Apos o vencimento pagar somente no Banco do Brasil."_s}),
        em(11, 2, {u"'CNPJ cedente : "_s, u"CNPJ"_s}),
        em(12, 2, {u"'PROTESTAR 05 DIAS APÓS O VENCIMENTO"_s}),
        em(15, 6, {u"NOME_CGC_CLIENTE"_s}),
        em(16, 6, {u"ENDERECO"_s, u"' - "_s, u"BAIRRO"_s}),
        em(17, 6, {u"CEP"_s, u"' - "_s, u"CIDADE"_s}),
        aDireita(17, 81, {u"CODIGO_CLIENTE_REPRESENTANTE"_s}),
    }};
    return f;
}

const Formulario& Bradesco()
{
    // Built in a lambda because em always sets Condicao::Sempre: one item's condition has to be
    // changed before the table becomes const.
    static const Formulario f = [] {
        Formulario r{u"ImprimeBoletosNotaSaidaBradesco"_s, 24, LinesPerInch::Seis, {
            em(1, 68, {u"DATA_VENCIMENTO"_s}, Formato::Data, kVencimento),
            em(2, 1, {u"CIDADE"_s}),
            em(5, 1, {u"DATA_EMISSAO"_s}, Formato::Data),
            em(5, 13, {u"NUMERO_TITULO"_s}),
            em(5, 43, {u"DATA_EMISSAO"_s}, Formato::Data),
            aDireita(6, 78, {u"VALOR"_s}, Formato::Numero),
            em(8, 1, {u"VALOR_DESCONTO"_s}, Formato::Moeda),
            em(8, 23, {u"DATA_DESCONTO"_s}, Formato::Data),
            em(8, 35, {u"MORA_DIARIA"_s}, Formato::Moeda),
            em(10, 1, {u"@N"_s}),
            em(11, 1, {u"'CNPJ cedente: "_s, u"CNPJ"_s}),
            em(12, 1, {u"'PROTESTAR 05 DIAS APÓS O VENCIMENTO"_s}),
            em(13, 1, {u"'Taxa Adicional: "_s, u"TAXA_ADICIONAL"_s}, Formato::Taxa),
            em(14, 1, {u"observacao_especie"_s}),
            em(15, 5, {u"RAZAO_SOCIAL"_s, u"' - "_s, u"CNPJ_CLIENTE"_s}),
            em(16, 5, {u"ENDERECO"_s, u"' - "_s, u"BAIRRO"_s}),
            em(17, 5, {u"CEP"_s, u"' - "_s, u"CIDADE"_s, u"' - "_s, u"UF"_s}),
            aDireita(17, 78, {u"CODIGO_CLIENTE"_s, u"'/"_s, u"CODIGO_REPRESENTANTE"_s}),
        }};
        // Index 12, counted from 0, is the "Taxa Adicional" item. Adding or removing an item above
        // it means changing this index, or the condition lands on another line.
        r.itens[12].condicao = Condicao::MinimoAcimaDoValor;
        return r;
    }();
    return f;
}

// Has no @N item, so the slip number is not printed, though Imprime still counts it and records it
// on the title. The @NOTA1 and @NOTA2 rows cause one NotaFiscal call per title.
const Formulario& Real()
{
    const TextStyles c20 = TextStyle::comp20;
    static const Formulario f{u"ImprimeBoletosNotaSaidaReal"_s, 24, LinesPerInch::Seis, {
        em(2, 1, {u"CIDADE"_s}),
        em(2, 68, {u"DATA_VENCIMENTO"_s}, Formato::Data, kVencimento),
        em(6, 1, {u"DATA_EMISSAO"_s}, Formato::Data),
        em(6, 13, {u"NUMERO_TITULO"_s}),
        em(6, 47, {u"DATA_EMISSAO"_s}, Formato::Data),
        aDireita(7, 78, {u"VALOR"_s}, Formato::Numero),
        em(9, 1, {u"'APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"_s}),
        em(10, 1, {u"'AO MES"_s}),
        em(12, 1, {u"@NOTA1"_s}, Formato::Texto, c20),
        em(13, 1, {u"@NOTA2"_s}, Formato::Texto, c20),
        em(15, 5, {u"RAZAO_SOCIAL"_s, u"' - "_s, u"CNPJ_CLIENTE"_s}, Formato::Texto, c20),
        em(16, 5, {u"ENDERECO"_s, u"' - "_s, u"BAIRRO"_s}, Formato::Texto, c20),
        em(17, 5, {u"CEP"_s, u"' - "_s, u"CIDADE"_s, u"' - "_s, u"UF"_s}, Formato::Texto, c20),
    }};
    return f;
}

const Formulario& Fidecamar()
{
    const TextStyles c12 = TextStyle::comp12;
    const TextStyles c17 = TextStyle::comp17;
    const TextStyles c20 = TextStyle::comp20;
    // 32 lines at 8 per inch give the same 4-inch height as the 24-line forms at 6, so row numbers
    // cannot be carried over from those layouts unchanged.
    static const Formulario f{u"ImprimeBoletosNotaSaidaFidecamar"_s, 32, LinesPerInch::Oito, {
        em(3, 62, {u"DATA_VENCIMENTO"_s}, Formato::Data, kVencimento),
        em(7, 1, {u"DATA_EMISSAO"_s}, Formato::Data),
        em(7, 13, {u"NUMERO_TITULO"_s}),
        em(7, 44, {u"DATA_EMISSAO"_s}, Formato::Data, c17),
        aDireita(9, 70, {u"VALOR"_s}, Formato::Numero),
        em(12, 1, {u"'APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"_s}, Formato::Texto, c12),
        em(13, 1, {u"'DE 5% AO MES"_s}, Formato::Texto, c12),
        em(15, 1, {u"@NOTA1"_s}, Formato::Texto, c20),
        em(16, 1, {u"@NOTA2"_s}, Formato::Texto, c20),
        em(21, 3, {u"RAZAO_SOCIAL"_s, u"' - "_s, u"CNPJ_CLIENTE"_s}, Formato::Texto, c20),
        em(22, 3, {u"ENDERECO"_s, u"' - "_s, u"BAIRRO"_s}, Formato::Texto, c20),
        em(23, 3, {u"CEP"_s, u"' - "_s, u"CIDADE"_s, u"' - "_s, u"UF"_s}, Formato::Texto, c20),
    }};
    return f;
}

const Formulario& Mireloa()
{
    // With nullopt for the line count, the LinesPerInch value after it has no effect. The
    // @MORA_DIA item needs no format because conteudo adds the "R$ " and the decimals itself.
    static const Formulario f{u"ImpressaoBoletoMireloa"_s, std::nullopt, LinesPerInch::Seis, {
        em(2, 2, {u"CIDADE"_s}),
        em(2, 62, {u"DATA_VENCIMENTO"_s}, Formato::Data),
        em(6, 2, {u"DATA_EMISSAO"_s}, Formato::Data),
        em(6, 14, {u"NUMERO_TITULO"_s}),
        em(6, 30, {u"'DUPL."_s}),
        em(6, 39, {u"'N"_s}),
        aDireita(7, 72, {u"VALOR"_s}, Formato::Numero),
        em(9, 36, {u"@MORA_DIA"_s}),
        em(11, 2, {u"'PROTESTAR APOS 03 DIAS DO VENCIMENTO"_s}),
        em(12, 2, {u"'NAO EFETUAR DEPOSITOS"_s}),
        em(16, 9, {u"NOME_CGC_CLIENTE"_s}),
        em(17, 9, {u"ENDERECO"_s, u"' - "_s, u"BAIRRO"_s}),
        em(18, 9, {u"CEP"_s, u"' - "_s, u"CIDADE"_s}),
    }};
    return f;
}

} // namespace BoletosNotaSaida

void ImprimeBoletosNotaSaidaBancoDoBrasil(DataSet** titulos, TRDprint** impressora)
{
    BoletosNotaSaida::Imprime(BoletosNotaSaida::BancoDoBrasil(), **titulos, **impressora);
}

void ImprimeBoletosNotaSaidaBradesco(DataSet** titulos, TRDprint** impressora)
{
    BoletosNotaSaida::Imprime(BoletosNotaSaida::Bradesco(), **titulos, **impressora);
}

void ImprimeBoletosNotaSaidaReal(DataSet** titulos, TRDprint** impressora)
{
    BoletosNotaSaida::Imprime(BoletosNotaSaida::Real(), **titulos, **impressora);
}

void ImprimeBoletosNotaSaidaFidecamar(DataSet** titulos, TRDprint** impressora)
{
    BoletosNotaSaida::Imprime(BoletosNotaSaida::Fidecamar(), **titulos, **impressora);
}

// Unlike the four functions above, this one prints with whatever page size and pitch the caller
// left on the printer.
void ImpressaoBoletoMireloa(DataSet** titulos, TRDprint** impressora)
{
    BoletosNotaSaida::Imprime(BoletosNotaSaida::Mireloa(), **titulos, **impressora);
}
