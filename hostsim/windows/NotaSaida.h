// The host's invoice window as korva-host builds it: the statements of its duplicata, invoice,
// load-list check, load-list duplicata and observation queries.
#pragma once

#include "host/TF_Nota_Saida.h"

class NotaSaida : public TF_Nota_Saida
{
public:
    explicit NotaSaida(Database* db, QWidget* parent = nullptr);

    /// Opens the invoice dataset on one invoice, as the window stands on it.
    void posiciona(double sequencialNotaSaida);
};
