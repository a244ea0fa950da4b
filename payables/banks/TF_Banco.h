// The browse window of the bank registry: every bank, with the bank dialog for new, alter and delete.
#pragma once

#include "framework/TF_EntryGrid2.h"

#include <QPointer>

#include <memory>

class DataSource;
class DBGrid;
class TF_Banco_Detalhe;
class UpdateSQL;

class TF_Banco : public TF_EntryGrid2
{
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* parent = nullptr);
    ~TF_Banco() override;

    Query* Q_Banco = nullptr;
    UpdateSQL* UpdateSQL1 = nullptr;
    DataSource* DS_Banco = nullptr;
    DBGrid* DBGrid1 = nullptr;
    /// The bank dialog, owned by this window.
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;

private:
    std::unique_ptr<Query> m_banco;
    std::unique_ptr<UpdateSQL> m_updateBanco;
    void CreateControls();
    void Q_BancoAfterInsert();
    void Q_BancoBeforePost();
};

/// The module-wide bank window: whoever creates the browse window stores it here first; the bank
/// dialog and its child windows reach the bank row through it. Null once that window is gone.
extern QPointer<TF_Banco> F_Banco;
