// The written-file check: reads a remittance file back and compares it with the layout of the
// paying bank (record lengths, headers, trailer, record count, amount total).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

struct RemittanceCheckInput
{
    int banco = 0;
    QString leiaute;       // the bank registry's layout name ("CNAB 240", "CNAB 500", ...)
    double totalGerado = 0;
    double totalPagar = 0;
    double qtdeGerada = 0;
    double qtdeEnviar = 0;
    double qtdeDetalhes = 0;
};

/// What the check verifies for a bank and layout.
struct RemittanceCheckRules
{
    enum class Header { None, Cnab240, Pos500, Pos320 };
    enum class Trailer { None, Pos8Final, Pos8Line, Pos500, Pos320, Trl };
    enum class Count { None, Difference, DifferenceFirst, Lines, Sum };
    int recordLength = 0;
    int trailerLength = 0; // Citibank "TRL" records
    Header header = Header::None;
    Trailer trailer = Trailer::None;
    Count count = Count::None;

    static RemittanceCheckRules forBank(int banco, const QString& leiaute);
};

/// Checks the file's bytes; each failure's message goes to report, in order. Returns false when
/// any check failed. A checked position that does not hold a whole number raises KorvaError.
bool checkRemittanceFile(const QByteArray& file,
                         const RemittanceCheckInput& input,
                         const std::function<void(const QString&)>& report);
