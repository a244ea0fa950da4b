#include "payables/ApoioRegras.h"

#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace apoio_regras {

QVariant valorDe(const QString& sql, Parametros parametros)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).setValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

bool vazio(const Field& campo)
{
    return campo.IsNull() || campo.AsString().trimmed().isEmpty();
}

void recusa(const QString& texto, DialogKind tipo)
{
    MessageDlg(texto, tipo, {DialogButton::Ok});
    Abort();
}

} // namespace apoio_regras
