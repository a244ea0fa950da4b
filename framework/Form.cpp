/*
 * Gives windows their common base: a margin-free layout, the base font, centring on the primary
 * screen and a hook run on each show.
 */
#include "framework/Form.h"

#include "framework/BaseFont.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

Form::Form(QWidget* parent) : QDialog(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setFont(BaseFont());
}

QFont BaseFont()
{
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

void Form::setModalResult(int result)
{
    // Only a modal window has a caller waiting in exec() for the result; otherwise the value is
    // dropped.
    if (isModal())
        done(result);
    else
        close();
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window, and must not run FormShow again.
    if (event->spontaneous())
        return;
    if (!m_centred) {
        // Later shows keep the position the user chose.
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    FormShow();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // A dialog would reject on Esc; these windows close only through their own exit handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
