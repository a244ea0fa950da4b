// System and special folders, and file names cleaned of characters a file name cannot hold.
#include "framework/shell/Folders.h"

#include <QStandardPaths>

namespace {
struct SpecialFolder
{
    int id;
    QStandardPaths::StandardLocation location;
};

// Roaming application data is per-user configuration here, local application data the
// per-user data folder.
constexpr SpecialFolder kSpecialFolders[] = {
    {.id = CSIDL_DESKTOP, .location = QStandardPaths::DesktopLocation},
    {.id = CSIDL_DESKTOPDIRECTORY, .location = QStandardPaths::DesktopLocation},
    {.id = CSIDL_PERSONAL, .location = QStandardPaths::DocumentsLocation},
    {.id = CSIDL_MYMUSIC, .location = QStandardPaths::MusicLocation},
    {.id = CSIDL_MYVIDEO, .location = QStandardPaths::MoviesLocation},
    {.id = CSIDL_MYPICTURES, .location = QStandardPaths::PicturesLocation},
    {.id = CSIDL_FONTS, .location = QStandardPaths::FontsLocation},
    {.id = CSIDL_APPDATA, .location = QStandardPaths::GenericConfigLocation},
    {.id = CSIDL_LOCAL_APPDATA, .location = QStandardPaths::GenericDataLocation},
    {.id = CSIDL_INTERNET_CACHE, .location = QStandardPaths::GenericCacheLocation},
    {.id = CSIDL_PROFILE, .location = QStandardPaths::HomeLocation},
};

constexpr char16_t kInvalidFileNameChars[] = u"\"*/:<>?\\|";
} // namespace

QString PastaSistema()
{
    return QStringLiteral("/usr/bin");
}

QString PastaEspecial(int pasta)
{
    if (pasta == CSIDL_COMMON_APPDATA)
        return PastaDadosComuns();
    if (pasta == CSIDL_SYSTEM)
        return PastaSistema();
    for (const SpecialFolder& folder : kSpecialFolders) {
        if (folder.id == pasta)
            return QStandardPaths::standardLocations(folder.location).value(0);
    }
    return {};
}

QString PastaDadosComuns()
{
    // The first entry is the user's own folder; the machine-wide ones follow it.
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(1);
}

QString NomeArquivoValido(const QString& texto)
{
    QString result = texto;
    for (QChar& c : result) {
        if (QStringView(kInvalidFileNameChars).contains(c))
            c = QLatin1Char('-');
    }
    return result;
}
