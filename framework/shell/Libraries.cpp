// Loadable libraries and component registration.
#include "framework/shell/Libraries.h"

#include <dlfcn.h>

#include <memory>

namespace {
// Names of the Windows PDF merge component; qpdf, linked in, does that work here.
constexpr const char* kBuiltInLibraries[] = {"PDFSplitMerge.DLL", "pdfkit.dll"};

bool isBuiltIn(const QString& nome)
{
    for (const char* name : kBuiltInLibraries) {
        // The whole name is compared: "PDFKIT.DLL" matches, but a name with a folder in front does
        // not and goes on to dlopen.
        if (nome.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct LibraryCloser
{
    // unique_ptr skips its deleter for a null pointer, so a failed load never reaches dlclose.
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

LibraryHandle loadLibrary(const QString& nome)
{
    // glibc's dlopen takes an empty name for the running program itself and would succeed.
    if (nome.isEmpty())
        return LibraryHandle();
    return LibraryHandle(dlopen(nome.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL));
}
} // namespace

bool DLLDisponivel(const QString& nome)
{
    // Built-in names return before any load. For others the temporary handle is closed when the
    // expression ends, though loading has already run the library's initialisers.
    return isBuiltIn(nome) || loadLibrary(nome) != nullptr;
}

std::optional<ShellMessage> RegistraDLL(const QString& dll, bool /*registrar*/, bool mostrar)
{
    // Built-in names get no special treatment here: unless such a file can really be loaded, the
    // result is nothing. The handle lives until return, as dlsym needs the library loaded.
    const LibraryHandle library = loadLibrary(dll);
    if (!library)
        return std::nullopt;
    if (dlsym(library.get(), "DllRegisterServer")) {
        return ShellMessage{
            .kind = ShellMessage::Kind::Error,
            .text = QStringLiteral("Atenção não foi possível registrar a DLL %1").arg(dll) + QLatin1Char('\n')
                + QStringLiteral("Registro de componentes não é suportado nesta plataforma"),
        };
    }
    if (!mostrar)
        return std::nullopt;
    return ShellMessage{
        .kind = ShellMessage::Kind::Information,
        .text = QStringLiteral("DLL %1 registrada com sucesso!").arg(dll),
    };
}

std::optional<ShellMessage> RegistraDLLsPDF(bool mostrar)
{
    if (!mostrar)
        return std::nullopt;
    return ShellMessage{
        .kind = ShellMessage::Kind::Information,
        .text = QStringLiteral("A junção de PDF já faz parte do sistema; não há DLL a registrar."),
    };
}

QString CaminhoRegsvr32()
{
    return {};
}
