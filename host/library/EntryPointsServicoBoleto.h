// Outside the host contract: how korva-host plays the boleto issue dialog's road through the outside boleto
// service (the dialog itself comes with a later change). A real host never calls it.
#pragma once

#include "host/library/EntryPoints.h"

struct KorvaPedidoServicoBoleto
{
    int titulo;
    int opcaoValor;            // 0 document value, 1 open value, 2 updated to dataBase
    const char* dataBase;      // "AAAA-MM-DD"
    const char* justificativa;
    bool imprimir;             // true: the batch is printed; false: opened
    /// Receives what the client asks of the desktop shell ("open" or "print" and the file).
    void (*shell)(void* contexto, const char* verbo, const char* arquivo);
    /// Receives the pauses the client makes before each download, instead of pausing; none: it pauses.
    void (*espera)(void* contexto, int milissegundos);
    void* contexto;
};

struct KorvaServicoBoleto
{
    /// Registers the title with the service, stores its boleto and opens or prints the batch, as the issue
    /// dialog does. A failure raises as the entry points do (the silent abort of a failure shown included).
    void (*emite)(const KorvaPedidoServicoBoleto* pedido);
};

KORVA_EXPORT const KorvaServicoBoleto* korva_servico_boleto();
