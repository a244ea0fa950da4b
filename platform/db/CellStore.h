// The row cache of a dataset as read from the database: cells in fixed-size blocks and their text
// bytes in fixed-size pages. Reading a large query so never moves what was already read (a single
// growing vector copies every cell again each time it grows).
#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class CellStore
{
public:
    // Trivial on purpose: blocks are allocated without clearing and add() sets each cell.
    struct Cell
    {
        enum Type : quint8 { Null, Int, Real, Text, Blob } type;
        quint32 bytes;
        union {
            qint64 i;
            double d;
            quint64 offset; // where keep() put the bytes of a text or blob
        };
    };

    CellStore() = default;
    ~CellStore();
    CellStore(const CellStore&) = delete;
    CellStore& operator=(const CellStore&) = delete;

    /// A new null cell at the end.
    Cell& add()
    {
        if (m_size == m_blocks.size() * kBlockCells)
            m_blocks.push_back(newBlock());
        Cell& c = m_blocks[m_size / kBlockCells][m_size % kBlockCells];
        ++m_size;
        c = Cell{};
        return c;
    }
    /// Room for up to `cells` cells of one row side by side in one block, so that a row is read
    /// through one pointer: the row's cells are written through the result and counted by
    /// commit(). The end of a block too short for the row stays unused.
    Cell* reserve(size_t cells)
    {
        const size_t inBlock = m_size % kBlockCells;
        if (m_size == m_blocks.size() * kBlockCells || inBlock + cells > kBlockCells)
            return reserveInNewBlock(cells);
        return &m_blocks[m_size / kBlockCells][inBlock];
    }
    void commit(size_t cells) { m_size += cells; }
    /// Index just past the last cell (unused block ends included).
    size_t size() const { return m_size; }
    /// Memory of the cell blocks held (texts apart).
    size_t blockBytes() const { return m_blocks.size() * kBlockCells * sizeof(Cell); }
    const Cell& operator[](size_t i) const { return m_blocks[i / kBlockCells][i % kBlockCells]; }
    Cell& at(size_t i) { return m_blocks[i / kBlockCells][i % kBlockCells]; }

    /// Copies bytes into the pages; the result goes into Cell::offset.
    quint64 keep(const char* data, size_t bytes);
    const char* bytes(const Cell& c) const
    {
        return m_pages[static_cast<size_t>(c.offset >> 32)].get() + (c.offset & 0xffffffffu);
    }

    /// Gives every block and page back (to the thread's spares while they hold less than their bound).
    void clear();
    /// Memory the thread keeps for the next stores.
    static size_t spareBytes();

    static constexpr size_t kBlockCells = size_t(1) << 15;
    static constexpr size_t kPageBytes = size_t(1) << 20;

private:
    static std::unique_ptr<Cell[]> newBlock();
    Cell* reserveInNewBlock(size_t cells);

    std::vector<std::unique_ptr<Cell[]>> m_blocks;
    size_t m_size = 0;
    static constexpr size_t kNone = ~size_t(0);

    std::vector<std::unique_ptr<char[]>> m_pages;
    size_t m_fillPage = kNone; // the page small values go into
    std::vector<size_t> m_standardPages; // the pages of kPageBytes (large values have their own size)
    size_t m_pageUsed = 0;
};
