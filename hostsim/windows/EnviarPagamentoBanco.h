// The host's send-to-bank window as korva-host builds it: the statements of its datasets, and the
// positioning on one electronic payment before the generator's entry point is called.
#pragma once

#include "host/TF_Enviar_Pagamento_Banco.h"

class EnviarPagamentoBanco : public TF_Enviar_Pagamento_Banco
{
public:
    explicit EnviarPagamentoBanco(Database* db, QWidget* parent = nullptr);

    /// Opens Q_Pagamento on the payments of the payment's status, stands on it, and opens
    /// Q_Parametro for its paying account. False when the payment is not an electronic one.
    bool posiciona(double sequencialPagamento);
};
