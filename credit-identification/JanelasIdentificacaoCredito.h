// The credit identification windows in the library's window registry (korva-host janela).
#pragma once

void RegistraJanelasIdentificacaoCredito();
