/*
 * Builds the tool bar panel, its buttons and the exit controls that windows share. A window first
 * creates the panel, then appends buttons and dividers to the returned bar; call order decides
 * their order on screen. The builders hand back plain structs of pointers and connect no button or
 * menu action to a handler. Buttons pick their icon by caption, so the caption text matters beyond
 * its display.
 */
#include "framework/FormToolBar.h"

#include "framework/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPanelHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kButtonHeight = 26;

constexpr int kGlyphSize = 16;

// Accepts a null parent, for a panel that is handed to a tool bar afterwards.
Panel* whitePanel(QWidget* parent)
{
    auto* p = new Panel(parent);
    p->setColor(Qt::white);
    return p;
}

// Qt's standard pixmaps need no icon theme, so every machine shows the same glyphs.
bool glyphOf(const QString& caption, QStyle::StandardPixmap& glyph)
{
    static const struct
    {
        const char* caption;
        QStyle::StandardPixmap glyph;
    } kGlyphs[] = {
        {"Novo", QStyle::SP_FileIcon},
        {"Altera", QStyle::SP_FileDialogInfoView},
        {"Visualiza", QStyle::SP_FileDialogInfoView},
        {"Exclui", QStyle::SP_TrashIcon},
        {"Grava", QStyle::SP_DialogSaveButton},
        {"Filtro", QStyle::SP_FileDialogContentsView},
        {"Localizar", QStyle::SP_FileDialogContentsView},
        {"Imprime", QStyle::SP_FileDialogDetailedView},
        {"Detalhes", QStyle::SP_FileDialogDetailedView},
        {"Enviar", QStyle::SP_ArrowForward},
        {"OK", QStyle::SP_DialogOkButton},
        {"Cancela", QStyle::SP_DialogCancelButton},
        {"Sair", QStyle::SP_DialogCloseButton},
    };
    // The mnemonic mark is removed before comparing, so "&Sair" finds "Sair". The match is exact
    // and case-sensitive: a caption worded differently gets no glyph, and the output argument is
    // left untouched.
    const QString plain = QString(caption).remove(QLatin1Char('&'));
    for (const auto& g : kGlyphs)
        if (plain == QLatin1String(g.caption)) {
            glyph = g.glyph;
            return true;
        }
    return false;
}
} // namespace

FormToolBar createFormToolBar(Form& form, FormGeneration generation)
{
    form.setCaption(QStringLiteral("<Inserir um Título>"));
    FormToolBar bar = createToolBarPanel(form, generation);
    // Index 0 puts the panel above whatever the form's layout already holds.
    form.ClientLayout()->insertWidget(0, bar.Panel_ToolBar);
    return bar;
}

FormToolBar createToolBarPanel(QWidget& owner, FormGeneration generation)
{
    FormToolBar bar;
    bar.Panel_ToolBar = whitePanel(&owner);
    bar.Panel_ToolBar->setFixedHeight(kPanelHeight);
    // Stacked from the top: the 5-pixel strip, the 26-pixel bar, a stretch, then the line. The
    // first two use 31 of the 37 pixels, and the stretch takes up the slack so that the line sits
    // at the bottom.
    auto* column = new QVBoxLayout(bar.Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    bar.Panel_TopToolBar = whitePanel(bar.Panel_ToolBar);
    bar.Panel_TopToolBar->setFixedHeight(kTopStripHeight);
    column->addWidget(bar.Panel_TopToolBar);

    bar.ToolBar1 = new ToolBar(bar.Panel_ToolBar);
    bar.ToolBar1->setFixedHeight(kButtonHeight);
    bar.ToolBar1->setAutoFillBackground(true);
    // Auto-fill paints with the palette's Window colour, so both settings are needed for a white
    // bar.
    QPalette white = bar.ToolBar1->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar.ToolBar1->setPalette(white);
    column->addWidget(bar.ToolBar1);
    column->addStretch(1);

    if (generation != FormGeneration::First) {
        // Added while the bar is still empty, so it stands before every button the caller appends.
        bar.Panel_Separator_1 = whitePanel(nullptr);
        bar.Panel_Separator_1->setFixedSize(1, kButtonHeight);
        bar.ToolBar1->addControl(bar.Panel_Separator_1);
    }

    bar.Bevel_Panel = new QFrame(bar.Panel_ToolBar);
    bar.Bevel_Panel->setFrameShape(QFrame::HLine);
    bar.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(bar.Bevel_Panel);
    return bar;
}

SpeedButton* addToolButton(ToolBar* bar, FormGeneration /*generation*/, const QString& caption, const QString& hint,
                           int width)
{
    auto* b = new SpeedButton(caption);
    b->setHint(hint);
    // The width is a minimum at this point and may grow below; the height stays fixed.
    b->setFixedSize(width, kButtonHeight);
    // A 26-pixel button has no room for a glyph above a readable caption: the glyph stands beside it.
    b->setGlyphAbove(false);
    QStyle::StandardPixmap glyph{};
    if (glyphOf(caption, glyph)) {
        b->setIcon(QApplication::style()->standardIcon(glyph));
        b->setIconSize(QSize(kGlyphSize, kGlyphSize));
    }
    // Icon and bold font must both be in place before the width is measured below, since each
    // makes the size hint larger. A button asked for at 70 whose hint is 84 ends up 84 wide.
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    // Navy only while enabled: a disabled button keeps the style's grey caption so it reads as off.
    QPalette navy = b->palette();
    navy.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    navy.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(navy);
    // The glyph beside the caption may need more than the usual width; a caption is never cut.
    b->setFixedWidth(std::max(width, b->sizeHint().width()));
    bar->addControl(b);
    return b;
}

QFrame* addToolDivider(ToolBar* bar)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, kButtonHeight);
    bar->addControl(line);
    return line;
}

ExitControls createExitControls(Form& form, ToolBar* bar, FormGeneration generation, const QString& hint, int width,
                                const QString& menuCaption)
{
    ExitControls exit;
    // Appended like any other button, so this must be called before the window adds its own if the
    // exit button is to come first.
    exit.B_Sair = addToolButton(bar, generation, QStringLiteral("&Sair"), hint, width);
    exit.PopupMenu3 = new QMenu(&form);
    exit.Sair1 = exit.PopupMenu3->addAction(menuCaption);
    exit.Sair1->setShortcut(Qt::Key_Escape);
    // Window scope lets the shortcut fire whichever control of the form has the focus. Form
    // swallows a plain Esc key press, so closing by Esc depends on this action.
    exit.Sair1->setShortcutContext(Qt::WindowShortcut);
    // On the form too, so that Esc works without the menu open.
    form.addAction(exit.Sair1);
    // Needed for the signal connected below: under the default policy the form would not emit it.
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the form, while popup() wants screen coordinates. The
    // menu is the connection's context and a child of the form, so the captured pointer is not
    // used after the menu is gone.
    QObject::connect(&form, &QWidget::customContextMenuRequested, exit.PopupMenu3,
                     [&form, menu = exit.PopupMenu3](const QPoint& at) { menu->popup(form.mapToGlobal(at)); });
    return exit;
}
