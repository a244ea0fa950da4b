/*
 * Matches attachments to recipients by entity number, with zero meaning everybody.
 */
#include "framework/notify/TNotificacoes.h"

bool TNotificacoes::paraEsteDestinatario(const TAnexo& anexo) const
{
    const double alvo = anexo.idEntidade.toDouble();
    return alvo == 0 || alvo == Entidade->idEntidade.toDouble();
}
