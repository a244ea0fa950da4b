// Month names and the parts of a date-time, as printed forms and file names use them.
#pragma once

#include <QDateTime>
#include <QString>

/// "Janeiro" to "Dezembro" for 1 to 12; an empty text for any other month.
QString NomeMes(int mes);

struct DataHoraDecomposta
{
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};

/// All zeros for an invalid date-time.
DataHoraDecomposta DecompoeDataHora(const QDateTime& data_hora);
