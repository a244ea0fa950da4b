// The host's send-to-bank window, as the remittance generators see it: its five datasets and the
// unfiltered statement of the items dataset. The host creates it, gives the datasets their
// statements, opens Q_Pagamento on the payment to send and Q_Parametro on its paying account, and
// keeps it alive for the whole run.
#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QWidget>

class Database;

class TF_Enviar_Pagamento_Banco : public QWidget
{
    Q_OBJECT
public:
    /// The datasets are created on db without statements; the host sets them.
    explicit TF_Enviar_Pagamento_Banco(Database* db, QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco() override;

    /// The electronic payments of the chosen status; the current row is the payment being sent.
    Query* Q_Pagamento = nullptr;
    /// The electronic-payment parameters of the paying account: one row.
    Query* Q_Parametro = nullptr;
    /// The payment's items; the generators rebuild its statement from SQL_Arquivo.
    Query* Q_Arquivo = nullptr;
    /// One row: the next remittance number of a payment date (parameter "data").
    Query* Q_Remessa = nullptr;
    /// One row per CNAB 240 batch of the payment (parameter "SEQUENCIAL_PAGAMENTO").
    Query* Q_Lote = nullptr;
    /// The statement of Q_Arquivo without any filter; it ends with the derived table's alias V.
    QString SQL_Arquivo;
};
