// The functions libkorvafin.so exports, under the names the host looks them up by.
#pragma once

struct sqlite3;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

/// Binds the library to the host's open connection; must be the first call after loading.
/// The first and third arguments are not used.
KORVA_EXPORT void DBSync(void* application, sqlite3* handle, void* screen);
/// Releases the library's objects; the last call before the host unloads the library.
KORVA_EXPORT void LibExit();

/// The generic CNAB 240 payment remittance of the payment the send-to-bank window stands on. janela is
/// the address of the host's variable holding that window, read at every use; senha is the password
/// window itself.
KORVA_EXPORT void ex_gera_pagamento_eletronico_cnab240(TF_Enviar_Pagamento_Banco** janela,
                                                       TF_Enviar_Pagamento_Banco_Senha* senha);
