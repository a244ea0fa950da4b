/*
 * Creates further installments of a receivable title by copying its row under new numbers and due
 * dates. divideNumero splits the title's number into prefix and installment, and primeiraParcela
 * uses that to find where the new series starts. gera then works in two passes: it builds and
 * checks the whole series in memory, and only after that inserts it in a single transaction.
 */
#include "receivables/ParcelasTituloReceber.h"

#include "framework/routines/ClausulaIn.h"
#include "framework/routines/ConsultasNegocio.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QList>

namespace ParcelasTituloReceber {

namespace {

// Prefix before the first separator, the installment up to the second; "/" is read as "-" and "-"
// as the company's separator.
constexpr auto kSqlDivide = R"(SELECT /*PRG #6085*/ SUBSTR(NUMERO_TITULO, 1, INICIO_PARCELA - 2) PREFIXO,
       DECODE(SIGN(FIM_PARCELA), 1, SUBSTR(NUMERO_TITULO, FIM_PARCELA + 2)) SUFIXO,
       NVL(TRIM(CASE WHEN FIM_PARCELA >= INICIO_PARCELA
                     THEN SUBSTR(NUMERO_FORMATADO, INICIO_PARCELA, FIM_PARCELA - INICIO_PARCELA + 1)
                     ELSE SUBSTR(NUMERO_FORMATADO, INICIO_PARCELA, 100) END), '1') PARCELA
  FROM (SELECT NUMERO_TITULO, NUMERO_FORMATADO,
               NVL(INSTR(NUMERO_FORMATADO, SEPARADOR, 1, 1), 0) + 1 INICIO_PARCELA,
               NVL(INSTR(NUMERO_FORMATADO, SEPARADOR, 1, 2), 0) - 1 FIM_PARCELA
          FROM (SELECT T.NUMERO_TITULO, P.SEPARADOR_SUFIXO_PARCELA SEPARADOR,
                       REPLACE(REPLACE(T.NUMERO_TITULO, '/', '-'), '-', P.SEPARADOR_SUFIXO_PARCELA) NUMERO_FORMATADO
                  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.PARAMETROS P
                 WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                   AND T.SEQUENCIAL_TITULO_RECEBER = :CHAVE)))";

// The columns an installment repeats. Settlement (date, amount, type, user, agent) and the bank's
// our-number are left out: an installment is an open title the bank has not numbered yet. The approval
// state goes with it: a copy of a title awaiting approval (or refused) is not an approved title.
constexpr auto kColunasCopiadas =
    "SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE, "
    "SEQUENCIAL_ESPECIE_TITULO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, "
    "SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, ORIGEM, JUSTIFICATIVA, "
    "COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, DATA_COMISSAO, ABATIMENTO, DESPESAS, "
    "NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
    "BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, "
    "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO, MANUAL, SITUACAO_APROVACAO";

// Both %1 marks take the same column list, which keeps the INSERT columns and the SELECT values in
// step. VALOR is in that list, so each installment carries the full amount of the source title and
// not a share of it. The parameter :ORIGEM is the key of the source title and has nothing to do
// with the copied column ORIGEM. Both due-date columns get the same date.
QString sqlInsere()
{
    const QString colunas = QString::fromLatin1(kColunasCopiadas);
    return QStringLiteral("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, DATA_VENCIMENTO_ORIGINAL, "
                          "DATA_VENCIMENTO, NUMERO_TITULO, %1) SELECT :NOVO, :VENCIMENTO, :VENCIMENTO, :NUMERO, %1 "
                          "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM")
        .arg(colunas);
}

// One planned installment, held between the check of its number and its insertion.
struct Parcela
{
    QString numero;
    QDate vencimento;
};

} // namespace

// With "-" as the company's separator, "1234-2" has its installment starting at position 6, which
// gives prefix "1234" and installment "2"; in "1234/2/A" the second separator ends the
// installment, again "2". The query joins the company's parameters, so achou also stays false for
// a title whose company has no row there.
Divisao divideNumero(const QVariant& chave)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromLatin1(kSqlDivide));
    q.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    q.Open();
    Divisao d;
    if (q.IsEmpty())
        return d;
    d.achou = true;
    d.prefixo = q.FieldByName(QStringLiteral("PREFIXO")).AsString();
    d.parcela = q.FieldByName(QStringLiteral("PARCELA")).AsString();
    return d;
}

int primeiraParcela(const QVariant& chave)
{
    const Divisao d = divideNumero(chave);
    bool inteiro = false;
    const int parcela = d.parcela.toInt(&inteiro);
    // The series continues after the source title: "1234-2" starts it at 3. An installment that is
    // not a whole number, such as "A", or a title not found starts it at 1.
    return d.achou && inteiro ? parcela + 1 : 1;
}

Resultado gera(const Pedido& pedido)
{
    Resultado r;
    // A count of zero or less, like a source title that does not exist, returns the untouched
    // result with no message and no write.
    if (pedido.parcelas <= 0)
        return r;
    Query origem(&DataBase());
    origem.SQL.setText(QStringLiteral("SELECT CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, CODIGO_CLIENTE "
                                      "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    origem.ParamByName(QStringLiteral("CHAVE")).setValue(pedido.titulo);
    origem.Open();
    if (origem.IsEmpty())
        return r;
    const double empresa = origem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    const QString prefixo = divideNumero(pedido.titulo).prefixo;
    int contador = primeiraParcela(pedido.titulo);

    // Every number checked before the first insert: a duplicate halfway must not leave a partial series.
    QList<Parcela> serie;
    // The date given is the starting point. With fixo all installments fall due on it. Otherwise
    // the days are added before each one, the first included: 10 March with 30 days gives 9 April,
    // then 9 May.
    QDate data = pedido.vencimento;
    Query existe(&DataBase());
    existe.SQL.setText(QStringLiteral(
        "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA "
        "AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND DATA_EMISSAO = :EMISSAO AND CODIGO_CLIENTE = :CLIENTE"));
    for (int i = 1; i <= pedido.parcelas; ++i, ++contador) {
        if (!pedido.fixo)
            data = data.addDays(pedido.dias);
        // The counter rises by one per installment, so three installments from "1234-2" are
        // numbered with 3, 4 and 5 after the prefix.
        const QString numero = FormataNumeroTituloReceber(empresa, prefixo, contador, QString(), QString());
        existe.Close();
        existe.ParamByName(QStringLiteral("NUMERO")).setAsString(numero);
        // The remaining values come from the source title, because a number counts as taken only
        // together with the same company, kind, issue date and customer.
        existe.ParamByName(QStringLiteral("EMPRESA")).setValue(origem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
        existe.ParamByName(QStringLiteral("ESPECIE"))
            .setValue(origem.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value());
        existe.ParamByName(QStringLiteral("EMISSAO")).setValue(origem.FieldByName(QStringLiteral("DATA_EMISSAO")).Value());
        existe.ParamByName(QStringLiteral("CLIENTE")).setValue(origem.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
        existe.Open();
        // COUNT returns one row even when nothing matches, so the field can be read without
        // testing for an empty result.
        if (existe.Fields(0).AsInteger() > 0) {
            MessageDlg(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                                      "cliente, data emissão, espécie e empresa!"),
                       DialogKind::Warning, {DialogButton::Ok});
            Abort();
        }
        serie.append({numero, data});
    }

    // Opened only once the series is complete, so the warning dialog above never waits inside a
    // transaction.
    TransactionScope transacao(DataBase());
    Query insere(&DataBase());
    insere.SQL.setText(sqlInsere());
    for (const Parcela& p : serie) {
        // Each installment draws its own key from the sequence. Oracle does not give sequence
        // values back on a rollback, so gaps in the keys are normal.
        Query chave(&DataBase());
        chave.SQL.setText(QStringLiteral("select korva_fin.sq_titulo_receber.nextval sequencial from dual"));
        chave.Open();
        const double novo = chave.Fields(0).AsFloat();
        InsereClausulaIn(33, novo);
        insere.ParamByName(QStringLiteral("NOVO")).setAsFloat(novo);
        // An invalid date, which addDays leaves invalid, is bound as a null due date.
        insere.ParamByName(QStringLiteral("VENCIMENTO")).setValue(p.vencimento.isValid() ? QVariant(p.vencimento) : QVariant());
        insere.ParamByName(QStringLiteral("NUMERO")).setAsString(p.numero);
        insere.ParamByName(QStringLiteral("ORIGEM")).setValue(pedido.titulo);
        insere.ExecSQL();
        // Overwritten on each turn, so the caller receives the key and number of the last
        // installment only.
        r.ultimo = novo;
        r.numero = p.numero;
    }
    // One commit for the whole series: an error in any insert leaves the function before this
    // point, with nothing committed here.
    transacao.Commit();
    return r;
}

} // namespace ParcelasTituloReceber
