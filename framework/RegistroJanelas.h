// The library's windows by class name, for the host simulator's "janela" command: each entry creates
// its window ready to show (owner window created, data opened, a current row chosen).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class Query;

/// A window made ready by its registry entry.
struct JanelaPreparada
{
    /// Owns everything the entry created; releasing it releases the window.
    std::unique_ptr<QWidget> dono;
    /// The window to show (dono itself, or a window dono owns).
    QWidget* janela = nullptr;
    /// Drops what is pending in the window's data, so that it closes without saving or asking.
    std::function<void()> descarta;
};

using FabricaJanela = std::function<JanelaPreparada()>;

/// A descarta for a window whose pending data is on q: an edit or insert cancelled, cached
/// changes dropped.
std::function<void()> DescartaPendentes(Query* q);

/// Adds or replaces an entry.
void RegistraJanela(const QString& nome, FabricaJanela fabrica);
/// The registered names, sorted.
QStringList JanelasRegistradas();
/// Creates the window of nome; nullopt-like empty result (janela null) when nome is not registered.
JanelaPreparada CriaJanelaRegistrada(const QString& nome);
