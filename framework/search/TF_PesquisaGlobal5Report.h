// The newest search dialog: the caller describes the search in parametrosPesquisa, rows may be
// chosen several at a time through a check-box column (SEL), and an active-flag column adds a
// filter on active or inactive rows. Open returns the chosen values as texts.
#pragma once

#include "framework/search/ColumnSearchDialog.h"
#include "framework/search/TParametrosPesquisa.h"

#include <optional>

class QCheckBox;

class TF_PesquisaGlobal5Report : public ColumnSearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    SpeedButton* B_Localiza = nullptr;
    Panel* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    Panel* pnlMultiplasSelecao = nullptr;
    SpeedButton* b_SelecionarTodos = nullptr;
    SpeedButton* b_DesmarcarTodos = nullptr;
    SpeedButton* b_InverterSelecao = nullptr;
    DBGrid* cxGrid1 = nullptr;
    GridColumn* grdColunSelecionado = nullptr;
    GridColumn* grdAtivo = nullptr;

    /// The ResultField values of the chosen rows (a new list); nothing when the user cancelled.
    /// Failures are not reported: the list built so far is returned. The parameters are reset after.
    std::optional<QStringList> Open();

    void FormShow();
    void B_LocalizaClick();
    void DBGrid1DblClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void pressSearch() override;
    void queryOpened() override {}

private:
    void CreateControls();
    void bindColumns(bool multiple);
    /// Sets SEL of every row by mark (old value to new), keeping the current row.
    void markRows(int (*mark)(int));
    void resetParameters() { parametrosPesquisa = TParametrosPesquisa{}; }

    static constexpr int kDataColumns = 9;
};
