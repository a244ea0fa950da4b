#include "platform/db/CellStore.h"

#include <cstring>

quint64 CellStore::keep(const char* data, size_t bytes)
{
    if (bytes > kPageBytes / 4) {
        // A large value gets a page of its own; the page being filled stays as it is.
        auto page = std::make_unique<char[]>(bytes);
        std::memcpy(page.get(), data, bytes);
        m_pages.push_back(std::move(page));
        return static_cast<quint64>(m_pages.size() - 1) << 32;
    }
    if (m_fillPage == kNone || m_pageUsed + bytes > kPageBytes) {
        m_pages.push_back(std::make_unique<char[]>(kPageBytes));
        m_fillPage = m_pages.size() - 1;
        m_pageUsed = 0;
    }
    if (bytes > 0)
        std::memcpy(m_pages[m_fillPage].get() + m_pageUsed, data, bytes);
    const quint64 offset = (static_cast<quint64>(m_fillPage) << 32) | m_pageUsed;
    m_pageUsed += bytes;
    return offset;
}

void CellStore::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_pages.clear();
    m_fillPage = kNone;
    m_pageUsed = 0;
}
