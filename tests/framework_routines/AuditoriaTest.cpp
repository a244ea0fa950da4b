// The audit row: when it is written, and that it never ends the caller's transaction.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/Auditoria.h"
#include "platform/ui/ExceptionGuard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

class Auditoria : public RotinasTest
{
protected:
    // Meets all the conditions for a row at once: configuration value 0, a session user other than
    // KORVA, and the global switch on. Note that 0 is the value that turns logging on.
    void ligaAuditoria(const QVariant& ativa = 0)
    {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = :a"_s, {{u"a"_s, ativa}});
        setUsuarioSessao(u"OPERADOR"_s);
        LogAuditoriaAtivo = true;
    }
};

TEST_F(Auditoria, WritesOnlyWithConfigZeroAnotherUserAndTheSwitchOn)
{
    struct Case
    {
        const char* name;
        QVariant ativa;
        const char* usuario;
        bool chave;
        int linhas;
    };
    // After the first case, each one breaks a single condition and leaves the others met, so a
    // missing row points to that condition. The null case shows that an unset configuration does
    // not count as 0.
    const Case kCases[] = {
        {.name = "all conditions met", .ativa = 0, .usuario = "OPERADOR", .chave = true, .linhas = 1},
        {.name = "configuration 1", .ativa = 1, .usuario = "OPERADOR", .chave = true, .linhas = 0},
        {.name = "configuration null", .ativa = QVariant(), .usuario = "OPERADOR", .chave = true, .linhas = 0},
        {.name = "schema owner", .ativa = 0, .usuario = "KORVA", .chave = true, .linhas = 0},
        {.name = "switch off", .ativa = 0, .usuario = "OPERADOR", .chave = false, .linhas = 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below belongs to this case alone.
        exec(u"DELETE FROM KORVA.LOG_KORVA"_s);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = :a"_s, {{u"a"_s, c.ativa}});
        setUsuarioSessao(QString::fromLatin1(c.usuario));
        LogAuditoriaAtivo = c.chave;
        GravaLogAuditoria(u"Pagamento 15 cancelado"_s, u"update"_s, u"F_Pagamento_Titulo_Novo"_s);
        EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), c.linhas);
    }
}

TEST_F(Auditoria, TheRowHoldsUserServerTimeFormActionAndText)
{
    ligaAuditoria();
    // Taken from the database clock, not the test machine's, because the row's DATA is compared
    // with it below.
    const QDateTime antes = scalar(u"SELECT SYSDATE FROM DUAL"_s).toDateTime();
    GravaLogAuditoria(u"Título 99 excluído"_s, u"delete"_s, u"F_Titulo_Pagar"_s);
    GravaLogAuditoria(QString(), u"update"_s, u"F_Titulo_Pagar"_s);

    // Ordering by ACTION puts "delete" before "update", so r[0] is the first call's row and r[1]
    // the one with the empty text.
    const auto r = rows(u"SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM KORVA.LOG_KORVA ORDER BY ACTION"_s);
    ASSERT_EQ(r.size(), 2) << "an empty text is logged too";
    EXPECT_EQ(r[0][0].toString(), u"OPERADOR"_s);
    // One second of slack allows for a stored time that lost its fraction.
    EXPECT_GE(r[0][1].toDateTime(), antes.addSecs(-1));
    EXPECT_EQ(r[0][2].toString(), u"F_Titulo_Pagar"_s);
    EXPECT_EQ(r[0][3].toString(), u"delete"_s);
    EXPECT_EQ(r[0][4].toString(), u"Título 99 excluído"_s);
    // The empty text reads back as null.
    EXPECT_TRUE(r[1][4].isNull());
}

TEST_F(Auditoria, JoinsTheCallersTransactionInsteadOfCommittingIt)
{
    ligaAuditoria();
    module->Database1.StartTransaction();
    exec(u"INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'A')"_s);
    GravaLogAuditoria(u"texto"_s, u"insert"_s, u"F_Entidade"_s);
    EXPECT_TRUE(module->Database1.InTransaction()) << "the caller's transaction is still open";
    // Takes back the entity and the audit row together, which shows that both were in the one
    // transaction.
    module->Database1.Rollback();
    EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), 0);
    EXPECT_EQ(rowCount(u"KORVA_VEN.ENTIDADE"_s), 0) << "the caller's work went with its rollback";

    GravaLogAuditoria(u"texto"_s, u"insert"_s, u"F_Entidade"_s);
    EXPECT_FALSE(module->Database1.InTransaction());
    // A row still waiting for a commit would be lost here; the count of 1 below shows it was
    // already stored.
    module->Database1.Rollback();
    EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), 1) << "outside a transaction the row is committed at once";
}

TEST_F(Auditoria, AFailingInsertGoesToTheErrorWindowButAFailingCheckRaises)
{
    ligaAuditoria();
    // Makes every insert into the log fail with the text 'recusado' while the configuration can
    // still be read, so only the write fails.
    exec(u"CREATE TRIGGER recusa_log BEFORE INSERT ON \"KORVA.LOG_KORVA\" BEGIN SELECT RAISE(ABORT, 'recusado'); END"_s);
    QStringList erros;
    // The handler keeps a reference to the local erros, so it is removed again before the test
    // ends.
    setApplicationExceptionHandler([&erros](std::exception_ptr e) { erros << exceptionMessage(e); });
    EXPECT_NO_THROW(GravaLogAuditoria(u"texto"_s, u"update"_s, u"F"_s));
    EXPECT_TRUE(erros.isEmpty()) << "the error window waits for the event loop";
    // Delivers the queued error to the handler; until then the list has to be empty.
    QCoreApplication::processEvents();
    setApplicationExceptionHandler({});
    EXPECT_EQ(erros, QStringList{u"O log de auditoria não foi gravado: recusado"_s});

    // Without its column the configuration check itself fails, and that error reaches the caller
    // directly instead of the handler.
    exec(u"ALTER TABLE \"KORVA.CONFIG_KORVA\" RENAME COLUMN ATIVA_LOG_AUDITORIA TO OUTRA"_s);
    EXPECT_ANY_THROW(GravaLogAuditoria(u"texto"_s, u"update"_s, u"F"_s));
}

} // namespace
