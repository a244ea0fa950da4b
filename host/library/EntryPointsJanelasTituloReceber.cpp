#include "host/library/EntryPointsJanelasTituloReceber.h"

#include "boleto-issuing/JanelasTituloReceber.h"

KORVA_EXPORT void korva_define_janelas_titulo_receber(JanelasTituloReceber* janelas)
{
    setJanelasTituloReceber(janelas);
}
