// What the search dialogs share: the caption, the search panel on top, a read-only grid over the
// query, the tool bar with OK, Cancela and Tabela, and the two context menus. Enter in the grid
// presses OK, Enter in the search edit runs the search panel's menu item, F3 runs Pesquisar1.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <functional>

class DBGrid;
class GridColumn;
class Panel;
class QAction;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class SpeedButton;
class ToolBar;

class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    ~SearchDialog() override;

    ::Query Query;
    ::DataSource* DataSource1 = nullptr;
    ToolBar* ToolBar1 = nullptr;
    SpeedButton* B_OK = nullptr;
    SpeedButton* B_Cancela = nullptr;
    SpeedButton* B_Tabela = nullptr;
    Panel* Panel1 = nullptr;
    DBGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    int Tag = 0;

    void B_OKClick();
    void B_CancelaClick();
    /// Presses OK.
    virtual void DBGrid1DblClick();

protected:
    explicit SearchDialog(QSize clientSize, QWidget* parent = nullptr);

    /// The search edit whose Enter runs enterAction (the search panel's menu item).
    void setSearchEdit(QLineEdit* edit, QAction* enterAction);
    /// What Pesquisar1 does.
    virtual void pressSearch() = 0;
    /// Runs after every open of the query; the default shows one grid column per field.
    virtual void queryOpened();
    /// Gives the grid's amount columns the amount format, as the browse windows show them.
    void formatAmounts();
    /// The query on the library's database, unless it was given one.
    void bindDatabase();
    /// Runs onShow (which may already press OK), then shows the dialog modally unless it closed;
    /// true when it ended with OK.
    bool runModal(const std::function<void()>& onShow);
    /// The field of a 1-based column; raises KorvaError when there is none.
    Field& resultField(int column) const;

    QVBoxLayout* m_layout = nullptr;

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_searchEdit = nullptr;
    QAction* m_searchEnter = nullptr;
};
