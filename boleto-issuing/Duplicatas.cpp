/*
 * Prints duplicatas from a host window in two layouts, one sent as raw text lines to a printer
 * port and one placed by row and column through the window's RDprint. Both reuse the window's
 * Q_Duplicata and its amount-in-words fields, and take their selection from KORVA.CLAUSULA_IN,
 * whose rows must be in place before the call: key 0 holds notes for the first layout, key 2
 * titles for the second. The first layout gathers all bills, sends them once and then marks them
 * together; the second opens, prints and marks title by title. Marking moves a title's
 * situacao_duplicata from 'G' to 'I' and comes after printing.
 */
#include "boleto-issuing/Duplicatas.h"

#include "framework/text/ConversionError.h"
#include "framework/text/DateText.h"
#include "framework/text/TextFilters.h"
#include "framework/text/TextPadding.h"
#include "host/LibraryGlobals.h"
#include "host/TF_Nota_Saida.h"
#include "platform/core/Errors.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/devices/RawPort.h"
#include "platform/textprint/TRDprint.h"

#include <QDir>
#include <QFile>
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

QString brancos(int n) { return QString(n, u' '); }

// A null date prints as nothing; a value that does not convert to a valid date falls back to the
// field's own text instead of being dropped.
QString data(const Field& campo)
{
    if (campo.IsNull())
        return {};
    const QDateTime valor = campo.AsDateTime();
    return valor.isValid() ? valor.date().toString(FormatSettings::qtShortDateFormat()) : campo.AsString();
}

// Builds the statement anew from SQL_Duplicata on each call. That text must already contain a
// WHERE and give the note table the alias nf, because the filter is appended with "and" and the
// sort names nf.
void reabreDuplicatas(TF_Nota_Saida& janela)
{
    Query& q = *janela.Q_Duplicata;
    q.Close();
    q.SQL.Clear();
    q.SQL.setText(janela.SQL_Duplicata);
    q.SQL.Add(u"and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "_s);
    q.SQL.Add(u"order by nf.nota_saida"_s);
    q.Open();
}

// The 36 lines of one duplicata; the amount in words is also left in the window's fields.
QStringList duplicataRavensdoro(TF_Nota_Saida& janela)
{
    const Query& q = *janela.Q_Duplicata;
    const auto texto = [&q](const char* coluna) { return q.FieldByName(QString::fromLatin1(coluna)).AsString(); };
    // The list index is the row on the form. Entries left unset still go out as empty lines, so
    // each bill takes exactly 36 rows and the next one starts at the same place on its form.
    QStringList linhas(36);
    linhas[0] = u"\x1b\x0f"_s;
    linhas[5] = brancos(90) + data(q.FieldByName(u"data_emissao"_s));
    // The blanks are gaps counted from the end of the preceding text, not absolute columns. The
    // note number is zero-filled to six digits, so 1234 prints as 001234.
    linhas[9] = brancos(38) + DisplayFormat::formatFloat(u"000000"_s, q.FieldByName(u"nota_saida"_s).AsFloat()) +
                brancos(17) + DisplayFormat::formatFloat(u"###,###,##0.00"_s, q.FieldByName(u"valor"_s).AsFloat()) +
                brancos(17) + texto("numero_titulo") + brancos(9) + data(q.FieldByName(u"data_vencimento"_s));
    linhas[16] = brancos(47) + texto("razao_social");
    linhas[17] = brancos(47) + texto("endereco");
    linhas[18] = brancos(47) + TrimTotal(texto("descricao")) + brancos(54) + texto("uf");
    linhas[19] = brancos(47) + texto("descricao") + u" - "_s + texto("uf") + brancos(43) + texto("cep");
    linhas[20] = brancos(47) + texto("endereco");
    linhas[21] = brancos(47) + texto("cgc") + brancos(43) + texto("inscricao_estadual");
    // Extenso turns the amount into words, which are cut into three pieces of 90 characters. A
    // text of 100 characters gives 90, 10 and an empty third line; anything past 270 is not
    // printed.
    janela.Extenso.SetValue(q.FieldByName(u"valor"_s).AsFloat());
    janela.ExtensoTotal = janela.Extenso.Text();
    janela.ExtensoLinha1 = janela.ExtensoTotal.mid(0, 90);
    janela.ExtensoLinha2 = janela.ExtensoTotal.mid(90, 90);
    janela.ExtensoLinha3 = janela.ExtensoTotal.mid(180, 90);
    linhas[24] = brancos(47) + janela.ExtensoLinha1.toUpper();
    linhas[25] = brancos(47) + janela.ExtensoLinha2.toUpper();
    linhas[26] = brancos(47) + janela.ExtensoLinha3.toUpper();
    return linhas;
}

// Marks the duplicatas of the titles as printed, in one transaction of its own when the host has
// none open (joining the host's otherwise), so that either all or none change.
void marcaImpressas(const QList<qint64>& titulos)
{
    Database& db = DataBase();
    TransactionScope transacao(db);
    for (const qint64 titulo : titulos) {
        Query q(&db);
        q.SQL.Add(u"UPDATE korva_fin.titulo_receber tr"_s);
        q.SQL.Add(u"   SET tr.situacao_duplicata = 'I'"_s);
        q.SQL.Add(u" WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"_s);
        // Only a title still at 'G' changes. Reprinting one already at 'I' updates no row and
        // raises no error, and a title listed twice is harmlessly updated once.
        q.SQL.Add(u"   AND tr.situacao_duplicata = 'G'"_s);
        q.ParamByName(u"p_sequencial_titulo_receber"_s).setAsFloat(static_cast<double>(titulo));
        q.ExecSQL();
    }
    // An exception in the loop skips this commit, so the caller must not assume that the titles
    // before the failing one were marked.
    transacao.Commit();
}

} // namespace

// Both pointer levels are dereferenced at once, so the host must pass the address of a valid
// window pointer. Q_Nota_Saida must stand on the note whose romaneio is wanted, as the fallback
// reads it.
void ImpressaoDuplicataRavensdoro(TF_Nota_Saida** janelaHost)
{
    TF_Nota_Saida& janela = **janelaHost;
    const QString arquivo = QDir::current().absoluteFilePath(u"Dup.txt"_s);

    reabreDuplicatas(janela);
    // When the normal statement finds nothing, the romaneio of the current note is checked, and a
    // QUANTIDADE above zero switches to the romaneio statement.
    if (janela.Q_Duplicata->IsEmpty()) {
        Query& verifica = *janela.Q_Verifica_Romaneio;
        verifica.Close();
        verifica.ParamByName(u"SEQUENCIAL_ROMANEIO"_s)
            .setValue(janela.Q_Nota_Saida->FieldByName(u"SEQUENCIAL_ROMANEIO"_s).Value());
        verifica.Open();
        if (verifica.FieldByName(u"QUANTIDADE"_s).AsFloat() > 0) {
            // The replacement stays in the window, so a later call starts from the romaneio
            // statement unless the host sets SQL_Duplicata again. The romaneio text gets the same
            // appended filter and therefore also needs the alias nf.
            janela.SQL_Duplicata = janela.Q_Duplicata_Romaneio->SQL.Text();
            reabreDuplicatas(janela);
        }
    }

    QStringList linhas;
    QList<qint64> titulos;
    Query& q = *janela.Q_Duplicata;
    for (q.First(); !q.Eof(); q.Next()) {
        linhas += duplicataRavensdoro(janela);
        titulos += q.FieldByName(u"sequencial_titulo_receber"_s).AsInteger();
    }
    // Added once after the last bill, outside the 36-row count. It is also the only line written
    // and sent when no duplicata was found.
    linhas += u"\x1b\x12"_s;
    QByteArray bytes;
    // Latin-1 gives one byte per character, which keeps the blank-counted columns aligned for
    // accented names; UTF-8 would lengthen them.
    for (const QString& linha : linhas)
        bytes += linha.toLatin1() + "\r\n";

    // Written, then sent, then marked: a title is printed only when its duplicata reached the printer.
    QFile saida(arquivo);
    // A failed open or a short write stops here, before anything reaches the printer or any title
    // is marked. Truncating drops the bills of the previous run.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size())
        throw KorvaError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, saida.errorString()));
    saida.close();
    // The port receives the bytes held in memory, not the file read back. An exception raised here
    // leaves the titles unmarked, so they can be printed again.
    RawPort::envia(bytes, qEnvironmentVariable("KORVA_PORTA_IMPRESSORA"));
    marcaImpressas(titulos);
}

namespace {

// Representative, bank and note are outer joins, so a title lacking them still prints, while
// client and collection kind must exist. config_korva has no join condition and must hold one row:
// none would empty the result, two would double it. Each part of praca_pagamento brings its own
// separator only when filled, so "RUA A 10" with just the state SP gives "RUA A 10-SP".
const char* const kDuplicataDorvalena =
    "select titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao, titulo.valor,\n"
    "       titulo.desconto, titulo.data_desconto, titulo.abatimento,\n"
    "       decode(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original, titulo.data_vencimento) data_vencimento,\n"
    "       ec.descricao descricao_especie_cobranca,\n"
    "       cli.razao_social, cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual, cli.uf,\n"
    "       cli.endereco || ' ' || cli.numero ENDERECO,\n"
    "       decode(cli.endereco_cobranca, null, null, cli.endereco_cobranca || ' ' || cli.numero_cobranca) ||\n"
    "       decode(cli.cep_cobranca, null, null, ' - CEP.' || cli.cep_cobranca) ||\n"
    "       decode(cli.cidade_cobranca, null, null, ' - ' || cli.cidade_cobranca) ||\n"
    "       decode(cli.uf_cobranca, null, null, '-' || cli.uf_cobranca) praca_pagamento,\n"
    "       nvl(cli.bairro_cobranca, nvl(cli.bairro, ' - ')) bairro_cobranca,\n"
    "       cli.cidade descricao,\n"
    "       decode(rep.codigo_representante, null, null, rep.codigo_representante || ' - ' || rep.nome) representante,\n"
    "       decode(b.codigo_banco, null, null, b.codigo_banco || ' - ' || b.nome) banco,\n"
    "       to_char(ns.data_saida, 'DD') nota_dia_saida\n"
    "  from korva_fin.titulo_receber titulo, korva_fin.cliente cli, korva_fin.representante rep,\n"
    "       korva_fin.banco b, korva_fin.especie_cobranca ec, korva.config_korva c,\n"
    "       korva_mat.nota_saida ns, korva_fin.relacionamento_titulo_receber rt\n"
    " where cli.codigo_cliente = titulo.codigo_cliente\n"
    "   and rep.codigo_representante (+) = titulo.codigo_representante\n"
    "   and b.codigo_banco (+) = titulo.codigo_banco\n"
    "   and ec.id_especie_cobranca = titulo.id_especie_cobranca\n"
    "   and rt.sequencial_titulo_receber (+) = titulo.sequencial_titulo_receber\n"
    "   and ns.sequencial_nota_saida (+) = rt.sequencial_nota_saida\n"
    "   and titulo.data_baixa is null\n"
    "   and titulo.sequencial_titulo_receber in ( select numero from korva.clausula_in where chave = 2 )\n"
    " order by titulo.sequencial_titulo_receber";

// Reaches the property through the title's PDV sale with inner joins. A title without such a sale,
// or a sale without a property, returns no row, and the payer's data is printed instead.
const char* const kPropriedadeRural =
    "SELECT p.inscricao_produtor, p.endereco, p.cidade, p.cep, p.uf, tr.sequencial_titulo_receber\n"
    "  from korva_fin.titulo_receber tr, korva_fin.relacionamento_titulo_receber rt,\n"
    "       korva_fin.venda_pdv v, korva_coop.propriedade_rural p\n"
    " where rt.sequencial_titulo_receber = tr.sequencial_titulo_receber\n"
    "   and v.sequencial_venda_pdv = rt.sequencial_venda_pdv\n"
    "   and p.id_propriedade_rural = v.id_propriedade_rural\n"
    "   and tr.sequencial_titulo_receber = :p_sequencial_titulo_receber";

// Needs both an instruction whose campo_modificacao is 'A' and a related order with an item of
// contractual discount above zero; either one alone returns nothing.
const char* const kAcordoComercial =
    "select it.sequencial_titulo_receber\n"
    "  from korva_fin.instrucao_titulo it, korva_fin.instrucao_cobranca ic\n"
    " where ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
    "   and ic.campo_modificacao = 'A'\n"
    "   and it.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    "   and exists (select 1 from korva_fin.relacionamento_titulo_receber rt, korva_ven.item_pedido ip\n"
    "                where rt.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
    "                  and ip.sequencial_pedido = rt.sequencial_pedido\n"
    "                  and ip.desconto_contratual > 0)";

// Asks once per window and keeps the finished sentence for later titles and runs. The answer
// "5,00%" gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"; a blank answer leaves the
// sentence out.
void perguntaCondicoes(TF_Nota_Saida& janela)
{
    if (janela.CondicoesPerguntadas)
        return;
    const QString padrao = u"5,00%"_s;
    // Closing the box without confirming keeps the suggested text.
    const QString resposta = InputBox(u"Condições Especiais"_s, QString(), padrao);
    janela.CondicoesEspeciais = resposta.trimmed().isEmpty()
                                    ? QString()
                                    : u"APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES"_s.replace(u"%S"_s, resposta);
    // Set for a blank answer too, so choosing no conditions is remembered and not asked again.
    janela.CondicoesPerguntadas = true;
}

QString acordoComercial(qint64 titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromLatin1(kAcordoComercial));
    q.ParamByName(u"p_sequencial_titulo_receber"_s).setAsFloat(static_cast<double>(titulo));
    q.Open();
    return q.IsEmpty() ? QString() : u"REF. ACORDO COMERCIAL"_s;
}

// Prints the current row of Q_Duplicata without moving it. The caller must have opened RDprint,
// opened rural for this same title and set the statement of Q_Observacao.
void imprimeDorvalena(TF_Nota_Saida& janela, Query& rural, const QString& acordo)
{
    const Query& q = *janela.Q_Duplicata;
    TRDprint& rd = janela.RDprint;
    const auto campo = [&q](const char* nome) -> const Field& { return q.FieldByName(QString::fromLatin1(nome)); };
    const auto texto = [&campo](const char* nome) { return campo(nome).AsString(); };
    // The rural property's address and registration win over the payer's when it has them.
    const auto ruralSenao = [&](const char* colunaRural, const char* coluna) {
        // The fallback works field by field: a property with an address but no CEP prints its own
        // address beside the payer's CEP.
        const QString valor = rural.IsEmpty() ? QString() : rural.FieldByName(QString::fromLatin1(colunaRural)).AsString();
        return valor.isEmpty() ? texto(coluna) : valor;
    };
    const TextStyles c12 = TextStyle::comp12;
    const TextStyles c17 = TextStyle::comp17;

    const QDate emissao = campo("Data_Emissao").AsDateTime().date();
    const QString mes = NomeMes(emissao.month()).toUpper();
    rd.Imp(7, 56, emissao.toString(u"dd"_s) + u" DE "_s + mes + u" DE "_s + emissao.toString(u"yyyy"_s));
    rd.Imp(9, 7, mes);
    rd.Imp(9, 22, QString::number(emissao.year()));
    rd.ImpF(11, 29, texto("numero_titulo"), c17);
    rd.Imp(11, 38, u"R$"_s);
    rd.Imp(11, 41, AlinhaDireita(DisplayFormat::formatFloat(u",0.00"_s, campo("valor").AsFloat()), 10));
    rd.ImpF(11, 53, texto("numero_titulo"), c17);
    const QString vencimento = data(campo("data_vencimento"));
    // Compares the formatted dates, so a time of day in either value does not matter. Issue and
    // due on the same day print "C/Apresen."; a missing due date differs from the issue date and
    // prints blank.
    rd.ImpF(11, 62, vencimento != data(campo("data_emissao")) ? vencimento : u"C/Apresen."_s, c12);
    // The abatement wins: a title with abatement 50 and discount 20 shows only the 50. The
    // commercial agreement note is printed only beside an abatement.
    if (campo("abatimento").AsFloat() > 0) {
        rd.ImpF(13, 36, u"R$ "_s + DisplayFormat::floatToStr(campo("abatimento").AsFloat()) + u' ' + acordo, c17);
    } else if (campo("desconto").AsFloat() > 0) {
        rd.Imp(13, 38, DisplayFormat::floatToStr(campo("desconto").AsFloat()));
        rd.Imp(13, 60, data(campo("data_desconto")));
    }
    rd.ImpF(14, 38, janela.CondicoesEspeciais, c17);
    rd.Imp(15, 39, texto("razao_social"));
    rd.Imp(16, 39, ruralSenao("ENDERECO", "ENDERECO"));
    rd.Imp(17, 39, ruralSenao("CIDADE", "descricao"));
    rd.ImpF(17, 66, ruralSenao("CEP", "cep"), c17);
    rd.ImpF(17, 77, ruralSenao("UF", "uf") + u' ', c17);
    rd.ImpF(18, 39, texto("praca_pagamento").left(70), c17);
    rd.ImpF(19, 39, texto("bairro_cobranca").left(50), c17);
    // Any person type other than J, including an empty one, is formatted as a CPF. A CGC without a
    // single digit raises ConversionError and ends the run; titles already marked stay so.
    rd.ImpF(20, 39, texto("Tipo_Pessoa") == u"J" ? FormataCNPJ(texto("CGC")) : FormataCPF(texto("CGC")), c17);
    rd.ImpF(20, 66, ruralSenao("INSCRICAO_PRODUTOR", "inscricao_estadual"), c17);

    janela.Extenso.SetValue(campo("valor").AsFloat());
    // The 135 asterisks exceed the 129 characters of the three lines, so even a short text fills
    // them. With 50 characters of words, line two holds the last 7, a blank and 35 asterisks, and
    // line three only asterisks.
    janela.ExtensoTotal = (janela.Extenso.Text() + u' ' + ReplicaCaracter(u'*', 135)).trimmed();
    janela.ExtensoLinha1 = janela.ExtensoTotal.mid(0, 43);
    janela.ExtensoLinha2 = janela.ExtensoTotal.mid(43, 43);
    janela.ExtensoLinha3 = janela.ExtensoTotal.mid(86, 43);
    rd.Imp(22, 38, RemoveAcentos(janela.ExtensoLinha1).toUpper());
    rd.Imp(23, 38, RemoveAcentos(janela.ExtensoLinha2).toUpper());
    rd.Imp(24, 38, RemoveAcentos(janela.ExtensoLinha3).toUpper());

    if (!texto("nota_dia_saida").trimmed().isEmpty())
        rd.Imp(31, 29, texto("nota_dia_saida"));
    rd.Imp(32, 29, texto("descricao_especie_cobranca"));
    // The label takes 16 of the 52 characters, leaving 36 for the representative's code and name.
    rd.Imp(33, 29, (u"REPRESENTANTE.: "_s + texto("representante")).left(52));

    Query& obs = *janela.Q_Observacao;
    obs.Close();
    obs.ParamByName(u"sequencial_titulo_receber"_s).setAsFloat(campo("sequencial_titulo_receber").AsFloat());
    obs.Open();
    // The observations run down the left side from row 13, one row each, so three take rows 13 to
    // 15. The last column starts at 17 and is 10 wide, ending before the text at column 29.
    // Nothing here limits their number.
    int linha = 13;
    for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
        rd.Imp(linha, 2, obs.FieldByName(u"Observacao1"_s).AsString());
        rd.Imp(linha, 5, obs.FieldByName(u"observacao2"_s).AsString());
        rd.Imp(linha, 13, obs.FieldByName(u"observacao3"_s).AsString());
        rd.Imp(linha, 17, AlinhaDireita(DisplayFormat::formatFloat(u"0.00"_s, obs.FieldByName(u"observacao4"_s).AsFloat()), 10));
    }
}

} // namespace

void ImpressaoDuplicataDorvalena(TF_Nota_Saida** janelaHost)
{
    TF_Nota_Saida& janela = **janelaHost;
    perguntaCondicoes(janela);

    Query& q = *janela.Q_Duplicata;
    q.Close();
    // Replaces only the query's text and leaves SQL_Duplicata alone, so the other layout can
    // rebuild its own statement afterwards.
    q.SQL.setText(QString::fromLatin1(kDuplicataDorvalena));
    q.Open();
    q.First();
    Query& obs = *janela.Q_Observacao;
    obs.Close();
    // The statement is set once here; imprimeDorvalena then binds the title and reopens it for
    // each bill. The parameter name must match the one bound there.
    obs.SQL.Clear();
    obs.SQL.Add(u"select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,"_s);
    obs.SQL.Add(u"t.observacao2, t.observacao3, t.observacao4"_s);
    obs.SQL.Add(u" From Korva_fin.titulo_receber_observacao t"_s);
    obs.SQL.Add(u" Where t.sequencial_titulo_receber =:sequencial_titulo_receber"_s);

    Query rural(&DataBase());
    rural.SQL.setText(QString::fromLatin1(kPropriedadeRural));
    // Each title is a print job of its own with its own marking, so cancelling one bill leaves it
    // at 'G' without undoing the earlier ones or stopping the later ones.
    for (; !q.Eof(); q.Next()) {
        const qint64 titulo = q.FieldByName(u"sequencial_titulo_receber"_s).AsInteger();
        janela.RDprint.Abrir();
        const QString acordo = acordoComercial(titulo);
        // The query is reused across titles and closed before rebinding, so that the property of
        // the previous title is not carried over to this one.
        rural.Close();
        rural.ParamByName(u"p_sequencial_titulo_receber"_s).setAsFloat(static_cast<double>(titulo));
        rural.Open();
        imprimeDorvalena(janela, rural, acordo);
        // Only a duplicata the user sent to the printer counts as printed.
        if (janela.RDprint.Setup())
            marcaImpressas({titulo});
        janela.RDprint.Fechar();
    }
}

namespace {

// The digits read as a number and written back with at least `largura` digits.
QString digitosComoNumero(const QString& texto, int largura)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    // Text without digits, such as an empty document number, is refused instead of being printed
    // as zeros.
    if (digitos.isEmpty())
        throw ConversionError(texto);
    // Leading zeros go first, so an over-padded number fits again: "00012345678901" at width 11
    // becomes "12345678901". The last digit is kept, so "000" becomes "0" before padding. A number
    // longer than the width is not cut here.
    qsizetype inicio = 0;
    while (inicio < digitos.size() - 1 && digitos.at(inicio) == u'0')
        ++inicio;
    return digitos.mid(inicio).rightJustified(largura, u'0');
}

} // namespace

// Punctuation already in the text is ignored and lost zeros are restored: "1222333000144" has 13
// digits, becomes "01222333000144" and prints as 01.222.333/0001-44. Digits beyond the fourteenth
// are left out.
QString FormataCNPJ(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 14);
    return n.mid(0, 2) + u'.' + n.mid(2, 3) + u'.' + n.mid(5, 3) + u'/' + n.mid(8, 4) + u'-' + n.mid(12, 2);
}

// Works like the CNPJ form with 11 digits: "1234567890" is padded to "01234567890" and prints as
// 012.345.678-90.
QString FormataCPF(const QString& texto)
{
    const QString n = digitosComoNumero(texto, 11);
    return n.mid(0, 3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3) + u'-' + n.mid(9, 2);
}
