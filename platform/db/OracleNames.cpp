/*
 * Answers from two fixed tables whether a name is an Oracle schema and which schema holds a
 * package called without one. Both lookups walk their table from the start with the same exact
 * comparison and keep no state, so they can be called in any order. Names must come in upper case:
 * "korva_fin" matches nothing.
 */
#include "platform/db/OracleNames.h"

#include <string_view>

namespace {

// A name left out here is not taken for a schema, even if kPackages gives it as a home. The
// schemas used there are therefore all listed, next to some without a listed package, such as SYS.
constexpr std::string_view kSchemas[] = {
    "KORVA",     "KORVA_FIN", "KORVA_FIS", "KORVA_VEN",  "KORVA_MAT", "KORVA_RH", "KORVA_GER",
    "KORVA_PCP", "KORVA_PEC", "KORVA_PDV", "KORVA_ACAD", "KORVA_NFE", "KORVA_COOP", "SYS",
};

struct PackageHome
{
    std::string_view package;
    std::string_view schema;
};

// Each package stands once; of two entries with the same name only the first would be found.
constexpr PackageHome kPackages[] = {
    {.package = "PKG_ERRO", .schema = "KORVA"},
    {.package = "PKG_KORVA", .schema = "KORVA"},
    {.package = "PKG_RPL", .schema = "KORVA"},
    {.package = "PKG_ADIANTAMENTO_FORNECEDOR", .schema = "KORVA_FIN"},
    {.package = "PKG_CAIXA_FINANCEIRA", .schema = "KORVA_FIN"},
    {.package = "PKG_CHEQUE_PRE", .schema = "KORVA_FIN"},
    {.package = "PKG_CLIENTE", .schema = "KORVA_FIN"},
    {.package = "PKG_CREDITO_IDENTIFICADO", .schema = "KORVA_FIN"},
    {.package = "PKG_CREDITO_INDEFINIDO", .schema = "KORVA_FIN"},
    {.package = "PKG_FINANCEIRO", .schema = "KORVA_FIN"},
    {.package = "PKG_INSTRUCAO_COBRANCA", .schema = "KORVA_FIN"},
    {.package = "PKG_INSTRUCAO_TITULO", .schema = "KORVA_FIN"},
    {.package = "PKG_OCORRENCIA_PAGAR", .schema = "KORVA_FIN"},
    {.package = "PKG_REMESSA", .schema = "KORVA_FIN"},
    {.package = "PKG_SERASA_PEFIN_ITEM", .schema = "KORVA_FIN"},
    {.package = "PKG_TIPO_BAIXA", .schema = "KORVA_FIN"},
    {.package = "PKG_TITULO_PAGAR", .schema = "KORVA_FIN"},
    {.package = "PKG_TITULO_RECEBER", .schema = "KORVA_FIN"},
    {.package = "PKG_TRANSACAO_LIQUIDACAO", .schema = "KORVA_FIN"},
    {.package = "PKG_TRANSACAO_LIQUIDACAO_CHQ", .schema = "KORVA_FIN"},
    {.package = "PKG_TRANSACAO_PAGAMENTO", .schema = "KORVA_FIN"},
    {.package = "PKG_TRANSACAO_TITULO_RECEBER", .schema = "KORVA_FIN"},
    {.package = "PKG_COMPROVANTE_RETENCAO_IVA", .schema = "KORVA_FIS"},
    {.package = "PKG_CONTA_CONTABIL", .schema = "KORVA_FIS"},
    {.package = "PKG_FECHAMENTO", .schema = "KORVA_FIS"},
    {.package = "PKG_INCONSISTENCIA_CONTABIL", .schema = "KORVA_FIS"},
    {.package = "PKG_TABELA_RATEIO_ITEM", .schema = "KORVA_GER"},
    {.package = "PKG_NOTA_ENTRADA_CUSTO", .schema = "KORVA_MAT"},
    {.package = "PKG_ORDEM_COMPRA_ENTREGUE", .schema = "KORVA_MAT"},
    {.package = "PKG_DEVOLUCAO_PEDIDO", .schema = "KORVA_VEN"},
    {.package = "PKG_ITEM_PEDIDO_LOTE", .schema = "KORVA_VEN"},
    {.package = "PKG_TABELA_PRECO", .schema = "KORVA_VEN"},
};

// Names of another length are turned down before a character is read, so PKG_TRANSACAO_LIQUIDACAO
// does not match the longer PKG_TRANSACAO_LIQUIDACAO_CHQ. A view promises no terminating zero, so
// its length is passed along.
bool same(const QString& a, std::string_view b)
{
    return a.size() == static_cast<qsizetype>(b.size()) && a == QLatin1String(b.data(), static_cast<qsizetype>(b.size()));
}

} // namespace

namespace OracleNames {

bool isSchema(const QString& name)
{
    for (std::string_view s : kSchemas)
        if (same(name, s))
            return true;
    return false;
}

QString packageSchema(const QString& package)
{
    for (const PackageHome& p : kPackages)
        if (same(package, p.package))
            return QString::fromLatin1(p.schema.data(), static_cast<qsizetype>(p.schema.size()));
    return {};
}

} // namespace OracleNames
