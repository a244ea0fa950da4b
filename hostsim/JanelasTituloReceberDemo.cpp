/*
 * Gives access to one receivable title from a copy of its row read at construction, so later
 * changes in the database do not show in it. The lookups answer from that map, while
 * inconsistencies and sales parameters go to the database through the same connection. That
 * connection is only borrowed and must outlive the object. It must also provide the SQL functions
 * the statements call, such as KORVA_NEXTVAL, which SQLite itself does not have.
 */
#include "hostsim/JanelasTituloReceberDemo.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Keeps the type SQLite stored: NULL becomes an invalid QVariant, and text and blobs are both read
// as UTF-8 text.
QVariant coluna(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    }
}

// The first row of sql (one "?" bound to chave) by upper-case column name; empty without a row.
QVariantMap linha(sqlite3* db, const char* sql, const QVariant& chave)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // Anything but a string is bound as an integer, and an invalid QVariant becomes 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, since the temporary byte array is gone after
    // this statement.
    if (chave.typeId() == QMetaType::QString)
        sqlite3_bind_text(st, 1, chave.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_int64(st, 1, chave.toLongLong());
    QVariantMap m;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            m.insert(QString::fromUtf8(sqlite3_column_name(st, i)).toUpper(), coluna(st, i));
    sqlite3_finalize(st);
    return m;
}

// The title with what the detail window shows of it: names, its account (the bank's default account
// when it has none of its own), its open and updated values today.
constexpr auto kTitulo = R"(SELECT T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.*, date(T.DATA_VENCIMENTO) VENCIMENTO,
       date(T.DATA_VENCIMENTO_ORIGINAL) VENCIMENTO_ORIGINAL, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       EP.DESCRICAO DESCRICAO_EMPENHO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, B.NOME NOME_BANCO,
       COALESCE(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) CONTA,
       C.NUMERO_CONTA, C.NOME_CONTA NOME_CONTA_CORRENTE, CC.NUMERO_CONTA NUMERO_CONTA_CORRES,
       "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,
       "KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO
  FROM "KORVA_FIN.TITULO_RECEBER" T
  LEFT JOIN "KORVA_FIN.CLIENTE" CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN "KORVA_GER.EMPENHO" EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN "KORVA_FIN.ESPECIE_COBRANCA" EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN "KORVA_FIN.BANCO" B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN "KORVA_FIN.CONTA_CORRENTE" C
         ON C.SEQUENCIAL_CONTA_CORRENTE = COALESCE(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)
  LEFT JOIN "KORVA_FIN.CONTA_CORRENTE" CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE
 WHERE T.SEQUENCIAL_TITULO_RECEBER = ?)";

} // namespace

JanelasTituloReceberDemo::JanelasTituloReceberDemo(sqlite3* db, qint64 titulo) : m_db(db)
{
    m_titulo = linha(db, kTitulo, titulo);
    if (m_titulo.isEmpty())
        throw std::runtime_error("Título a receber " + std::to_string(titulo) + " não encontrado.");
    // The account in effect replaces the title's own: a title without one whose bank defaults to
    // account 5 answers 5 here.
    m_titulo[QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")] = m_titulo.value(QStringLiteral("CONTA"));
    // The query's date() has cut off the time, so 2024-03-15 10:30:00 arrives as 2024-03-15 and
    // parses as an ISO date. A NULL date becomes an invalid QDate.
    m_titulo[QStringLiteral("DATA_VENCIMENTO")] =
        QDate::fromString(m_titulo.value(QStringLiteral("VENCIMENTO")).toString(), Qt::ISODate);
    m_titulo[QStringLiteral("DATA_VENCIMENTO_ORIGINAL")] =
        QDate::fromString(m_titulo.value(QStringLiteral("VENCIMENTO_ORIGINAL")).toString(), Qt::ISODate);
}

qint64 JanelasTituloReceberDemo::tituloPadrao(sqlite3* db)
{
    // The "? = 0" is there because linha binds one parameter; with 0 bound it is true for every
    // row. MIN yields a row even when no title matches, and its NULL turns into a return value of
    // 0.
    return linha(db, R"(SELECT MIN(SEQUENCIAL_TITULO_RECEBER) T FROM "KORVA_FIN.TITULO_RECEBER"
                        WHERE CODIGO_BANCO IS NOT NULL AND CODIGO_CLIENTE IS NOT NULL AND ? = 0)",
                 0)
        .value(QStringLiteral("T"))
        .toLongLong();
}

QVariant JanelasTituloReceberDemo::TituloAtual(const QString& coluna) const
{
    // Keys are stored in upper case, so the lookup ignores the caller's case; an unknown column
    // gives an invalid QVariant.
    return m_titulo.value(coluna.toUpper());
}

QVariant JanelasTituloReceberDemo::DetalheAtual(const QString& coluna) const
{
    return m_titulo.value(coluna.toUpper());
}

void JanelasTituloReceberDemo::InsereInconsistencia(const QString& mensagem, double titulo)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, R"(INSERT INTO "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA"
                                       (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)
                                     VALUES (KORVA_NEXTVAL('KORVA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA'), ?, ?))",
                           -1, &st, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    sqlite3_bind_double(st, 1, titulo);
    sqlite3_bind_text(st, 2, mensagem.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    // Finalized before the result is checked, so that the throw does not leak the statement.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

QVariant JanelasTituloReceberDemo::ParametroVenda(const QString& coluna)
{
    // The column name comes from the boleto windows' own code; anything but a plain name is refused.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(coluna).hasMatch())
        throw std::runtime_error("coluna inválida: " + coluna.toStdString());
    // A column name cannot be bound as a parameter and has to be joined into the text, so the
    // check above must stay ahead of this.
    const QByteArray sql = "SELECT " + coluna.toUpper().toLatin1()
        + R"( FROM "KORVA_VEN.PARAMETROS" WHERE CODIGO_EMPRESA = ?)";
    // The row is that of the title's company. Without one the result is an invalid QVariant, while
    // a column the table lacks fails in prepare and throws.
    return linha(m_db, sql.constData(), m_titulo.value(QStringLiteral("CODIGO_EMPRESA"))).value(coluna.toUpper());
}
