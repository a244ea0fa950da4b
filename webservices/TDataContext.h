// Collects the data objects created on this thread while it is current, and frees those nobody holds.
#pragma once

#include <QSet>

namespace korva::ws {

class TRemotable;

class TDataContext
{
public:
    /// Becomes the thread's current context (the previous one comes back when this one ends).
    TDataContext();
    /// Frees every collected object that no holder has taken; each frees its own tree.
    ~TDataContext();
    TDataContext(const TDataContext&) = delete;
    TDataContext& operator=(const TDataContext&) = delete;

    static TDataContext* current();
    int size() const { return int(m_objects.size()); }

private:
    friend class TRemotable;
    void add(TRemotable* object);
    void remove(TRemotable* object);

    QSet<TRemotable*> m_objects;
    TDataContext* m_previous;
};

} // namespace korva::ws
