// Payment types of a liquidation in the demo. The data the editor's detail panels are drawn on through
// "korva-host janela" (keys 9450 to 9457), and the step (keys 9430 to 9449) in which title LIQ-9437 of
// 1.000,00 of the editor demo's client 9412 is spread through the editor over a bank type (300,00), a
// cheque type with two cheques (400,00; the first one's CMC-7 line typed into "Código Barra") and an
// offset against the client's payable 9438 (300,00); the rows written are printed and the editor is
// drawn on each panel.
#pragma once

#include <QString>

#include <functional>

class KorvaLibrary;
class TF_Liquidacao_Titulo_Detalhe;
class QTextStream;
struct sqlite3;

namespace DemoLiquidacaoTipos {

/// Account 9452 "Movimento Pampa" (reais) with historico 9451 of credit species 9450, the default
/// account of the bank type 9413; payment types 9453 "Entrega de grãos" (D, grain), 9454
/// "Comprovante de retenção" (R) and 9455 "Cancelamento" (N); supplier 9456 with its warehouse 9457.
/// Needs the editor's demo (DemoLiquidacaoEditor) first. Once per database.
void semeia(sqlite3* db);

/// Title LIQ-9437, the payable 9438 of client 9412 taken as supplier, the conversion (9430) and offset
/// (9431) types, the species of cheques, conversions and promissory notes, and the editor demo's data
/// (once per database).
void semeiaItens(sqlite3* db);

/// How the step spreads an editor's titles; the posting demo spreads its own titles the same way.
struct Espalhamento
{
    double banco = 0;    ///< the bank type 9413's value
    QString cmc7;        ///< the first cheque's CMC-7 line (bank 341, agency 9443)
    double primeiro = 0; ///< the first cheque's value; the second takes the rest of the type's 400,00
    QString segundo;     ///< the second cheque's number (bank 237, agency 3120, account 77812)
};

/// Through the editor's handlers: the bank type, the cheque type 9414 (400,00) with its two cheques
/// and the offset type 9431 over every open payable of the titles' customer. painelPronto is called
/// with "Banco", "Cheques" and "TitulosPagar" as each panel is filled.
void espalha(TF_Liquidacao_Titulo_Detalhe& editor, const Espalhamento& e, const std::function<void(const char*)>& painelPronto);

/// False when a step failed.
bool executa(sqlite3* db, KorvaLibrary& library, const QString& pasta, QTextStream& out);

} // namespace DemoLiquidacaoTipos
