// The statements of the host's send-to-bank window, in the Oracle dialect the library runs.
#pragma once

namespace EnviarPagamentoBancoSql {

extern const char* const kPagamento;
extern const char* const kParametro;
extern const char* const kArquivo;
extern const char* const kRemessa;
extern const char* const kLote;

} // namespace EnviarPagamentoBancoSql
