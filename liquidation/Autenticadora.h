// One press on the authentication printer: open the port, send the pieces (each flushed), close.
#pragma once

#include <QString>
#include <QStringList>

namespace Autenticadora {

/// "Erro na comunicação com a impressora!", the message of a printer that cannot be reached.
QString ErroPorta();

/// True when every piece went out. False, after the error message (with the cause of a refused
/// write, then detalhe when given), when the port cannot be opened or takes not every byte.
bool Imprime(const QStringList& pecas, const QString& detalhe = {});

} // namespace Autenticadora
