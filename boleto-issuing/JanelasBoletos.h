// The boleto windows in the library's window registry.
#pragma once

void RegistraJanelasBoletos();
