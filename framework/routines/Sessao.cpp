/*
 * Reads facts about the database session, such as its user and company, and draws numbers from
 * sequences. Most values come from a one-row SELECT on DUAL through novaConsulta; the server time
 * instead runs a Statement directly on the connection. ProximaSequencia is the one call here that
 * changes something in the database.
 */
#include "framework/routines/Sessao.h"

#include "framework/routines/ConsultaRotina.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

using namespace Rotinas;

namespace {
constexpr auto kSqlDataHora = "SELECT SYSDATE FROM DUAL";
constexpr auto kSqlUsuario = "SELECT USER FROM DUAL";
constexpr auto kSqlCodigoUsuario = "SELECT UID FROM DUAL";
constexpr auto kSqlEmpresa = "SELECT KORVA.PKG_KORVA.Get_Empresa FROM DUAL";
} // namespace

QString UsuarioBanco()
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlUsuario));
    return primeiroValor(*consulta).toString();
}

qint64 CodigoUsuarioBanco()
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlCodigoUsuario));
    return primeiroValor(*consulta).toLongLong();
}

QVariant EmpresaAtual()
{
    auto consulta = novaConsulta(QString::fromLatin1(kSqlEmpresa));
    const QVariant empresa = primeiroValor(*consulta);
    // Without this test a null would be converted to 0 and look like a company code.
    if (empresa.isNull())
        return {};
    return QVariant(static_cast<int>(empresa.toLongLong()));
}

QDateTime DataHoraServidor()
{
    Database& db = DataBase();
    // The statement below is built on the connection's own handle, so the connection is checked
    // first, and a closed one is reported with the database's name.
    if (!db.Connected())
        throw DbError(QStringLiteral("Banco de dados \"%1\" não conectado").arg(db.DatabaseName));
    Statement st(db.Handle(), db.translate(QString::fromLatin1(kSqlDataHora))->sql);
    if (!st.step())
        throw DbError(QStringLiteral("SYSDATE não retornou linha"), QString::fromLatin1(kSqlDataHora));
    return st.value(0, FieldType::DateTime).toDateTime();
}

// NEXTVAL advances the sequence and a rollback does not give the number back, so gaps are normal;
// call it only when the number is needed.
double ProximaSequencia(const QString& nome)
{
    const QString sequencia = nome.trimmed();
    try {
        // A sequence name is an identifier and cannot be a bound parameter, hence the pasted text.
        auto consulta = novaConsulta(QStringLiteral("SELECT ") + sequencia + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        consulta->Open();
        if (consulta->IsEmpty())
            throw DbError(QStringLiteral("no rows"));
        return consulta->FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const std::exception&) {
        // Whatever went wrong (unknown sequence, privilege, lost connection), callers show this text.
        throw KorvaError(QStringLiteral("Sequence ") + sequencia + QStringLiteral(" não existe!"));
    }
}
