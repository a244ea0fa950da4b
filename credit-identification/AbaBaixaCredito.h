// A settlement tab of the identification of one credit ("Títulos", "Cheques"): the search bar
// (criterion, search box and its button, the quick and detailed settlements, the identification
// date), the list with "Modifica" and "Exclui" beside it, the total under it, and their shortcuts.
#pragma once

#include "platform/ui/GridColumn.h"

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

class DataSource;
class DateEdit;
class DBGrid;
class DBText;
class DialogoValoresBaixa;
class QAction;
class QComboBox;
class QLineEdit;
class QString;
class QWidget;
class SpeedButton;
class TabSheet;

namespace AbaBaixaCredito {

struct Modelo
{
    QStringList criterios = {};
    /// Widgets put between the criterion and the search box (a cheque's bank, agency and account),
    /// made after the search box and its button.
    std::function<std::vector<QWidget*>()> depoisDoCriterio = {};
    std::vector<GridColumnSpec> colunas = {};
    DataSource* lista = nullptr;
    /// The total's dataset (field VALOR_TOTAL).
    DataSource* total = nullptr;
};

/// What the clerk's actions run: F3 or "..." searches, the two settlements, and the list's
/// "Modifica" (button, Enter, double click) and "Exclui" (button, Ctrl+Delete).
struct Acoes
{
    std::function<void()> pesquisa = {};
    std::function<void()> baixar = {};
    std::function<void()> baixarDetalhes = {};
    std::function<void()> modifica = {};
    std::function<void()> exclui = {};
};

struct Controles
{
    QComboBox* criterio = nullptr;
    QLineEdit* pesquisa = nullptr;
    SpeedButton* botaoPesquisa = nullptr;
    SpeedButton* baixar = nullptr;
    SpeedButton* baixarDetalhes = nullptr;
    DateEdit* data = nullptr;
    DBGrid* grade = nullptr;
    SpeedButton* modifica = nullptr;
    SpeedButton* exclui = nullptr;
    DBText* total = nullptr;
};

/// Lays the tab out on aba; the handlers run guarded, in contexto. The settlements are enabled only
/// while the search box holds a text.
Controles Monta(TabSheet* aba, const Modelo& modelo, QWidget* contexto, const Acoes& acoes);

/// The settlement dialog's value edits writable (window colour) or read-only (button-face colour).
void ValoresEditaveis(DialogoValoresBaixa& dialogo, bool editaveis);

/// The key or number typed in a search box; a text that is not a whole number is a conversion error.
qint64 NumeroDigitado(const QString& texto);

/// An error message with its "OK".
void Erro(const QString& texto);

} // namespace AbaBaixaCredito
