/*
 * Keeps a label and an edit for each dataset row and rebuilds them all in recarrega when the
 * source, the field names, the data or the state change. Leaving a changed edit runs grava, which
 * moves the dataset to that row, posts the value and then emits ValorEditado. m_recarregando is
 * held during that write, so the signals it causes do not replace the edits while one is in use.
 * m_rotulos and m_valores run in parallel, indexed by row from 0.
 */
#include "platform/ui/CtrlGrid.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

CtrlGrid::CtrlGrid(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_area = new QScrollArea;
    m_area->setWidgetResizable(true);
    m_linhas = new QWidget;
    m_layout = new QVBoxLayout(m_linhas);
    m_layout->setContentsMargins(4, 2, 4, 2);
    m_layout->setSpacing(2);
    // This stretch stays last and takes the spare height, so a short list sits at the top.
    m_layout->addStretch(1);
    m_area->setWidget(m_linhas);
    l->addWidget(m_area);
    // The row height is an estimate from the font; it fixes the height of the view, and further
    // rows are reached by scrolling.
    const int linha = QFontMetrics(font()).height() + 14;
    m_area->setFixedHeight(kLinhas * linha + 8);
}

void CtrlGrid::setDataSource(DataSource* source)
{
    // Otherwise the former source would go on triggering rebuilds.
    if (m_fonte)
        disconnect(m_fonte, nullptr, this, nullptr);
    m_fonte = source;
    if (source) {
        connect(source, &DataSource::dataChanged, this, guarded([this] { recarrega(); }));
        connect(source, &DataSource::stateChanged, this, guarded([this] { recarrega(); }));
    }
    recarrega();
}

void CtrlGrid::setFields(const QString& campoRotulo, const QString& campoValor)
{
    m_rotulo = campoRotulo;
    m_valor = campoValor;
    recarrega();
}

void CtrlGrid::recarrega()
{
    if (m_recarregando)
        return;
    for (QLabel* r : m_rotulos)
        if (QWidget* w = r->parentWidget()) {
            // Deleting the row takes its label and edit with it, but only once control is back in
            // the event loop, so it is hidden now to leave the screen at once.
            w->hide();
            w->deleteLater();
        }
    m_rotulos.clear();
    m_valores.clear();
    DataSet* ds = m_fonte ? m_fonte->DataSet() : nullptr;
    if (!ds || !ds->Active() || m_rotulo.isEmpty())
        return;
    Field* rotulo = ds->FindField(m_rotulo);
    Field* valor = ds->FindField(m_valor);
    if (!rotulo || !valor)
        return;
    for (int i = 0; i < ds->RecordCount(); ++i) {
        auto* linha = new QWidget;
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* r = new QLabel(ds->DisplayTextAt(i, rotulo->Index()));
        r->setMinimumWidth(180);
        auto* e = new QLineEdit(ds->ValueAt(i, valor->Index()).toString());
        h->addWidget(r);
        h->addWidget(e, 1);
        // The position just before the final stretch keeps the rows in dataset order.
        m_layout->insertWidget(m_layout->count() - 1, linha);
        m_rotulos.push_back(r);
        m_valores.push_back(e);
        connect(e, &QLineEdit::editingFinished, this, guarded([this, i, e] {
                    // editingFinished also comes when nothing was typed. Clearing the flag before
                    // grava means that a second signal for the same change writes nothing.
                    if (e->isModified()) {
                        e->setModified(false);
                        grava(i);
                    }
                }));
    }
}

void CtrlGrid::grava(int linha)
{
    DataSet* ds = m_fonte ? m_fonte->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    m_recarregando = true;
    try {
        // Record numbers start at 1 and rows at 0. The dataset stays on this record afterwards.
        ds->setRecNo(linha + 1);
        ds->Edit();
        ds->FieldByName(m_valor).setAsString(m_valores.at(size_t(linha))->text());
        ds->Post();
    } catch (...) {
        // If the flag stayed set after a failure, recarrega would return early from then on.
        m_recarregando = false;
        throw;
    }
    m_recarregando = false;
    emit ValorEditado(linha);
}
