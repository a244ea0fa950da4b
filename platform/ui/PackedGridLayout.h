// A grid of a fixed number of columns filled in order by its visible items only: hiding an item leaves
// no hole, the items after it move up one place, and showing it again puts it back.
#pragma once

#include <QLayout>
#include <QList>

#include <vector>

class PackedGridLayout : public QLayout
{
public:
    explicit PackedGridLayout(int colunas, QWidget* parent = nullptr);
    ~PackedGridLayout() override;

    void setHorizontalSpacing(int espaco);
    void setVerticalSpacing(int espaco);
    int horizontalSpacing() const { return m_espacoH; }
    int verticalSpacing() const { return m_espacoV; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override;

private:
    /// Visible items with their place; columns as wide as their widest item, rows as tall as their tallest.
    struct Arranjo
    {
        std::vector<QLayoutItem*> itens;
        std::vector<int> larguras, alturas;
    };
    Arranjo arranja(bool minimo) const;
    QSize tamanho(bool minimo) const;

    QList<QLayoutItem*> m_itens;
    int m_colunas;
    int m_espacoH = 6;
    int m_espacoV = 4;
};
