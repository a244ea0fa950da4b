#include "platform/db/CellStore.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Fresh memory is mapped in one call rather than one page fault per 4 KB as the rows are written:
// under virtualisation a fault costs far more than the page's zeroing, and a large result faults
// hundreds of thousands of times. Where the system cannot, the pages fault in as before.
void mapNow(void* memory, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t kPage = 4096;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(memory) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(kPage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(memory);
    Q_UNUSED(bytes);
#endif
}

// Blocks and pages of closed datasets, kept for the next open on the same thread: a dataset that
// is opened again (a refresh, a window's search) then writes into memory already mapped instead
// of faulting fresh pages in for every row. Bounded, so a large result does not stay resident.
struct Spare
{
    static constexpr size_t kMaxBytes = size_t(32) << 20;
    std::vector<std::unique_ptr<CellStore::Cell[]>> blocks;
    std::vector<std::unique_ptr<char[]>> pages;
    size_t bytes = 0;
    ~Spare();
};

// A store destroyed after its thread's spares (a static dataset at exit) just frees its memory.
thread_local bool spareGone = false;
thread_local Spare spare;

Spare::~Spare()
{
    spareGone = true;
}

} // namespace

size_t CellStore::spareBytes()
{
    return spareGone ? 0 : spare.bytes;
}

std::unique_ptr<CellStore::Cell[]> CellStore::newBlock()
{
    if (!spareGone && !spare.blocks.empty()) {
        auto block = std::move(spare.blocks.back());
        spare.blocks.pop_back();
        spare.bytes -= kBlockCells * sizeof(Cell);
        return block;
    }
    auto block = std::make_unique_for_overwrite<Cell[]>(kBlockCells);
    mapNow(block.get(), kBlockCells * sizeof(Cell));
    return block;
}

CellStore::Cell* CellStore::reserveInNewBlock(size_t cells)
{
    if (cells > kBlockCells)
        throw std::length_error("CellStore: row wider than a block");
    m_size = m_blocks.size() * kBlockCells;
    m_blocks.push_back(newBlock());
    return m_blocks.back().get();
}

quint64 CellStore::keep(const char* data, size_t bytes)
{
    if (bytes > kPageBytes / 4) {
        // A large value gets a page of its own; the page being filled stays as it is.
        auto page = std::make_unique_for_overwrite<char[]>(bytes);
        std::memcpy(page.get(), data, bytes);
        m_pages.push_back(std::move(page));
        return static_cast<quint64>(m_pages.size() - 1) << 32;
    }
    if (m_fillPage == kNone || m_pageUsed + bytes > kPageBytes) {
        if (!spareGone && !spare.pages.empty()) {
            m_pages.push_back(std::move(spare.pages.back()));
            spare.pages.pop_back();
            spare.bytes -= kPageBytes;
        } else {
            m_pages.push_back(std::make_unique_for_overwrite<char[]>(kPageBytes));
            mapNow(m_pages.back().get(), kPageBytes);
        }
        m_standardPages.push_back(m_pages.size() - 1);
        m_fillPage = m_pages.size() - 1;
        m_pageUsed = 0;
    }
    if (bytes > 0)
        std::memcpy(m_pages[m_fillPage].get() + m_pageUsed, data, bytes);
    const quint64 offset = (static_cast<quint64>(m_fillPage) << 32) | m_pageUsed;
    m_pageUsed += bytes;
    return offset;
}

CellStore::~CellStore()
{
    clear();
}

void CellStore::clear()
{
    if (spareGone) {
        m_blocks.clear();
        m_standardPages.clear();
    }
    for (auto& block : m_blocks) {
        if (spare.bytes + kBlockCells * sizeof(Cell) > Spare::kMaxBytes)
            break;
        spare.bytes += kBlockCells * sizeof(Cell);
        spare.blocks.push_back(std::move(block));
    }
    for (size_t page : m_standardPages) {
        if (spare.bytes + kPageBytes > Spare::kMaxBytes)
            break;
        spare.bytes += kPageBytes;
        spare.pages.push_back(std::move(m_pages[page]));
    }
    m_standardPages.clear();
    m_blocks.clear();
    m_size = 0;
    m_pages.clear();
    m_fillPage = kNone;
    m_pageUsed = 0;
}
