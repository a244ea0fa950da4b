#include "hostsim/DemoApoio.h"

#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/KorvaLibrary.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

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
            if (etapa.todasRespostas && !dialogos.allAnswersUsed())
                throw std::runtime_error("uma resposta preparada não foi usada");
        } catch (const std::exception& e) {
            ok = falha(e);
        }
        if (etapa.avisosSempre || !ok)
            for (const QString& t : dialogos.shownTexts())
                out << "  [Aviso] " << t << Qt::endl;
        // The demo database's session company is 1 for the steps after this one.
        if (etapa.empresa != 0 && etapa.empresa != 1)
            empresa(1);
        setDataModule_Library(nullptr);
        modulo.Database1.ReleaseHandle();
    } catch (const std::exception& e) {
        setDataModule_Library(nullptr);
        ok = falha(e);
    }
    return ok;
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
    emit e->textEdited(texto);
    e->UpdateRecord();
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
    return desenhaJanelas(library, pasta, passo.janelas, out, passo.recuo) && ok;
}

void desenha(QWidget& janela, const QString& png, QTextStream& out)
{
    if (!janela.grab().save(png))
        throw std::runtime_error("imagem não gravada: " + png.toStdString());
    out << "  Imagem: " << png << Qt::endl;
}

QString senhaDoCaixa()
{
    static const char letras[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QLatin1Char(letras[QRandomGenerator::system()->bounded(32)]);
    return s;
}

} // namespace DemoApoio
