#include "hostsim/DemoServicoBoleto.h"

#include "host/library/EntryPointsServicoBoleto.h"
#include "hostsim/KorvaLibrary.h"
#include "hostsim/servico/ServicoBoletoSimulado.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace DemoServicoBoleto {

namespace {

// State behind the callbacks of one issue. The functions are static so that they can be passed as
// plain function pointers, and the instance travels as contexto; it must therefore outlive the
// library call.
struct Saida
{
    QTextStream& out;
    QString pasta;
    // Paths the library asked to open or print; executa takes an empty list as a failure.
    QStringList pedidosShell;

    static void shell(void* contexto, const char* verbo, const char* arquivo)
    {
        // The cast holds because executa passes the address of its Saida as contexto.
        auto& self = *static_cast<Saida*>(contexto);
        const QString caminho = QString::fromUtf8(arquivo);
        // A verb other than "open" is reported as a print request.
        self.out << (qstrcmp(verbo, "open") == 0 ? u"[Abrir] "_s : u"[Imprimir] "_s) << caminho << Qt::endl;
        // Only the file name is kept: /tmp/x/boleto.pdf is copied to boleto.pdf inside pasta.
        const QString copia = QDir(self.pasta).absoluteFilePath(QFileInfo(caminho).fileName());
        // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(copia);
        if (QFile::copy(caminho, copia))
            self.out << "  cópia: " << copia << Qt::endl;
        // Recorded even when the copy failed, since it is the request that counts.
        self.pedidosShell << caminho;
    }
    // The division drops the fraction, so 2500 ms is shown as 2 s.
    static void espera(void* contexto, int ms)
    {
        // The stand-in has the PDF ready at once: the pause is shown, not made.
        static_cast<Saida*>(contexto)->out << "[Espera] " << ms / 1000 << " s antes de baixar o PDF" << Qt::endl;
    }
};

void executaSql(Database& db, const QString& sql, const QVariantMap& parametros = {})
{
    // Keys of parametros are bind names without the colon: NAME fills :NAME.
    Query q(&db);
    q.SQL.setText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.ExecSQL();
}

void configura(Database& db, const QString& nome, const QString& valor)
{
    // Deleting before inserting replaces the setting whether or not it existed, so repeated runs
    // don't pile up rows.
    executaSql(db, u"DELETE FROM SYS.SETTINGS WHERE NAME = :NAME"_s, {{u"NAME"_s, nome}});
    executaSql(db, u"INSERT INTO SYS.SETTINGS (NAME, VALUE) VALUES (:NAME, :VALUE)"_s, {{u"NAME"_s, nome}, {u"VALUE"_s, valor}});
}

// An account of bank 341 registered through the service and one title of it, made once.
void preparaTitulo(Database& db)
{
    // Title 9301 stands for the whole seeding: when it exists, account 90 isn't inserted again
    // either.
    Query existe(&db);
    existe.SQL.setText(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9301"_s);
    existe.Open();
    if (existe.Fields(0).AsInteger() > 0)
        return;
    // Company, bank and branch are copied from account 10; without that row the SELECT is empty
    // and account 90 isn't made.
    executaSql(db, uR"(INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO,
                          CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, NOME_CONTA, TIPO_REMESSA,
                          TIPO_IMPRESSAO_PLUGBOLETO, UTILIZA_OBSERVACAO_BOLETO, OBSERVACAO_BOLETO)
                       SELECT 90, C.CODIGO_EMPRESA, C.CODIGO_BANCO, C.CODIGO_AGENCIA, C.SEQUENCIAL_AGENCIA, '54321', '0',
                              'Cobrança registrada pelo serviço', 'PM', '1', 1,
                              'Não receber após 30 dias do vencimento. <dias protesto>. Pedido <numero pedido>'
                         FROM KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE = 10)"_s);
    executaSql(db, uR"(INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,
                          NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,
                          CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, MULTA,
                          MORA_DIARIA, DESCONTO, DIAS_PROTESTO, SITUACAO_APROVACAO)
                       VALUES (9301, 1, 1, '005004/1', 88001, 501, 7, 32, 341, 90, TO_DATE('10/03/2025', 'DD/MM/YYYY'),
                               TO_DATE('10/04/2025', 'DD/MM/YYYY'), 2400, 2, 0.8, 0, 5, 'A'))"_s);
}

QString linhasGravadas(Database& db)
{
    QString r;
    Query t(&db);
    t.SQL.setText(u"SELECT ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 9301"_s);
    // Read without an Eof check, because preparaTitulo has run before and title 9301 exists.
    t.Open();
    r += u"  KORVA_FIN.TITULO_RECEBER 9301: ID_INTEGRACAO_PLUGBOLETO=%1 TIPO_REMESSA=%2\n"_s.arg(t.Fields(0).AsString(),
                                                                                              t.Fields(1).AsString());
    Query b(&db);
    // The fields are read by position below, so the order of this list must match the numbers
    // there.
    b.SQL.setText(u"SELECT ID_TITULO_RECEBER_BOLETO, NOME_ARQUIVO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA, "
                  "LENGTH(BOLETO_IMPRESSO) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9301 "
                  "ORDER BY ID_TITULO_RECEBER_BOLETO"_s);
    b.Open();
    for (b.First(); !b.Eof(); b.Next())
        r += u"  KORVA_FIN.TITULO_RECEBER_BOLETO %1: %2 ORIGEM=%3 VALOR_BOLETO=%4 JUSTIFICATIVA=%5 (%6 bytes)\n"_s.arg(
            b.Fields(0).AsString(), b.Fields(1).AsString(), b.Fields(2).AsString(), b.Fields(3).AsString(),
            b.Fields(4).AsString(), b.Fields(5).AsString());
    return r;
}

} // namespace

bool executa(sqlite3* handle, KorvaLibrary& library, const QString& pasta, QTextStream& out)
{
    QDir().mkpath(pasta);
    // A token of this run only: the stand-in accepts it and it is never printed.
    if (!qEnvironmentVariableIsSet("KORVA_BOLETO_WS_TOKEN") && !qEnvironmentVariableIsSet("KORVA_BOLETO_WS_TOKEN_FILE")) {
        // Four 32-bit numbers, each padded to 8 hexadecimal digits, make 32 characters; 0x1f
        // becomes 0000001f.
        QString token;
        for (int i = 0; i < 4; ++i)
            token += u"%1"_s.arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
        qputenv("KORVA_BOLETO_WS_TOKEN", token.toLatin1());
    }
    ServicoBoletoSimulado servico(qEnvironmentVariable("KORVA_BOLETO_WS_TOKEN"));
    // Must come before endereco() is written to the settings, since the library connects to that
    // address.
    if (!servico.escuta()) {
        out << "O serviço de boletos simulado não pôde escutar." << Qt::endl;
        return false;
    }
    servico.pdf = ServicoBoletoSimulado::pdfSimples(u"Boleto 88001 - titulo 005004/1 - servico simulado"_s);
    // Request bodies are cut at 160 bytes, and PDF bodies are left out.
    servico.aoAtender = [&out](const ServicoBoletoSimulado::Pedido& p, int status) {
        out << "  [Serviço] " << p.metodo << ' ' << p.caminho << " -> " << status;
        if (!p.corpo.isEmpty() && !p.corpo.startsWith("%PDF"))
            out << "  " << QString::fromLatin1(p.corpo.left(160)) << (p.corpo.size() > 160 ? "..." : "");
        out << Qt::endl;
    };
    Database db;
    db.AdoptHandle(handle);
    // The handle belongs to the caller. Being declared after db, solta is destroyed before it, so
    // the handle is given back before Database's destructor runs, also when an exception leaves
    // the block.
    struct Solta
    {
        Database& db;
        ~Solta() { db.ReleaseHandle(); }
    } solta{db};
    bool ok = true;
    try {
        preparaTitulo(db);
        configura(db, u"BOLETO_WS_ENDERECO"_s, servico.endereco());
        configura(db, u"BOLETO_WS_ENDERECO_IMPRESSAO"_s, servico.endereco());
        configura(db, u"BOLETO_WS_CNPJ_SH"_s, u"11222333000181"_s);
        configura(db, u"BOLETO_WS_CNPJ_CEDENTE"_s, u"12345678000195"_s);
        out << "Serviço de boletos simulado em " << servico.endereco()
            << " (CNPJs ****, token ****); título 9301 da conta 90, remessa \"PM\":" << Qt::endl;
        Saida saida{out, pasta, {}};
        // Lies between the title's issue on 10/03/2025 and its due date of 10/04/2025, so the
        // title isn't overdue on the base date.
        const QByteArray dataBase = "2025-03-20";
        const QByteArray justificativa = "Demonstração do serviço de boletos";
        // Holds raw pointers into the two byte arrays and to saida, so all three must stay alive
        // and unchanged until the call returns.
        const KorvaPedidoServicoBoleto pedido{.titulo = 9301, .opcaoValor = 0, .dataBase = dataBase.constData(),
                                               .justificativa = justificativa.constData(), .imprimir = false,
                                               .shell = &Saida::shell, .espera = &Saida::espera, .contexto = &saida};
        if (!library.EmiteServicoBoleto(pedido)) {
            out << "Emissão pelo serviço cancelada." << Qt::endl;
            ok = false;
        }
        // Printed after a cancelled issue too, to show what was stored up to that point.
        out << "Linhas gravadas:" << Qt::endl << linhasGravadas(db);
        // An issue that reports success without asking to open or print anything still counts as
        // failed.
        if (saida.pedidosShell.isEmpty())
            ok = false;
    } catch (const std::exception& e) {
        out << "Falhou: " << QString::fromUtf8(e.what()) << Qt::endl;
        ok = false;
    }
    return ok;
}

} // namespace DemoServicoBoleto
