/*
 * Keeps at most one receivable-title register open between calls, in a static owner that the
 * opening and closing functions share.
 */
#include "host/library/EntryPointsJanelasTituloReceber.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/JanelasTituloReceberRegistro.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <memory>

namespace {
std::unique_ptr<TF_Titulo_Receber_Novo>& registro()
{
    static std::unique_ptr<TF_Titulo_Receber_Novo> r;
    return r;
}
} // namespace

KORVA_EXPORT long long korva_abre_registro_titulo_receber(long long titulo)
{
    // Destroys the old register before the new one is built; assignment alone would do it
    // afterwards. If opening throws, none is left held.
    registro().reset();
    registro() = AbreRegistroTituloReceber(titulo);
    return registro() ? registro()->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).AsInteger() : 0;
}

KORVA_EXPORT void korva_fecha_registro_titulo_receber()
{
    registro().reset();
}
