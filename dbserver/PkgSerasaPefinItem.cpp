// KORVA_FIN.PKG_SERASA_PEFIN_ITEM: the boleto of a credit-bureau item is drawn on a provisional title.
//
// GERA_BOLETO_PEFIN (p_id_serasa_pefin_item) -> the new title's key:
//   - a receivable title (key from KORVA_FIN.SQ_TITULO_RECEBER) made from the item's own columns:
//     company and local company, number, client, bank and account (and the correspondent's), issue,
//     due and original due dates, fine, daily interest, discount and its date, our-number, collection
//     species; VALOR is the item's VALOR_BOLETO (its VALOR when that is empty); origin "D", approved;
//   - the item's SEQUENCIAL_TITULO_GERADO set to that key.
//   The caller deletes the title and clears the link once the boleto is stored in the item.
//   Refused (ORA-20001) for an unknown item. Does not commit.
#include "dbserver/OraError.h"
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"

using namespace RoutineArgs;

namespace {

QVariant geraBoletoPefin(RoutineContext& ctx, QVariantList& args)
{
    const qint64 item = integer(args[0]);
    if (ctx.scalar(R"(SELECT COUNT(*) FROM "KORVA_FIN.SERASA_PEFIN_ITEM" WHERE ID_SERASA_PEFIN_ITEM = ?1)", {item}).toInt() == 0)
        throw OraError(20001, QStringLiteral("Item Serasa PEFIN %1 não encontrado").arg(item));
    const qint64 titulo = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TITULO_RECEBER"));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TITULO_RECEBER" (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                    NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE,
                    BANCO_CORRESPONDENTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, MULTA, MORA_DIARIA,
                    DESCONTO, DATA_DESCONTO, NUMERO_TITULO_BANCO, ID_ESPECIE_COBRANCA, VALOR, ORIGEM, MANUAL,
                    SITUACAO_APROVACAO)
                SELECT ?2, CODIGO_EMPRESA, COALESCE(CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA), NUMERO_TITULO, CODIGO_CLIENTE,
                       CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE, BANCO_CORRESPONDENTE,
                       DATA_EMISSAO, DATA_VENCIMENTO, COALESCE(DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO), MULTA,
                       MORA_DIARIA, DESCONTO, DATA_DESCONTO, NUMERO_TITULO_BANCO, ID_ESPECIE_COBRANCA,
                       COALESCE(VALOR_BOLETO, VALOR), 'D', 0, 'A'
                  FROM "KORVA_FIN.SERASA_PEFIN_ITEM" WHERE ID_SERASA_PEFIN_ITEM = ?1)",
             {item, titulo});
    ctx.exec(R"(UPDATE "KORVA_FIN.SERASA_PEFIN_ITEM" SET SEQUENCIAL_TITULO_GERADO = ?2 WHERE ID_SERASA_PEFIN_ITEM = ?1)",
             {item, titulo});
    return titulo;
}

} // namespace

const RoutineTable kPkgSerasaPefinItem = {
    {.name = "KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", .minArgs = 1, .maxArgs = 1,
     .kind = RoutineKind::Function, .impl = &geraBoletoPefin},
};
