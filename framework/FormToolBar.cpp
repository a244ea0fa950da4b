#include "framework/FormToolBar.h"

#include "framework/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace {
constexpr int kPanelHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kButtonHeight = 26;

Panel* whitePanel(QWidget* parent)
{
    auto* p = new Panel(parent);
    p->setColor(Qt::white);
    return p;
}
} // namespace

FormToolBar createFormToolBar(Form& form, FormGeneration generation)
{
    form.setCaption(QStringLiteral("<Inserir um Título>"));

    FormToolBar bar;
    bar.Panel_ToolBar = whitePanel(&form);
    bar.Panel_ToolBar->setFixedHeight(kPanelHeight);
    auto* column = new QVBoxLayout(bar.Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    bar.Panel_TopToolBar = whitePanel(bar.Panel_ToolBar);
    bar.Panel_TopToolBar->setFixedHeight(kTopStripHeight);
    column->addWidget(bar.Panel_TopToolBar);

    bar.ToolBar1 = new ToolBar(bar.Panel_ToolBar);
    bar.ToolBar1->setFixedHeight(kButtonHeight);
    bar.ToolBar1->setAutoFillBackground(true);
    QPalette white = bar.ToolBar1->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar.ToolBar1->setPalette(white);
    column->addWidget(bar.ToolBar1);
    column->addStretch(1);

    if (generation != FormGeneration::First) {
        bar.Panel_Separator_1 = whitePanel(nullptr);
        bar.Panel_Separator_1->setFixedSize(1, kButtonHeight);
        bar.ToolBar1->addControl(bar.Panel_Separator_1);
    }

    bar.Bevel_Panel = new QFrame(bar.Panel_ToolBar);
    bar.Bevel_Panel->setFrameShape(QFrame::HLine);
    bar.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    column->addWidget(bar.Bevel_Panel);

    form.ClientLayout()->insertWidget(0, bar.Panel_ToolBar);
    return bar;
}

SpeedButton* addToolButton(ToolBar* bar, FormGeneration generation, const QString& caption, const QString& hint,
                           int width)
{
    auto* b = new SpeedButton(caption);
    b->setHint(hint);
    b->setFixedSize(width, kButtonHeight);
    b->setGlyphAbove(generation != FormGeneration::First);
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    QPalette navy = b->palette();
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(navy);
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
    exit.B_Sair = addToolButton(bar, generation, QStringLiteral("&Sair"), hint, width);
    exit.PopupMenu3 = new QMenu(&form);
    exit.Sair1 = exit.PopupMenu3->addAction(menuCaption);
    exit.Sair1->setShortcut(Qt::Key_Escape);
    exit.Sair1->setShortcutContext(Qt::WindowShortcut);
    // On the form too, so that Esc works without the menu open.
    form.addAction(exit.Sair1);
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&form, &QWidget::customContextMenuRequested, exit.PopupMenu3,
                     [&form, menu = exit.PopupMenu3](const QPoint& at) { menu->popup(form.mapToGlobal(at)); });
    return exit;
}
