// Values of the database session, read through "Data_Base".
#pragma once

#include <QDateTime>

/// The database server's date and time (SYSDATE); raises DbError when it cannot be read.
QDateTime DataHoraServidor();
