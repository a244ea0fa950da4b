// Settings of this workstation that belong to no database: one per-user settings file of the library,
// shared by every window that needs one (README, "Workstation settings"). KORVA_ESTACAO_INI names
// another file (tests, a second profile).
#pragma once

#include <QString>
#include <QVariant>

namespace ConfiguracaoEstacao {

/// The settings file in use.
QString Arquivo();
/// The value of a key ("grupo/nome"); padrao when the file lacks it.
QVariant Valor(const QString& chave, const QVariant& padrao = {});
void DefineValor(const QString& chave, const QVariant& valor);

/// The device a port name of the settings ("COM2") stands for on this workstation: the key
/// "portas/COM2" when set, else the name itself (a device path such as /dev/ttyUSB0 is kept).
QString CaminhoPorta(const QString& nome);

} // namespace ConfiguracaoEstacao
