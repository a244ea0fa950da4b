// The steps every reader shares: the grid emptied, the file read (as Latin-1) and counted, the
// window repainted, the remittance warning, the mode and its caption, and the end of the reading.
#pragma once

#include "returns/RegistroRetorno.h"

#include <QByteArray>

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
    /// Empties the grid, then reads the file named in Edit2 and repaints the window. A path that
    /// cannot be opened raises, the grid already empty.
    explicit LeituraRetorno(TF_Processar_Retorno** janela);
    /// The grid's controls see the rows once, when the reading ends.
    ~LeituraRetorno();
    LeituraRetorno(const LeituraRetorno&) = delete;
    LeituraRetorno& operator=(const LeituraRetorno&) = delete;

    /// The window, read from the host's variable at each use.
    TF_Processar_Retorno& janela() const { return **m_janela; }
    Query& grade() const;
    /// The grid's column named by a literal or static text, looked up once per reading.
    Field& coluna(const char* nome);

    const std::vector<RegistroRetorno>& linhas() const { return m_linhas; }
    /// The number of lines of the file.
    int contagem() const { return static_cast<int>(m_linhas.size()); }

    /// The warning for a remittance file given where a return was expected.
    static void avisoRemessa();
    /// ModoRetorno and the caption of Label8.
    void modo(int modo, const QString& legenda);
    /// The grid on its first row, b_processa enabled or not.
    void termina(bool habilita);

private:
    TF_Processar_Retorno** m_janela;
    Query* m_grade = nullptr;
    std::vector<std::pair<const char*, Field*>> m_colunas;
    QByteArray m_bytes;
    std::vector<RegistroRetorno> m_linhas;
};
