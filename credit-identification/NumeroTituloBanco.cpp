/*
 * Cuts a title's bank number out of a bar code by the position and length stored for the bank.
 */
#include "credit-identification/NumeroTituloBanco.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

std::optional<QString> ExtraiNumeroTituloBanco(const QString& codigo)
{
    bool ok = false;
    const int banco = codigo.left(3).toInt(&ok);
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT /*PRG # 6359*/ pos_id_titulo_codigo_barra, tam_id_titulo_codigo_barra "
                                 "FROM KORVA_FIN.BANCO WHERE codigo_banco = :codigo_banco"));
    // A prefix that is not a number is looked up as bank 0.
    q.ParamByName(QStringLiteral("codigo_banco")).setAsInteger(ok ? banco : 0);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    const qsizetype posicao = q.FieldByName(QStringLiteral("pos_id_titulo_codigo_barra")).AsInteger();
    const qsizetype tamanho = q.FieldByName(QStringLiteral("tam_id_titulo_codigo_barra")).AsInteger();
    // Position 20 and length 10 give mid(19, 10), characters 20 to 29; a shorter code gives fewer
    // characters.
    return codigo.mid(qMax<qsizetype>(posicao - 1, 0), tamanho);
}
