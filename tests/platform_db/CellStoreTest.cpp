// Row cache storage: memory of a closed dataset is reused by the next one, within a bound.
#include "platform/db/CellStore.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <set>
#include <vector>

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

/// How many of the whole pages inside [memory, memory + bytes) are mapped.
size_t residentPages(const void* memory, size_t bytes, size_t* pages)
{
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(memory) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(page - 1);
    *pages = (end - begin) / page;
    std::vector<unsigned char> in(*pages);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, in.data()) != 0)
        return 0;
    size_t n = 0;
    for (unsigned char c : in)
        n += c & 1;
    return n;
}

} // namespace

// A large result is written row after row into fresh memory: the store maps each new block and text
// page whole as it takes it, instead of taking a page fault for every 4 KB the rows reach.
TEST(CellStoreTest, FreshBlocksAndPagesAreMappedWholeWhenTaken)
{
    CellStore store;
    store.add();
    const char text[] = "x";
    const quint64 offset = store.keep(text, 1);
    size_t pages = 0;
    EXPECT_EQ(residentPages(&store.at(0), CellStore::kBlockCells * sizeof(CellStore::Cell), &pages), pages);
    EXPECT_GT(pages, size_t(100));
    CellStore::Cell c{};
    c.offset = offset;
    EXPECT_EQ(residentPages(store.bytes(c), CellStore::kPageBytes, &pages), pages);
    EXPECT_GT(pages, size_t(200));
}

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
