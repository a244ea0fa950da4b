// "korva-host janela" entries of the identification by title or cheque and its two settlement dialogs.
#pragma once

void RegistraJanelasIdentificacaoPorTitulo();
