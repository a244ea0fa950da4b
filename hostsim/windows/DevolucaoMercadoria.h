// The host's goods-return window as korva-host builds it on one invoice: the returned items are the
// invoice order's items, "Retira Item" takes the current one out of the return, and "Assistente" runs
// what the host hands it (the goods-return wizard of the library).
#pragma once

#include "host/TF_DevolucaoMercadoria.h"

#include <functional>

class DataSource;
class DBGrid;

class DevolucaoMercadoria : public TF_DevolucaoMercadoria
{
public:
    explicit DevolucaoMercadoria(Database* db, QWidget* parent = nullptr);
    ~DevolucaoMercadoria() override;

    /// Stands on an invoice: its order, client, company and amount, the order's items as the
    /// returned items, the company's parameters; a grouped order when other orders were distributed
    /// from it. Raises for an unknown invoice.
    void posiciona(double sequencialNotaSaida);

    SpeedButton* B_Assistente = nullptr;
    /// What "Assistente" runs.
    std::function<void()> AoAssistente;
    DataSource* DS_WorkItemPedido = nullptr;
    DBGrid* DBGrid1 = nullptr;

private:
    Database* m_db;
};
