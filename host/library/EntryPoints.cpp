#include "host/library/EntryPoints.h"

#include "host/library/LibraryLifecycle.h"
#include "remittance/GeraPagamentoEletronicoCNAB240.h"

// No entry point catches: an exception reaches the host's caller.

KORVA_EXPORT void DBSync(void*, sqlite3* handle, void*)
{
    Library::DBSync(handle);
}

KORVA_EXPORT void LibExit()
{
    Library::Exit();
}

KORVA_EXPORT void ex_gera_pagamento_eletronico_cnab240(TF_Enviar_Pagamento_Banco** janela,
                                                       TF_Enviar_Pagamento_Banco_Senha* senha)
{
    GeraPagamentoEletronicoCNAB240(janela, senha);
}

namespace {
// The library's start-up block runs when the host loads it; what it left alive goes at unload.
[[gnu::constructor]] void onLoad()
{
    Library::Startup();
}

[[gnu::destructor]] void onUnload()
{
    Library::Unload();
}
} // namespace
