// System and special folders, and file names cleaned of characters a file name cannot hold.
#pragma once

#include <QString>

/// Folder ids of PastaEspecial: the values of the Windows shell's CSIDL constants,
/// so that ids kept by callers (or stored) mean the same folder here.
enum PastaId : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,
    CSIDL_MYMUSIC = 0x000D,
    CSIDL_MYVIDEO = 0x000E,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_APPDATA = 0x001A,
    CSIDL_LOCAL_APPDATA = 0x001C,
    CSIDL_INTERNET_CACHE = 0x0020,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_SYSTEM = 0x0025,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
};

/// The folder of the system's own programs ("/usr/bin"); there is no Windows folder here.
QString PastaSistema();

/// The folder of a PastaId, through QStandardPaths; empty for an id without a folder here.
/// The folder is not created.
QString PastaEspecial(int pasta);

/// The machine-wide data folder shared by every user (the first system entry of the XDG
/// data folders, e.g. "/usr/local/share"); empty when the system lists none. Usually
/// not writable by the user.
QString PastaDadosComuns();

/// texto with each of  " * / : < > ? \ |  replaced by "-"; every other character kept.
QString NomeArquivoValido(const QString& texto);
