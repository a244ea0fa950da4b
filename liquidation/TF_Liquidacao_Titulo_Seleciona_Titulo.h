// The choice among the open titles whose number starts with the text typed, when no number matches
// it exactly: the ticked ones join the liquidation window's key lists.
#pragma once

#include "framework/Form.h"

#include <QDate>
#include <QPointer>

#include <memory>

class DataSource;
class DBGrid;
class Query;
class SpeedButton;

class TF_Liquidacao_Titulo_Seleciona_Titulo : public Form
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Seleciona_Titulo(QWidget* parent = nullptr);
    ~TF_Liquidacao_Titulo_Seleciona_Titulo() override;

    std::unique_ptr<Query> Q_Pesquisa_titulo;
    DataSource* DS_Pesquisa_titulo = nullptr;
    DBGrid* DBGrid1 = nullptr;
    SpeedButton* b_todos = nullptr;
    SpeedButton* B_Ok = nullptr;

    /// Opens the list: approved open titles of the company (0 = any), the local company and a permitted
    /// company, numbered from numero on, not yet in IN-clause list 1. False when it is empty.
    bool AbrePesquisa(const QDate& dataBase, qint64 empresa, qint64 local, const QString& numero);
    /// "Se&lecionar Todos": ticks every row.
    void b_todosClick();
    /// "&Ok": every ticked key joins IN-clause lists 1 and 11; the dialog closes with OK.
    void B_OkClick();
};

/// The selection dialog while one exists.
extern QPointer<TF_Liquidacao_Titulo_Seleciona_Titulo> F_Liquidacao_Titulo_Seleciona_Titulo;
