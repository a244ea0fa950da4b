/*
 * Keeps one process-wide map from window name to factory and builds a window on demand by running
 * the factory stored under its name. It also supplies a ready-made routine for dropping a query's
 * pending edits.
 */
#include "framework/RegistroJanelas.h"

#include "platform/db/Query.h"

#include <QWidget>

#include <map>

namespace {
std::map<QString, FabricaJanela>& registro()
{
    // Built on the first call, so a registration made during static initialization finds the map
    // ready.
    static std::map<QString, FabricaJanela> janelas;
    return janelas;
}
} // namespace

void RegistraJanela(const QString& nome, FabricaJanela fabrica)
{
    registro()[nome] = std::move(fabrica);
}

QStringList JanelasRegistradas()
{
    QStringList nomes;
    for (const auto& [nome, fabrica] : registro())
        nomes << nome;
    return nomes;
}

JanelaPreparada CriaJanelaRegistrada(const QString& nome)
{
    const auto it = registro().find(nome);
    if (it == registro().end())
        return {};
    return it->second();
}

std::function<void()> DescartaPendentes(Query* q)
{
    // Captures the bare pointer: q must outlive the returned function.
    return [q] {
        if (q->State() == dsEdit || q->State() == dsInsert)
            q->Cancel();
        if (q->Active())
            q->CancelUpdates();
    };
}
