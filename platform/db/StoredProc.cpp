/*
 * Runs a stored routine by wrapping its call in an anonymous block handed to Database::Execute.
 * Prepare() checks the name and keeps the text in m_call; ExecProc() calls it when needed and then
 * reuses that text.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

QString StoredProc::callText() const
{
    QStringList args;
    const Param* result = nullptr;
    for (int i = 0; i < Params.Count(); ++i) {
        const Param& p = Params.Items(i);
        // Matched in any case and at any position, so the result never shifts the arguments.
        if (p.Name.compare(QLatin1String("Result"), Qt::CaseInsensitive) == 0)
            result = &p;
        else
            args << QLatin1Char(':') + p.Name;
    }
    QString call = StoredProcName.trimmed();
    // Without arguments the parentheses are dropped: "BEGIN NAME; END;".
    if (!args.isEmpty())
        call += QLatin1Char('(') + args.join(QLatin1String(", ")) + QLatin1Char(')');
    if (result)
        call = QLatin1Char(':') + result->Name + QLatin1String(" := ") + call;
    return QLatin1String("BEGIN ") + call + QLatin1String("; END;");
}

void StoredProc::Prepare()
{
    if (StoredProcName.trimmed().isEmpty())
        throw DbError(QStringLiteral("Nome do procedimento armazenado não informado"));
    m_call = callText();
    m_prepared = true;
}

void StoredProc::ExecProc()
{
    if (!m_db)
        throw DbError(QStringLiteral("Banco de dados não informado para o procedimento %1").arg(StoredProcName));
    if (!m_prepared)
        Prepare();
    m_db->Execute(m_call, Params);
}
