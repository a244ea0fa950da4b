/*
 * Prints one cheque: a single query gathers the bank movement with its bank's code and printer
 * digit, and the row goes to one of three printer routines according to the brand set in the
 * window. The query already shapes date and amount for each printer, so the routines mainly
 * convert texts to Latin-1 and send them. The city comes from the window's lists, Q_Empresa for
 * TSP and Q_Local for the other two.
 */
#include "payments/ImpressaoCheque.h"

#include "host/LibraryGlobals.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/devices/ImpressoraBematech.h"
#include "platform/devices/ImpressoraSchalter.h"
#include "platform/devices/RawPort.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The amounts are rounded to whole cents: a value stored as 1234.4999... must not print a fraction.
constexpr auto kSqlCheque = R"(SELECT /*PRG# 3739*/ trim(to_char(B.codigo_banco,'000')) codigo_banco,
       B.digito_impressora_cheque,
       M.nominal,
       to_char(M.Data,'DDMMYY') data,
       to_char(NVL(M.Data_Vencimento,M.Data),'DDMMYYYY') data_schalter,
       round(M.valor*100) valor,
       lpad(round(M.valor*100),14,0) valor_schalter,
       M.valor valor_decimal
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M,
       KORVA_FIN.CONTA_CORRENTE C,
       KORVA_FIN.AGENCIA A,
       KORVA_FIN.BANCO B
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO)";

const QString kErroComunicacao = u"Erro de comunicação com a Impressora. Verifique!"_s;

// The query must be open and on its row; coluna is a column name or alias of kSqlCheque.
QString texto(Query& q, const char* coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna)).AsString();
}

/// CIDADE of the list's current row; empty under "<Todas>" or without rows.
QString cidade(Query* lista)
{
    if (!lista || !lista->Active() || lista->IsEmpty())
        return {};
    return lista->FieldByName(u"CIDADE"_s).AsString();
}

void erro(const QString& mensagem)
{
    MessageDlg(mensagem, DialogKind::Error, {DialogButton::Ok});
}

void imprimeTsp(Query& q, const QString& porta, const QString& cidadeEmpresa)
{
    const QByteArray esc("\x1b");
    RawPort::Porta saida(ConfiguracaoEstacao::CaminhoPorta(porta));
    // Each piece goes out behind its own ESC byte, and those of free length end in "$". An amount
    // of 1234.50 arrives as 123450 cents and is sent as v123450$.
    for (const QString& peca : {u"@"_s, u"mREAL$REAIS$"_s, u"B"_s + texto(q, "digito_impressora_cheque"),
                                u"N"_s + texto(q, "nominal") + u"$"_s, u"C"_s + cidadeEmpresa + u"$"_s,
                                u"D"_s + texto(q, "data"), u"v"_s + texto(q, "valor") + u"$"_s})
        saida.escreve(esc + peca.toLatin1());
    saida.fecha();
}

void imprimeBematech(Query& q, const QString& porta, const QString& cidadeLocal)
{
    auto impressora = ImpressoraBematech::cria();
    const QByteArray portaAnsi = porta.toLatin1();
    if (impressora->Bematech_DP_IniciaPorta(portaAnsi.constData()) == 0)
        erro(u"ERRO ao abrir a Porta "_s + porta + u". Verifique!"_s);
    const QByteArray banco = texto(q, "codigo_banco").toLatin1();
    // This printer gets a decimal amount with two places, taken from valor_decimal, not the cents
    // used for the TSP.
    const QByteArray valor =
        DisplayFormat::formatFloat(u"0,0.00"_s, q.FieldByName(u"valor_decimal"_s).AsFloat()).toLatin1();
    const QByteArray nominal = texto(q, "nominal").toLatin1();
    const QByteArray cidade = cidadeLocal.toLatin1();
    const QByteArray data = texto(q, "data").toLatin1();
    // The library takes an empty text as a null pointer.
    auto ptr = [](const QByteArray& t) { return t.isEmpty() ? nullptr : t.constData(); };
    // ptr hands out pointers into the local byte arrays, so those must stay alive until the call
    // returns.
    switch (impressora->Bematech_DP_ImprimeCheque(ptr(banco), ptr(valor), ptr(nominal), ptr(cidade), ptr(data),
                                                  nullptr)) {
    // Only 0, -2 and -3 show a message; any other result ends quietly.
    case 0: erro(kErroComunicacao); break;
    case -2: erro(u"Parâmetro Inválido. Verifique!"_s); break;
    case -3: erro(u"Banco não encontrado no arquivo de bancos. Verifique!"_s); break;
    default: break;
    }
}

void imprimeSchalter(Query& q, const QString& porta, const QString& cidadeLocal)
{
    // The list position is the port number the library takes, counted from zero: COM3 gives 2, and
    // an unlisted name gives -1.
    const int indice = QStringList{u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s}.indexOf(porta);
    // The library knows only these four ports: another name would print on a port nobody chose.
    if (indice < 0) {
        erro(kErroComunicacao);
        return;
    }
    const QByteArray banco = texto(q, "codigo_banco").toLatin1();
    // Cut to 20 characters before conversion, so at most 20 bytes reach the library.
    const QByteArray cidade = cidadeLocal.left(20).toLatin1();
    const QByteArray nominal = texto(q, "nominal").toLatin1();
    // Cents padded with zeros to 14 digits: 1234.50 becomes 00000000123450.
    const QByteArray valor = texto(q, "valor_schalter").toLatin1();
    // Due date, or the movement's date when there is none, as DDMMYYYY; the other printers get the
    // movement's date.
    const QByteArray data = texto(q, "data_schalter").toLatin1();
    auto impressora = ImpressoraSchalter::cria();
    impressora->NSCheq_ChangePort(indice);
    impressora->cmdsSendBank(banco.constData());
    impressora->cmdsSendCity(cidade.constData());
    // For 05032024 the slices are 05, 03 and 24, dropping the century; the temporaries live until
    // the call ends.
    impressora->cmdsSendDate(0, data.mid(0, 2).constData(), data.mid(2, 2).constData(), data.mid(6, 2).constData());
    impressora->cmdsSendName(nominal.constData());
    if (impressora->cmdsSendValor(valor.constData()) == 0)
        erro(kErroComunicacao);
}

} // namespace

void Impressao_Cheque(TF_Pagamento_Titulo_Novo& janela, double seqMovimentoBancario)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlCheque));
    q.ParamByName(u"sequencial"_s).setAsFloat(seqMovimentoBancario);
    q.Open();
    if (q.IsEmpty())
        return;
    const TParametrizacaoImpressoraCheque& impressora = janela.vParametrizacaoImpressoraCheque;
    // The comparison is case-sensitive, so "Tsp" would match no branch.
    if (impressora.MarcaImpressora == u"TSP")
        imprimeTsp(q, impressora.PortaImpressao, cidade(janela.Q_Empresa));
    else if (impressora.MarcaImpressora == u"BEMATECH")
        imprimeBematech(q, impressora.PortaImpressao, cidade(janela.Q_Local));
    else if (impressora.MarcaImpressora == u"SCHALTER")
        imprimeSchalter(q, impressora.PortaImpressao, cidade(janela.Q_Local));
}
