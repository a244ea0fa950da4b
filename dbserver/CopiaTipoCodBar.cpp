// KORVA_FIN.COPIA_TIPO_CODBAR: the database's copy of a bar-code type with its field map to another bank.
//
// (id_tipo_codbar_origem, codigo_banco_destino). Reads the source type; when it exists, inserts a new
// type (next KORVA_FIN.SQ_TIPO_CODBAR) for the destination bank with the source's description, never as
// the bank's standard type, and one copy of every field-map row of the source (next
// KORVA_FIN.SQ_CONFIG_BOLETO) pointing at the new type and the destination bank. A missing source
// copies nothing. The procedure neither commits nor rolls back: the caller's transaction holds the copy,
// so a failure half-way leaves nothing once the caller rolls back. The copy dialog of the bank registry
// runs it inside its block tagged "PRG #3564".
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"
#include "dbserver/Sequences.h"

using namespace RoutineArgs;

namespace {

QVariant copiaTipoCodBar(RoutineContext& ctx, QVariantList& args)
{
    const qint64 origem = integer(args[0]);
    const QVariant destino = args[1];
    const auto tipo = ctx.rows(R"(SELECT DESCRICAO FROM "KORVA_FIN.TIPO_CODBAR" WHERE ID_TIPO_CODBAR = ?)", {origem});
    if (tipo.isEmpty())
        return {};
    const qint64 novo = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_TIPO_CODBAR"));
    ctx.exec(R"(INSERT INTO "KORVA_FIN.TIPO_CODBAR" (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                VALUES (?, ?, ?, 0))",
             {novo, destino, tipo.first().value(0)});
    const auto campos = ctx.rows(R"(SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO
                                    FROM "KORVA_FIN.CONFIG_BOLETO" WHERE ID_TIPO_CODBAR = ?
                                    ORDER BY SEQUENCIAL_CONFIG_BOLETO)",
                                 {origem});
    for (const QVariantList& c : campos) {
        const qint64 seq = Sequences::nextVal(ctx.db, ctx.session, QStringLiteral("KORVA_FIN.SQ_CONFIG_BOLETO"));
        ctx.exec(R"(INSERT INTO "KORVA_FIN.CONFIG_BOLETO" (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO,
                        ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)
                    VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
                 {seq, novo, destino, c[0], c[1], c[2], c[3], c[4], c[5]});
    }
    return {};
}

} // namespace

const RoutineTable kCopiaTipoCodBar = {
    {.name = "KORVA_FIN.COPIA_TIPO_CODBAR", .minArgs = 2, .maxArgs = 2, .kind = RoutineKind::Procedure,
     .impl = &copiaTipoCodBar},
};
