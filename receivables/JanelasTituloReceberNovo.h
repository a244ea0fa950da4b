// The receivable-title windows in the library's window registry.
#pragma once

/// Registers the receivable-title register and its detail window.
void RegistraJanelasTituloReceberNovo();
