// The cheque receipts: one receipt per cheque (and per title description within it) for the payee to
// sign, as many to an A4 page as fit.
#pragma once

#include "framework/reports/TF_Relatorio_Default.h"

#include <memory>

class Query;

class TF_Recibo_Cheque : public TF_Relatorio_Default
{
public:
    TF_Recibo_Cheque();
    ~TF_Recibo_Cheque();

    /// The movements listed under the receipts' key of KORVA.CLAUSULA_IN, of the bound company
    /// (CODIGO_EMPRESA) and account (SEQUENCIAL_CONTA_CORRENTE).
    Query* Q_Recibo = nullptr;

    /// The place and date line: "CIDADE, 31 de DEZEMBRO de 2024".
    static QString LocalData(const QString& cidade, const QDate& data);

protected:
    /// Reads the receipts again at every print or preview.
    void F_Relatorio_DefaultBeforePrint(bool& PrintReport) override;

private:
    std::unique_ptr<Query> m_recibo;
};

/// The key of KORVA.CLAUSULA_IN that lists the receipts' movements.
inline constexpr int kChaveRecibosCheque = 38;
