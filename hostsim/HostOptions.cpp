/*
 * Turns the command line into one HostOptions value and passes part of it on to the library
 * through environment variables. take splits the arguments into options and other words and stores
 * values as text; numeros converts a key list when a command asks for it, so a malformed number
 * surfaces there and not in take. applyToEnvironment has to run before the library shows its first
 * dialog, because that is when the variables are read. Each of the three reports bad input by
 * throwing std::runtime_error.
 */
#include "hostsim/HostOptions.h"

#include <QGuiApplication>

#include <stdexcept>

QList<double> HostOptions::numeros(const QString& lista)
{
    QList<double> r;
    for (const QString& parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        r << parte.trimmed().toDouble(&ok);
        if (!ok)
            throw std::runtime_error("número inválido: " + parte.toStdString());
    }
    return r;
}

// args is replaced at the very end by the words that are not options, in their order; an unknown
// option throws before that and leaves it unchanged.
HostOptions HostOptions::take(QStringList& args)
{
    HostOptions o;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            rest << a;
            continue;
        }
        // For "--dir=x", eq is 5, so name is the 3 characters from index 2 and value is "x".
        // Without "=", the length -1 takes everything to the end. The first "=" splits, so a value
        // may contain others.
        const int eq = a.indexOf(QLatin1Char('='));
        const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
        QString value = eq < 0 ? QString() : a.mid(eq + 1);
        // The options of remessa also take their value as the next argument.
        static const QStringList kWithValue = {QStringLiteral("banco"), QStringLiteral("pagamento"), QStringLiteral("dir"),
                                              QStringLiteral("arquivo"), QStringLiteral("rotina"), QStringLiteral("notas"),
                                              QStringLiteral("titulos"), QStringLiteral("titulo"), QStringLiteral("primeiro"), QStringLiteral("saida"),
                                              QStringLiteral("dispositivo"), QStringLiteral("opcao"),
                                              QStringLiteral("data-base"), QStringLiteral("justificativa"),
                                              QStringLiteral("porta")};
        // An option outside the list, such as --idioma or --entrada, gets its value only after
        // "=". The ++i steps over the consumed word, which would otherwise land in rest.
        if (eq < 0 && kWithValue.contains(name) && i + 1 < args.size())
            value = args[++i];
        // The three answers share one field, so the last one given wins.
        if (name == QLatin1String("sim") || name == QLatin1String("nao") || name == QLatin1String("cancelar"))
            o.resposta = name;
        else if (name == QLatin1String("arquivo"))
            o.arquivo = value;
        else if (name == QLatin1String("janelas"))
            o.janelas = true;
        else if (name == QLatin1String("idioma"))
            o.idioma = value;
        else if (name == QLatin1String("empresa"))
            o.empresa = value;
        else if (name == QLatin1String("usuario"))
            o.usuario = value;
        else if (name == QLatin1String("banco"))
            o.banco = value;
        else if (name == QLatin1String("pagamento"))
            o.pagamento = value;
        else if (name == QLatin1String("porta"))
            o.porta = value;
        else if (name == QLatin1String("dir"))
            o.dir = value;
        else if (name == QLatin1String("rotina"))
            o.rotina = value;
        else if (name == QLatin1String("notas"))
            o.notas = value;
        else if (name == QLatin1String("titulos"))
            o.titulos = value;
        else if (name == QLatin1String("titulo"))
            o.titulo = value;
        else if (name == QLatin1String("primeiro"))
            o.primeiro = value;
        else if (name == QLatin1String("saida"))
            o.saida = value;
        else if (name == QLatin1String("dispositivo"))
            o.dispositivo = value;
        else if (name == QLatin1String("entrada")) {
            // The flag tells "--entrada=" with an empty text apart from no --entrada at all; the
            // former still exports KORVA_ENTRADA.
            o.entrada = value;
            o.temEntrada = true;
        } else if (name == QLatin1String("opcao"))
            o.opcao = value;
        else if (name == QLatin1String("data-base"))
            o.dataBase = value;
        else if (name == QLatin1String("justificativa"))
            o.justificativa = value;
        else if (name == QLatin1String("regerar"))
            o.regerar = true;
        else if (name == QLatin1String("reenviar"))
            o.reenviar = true;
        else if (name == QLatin1String("laser"))
            o.laser = true;
        else if (name == QLatin1String("visualiza"))
            o.visualiza = true;
        else if (name == QLatin1String("substituir"))
            o.substituir = true;
        else
            throw std::runtime_error("opção desconhecida: " + a.toStdString());
    }
    args = rest;
    return o;
}

void HostOptions::applyToEnvironment() const
{
    // A window nobody can see would wait for an answer forever.
    if (janelas) {
        const QString plataforma = QGuiApplication::platformName();
        // Either sign is enough: neither display variable is set, or Qt runs on a platform that
        // draws nothing on a screen.
        const bool semTela = (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
                             || plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
        if (semTela)
            throw std::runtime_error("--janelas precisa de uma tela: não há DISPLAY nem WAYLAND_DISPLAY, ou "
                                     "QT_QPA_PLATFORM é offscreen/minimal. Sem --janelas, os diálogos são "
                                     "impressos e respondidos pelas opções --sim, --nao, --cancelar e --arquivo.");
    }
    if (!janelas)
        qputenv("KORVA_DIALOGS", "console");
    qputenv("KORVA_RESPOSTA", resposta.toUtf8());
    if (!arquivo.isEmpty())
        qputenv("KORVA_ARQUIVO", arquivo.toUtf8());
    if (temEntrada)
        qputenv("KORVA_ENTRADA", entrada.toUtf8());
}
