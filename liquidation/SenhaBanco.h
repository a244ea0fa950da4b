// The cash-register dialogs re-check the cashier: the typed password must open a second connection
// to the same database as the session user.
#pragma once

class QLineEdit;

/// True when the typed password (lower case) logs the session user on; the connection is closed at
/// once and the field cleared, so the password is kept nowhere. Any failure counts as refused.
bool SenhaBancoConfere(QLineEdit* edtSenha);
