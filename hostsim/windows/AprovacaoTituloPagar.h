// The host's payable-approval window as korva-host builds it on the payable titles of goods returns:
// the titles still to approve above, the approved ones (the history) below, each with the receivable
// title of the returned invoice. "Devolução" and "Título Receber" run what the host hands them; the
// refresh timer is paused before "Título Receber".
#pragma once

#include "host/TF_AprovacaoTituloPagar.h"

#include <functional>

class DataSource;
class DBGrid;
class SpeedButton;

class AprovacaoTituloPagar : public TF_AprovacaoTituloPagar
{
public:
    explicit AprovacaoTituloPagar(Database* db, QWidget* parent = nullptr);
    ~AprovacaoTituloPagar() override;

    /// Opens both lists and starts the refresh timer.
    void abre();
    /// Reads both lists again, staying on the same payable titles where they still are.
    void recarrega();
    /// Moves the list's current row to the payable title; false when it is not listed.
    bool posiciona(Query& lista, double sequencialTituloPagar);

    SpeedButton* B_Devolucao = nullptr;
    SpeedButton* B_TituloReceber = nullptr;
    /// What "Devolução" and "Título Receber" run.
    std::function<void()> AoDevolucao;
    std::function<void()> AoTituloReceber;
    DataSource* DS_Titulos = nullptr;
    DataSource* DS_Historico = nullptr;
    DBGrid* DBGrid_Titulos = nullptr;
    DBGrid* DBGrid_Historico = nullptr;
};
