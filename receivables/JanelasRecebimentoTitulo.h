// The receipts windows in the library's window registry.
#pragma once

/// Registers the receipts window, its bank and cheque windows and their two dialogs.
void RegistraJanelasRecebimentoTitulo();
