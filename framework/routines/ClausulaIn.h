// The IN-clause work table KORVA.CLAUSULA_IN: key lists that statements read as sub-selects,
// e.g. "IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)". The table is private to each
// connection, so sessions filling the same key never see each other's rows.
#pragma once

#include <QVariant>

/// Deletes every row of the key. Database errors propagate.
void LimpaClausulaIn(int chave);
/// Inserts one row of the key with valor in the column of its type: integers of 8 bits unsigned,
/// 16 and 32 bits signed and floating-point numbers in NUMERO, QDate/QDateTime in DATA, QString in
/// CARACTER. Any other type (null, invalid, bool, 8-bit signed, unsigned wider than 8 bits, 64-bit
/// integers, byte arrays, ...) raises KorvaError "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(int chave, const QVariant& valor);
