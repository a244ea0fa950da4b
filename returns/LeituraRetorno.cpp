#include "returns/LeituraRetorno.h"

#include "host/TF_Processar_Retorno.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

LeituraRetorno::LeituraRetorno(TF_Processar_Retorno** variavel) : m_janela(variavel)
{
    // The design statement gives one row of empty values; the grid starts without it.
    Query& q = grade();
    q.Close();
    q.Open();
    if (!q.IsEmpty())
        q.Delete();

    const QString caminho = janela().Edit2->text();
    m_arquivo.setFileName(caminho);
    if (!m_arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, m_arquivo.errorString()));
    // The readers know the number of lines before the first record: one scan counts them, and keeps
    // the first line for the header checks.
    qint64 bytes = 0;
    char ultimo = '\n';
    bool primeiraInteira = false;
    while (leBloco()) {
        const char* d = m_bloco.constData();
        const qsizetype n = m_bloco.size();
        if (!primeiraInteira) {
            const qsizetype fim = m_bloco.indexOf('\n');
            m_textoPrimeira += m_bloco.left(fim < 0 ? n : fim);
            primeiraInteira = fim >= 0;
        }
        for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(d + n - p)))); ++p)
            ++m_contagem;
        bytes += n;
        ultimo = d[n - 1];
        m_inicio = n; // the block is done with; its room serves the next one
    }
    if (bytes > 0 && ultimo != '\n')
        ++m_contagem;
    if (m_contagem > 0) {
        if (m_textoPrimeira.endsWith('\r'))
            m_textoPrimeira.chop(1);
        m_primeira = RegistroRetorno(m_textoPrimeira, 1);
    }
    m_arquivo.seek(0);
    m_fim = false;
    m_bloco.resize(0);
    m_inicio = 0;
    janela().repaint();
    // A grid bound to the dataset would redraw for every appended row. Last, so that a reading that
    // never started leaves the controls as they were.
    q.DisableControls();
    m_grade = &q;
    m_direta = q.CanAppendPlainRows();
}

namespace {
constexpr qsizetype kBloco = qsizetype(1) << 22;
} // namespace

bool LeituraRetorno::leBloco()
{
    if (m_fim)
        return false;
    // The unread rest moves to the front of the same room: removing it from the front would move the
    // room's start instead, and every block would then need a fresh allocation, faulted in as it is read.
    const qsizetype resto = m_bloco.size() - m_inicio;
    if (m_bloco.capacity() < resto + kBloco)
        m_bloco.reserve(resto + kBloco + kBloco / 8);
    if (m_inicio > 0 && resto > 0)
        std::memmove(m_bloco.data(), m_bloco.constData() + m_inicio, static_cast<size_t>(resto));
    m_inicio = 0;
    m_bloco.resize(resto + kBloco);
    const qint64 lidos = m_arquivo.read(m_bloco.data() + resto, kBloco);
    m_bloco.resize(resto + std::max<qint64>(lidos, 0));
    if (lidos <= 0)
        m_fim = true;
    return lidos > 0;
}

const RegistroRetorno* LeituraRetorno::proxima()
{
    // Lines end at LF, a CR before it dropped; the last may lack its LF, and a final LF ends the
    // last line without starting another.
    qsizetype fim = m_bloco.indexOf('\n', m_inicio);
    while (fim < 0 && leBloco())
        fim = m_bloco.indexOf('\n', m_inicio);
    if (m_inicio >= m_bloco.size())
        return nullptr;
    const qsizetype proximo = fim < 0 ? m_bloco.size() : fim + 1;
    qsizetype corte = fim < 0 ? m_bloco.size() : fim;
    if (corte > m_inicio && m_bloco.at(corte - 1) == '\r')
        --corte;
    m_atual = RegistroRetorno(QByteArrayView(m_bloco.constData() + m_inicio, corte - m_inicio), ++m_lidas);
    m_inicio = proximo;
    return &m_atual;
}

void LeituraRetorno::pula(int n)
{
    for (int i = 0; i < n && proxima(); ++i) {
    }
}

LeituraRetorno::~LeituraRetorno()
{
    if (m_grade)
        m_grade->EnableControls();
}

Query& LeituraRetorno::grade() const
{
    return *janela().Q_Retorno;
}

LeituraRetorno::Coluna& LeituraRetorno::procura(const char* nome)
{
    const size_t n = m_colunas.size();
    size_t i = posicao(nome);
    for (size_t passos = 0; passos < n; ++passos, i = (i + 1) % n) {
        Coluna& c = m_colunas[i];
        if (c.nome == nome)
            return c;
        if (!c.nome)
            break;
    }
    Field& f = grade().FieldByName(literalFieldName(nome));
    Coluna nova;
    nova.campo = &f;
    switch (f.DataType) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Currency:
        nova.tipo = Coluna::Tipo::Numero;
        nova.guardaNumero = f.DataType != FieldType::Integer; // an integer column rounds
        break;
    case FieldType::String:
    case FieldType::Memo:
        nova.tipo = Coluna::Tipo::Texto;
        nova.guardaTexto = true;
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        nova.tipo = Coluna::Tipo::Data;
        break;
    default:
        break;
    }
    nova.tamanho = f.Size > 0 ? f.Size : 0;
    // The table keeps a free slot, so that a search for a new name always ends.
    if (m_colunas[i].nome == nullptr && m_ocupadas + 1 < static_cast<int>(n)) {
        nova.nome = nome;
        m_colunas[i] = nova;
        ++m_ocupadas;
        return m_colunas[i];
    }
    m_avulsa = nova;
    return m_avulsa;
}

QString LeituraRetorno::texto(QByteArrayView bytes)
{
    if (bytes.size() > 8 || bytes.isEmpty())
        return QString::fromLatin1(bytes);
    // The bytes and their count tell two texts of up to 8 bytes apart.
    quint64 chave = 0;
    std::memcpy(&chave, bytes.data(), static_cast<size_t>(bytes.size()));
    Curto& c = m_curtos[static_cast<size_t>(((chave + quint64(bytes.size())) * 0x9E3779B97F4A7C15ull) >> 56)];
    if (c.chave != chave || c.texto.size() != bytes.size()) {
        c.chave = chave;
        c.texto = QString::fromLatin1(bytes);
    }
    return c.texto;
}

void LeituraRetorno::avisoRemessa()
{
    MessageDlg(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"), DialogKind::Warning,
               {DialogButton::Ok});
}

void LeituraRetorno::modo(int modo, const QString& legenda)
{
    janela().ModoRetorno = modo;
    janela().Label8->setText(legenda);
}

void LeituraRetorno::termina(bool habilita)
{
    grade().First();
    janela().b_processa->setEnabled(habilita);
}
