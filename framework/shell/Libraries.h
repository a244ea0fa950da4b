// Loadable libraries and component registration. Registering COM servers does not exist
// on this platform; the PDF merge those servers stood for is built in (see JuntaPDF).
#pragma once

#include "framework/shell/ShellMessage.h"

#include <QString>

#include <optional>

/// True when the library can be loaded (it is released again at once). The names of the
/// PDF merge component ("PDFSplitMerge.DLL", "pdfkit.dll", any case) are always available:
/// the merge is built in.
bool DLLDisponivel(const QString& nome);

/// Never raises; returns what to show, if anything:
/// - a library that cannot be loaded: nothing;
/// - a COM server (it exports "DllRegisterServer"): the error "Atenção não foi possível
///   registrar a DLL <dll>" + line break + "Registro de componentes não é suportado nesta
///   plataforma", whatever mostrar says;
/// - any other loadable library: when mostrar, the information "DLL <dll> registrada com
///   sucesso!" (also for registrar false), since there is nothing to register.
std::optional<ShellMessage> RegistraDLL(const QString& dll, bool registrar, bool mostrar);

/// Nothing to install or register: the PDF merge is built in. When mostrar, returns the
/// information that says so; never raises.
std::optional<ShellMessage> RegistraDLLsPDF(bool mostrar);

/// Always empty: there is no regsvr32 here. The current folder is left as it is.
QString CaminhoRegsvr32();
