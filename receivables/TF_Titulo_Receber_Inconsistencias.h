// The messages recorded when the boleto of a receivable title could not be issued in a register run.
#pragma once

#include "framework/TCF_DetailGrid7.h"

#include <QVariant>

#include <memory>

class DataSource;
class DBGrid;
class Query;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7
{
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    Query* Q_Inconsistencias = nullptr;
    DataSource* DS_Inconsistencias = nullptr;
    DBGrid* view_Inconsistencias = nullptr;

    /// Reads the title's messages, oldest first.
    void Abre(const QVariant& sequencial_titulo_receber);
    /// Abre, then shows the list modally.
    void Mostra(const QVariant& sequencial_titulo_receber);

private:
    std::unique_ptr<Query> m_inconsistencias;
};
