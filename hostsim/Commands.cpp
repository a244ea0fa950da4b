/*
 * Turns a korva-host command line into one call: options are taken out of the arguments first,
 * then the first remaining word selects the command. Most commands are implemented elsewhere;
 * creating a database and running a single SQL command are done here on a handle opened and closed
 * within the function. Wrong usage of the line as a whole prints the help and gives 2, while
 * misuse of init, sql or an option raises std::runtime_error to the caller.
 */
#include "hostsim/Commands.h"

#include "boleto/BoletoJson.h"

#include "hostsim/BoletoPdfOption.h"
#include "hostsim/CobrancaCommand.h"
#include "hostsim/DemoCommand.h"
#include "hostsim/GeraBoletosCommand.h"
#include "hostsim/HostOptions.h"
#include "hostsim/HostSession.h"
#include "hostsim/ImprimeCommand.h"
#include "hostsim/JanelaCommand.h"
#include "hostsim/WsCommand.h"
#include "hostsim/RemessaCommand.h"
#include "hostsim/RetornoCommand.h"
#include "hostsim/ServicoBoletoCommand.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <sqlite3.h>

QString usage()
{
    // This text is kept by hand apart from the dispatch in runCommand, so a command or option
    // added there needs its line here too.
    return QStringLiteral("uso: korva-host <comando> ...\n"
                          "  init BANCO [--substituir]       cria um banco com o esquema completo (um arquivo existente\n"
                          "                                  só é substituído com --substituir)\n"
                          "  sql BANCO \"COMANDO\" [NOME=VALOR ...]  executa um comando e mostra as linhas\n"
                          "  boleto ARQUIVO.json|-           calcula código de barras, linha digitável e dígito do\n"
                          "                                  nosso número de um título\n"
                          "    [--pdf SAIDA.pdf]             e grava o boleto do título em PDF\n"
                          "  remessa BANCO --banco NOME --pagamento N [--dir PASTA]\n"
                          "                                  gera o arquivo de remessa do pagamento eletrônico N\n"
                          "                                  pela rotina ex_gera_pagamento_eletronico_NOME\n"
                          "                                  (0 gerado e enviado, 2 cancelado, 1 erro)\n"
                          "  retorno BANCO --banco NOME --arquivo ARQUIVO\n"
                          "                                  lê o arquivo de retorno pela rotina\n"
                          "                                  ex_processar_retorno_NOME e mostra as linhas da grade\n"
                          "  cobranca remessa TITULOS.json SAIDA  grava a remessa de cobrança dos títulos\n"
                          "  cobranca retorno CODIGO_BANCO ARQUIVO\n"
                          "                                  lê um retorno de cobrança do banco (código, ex. 341)\n"
                          "                                  e mostra os títulos\n"
                          "  demo [BANCO]                    cria um banco de demonstração (se não existir) e\n"
                          "                                  executa a biblioteca de ponta a ponta\n"
                          "  ws list | ws show NAMESPACE NOME  serviços SOAP declarados: interfaces, ou uma classe\n"
                          "  imprime BANCO --rotina NOME (--notas N,... | --titulos K,...) [--primeiro N]\n"
                          "          [--saida ARQ | --dispositivo CAMINHO] [--dir PASTA] [--entrada=TEXTO]\n"
                          "          [--captura PAGINA.png]\n"
                          "                                  imprime boletos ou duplicatas de notas pela rotina\n"
                          "                                  exportada NOME e mostra os títulos alterados e os arquivos\n"
                          "  imprime BANCO --laser --notas N,... [--visualiza] [--dir PASTA] [--captura PAGINA.png]\n"
                          "                                  imprime (ou visualiza) os boletos das notas pelo botão\n"
                          "                                  laser do motor de boletos e mostra os nossos números\n"
                          "  gera-boletos BANCO (--titulos K,... | --notas N,...) [--opcao N] [--data-base AAAA-MM-DD]\n"
                          "          [--justificativa T] [--regerar] [--reenviar] [--dir PASTA]\n"
                          "                                  gera os boletos dos títulos (ou das notas) e mostra as\n"
                          "                                  mensagens, os pedidos ao shell e as linhas gravadas\n"
                          "  servico-boleto [--porta N]      simula o serviço externo de registro de boletos neste\n"
                          "                                  computador e mostra os endereços a configurar\n"
                          "  janela NOME [BANCO] [--titulo K] [--captura ARQUIVO.png]\n"
                          "                                  abre uma janela da biblioteca pelo nome da classe ou\n"
                          "                                  da entrada de janela (--captura: grava a imagem;\n"
                          "                                  --titulo: o título a receber das janelas de boleto)\n"
                          "opções: --sim | --nao | --cancelar  resposta às perguntas da biblioteca (padrão --sim)\n"
                          "        --arquivo=NOME            arquivo escolhido nos diálogos de arquivo\n"
                          "        --janelas                 mostra os diálogos em janelas em vez de imprimi-los\n"
                          "        --idioma=N --empresa=N --usuario=NOME  sessão entregue à biblioteca\n");
}

namespace {

int cmdInit(const QStringList& args, const HostOptions& options)
{
    // The command word counts as the first argument, so two are needed for a file name to be
    // present.
    if (args.size() < 2)
        throw std::runtime_error("uso: korva-host init BANCO [--substituir]");
    // A populated database is never lost to a mistyped command: replacing one is asked for by name.
    const QFileInfo existente(args[1]);
    // exists() follows a link and is false for one whose target is gone; isSymLink() catches that
    // case, so the link is not taken for a free name.
    if (existente.exists() || existente.isSymLink()) {
        if (!options.substituir)
            throw std::runtime_error(
                QStringLiteral("O arquivo %1 já existe e não foi alterado; para substituí-lo por um banco novo, use --substituir.")
                    .arg(args[1])
                    .toStdString());
        // A directory or a link without a target is not a regular file and is refused even with
        // the replace option. A failed removal stops here too, before the old database could be
        // opened as if it were new.
        if (!existente.isFile() || !QFile::remove(args[1]))
            throw std::runtime_error(
                QStringLiteral("Não foi possível substituir %1: não é um arquivo comum ou não pôde ser removido.")
                    .arg(args[1])
                    .toStdString());
        // A journal left by the old database would be rolled into the new one.
        for (const char* resto : {"-journal", "-wal", "-shm"})
            QFile::remove(args[1] + QLatin1String(resto));
    }
    // No schema is written in this function: opening the path is the step that makes the database,
    // so the handle can be closed at once.
    sqlite3* h = HostSession::open(args[1]);
    sqlite3_close_v2(h);
    QTextStream(stdout) << "Banco " << args[1] << " criado." << Qt::endl;
    return 0;
}

// Runs one command given on the line. The translated command says whether it returns rows: if so
// they are printed under a header, tab-separated; otherwise the number of affected rows is
// printed.
int cmdSql(const QStringList& args)
{
    if (args.size() < 3)
        throw std::runtime_error("uso: korva-host sql BANCO \"COMANDO\" [NOME=VALOR ...]");
    sqlite3* h = HostSession::open(args[1]);
    Database db;
    // The Database works on a handle that this function opened and has to close itself, which is
    // why the handle is released from it before each close below.
    db.AdoptHandle(h);
    ParamList params;
    for (int i = 3; i < args.size(); ++i) {
        const int eq = args[i].indexOf(QLatin1Char('='));
        // Refuses an argument without an equals sign and one with nothing before it. The first
        // sign divides, so X=a=b sets X to the text a=b.
        if (eq <= 0)
            throw std::runtime_error("parâmetro sem '=': " + args[i].toStdString());
        params.CreateParam(args[i].left(eq)).setValue(args[i].mid(eq + 1));
    }
    QTextStream out(stdout);
    auto t = db.translate(args[2]);
    int rc = 0;
    try {
        if (t->returnsRows) {
            // The statement lives inside this block, so it is finalized before the handle is
            // closed further down.
            Statement st(h, t->sql);
            st.bind(params);
            QStringList header;
            for (int c = 0; c < st.columnCount(); ++c)
                header << st.columnName(c);
            out << header.join(QLatin1Char('\t')) << Qt::endl;
            // The boleto service's CNPJs among the settings are shown masked.
            const qsizetype nome = header.indexOf(QRegularExpression(QStringLiteral("^NAME$"),
                                                                     QRegularExpression::CaseInsensitiveOption));
            // Either index is -1 when the result has no such column; masking needs both, as the
            // name column decides what happens to the value column of the same row.
            const qsizetype valor = header.indexOf(QRegularExpression(QStringLiteral("^VALUE$"),
                                                                      QRegularExpression::CaseInsensitiveOption));
            while (st.step()) {
                // Each value is read by its column's declared type before it becomes text, so the
                // output follows the declaration and not just the storage class.
                QStringList row;
                for (int c = 0; c < st.columnCount(); ++c)
                    row << st.value(c, Statement::typeFromDecl(st.columnDeclType(c))).toString();
                // An empty value is printed as it is, so a setting left unset can be told from a
                // masked one.
                if (nome >= 0 && valor >= 0 && row[nome].startsWith(QLatin1String("BOLETO_WS_CNPJ_")) && !row[valor].isEmpty())
                    row[valor] = QStringLiteral("****");
                out << row.join(QLatin1Char('\t')) << Qt::endl;
            }
        } else {
            const int n = db.Execute(*t, params);
            out << n << " linha(s) afetada(s)" << Qt::endl;
        }
    } catch (...) {
        // The handle leaves the Database before it is closed, so that the Database's destructor
        // does not meet a closed handle. The exception then goes on to the caller.
        db.ReleaseHandle();
        sqlite3_close_v2(h);
        throw;
    }
    db.ReleaseHandle();
    sqlite3_close_v2(h);
    return rc;
}

} // namespace

int runCommand(QStringList args)
{
    // Options are removed before the command word is read, so they may stand in front of it: --pdf
    // A.pdf boleto T.json leaves boleto T.json. The list is a copy, and the caller's arguments
    // stay as they were.
    const QString pdf = takePdfOption(args);
    const QString captura = takeCapturaOption(args);
    const HostOptions options = HostOptions::take(args);
    // Applied before any dispatch, so every command starts with the options already in the
    // environment.
    options.applyToEnvironment();
    // A line holding nothing but options also ends here, with the help on stderr.
    if (args.isEmpty()) {
        QTextStream(stderr) << usage();
        return 2;
    }
    const QString cmd = args.first();
    if (cmd == QLatin1String("demo"))
        return cmdDemo(args, options);
    if (cmd == QLatin1String("janela"))
        return cmdJanela(args, options, captura);
    if (cmd == QLatin1String("imprime"))
        return cmdImprime(args, options, captura);
    // The place of this check matters: janela and imprime have returned by now, so a capture file
    // still set belongs to a command that cannot use it. A command that accepts one must be
    // dispatched above.
    if (!captura.isEmpty())
        throw std::runtime_error("--captura vale só para os comandos janela e imprime");
    if (cmd == QLatin1String("init"))
        return cmdInit(args, options);
    if (cmd == QLatin1String("boleto")) {
        // Without a file name the title is read as if a dash had been given.
        const QString json = args.value(1, QStringLiteral("-"));
        // One call or the other is made: without a PDF name the title is only calculated, with one
        // its boleto is written to that file as well. The text returned is printed in both cases.
        QTextStream(stdout) << (pdf.isEmpty() ? CalculaBoletoJsonArquivo(json) : GravaBoletoPdfJsonArquivo(json, pdf));
        return 0;
    }
    // Same arrangement as the capture check: boleto has returned, so the commands below refuse the
    // PDF option instead of ignoring it.
    if (!pdf.isEmpty())
        throw std::runtime_error("--pdf vale só para o comando boleto");
    if (cmd == QLatin1String("sql"))
        return cmdSql(args);
    if (cmd == QLatin1String("ws"))
        return cmdWs(args);
    if (cmd == QLatin1String("remessa"))
        return cmdRemessa(args, options);
    if (cmd == QLatin1String("retorno"))
        return cmdRetorno(args, options);
    if (cmd == QLatin1String("cobranca"))
        return cmdCobranca(args);
    if (cmd == QLatin1String("gera-boletos"))
        return cmdGeraBoletos(args, options);
    if (cmd == QLatin1String("servico-boleto"))
        return cmdServicoBoleto(options);
    // An unknown command gets the same help and exit code as an empty line.
    QTextStream(stderr) << usage();
    return 2;
}
