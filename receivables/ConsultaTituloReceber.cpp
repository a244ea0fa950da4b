/*
 * Builds the select of the register and its insert, update and delete as text, and fits the select
 * to a search just before it opens. Sql() writes each optional condition between a pair of named
 * markers on a line of its own, with "==" where an operator belongs. Completa() switches those
 * blocks off, switches on the ones that the user, company, key, situation and search field call
 * for, then writes the operator, binds the value and sets the order. The position of a field in
 * kCampos ties everything together: it numbers the block, picks the condition and is what the
 * search panel passes in. The write statements share one column table, so insert and update store
 * a value in the same form.
 */
#include "receivables/ConsultaTituloReceber.h"

#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace ConsultaTituloReceber {

namespace {

// The index here is also the index into kCondicoes and the number in the block name: "Valor" sits
// at 11, so its block is CRITERIO-11 and its condition kCondicoes[11]. The second member has to
// name the parameter used in that condition. Completa() addresses "Chave" literally as
// CRITERIO-01, so new fields belong at the end, not in the middle.
constexpr Campo kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", Tipo::Texto},
    {"Chave", "CHAVE", Tipo::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", Tipo::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", Tipo::Texto},
    {"Favorecido", "FAVORECIDO", Tipo::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", Tipo::Texto},
    {"Nota Saida", "NOTA_SAIDA", Tipo::Numero},
    {"Data Emissao", "DATA_EMISSAO", Tipo::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", Tipo::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Tipo::Data},
    {"Data Baixa", "DATA_BAIXA", Tipo::Data},
    {"Valor", "VALOR", Tipo::Numero},
    {"Agente", "AGENTE", Tipo::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", Tipo::Texto},
    {"Borderô", "BORDERO", Tipo::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", Tipo::Texto},
    {"Invoice", "NUMERO_INVOICE", Tipo::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Tipo::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", Tipo::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Tipo::Texto},
};

// The condition of each search block; "==" is the operator's place.
constexpr const char* kCondicoes[] = {
    "TITULO_RECEBER.NUMERO_TITULO == :NUMERO_TITULO",
    "TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE",
    "ESPECIE_TITULO.CODIGO_ESPECIE == :CODIGO_ESPECIE",
    "TITULO_RECEBER.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO",
    "CLIENTE.RAZAO_SOCIAL == :FAVORECIDO",
    "CLIENTE.NOME_FANTAZIA == :NOME_FANTAZIA",
    "ns.nota_saida == :nota_saida",
    "TITULO_RECEBER.DATA_EMISSAO == :DATA_EMISSAO",
    "TITULO_RECEBER.DATA_VENCIMENTO == :DATA_VENCIMENTO",
    "TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL",
    "TITULO_RECEBER.DATA_BAIXA == :DATA_BAIXA",
    "TITULO_RECEBER.VALOR == :VALOR",
    "REPRESENTANTE.RAZAO_SOCIAL == :AGENTE",
    "EMPENHO.DESCRICAO == :EMPENHO",
    "BO.SEQUENCIAL_BORDERO == :BORDERO",
    "TITULO_RECEBER.CODIGO_CLIENTE == :CODIGO_CLIENTE",
    "RT.NUMERO_INVOICE == :NUMERO_INVOICE",
    "RT.NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA",
    "RT.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO",
    "RT.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE",
};
// Only the lengths are compared. Two conditions in swapped places still compile and would bind the
// value of one field to the column of another.
static_assert(std::size(kCampos) == std::size(kCondicoes));

// A comparison with null is not true in SQL, so titles without DATA_BAIXA drop out, and so do
// those whose date is not later than the limit. It is defined ahead of kSituacoes because that
// table copies its text during start-up initialization, which runs from top to bottom within a
// source file.
const QString kBaixado = QStringLiteral("TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");

// The situation blocks; CRITERIO-U and CRITERIO-E follow the user and the company.
const std::pair<const char*, QString> kSituacoes[] = {
    {"A", QStringLiteral("TITULO_RECEBER.DATA_BAIXA IS NULL")},
    {"B", QStringLiteral("TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE")},
    {"C", QStringLiteral("TITULO_RECEBER.DATA_VENCIMENTO < :HOJE")},
    {"D", kBaixado},
    {"U", QStringLiteral("TITULO_RECEBER.USUARIO_CRIACAO = :USUARIO")},
    {"E", QStringLiteral("TITULO_RECEBER.CODIGO_EMPRESA = :EMPRESA")},
    {"F", QStringLiteral("(TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE OR ") + kBaixado + QLatin1Char(')')},
};

// Columns the update statements write, in the insert's order; the modify leaves out the marked ones.
struct Gravada
{
    // Serves as column name and as parameter name, since valorGravado() puts a colon before it.
    const char* nome;
    // False keeps the column out of SqlModify(); SqlInsert() ignores the flag.
    bool alteracao;
};
// DATA_BAIXA, ABATIMENTO, ID_CONTRATO, SEQUENCIAL_ROMANEIO and MANUAL carry false, so of the two
// statements only the insert writes them and an update leaves the row's values alone. The key
// column is absent because the insert adds it by itself and the update uses it just to find the
// row.
constexpr Gravada kGravadas[] = {
    {"SEQUENCIAL_COBRANCA", true}, {"SEQUENCIAL_NOTA_SAIDA", true}, {"SEQUENCIAL_TRANSPORTADORA", true},
    {"CODIGO_EMPENHO", true}, {"CODIGO_CLIENTE", true}, {"SEQUENCIAL_ESPECIE_TITULO", true},
    {"CODIGO_TIPO_BAIXA", true}, {"CODIGO_REPRESENTANTE", true}, {"CODIGO_EMPRESA", true},
    {"SEQUENCIAL_TITULO_ANTERIOR", true}, {"SEQUENCIAL_BORDERO", true}, {"DATA_EMISSAO", true},
    {"DATA_VENCIMENTO_ORIGINAL", true}, {"DATA_VENCIMENTO", true}, {"VALOR", true}, {"NUMERO_TITULO", true},
    {"MULTA", true}, {"MORA_DIARIA", true}, {"DESCONTO", true}, {"DATA_DESCONTO", true}, {"DATA_BAIXA", false},
    {"VALOR_RECEBIDO", true}, {"ORIGEM", true}, {"JUSTIFICATIVA", true}, {"USUARIO_BAIXA", true},
    {"COMISSAO", true}, {"TERMO_RESPONSABILIDADE", true}, {"USUARIO_REABERTURA", true}, {"DATA_REABERTURA", true},
    {"DATA_COMISSAO", true}, {"ABATIMENTO", false}, {"DESPESAS", true}, {"NUMERO_COBRANCA", true},
    {"NUMERO_RECNO_DATAFLEX", true}, {"CODIGO_REPRESENTANTE_BAIXA", true}, {"SEQUENCIAL_AD", true},
    {"CODIGO_INDICE", true}, {"CODIGO_BANCO", true}, {"DATA_LUCRO_PERDA", true}, {"CODIGO_INDICE_LUCRO_PERDA", true},
    {"VALOR_LUCRO_PERDA", true}, {"ID_CONTRATO", false}, {"ID_ESPECIE_COBRANCA", true},
    {"CODIGO_EMPRESA_LOCAL", true}, {"OBSERVACAO", true}, {"CODIGO_CLIENTE_EMITENTE", true},
    {"CODIGO_OBJETO_CUSTO", true}, {"SEQUENCIAL_CONTA_CORRENTE", true}, {"SEQ_CONTA_CORRESPONDENTE", true},
    {"BANCO_CORRESPONDENTE", true}, {"DATA_FECHAMENTO_CAMBIO", true}, {"VALOR_FECHAMENTO_CAMBIO", true},
    {"SEQUENCIAL_ROMANEIO", false}, {"MANUAL", false}, {"CODIGO_CEDENTE", true},
};

// Gives the SQL expression that stores a column: DATA_EMISSAO becomes TRUNC(:DATA_EMISSAO), VALOR
// becomes NVL(:VALOR, 0) and CODIGO_BANCO stays :CODIGO_BANCO. A column added to kGravadas gets
// its plain parameter unless it is also entered in one of the lists below.
QString valorGravado(const QString& nome)
{
    // An Oracle date carries a time of day. Cutting it off lets a search for one day with "=" find
    // the row, and lets a comparison with :HOJE go by whole days. DATA_BAIXA is not listed and is
    // stored with whatever time it is given.
    static const QStringList truncadas = {QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                                          QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA_DESCONTO"),
                                          QStringLiteral("DATA_LUCRO_PERDA")};
    // Null is stored as 0 in these columns, because one null operand makes a whole SQL sum or
    // product null.
    static const QStringList zeradas = {
        QStringLiteral("VALOR"),         QStringLiteral("MULTA"),          QStringLiteral("MORA_DIARIA"),
        QStringLiteral("DESCONTO"),      QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("COMISSAO"),
        QStringLiteral("TERMO_RESPONSABILIDADE"), QStringLiteral("ABATIMENTO"), QStringLiteral("DESPESAS"),
        QStringLiteral("NUMERO_COBRANCA"), QStringLiteral("VALOR_LUCRO_PERDA"), QStringLiteral("VALOR_FECHAMENTO_CAMBIO")};
    const QString p = QLatin1Char(':') + nome;
    if (truncadas.contains(nome))
        return QStringLiteral("TRUNC(") + p + QLatin1Char(')');
    if (zeradas.contains(nome))
        return QStringLiteral("NVL(") + p + QStringLiteral(", 0)");
    // MANUAL is derived and has no parameter of its own: ORIGEM 'D' stores 1, any other value or
    // null stores 0. The insert therefore mentions :ORIGEM twice, here and for its own column.
    if (nome == QLatin1String("MANUAL"))
        return QStringLiteral("DECODE(:ORIGEM, 'D', 1, 0)");
    return p;
}

QString bloco(const QString& nome, const QString& condicao)
{
    return QStringLiteral("   /*%1(I)*/ AND %2 /*%1(F)*/").arg(nome, condicao);
}

// Reads a number in Brazilian notation first and in plain notation if that fails: "1.234,56" gives
// 1234.56 at the first attempt, "12.5" is refused there and gives 12.5 at the second. A point that
// fits as a thousands separator counts as one, so "1.234" is 1234. The pointer ok must not be
// null, as it is read between the attempts.
double numero(const QString& texto, bool* ok)
{
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, ok);
    return *ok ? v : texto.toDouble(ok);
}

} // namespace

// The span points at a constant table with static storage, so callers may keep it.
std::span<const Campo> Campos()
{
    return kCampos;
}

// An index outside the table, such as -1 for no field, is treated like a text field and gets all
// nine operators. The order of the list matters beyond display, because Completa() picks an entry
// by position.
QStringList Operadores(int campo)
{
    const bool comparacao = campo >= 0 && campo < int(std::size(kCampos)) && kCampos[campo].tipo != Tipo::Texto;
    QStringList r = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                     QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (!comparacao)
        r = QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} + r;
    return r;
}

// Gives the twenty numbered names followed by the seven lettered ones, spelled as Sql() spells
// them; Completa() hands this list over to switch everything off.
QStringList Blocos()
{
    QStringList b;
    // Two digits keep one name from being part of another: an unpadded CRITERIO-1 would also be
    // found in the line of CRITERIO-10.
    for (size_t i = 0; i < std::size(kCampos); ++i)
        b << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const auto& [letra, condicao] : kSituacoes)
        b << QStringLiteral("CRITERIO-") + QLatin1String(letra);
    return b;
}

// Assembles the select from fragments, because the same rate, difference and currency test recur
// in several columns. The dialect is Oracle's, with DECODE, NVL and (+) for outer joins. The text
// is not meant to run as returned: with all blocks on, A asks for a null DATA_BAIXA and D for a
// filled one, so no title could match.
QString Sql()
{
    const QString chave = QStringLiteral("TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER");
    const QString indice = QStringLiteral("TITULO_RECEBER.CODIGO_INDICE");
    // Wraps a day, given as an SQL expression, into the rate lookup for the title's own index;
    // ":HOJE" gives KORVA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :HOJE).
    const auto taxa = [&indice](const QString& dia) {
        return QStringLiteral("KORVA_FIN.VALOR_INDICE(%1, %2)").arg(indice, dia);
    };
    const QString emissao = taxa(QStringLiteral("TITULO_RECEBER.DATA_EMISSAO"));
    // Titles of ORIGEM 'F' use the rate stored on the row and fall back to the rate of the issue
    // day when it is null; the others go straight to the issue day. A single arg() call fills both
    // places of %1.
    const QString cambio = QStringLiteral("DECODE(TITULO_RECEBER.ORIGEM, 'F', NVL(TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO, "
                                          "%1), %1)")
                               .arg(emissao);
    // When CODIGO_INDICE_LUCRO_PERDA is null the comparison is unknown, so a CASE using this test
    // moves on to its next branch.
    const QString lucroPerda = QStringLiteral(
        "NVL(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0 AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> %1").arg(indice);
    // The day is DATA_BAIXA without its time, or :HOJE while the title has none.
    const QString valorLucroPerda = QStringLiteral(
        "KORVA_FIN.VALOR_TITULO_LUCRO_PERDA(%1, NVL(TRUNC(TITULO_RECEBER.DATA_BAIXA), :HOJE))").arg(chave);
    // The NVL to -1 is essential: a single null inside a NOT IN list keeps the test from ever
    // being true, so one currency left unset would disable the branch for all titles.
    const QString outraMoeda = QStringLiteral(
        "%1 NOT IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))")
                                   .arg(indice);
    // What is left of the title in its own index, to two decimals. With VALOR 1000 and 250.50
    // settled it is 749.50; a null from the package counts as 0 and leaves 1000. The columns in
    // local money multiply it by today's rate, so at a rate of 2 they show 1499.
    const QString diferenca = QStringLiteral(
        "ROUND(TITULO_RECEBER.VALOR - NVL(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(%1, :HOJE, %2), 0), 2)")
                                  .arg(chave, indice);
    const QString atualizado = QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(%1)").arg(chave);
    const QString aberto = QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(%1)").arg(chave);
    const QString taxaHoje = taxa(QStringLiteral(":HOJE"));
    // Used as a divisor. A title without an issue date is divided by today's rate instead of
    // looking up the rate of a null day.
    const QString taxaEmissaoOuHoje = taxa(QStringLiteral("NVL(TITULO_RECEBER.DATA_EMISSAO, :HOJE)"));
    // COUNT returns 0 when nothing matches, never null, so the comparisons in GERADO below need no
    // NVL.
    const QString inconsistencias = QStringLiteral(
        "(SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA TI WHERE TI.SEQUENCIAL_TITULO_RECEBER = %1)").arg(chave);
    // Together with the previous count this decides GERADO: 0 inconsistencies and 2 rows here give
    // 'Sim', while 1 inconsistency or no row here gives 'Não'.
    const QString boletos = QStringLiteral(
        "(SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO TB WHERE TB.SEQUENCIAL_TITULO_RECEBER = %1)").arg(chave);

    // The order of the CASE branches counts. VALOR_CONVERTIDO tests the profit or loss case first,
    // then an index other than the national one, and otherwise keeps VALOR: 100 at a rate of 5.2
    // becomes 520. Without a configured national currency the index is compared with itself, so
    // nothing is converted. COTACAO_HOJE takes yesterday's rate when today's is null or 0.
    // VALOR_RECEBIDO_GRID goes by SYSDATE, while the differences go by :HOJE.
    QStringList c = {
        QStringLiteral("0 \"CHECK\""),
        chave + QStringLiteral(" CHAVE"),
        QStringLiteral("TITULO_RECEBER.*"),
        QStringLiteral("EMITENTE.RAZAO_SOCIAL EMITENTE"),
        QStringLiteral("ESPECIE_TITULO.CODIGO_ESPECIE"),
        QStringLiteral("ESPECIE_TITULO.DESCRICAO DESCRICAO_ESPECIE_TITULO"),
        QStringLiteral("SUBSTR(DECODE(TITULO_RECEBER.CODIGO_CLIENTE, NULL, EMPENHO.DESCRICAO, CLIENTE.RAZAO_SOCIAL), 1, 40) "
                       "DESCRICAO_TITULO"),
        QStringLiteral("SUBSTR(DECODE(TITULO_RECEBER.CODIGO_CLIENTE, NULL, EMPENHO.DESCRICAO, CLIENTE.RAZAO_SOCIAL), 1, 40) "
                       "FAVORECIDO"),
        QStringLiteral("CLIENTE.NOME_FANTAZIA NOME_FANTASIA_CLIENTE"),
        QStringLiteral("CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE"),
        QStringLiteral("CLIENTE.ID_ENTIDADE"),
        QStringLiteral("CLIENTE.CGC CLIENTE_CNPJ"),
        QStringLiteral("CEDENTE.NOME_FANTAZIA NOME_FANTASIA_CEDENTE"),
        QStringLiteral("CEDENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE"),
        QStringLiteral("CIDADE.NOME CIDADE_CLIENTE"),
        QStringLiteral("REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE"),
        QStringLiteral("EMPENHO.DESCRICAO DESCRICAO_EMPENHO"),
        QStringLiteral("ORIGEM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM"),
        QStringLiteral("EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA"),
        QStringLiteral("EMPRESA.CGC EMPRESA_CNPJ"),
        QStringLiteral("EMPRESA.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL"),
        QStringLiteral("EMPRESA.ENDERECO EMPRESA_ENDERECO"),
        QStringLiteral("EMPRESA.CEP EMPRESA_CEP"),
        QStringLiteral("EMPRESA.UF EMPRESA_UF"),
        QStringLiteral("EMPRESA.CIDADE EMPRESA_CIDADE"),
        QStringLiteral("NVL(TITULO_RECEBER.VALOR, 0) - NVL(TITULO_RECEBER.VALOR_RECEBIDO, 0) VALOR_LIQUIDO"),
        QStringLiteral("ESPECIE_COBRANCA.TIPO TIPO_COBRANCA"),
        QStringLiteral("ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA"),
        QStringLiteral("INDICE.DESCRICAO DESCRICAO_INDICE"),
        QStringLiteral("INDICE.MASCARA"),
        QStringLiteral("INDICE.CIFRA"),
        QStringLiteral("(SELECT N.CIFRA FROM KORVA_FIN.INDICE N WHERE N.CODIGO_INDICE = CFG.MOEDA_NACIONAL) "
                       "CIFRA_MOEDA_NACIONAL"),
        QStringLiteral("TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D00000') COTACAO_DIA").arg(taxaHoje),
        QStringLiteral("TO_CHAR(TITULO_RECEBER.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D00000') "
                       "COTACAO_EMISSAO")
            .arg(emissao),
        QStringLiteral("DECODE(NVL(%1, 0), 0, %2, %1) COTACAO_HOJE").arg(taxaHoje, taxa(QStringLiteral("TRUNC(SYSDATE - 1)"))),
        cambio + QStringLiteral(" VALOR_CAMBIO"),
        QStringLiteral("CASE WHEN %1 THEN %2 WHEN %3 <> NVL(CFG.MOEDA_NACIONAL, %3) THEN TITULO_RECEBER.VALOR * %4 "
                       "ELSE TITULO_RECEBER.VALOR END VALOR_CONVERTIDO")
            .arg(lucroPerda, valorLucroPerda, indice, cambio),
        QStringLiteral("CASE WHEN %1 THEN %2 ELSE TITULO_RECEBER.VALOR END VALOR_TOTAL_CONVERTIDO")
            .arg(lucroPerda, valorLucroPerda),
        QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(%1) VALOR_CANCELADO").arg(chave),
        QStringLiteral("CASE WHEN %1 THEN %2 * %3 ELSE %4 END VALOR_ATUALIZADO").arg(outraMoeda, diferenca, taxaHoje, atualizado),
        QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 / %4 END VALOR_ATUALIZADO_DOLAR")
            .arg(outraMoeda, diferenca, atualizado, taxaEmissaoOuHoje),
        QStringLiteral("CASE WHEN %1 THEN %2 * %3 ELSE %4 END VALOR_ABERTO").arg(outraMoeda, diferenca, taxaHoje, aberto),
        QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 / %4 END VALOR_ABERTO_DOLAR")
            .arg(outraMoeda, diferenca, aberto, taxaEmissaoOuHoje),
        QStringLiteral("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(%1, SYSDATE, %2) VALOR_RECEBIDO_GRID").arg(chave, indice),
        QStringLiteral("OBJETO_CUSTO.DESCRICAO DESCRICAO_OBJETO_CUSTO"),
        QStringLiteral("CONTA.NUMERO_CONTA"),
        QStringLiteral("CONTA.NOME_CONTA NOME_CONTA_CORRENTE"),
        QStringLiteral("BANCO.NOME NOME_BANCO"),
        QStringLiteral("CORRESPONDENTE.NUMERO_CONTA NUMERO_CONTA_CORRES"),
        QStringLiteral("CORRESPONDENTE.NOME_CONTA NOME_CONTA_CORRES"),
        QStringLiteral("BANCO_CORRESPONDENTE.NOME NOME_BANCO_CORRESPONDENTE"),
        QStringLiteral("NS.NOTA_SAIDA"),
        QStringLiteral("NS.ESPECIE ESPECIE_NOTA"),
        QStringLiteral("NS.SERIE SERIE_NOTA"),
        QStringLiteral("RT.NUMERO_INVOICE"),
        QStringLiteral("RT.NUMERO_ORDEM_VENDA"),
        QStringLiteral("RT.NUMERO_REFERENCIA_FRIGORIFICO"),
        QStringLiteral("RT.NUMERO_REFERENCIA_CLIENTE"),
        QStringLiteral("DECODE(TITULO_RECEBER.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', "
                       "'Reprovado', 'Aprovado') DESCRICAO_SITUACAO_APROVACAO"),
        QStringLiteral("NVL(TITULO_RECEBER.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA"),
        QStringLiteral("CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.DATA_CRIACAO "
                       "WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TITULO_RECEBER.DATA_APROVACAO END "
                       "DATA_APROVA"),
        QStringLiteral("CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.USUARIO_CRIACAO "
                       "WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL ELSE TITULO_RECEBER.USUARIO_APROVACAO END "
                       "USUARIO_APROVA"),
        QStringLiteral("NVL(TITULO_RECEBER.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC"),
        inconsistencias + QStringLiteral(" QTDE_INCONSISTENCIAS"),
        boletos + QStringLiteral(" QTDE_BOLETOS"),
        QStringLiteral("CASE WHEN %1 = 0 AND %2 > 0 THEN 'Sim' ELSE 'Não' END GERADO").arg(inconsistencias, boletos),
    };
    // The parameters echoed back, one column each.
    for (const char* p : {"ABERTO", "VENCIDO", "LIQUIDADO", "CHAVE", "EMPRESA", "HOJE", "USUARIO"})
        c << QStringLiteral(":%1 P_%1").arg(QLatin1String(p));
    // CHAVE was already echoed by the loop above, and a second P_CHAVE would duplicate the column
    // name. Since the echoes lie outside the blocks, the parameter of each field stays in the
    // statement even when its block is off, which is why Completa() has to clear the unused ones.
    for (const Campo& campo : kCampos)
        if (QLatin1String(campo.parametro) != QLatin1String("CHAVE"))
            c << QStringLiteral(":%1 P_%1").arg(QLatin1String(campo.parametro));

    // EMPRESA, ORIGEM, EMPENHO and ESPECIE_TITULO are inner joins, so a title without one of them
    // is not listed; the other lookups are outer joins. CFG has no join condition and must hold
    // exactly one row: two would double each title, none would empty the list. RT is grouped by
    // title to add at most one row, and each MAX is taken separately, so its invoice and order
    // need not come from the same container.
    QStringList l = {
        QStringLiteral("SELECT /*PRG #4049*/ ") + c.join(QStringLiteral(",\n       ")),
        QStringLiteral("  FROM KORVA_FIN.TITULO_RECEBER TITULO_RECEBER, KORVA_FIS.EMPRESA EMPRESA, KORVA_FIS.EMPRESA ORIGEM,"),
        QStringLiteral("       KORVA_GER.EMPENHO EMPENHO, KORVA_FIN.ESPECIE_TITULO ESPECIE_TITULO, KORVA_FIN.BANCO BANCO,"),
        QStringLiteral("       KORVA_FIN.BANCO BANCO_CORRESPONDENTE, KORVA_FIN.INDICE INDICE, KORVA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA,"),
        QStringLiteral("       KORVA_GER.OBJETO_CUSTO OBJETO_CUSTO, KORVA_FIN.CLIENTE CLIENTE, KORVA_FIN.CLIENTE EMITENTE,"),
        QStringLiteral("       KORVA_FIN.CLIENTE CEDENTE, KORVA_FIN.REPRESENTANTE REPRESENTANTE, KORVA_FIN.CONTA_CORRENTE CONTA,"),
        QStringLiteral("       KORVA_FIN.CONTA_CORRENTE CORRESPONDENTE, KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE CIDADE,"),
        QStringLiteral("       KORVA_FIN.BORDERO BO, KORVA_MAT.NOTA_SAIDA NS, KORVA.CONFIG_KORVA CFG,"),
        QStringLiteral("       (SELECT R.SEQUENCIAL_TITULO_RECEBER, MAX(R.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA,"),
        QStringLiteral("               MAX(I.NUMERO_INVOICE) NUMERO_INVOICE, MAX(OV.NUMERO_ORDEM_VENDA) NUMERO_ORDEM_VENDA,"),
        QStringLiteral("               MAX(OV.NUMERO_REFERENCIA_FRIGORIFICO) NUMERO_REFERENCIA_FRIGORIFICO,"),
        QStringLiteral("               MAX(OV.NUMERO_REFERENCIA_CLIENTE) NUMERO_REFERENCIA_CLIENTE"),
        QStringLiteral("          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_VEN.CONTAINER CO, KORVA_VEN.INVOICE I,"),
        QStringLiteral("               KORVA_VEN.ORDEM_VENDA OV"),
        QStringLiteral("         WHERE R.SEQUENCIAL_NOTA_SAIDA IS NOT NULL"),
        QStringLiteral("           AND CO.SEQUENCIAL_PEDIDO(+) = R.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND I.ID_INVOICE(+) = CO.ID_INVOICE"),
        QStringLiteral("           AND OV.NUMERO_ORDEM_VENDA(+) = CO.NUMERO_ORDEM_VENDA"),
        QStringLiteral("         GROUP BY R.SEQUENCIAL_TITULO_RECEBER) RT"),
        QStringLiteral(" WHERE EMPRESA.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA"),
        QStringLiteral("   AND TITULO_RECEBER.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)"),
        QStringLiteral("   AND ORIGEM.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("   AND EMPENHO.CODIGO_EMPENHO = TITULO_RECEBER.CODIGO_EMPENHO"),
        QStringLiteral("   AND ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("   AND BANCO.CODIGO_BANCO(+) = TITULO_RECEBER.CODIGO_BANCO"),
        QStringLiteral("   AND BANCO_CORRESPONDENTE.CODIGO_BANCO(+) = TITULO_RECEBER.BANCO_CORRESPONDENTE"),
        QStringLiteral("   AND INDICE.CODIGO_INDICE(+) = TITULO_RECEBER.CODIGO_INDICE"),
        QStringLiteral("   AND ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA(+) = TITULO_RECEBER.ID_ESPECIE_COBRANCA"),
        QStringLiteral("   AND OBJETO_CUSTO.CODIGO_OBJETO_CUSTO(+) = TITULO_RECEBER.CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND CLIENTE.CODIGO_CLIENTE(+) = TITULO_RECEBER.CODIGO_CLIENTE"),
        QStringLiteral("   AND EMITENTE.CODIGO_CLIENTE(+) = TITULO_RECEBER.CODIGO_CLIENTE_EMITENTE"),
        QStringLiteral("   AND CEDENTE.CODIGO_CLIENTE(+) = TITULO_RECEBER.CODIGO_CEDENTE"),
        QStringLiteral("   AND REPRESENTANTE.CODIGO_REPRESENTANTE(+) = TITULO_RECEBER.CODIGO_REPRESENTANTE"),
        QStringLiteral("   AND CONTA.SEQUENCIAL_CONTA_CORRENTE(+) = TITULO_RECEBER.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("   AND CORRESPONDENTE.SEQUENCIAL_CONTA_CORRENTE(+) = TITULO_RECEBER.SEQ_CONTA_CORRESPONDENTE"),
        QStringLiteral("   AND CEP.CEP(+) = CLIENTE.CEP"),
        QStringLiteral("   AND CIDADE.ID_CIDADE(+) = CEP.ID_CIDADE"),
        QStringLiteral("   AND BO.SEQUENCIAL_BORDERO(+) = TITULO_RECEBER.SEQUENCIAL_BORDERO"),
        QStringLiteral("   AND RT.SEQUENCIAL_TITULO_RECEBER(+) = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral("   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = RT.SEQUENCIAL_NOTA_SAIDA"),
    };
    // These blocks and the numbered ones below must come after the fixed WHERE conditions, and
    // their names must agree with Blocos().
    for (const auto& [letra, condicao] : kSituacoes)
        l << bloco(QStringLiteral("CRITERIO-") + QLatin1String(letra), condicao);
    for (size_t i = 0; i < std::size(kCondicoes); ++i)
        l << bloco(QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0')), QLatin1String(kCondicoes[i]));
    // The anchor for the order clause has to stay last, because Completa() puts ORDER BY in its
    // place. Left alone, it is just an SQL comment.
    l << QString() << QStringLiteral("/*ORDENACAO*/");
    return l.join(QLatin1Char('\n'));
}

// Names and values grow in step within one loop, so each column keeps its own expression. The key
// is not generated here; :CHAVE has to be filled before the statement runs.
QString SqlInsert()
{
    QStringList nomes = {QStringLiteral("SEQUENCIAL_TITULO_RECEBER")}, valores = {QStringLiteral(":CHAVE")};
    for (const Gravada& g : kGravadas) {
        nomes << QLatin1String(g.nome);
        valores << valorGravado(QLatin1String(g.nome));
    }
    return QStringLiteral("INSERT /*PRG #4049*/ INTO KORVA_FIN.TITULO_RECEBER (") + nomes.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The row is found by :OLD_CHAVE and the key itself is not among the columns set, so an update
// cannot renumber a title.
QString SqlModify()
{
    QStringList sets;
    for (const Gravada& g : kGravadas)
        if (g.alteracao)
            sets << QLatin1String(g.nome) + QStringLiteral(" = ") + valorGravado(QLatin1String(g.nome));
    return QStringLiteral("UPDATE /*PRG #4049*/ KORVA_FIN.TITULO_RECEBER SET ") + sets.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
}

// Uses the same :OLD_CHAVE parameter as the update to find the row.
QString SqlDelete()
{
    return QStringLiteral("delete /*PRG #4049*/ from KORVA_FIN.TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
}

// The order of steps matters: blocks go off before the wanted ones go on, and operators are
// written only after that. The blocks to be used must still contain their "==", as in the text
// from Sql(), or there is no place for the operator. The criteria are joined by AND, so a search
// narrows the situation, company and user limits and does not replace them.
void Completa(Query& q, const Pesquisa& pesquisa, QString* operadorChave)
{
    // 1
    AtivaBlocosSQL(q, Blocos(), false);
    // The day comes from the server and carries no time, so a title due today satisfies
    // DATA_VENCIMENTO >= :HOJE of block B and not the < of block C.
    q.ParamByName(QStringLiteral("HOJE")).setAsDate(DataHoraServidor().date());
    const QString usuario = UsuarioBanco().trimmed();
    q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);

    QStringList blocos;
    // 2: a user without an employee row sees only his own titles too.
    Query funcionario(&DataBase());
    // The SQL function user names the database login of the session, so the row is found without a
    // parameter.
    funcionario.SQL.setText(
        QStringLiteral("SELECT visualizar_titulo_receber FROM korva_rh.funcionario WHERE username = trim(user)"));
    funcionario.Open();
    // The test for an empty result comes first so that no field is read without a row. A flag of 0
    // has the same effect as a missing row: block U limits the list to titles whose
    // USUARIO_CRIACAO is this user.
    if (funcionario.IsEmpty() || funcionario.Fields(0).AsInteger() == 0)
        blocos << QStringLiteral("CRITERIO-U");
    // 3
    if (q.ParamByName(QStringLiteral("EMPRESA")).AsInteger() != 0)
        blocos << QStringLiteral("CRITERIO-E");
    // 4
    const bool porChave = q.ParamByName(QStringLiteral("CHAVE")).AsInteger() != 0;
    // A key replaces the situation filter, so the title is found whether it is open, settled or
    // overdue. The limits by user and company added above still apply.
    if (porChave) {
        blocos << QStringLiteral("CRITERIO-01");
    } else {
        // The letters stand for ABERTO, LIQUIDADO and VENCIDO in this order, which is not the
        // order in which Sql() echoes them. Open without settled or overdue reads "SNN" and turns
        // on A and B: no DATA_BAIXA, and due today or later. Open and overdue without settled
        // reads "SNS" and needs A alone, as the due date no longer matters.
        static const QHash<QString, QStringList> kEstados = {
            {QStringLiteral("SNN"), {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}},
            {QStringLiteral("SSN"), {QStringLiteral("CRITERIO-F")}},
            {QStringLiteral("SNS"), {QStringLiteral("CRITERIO-A")}},
            {QStringLiteral("NSN"), {QStringLiteral("CRITERIO-D")}},
            {QStringLiteral("NSS"), {QStringLiteral("CRITERIO-C")}},
            {QStringLiteral("NNS"), {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")}},
        };
        // A combination missing from the table, such as "SSS" or "NNN", yields an empty list, so
        // titles of every situation are shown.
        blocos << kEstados.value(q.ParamByName(QStringLiteral("ABERTO")).AsString()
                                 + q.ParamByName(QStringLiteral("LIQUIDADO")).AsString()
                                 + q.ParamByName(QStringLiteral("VENCIDO")).AsString());
    }
    AtivaBlocosSQL(q, blocos, true);
    if (porChave) {
        // The fourth operator of the field list in use ("=" for a text field).
        const QString operador = Operadores(pesquisa.campo).value(3);
        if (operadorChave)
            *operadorChave = operador;
        // The searched text must equal what bloco() writes for block 01, character by character. A
        // change to the marker, the spacing or kCondicoes[1] has to be repeated here.
        SubstituiSQL(q, QStringLiteral("/*CRITERIO-01(I)*/ AND TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER =="),
                     QStringLiteral("/*CRITERIO-01(I)*/ AND TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER ") + operador);
    }

    // 5
    const QString texto = pesquisa.conteudo.trimmed();
    // Blank text or an index outside the table means no criterion and is not an error; the range
    // test also guards the reads of kCampos below.
    if (!texto.isEmpty() && pesquisa.campo >= 0 && pesquisa.campo < int(std::size(kCampos))) {
        const QString nome = QStringLiteral("CRITERIO-%1").arg(pesquisa.campo, 2, 10, QLatin1Char('0'));
        AtivaBlocosSQL(q, {nome}, true);
        const QString& operador = pesquisa.operador;
        const bool parecido = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                              || operador == QLatin1String("Finalizado");
        q.SQL.BeginUpdate();
        // Finds the block by its name, which works because each block fills exactly one line. For
        // field 11 and "<=" the line then reads TITULO_RECEBER.VALOR <= :VALOR. The three text
        // operators all become LIKE and differ only in where the value gets its %. Any other
        // operator is copied into the statement, so it has to be one that Operadores() offers.
        for (int n = 0; n < q.SQL.Count(); ++n)
            if (q.SQL.Strings(n).contains(nome))
                q.SQL.setStrings(n, SubstituiTexto(q.SQL.Strings(n), QStringLiteral("=="),
                                                   parecido ? QStringLiteral("LIKE") : operador));
        q.SQL.EndUpdate();

        // The case change touches the typed value and not the column, so a match depends on how
        // the data is stored. Identico leaves the value as typed.
        QString valor = texto;
        if (pesquisa.caixa == Pesquisa::Caixa::Maiusculas)
            valor = valor.toUpper();
        else if (pesquisa.caixa == Pesquisa::Caixa::Minusculas)
            valor = valor.toLower();
        // The wildcards are added after trimming and the case change: "frio" in upper case becomes
        // %FRIO% for Contendo, FRIO% for Iniciado and %FRIO for Finalizado. A % or _ typed by the
        // user also acts as a wildcard under LIKE.
        if (operador == QLatin1String("Contendo"))
            valor = QLatin1Char('%') + valor + QLatin1Char('%');
        else if (operador == QLatin1String("Iniciado"))
            valor += QLatin1Char('%');
        else if (operador == QLatin1String("Finalizado"))
            valor.prepend(QLatin1Char('%'));

        const Campo& campo = kCampos[pesquisa.campo];
        Param& p = q.ParamByName(QLatin1String(campo.parametro));
        bool ok = false;
        switch (campo.tipo) {
        case Tipo::Texto:
            p.setAsString(valor);
            break;
        // The exception leaves q with its blocks and operator already changed but without value or
        // order, so it should not be opened after a failure. The text operators would fail here
        // too, since "%15%" is no number; Operadores() does not offer them for this type.
        case Tipo::Numero: {
            const double v = numero(valor, &ok);
            if (!ok)
                throw KorvaError(QStringLiteral("'%1' não é um valor numérico válido").arg(valor));
            p.setValue(v);
            break;
        }
        // Text such as "abc" is searched as 0 instead of stopping the user with an error.
        case Tipo::NumeroOuZero: {
            const double v = numero(valor, &ok);
            p.setValue(ok ? v : 0.0);
            break;
        }
        // Day and month must form a real calendar date; day 31 of February is refused like any
        // other text.
        case Tipo::Data: {
            const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw KorvaError(QStringLiteral("'%1' não é uma data válida").arg(valor));
            p.setAsDate(d);
            break;
        }
        }
    }

    // 6
    if (!q.SQL.Text().contains(QLatin1String("/*ORDENACAO*/"))) {
        QString sql = q.SQL.Text();
        // An earlier call may have replaced the anchor by an order clause. Cutting at the last
        // ORDER BY drops that clause, and the anchor is put back so the new order does not pile up
        // on the old one. If there is no ORDER BY either, the anchor is simply appended.
        const qsizetype ordem = sql.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
        if (ordem >= 0)
            sql.truncate(ordem);
        q.SQL.setText(sql + QStringLiteral("\n\n/*ORDENACAO*/"));
    }
    // The text goes into the statement as it stands, so it must be a valid column list, with
    // directions if wanted. When it is empty the anchor remains and the rows come in no defined
    // order.
    if (!pesquisa.ordenacao.isEmpty())
        SubstituiSQL(q, QStringLiteral("/*ORDENACAO*/"), QStringLiteral(" ORDER BY ") + pesquisa.ordenacao);

    // The parameters of fields not searched are echoed as null.
    for (int n = 0; n < q.Params.Count(); ++n)
        if (!q.Params.Items(n).Bound)
            q.Params.Items(n).Clear();
}

} // namespace ConsultaTituloReceber
