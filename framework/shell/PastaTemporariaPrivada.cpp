#include "framework/shell/PastaTemporariaPrivada.h"

#include "platform/core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir>& pasta()
{
    static std::unique_ptr<QTemporaryDir> p;
    return p;
}
} // namespace

QString PastaTemporariaPrivada()
{
    auto& p = pasta();
    if (!p) {
        auto nova = std::make_unique<QTemporaryDir>();
        if (!nova->isValid())
            throw KorvaError(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(nova->errorString()));
        // QTemporaryDir already creates it 0700; stated here so that a change of default cannot widen it.
        QFile::setPermissions(nova->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p = std::move(nova);
    }
    return p->path();
}

void LiberaPastaTemporariaPrivada()
{
    pasta().reset();
}

QString NomeArquivoSeguro(const QString& nome, const QString& padrao)
{
    // Either separator counts: names come from Windows and Linux desktops alike.
    const qsizetype barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    QString limpo;
    for (const QChar c : nome.mid(barra + 1))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c.category() != QChar::Other_Control
            && c.category() != QChar::Other_Format && c != QLatin1Char(':'))
            limpo += c;
    // Leading dots would hide the file or make "." and ".."; trailing dots and blanks confuse Windows.
    while (limpo.startsWith(QLatin1Char('.')) || limpo.startsWith(QLatin1Char(' ')))
        limpo.remove(0, 1);
    while (limpo.endsWith(QLatin1Char('.')) || limpo.endsWith(QLatin1Char(' ')))
        limpo.chop(1);
    if (limpo.size() > 200)
        limpo = limpo.right(200);
    return limpo.isEmpty() ? padrao : limpo;
}

std::unique_ptr<QFile> CriaArquivoNovo(const QString& pasta, const QString& nome)
{
    const QString limpo = NomeArquivoSeguro(nome, QStringLiteral("arquivo"));
    const QFileInfo info(limpo);
    const QString base = info.suffix().isEmpty() ? limpo : info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString erro;
    for (int n = 1; n <= 100; ++n) {
        const QString candidato = n == 1 ? limpo : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extensao);
        auto arquivo = std::make_unique<QFile>(QDir(pasta).filePath(candidato));
        // Exclusive creation: a name already there, even a link, fails instead of being opened.
        if (arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            arquivo->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            return arquivo;
        }
        erro = arquivo->errorString();
        if (!QFileInfo(arquivo->fileName()).isSymLink() && !QFileInfo::exists(arquivo->fileName()))
            break; // not a taken name: another name will not help
    }
    throw KorvaError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir(pasta).filePath(limpo), erro));
}
