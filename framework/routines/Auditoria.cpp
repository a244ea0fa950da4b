#include "framework/routines/Auditoria.h"

#include "framework/routines/ConsultaRotina.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Rotinas;

bool LogAuditoriaAtivo = false;

namespace {
constexpr auto kSqlGravaLog = "INSERT INTO KORVA.LOG_KORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                              "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)";
} // namespace

void GravaLogAuditoria(const QString& log, const QString& acao, const QString& formulario)
{
    const QVariant ativa = ValorConfig(QStringLiteral("ativa_log_auditoria"));
    // 0 switches the log on; a null or any other value leaves it off.
    if (ativa.isNull() || ativa.toString().trimmed() != QLatin1String("0"))
        return;
    if (UsuarioBanco() == QLatin1String("KORVA") || !LogAuditoriaAtivo)
        return;
    try {
        // A plain insert, no commit of its own: a caller's open transaction keeps the row with
        // its own work, and without one the connection commits the insert by itself.
        auto consulta = novaConsulta(QString::fromLatin1(kSqlGravaLog));
        consulta->ParamByName(QStringLiteral("FORM")).setAsString(formulario);
        consulta->ParamByName(QStringLiteral("ACTION")).setAsString(acao);
        consulta->ParamByName(QStringLiteral("OBSERVACAO")).setAsString(log);
        consulta->ExecSQL();
    } catch (const DbError& e) {
        // The audit row never stops the action it records, but a missing row is shown in the error
        // window: the caller carries on with its own outcome, and the window opens once control is
        // back in the event loop, so that no transaction of the caller waits on the clerk.
        const QString mensagem = QStringLiteral("O log de auditoria não foi gravado: %1").arg(e.message());
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [mensagem] { handleApplicationException(std::make_exception_ptr(KorvaError(mensagem))); });
    }
}
