/*
 * Runs the register of payable titles: it searches them, opens them for editing, audits changes
 * and prints lists, cheque requests and receipts. One long statement is built once and kept in
 * sql_titulo_pagar; a search restores that text, stores the choices as parameters and opens the
 * dataset, whose BeforeOpen hook then switches the matching criteria on. The grid, the rules
 * object and the detail window share this single dataset, so its current row decides what is
 * edited, while the cheque request and the receipt take their keys from the grid's selected rows.
 */
#include "payables/TF_Titulo_Pagar.h"

#include "framework/routines/Auditoria.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/reports/TF_Preview.h"
#include "host/LibraryGlobals.h"
#include "payables/PainelPesquisaTitulos.h"
#include "payables/ReciboPagamento.h"
#include "payables/RelatorioTitulosPagar.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "payables/TF_Relatorio_Solicitacao_Cheque.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "framework/FormToolBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QHash>
#include <QLocale>

#include <set>
#include <stdexcept>

// A QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// sqlInsert takes Novo and Sempre, sqlModify takes Sempre alone, and sqlTituloPagar reads all
// three kinds. A Nunca column can therefore be shown, but saving a title leaves it untouched.
enum class Grava { Novo, Sempre, Nunca };

struct ColunaTitulo
{
    const char* nome;
    // Decides which of the two save statements name the column; it has no effect on reading it.
    Grava grava;
};

// The columns of KORVA_FIN.TITULO_PAGAR in table order: written only on create, on every save, or
// never by this dataset.
constexpr ColunaTitulo kColunas[] = {
    {"SEQUENCIAL_TITULO_PAGAR", Grava::Novo}, {"CODIGO_OBJETO_CUSTO", Grava::Sempre}, {"CODIGO_EMPENHO", Grava::Sempre},
    {"CODIGO_FORNECEDOR", Grava::Sempre}, {"DATA_EMISSAO", Grava::Sempre}, {"DATA_VENCIMENTO_ORIGINAL", Grava::Sempre},
    {"DATA_VENCIMENTO", Grava::Sempre}, {"VALOR", Grava::Sempre}, {"NUMERO_TITULO", Grava::Sempre},
    {"MULTA", Grava::Sempre}, {"MORA_DIARIA", Grava::Sempre}, {"DESCONTO", Grava::Sempre},
    {"DATA_DESCONTO", Grava::Sempre}, {"DATA_BAIXA", Grava::Nunca}, {"VALOR_PAGO", Grava::Nunca},
    {"SEQUENCIAL_ESPECIE_TITULO", Grava::Sempre}, {"ORIGEM", Grava::Sempre}, {"JUSTIFICATIVA", Grava::Nunca},
    {"USUARIO_BAIXA", Grava::Nunca}, {"ABATIMENTO", Grava::Sempre}, {"DESPESAS", Grava::Sempre},
    {"CODIGO_EMPRESA", Grava::Sempre}, {"CODIGO_INDICE", Grava::Sempre}, {"NUMERO_TITULO_BANCO", Grava::Sempre},
    {"CODIGO_TIPO_BAIXA", Grava::Nunca}, {"NUMERO_RECNO_DATAFLEX", Grava::Nunca}, {"CODIGO_USUARIO", Grava::Novo},
    {"CODIGO_BANCO", Grava::Sempre}, {"DESCONTO_DIARIO", Grava::Sempre}, {"SEQUENCIAL_NOTA_ENTRADA", Grava::Novo},
    {"JUROS_MULTA", Grava::Sempre}, {"JUROS_MORA", Grava::Sempre}, {"FINALIDADE_CHEQUE", Grava::Nunca},
    {"OBSERVACAO", Grava::Sempre}, {"FINALIDADE_TITULO", Grava::Nunca}, {"CODIGO_REPRESENTANTE", Grava::Nunca},
    {"CODIGO_CLIENTE", Grava::Nunca}, {"PEDIDO_CHEQUE", Grava::Nunca}, {"CODIGO_BANCO_FORNECEDOR", Grava::Sempre},
    {"CODIGO_AGENCIA_FORNECEDOR", Grava::Sempre}, {"DIGITO_AGENCIA_FORNECEDOR", Grava::Sempre},
    {"CONTA_CORRENTE_FORNECEDOR", Grava::Sempre}, {"DIGITO_CONTA_FORNECEDOR", Grava::Sempre},
    {"NOSSO_NUMERO", Grava::Sempre}, {"ANO_NOSSO_NUMERO", Grava::Nunca}, {"STATUS_PAGFOR", Grava::Nunca},
    {"DATA_BAIXA_PAGFOR", Grava::Nunca}, {"CARTEIRA", Grava::Sempre}, {"VALOR_DOCUMENTO", Grava::Sempre},
    {"FATOR_VENCIMENTO", Grava::Sempre}, {"MODALIDADE_PAGAMENTO", Grava::Sempre}, {"CAMPO_LIVRE", Grava::Sempre},
    {"FINALIDADE_DOC", Grava::Sempre}, {"DIGITO_CODIGO_BARRA", Grava::Sempre}, {"TIPO_DOCUMENTO", Grava::Sempre},
    {"USUARIO_APROVACAO_PAGTO", Grava::Nunca}, {"DATA_APROVACAO_PAGTO", Grava::Nunca}, {"INSTRUCAO", Grava::Sempre},
    {"ID_CONTRATO", Grava::Sempre}, {"VALOR_JUROS", Grava::Sempre}, {"SITUACAO_APROVACAO", Grava::Nunca},
    {"DOCUMENTO", Grava::Sempre}, {"USUARIO_CRIACAO", Grava::Sempre}, {"CODIGO_EMPRESA_LOCAL", Grava::Sempre},
    {"TIPO_CONTA", Grava::Sempre}, {"USUARIO_REDIRECIONAMENTO", Grava::Nunca}, {"DATA_INTEGRACAO", Grava::Nunca},
    {"DATA_ENVIO", Grava::Nunca}, {"DATA_CRIACAO", Grava::Nunca}, {"RAZAO_SOCIAL_FAVORECIDO", Grava::Sempre},
    {"TIPO_PESSOA_FAVORECIDO", Grava::Sempre}, {"CNPJ_CPF_FAVORECIDO", Grava::Sempre},
    {"VALOR_CARTEIRA", Grava::Sempre}, {"EXCLUIR_FLUXO_CAIXA", Grava::Nunca}, {"DATA_REDIRECIONAMENTO", Grava::Nunca},
    {"TAXA_BOLETO", Grava::Sempre}, {"TIPO_DESCONTO", Grava::Sempre}, {"DATA_FECHAMENTO_CAMBIO", Grava::Sempre},
    {"VALOR_FECHAMENTO_CAMBIO", Grava::Sempre}, {"COMPRA_GADO_APROVADA", Grava::Sempre},
    {"ID_INTEGRACAO_CONTABIL", Grava::Nunca}, {"ID_BOLETIM_OCORRENCIA_DEV", Grava::Sempre},
    {"ID_BOLETIM_OCORRENCIA_GNRE", Grava::Sempre}, {"SEQUENCIAL_TRIBUTACAO_ENTRADA", Grava::Sempre},
    {"CODIGO_FAVORECIDO", Grava::Sempre}, {"ID_CTE_VIAGEM", Grava::Sempre}, {"TITULO_ICMS_FRETE", Grava::Nunca},
    {"ID_ADIANTAMENTO_FORNECEDOR", Grava::Novo}, {"PAGAMENTO_ANTECIPADO_LIBERADO", Grava::Nunca},
    {"SEQUENCIAL_ROMANEIO", Grava::Novo}, {"OBSERVACAO_PAGFOR", Grava::Sempre},
    {"ID_CONTA_CORRENTE_ENTIDADE", Grava::Sempre}, {"ID_CONTRATO_CAMBIO", Grava::Sempre},
};

// The value a save writes into a column: dates truncated to the day, charges stored as 0 when
// missing, "." for a missing bank number; the document amount and the exchange rate differ between
// the insert and the modify.
QString valorGravado(const QString& nome, bool insercao)
{
    // The time of day is cut in the statement itself, so a due date compares equal to the plain
    // day that the search binds as HOJE.
    static const QStringList truncadas = {QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_VENCIMENTO_ORIGINAL"),
                                          QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("DATA_DESCONTO")};
    // These charges reach the table as 0 instead of null. DESCONTO is not among them and is stored
    // as it comes, null included.
    static const QStringList zeradas = {QStringLiteral("MULTA"),         QStringLiteral("MORA_DIARIA"),
                                        QStringLiteral("ABATIMENTO"),    QStringLiteral("DESPESAS"),
                                        QStringLiteral("DESCONTO_DIARIO"), QStringLiteral("JUROS_MULTA"),
                                        QStringLiteral("JUROS_MORA"),    QStringLiteral("VALOR_JUROS")};
    // The placeholder carries the column's name, so the dataset field and the parameter match by
    // name: MULTA becomes :MULTA and is written as NVL(:MULTA, 0).
    const QString p = QLatin1Char(':') + nome;
    if (truncadas.contains(nome))
        return QStringLiteral("TRUNC(") + p + QLatin1Char(')');
    // The two special cases mirror each other: VALOR_DOCUMENTO gets its 0 on insert and keeps a
    // null on update, VALOR_FECHAMENTO_CAMBIO keeps a null on insert and gets its 0 on update.
    if (zeradas.contains(nome) || (nome == QLatin1String("VALOR_DOCUMENTO") && insercao)
        || (nome == QLatin1String("VALOR_FECHAMENTO_CAMBIO") && !insercao))
        return QStringLiteral("NVL(") + p + QStringLiteral(", 0)");
    // Oracle treats an empty text as null, so a bank number left blank is stored as "." as well.
    if (nome == QLatin1String("NUMERO_TITULO_BANCO"))
        return QStringLiteral("NVL(") + p + QStringLiteral(", '.')");
    return p;
}

// Builds the insert from kColunas, so a new column needs just one entry in that table to be read
// and saved.
QString sqlInsert()
{
    QStringList nomes, valores;
    for (const ColunaTitulo& c : kColunas)
        if (c.grava != Grava::Nunca) {
            // Names and values grow in the same pass, which keeps the n-th value under the n-th
            // name; a condition put on one of the two lines alone would shift the rest.
            nomes << QLatin1String(c.nome);
            valores << valorGravado(QLatin1String(c.nome), true);
        }
    return QStringLiteral("INSERT /*PRG #4043*/ INTO KORVA_FIN.TITULO_PAGAR (") + nomes.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Builds the update from the Sempre columns. The key, the creating user and the links to the entry
// note, the advance and the packing list are Novo, so an edit cannot change them.
QString sqlModify()
{
    QStringList sets;
    for (const ColunaTitulo& c : kColunas)
        if (c.grava == Grava::Sempre)
            sets << QLatin1String(c.nome) + QStringLiteral(" = ") + valorGravado(QLatin1String(c.nome), false);
    // The row is found by the OLD_ key parameter. The key itself is missing from the SET list
    // because its entry is Novo.
    return QStringLiteral("UPDATE /*PRG #4043*/ KORVA_FIN.TITULO_PAGAR SET ") + sets.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
}

// The restriction of the grouped reads to the listed titles holds the criteria's own comments, so it cannot
// be a switchable block: a search that restricts nothing turns it into "not in an empty list" instead.
constexpr char kListados[] = " IN (SELECT T.SEQUENCIAL_TITULO_PAGAR /*LISTADOS*/";
// This text ends with the whole of kListados, so the order of replacements matters:
// Q_TituloPagarBeforeOpen first turns it back into kListados and then, if needed, forward again.
// Without the first step a repeated full search would produce " NOT NOT IN (".
constexpr char kListadosTodos[] = " NOT IN (SELECT T.SEQUENCIAL_TITULO_PAGAR /*LISTADOS*/";
// The LISTADOS mark tells this WHERE from the main one, which also reads "WHERE 1 = 1" and must
// not be replaced.
constexpr char kListadosOnde[] = "WHERE /*LISTADOS*/ 1 = 1";
// With 1 = 0 the sub-select returns no row, and NOT IN over an empty list is true for every key,
// so the grouped read runs unrestricted.
constexpr char kListadosNenhum[] = "WHERE /*LISTADOS*/ 1 = 0";

// Foreign currency: the title's index is not the national one.
constexpr char kEstrangeira[] = "NVL(CFG.MOEDA_NACIONAL, T.CODIGO_INDICE) <> T.CODIGO_INDICE";

// Builds the register's statement: the columns of kColunas, the computed columns, the echoed
// search parameters, the joins and the criteria. The criteria appear three times, in the two
// grouped reads and in the main WHERE, so all three work on the same set of titles. The criteria
// stay on lines of their own because AplicaOperadorPesquisa edits the text line by line.
QString sqlTituloPagar()
{
    QStringList colunas;
    for (const ColunaTitulo& c : kColunas)
        colunas << (QLatin1String(c.nome) == QLatin1String("OBSERVACAO") ? QStringLiteral("SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO")
                                                                           : QStringLiteral("T.") + QLatin1String(c.nome));
    // Without a MOEDA_NACIONAL in the configuration the NVL compares the title's index with
    // itself, so the title counts as national.
    const QString estrangeira = QLatin1String(kEstrangeira);
    // The value of the title's index on the server's day. Multiplying by it turns an amount in the
    // title's currency into the national one, dividing by it goes the other way.
    const QString indiceHoje = QStringLiteral("KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)");
    // What has been settled up to HOJE, asked for in the title's own index and rounded to cents,
    // so it can be subtracted from T.VALOR directly.
    const QString liquidado = QStringLiteral(
        "ROUND(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)");
    // Used as it is for national titles; foreign ones are worked out from T.VALOR less the settled
    // part.
    const QString atualizado = QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");
    // The per-title approval and payment figures come from grouped outer joins: a correlated
    // sub-select per column and row costs far more on a long register.
    const QString ultimoUsuario = QStringLiteral(
        "CASE WHEN AP.DATA_%1 IS NOT NULL THEN (SELECT MAX(A.USUARIO) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A "
        "WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1' AND A.DATA = AP.DATA_%1) END");
    // The placeholder stands for the type letter. arg replaces all its occurrences in one call, so
    // 'V' gives AP.DATA_V here and fills the type test and both dates in ultimoUsuario.
    const QString dataAprovacao = QStringLiteral("TO_CHAR(AP.DATA_%1, 'DD/MM/YYYY HH24:MI:SS')");
    // Shows the one value when the payments agree and a word when they differ. Two payments from
    // bank 10 count one distinct bank and show 10; one from bank 10 and one from bank 20 count two
    // and show DIVERSOS. The NVL covers a title without bank payments, for which the outer join
    // gives no count.
    const QString pagamento = QStringLiteral("DECODE(NVL(PG.QTD_%1, 0), 0, NULL, 1, PG.%1, '%2')");
    // A foreign title of 1000 with 400 settled and an index worth 5.20 gives VALOR_TITULO 5200,
    // VALOR_ATUALIZADO (1000 - 400) * 5.20 = 3120 and VALOR_ATUALIZADO_DOLAR 600. For origin 'T'
    // the exchange contract's rate, when there is one, replaces today's index in VALOR_TITULO
    // alone. A national title takes the package's updated value and divides it by the index for
    // the last column.
    colunas << QStringLiteral("CASE WHEN %1 THEN T.VALOR * NVL(DECODE(T.ORIGEM, 'T', CC.VALOR_CAMBIO), %2) "
                              "ELSE T.VALOR END VALOR_TITULO")
                   .arg(estrangeira, indiceHoje)
            << QStringLiteral("E.CODIGO_ESPECIE") << QStringLiteral("E.DESCRICAO DESCRICAO_ESPECIE_TITULO")
            << QStringLiteral("F.RAZAO_SOCIAL FAVORECIDO") << QStringLiteral("I.MASCARA") << QStringLiteral("I.CIFRA")
            << QStringLiteral("I.DESCRICAO DESCRICAO_INDICE")
            << QStringLiteral("TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(%1, 'FM9990D000') COTACAO_DIA").arg(indiceHoje)
            << atualizado + QStringLiteral(" VALOR_LIQUIDO")
            << QStringLiteral("CASE WHEN %1 THEN (T.VALOR - %2) * %3 ELSE %4 END VALOR_ATUALIZADO")
                   .arg(estrangeira, liquidado, indiceHoje, atualizado)
            << QStringLiteral("CASE WHEN %1 THEN T.VALOR - %2 ELSE %3 / %4 END VALOR_ATUALIZADO_DOLAR")
                   .arg(estrangeira, liquidado, atualizado, indiceHoje)
            << liquidado + QStringLiteral(" VALOR_LIQUIDO_DOLAR")
            << QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO");
    // A title with a client code takes these four columns from the client, and another one from
    // the supplier, so the names ending in FORNECEDOR can hold client data.
    for (const auto& [nome, cliente, fornecedor] :
         {std::tuple{"CGC_FORNECEDOR", "CL.CGC", "F.CGC"},
          std::tuple{"RAZAO_SOCIAL_FORNECEDOR", "CL.RAZAO_SOCIAL", "F.RAZAO_SOCIAL"},
          std::tuple{"TIPO_PESSOA_FORNECEDOR", "CL.TIPO_PESSOA", "F.TIPO_PESSOA"},
          std::tuple{"CODIGO_CLIENTE_FORNECEDOR", "T.CODIGO_CLIENTE", "T.CODIGO_FORNECEDOR"}})
        colunas << QStringLiteral("CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN %1 ELSE %2 END %3")
                       .arg(QLatin1String(cliente), QLatin1String(fornecedor), QLatin1String(nome));
    // MAX picks one user when two rows of the type share the latest time. The counts go through
    // NVL because AbreParaEdicao compares them with 0 and a title without marks has no AP row.
    colunas << ultimoUsuario.arg(QLatin1Char('V')) + QStringLiteral(" USUARIO_VISTO")
            << dataAprovacao.arg(QLatin1Char('V')) + QStringLiteral(" DATA_VISTO")
            << ultimoUsuario.arg(QLatin1Char('A')) + QStringLiteral(" USUARIO_APROVACAO")
            << dataAprovacao.arg(QLatin1Char('A')) + QStringLiteral(" DATA_APROVACAO")
            << QStringLiteral("NVL(AP.QTD_A, 0) EXISTE_APROVACAO") << QStringLiteral("NVL(AP.QTD_V, 0) EXISTE_VISTO")
            << QStringLiteral("DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', "
                              "'Não Aprovado') SITUACAO")
            << QStringLiteral("CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
                              "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE IPE.SEQUENCIAL_TITULO_PAGAR = "
                              "T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL) THEN 1 ELSE 0 END RETORNO")
            << QStringLiteral("F.CODIGO_BANCO CODIGO_BANCO_F") << QStringLiteral("F.CODIGO_AGENCIA CODIGO_AGENCIA_F")
            << QStringLiteral("F.DIGITO_AGENCIA DIGITO_AGENCIA_F")
            << QStringLiteral("F.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_F")
            << QStringLiteral("F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F")
            << QStringLiteral("F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR") << QStringLiteral("FAV.RAZAO_SOCIAL RAZAO_FAVORECIDO")
            << QStringLiteral("EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA") << QStringLiteral("LOC.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL")
            << QStringLiteral("B.NOME NOME_BANCO")
            << QStringLiteral("TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO")
            << QStringLiteral("DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO")
            << QStringLiteral("(SELECT DECODE(COUNT(DISTINCT M.DESCRICAO_MODALIDADE), 0, NULL, 1, "
                              "MAX(M.DESCRICAO_MODALIDADE), 'DIVERSAS') FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M "
                              "WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO")
            << pagamento.arg(QStringLiteral("BANCO"), QStringLiteral("DIVERSOS")) + QStringLiteral(" CODIGO_BANCO_PAGAMENTO")
            << pagamento.arg(QStringLiteral("AGENCIA"), QStringLiteral("DIVERSAS")) + QStringLiteral(" CODIGO_AGENCIA_PAGAMENTO")
            << pagamento.arg(QStringLiteral("CONTA"), QStringLiteral("DIVERSAS")) + QStringLiteral(" NUMERO_CONTA_PAGAMENTO")
            << pagamento.arg(QStringLiteral("DOCUMENTO"), QStringLiteral("DIVERSOS")) + QStringLiteral(" DOCUMENTO_PAGAMENTO")
            << QStringLiteral("(SELECT COUNT(*) FROM KORVA_FIN.CONTRATO_CAMBIO X WHERE X.SEQUENCIAL_TITULO_PAGAR = "
                              "T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO")
            << QStringLiteral("NVL(DECODE(T.ORIGEM, 'T', CC.VALOR_CAMBIO), %1) VALOR_CAMBIO").arg(indiceHoje)
            << indiceHoje + QStringLiteral(" COTACAO_HOJE") << QStringLiteral("T.VALOR VALOR_TOTAL")
            << QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'O') NUMERO_ORDEM_VENDA")
            << QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'F') "
                              "NUMERO_REFERENCIA_FRIGORIFICO")
            << QStringLiteral("KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, 'C') "
                              "NUMERO_REFERENCIA_CLIENTE")
            << QStringLiteral("NVL(CCE.CNPJ_CPF_FAVORECIDO, FAV.CGC) CGC_FAVORECIDO")
            << QStringLiteral("NVL(CCE.CODIGO_BANCO, FAV.CODIGO_BANCO) || '-' || (SELECT BF.NOME FROM KORVA_FIN.BANCO BF "
                              "WHERE BF.CODIGO_BANCO = NVL(CCE.CODIGO_BANCO, FAV.CODIGO_BANCO)) BANCO_FAV")
            << QStringLiteral("NVL(CCE.AGENCIA, FAV.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, FAV.DIGITO_AGENCIA) "
                              "CODIGO_AGENCIA_FAV")
            << QStringLiteral("NVL(CCE.CONTA, FAV.CONTA_CORRENTE_FORNECEDOR) || '-' || NVL(CCE.DIGITO_CONTA, "
                              "FAV.DIGITO_CONTA_CORRENTE) CONTA_CORRENTE_FAV")
            << QStringLiteral("NVL(CCE.TIPO_PESSOA_FAVORECIDO, FAV.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE")
            << QStringLiteral("NVL(CCE.CODIGO_BANCO, FAV.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE")
            << QStringLiteral("NVL(CCE.CONTA, FAV.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE")
            << QStringLiteral("NVL(CCE.DIGITO_CONTA, FAV.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE")
            << QStringLiteral("NVL(CCE.AGENCIA, FAV.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE")
            << QStringLiteral("NVL(CCE.DIGITO_AGENCIA, FAV.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE");
    // Echoes the search parameters as columns. ABERTO, LIQUIDADO, VENCIDO and RETORNO_PAGFOR
    // appear nowhere else in the statement, so without these columns pesquisa would have no
    // parameter in which to hand the boxes to Q_TituloPagarBeforeOpen. CODIGO_FORNECEDOR is not
    // echoed and exists just inside its own block.
    for (const auto& [parametro, coluna] :
         {std::pair{"ABERTO", "P_ABERTO"}, {"VENCIDO", "P_VENCIDO"}, {"LIQUIDADO", "P_LIQUIDADO"}, {"CHAVE", "P_CHAVE"},
          {"HOJE", "P_HOJE"}, {"USUARIO", "USUARIO"}, {"EMPRESA", "P_EMPRESA"}, {"NUMERO_TITULO", "P_NUMERO_TITULO"},
          {"CODIGO_ESPECIE", "P_CODIGO_ESPECIE"}, {"NUMERO_TITULO_BANCO", "P_NUMERO_TITULO_BANCO"},
          {"FAVORECIDO", "P_FAVORECIDO"}, {"NOME_FANTASIA", "P_NOME_FANTASIA"}, {"DATA_EMISSAO", "P_DATA_EMISSAO"},
          {"DATA_VENCIMENTO", "P_DATA_VENCIMENTO"}, {"DATA_BAIXA", "P_DATA_BAIXA"}, {"VALOR", "P_VALOR"},
          {"RETORNO_PAGFOR", "P_RETORNO_PAGFOR"}, {"NUMERO_REFERENCIA_CLIENTE", "P_NUMERO_REFERENCIA_CLIENTE"},
          {"NUMERO_ORDEM_VENDA", "P_NUMERO_ORDEM_VENDA"}, {"NUMERO_REFERENCIA_FRIGORIFICO", "P_NUMERO_REF_FRIGORIFICO"}})
        colunas << QLatin1Char(':') + QLatin1String(parametro) + QLatin1Char(' ') + QLatin1String(coluna);

    // True for settled titles: a null DATA_BAIXA makes the comparison unknown, so open titles fall
    // out.
    const QString baixado = QStringLiteral("T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");
    // The search's conditions on the title: the permitted companies, then the blocks the state boxes and the
    // search field switch on.
    const QStringList criterios = {
        QStringLiteral("  AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)"),
        QStringLiteral("  AND T.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)"),
        QStringLiteral("  /*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/"),
        QStringLiteral("  /*CRITERIO-B(I)*/ AND T.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/"),
        QStringLiteral("  /*CRITERIO-C(I)*/ AND T.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/"),
        QStringLiteral("  /*CRITERIO-D(I)*/ AND ") + baixado + QStringLiteral(" /*CRITERIO-D(F)*/"),
        QStringLiteral("  /*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/"),
        QStringLiteral("  /*CRITERIO-F(I)*/ AND (T.DATA_VENCIMENTO >= :HOJE OR ") + baixado + QStringLiteral(") /*CRITERIO-F(F)*/"),
        QStringLiteral("  /*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/"),
        QStringLiteral("  /*CRITERIO-U2(I)*/ AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO EU WHERE "
                       "EU.ID_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = UPPER(:USUARIO)) /*CRITERIO-U2(F)*/"),
        QStringLiteral("  /*CRITERIO-R(I)*/ AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM "
                       "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE IPE.SEQUENCIAL_TITULO_PAGAR = "
                       "T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL) /*CRITERIO-R(F)*/"),
        // The field criteria: one line each with a single "=", which the search operator replaces.
        QStringLiteral("  /*CRITERIO-00(I)*/ AND T.NUMERO_TITULO = :NUMERO_TITULO /*CRITERIO-00(F)*/"),
        QStringLiteral("  /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE /*CRITERIO-01(F)*/"),
        QStringLiteral("  /*CRITERIO-02(I)*/ AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE /*CRITERIO-02(F)*/"),
        QStringLiteral("  /*CRITERIO-03(I)*/ AND T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/"),
        QStringLiteral("  /*CRITERIO-04(I)*/ AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/"),
        QStringLiteral("  /*CRITERIO-05(I)*/ AND F.NOME_FANTASIA = :NOME_FANTASIA /*CRITERIO-05(F)*/"),
        QStringLiteral("  /*CRITERIO-06(I)*/ AND TRUNC(T.DATA_EMISSAO) = :DATA_EMISSAO /*CRITERIO-06(F)*/"),
        QStringLiteral("  /*CRITERIO-07(I)*/ AND TRUNC(T.DATA_VENCIMENTO) = :DATA_VENCIMENTO /*CRITERIO-07(F)*/"),
        QStringLiteral("  /*CRITERIO-08(I)*/ AND TRUNC(T.DATA_BAIXA) = :DATA_BAIXA /*CRITERIO-08(F)*/"),
        QStringLiteral("  /*CRITERIO-09(I)*/ AND T.VALOR = :VALOR /*CRITERIO-09(F)*/"),
        QStringLiteral("  /*CRITERIO-10(I)*/ AND T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR /*CRITERIO-10(F)*/"),
        QStringLiteral("  /*CRITERIO-11(I)*/ AND KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, "
                       "'O') = :NUMERO_ORDEM_VENDA /*CRITERIO-11(F)*/"),
        QStringLiteral("  /*CRITERIO-12(I)*/ AND KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, "
                       "'F') = :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-12(F)*/"),
        QStringLiteral("  /*CRITERIO-13(I)*/ AND KORVA_FIN.PKG_TITULO_PAGAR.LISTA_ORDEM_VENDA(T.SEQUENCIAL_TITULO_PAGAR, "
                       "'C') = :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-13(F)*/")};
    // The grouped reads below take only the titles the search lists: grouping the whole approval and
    // payment history would cost every search what the longest one costs (see kListados).
    const auto listados = [&criterios](const char* coluna) {
        // Continues the WHERE of a grouped read with a sub-select over the same criteria; coluna
        // is the key under that read's alias. Kind and supplier are joined because blocks 02, 04
        // and 05 test E and F. Inside, T means the sub-select's own title, not the outer one, so a
        // criterion has to get by with T, E and F.
        return QStringList{QStringLiteral("                   AND ") + QLatin1String(coluna) + QLatin1String(kListados),
                           QStringLiteral("                   FROM KORVA_FIN.TITULO_PAGAR T"),
                           QStringLiteral("                   JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
                                          "T.SEQUENCIAL_ESPECIE_TITULO"),
                           QStringLiteral("                   LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
                           QStringLiteral("                   ") + QLatin1String(kListadosOnde)}
               + criterios + QStringList{QStringLiteral("                   )")};
    };
    // The inner joins leave out a title without an index, a kind or one of its two companies. The
    // outer joins keep a title that lacks a supplier, client, bank, beneficiary, beneficiary
    // account or exchange contract, with nulls in those columns.
    QStringList linhas = {
        QStringLiteral("SELECT /*PRG #4043*/ ") + colunas.join(QStringLiteral(",\n       ")),
        QStringLiteral("FROM KORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral("     JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"),
        QStringLiteral("     JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("     JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("     JOIN KORVA_FIS.EMPRESA LOC ON LOC.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("     LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("     LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral("     LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"),
        QStringLiteral("     LEFT JOIN KORVA_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"),
        QStringLiteral("     LEFT JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = "
                       "T.ID_CONTA_CORRENTE_ENTIDADE"),
        QStringLiteral("     LEFT JOIN KORVA_FIN.CONTRATO_CAMBIO CC ON CC.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO"),
        // Seen ("V") and approved ("A"): the latest time and the number of rows.
        QStringLiteral("     LEFT JOIN (SELECT A.SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral("                       MAX(CASE WHEN A.TIPO = 'V' THEN A.DATA END) DATA_V,"),
        QStringLiteral("                       SUM(CASE WHEN A.TIPO = 'V' THEN 1 ELSE 0 END) QTD_V,"),
        QStringLiteral("                       MAX(CASE WHEN A.TIPO = 'A' THEN A.DATA END) DATA_A,"),
        QStringLiteral("                       SUM(CASE WHEN A.TIPO = 'A' THEN 1 ELSE 0 END) QTD_A"),
        QStringLiteral("                  FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A"),
        QStringLiteral("                 WHERE A.TIPO IN ('V', 'A')")};
    // Has to come between the WHERE above and the GROUP BY below, since it starts with AND.
    linhas << listados("A.SEQUENCIAL_TITULO_PAGAR");
    // Grouping by the key leaves at most one AP row per title, so this join cannot repeat a title
    // in the list.
    linhas << QStringList{
        QStringLiteral("                 GROUP BY A.SEQUENCIAL_TITULO_PAGAR) AP"),
        QStringLiteral("       ON AP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        // The accounts and documents of the title's bank payments: how many distinct, and one of them.
        QStringLiteral("     LEFT JOIN (SELECT PT.SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral("                       COUNT(DISTINCT CTA.CODIGO_BANCO) QTD_BANCO, MAX(CTA.CODIGO_BANCO) BANCO,"),
        QStringLiteral("                       COUNT(DISTINCT CTA.CODIGO_AGENCIA) QTD_AGENCIA, MAX(CTA.CODIGO_AGENCIA) AGENCIA,"),
        QStringLiteral("                       COUNT(DISTINCT CTA.NUMERO_CONTA) QTD_CONTA, MAX(CTA.NUMERO_CONTA) CONTA,"),
        QStringLiteral("                       COUNT(DISTINCT '(' || MB.ESPECIE || ') ' || MB.NUMERO_DOCUMENTO) QTD_DOCUMENTO,"),
        QStringLiteral("                       MAX('(' || MB.ESPECIE || ') ' || MB.NUMERO_DOCUMENTO) DOCUMENTO"),
        QStringLiteral("                  FROM KORVA_FIN.PAGAMENTO_TITULO PT"),
        QStringLiteral("                  JOIN KORVA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = "
                       "PT.SEQUENCIAL_MOVIMENTO_BANCARIO"),
        QStringLiteral("                  JOIN KORVA_FIN.CONTA_CORRENTE CTA ON CTA.SEQUENCIAL_CONTA_CORRENTE = "
                       "MB.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("                 WHERE PT.SEQUENCIAL_MOVIMENTO_BANCARIO IS NOT NULL")};
    // The same restriction for the payments, on the key of PAGAMENTO_TITULO.
    linhas << listados("PT.SEQUENCIAL_TITULO_PAGAR");
    // CONFIG_KORVA is cross joined, so the statement counts on exactly one row there: no row would
    // empty the register and two would list the titles twice. The constant 1 = 1 lets the criteria
    // that follow start with AND, whichever of them are switched off.
    linhas << QStringList{
        QStringLiteral("                 GROUP BY PT.SEQUENCIAL_TITULO_PAGAR) PG"),
        QStringLiteral("       ON PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("     CROSS JOIN KORVA.CONFIG_KORVA CFG"),
        QStringLiteral("WHERE 1 = 1")};
    // In the main WHERE the same lines use the outer T, E and F, so a new criterion must be valid
    // in both places.
    linhas << criterios;
    // The key is never null; saying where its nulls go lets the due-date index give the order.
    linhas << QStringLiteral("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR NULLS FIRST");
    // The line breaks matter: the text is later read back line by line to find a criterion.
    return linhas.join(QLatin1Char('\n'));
}

// Names the switchable blocks so that Q_TituloPagarBeforeOpen can turn them off before choosing. A
// block added to the criteria has to be added here too, or it would stay as the previous open left
// it.
QStringList todosBlocos()
{
    QStringList b;
    // Two digits, as in the marks of the criteria: 7 gives CRITERIO-07. The upper bound is the
    // index of the last entry of kCampos.
    for (int i = 0; i <= 13; ++i)
        b << QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
    for (const char* s : {"A", "B", "C", "D", "E", "F", "U", "U2", "R"})
        b << QStringLiteral("CRITERIO-") + QLatin1String(s);
    return b;
}

// The search panel's fields: item text, parameter and whether the text is a number or a date.
enum class Tipo { Texto, Numero, Data };
// One entry per field criterion. Its position is the field's number, shared by the selector
// ComboBox1 and by the block CRITERIO-nn.
struct CampoPesquisa
{
    const char* item;
    // Has to be the parameter used inside the block of the same number, because
    // AplicaOperadorPesquisa binds the typed text to it.
    const char* parametro;
    // Chooses the conversion of the typed text; ComboBox1Change repeats the split between text and
    // the other two kinds by index.
    Tipo tipo;
};
const CampoPesquisa kCampos[] = {
    {"Numero_Titulo", "NUMERO_TITULO", Tipo::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", Tipo::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", Tipo::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", Tipo::Texto},
    {"Favorecido", "FAVORECIDO", Tipo::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", Tipo::Texto},
    {"Data_Emissao", "DATA_EMISSAO", Tipo::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", Tipo::Data},
    {"Data_Baixa", "DATA_BAIXA", Tipo::Data},
    {"Valor", "VALOR", Tipo::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", Tipo::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Tipo::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", Tipo::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Tipo::Texto},
};

// Brazilian notation with two decimals whatever the workstation's settings: 1234.5 gives
// "1.234,50".
QString formata(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

} // namespace

// CreateControls has to run first, since the rest uses the queries it makes. The two helper
// windows come last because they are tied to the register's dataset and audit text.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    // FormCreate.
    MainTable = Q_TituloPagar;
    // A starting value; FormShow sets "T" when the window is shown.
    v_origem = QStringLiteral("O");
    vCapitalGiro = false;
    // Kept before the first open, while no block has been switched and no operator replaced, so
    // pesquisa can start from this text again.
    sql_titulo_pagar = Q_TituloPagar->SQL.Text();
    // Opened here for the current company; AbreParaEdicao opens it again for the company of the
    // title at hand.
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->Open();
    // The detail window belongs to the register and edits its title dataset.
    m_detalhe = new TF_Titulo_Pagar_Detalhe(this);
    // The same dataset, not a copy: what the detail window edits is the register's current row,
    // and its cached changes are the register's.
    m_detalhe->MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe = m_detalhe;
    m_recibo = new TF_Titulo_Pagar_DataPagamento(this);
    F_Titulo_Pagar_DataPagamento = m_recibo;
    // A saved change and a delete leave their audit row in the same transaction.
    m_detalhe->OnCommit = [this](bool excluindo) {
        // For a delete the text was prepared by B_ExcluiClick and is written as it stands. For a
        // change GravaAuditoria builds it anew from the saved values. An inserted title has
        // another update status and leaves no audit row here.
        if (excluindo)
            GravaLogKorva(true);
        else if (Q_TituloPagar->UpdateStatus() == usModified)
            GravaAuditoria(false);
    };
}

// The windows, the grid and the data source point to queries held in unique_ptr members, which are
// destroyed as soon as this body ends. Qt would delete these children later, in the base class, so
// they are deleted here while the queries still exist.
TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    delete m_detalhe;
    delete m_recibo;
    delete DBGrid1;
    delete DS_TituloPagar;
    // The base destructor runs after the members are gone, so it must not find pointers to the
    // freed dataset.
    MainTable = nullptr;
    MainTableFiltro = nullptr;
}

// Builds the window in order of dependence: the title dataset with its save statements and hooks,
// the two small queries, the search panel, the grid, the buttons and last the signal connections.
void TF_Titulo_Pagar::CreateControls()
{
    setCaption(QStringLiteral("Título a Pagar"));
    resize(1100, 620);

    m_titulo = std::make_unique<Query>(&DataBase());
    Q_TituloPagar = m_titulo.get();
    Q_TituloPagar->Name = QStringLiteral("Q_TituloPagar");
    Q_TituloPagar->SQL.setText(sqlTituloPagar());
    // Edits stay in memory until they are applied through UpdateSQL1, whose three statements name
    // the table explicitly because the joined select cannot be written back.
    Q_TituloPagar->CachedUpdates = true;
    Q_TituloPagar->KeyFields = QStringLiteral("SEQUENCIAL_TITULO_PAGAR");
    m_update = std::make_unique<UpdateSQL>();
    UpdateSQL1 = m_update.get();
    UpdateSQL1->InsertSQL.setText(sqlInsert());
    UpdateSQL1->ModifySQL.setText(sqlModify());
    UpdateSQL1->DeleteSQL.setText(QStringLiteral(
        "DELETE /*PRG #4043*/ FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR"));
    Q_TituloPagar->UpdateObject = UpdateSQL1;
    // The hooks are lambdas over this window, so the rules see the company and the origin as they
    // are at the moment of the call, including the origin that FormShow sets later.
    Regras = std::make_unique<RegrasTituloPagar>(
        *Q_TituloPagar, GanchosTituloPagar{.empresaEscolhida = [this] { return EmpresaEscolhida(); },
                                           .origemRegistro = [this] { return v_origem; }});
    // Runs at each Open of this dataset, whoever asks for it, so the user's restrictions do not
    // depend on the search button.
    Q_TituloPagar->BeforeOpen = [this](DataSet&) { Q_TituloPagarBeforeOpen(); };
    // The RETORNO field is looked up after the open, and the result is tested, so a result without
    // that column simply gets no mark.
    Q_TituloPagar->AfterOpen = [this](DataSet&) {
        Regras->AfterOpen();
        // The "PagFor" column: a full mark while an electronic payment awaits its return, else an
        // empty one.
        if (Field* retorno = Q_TituloPagar->FindField(QStringLiteral("RETORNO")))
            retorno->OnGetText = [](Field& f, QString& texto, bool exibicao) {
                // Only the displayed text is replaced; other readers of the field's text still get
                // the 0 or 1.
                if (exibicao)
                    texto = f.AsInteger() != 0 ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB");
            };
    };
    DS_TituloPagar = new DataSource(Q_TituloPagar, this);

    m_empresa = std::make_unique<Query>(&DataBase());
    Q_Empresa = m_empresa.get();
    // Row 0 stands for all companies: EmpresaEscolhida then returns 0 and CRITERIO-E stays off.
    // The mask '09' leaves room for a sign, so company 7 reads "( 07) " before its name.
    Q_Empresa->SQL.setText(QStringLiteral(
        "SELECT /*PRG #4043*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL TEXTO "
        "FROM KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 "
        "UNION SELECT 0, '<Todas>' FROM DUAL ORDER BY 2"));
    m_bloqueia = std::make_unique<Query>(&DataBase());
    Q_BloqueiaAlteracaoTitulo = m_bloqueia.get();
    Q_BloqueiaAlteracaoTitulo->SQL.setText(QStringLiteral(
        "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The search panel.
    QStringList campos;
    // Filled in the order of kCampos, which makes the selector's index the field number used
    // everywhere else. The names are UTF-8 because some have accents.
    for (const CampoPesquisa& c : kCampos)
        campos << QString::fromUtf8(c.item);
    const PainelPesquisaTitulos p = CriaPainelPesquisaTitulos(
        this, {.empresa = QStringLiteral("E&mpresa"), .conteudo = QStringLiteral("Co&nteúdo"),
               .minusculas = QStringLiteral("Mi&núsculas"), .identico = QStringLiteral("&Idêntico"),
               .pesquisa = QStringLiteral("&Pesquisa"), .larguraEmpresa = 260, .larguraCampo = 200, .campos = campos,
               .situacoes = {QStringLiteral("Abertos"), QStringLiteral("Liquidados"), QStringLiteral("Vencidos"),
                             QStringLiteral("PagFor")}});
    QGroupBox* painel = GuardaPainelPesquisa(p);
    // PagFor is the fourth entry of situacoes above, hence index 3; the two must change together.
    CheckBox4 = p.situacoes.value(3);
    ClientLayout()->addWidget(painel);

    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns({
        {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Empresa"), .width = 60},
        {.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 70},
        {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Número"), .width = 110},
        {.field = QStringLiteral("CODIGO_FORNECEDOR"), .caption = QStringLiteral("Fornecedor"), .width = 80},
        {.field = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), .caption = QStringLiteral("Favorecido"), .width = 260},
        {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 85,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("CIFRA"), .caption = QStringLiteral("Moeda"), .width = 50},
        {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 100},
        {.field = QStringLiteral("SITUACAO"), .caption = QStringLiteral("Situação"), .width = 90},
        {.field = QStringLiteral("RETORNO"), .caption = QStringLiteral("PagFor"), .width = 50,
         .alignment = Qt::AlignCenter},
        {.field = QStringLiteral("VALOR_ATUALIZADO"), .caption = QStringLiteral("Valor Atualizado"), .width = 110},
        {.field = QStringLiteral("VALOR_PAGO"), .caption = QStringLiteral("Valor Pago"), .width = 100},
        {.field = QStringLiteral("NUMERO_TITULO_BANCO"), .caption = QStringLiteral("Nº Título Banco"), .width = 110},
        {.field = QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), .caption = QStringLiteral("Vencto Original"), .width = 100,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("DATA_BAIXA"), .caption = QStringLiteral("Liquidação"), .width = 85,
         .displayFormat = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("CODIGO_TIPO_BAIXA"), .caption = QStringLiteral("Tipo Baixa"), .width = 75},
        {.field = QStringLiteral("DESCRICAO_MODALIDADE_PAGAMENTO"), .caption = QStringLiteral("Modalidade Pagamento"),
         .width = 160},
        {.field = QStringLiteral("CODIGO_BANCO_PAGAMENTO"), .caption = QStringLiteral("Banco Pagamento"), .width = 110},
        {.field = QStringLiteral("CODIGO_AGENCIA_PAGAMENTO"), .caption = QStringLiteral("Agência Pagamento"), .width = 120},
        {.field = QStringLiteral("NUMERO_CONTA_PAGAMENTO"), .caption = QStringLiteral("Conta Corrente Pagamento"),
         .width = 170},
        {.field = QStringLiteral("DOCUMENTO_PAGAMENTO"), .caption = QStringLiteral("Documento Pagamento"), .width = 150},
        {.field = QStringLiteral("NUMERO_ORDEM_VENDA"), .caption = QStringLiteral("No. Ordem Venda"), .width = 120},
        {.field = QStringLiteral("NUMERO_REFERENCIA_FRIGORIFICO"), .caption = QStringLiteral("No. Referência Frigorífico"),
         .width = 180},
        {.field = QStringLiteral("NUMERO_REFERENCIA_CLIENTE"), .caption = QStringLiteral("No. Frigorífico Cliente"),
         .width = 160},
    });
    // The grid is read only because a title is changed through the detail window, and takes
    // several rows because the cheque request and the receipt work on the selection.
    DBGrid1->setDataSource(DS_TituloPagar);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    // Open titles overdue in red, other open ones in blue, settled ones in the grid's colours; the
    // selected row keeps a white font.
    DBGrid1->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        // Comes first so that a selected row stays white whether it is settled, overdue or open.
        if (cell.selected) {
            style.foreground = Qt::white;
            return;
        }
        if (!cell.value(QStringLiteral("DATA_BAIXA")).isNull())
            return;
        // The comparison is by day with the workstation's date: due yesterday is red, due today is
        // blue. A title without a valid due date also turns blue.
        const QDate vencimento = cell.value(QStringLiteral("DATA_VENCIMENTO")).toDate();
        style.foreground = vencimento.isValid() && vencimento < QDate::currentDate() ? QColor(Qt::red) : QColor(Qt::blue);
    };
    ClientLayout()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    // Goes through the button, so a double click takes the same path as Altera.
    connect(DBGrid1, &DBGrid::DblClick, this, [this] { B_Altera->Click(); });
    B_Print->setEnabled(true);
    b_solicitacao = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("Solicitação de C&heque"), QString(), 140);
    b_solicitacao->setVisible(false);
    B_Recibo = addToolButton(ToolBar1, FormGeneration::Second, QStringLiteral("&Recibo"),
                             QStringLiteral("Imprime o recibo de pagamento"), 67);
    connect(B_Recibo, &SpeedButton::clicked, this, guarded([this] { B_ReciboClick(); }));
    connect(b_solicitacao, &SpeedButton::clicked, this, guarded([this] { b_solicitacaoClick(); }));
    // A replaceable function, so the confirmation can be swapped without opening a dialog. A false
    // result ends b_solicitacaoClick before it prints or marks a title.
    ConfirmaImpressao = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        return dialogo.exec() == QDialog::Accepted;
    };

    connect(B_Pesquisa, &QPushButton::clicked, this, [this] { B_PesquisaClick(); });
    // activated fires on the user's choice alone, so setting the index in code, as reabreEmpresas
    // does, starts no search.
    connect(Combo_Empresa, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo_EmpresaCloseUp(); });
    // currentIndexChanged also fires for changes made in code, so the operators follow when
    // FormShow goes back to the first field.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { ComboBox1Change(); });
    // clicked does not fire on setChecked, so the two handlers can clear each other's box without
    // calling one another.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    // The panel was filled before the connection existed, so the first list of operators is asked
    // for by hand.
    ComboBox1Change();
}

// Reads the permitted companies again and goes back to "all". The selector and the query's current
// row must end on the same company, because the search reads the row and not the selector.
void TF_Titulo_Pagar::reabreEmpresas()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Clearing and refilling would otherwise announce index changes for half-filled lists.
    const QSignalBlocker bloqueio(Combo_Empresa);
    Combo_Empresa->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        Combo_Empresa->addItem(Q_Empresa->FieldByName(QStringLiteral("TEXTO")).AsString(),
                               Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    const int todas = Combo_Empresa->findData(0);
    Combo_Empresa->setCurrentIndex(todas);
    // The loop has left the query at its end; without this step EmpresaEscolhida would read
    // whatever row the cursor stopped on instead of company 0.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
}

// Returns 0, meaning no restriction to one company, both for the "<Todas>" row and when the query
// is closed or empty.
qint64 TF_Titulo_Pagar::EmpresaEscolhida() const
{
    // The company query's current row, which the selector follows.
    if (Q_Empresa->Active() && !Q_Empresa->IsEmpty())
        return Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    return 0;
}

// Puts the window back to its starting state and searches at once. The companies are loaded before
// the search, which needs a current row in Q_Empresa, and the base class shows last, when the
// dataset is already open.
void TF_Titulo_Pagar::FormShow()
{
    reabreEmpresas();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    // Replaces the "O" of the constructor; the rules read it through their hook, so it counts from
    // here on.
    v_origem = QStringLiteral("T");
    // The receipt button appears just where the setting holds 1; any other value hides it.
    B_Recibo->setVisible(ValorConfig(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    B_PesquisaClick();
    // The browse window's show: the user's rights and the main dataset.
    TF_EntryGrid2::FormShow();
}

// F9 does what the search button does and stops there; other keys go on to the base window.
void TF_Titulo_Pagar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        B_PesquisaClick();
        return;
    }
    TF_EntryGrid2::keyPressEvent(event);
}

// Searches under a wait cursor. Override cursors are stacked, so the restore has to happen on both
// ways out, or a failed search would leave the wait cursor on; the error itself is passed on.
void TF_Titulo_Pagar::B_PesquisaClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The PagFor box is read here and not in pesquisa, so a search started from the company
        // selector goes on with the value of the last click on this button.
        m_retornoPagFor = CheckBox4->isChecked() ? 1 : 0;
        pesquisa(true);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Moves the query's row to the chosen company first, because pesquisa takes the company from that
// row.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp()
{
    const int i = Combo_Empresa->currentIndex();
    if (i >= 0)
        Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), Combo_Empresa->itemData(i));
    pesquisa(false);
}

// Restores the statement, stores the search choices as parameters and opens the dataset; the
// choice of criteria itself happens in Q_TituloPagarBeforeOpen. The argument is not used.
void TF_Titulo_Pagar::pesquisa(bool)
{
    Q_TituloPagar->Close();
    // The previous open left switched blocks and perhaps a replaced operator in the text. It is
    // restored before the parameters are set, since they belong to the new text.
    Q_TituloPagar->SQL.setText(sql_titulo_pagar);
    const auto sn = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_TituloPagar->ParamByName(QStringLiteral("EMPRESA")).setValue(EmpresaEscolhida());
    Q_TituloPagar->ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    // Key 0 means no single title is asked for, so the state boxes decide.
    Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).setValue(0);
    Q_TituloPagar->ParamByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
    Q_TituloPagar->ParamByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
    Q_TituloPagar->ParamByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
    Q_TituloPagar->ParamByName(QStringLiteral("RETORNO_PAGFOR")).setValue(m_retornoPagFor);
    // Fires Q_TituloPagarBeforeOpen, which reads the parameters set above; they all have to be in
    // place by now.
    Q_TituloPagar->Open();
}

// Offers the operators that suit the field and selects the first: "=" for numbers and dates,
// "Contendo" for text.
void TF_Titulo_Pagar::ComboBox1Change()
{
    const int i = ComboBox1->currentIndex();
    // Index 1 is the key, 6 to 8 are the dates and 9 is the amount, the entries of kCampos that
    // are not Tipo::Texto. They get no LIKE operators, because their value is bound as a number or
    // a date.
    const bool numeroOuData = i == 1 || (i >= 6 && i <= 9);
    ComboBox2->clear();
    ComboBox2->addItems((numeroOuData ? QStringLiteral("=,<,<=,>,>=,<>")
                                      : QStringLiteral("Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>"))
                            .split(QLatin1Char(',')));
    ComboBox2->setCurrentIndex(0);
}

// The PagFor block asks for titles without a settlement date, so asking for settled ones takes
// PagFor off.
void TF_Titulo_Pagar::CheckBox2Click()
{
    if (CheckBox2->isChecked())
        CheckBox4->setChecked(false);
}

// PagFor means open titles, due or overdue. The boxes are set to S, N, S, which the state table
// turns into the single condition that the settlement date is null.
void TF_Titulo_Pagar::CheckBox4Click()
{
    if (CheckBox4->isChecked()) {
        CheckBox1->setChecked(true);
        CheckBox3->setChecked(true);
        CheckBox2->setChecked(false);
    }
}

// Turns the parameters of an open into the statement that is run. All blocks go off first, then
// those for the user, company, PagFor and key or state go on, then the search field with its
// operator, and last the grouped reads are restricted or freed. It works for an open from pesquisa
// and for one that sets the key parameter.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen()
{
    Query& q = *Q_TituloPagar;
    AtivaBlocosSQL(q, todosBlocos(), false);
    // The server's day, without a time, so a title due today is not yet overdue at whatever hour
    // the search runs.
    q.ParamByName(QStringLiteral("HOJE")).setAsDate(DataHoraServidor().date());
    const QString usuario = UsuarioBanco().trimmed();
    q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);

    // Only the user's own titles for a user without the right to see every title.
    Query restringe(&DataBase());
    // The stored user name is trimmed in the query and the bound one above, so padding on either
    // side does not hide the employee's row.
    restringe.SQL.setText(QStringLiteral("SELECT /*PRG #4043*/ VISUALIZAR_TITULO_PAGAR FROM KORVA_RH.FUNCIONARIO "
                                         "WHERE TRIM(USERNAME) = :USUARIO"));
    restringe.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario);
    restringe.Open();
    // CRITERIO-U2 goes on for everybody: it keeps the titles whose kind is assigned to the user.
    QStringList blocos = {QStringLiteral("CRITERIO-U2")};
    // A user without an employee row is treated like one whose right is 0 and sees just the titles
    // he created.
    if (restringe.IsEmpty() || restringe.Fields(0).AsInteger() == 0)
        blocos << QStringLiteral("CRITERIO-U");
    if (q.ParamByName(QStringLiteral("EMPRESA")).AsInteger() != 0)
        blocos << QStringLiteral("CRITERIO-E");
    if (q.ParamByName(QStringLiteral("RETORNO_PAGFOR")).AsInteger() == 1)
        blocos << QStringLiteral("CRITERIO-R");

    // A given key replaces the state boxes, so a title can be read whether it is open or settled.
    // The user, company and PagFor criteria stay in force beside it.
    if (q.ParamByName(QStringLiteral("CHAVE")).AsInteger() != 0) {
        blocos << QStringLiteral("CRITERIO-01");
    } else {
        // Three letters in the order open, settled, overdue: "Abertos" and "Vencidos" checked give
        // "SNS".
        const QString estado = q.ParamByName(QStringLiteral("ABERTO")).AsString()
                               + q.ParamByName(QStringLiteral("LIQUIDADO")).AsString()
                               + q.ParamByName(QStringLiteral("VENCIDO")).AsString();
        // "SNN" leaves unsettled titles due today or later, "NNS" unsettled ones due before today,
        // and "SNS" needs no date test because it is both together. "NSS" keeps titles due before
        // today, settled or not. "NNN" and "SSS" are missing on purpose of the lookup: value()
        // then returns an empty list and no state is restricted.
        static const QHash<QString, QStringList> kEstados = {
            {QStringLiteral("SNN"), {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}},
            {QStringLiteral("SSN"), {QStringLiteral("CRITERIO-F")}},
            {QStringLiteral("SNS"), {QStringLiteral("CRITERIO-A")}},
            {QStringLiteral("NSN"), {QStringLiteral("CRITERIO-D")}},
            {QStringLiteral("NSS"), {QStringLiteral("CRITERIO-C")}},
            {QStringLiteral("NNS"), {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")}},
        };
        blocos << kEstados.value(estado);
    }
    // Switching blocks rebuilds the parameters; the values of the names that stay are kept.
    AtivaBlocosSQL(q, blocos, true);

    // An empty search text means no field criterion, whatever field is selected.
    const int i = ComboBox1->currentIndex();
    const bool campo = !Word_Search->text().isEmpty() && i >= 0;
    if (campo) {
        // The block is switched on before the operator is applied, because that step binds the
        // parameter named inside it; for the supplier code the block is the one place where that
        // parameter occurs.
        AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'))}, true);
        AplicaOperadorPesquisa(i);
    }
    // Every title of the permitted companies listed: the grouped reads take the whole history at once.
    const bool todos = !campo && blocos == QStringList{QStringLiteral("CRITERIO-U2")};
    // Kept to find out below whether the replacements changed anything.
    const QString antes = q.SQL.Text();
    // First back to the restricted form, so the result does not depend on what an earlier open
    // left in the text.
    QString texto = QString(antes)
                        .replace(QLatin1String(kListadosTodos), QLatin1String(kListados))
                        .replace(QLatin1String(kListadosNenhum), QLatin1String(kListadosOnde));
    // Both halves go together: NOT IN with the empty sub-select lets all rows pass, while NOT IN
    // with the full one would exclude just the listed titles.
    if (todos)
        texto.replace(QLatin1String(kListados), QLatin1String(kListadosTodos))
            .replace(QLatin1String(kListadosOnde), QLatin1String(kListadosNenhum));
    // A changed text is translated again: only a change is written.
    if (texto != antes)
        q.SQL.setText(texto);
    // The search parameters nobody set (a caller sets only its own) are echoed as null.
    for (int n = 0; n < q.Params.Count(); ++n)
        if (!q.Params.Items(n).Bound)
            q.Params.Items(n).Clear();
}

// Puts the chosen operator into the criterion of field i and binds the typed text to its
// parameter. "Contendo" with "silva" in capitals on field 4 gives F.RAZAO_SOCIAL LIKE :FAVORECIDO,
// bound to "%SILVA%". It expects the block to be on already and throws when the text does not fit
// the field's type.
void TF_Titulo_Pagar::AplicaOperadorPesquisa(int i)
{
    Query& q = *Q_TituloPagar;
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString operador = ComboBox2->currentText();
    // These three are forms of LIKE and differ only in where the wildcards go; the other items of
    // the list are SQL operators themselves and are inserted unchanged.
    const bool parecido = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
                          || operador == QLatin1String("Finalizado");
    // The criterion stands in three places of the statement and the loop changes all of them, so
    // the grouped reads stay in step with the list. The replacement looks for " = " with its
    // spaces, which is why a field criterion may hold just one. The update is bracketed so that
    // the text is handled once, after the last line.
    q.SQL.BeginUpdate();
    for (int n = 0; n < q.SQL.Count(); ++n)
        if (q.SQL.Strings(n).contains(bloco))
            q.SQL.setStrings(n, QString(q.SQL.Strings(n))
                                    .replace(QStringLiteral(" = "), QLatin1Char(' ') + (parecido ? QStringLiteral("LIKE") : operador)
                                                                        + QLatin1Char(' ')));
    q.SQL.EndUpdate();

    // With neither upper nor lower case chosen the text is compared as typed.
    QString texto = Word_Search->text().trimmed();
    if (RadioMaiuscula->isChecked())
        texto = texto.toUpper();
    else if (RadioMinuscula->isChecked())
        texto = texto.toLower();
    // "Iniciado" puts the wildcard after the text and "Finalizado" before it. The comparison
    // operators add none.
    if (operador == QLatin1String("Contendo"))
        texto = QLatin1Char('%') + texto + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        texto += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        texto.prepend(QLatin1Char('%'));

    // i is the selector's index, so this entry and the block changed above belong to the same
    // field.
    const CampoPesquisa& campo = kCampos[i];
    Param& p = q.ParamByName(QLatin1String(campo.parametro));
    switch (campo.tipo) {
    case Tipo::Texto:
        p.setAsString(texto);
        break;
    case Tipo::Numero: {
        bool ok = false;
        // Brazilian notation goes first, so "1.234,5" is 1234.5 and "1.234" is 1234. Text it
        // refuses gets a second try with a decimal point.
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        const double c = ok ? v : texto.toDouble(&ok);
        // ok holds the result of whichever attempt came last. The error leaves through Open to the
        // caller, and the dataset stays closed.
        if (!ok)
            throw std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
        p.setValue(c);
        break;
    }
    case Tipo::Data: {
        // Day, month and four-digit year; a day that does not exist, such as 31 February, is
        // refused as well.
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString());
        // The three date criteria truncate the column, so a title issued in the afternoon still
        // matches its day.
        p.setAsDate(d);
        break;
    }
    }
}

// Makes the printed list over the register's own dataset, so it prints the titles found by the
// last search. The boxes and the company text are passed along as they stand when the report is
// made.
std::unique_ptr<RelatorioTitulosPagar> TF_Titulo_Pagar::CriaRelatorio()
{
    auto relatorio = std::make_unique<RelatorioTitulosPagar>(*Q_TituloPagar);
    relatorio->MarcaEstados(CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
                            CheckBox4->isChecked(), Combo_Empresa->currentText());
    return relatorio;
}

// Prints through the preview with the grid detached from the dataset, so it does not follow the
// report from row to row. The controls have to be enabled again on both ways out, or the grid
// would stay frozen after an error.
void TF_Titulo_Pagar::B_PrintClick()
{
    std::unique_ptr<RelatorioTitulosPagar> relatorio = CriaRelatorio();
    Q_TituloPagar->DisableControls();
    try {
        TF_Preview preview(this);
        preview.Execute(*relatorio);
    } catch (...) {
        Q_TituloPagar->EnableControls();
        throw;
    }
    Q_TituloPagar->EnableControls();
}

// Tells whether the current title may be edited: it has neither an approval nor a seen mark, or
// its company allows changes to marked titles. The parameter is read for the title's company,
// which can differ from the user's current one.
bool TF_Titulo_Pagar::AbreParaEdicao()
{
    const Query& t = *Q_TituloPagar;
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    Q_BloqueiaAlteracaoTitulo->Open();
    const bool semAprovacao = t.FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsInteger() == 0
                              && t.FieldByName(QStringLiteral("EXISTE_VISTO")).AsInteger() == 0;
    // A company without a parameter row does not allow the change, so one seen mark is enough
    // there to make the title read only.
    const bool alteraLiberado = !Q_BloqueiaAlteracaoTitulo->IsEmpty()
                                && Q_BloqueiaAlteracaoTitulo->Fields(0).AsInteger() != 0;
    return semAprovacao || alteraLiberado;
}

// Builds the text from the current row and writes it, so it suits a change, after which the row is
// still there.
void TF_Titulo_Pagar::GravaAuditoria(bool excluindo)
{
    Log_Korva = TextoAuditoria(excluindo);
    GravaLogKorva(excluindo);
}

// Writes the text already in Log_Korva without looking at the dataset. Whoever calls it directly,
// as the delete does, must have filled that text before.
void TF_Titulo_Pagar::GravaLogKorva(bool excluindo)
{
    GravaLogAuditoria(Log_Korva, excluindo ? QStringLiteral("delete") : QStringLiteral("update"),
                      QStringLiteral("F_Titulo_Pagar"));
}

// Starts a new title in the detail window. The installments button is enabled here and disabled
// when an existing title is edited.
void TF_Titulo_Pagar::B_NovoClick()
{
    m_detalhe->AtivaOuDesativa = true;
    m_detalhe->b_parcela->setEnabled(true);
    m_detalhe->NovoRegistro(*MainTable);
}

// Opens the current title for editing, or just shows it when AbreParaEdicao refuses. The base
// handler runs first in both cases.
void TF_Titulo_Pagar::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (AbreParaEdicao()) {
        m_detalhe->AtivaOuDesativa = true;
        // The text of the title before the edit. When a change is committed, OnCommit replaces it
        // with one built from the new values.
        Log_Korva = TextoAuditoria(false);
        m_detalhe->b_parcela->setEnabled(false);
        m_detalhe->AlteraRegistro(*MainTable);
    } else {
        // Shown without AlteraRegistro, so the dataset is not put into edit mode.
        m_detalhe->AtivaOuDesativa = false;
        m_detalhe->ShowModal();
    }
    // Reads the totals again for the current title in both cases; the query is closed first so
    // that the new key takes effect.
    Query& total = *m_detalhe->Q_Total;
    total.Close();
    total.ParamByName(QStringLiteral("Chave")).setValue(Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    total.Open();
}

// The audit text is taken before the delete starts, because OnCommit writes it as it stands and
// the row can no longer be read by then.
void TF_Titulo_Pagar::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    Log_Korva = TextoAuditoria(true);
    m_detalhe->AtivaOuDesativa = true;
    m_detalhe->ExcluiRegistro(*MainTable);
}

// Gives the data rows of the selection in ascending order, counted from 0. The view reports one
// index per cell, and the set reduces them to one entry per row: cells in rows 4, 4 and 2 give 2
// and 4. Indexes without a data row are skipped.
QList<int> TF_Titulo_Pagar::LinhasSelecionadas() const
{
    std::set<int> linhas;
    for (const QModelIndex& i : DBGrid1->View()->selectionModel()->selectedIndexes())
        if (DBGrid1->dataRow(i) >= 0)
            linhas.insert(DBGrid1->dataRow(i));
    return {linhas.begin(), linhas.end()};
}

// Prints the cheque request of the selected titles and then marks them as requested. The steps run
// from the least binding to the most: confirm the printer, collect the keys, print, and write the
// mark last.
void TF_Titulo_Pagar::b_solicitacaoClick()
{
    Query& t = *Q_TituloPagar;
    if (!t.Active() || t.IsEmpty())
        return;
    // The printer is made on first use and kept, so the next dialog starts from the settings
    // chosen before.
    if (!m_impressora)
        m_impressora = std::make_unique<QPrinter>();
    if (!ConfirmaImpressao(*m_impressora))
        return;
    QVariantList chaves;
    // The grid is detached while the keys are read and the dataset goes back to its first row.
    t.DisableControls();
    // ValueAt takes a column number, so the key's position is looked up once for the loop.
    const int chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    for (int linha : LinhasSelecionadas())
        chaves << t.ValueAt(linha, chave);
    t.First();
    t.EnableControls();
    if (chaves.isEmpty())
        return;

    // One placeholder per key, so the values are bound and not written into the text: three keys
    // give ":CHAVE0, :CHAVE1, :CHAVE2". The report and the update below use the same list.
    QStringList marcadores;
    for (int i = 0; i < chaves.size(); ++i)
        marcadores << QStringLiteral(":CHAVE%1").arg(i);
    const QString lista = marcadores.join(QStringLiteral(", "));
    {
        TF_Relatorio_Solicitacao_Cheque relatorio;
        Query& q = *relatorio.Q_Relatorio;
        // The late interest is the daily charge times the days since the due date: 2.50 a day and
        // ten days give 25.00. The discount is a percentage for type 'P', so 5 on a title of 1000
        // gives 50, and the amount itself for type 'V'; another type gives null.
        q.SQL.setText(QStringLiteral(
            "SELECT /*PRG #4043*/ V_TITULO_PAGAR.*,\n"
            "       NVL(V_TITULO_PAGAR.MORA_DIARIA, 0) * (TRUNC(SYSDATE) - TRUNC(V_TITULO_PAGAR.DATA_VENCIMENTO)) VALOR_MORA,\n"
            "       DECODE(V_TITULO_PAGAR.TIPO_DESCONTO, 'P', V_TITULO_PAGAR.VALOR * V_TITULO_PAGAR.DESCONTO / 100,\n"
            "              'V', V_TITULO_PAGAR.DESCONTO) VALOR_DESCONTO\n"
            "  FROM KORVA_FIN.V_TITULO_PAGAR V_TITULO_PAGAR\n"
            " WHERE V_TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR IN (%1)\n"
            " ORDER BY V_TITULO_PAGAR.DATA_VENCIMENTO, V_TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR").arg(lista));
        // The parameters exist once the text is set, and the numbering from 0 has to match the
        // placeholders.
        for (int i = 0; i < chaves.size(); ++i)
            q.ParamByName(QStringLiteral("CHAVE%1").arg(i)).setValue(chaves[i]);
        q.Open();
        relatorio.Print(*m_impressora);
    }
    // Reached only when the report was opened and printed without an error, so a failed print
    // leaves the titles unmarked.
    Query marca(&DataBase());
    marca.SQL.setText(QStringLiteral("UPDATE /*PRG #4043*/ KORVA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 "
                                     "WHERE SEQUENCIAL_TITULO_PAGAR IN (%1)").arg(lista));
    for (int i = 0; i < chaves.size(); ++i)
        marca.ParamByName(QStringLiteral("CHAVE%1").arg(i)).setValue(chaves[i]);
    // One statement marks all the keys in one transaction, so the titles of a request are marked
    // together.
    TransactionScope transacao(DataBase());
    marca.ExecSQL();
    transacao.Commit();
}

// Builds the audit line from the current row, in the form "Chave: 15; Emissao: ...; Valor:
// 1.234,50; ...". A delete begins with the title's number instead of its key and leaves out the
// place of collection.
QString TF_Titulo_Pagar::TextoAuditoria(bool excluindo) const
{
    const Query& t = *Q_TituloPagar;
    const auto texto = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsString(); };
    // A missing date (an open title's settlement) prints empty.
    const auto dia = [&t](const char* nome) {
        const Field& f = t.FieldByName(QLatin1String(nome));
        return f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Amounts use the Brazilian format of formata, so the text does not vary with the workstation.
    const auto valor = [&t](const char* nome) { return formata(t.FieldByName(QLatin1String(nome)).AsFloat()); };
    QString log = excluindo ? QStringLiteral("Número: ") + texto("NUMERO_TITULO")
                            : QStringLiteral("Chave: ") + texto("SEQUENCIAL_TITULO_PAGAR");
    log += QStringLiteral("; Emissao: ") + dia("DATA_EMISSAO") + QStringLiteral("; Vencimento: ") + dia("DATA_VENCIMENTO")
           + QStringLiteral("; Valor: ") + valor("VALOR") + QStringLiteral("; Baixa: ") + dia("DATA_BAIXA")
           + QStringLiteral("; Valor Pago: ") + valor("VALOR_PAGO");
    if (!excluindo)
        log += QStringLiteral("; Local de cobrança: ") + texto("CODIGO_EMPRESA_LOCAL");
    return log;
}

// Prints the payment receipt for the selected titles. The keys of the whole selection are handed
// over, but the company, the proposed payment date and the number in the messages come from the
// current row, which is why that row has to be part of the selection.
void TF_Titulo_Pagar::B_ReciboClick()
{
    Query& t = *Q_TituloPagar;
    if (!t.Active() || t.IsEmpty())
        return;
    const QList<int> linhas = LinhasSelecionadas();
    // RecNo counts from 1 and the selected rows from 0, hence the 1 taken off.
    if (!linhas.contains(t.RecNo() - 1)) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), DialogKind::Information,
                   {DialogButton::Ok});
        DBGrid1->setFocus();
        return;
    }
    const int chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    QList<qint64> chaves;
    for (int linha : linhas)
        chaves << t.ValueAt(linha, chave).toLongLong();
    // Has to happen before AbreRecibo below, so that the receipt opens on this selection and not
    // on an earlier one.
    PreencheClausulaIn(0, chaves);

    TF_Titulo_Pagar_DataPagamento& recibo = *m_recibo;
    // The firm of the declaration is the company Q_Empresa_Report finds: the title's.
    const QVariant empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    recibo.AbreEmpresas(empresa, empresa);

    // The layout name comes from the configuration and steers both the question for a date and the
    // check of the payment.
    const QString layout = ValorConfig(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString();
    // These two layouts ask for the payment date and propose the latest one. A title without a
    // payment date ends here, before the window is shown, and cancelling the window ends the
    // receipt too.
    if (layout == QLatin1String("LAYOUT_C") || layout == QLatin1String("LAYOUT_D")) {
        const QDate data = UltimaDataPagamento(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
        if (!data.isValid()) {
            MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), DialogKind::Warning, {DialogButton::Ok});
            return;
        }
        recibo.data_pagamento->setDate(data);
        if (recibo.ShowModal() != QDialog::Accepted)
            return;
    }
    // Opened after the date has been settled, because the window's date field is filled by the
    // step above.
    recibo.AbreRecibo(layout);
    // Layout ppReport4 is shown without a payment. The others need a paid amount above zero for
    // the receipt's supplier, which is read from Q_Recibo and therefore only after AbreRecibo.
    if (&recibo.Layout(layout) != recibo.ppReport4) {
        const double pago =
            recibo.ReabrePagamento(recibo.Q_Recibo->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
        if (pago <= 0) {
            MessageDlg(QStringLiteral("Não existe pagamento para o título ")
                           + t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() + QStringLiteral("!"),
                       DialogKind::Warning, {DialogButton::Ok});
            return;
        }
    }
    // Reached when the checks above have passed; the same layout name picks the report that was
    // tested.
    VisualizaRecibo(recibo.Layout(layout), this);
}
