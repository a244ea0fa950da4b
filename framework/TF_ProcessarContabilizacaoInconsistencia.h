// The accounting inconsistencies of a failed online posting, listed for the user and printable.
#pragma once

#include "framework/TF_Single_Form5.h"

#include <memory>

class DataSource;
class DBGrid;
class Query;
class Report;
class ReportLabel;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    Query* Q_Inconsistencia = nullptr;
    DataSource* DS_Inconsistencia = nullptr;
    DBGrid* cxGrid1 = nullptr;
    SpeedButton* B_Imprime = nullptr;
    Report* Relatorio = nullptr;
    ReportLabel* pplbEmpresa = nullptr;
    ReportLabel* pplbPeriodo = nullptr;
    /// The company name and the period printed in the report's header.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    /// Reads the current company's name and the server's date as the period (that day to that day).
    void FormCreate();
    /// Prints the report straight to the default printer.
    void B_ImprimeClick();
    void RelatorioBeforePrint();
    /// The caption and one line per row of the open list, for a run without windows.
    QString TextoInconsistencias() const;

private:
    void CreateControls();
    void CreateReport();

    std::unique_ptr<Query> m_inconsistencia;
    std::unique_ptr<Report> m_relatorio;
};

/// The window while it exists; null otherwise.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia();
void setF_ProcessarContabilizacaoInconsistencia(TF_ProcessarContabilizacaoInconsistencia* window);
