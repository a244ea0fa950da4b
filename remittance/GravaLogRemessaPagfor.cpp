/*
 * Writes one log row by running an anonymous PL/SQL block whose three bind variables are filled by
 * name from the arguments.
 */
#include "remittance/GravaLogRemessaPagfor.h"

#include "platform/db/Database.h"
#include "platform/db/Param.h"

namespace {
// The COMMIT is part of the block, so it ends the session's current transaction and also makes
// permanent whatever else was pending in it.
constexpr auto kSqlGravaLog = "Begin \n"
                              "INSERT INTO KORVA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) \n"
                              " VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); \n"
                              " COMMIT; \n"
                              "End; ";
} // namespace

void GravaLogRemessaPagfor(Database& db, const QString& mensagem, double sequencial, double codigo)
{
    ParamList params;
    params.CreateParam(QStringLiteral("SEQUENCIAL"), FieldType::Float).setAsFloat(sequencial);
    params.CreateParam(QStringLiteral("CODIGO"), FieldType::Float).setAsFloat(codigo);
    params.CreateParam(QStringLiteral("MENSAGEM"), FieldType::String).setAsString(mensagem);
    db.Execute(QString::fromUtf8(kSqlGravaLog), params);
}
