// KORVA.PKG_ERRO: turns a raw database message into the text the error window shows.
#include "dbserver/Packages.h"
#include "dbserver/RoutineArgs.h"

#include <QRegularExpression>

#include <array>

namespace {

struct KnownError
{
    const char* marker; // an Oracle code or an SQLite message fragment, as it appears in the raw text
    const char* text;
};

// Errors of the database itself that have a plain sentence for the user; the raw message stays
// available to support through the error window.
const std::array kKnownErrors = {
    KnownError{"ORA-00001", "Registro já cadastrado! Verifique os dados informados."},
    KnownError{"UNIQUE constraint failed", "Registro já cadastrado! Verifique os dados informados."},
    KnownError{"ORA-02292", "Este registro não pode ser excluído pois possui registros relacionados."},
    KnownError{"ORA-02291", "Registro relacionado não encontrado! Verifique os dados informados."},
    KnownError{"FOREIGN KEY constraint failed", "Operação não permitida: o registro possui relacionamentos com outros registros."},
    KnownError{"ORA-01400", "Campo obrigatório não informado!"},
    KnownError{"NOT NULL constraint failed", "Campo obrigatório não informado!"},
    KnownError{"ORA-00054", "Registro em uso por outro usuário. Tente novamente em instantes."},
    KnownError{"database is locked", "Registro em uso por outro usuário. Tente novamente em instantes."},
    KnownError{"ORA-01017", "Usuário ou senha inválidos!"},
    KnownError{"ORA-01722", "Valor numérico inválido!"},
    KnownError{"ORA-06502", "Valor numérico inválido!"},
};

const QString kGeneric = QStringLiteral(
    "Ocorreu um erro inesperado no banco de dados. Se o problema persistir, contate o suporte.");

/// The text of the first application error (ORA-20000 to ORA-20999): the message after its code and
/// any codes repeated in front of it, up to the next "ORA-" line (the ORA-06512 call stack).
QString applicationText(const QString& raw)
{
    static const QRegularExpression appError(QStringLiteral("ORA-20\\d{3}:\\s*"));
    static const QRegularExpression leadingCodes(QStringLiteral("^(ORA-\\d{5}:\\s*)+"));
    static const QRegularExpression stackLine(QStringLiteral("^\\s*ORA-\\d{5}"));
    const QRegularExpressionMatch m = appError.match(raw);
    if (!m.hasMatch())
        return {};
    QString rest = raw.mid(m.capturedEnd());
    rest.remove(leadingCodes);
    QStringList kept;
    const QStringList lines = rest.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && stackLine.match(lines[i]).hasMatch())
            break;
        kept << lines[i];
    }
    return kept.join(QLatin1Char('\n')).trimmed();
}

// An application error gives its own text; a known database error its sentence; anything else a
// generic sentence followed by the raw message, so that the user can quote it.
QVariant mensagemErro(RoutineContext&, QVariantList& args)
{
    const QString raw = RoutineArgs::text(args[0]).trimmed();
    if (raw.isEmpty())
        return kGeneric;
    const QString own = applicationText(raw);
    if (!own.isEmpty())
        return own;
    for (const KnownError& e : kKnownErrors)
        if (raw.contains(QLatin1String(e.marker)))
            return QString::fromUtf8(e.text);
    return kGeneric + QLatin1Char('\n') + raw;
}

} // namespace

const RoutineTable kPkgErro = {
    {.name = "KORVA.PKG_ERRO.MENSAGEM_ERRO", .minArgs = 1, .maxArgs = 1, .kind = RoutineKind::Function,
     .impl = &mensagemErro},
};
