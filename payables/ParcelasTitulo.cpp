/*
 * Turns one payable title into a series of further titles, each with its own number, due date,
 * amount and copied cost lines. gera reads the source title and its cost amounts once; then each
 * pass derives the date, draws a key, settles the amount, builds the number, looks for a duplicate
 * and inserts title and costs. The rules for numbers, dates and amounts are functions without
 * database access, and the cost and contract rules add in whole cents. Order matters within a
 * pass: the note's remainder and the duplicate count must be read before the new row goes in.
 */
#include "payables/ParcelasTitulo.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ApoioRegras.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace ParcelasTitulo {

namespace {

// Rounds to the nearest cent so that sums and differences are exact integers: 0.29 * 100 falls
// slightly below 29 in binary, and a plain cast would give 28.
qint64 centavos(double v)
{
    return std::llround(v * 100);
}

using namespace apoio_regras;

void prepara(Query& q, const QString& sql, Parametros parametros)
{
    q.SQL.setText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).setValue(valor);
}

void executa(const QString& sql, Parametros parametros)
{
    Query q(&DataBase());
    prepara(q, sql, parametros);
    q.ExecSQL();
}

} // namespace

// Only the first two separators split the number: "900-1/A/B" gives prefix 900, part 1 and suffix
// A/B. The part is the source's own installment number, so the series goes on one above it, here
// at 2.
Numeracao divideNumero(const QString& numero, bool contrato)
{
    Numeracao n;
    const auto separador = [&](qsizetype de) {
        for (qsizetype i = de; i < numero.size(); ++i)
            if (numero[i] == u'/' || numero[i] == u'-')
                return i;
        return qsizetype(-1);
    };
    const qsizetype primeiro = separador(0);
    const qsizetype segundo = primeiro < 0 ? -1 : separador(primeiro + 1);
    QString parte;
    if (primeiro < 0) {
        parte = numero;
    } else {
        n.prefixo = numero.left(primeiro);
        if (segundo >= 0) {
            n.temSufixo = true;
            n.sufixo = numero.mid(segundo + 1);
        }
        parte = segundo < 0 || segundo == primeiro + 1 ? numero.mid(primeiro + 1)
                                                       : numero.mid(primeiro + 1, segundo - primeiro - 1);
    }
    parte = parte.trimmed();
    // A blank part counts as installment 1, so "900-" goes on at 2 in either mode.
    if (parte.isEmpty())
        parte = QStringLiteral("1");
    bool inteiro = false;
    const int valor = parte.toInt(&inteiro);
    // toInt also fails on a number too large for int. "900-B" therefore starts at 2 for a
    // contract, whose source title is itself one of the installments, and at 1 otherwise.
    n.primeiro = inteiro ? valor + 1 : (contrato ? 2 : 1);
    return n;
}

// The first separator is always written as "-", so "900/1" is followed by "900-2". temSufixo
// decides on the slash, not the suffix text: "900-1/" becomes "900-2/".
QString numeroParcela(const Numeracao& n, int contador)
{
    QString numero = n.prefixo + u'-' + QString::number(contador);
    if (n.temSufixo)
        numero += u'/' + n.sufixo;
    return numero;
}

// Since i starts at 1, the month and interval rules put the first installment one step after
// inicio. Only the interval rule uses anterior: from 10 January with prazo 30 it gives 9 February,
// then 11 March in a common year.
QDate vencimento(RegraVencimento regra, const QDate& inicio, const QDate& anterior, int i, int prazo)
{
    switch (regra) {
    case RegraVencimento::DataFixa:
        return inicio;
    case RegraVencimento::DiaFixo: {
        // Counted from inicio and not from the previous date, so a short month does not shift the
        // later ones: 30 January gives 28 February, then 30 March.
        QDate d = inicio.addMonths(i);
        // addMonths keeps the day number where it can, so 30 April plus one month is 30 May; this
        // moves it to the 31st.
        if (inicio.day() == inicio.daysInMonth()) // a month end stays a month end
            d = QDate(d.year(), d.month(), d.daysInMonth());
        return d;
    }
    case RegraVencimento::ProjecaoDias:
        break;
    }
    return anterior.addDays(prazo);
}

// A source without cost lines yields an empty list, and the installment then gets no cost rows.
QList<double> valoresCusto(const QList<double>& origem, double valorParcela)
{
    QList<double> valores = origem;
    if (valores.isEmpty())
        return valores;
    qint64 soma = 0;
    for (double v : origem)
        soma += centavos(v);
    // In cents: lines of 60.00 and 40.00 for an installment of 90.00 give 4000 + 9000 - 10000 =
    // 3000, so the copies are 60.00 and 30.00.
    valores.last() = static_cast<double>(centavos(valores.last()) + centavos(valorParcela) - soma) / 100.0;
    return valores;
}

// The last installment is i = quantidade - 1, because in contract mode the source title counts as
// one of the quantidade and gera numbers only the others from 1.
double valorParcela(double valor, int i, int quantidade, bool contrato, double valorContrato)
{
    if (!contrato || i != quantidade - 1)
        return valor;
    // Three installments of 333.33 under a contract of 1000.00 leave 100000 - 99999 = 1 cent, so
    // the last is 333.34. Five of 300.00 under the same contract would end at -200.00, which gera
    // refuses before it starts.
    const qint64 diferenca = centavos(valorContrato) - qint64(quantidade) * centavos(valor);
    return static_cast<double>(centavos(valor) + diferenca) / 100.0;
}

// Returns an empty Resultado when the source title does not exist, and likewise when the number of
// installments leaves nothing to generate.
Resultado gera(const Pedido& pedido, const std::function<void()>& antesDeCada)
{
    Query origem(&DataBase());
    prepara(origem,
            QStringLiteral("SELECT VALOR, NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, "
                           "ORIGEM, SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR "
                           "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL"),
            {{"SEQUENCIAL", pedido.titulo}});
    origem.Open();
    if (origem.IsEmpty())
        return {};
    const double valor = origem.FieldByName(QStringLiteral("VALOR")).AsFloat();
    const QVariant empresa = origem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    const QVariant especie = origem.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value();
    const QVariant fornecedor = origem.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value();
    const QVariant nota = origem.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    const QString origemTitulo = pedido.previsao ? QStringLiteral("P") : origem.FieldByName(QStringLiteral("ORIGEM")).AsString();
    const Numeracao numeracao = divideNumero(origem.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(), pedido.contrato);

    // Read once, before any insert, in the same key order as the cost lines inside the loop; the
    // two are paired by position, so both ORDER BY clauses must stay alike.
    QList<double> custos;
    {
        Query q(&DataBase());
        prepara(q, QStringLiteral("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL "
                                  "ORDER BY ID_CUSTO_TITULO_PAGAR"),
                {{"SEQUENCIAL", pedido.titulo}});
        q.Open();
        for (; !q.Eof(); q.Next())
            custos.append(q.Fields(0).AsFloat());
    }

    // The last installment takes what the contract leaves; more installments than the contract holds
    // would make it a title of 0 or less.
    if (pedido.contrato && !pedido.previsao && pedido.parcelas > 1
        && centavos(valorParcela(valor, pedido.parcelas - 1, pedido.parcelas, true, pedido.valorContrato)) <= 0)
        recusa(QStringLiteral("A quantidade de parcelas excede o valor do contrato! Verifique a quantidade de parcelas."),
               DialogKind::Error);

    // The whole series and its cost copies are one unit: a duplicate or an error halfway leaves no
    // title behind.
    TransactionScope transacao(DataBase());
    Resultado r;
    // A contract of 3 parcelas generates 2 titles, the source being the third.
    const int quantidade = pedido.contrato ? pedido.parcelas - 1 : pedido.parcelas;
    QDate data = pedido.inicio;
    for (int i = 1; i <= quantidade; ++i) {
        // data carries over from pass to pass because the interval rule builds on the previous due
        // date; starting it at inicio gives the first pass its base.
        data = vencimento(pedido.regra, pedido.inicio, data, i, pedido.prazo);
        if (antesDeCada)
            antesDeCada();
        // Both forecast checks come after antesDeCada and, on the first pass, before any row is
        // inserted.
        if (pedido.previsao && pedido.empresaLocal.toString().trimmed().isEmpty())
            recusa(QStringLiteral("É necessário informar a Empresa Local!  "), DialogKind::Error);
        if (pedido.previsao && !pedido.emissao.isValid())
            recusa(QStringLiteral("É necessário informar data de Emissão!  "), DialogKind::Error);
        // Drawn ahead of the insert because the title, its cost rows and the result all need the
        // key. Oracle does not give sequence numbers back on a rollback, so a refused series
        // leaves gaps.
        const qint64 novo = valorDe(QStringLiteral("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")).toLongLong();

        double montante = valor;
        // A forecast repeats the source's amount in every installment; neither the contract nor
        // the note adjusts it.
        if (!pedido.previsao) {
            if (pedido.contrato) {
                montante = valorParcela(valor, i, pedido.parcelas, true, pedido.valorContrato);
            } else if (i == pedido.parcelas && !nota.isNull()) {
                // The last installment takes what the note's titles leave open. The insert below
                // copies the note key, so the sum covers the source and the installments already
                // generated: a note of 100.00 with a source of 33.33 and two installments leaves
                // 100.00 - 66.66 = 33.34.
                const double ultima =
                    valorDe(QStringLiteral("SELECT N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR T "
                                           "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
                                           "FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                            {{"NOTA", nota}})
                        .toDouble();
                // With nothing left, or no note row found, the installment keeps the source's
                // amount.
                if (ultima > 0)
                    montante = ultima;
            }
        }
        const QString numero = numeroParcela(numeracao, numeracao.primeiro + i - 1);
        // Has to run before the insert, or it would count the installment's own row. Company, kind
        // and supplier come from the source because the new title copies them.
        if (valorDe(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO "
                                   "AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE "
                                   "AND CODIGO_FORNECEDOR = :FORNECEDOR"),
                    {{"NUMERO", numero}, {"EMPRESA", empresa}, {"ESPECIE", especie}, {"FORNECEDOR", fornecedor}})
                .toInt()
            > 0)
            recusa(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                  "espécie e empresa!"),
                   DialogKind::Warning);

        // Column list and SELECT list pair by position, so a new column must be added to both at
        // the same place. Columns without a parameter are copied from the source; the DECODEs take
        // the request's issue date and local company only for a forecast. Original and current due
        // date start out equal.
        executa(QStringLiteral(
                    "INSERT /*PRG#6123*/ INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO, "
                    "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, "
                    "CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, "
                    "DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, "
                    "NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, "
                    "JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, "
                    "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                    "DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, "
                    "FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO) "
                    "SELECT :NOVO, DECODE(:PREVISAO, 1, :EMISSAO, DATA_EMISSAO), :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, "
                    ":ORIGEM, :USUARIO, :NOME_USUARIO, DECODE(:PREVISAO, 1, :EMPRESA_LOCAL, CODIGO_EMPRESA_LOCAL), "
                    "CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, "
                    "DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, "
                    "NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, "
                    "JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE, "
                    "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                    "DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, "
                    "FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO FROM KORVA_FIN.TITULO_PAGAR "
                    "WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_TITULO"),
                {{"NOVO", novo},
                 {"PREVISAO", pedido.previsao ? 1 : 0},
                 {"EMISSAO", pedido.emissao},
                 {"VENCIMENTO", data},
                 {"VALOR", montante},
                 {"NUMERO", numero},
                 {"ORIGEM", origemTitulo},
                 {"USUARIO", CodigoUsuarioBanco()},
                 {"NOME_USUARIO", UsuarioBanco()},
                 {"EMPRESA_LOCAL", pedido.empresaLocal},
                 {"ORIGEM_TITULO", pedido.titulo}});

        // The source's cost lines, the last absorbing the difference to this installment's amount.
        Query linhas(&DataBase());
        prepara(linhas, QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO "
                                       "FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL "
                                       "ORDER BY ID_CUSTO_TITULO_PAGAR"),
                {{"SEQUENCIAL", pedido.titulo}});
        linhas.Open();
        const QList<double> valores = valoresCusto(custos, montante);
        // The second condition keeps valores[k] in range should this read return more lines than
        // the one before the loop.
        for (qsizetype k = 0; !linhas.Eof() && k < valores.size(); linhas.Next(), ++k)
            executa(QStringLiteral("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                   "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR) "
                                   "VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :TITULO, :OBJETO, :EMPENHO, :ORIGEM, "
                                   ":HISTORICO, :VALOR)"),
                    {{"TITULO", novo},
                     {"OBJETO", linhas.Fields(0).Value()},
                     {"EMPENHO", linhas.Fields(1).Value()},
                     {"ORIGEM", linhas.Fields(2).Value()},
                     {"HISTORICO", linhas.Fields(3).Value()},
                     {"VALOR", valores[k]}});
        // Overwritten on each pass, so the result ends with the last title; an exception skips the
        // return and the caller gets no partial result.
        r.ultimo = novo;
        r.numero = numero;
        ++r.geradas;
    }
    transacao.Commit();
    return r;
}

} // namespace ParcelasTitulo
