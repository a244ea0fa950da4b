// Outside the host contract: how korva-host (the stand-in host) opens any window of the library by its
// class name. A real host never calls it; it is the one export besides the entry points.
#pragma once

#include "host/library/EntryPoints.h"

/// The library's window registry as seen from korva-host.
struct KorvaRegistroJanelas
{
    /// The registered class names, one per line; valid until the next call.
    const char* (*nomes)();
    /// Creates window nome ready to show (owner window, data and current row prepared). With arquivoPng
    /// (not empty) runs its show handler off screen, saves the picture there and closes it without
    /// saving; with mostrar, shows it modally for a person; otherwise runs its show handler off screen
    /// and closes it. Writes the window's caption to legenda (a buffer of tamanho bytes). False when
    /// nome is not registered; a failure inside the window raises, as the entry points do.
    bool (*abre)(const char* nome, const char* arquivoPng, bool mostrar, char* legenda, int tamanho);
};

KORVA_EXPORT const KorvaRegistroJanelas* korva_registro_janelas();
