/*
 * Allocates the batch cheque window and leaves it to MostraFormulario, keeping no pointer to it
 * here.
 */
#include "host/library/EntryPointsImpressaoChequePemarol.h"

#include "host/library/MostraFormulario.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"

KORVA_EXPORT void ex_impressao_cheque_pemarol(void*, int modal)
{
    auto* janela = new TF_Impressao_Cheque_Pemarol();
    // A modal value of 0x100 masks to 0 and is not modal; 0x101 is.
    MostraFormulario(janela, (modal & 0xFF) != 0);
}
