/*
 * Checks the bytes of a remittance file against the rules of one bank and layout, and against the
 * counts and totals in the input. forBank() picks the rules from two tables, and
 * checkRemittanceFile() then goes through line lengths, header, trailer, record count and amount
 * total in that order. Most failures are reported and the check goes on, but a wrong header ends
 * it at once. A position that is not numeric leaves through KorvaError from wholeAt(), without
 * passing through report.
 */
#include "remittance/RemittanceFileCheck.h"

#include "platform/core/Errors.h"

#include <QList>

namespace {

using Rules = RemittanceCheckRules;

// The rows of the choice of record length, first match wins.
struct LengthRow
{
    int banco;            // 0: any bank
    const char* leiaute;  // nullptr: any layout
    int recordLength;
    int trailerLength;
};
// Order matters: a bank's own row must stand before the rows for any bank. Bank 341 gets 240 even
// with "CNAB 400", because its row accepts any layout, while bank 237 with "CNAB 400" passes its
// two rows and ends at the general one with 400.
constexpr LengthRow kLengths[] = {
    {1, nullptr, 240, 0},      {237, "CNAB 500", 500, 0}, {237, "CNAB 240", 240, 0}, {341, nullptr, 240, 0},
    {356, nullptr, 240, 0},    {399, nullptr, 240, 0},    {409, nullptr, 320, 0},    {33, nullptr, 240, 0},
    {756, nullptr, 240, 0},    {0, "CNAB 240", 240, 0},   {745, nullptr, 600, 100},  {0, "CNAB 320", 320, 0},
    {0, "CNAB 400", 400, 0},   {0, "CNAB 500", 500, 0},   {0, "CNAB 600", 600, 0},
};

struct BankChecks
{
    int banco;
    const char* leiaute;
    Rules::Header header;
    Rules::Trailer trailer;
    Rules::Count count;
};
// A bank without a row here, such as 33 or 756, keeps None for header, trailer and count, so just
// line lengths and the amount total are checked.
constexpr BankChecks kChecks[] = {
    {1, nullptr, Rules::Header::Cnab240, Rules::Trailer::Pos8Final, Rules::Count::DifferenceFirst},
    {237, "CNAB 500", Rules::Header::Pos500, Rules::Trailer::Pos500, Rules::Count::Lines},
    {237, "CNAB 240", Rules::Header::Cnab240, Rules::Trailer::Pos8Line, Rules::Count::Difference},
    {341, nullptr, Rules::Header::Cnab240, Rules::Trailer::Pos8Line, Rules::Count::Difference},
    {356, nullptr, Rules::Header::Cnab240, Rules::Trailer::Pos8Line, Rules::Count::Difference},
    {399, nullptr, Rules::Header::Cnab240, Rules::Trailer::Pos8Final, Rules::Count::Difference},
    {409, nullptr, Rules::Header::Pos320, Rules::Trailer::Pos320, Rules::Count::Sum},
    {745, nullptr, Rules::Header::None, Rules::Trailer::Trl, Rules::Count::None},
};

bool matches(int banco, const char* leiaute, int rowBanco, const QString& layout)
{
    return (rowBanco == 0 || rowBanco == banco) && (!leiaute || layout == QLatin1String(leiaute));
}

const QString kRetry = QStringLiteral("Tente gerá-lo novamente!");

QString msgHeaderArquivo() { return QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!"); }
QString msgFinal()
{
    return QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
}
QString msgTrailerLinha(int linha)
{
    return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(linha);
}
QString msgFaltandoLinhas() { return QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!"); }
QString msgQuantidade(bool lancamentos)
{
    return (lancamentos ? QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,")
                        : QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,"))
           + QLatin1Char('\r') + QStringLiteral("não confere com a quantidade gerada!");
}

/// The file's lines without their ends (CR LF, LF or CR), as Latin-1 text.
QList<QByteArray> splitLines(const QByteArray& file)
{
    // Each end closes one line, so "A", CR LF, CR LF, "B" gives "A", an empty line and "B". An end
    // at the very end of the file adds no empty line, which keeps the last entry the trailer.
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = file.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = file[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(file.mid(start, i - start));
        if (c == '\r' && i + 1 < n && file[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(file.mid(start));
    return lines;
}

/// Positions from..from+count-1 (1-based) of a line read as a whole number; leading blanks are
/// allowed, anything else that is not a digit is a conversion error.
long long wholeAt(const QByteArray& line, int from, int count)
{
    // mid() returns less, or nothing, when the line is too short. "  12" gives 12; an empty or
    // all-blank part and "1 2" both raise the error. Callers ask for at most 15 digits, which fit
    // in long long.
    const QByteArray part = line.mid(from - 1, count);
    qsizetype i = 0;
    while (i < part.size() && part[i] == ' ')
        ++i;
    bool ok = i < part.size();
    long long v = 0;
    for (; i < part.size() && ok; ++i) {
        const char c = part[i];
        ok = c >= '0' && c <= '9';
        v = v * 10 + (c - '0');
    }
    if (!ok)
        throw KorvaError(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromLatin1(part)));
    return v;
}

} // namespace

RemittanceCheckRules RemittanceCheckRules::forBank(int banco, const QString& leiaute)
{
    // Without a matching row the defaults stay: the record length is 0, so the first line that is
    // not empty fails the length check.
    Rules r;
    for (const LengthRow& row : kLengths) {
        if (matches(banco, row.leiaute, row.banco, leiaute)) {
            r.recordLength = row.recordLength;
            r.trailerLength = row.trailerLength;
            break;
        }
    }
    for (const BankChecks& row : kChecks) {
        if (matches(banco, row.leiaute, row.banco, leiaute)) {
            r.header = row.header;
            r.trailer = row.trailer;
            r.count = row.count;
            break;
        }
    }
    return r;
}

bool checkRemittanceFile(const QByteArray& file,
                         const RemittanceCheckInput& in,
                         const std::function<void(const QString&)>& report)
{
    const Rules rules = Rules::forBank(in.banco, in.leiaute);
    const QList<QByteArray> lines = splitLines(file);
    bool ok = true;
    // Records the failure and reports it but does not stop the check; a caller that must stop
    // returns by itself.
    const auto fail = [&](const QString& message) {
        ok = false;
        report(message);
    };

    // Record lengths: the first line of the wrong length is reported, and the check goes on.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        int expected = rules.recordLength;
        // For this bank the length depends on the record's first three letters, and lines that
        // begin otherwise are not measured.
        if (in.banco == 745) {
            if (line.startsWith("PAY"))
                expected = rules.recordLength;
            else if (line.startsWith("TRL"))
                expected = rules.trailerLength;
            else
                continue;
        }
        if (line.size() != expected) {
            fail(QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).").arg(i + 1) + QLatin1Char('\r') + kRetry);
            break;
        }
    }

    // value() gives an empty line when the file has too few, so a missing header line ends in the
    // conversion error of wholeAt().
    const QByteArray first = lines.value(0);
    qsizetype next = 1; // lines the header check has read
    switch (rules.header) {
    case Rules::Header::None:
        break;
    case Rules::Header::Cnab240: {
        // The file header needs the bank number in positions 1 to 3 and 0 in position 8; the batch
        // header on the second line needs the same bank and 1 there.
        if (wholeAt(first, 1, 3) != in.banco || wholeAt(first, 8, 1) != 0) {
            fail(msgHeaderArquivo());
            return false;
        }
        const QByteArray second = lines.value(1);
        next = 2;
        if (wholeAt(second, 1, 3) != in.banco || wholeAt(second, 8, 1) != 1) {
            fail(QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!"));
            return false;
        }
        break;
    }
    case Rules::Header::Pos500:
        if (wholeAt(first, 1, 1) != 0 || wholeAt(first, 495, 6) != 1) {
            fail(msgHeaderArquivo());
            return false;
        }
        break;
    case Rules::Header::Pos320:
        if (wholeAt(first, 1, 1) != 0 || wholeAt(first, 315, 6) != 1) {
            fail(QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!"));
            return false;
        }
        break;
    }

    // The trailer: the file's last line. The numbered layouts read their positions from every
    // line this step passes.
    const int total = static_cast<int>(lines.size());
    const QByteArray last = lines.isEmpty() ? QByteArray() : lines.last();
    if (rules.trailer == Rules::Trailer::Pos500 || rules.trailer == Rules::Trailer::Pos320) {
        const int countAt = rules.trailer == Rules::Trailer::Pos500 ? 495 : 315;
        for (qsizetype i = next; i < lines.size(); ++i) {
            // The results are dropped on purpose: the calls are there to raise the error for a
            // line whose type or sequence number is not numeric.
            wholeAt(lines[i], 1, 1);
            wholeAt(lines[i], countAt, 6);
        }
        // The last line must be of type 9 and its sequence number must equal the number of lines:
        // in a file of 5 lines it holds 000005.
        if (wholeAt(last, 1, 1) != 9)
            fail(rules.trailer == Rules::Trailer::Pos500 ? msgFinal() : msgTrailerLinha(total));
        else if (wholeAt(last, countAt, 6) != total)
            fail(msgFaltandoLinhas());
    } else if (rules.trailer == Rules::Trailer::Pos8Final || rules.trailer == Rules::Trailer::Pos8Line) {
        if (wholeAt(last, 8, 1) != 9)
            fail(rules.trailer == Rules::Trailer::Pos8Final ? msgFinal() : msgTrailerLinha(total));
    } else if (rules.trailer == Rules::Trailer::Trl) {
        // Positions 4 to 18 count the lines before the trailer: with three lines and then the
        // trailer, total is 4 and the field must hold 3.
        if (!last.startsWith("TRL"))
            fail(msgTrailerLinha(total));
        else if (wholeAt(last, 4, 15) + 1 != total)
            fail(msgFaltandoLinhas());
    }

    switch (rules.count) {
    case Rules::Count::None:
        break;
    case Rules::Count::Difference:
    case Rules::Count::DifferenceFirst:
        // With qtdeEnviar 10 and qtdeGerada 2, qtdeDetalhes must be 8. The two cases differ in the
        // wording of the message alone.
        if (in.qtdeEnviar - in.qtdeGerada != in.qtdeDetalhes)
            fail(msgQuantidade(rules.count == Rules::Count::DifferenceFirst));
        break;
    case Rules::Count::Lines:
        // The header and trailer lines are taken off: 7 lines mean 5 details.
        if (total - 2 != in.qtdeDetalhes)
            fail(msgQuantidade(false));
        break;
    case Rules::Count::Sum:
        if (in.qtdeEnviar + in.qtdeGerada != in.qtdeDetalhes)
            fail(msgQuantidade(false));
        break;
    }

    // Comparing the texts with two decimals hides binary residue: 0.1 + 0.2 and 0.3 both read
    // "0.30".
    if (QString::number(in.totalGerado, 'f', 2) != QString::number(in.totalPagar, 'f', 2))
        fail(QStringLiteral("O Valor Total a Pagar não confere com a soma ") + QLatin1Char('\r')
             + QStringLiteral("dos valores de pagamento de cada título!"));
    return ok;
}
