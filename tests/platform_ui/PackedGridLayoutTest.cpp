// A two-column grid filled by its visible items only: hiding one moves the next ones up, showing it puts
// them back, and the grid asks for the room of what it shows.
#include "platform/ui/PackedGridLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Fills a two-column PackedGridLayout with widgets of one fixed size, hides some and compares each
// visible widget's position with the place computed from these sizes and gaps. The first test runs
// the layout by hand on a window that is not shown and also checks the size hint. The second hides
// and shows an item in a visible window.
constexpr int kLargura = 100, kAltura = 20, kEspacoH = 6, kEspacoV = 4;

struct Grade
{
    QWidget janela;
    // Built on janela, so janela must be declared first; the window owns the layout and the
    // widgets added to it.
    PackedGridLayout* layout = new PackedGridLayout(2, &janela);
    std::vector<QWidget*> itens;

    explicit Grade(int n)
    {
        // Without margins, place 0 sits exactly at (0, 0), as lugar() assumes.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setHorizontalSpacing(kEspacoH);
        layout->setVerticalSpacing(kEspacoV);
        for (int i = 0; i < n; ++i) {
            auto* w = new QWidget;
            w->setFixedSize(kLargura, kAltura);
            layout->addWidget(w);
            itens.push_back(w);
        }
        janela.resize(400, 300);
    }
    void arranja() { layout->setGeometry(janela.rect()); }
    /// Top-left corner of place k (reading order, two a row).
    static QPoint lugar(int k) { return {(k % 2) * (kLargura + kEspacoH), (k / 2) * (kAltura + kEspacoV)}; }
};

TEST(PackedGridLayout, VisibleItemsFillThePlacesInOrder)
{
    struct Caso
    {
        const char* nome;
        std::set<int> escondidos;
    } casos[] = {
        {"all shown", {}},
        {"first hidden", {0}},
        {"a right-hand one hidden", {1}},
        {"a whole row hidden", {2, 3}},
        {"every other one hidden", {0, 2, 4}},
        {"the last hidden", {4}},
        {"all hidden", {0, 1, 2, 3, 4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Grade g(5);
        for (int i : c.escondidos)
            g.itens[size_t(i)]->hide();
        g.arranja();
        // k counts the visible items met so far. With item 0 hidden, items 1 to 4 are expected in
        // places 0 to 3.
        int k = 0;
        for (int i = 0; i < 5; ++i)
            if (!c.escondidos.count(i)) {
                EXPECT_EQ(g.itens[size_t(i)]->geometry(), QRect(Grade::lugar(k), QSize(kLargura, kAltura))) << i;
                ++k;
            }
        // Rounds up: five visible items need three rows, so the height is 3 * 20 + 2 * 4 = 68. The
        // width is 206 with two or more items and 100 with one.
        const int linhas = (k + 1) / 2;
        EXPECT_EQ(g.layout->sizeHint(),
                  k == 0 ? QSize(0, 0)
                         : QSize(k == 1 ? kLargura : 2 * kLargura + kEspacoH,
                                 linhas * kAltura + (linhas - 1) * kEspacoV));
    }
}

TEST(PackedGridLayout, ShowingAnItemAgainPutsItBackInItsPlace)
{
    Grade g(4);
    g.janela.show();
    g.itens[1]->hide();
    g.janela.layout()->activate();
    EXPECT_EQ(g.itens[2]->pos(), Grade::lugar(1)) << "moved up while the other is hidden";
    g.itens[1]->show();
    g.janela.layout()->activate();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g.itens[size_t(i)]->pos(), Grade::lugar(i)) << i;
}

} // namespace
