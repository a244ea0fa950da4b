// Values of the database session, read through "Data_Base". Database errors propagate.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

/// The database user of the session (USER).
QString UsuarioBanco();
/// The database's numeric id of that user (UID).
qint64 CodigoUsuarioBanco();
/// The session's current company (KORVA.PKG_KORVA.Get_Empresa) as an integer; null when none is set.
QVariant EmpresaAtual();
/// The database server's date and time (SYSDATE); raises DbError when it cannot be read.
QDateTime DataHoraServidor();
/// The next value of the sequence nome (blanks around it removed). Every failure raises a
/// KorvaError "Sequence <nome> não existe!" in place of the database's message. nome is
/// statement text written by the program.
double ProximaSequencia(const QString& nome);
