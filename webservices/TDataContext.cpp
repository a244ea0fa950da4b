#include "webservices/TDataContext.h"

#include "webservices/TRemotable.h"

namespace korva::ws {

namespace {
thread_local TDataContext* t_current = nullptr;
}

TDataContext::TDataContext() : m_previous(t_current) { t_current = this; }

TDataContext::~TDataContext()
{
    t_current = m_previous;
    // Deleting an object removes it, and everything it holds, from the set.
    while (!m_objects.isEmpty())
        delete *m_objects.begin();
}

TDataContext* TDataContext::current() { return t_current; }

void TDataContext::add(TRemotable* object)
{
    m_objects.insert(object);
    object->m_context = this;
}

void TDataContext::remove(TRemotable* object)
{
    m_objects.remove(object);
    object->m_context = nullptr;
}

} // namespace korva::ws
