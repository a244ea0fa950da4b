// The goods-return demo: a new return reason, and returns of the demo invoice through the host's return
// window and the library's wizard (a plain return instructed and written off, one with an abatement on
// another sale, one with a payable title, a bonus order's return).
#pragma once

#include <QString>
#include <QTextStream>

class KorvaLibrary;
class ScriptedDialogs;
class TF_DevolucaoMercadoriaAssistente;
struct sqlite3;

namespace DemoDevolucoes {

/// The demo's returned invoices, orders, titles and instruction codes (keys 9621 to 9649); once.
void semeia(sqlite3* db);
/// Runs the returns once per database and prints the rows they wrote; the pictures go into pasta.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);
/// The wizard's reason page and page 0 as a clerk goes through them: the reason typed, forward, the
/// return recorded (both questions answered); a return not recorded is an error.
void motivoEGrava(TF_DevolucaoMercadoriaAssistente& a, ScriptedDialogs& dialogos, double motivo);
/// Draws TF_DevolucaoMercadoria (the host's window on the demo invoice) or TF_DevolucaoMercadoriaAssistente
/// (the wizard over it, a plain return) into png; false for another name.
bool desenha(sqlite3* db, const QString& nome, const QString& png);

} // namespace DemoDevolucoes
