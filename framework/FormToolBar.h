// The top tool bar every base window shares: a white panel with a thin top strip, the tool bar and a
// bottom line. The generations differ in a separator panel.
#pragma once

#include <QString>

class Form;
class Panel;
class QWidget;
class QAction;
class QFrame;
class QMenu;
class SpeedButton;
class ToolBar;

enum class FormGeneration { First, Second, Third };

struct FormToolBar
{
    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    /// Second and third generations only.
    Panel* Panel_Separator_1 = nullptr;
};

/// Builds the panel at the top of the form's layout. Sets the caption every descendant replaces.
FormToolBar createFormToolBar(Form& form, FormGeneration generation);
/// The same panel for a window that is not a base form (the search dialogs); the caller places it.
FormToolBar createToolBarPanel(QWidget& owner, FormGeneration generation);
/// Appends a flat button (26 pixels high, bold navy caption) to bar, with the standard glyph of its
/// caption when it has one (new, save, delete, filter, print, exit, OK, cancel ...).
SpeedButton* addToolButton(ToolBar* bar, FormGeneration generation, const QString& caption, const QString& hint,
                           int width = 70);
/// Appends the thin divider that separates groups of buttons.
QFrame* addToolDivider(ToolBar* bar);

struct ExitControls
{
    SpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;
};

/// The exit button (first on the bar) and the form's pop-up menu with the exit item on Esc. The
/// caller connects them.
ExitControls createExitControls(Form& form, ToolBar* bar, FormGeneration generation, const QString& hint, int width,
                                const QString& menuCaption);
