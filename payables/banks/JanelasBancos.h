// The bank registry's windows in the library's window registry.
#pragma once

/// Registers TF_Banco, TF_Banco_Detalhe and the child windows of the bank dialog; each entry opens the
/// bank window as F_Banco and stands on its first bank (the dialogs edit that row).
void RegistraJanelasBancos();
