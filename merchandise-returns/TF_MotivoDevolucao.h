// The register of the reasons for returns of sold goods: active or inactive reasons, with the reason
// dialog for new, alter and delete.
#pragma once

#include "framework/TF_EntryGrid2.h"

#include <memory>

class DataSource;
class DBGrid;
class RadioGroup;
class TF_MotivoDevolucaoDetalhe;
class UpdateSQL;

class TF_MotivoDevolucao : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* parent = nullptr);
    ~TF_MotivoDevolucao() override;

    Query* Q_MotivoDevolucao = nullptr;
    UpdateSQL* UPD_MotivoDevolucao = nullptr;
    DataSource* DS_MotivoDevolucao = nullptr;
    /// "Ativo" (1, chosen at start) or "Inativo" (0).
    RadioGroup* rdgAtivos = nullptr;
    DBGrid* DBGrid1 = nullptr;
    /// The reason dialog, owned by this window; null when it could not be created.
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void rdgAtivosClick();
    /// Reopens the list for the reasons of the chosen item (1 active, 0 inactive).
    void ReabreLista();

private:
    std::unique_ptr<Query> m_motivo;
    std::unique_ptr<UpdateSQL> m_update;
    void CreateControls();
    void Q_MotivoDevolucaoAfterInsert();
    void Q_MotivoDevolucaoBeforePost();
};
