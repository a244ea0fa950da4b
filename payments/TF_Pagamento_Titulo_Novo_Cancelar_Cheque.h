// The reason for cancelling one of the payer's own cheques, recorded with the cancellation that
// undoes its write-off (in that cancellation's transaction).
#pragma once

#include "framework/TFilter5.h"

#include <QVariant>

class QPlainTextEdit;

class TF_Pagamento_Titulo_Novo_Cancelar_Cheque : public TFilter5
{
    Q_OBJECT
public:
    /// The cheque: the movement's account, its document (the cheque number) and value.
    TF_Pagamento_Titulo_Novo_Cancelar_Cheque(const QVariant& conta, const QString& documento, const QVariant& valor,
                                            QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;

    /// OK: refuses an empty reason; otherwise records the cancelled cheque and closes with OK.
    void SpeedButton2Click() override;

private:
    QVariant m_conta;
    QString m_documento;
    QVariant m_valor;
};
