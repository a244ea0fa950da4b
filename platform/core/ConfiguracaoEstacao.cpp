/*
 * Reads and writes the workstation's settings in an INI file, opened afresh by each call.
 */
#include "platform/core/ConfiguracaoEstacao.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace ConfiguracaoEstacao {

QString Arquivo()
{
    const QString outro = qEnvironmentVariable("KORVA_ESTACAO_INI");
    if (!outro.isEmpty())
        return outro;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("korvafin/estacao.ini"));
}

QVariant Valor(const QString& chave, const QVariant& padrao)
{
    QSettings s(Arquivo(), QSettings::IniFormat);
    return s.value(chave, padrao);
}

void DefineValor(const QString& chave, const QVariant& valor)
{
    QSettings s(Arquivo(), QSettings::IniFormat);
    s.setValue(chave, valor);
    // Writes the change out before returning.
    s.sync();
}

QString CaminhoPorta(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return n;
    // The key is looked up in upper case but the fallback keeps its spelling: com2 looks for
    // portas/COM2 and, without it, comes back as com2.
    return Valor(QStringLiteral("portas/") + n.toUpper(), n).toString();
}

} // namespace ConfiguracaoEstacao
