#include "hostsim/DemoApoio.h"

#include "hostsim/KorvaLibrary.h"
#include "platform/db/Statement.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace DemoApoio {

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

void quandoModal(std::function<void(QWidget*)> acao, std::function<bool(QWidget*)> qual)
{
    // Polled: the modal window's own event loop runs the timer once it is up.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, acao = std::move(acao), qual = std::move(qual)] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela || !janela->isVisible() || (qual && !qual(janela)))
            return;
        poll->stop();
        poll->deleteLater();
        acao(janela);
    });
    poll->start();
}

bool desenhaJanelas(const KorvaLibrary& library, const QString& pasta, std::initializer_list<const char*> nomes,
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

} // namespace DemoApoio
