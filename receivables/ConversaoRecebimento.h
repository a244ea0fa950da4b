// What the settled-receipts list does with a receipt conversion: undo it, and print its notes.
#pragma once

#include <QList>
#include <QtGlobal>

class Database;
class QWidget;

/// Undoes the conversion: the receipts that settled its origins are deleted (the origins reopen), then
/// its destination titles, items and header. A destination with receipts of its own raises, and
/// nothing is changed. Runs in the caller's transaction and commits nothing. True when the conversion
/// existed.
bool CancelaConversaoRecebimento(Database& db, qint64 sequencialConversao);

/// The promissory notes of the titles, through key 0 of the IN-clause table, previewed.
void ImprimeNotasPromissorias(QWidget* parent, const QList<qint64>& titulos);
/// The notes of the conversion's destination titles, previewed.
void ImprimeNotasConversao(QWidget* parent, qint64 sequencialConversao);
