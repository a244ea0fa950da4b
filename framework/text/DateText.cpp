/*
 * Turns a month number into its Portuguese name and splits a date-time into 16-bit fields; the two
 * functions are independent.
 */
#include "framework/text/DateText.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, 12> kMeses = {
    u"Janeiro",
    u"Fevereiro",
    u"Março",
    u"Abril",
    u"Maio",
    u"Junho",
    u"Julho",
    u"Agosto",
    u"Setembro",
    u"Outubro",
    u"Novembro",
    u"Dezembro",
};

} // namespace

QString NomeMes(int mes)
{
    // Guards the table index, which is one less than the month: 1 reads entry 0.
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf16(kMeses[mes - 1]);
}

DataHoraDecomposta DecompoeDataHora(const QDateTime& data_hora)
{
    // Without this, an invalid time would report -1 for its parts, which becomes 65535 in a
    // quint16.
    if (!data_hora.isValid())
        return {};
    const QDate d = data_hora.date();
    const QTime t = data_hora.time();
    return {
        .Ano = static_cast<quint16>(d.year()),
        .Mes = static_cast<quint16>(d.month()),
        .Dia = static_cast<quint16>(d.day()),
        .Hora = static_cast<quint16>(t.hour()),
        .Minuto = static_cast<quint16>(t.minute()),
        .Segundo = static_cast<quint16>(t.second()),
        .Milissegundo = static_cast<quint16>(t.msec()),
    };
}
