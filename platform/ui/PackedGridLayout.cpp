/*
 * Places the non-empty items row by row in a fixed number of columns. The size queries and
 * setGeometry all start from arranja, which works out the visible items, column widths and row
 * heights afresh, so hiding an item needs no bookkeeping here. Items stay in insertion order, and
 * changing the list or the spacing invalidates the layout.
 */
#include "platform/ui/PackedGridLayout.h"

#include <QWidget>

#include <algorithm>
#include <numeric>

// At least one column, because arranja divides by this number.
PackedGridLayout::PackedGridLayout(int colunas, QWidget* parent) : QLayout(parent), m_colunas(std::max(1, colunas))
{
}

// The layout owns its items and must delete them itself; takeAt returns null once the list is
// empty, which ends the loop.
PackedGridLayout::~PackedGridLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void PackedGridLayout::setHorizontalSpacing(int espaco)
{
    m_espacoH = espaco;
    invalidate();
}

void PackedGridLayout::setVerticalSpacing(int espaco)
{
    m_espacoV = espaco;
    invalidate();
}

void PackedGridLayout::addItem(QLayoutItem* item)
{
    m_itens.append(item);
    invalidate();
}

int PackedGridLayout::count() const
{
    return int(m_itens.size());
}

QLayoutItem* PackedGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_itens.size() ? m_itens.at(index) : nullptr;
}

QLayoutItem* PackedGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_itens.size())
        return nullptr;
    QLayoutItem* item = m_itens.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations PackedGridLayout::expandingDirections() const
{
    return {};
}

PackedGridLayout::Arranjo PackedGridLayout::arranja(bool minimo) const
{
    Arranjo a;
    for (QLayoutItem* item : m_itens)
        if (!item->isEmpty()) // a hidden widget's item is empty
            a.itens.push_back(item);
    const int n = int(a.itens.size());
    // Only columns in use get a width: 2 items in 3 columns give 2 widths.
    a.larguras.assign(size_t(std::min(n, m_colunas)), 0);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    a.alturas.assign(size_t((n + m_colunas - 1) / m_colunas), 0);
    for (int i = 0; i < n; ++i) {
        const QSize t = minimo ? a.itens[size_t(i)]->minimumSize() : a.itens[size_t(i)]->sizeHint();
        int& largura = a.larguras[size_t(i % m_colunas)];
        int& altura = a.alturas[size_t(i / m_colunas)];
        largura = std::max(largura, t.width());
        altura = std::max(altura, t.height());
    }
    return a;
}

QSize PackedGridLayout::tamanho(bool minimo) const
{
    const Arranjo a = arranja(minimo);
    const auto soma = [](const std::vector<int>& v, int espaco) {
        // Spacing goes between neighbours only: widths 50 and 30 with spacing 6 give 86. The empty
        // case comes first because size() - 1 would wrap around at zero.
        return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0) + espaco * int(v.size() - 1);
    };
    const QMargins m = contentsMargins();
    return {soma(a.larguras, m_espacoH) + m.left() + m.right(), soma(a.alturas, m_espacoV) + m.top() + m.bottom()};
}

QSize PackedGridLayout::sizeHint() const
{
    return tamanho(false);
}

QSize PackedGridLayout::minimumSize() const
{
    return tamanho(true);
}

void PackedGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // Cells take their preferred sizes whatever the rectangle: extra room stays free at the right
    // and bottom.
    const Arranjo a = arranja(false);
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.top();
    for (size_t linha = 0; linha < a.alturas.size(); ++linha) {
        int x = area.left();
        for (size_t coluna = 0; coluna < a.larguras.size(); ++coluna) {
            const size_t i = linha * size_t(m_colunas) + coluna;
            if (i >= a.itens.size())
                break;
            a.itens[i]->setGeometry(QRect(x, y, a.larguras[coluna], a.alturas[linha]));
            x += a.larguras[coluna] + m_espacoH;
        }
        y += a.alturas[linha] + m_espacoV;
    }
}
