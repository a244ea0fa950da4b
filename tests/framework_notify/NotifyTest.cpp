/*
 * Prepares and checks the surroundings of the notification tests. The data module borrows the
 * test's database handle and is published globally, so the code under test reaches the same data
 * that the tests seed. Teardown then fails a test that met an unexpected dialog or left a scripted
 * answer unused.
 */
#include "tests/framework_notify/NotifyTest.h"

#include "host/LibraryGlobals.h"

#include <QFile>

void NotifyTest::SetUp()
{
    DbTest::SetUp();
    dialogs = std::make_unique<ScriptedDialogs>();
    module = std::make_unique<TDataModule_Library>();
    module->Database1.AdoptHandle(handle);
    setDataModule_Library(module.get());
}

void NotifyTest::TearDown()
{
    m_watchdog.reset();
    // The global pointer is cleared before the module is destroyed, so it never points at a dead
    // object.
    setDataModule_Library(nullptr);
    module.reset();
    EXPECT_TRUE(dialogs->unexpected().isEmpty()) << dialogs->unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs->allAnswersUsed());
    dialogs.reset();
    DbTest::TearDown();
}

QString NotifyTest::arquivo(const QString& nome, const QByteArray& conteudo)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

void NotifyTest::entidade(int id, int codigo, const QString& nome, const QList<QPair<QString, QString>>& emails)
{
    exec(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (:I, :C, :N)"),
         {{QStringLiteral("I"), id}, {QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
    // An empty type is stored as null, which lets tests seed addresses without a type.
    for (const auto& [tipo, email] : emails)
        exec(QStringLiteral("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                            "VALUES (KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :I, :T, :E)"),
             {{QStringLiteral("I"), id}, {QStringLiteral("T"), tipo.isEmpty() ? QVariant() : QVariant(tipo)},
              {QStringLiteral("E"), email}});
}

void NotifyTest::whenShown(QDialog& dialog, std::function<void()> action)
{
    // The zero timer fires only once an event loop runs, so this is called before the click that
    // opens the dialog.
    QTimer::singleShot(0, &dialog, [&dialog, action = std::move(action)] {
        EXPECT_TRUE(dialog.isVisible()) << "the dialog is not shown";
        action();
    });
    m_watchdog = std::make_unique<QTimer>();
    m_watchdog->setSingleShot(true);
    QObject::connect(m_watchdog.get(), &QTimer::timeout, &dialog, [&dialog] {
        ADD_FAILURE() << "the dialog was left open";
        dialog.reject();
    });
    m_watchdog->start(10000);
}
