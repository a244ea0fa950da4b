// The title settlement dialog of credit identification in the library's window registry
// (korva-host janela).
#pragma once

void RegistraJanelasIdentificacaoTitulos();
