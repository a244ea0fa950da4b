/*
 * Walks a container's child widgets and switches each by its class, in two styles.
 * HabilitaControles makes plain and DBEdit edits read-only and enables or disables the other
 * classes it knows; HabilitaEdicaoContainer sends edits through HabilitaEdicao, which also sets
 * focus policy and background. Both rely on isCompound() to avoid descending into a control's
 * inner parts. Class tests run in order and the first match wins. The last routine places bar
 * buttons by tag.
 */
#include "platform/ui/HabilitaControles.h"

#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>

#include <typeinfo>

namespace {

QList<QWidget*> controlsOf(const QWidget* container)
{
    QList<QWidget*> controls;
    // Deeper levels are reached by the callers' recursion; child dialogs are windows and are left
    // out.
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            controls << w;
    return controls;
}

bool isCompound(const QWidget* w)
{
    // QScrollArea is the exception among scroll areas, because its contents are ordinary controls
    // to be walked.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || (area && !qobject_cast<const QScrollArea*>(w))
           || qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractButton*>(w)
           || qobject_cast<const RadioGroupBase*>(w) || qobject_cast<const DBGrid*>(w);
}

bool isPlainEdit(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const CustomEdit*>(w);
}

bool isCustomEdit(const QWidget* w)
{
    // Plain line edits match here too, so a caller that treats them differently must test
    // isPlainEdit() first.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

template <class... T>
bool isExactly(const QWidget* w)
{
    // typeid compares the object's real class, so a subclass does not match as it would with
    // qobject_cast. The pointer must not be null.
    return ((typeid(*w) == typeid(T)) || ...);
}

void setReadOnly(QWidget* w, bool readOnly)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(readOnly);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(readOnly);
    else if (auto* c = qobject_cast<CustomComboBox*>(w))
        c->setReadOnly(readOnly);
}

void setBackground(QWidget* w, const QColor& color)
{
    // Starting from the control's own palette keeps its other colours.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

int tagOf(const QWidget* w)
{
    if (const auto* b = qobject_cast<const SpeedButton*>(w))
        return b->Tag;
    // A widget without the property counts as tag 0.
    return w->property("Tag").toInt();
}

} // namespace

void HabilitaControles(QWidget* container, bool habilitar)
{
    for (QWidget* w : controlsOf(container)) {
        // The walked child still goes through the tests below, unlike in HabilitaEdicaoContainer.
        if (!isCompound(w) && !controlsOf(w).isEmpty())
            HabilitaControles(w, habilitar);
        // The calc edit is tested before isCustomEdit(), so it keeps its state even if it would
        // match there.
        if (isPlainEdit(w) || qobject_cast<DBEdit*>(w))
            setReadOnly(w, !habilitar);
        else if (qobject_cast<DBCalcEdit*>(w))
            continue;
        else if (isCustomEdit(w) || qobject_cast<QPushButton*>(w) || qobject_cast<SpeedButton*>(w)
                 || qobject_cast<RadioGroupBase*>(w) || qobject_cast<QCheckBox*>(w)
                 || qobject_cast<DBLookupComboBox*>(w) || qobject_cast<DBGrid*>(w))
            w->setEnabled(habilitar);
    }
}

void HabilitaEdicaoContainer(QWidget* container, bool habilitar)
{
    for (QWidget* w : controlsOf(container)) {
        // A child with exactly one control is not entered; the child itself is tested instead.
        if (!isCompound(w) && controlsOf(w).size() > 1) {
            HabilitaEdicaoContainer(w, habilitar);
            continue;
        }
        // More classes pass this test than HabilitaEdicao accepts: a QSpinBox gets there and stays
        // unchanged.
        if (isCustomEdit(w) || qobject_cast<DBLookupComboBox*>(w) || qobject_cast<DBComboBox*>(w))
            HabilitaEdicao(w, habilitar);
        else if (auto* group = qobject_cast<DBRadioGroup*>(w))
            group->setReadOnly(!habilitar);
        else if (qobject_cast<QPushButton*>(w) || qobject_cast<SpeedButton*>(w) || qobject_cast<RadioGroup*>(w)
                 || qobject_cast<QCheckBox*>(w))
            w->setEnabled(habilitar);
    }
}

void HabilitaEdicao(QWidget* control, bool editavel)
{
    if (!control
        || !isExactly<QLineEdit, DBEdit, QPlainTextEdit, DBMemo, DateEdit, DBDateEdit, DBLookupComboBox, DBCalcEdit,
                      DBComboBox>(control))
        return;
    if (editavel) {
        control->setEnabled(true);
        setReadOnly(control, false);
        control->setFocusPolicy(Qt::StrongFocus);
        setBackground(control, Qt::white);
        return;
    }
    setReadOnly(control, true);
    const bool memo = isExactly<QPlainTextEdit, DBMemo>(control);
    // ClickFocus takes the edit out of the tab order but still lets a click focus it.
    control->setFocusPolicy(memo ? Qt::StrongFocus : Qt::ClickFocus);
    setBackground(control, QColor::fromRgb(kMenuColor));
}

void DefineCorFundo(QWidget* control, unsigned rgb)
{
    if (control)
        setBackground(control, QColor::fromRgb(rgb));
}

void CorPorHabilitacao(QWidget* control)
{
    // The colour is chosen once, so call this after changing the enabled state. A disabled parent
    // also counts as disabled.
    if (control)
        DefineCorFundo(control, control->isEnabled() ? kWindowColor : kBtnFaceColor);
}

void HabilitaEdicaoControle(QWidget* control, bool editavel)
{
    HabilitaEdicao(control, editavel);
}

void OrdenaBotoesBarra(QWidget* bar)
{
    const QList<QWidget*> controls = controlsOf(bar);
    int left = 0;
    // Buttons 20, 30 and 25 wide with tags 1, 0 and 2 land at 30, 0 and 50. A tag equal to or
    // above the number of controls is never reached.
    for (int tag = 0; tag < controls.size(); ++tag) {
        for (QWidget* w : controls) {
            if (tagOf(w) != tag)
                continue;
            // isHidden() rather than isVisible(), which would be false for every button while the
            // bar itself is not on screen.
            if (!w->isHidden()) {
                w->move(left, w->y());
                left += w->width();
            }
            // Stops at the first control with the tag, even a hidden one; others sharing it are
            // not moved.
            break;
        }
    }
}
