// Outside the host contract: how korva-host plays a caller of the boleto engine's hidden laser button.
// A real host never calls it.
#pragma once

#include "host/library/EntryPoints.h"

/// One click of the engine's laser button; the caller has listed the invoices under key 9.
struct KorvaPedidoLaser
{
    int imprimir;           // 0: each boleto is previewed; other values print it
    bool impressaoPelaTela; // true: failures raise their message instead of a dialog
    bool janelas;           // a previewed boleto is also shown in the preview window
    const char* pasta;      // each previewed or printed boleto is written there as a PDF
    const char* captura;    // not empty: the first previewed page as a PNG
    /// Each boleto: "visualiza" or "imprime", its PDF and the our-number it carries.
    void (*boleto)(void* contexto, const char* verbo, const char* arquivo, const char* nossoNumero);
    void* contexto;
};

struct KorvaImpressaoLaser
{
    /// Clicks the hidden button. A failure raises as the entry points do.
    void (*imprime)(const KorvaPedidoLaser* pedido);
};

KORVA_EXPORT const KorvaImpressaoLaser* korva_impressao_laser();
