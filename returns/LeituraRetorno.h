// The steps every reader shares: the grid emptied, the file read (as Latin-1) and counted, the
// window repainted, the remittance warning, the mode and its caption, and the end of the reading.
#pragma once

#include "platform/db/PlainRow.h"
#include "returns/RegistroRetorno.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <utility>
#include <vector>

class Field;
class Query;
class TF_Processar_Retorno;

namespace TextoModo {
inline const QString pagamentos = QStringLiteral("Confirmação de Pagamentos");
inline const QString agendamento = QStringLiteral("Confirmação de Agendamento");
inline const QString consistencia = QStringLiteral("Consistência de Arquivo");
} // namespace TextoModo

class LeituraRetorno
{
public:
    /// Empties the grid, then counts the lines of the file named in Edit2 and repaints the window. A
    /// path that cannot be opened raises, the grid already empty.
    explicit LeituraRetorno(TF_Processar_Retorno** janela);
    /// The grid's controls see the rows once, when the reading ends.
    ~LeituraRetorno();
    LeituraRetorno(const LeituraRetorno&) = delete;
    LeituraRetorno& operator=(const LeituraRetorno&) = delete;

    /// The window, read from the host's variable at each use.
    TF_Processar_Retorno& janela() const { return **m_janela; }
    Query& grade() const;
    /// A grid column and what the row being written put in it, as the row holds it.
    struct Coluna
    {
        enum class Valor { Outro, Nulo, Numero, Texto, Bytes };
        /// What the field's type makes of a write, taken once when the column is first named.
        enum class Tipo : quint8 { Numero, Texto, Data, Outro };
        const char* nome = nullptr;
        Field* campo = nullptr;
        Tipo tipo = Tipo::Outro;
        /// A number (Float/Currency) or a text (String/Memo) is stored as written.
        bool guardaNumero = false;
        bool guardaTexto = false;
        /// The field's width for texts; 0 for none.
        int tamanho = 0;
        /// The row the value below belongs to (LinhaRetorno's serial); 0 for none.
        quint64 linha = 0;
        Valor valor = Valor::Outro;
        double numero = 0;
        QString texto;
        /// Latin-1 bytes of the row's record (valid while the row is written); with a Numero, the
        /// digits it was read from, when it was read from digits alone (else empty).
        QByteArrayView bytes;
    };
    /// The grid's column named by a literal or static text, looked up once per reading.
    Coluna& coluna(const char* nome)
    {
        Coluna& c = m_colunas[posicao(nome)];
        return c.nome == nome ? c : procura(nome);
    }
    /// The values of the row being written when the grid takes rows without editing them (nothing
    /// of the grid runs or checks anything per field or per row); null otherwise.
    PlainRow* linhaDireta() { return m_direta ? &m_linhaDireta : nullptr; }
    /// A serial for each row written, never 0.
    quint64 novaLinha() { return ++m_linhas; }
    /// The text of a field's bytes; short codes (up to 8 bytes) share one text per reading.
    QString texto(QByteArrayView bytes);

    /// The number of lines of the file.
    int contagem() const { return m_contagem; }
    /// The first line; an empty line 1 when the file has none.
    const RegistroRetorno& primeira() const { return m_primeira; }
    /// The lines in file order, the first included, one at a time: a record stays valid until the
    /// next call. Null after the last line.
    const RegistroRetorno* proxima();
    /// Passes over n lines.
    void pula(int n);

    /// The warning for a remittance file given where a return was expected.
    static void avisoRemessa();
    /// ModoRetorno and the caption of Label8.
    void modo(int modo, const QString& legenda);
    /// The grid on its first row, b_processa enabled or not.
    void termina(bool habilita);

private:
    /// Where a name's search in the table starts.
    static size_t posicao(const char* nome)
    {
        return static_cast<size_t>((reinterpret_cast<quintptr>(nome) >> 1) * 0x9E3779B97F4A7C15ull >> 57) % kColunas;
    }
    Coluna& procura(const char* nome);
    /// More of the file behind what is left of the block; false at its end.
    bool leBloco();

    TF_Processar_Retorno** m_janela;
    Query* m_grade = nullptr;
    // Every record names the same few columns: their texts' addresses key an open table.
    static constexpr size_t kColunas = 128;
    std::array<Coluna, kColunas> m_colunas{};
    int m_ocupadas = 0;
    /// A name past the table's room: looked up each time, its values not kept.
    Coluna m_avulsa;
    quint64 m_linhas = 0;
    bool m_direta = false;
    PlainRow m_linhaDireta;
    // Codes (occurrences, agencies, digits) repeat from record to record.
    struct Curto
    {
        quint64 chave = 0;
        QString texto;
    };
    std::array<Curto, 256> m_curtos{};
    // The file goes through one block at a time: a return of a million records is read without
    // holding it whole (its records become grid rows as they are read).
    QFile m_arquivo;
    QByteArray m_bloco;
    qsizetype m_inicio = 0;
    bool m_fim = false;
    int m_lidas = 0;
    int m_contagem = 0;
    QByteArray m_textoPrimeira;
    RegistroRetorno m_primeira{QByteArrayView(), 1};
    RegistroRetorno m_atual{QByteArrayView(), 0};
};
