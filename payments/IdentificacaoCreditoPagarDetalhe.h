// The credit detail window as the credit register and the write-off's credits list reach it.
#pragma once

class QWidget;
class TF_IdentificacaoCreditoPagar;

/// Shows modally the settlements of the register's current credit (its Q_Credito row). Read-only
/// (somenteLeitura) changes nothing; otherwise settlements may be added, changed and removed, and
/// the register's row follows.
void MostraDetalheCreditoPagar(QWidget* parent, TF_IdentificacaoCreditoPagar* registro, bool somenteLeitura);
