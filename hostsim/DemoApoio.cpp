/*
 * Runs work on the library's windows as a person would, turns its failures into a printed line and
 * a false, and prints rows and pictures. executaPasso is the widest call: fixtures, then
 * comJanelas around the work, then desenhaJanelas. A window's action is queued with quandoModal
 * before the call that opens the window, since that call blocks until the window closes. What
 * fails inside an event loop is parked in one slot, falhaNoModal, which quandoModal and the
 * handler set by guardaJanelas fill and confereModais empties.
 */
#include "hostsim/DemoApoio.h"

#include "dbserver/ServerSession.h"
#include "dbserver/Users.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoRemessas.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace DemoApoio {

bool existe(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step();
}

QString valor(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step() ? st.value(0).toString() : QString();
}

// The inner try covers the company switch, corpo and the checks after it, so that after a failure
// there the dialog texts are still printed and the company is still set back; the outer one
// catches what fails around them. With etapa.empresa 3 the work runs under company 3 and the
// session then returns to 1; with 0 or 1 there is nothing to set back.
bool comJanelas(sqlite3* db, QTextStream& out, const Etapa& etapa, const std::function<void(ScriptedDialogs&)>& corpo)
{
    const auto falha = [&](const std::exception& e) {
        out << etapa.erro << QString::fromUtf8(e.what()) << Qt::endl;
        return false;
    };
    bool ok = true;
    try {
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        const auto empresa = [&](int codigo) {
            ParamList p;
            p.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(codigo);
            modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), p);
        };
        ScriptedDialogs dialogos;
        try {
            if (etapa.empresa != 0)
                empresa(etapa.empresa);
            corpo(dialogos);
            // Comes before the test of the answers: a window that failed may have left answers
            // unasked, and its own error tells more than an unused answer.
            confereModais();
            if (etapa.todasRespostas && !dialogos.allAnswersUsed())
                throw std::runtime_error("uma resposta preparada não foi usada");
        } catch (const std::exception& e) {
            ok = falha(e);
            // A window's failure that came after the one reported belongs to this step too.
            try {
                // Empties the slot; a failure left in it would be thrown by the next step's
                // confereModais.
                confereModais();
            } catch (...) {
            }
        }
        if (etapa.avisosSempre || !ok)
            for (const QString& t : dialogos.shownTexts())
                out << "  [Aviso] " << t << Qt::endl;
        // The demo database's session company is 1 for the steps after this one.
        if (etapa.empresa != 0 && etapa.empresa != 1)
            empresa(1);
        // modulo is a local of this block, so the global pointer is cleared before it is
        // destroyed.
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
    } catch (const std::exception& e) {
        setDataModule_Library(nullptr);
        ok = falha(e);
    }
    return ok;
}

namespace {
// The owner's rows of the per-user tables, copied to the clerk (each insert leaves what it finds).
constexpr auto kDireitosOperador = R"(
    INSERT OR IGNORE INTO "KORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA)
      SELECT 'OPERADOR', CODIGO_EMPRESA FROM "KORVA_FIS.EMPRESA";
    DROP TABLE IF EXISTS temp.OPERADOR_FUNCIONARIO;
    CREATE TEMP TABLE OPERADOR_FUNCIONARIO AS SELECT * FROM "KORVA_RH.FUNCIONARIO" WHERE USERNAME = 'KORVA';
    UPDATE temp.OPERADOR_FUNCIONARIO SET USERNAME = 'OPERADOR',
           ID_FUNCIONARIO = (SELECT MAX(ID_FUNCIONARIO) + 1 FROM "KORVA_RH.FUNCIONARIO");
    INSERT INTO "KORVA_RH.FUNCIONARIO" SELECT * FROM temp.OPERADOR_FUNCIONARIO
     WHERE NOT EXISTS (SELECT 1 FROM "KORVA_RH.FUNCIONARIO" WHERE USERNAME = 'OPERADOR');
    DROP TABLE temp.OPERADOR_FUNCIONARIO;
    INSERT OR IGNORE INTO "KORVA_GER.OBJETO_CUSTO_FUNCIONARIO" (CODIGO_OBJETO_CUSTO, ID_FUNCIONARIO)
      SELECT O.CODIGO_OBJETO_CUSTO, F.ID_FUNCIONARIO FROM "KORVA_GER.OBJETO_CUSTO_FUNCIONARIO" O
        JOIN "KORVA_RH.FUNCIONARIO" K ON K.ID_FUNCIONARIO = O.ID_FUNCIONARIO AND K.USERNAME = 'KORVA'
        JOIN "KORVA_RH.FUNCIONARIO" F ON F.USERNAME = 'OPERADOR';
    INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_TITULO_USUARIO" (ID_ESPECIE_TITULO, USUARIO)
      SELECT ID_ESPECIE_TITULO, 'OPERADOR' FROM "KORVA_FIN.ESPECIE_TITULO_USUARIO" WHERE USUARIO = 'KORVA';
    INSERT OR IGNORE INTO "KORVA_FIN.OCORRENCIA_PAGAR_USUARIO" (ID_OCORRENCIA_PAGAR, USUARIO)
      SELECT ID_OCORRENCIA_PAGAR, 'OPERADOR' FROM "KORVA_FIN.OCORRENCIA_PAGAR_USUARIO" WHERE USUARIO = 'KORVA';
    INSERT OR IGNORE INTO "KORVA_FIN.TIPO_BAIXA_USUARIO" (CODIGO_TIPO_BAIXA, USUARIO)
      SELECT CODIGO_TIPO_BAIXA, 'OPERADOR' FROM "KORVA_FIN.TIPO_BAIXA_USUARIO" WHERE USUARIO = 'KORVA';)";
} // namespace

void comoOperador(sqlite3* db, const std::function<void()>& corpo)
{
    // Runs before the session changes hands. The employee row goes through a temporary table so
    // that only USERNAME and ID_FUNCIONARIO need naming, whatever the other columns are; with 12
    // as the highest ID the clerk gets 13. Once an OPERADOR row exists, no further one is
    // inserted.
    execDemoSql(db, kDireitosOperador);
    ServerSession* sessao = sessionOf(db);
    if (!sessao)
        throw std::runtime_error("conexão sem sessão do servidor");
    const QString dono = sessao->user;
    const qint64 uidDono = sessao->uid;
    sessao->user = QString::fromLatin1(kOperador);
    sessao->uid = Users::uidOf(db, sessao->user);
    const auto volta = [&] {
        sessao->user = dono;
        sessao->uid = uidDono;
    };
    try {
        corpo();
    } catch (...) {
        volta();
        throw;
    }
    volta();
}

// For /dados/loja.db and parte "remessa" the result is /dados/loja-remessa. A database without a
// file, such as one in memory, has an empty name here and counts as korva-demo.db in the current
// folder.
QString doBanco(sqlite3* db, const QString& parte)
{
    const char* main = sqlite3_db_filename(db, "main");
    const QFileInfo banco(main && *main ? QString::fromUtf8(main) : QStringLiteral("korva-demo.db"));
    return banco.absoluteDir().filePath(banco.completeBaseName() + QLatin1Char('-') + parte);
}

void imprime(sqlite3* db, QTextStream& out, const char* titulo, const char* sql)
{
    out << "  " << titulo << ":" << Qt::endl;
    Statement st(db, QString::fromUtf8(sql));
    while (st.step()) {
        QStringList linha;
        for (int c = 0; c < st.columnCount(); ++c)
            linha << st.value(c).toString();
        out << "    " << linha.join(QLatin1Char('\t')) << Qt::endl;
    }
}

void digita(DataLineEdit* e, const QString& texto)
{
    if (!e)
        throw std::runtime_error("campo da janela não encontrado");
    e->setText(texto);
    // setText alone does not emit textEdited, which Qt keeps for a user's typing, so it is emitted
    // by hand for the handlers that listen to it.
    emit e->textEdited(texto);
    e->UpdateRecord();
}

namespace {
// One slot for the whole process. Null means no failure; the writers test for null first, so the
// earliest failure wins over those it causes.
std::exception_ptr& falhaNoModal()
{
    static std::exception_ptr falha;
    return falha;
}
} // namespace

// Returns at once, so it must come before the call that opens the window. The timer looks at the
// active modal window every 10 ms and leaves one that is hidden, or that qual refuses, for a later
// tick; the first that fits ends the polling.
void quandoModal(std::function<void(QWidget*)> acao, std::function<bool(QWidget*)> qual)
{
    // Polled: the modal window's own event loop runs the timer once it is up.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, acao = std::move(acao), qual = std::move(qual)] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible() || (qual && !qual(janela)))
            return;
        // Stopped before acao runs: acao may open a modal window of its own, whose event loop
        // would otherwise fire this timer again and repeat the action.
        poll->stop();
        // Deferred, since the running lambda and the acao it holds live in this timer's
        // connection.
        poll->deleteLater();
        // Guarded as the windows' handlers are: the failure is reported by the step, after the window.
        QPointer<QWidget> guarda(janela);
        try {
            acao(janela);
        } catch (...) {
            if (!falhaNoModal())
                falhaNoModal() = std::current_exception();
        }
        // A failed action (or a handler of the window that failed under it) leaves the window to close.
        if (falhaNoModal() && guarda && guarda->isVisible())
            guarda->hide();
    });
    poll->start();
}

void guardaJanelas()
{
    setApplicationExceptionHandler([](std::exception_ptr e) {
        if (!falhaNoModal())
            falhaNoModal() = e;
    });
}

void confereModais()
{
    // The slot is emptied before the throw, so a failure is reported only once.
    if (std::exception_ptr falha = std::exchange(falhaNoModal(), nullptr))
        std::rethrow_exception(falha);
}

bool desenhaJanelas(const KorvaLibrary& library, const QString& pasta, const std::vector<const char*>& nomes,
                    QTextStream& out, const char* recuo)
{
    bool ok = true;
    for (const char* nome : nomes) {
        const QString png = QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
        if (library.desenhaJanela(nome, png)) {
            out << recuo << "Imagem da janela " << nome << ": " << png << Qt::endl;
        } else {
            out << recuo << "Janela " << nome << " não desenhada." << Qt::endl;
            ok = false;
        }
    }
    return ok;
}

bool executaPasso(sqlite3* db, const KorvaLibrary& library, const QString& pasta, QTextStream& out, const Passo& passo,
                  const std::function<void(ScriptedDialogs&)>& corpo)
{
    out << passo.titulo << Qt::endl;
    if (passo.semeia) {
        try {
            passo.semeia();
        } catch (const std::exception& e) {
            out << passo.etapa.erro << QString::fromUtf8(e.what()) << Qt::endl;
            return false;
        }
    }
    bool ok = true;
    if (existe(db, passo.feito))
        out << "  Já feito neste banco." << Qt::endl;
    else
        ok = comJanelas(db, out, passo.etapa, corpo);
    // Drawn first and combined with ok afterwards: the other way round, failed work would skip the
    // pictures.
    return desenhaJanelas(library, pasta, passo.janelas, out, passo.recuo) && ok;
}

void desenha(QWidget& janela, const QString& png, QTextStream& out)
{
    if (!janela.grab().save(png))
        throw std::runtime_error("imagem não gravada: " + png.toStdString());
    out << "  Imagem: " << png << Qt::endl;
}

// The alphabet has 32 characters, without l, o, 0 and 1, so bounded(32) gives an index from 0 to
// 31 and each of the 16 characters adds 5 random bits, 80 in all.
QString senhaDoCaixa()
{
    static const char letras[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QLatin1Char(letras[QRandomGenerator::system()->bounded(32)]);
    return s;
}

} // namespace DemoApoio
