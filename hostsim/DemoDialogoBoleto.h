// The demo's part for the boleto issue dialog: a view with the updated value and its reprint, and an
// account and collection species approved for boletos whose wallet's protest days change afterwards, and
// the e-mail button, and a title of an account registered through the boleto service.
#pragma once

class KorvaLibrary;
class QString;
class QTextStream;
struct sqlite3;

namespace DemoDialogoBoleto {

/// Runs the dialog's handlers in korva-host over demo titles 9401 to 9404, created for it (the boletos' files
/// copied to pasta), prints the rows written and draws TF_Titulo_Receber_Novo_Detalhe_Boleto.png
/// there; false when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoDialogoBoleto
