// The payable-approval window's action that shows the receivable title behind its selected payable
// title, read-only.
#pragma once

class TF_AprovacaoTituloPagar;

/// Opens the receivable register on the selected row's CODIGO_EMPRESA and SEQUENCIAL_TITULO_RECEBER
/// and shows the title in the detail window, read-only, modally. The register is released and the
/// window's Timer1 enabled again whatever happens.
void AbreTituloReceber(TF_AprovacaoTituloPagar& aprovacao);
