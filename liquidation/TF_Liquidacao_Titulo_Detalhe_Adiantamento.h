// "Créditos de Adiantamento": the open advance credits of the customers of a liquidation's titles,
// which the liquidation editor points out; "&Detalhes" shows one of them read-only in the credit
// identification windows.
#pragma once

#include "framework/TF_Single_Form.h"

#include <QDate>
#include <QPointer>

#include <functional>
#include <memory>

class DataSource;
class DBGrid;
class Query;

/// Shows one advance credit read-only (credit key, its account, its movement's date). The credit
/// identification subsystem sets it: it builds on liquidation, so liquidation cannot call it directly.
using ExibeCreditoAdiantamento = std::function<void(QWidget* dono, double credito, double conta, const QDate& data)>;
void RegistraExibeCreditoAdiantamento(ExibeCreditoAdiantamento exibe);

class TF_Liquidacao_Titulo_Detalhe_Adiantamento : public TF_Single_Form
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Detalhe_Adiantamento(QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Detalhe_Adiantamento() override;

    /// Undefined credits of type "A", neither identified nor reversed, of the customers of the
    /// transaction's titles (parameter id_transacao_liquidacao).
    Query* Q_Adiantamento = nullptr;
    DataSource* DS_Adiantamento = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* b_detalhes = nullptr;

    /// Reopens the list for a transaction; true when it has rows.
    bool Abre(double idTransacao);
    /// "&Detalhes" (and a double click): the current credit in the identification windows.
    void b_detalhesClick();

private:
    std::unique_ptr<Query> m_adiantamento;
};
