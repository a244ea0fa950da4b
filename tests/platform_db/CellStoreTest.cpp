// Row cache storage: memory of a closed dataset is reused by the next one, within a bound.
#include "platform/db/CellStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<const void*> fill(CellStore& store, size_t cells, size_t textBytes)
{
    std::set<const void*> blocks;
    const std::string text(100, 'x');
    for (size_t i = 0; i < cells; ++i) {
        CellStore::Cell& c = store.add();
        if (i % CellStore::kBlockCells == 0)
            blocks.insert(&c);
    }
    for (size_t done = 0; done < textBytes; done += text.size())
        store.keep(text.data(), text.size());
    return blocks;
}

} // namespace

TEST(CellStoreTest, ASecondStoreWritesIntoTheMemoryTheFirstGaveBack)
{
    std::set<const void*> first;
    {
        CellStore store;
        first = fill(store, 3 * CellStore::kBlockCells, 3 << 20);
    }
    const size_t kept = CellStore::spareBytes();
    EXPECT_GE(kept, 3 * CellStore::kBlockCells * sizeof(CellStore::Cell) + (size_t(3) << 20));

    CellStore next;
    EXPECT_EQ(fill(next, 3 * CellStore::kBlockCells, 0), first);
    // What the new store took is no longer spare; the pages stay for the next texts.
    EXPECT_EQ(CellStore::spareBytes(), kept - 3 * CellStore::kBlockCells * sizeof(CellStore::Cell));

    // A freshly reused cell starts null even though its block held older cells.
    next.clear();
    CellStore again;
    EXPECT_EQ(again.add().type, CellStore::Cell::Null);
}

TEST(CellStoreTest, AHugeResultIsNotKeptWhole)
{
    {
        CellStore store;
        fill(store, 200 * CellStore::kBlockCells, 64 << 20); // 100 MB of cells, 64 MB of text
    }
    EXPECT_LE(CellStore::spareBytes(), size_t(32) << 20);
    EXPECT_GT(CellStore::spareBytes(), size_t(0));
}
