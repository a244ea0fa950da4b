/*
 * Turns the rows of a dataset into CSV text. Grava opens a QSaveFile and passes it to Escreve,
 * which writes the mark, the header and then the rows through the helper grava. A failed write
 * comes back as false, with the device's error text when the caller gave a pointer for it. One
 * column table drives both header and cells, so the two keep the same order.
 */
#include "receivables/CsvTitulosReceber.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QIODevice>
#include <QSaveFile>

namespace CsvTitulosReceber {

namespace {

enum class Forma { Texto, Valor };

struct Coluna
{
    const char* titulo;
    const char* campo;
    Forma forma;
};
constexpr Coluna kColunas[] = {
    {"Empresa", "codigo_empresa", Forma::Texto},
    {"Chave", "CHAVE", Forma::Texto},
    {"Espécie", "codigo_especie", Forma::Texto},
    {"Titulo", "numero_titulo", Forma::Texto},
    {"Descrição", "descricao_titulo", Forma::Texto},
    {"Cliente", "codigo_cliente", Forma::Texto},
    {"Empenho", "codigo_empenho", Forma::Texto},
    {"Emissão", "data_emissao", Forma::Texto},
    {"Vencimento", "data_vencimento", Forma::Texto},
    {"Vencimento Original", "data_vencimento_original", Forma::Texto},
    {"Valor", "valor", Forma::Valor},
    {"Data Baixa", "data_baixa", Forma::Texto},
    {"Valor Baixa", "valor_recebido", Forma::Valor},
    {"Tipo Baixa", "codigo_tipo_baixa", Forma::Texto},
    {"Espécie Cobrança", "descricao_especie_cobranca", Forma::Texto},
};

bool grava(QIODevice& saida, const QString& linha, QString* erro)
{
    // The comparison is in bytes after encoding, not in characters, and a short write counts as a
    // failure.
    const QByteArray bytes = linha.toUtf8() + "\r\n";
    if (saida.write(bytes) == bytes.size())
        return true;
    if (erro)
        *erro = saida.errorString();
    return false;
}

} // namespace

QString Campo(const QString& texto)
{
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n'))
        && !texto.contains(QLatin1Char('\r')))
        return texto;
    // Inner quotes are doubled before the outer pair goes on: the text a"b comes out as "a""b".
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

bool Escreve(DataSet& titulos, QIODevice& saida, QString* erro)
{
    QStringList cabecalho;
    std::vector<std::pair<Field*, Forma>> campos;
    // The fields are looked up once, before the first byte is written, and reused for each row.
    for (const Coluna& c : kColunas) {
        cabecalho << Campo(QString::fromUtf8(c.titulo));
        campos.emplace_back(&titulos.FieldByName(QLatin1String(c.campo)), c.forma);
    }
    static const char kBom[] = "\xEF\xBB\xBF";
    // The length is given because the literal also holds a terminating zero, which must not reach
    // the file.
    if (saida.write(kBom, 3) != 3) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    if (!grava(saida, cabecalho.join(QLatin1Char(',')), erro))
        return false;
    QStringList linha;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        linha.clear();
        for (const auto& [campo, forma] : campos)
            // Amounts with a point for the decimals, whatever the locale.
            linha << (forma == Forma::Valor ? QString::number(campo->AsFloat(), 'f', 2) : Campo(campo->DisplayText()));
        if (!grava(saida, linha.join(QLatin1Char(',')), erro))
            return false;
    }
    return true;
}

bool Grava(DataSet& titulos, const QString& arquivo, QString* erro)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    if (!Escreve(titulos, saida, erro)) {
        saida.cancelWriting();
        return false;
    }
    // The target name gets the new contents only here, and errors from buffered writes can still
    // surface.
    if (!saida.commit()) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    return true;
}

} // namespace CsvTitulosReceber
