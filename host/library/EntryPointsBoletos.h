// Outside the host contract: how korva-host plays a caller of the boleto engine (the receivable-title
// windows that create it come with later changes). A real host never calls it.
#pragma once

#include "host/library/EntryPoints.h"

/// One call of the engine's GerarBoleto; the caller has listed the titles (key 10) or invoices (key 9).
struct KorvaPedidoBoletos
{
    const char* origem;        // "A" from invoicing (key 9), else by titles (key 10)
    const char* operacao;      // "N" sends a stored boleto again; "V", "I" reuse it
    int opcaoValor;            // 0 document value, 1 open value, 2 updated to dataBase
    const char* dataBase;      // "AAAA-MM-DD"
    const char* justificativa;
    bool regerar;
    bool enviar;
    bool somenteLinhaDigitavel;
    int imprimir;              // 0: the batch is opened; other values print it
    bool impressaoPelaTela;    // true: failures raise their message instead of a dialog
    /// Receives what the engine asks of the desktop shell ("open" or "print" and the file).
    void (*shell)(void* contexto, const char* verbo, const char* arquivo);
    void* contexto;
};

struct KorvaGeracaoBoletos
{
    /// The result of GerarBoleto. A failure raises as the entry points do (the silent abort of a
    /// failure shown in a dialog included).
    bool (*gera)(const KorvaPedidoBoletos* pedido);
};

KORVA_EXPORT const KorvaGeracaoBoletos* korva_geracao_boletos();
