// The payable-title windows in the library's window registry.
#pragma once

/// Registers TF_Titulo_Pagar (the register as F_Titulo_Pagar, shown: its default search run) and
/// TF_Titulo_Pagar_Detalhe (its detail window on the register's first title).
void RegistraJanelasTituloPagar();
