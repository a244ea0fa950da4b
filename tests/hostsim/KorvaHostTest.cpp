// korva-host run as a user runs it: a separate process that loads libkorvafin.so.
#include "tests/hostsim/CaminhoKorvaHost.h"
#include "dbserver/Server.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtMath>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
struct HostRun
{
    int exitCode;
    QString out;
    QString err;
};

HostRun korvaHost(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    // The demo's boleto PDFs go to the temporary folder: one of the test program's own.
    static const QTemporaryDir temporaria;
    QProcessEnvironment ambiente = env;
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    p.setProcessEnvironment(ambiente);
    p.start(caminhoKorvaHost(), args);
    // The demo runs every window's steps; a busy machine stretches it well past a minute.
    EXPECT_TRUE(p.waitForFinished(240000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList sessionNames(const QString& path)
{
    sqlite3* h = Server::Open(path);
    Statement st(h, uR"(SELECT NAME FROM "KORVA.KORVA_SESSION" ORDER BY NAME)"_s);
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    sqlite3_close_v2(h);
    return names;
}

/// The columns whose values Oracle would refuse (ORA-01438, ORA-12899), each as table.column and one such
/// value: NUMBER(p[,s]) holding more than p-s whole digits (the windows' "(###)"-style codes and lookups
/// go wrong on it too), VARCHAR2(n)/CHAR(n) holding more than n characters. Columns added by ALTER TABLE
/// sit after a comma on the CREATE's last line, so a column may start anywhere after "(" or ",".
QStringList valuesTooWide(const QString& path)
{
    sqlite3* h = Server::Open(path);
    QList<std::pair<QString, QString>> tables;
    {
        Statement st(h, uR"(SELECT NAME, SQL FROM sqlite_master WHERE TYPE = 'table' AND SQL IS NOT NULL)"_s);
        while (st.step())
            tables.append({st.value(0).toString(), st.value(1).toString()});
    }
    static const QRegularExpression column(uR"re((?:^|[(,])\s*"?(\w+)"?\s+(NUMBER|VARCHAR2|CHAR)\((\d+)(?:,\s*(\d+))?\))re"_s,
                                           QRegularExpression::MultilineOption);
    QStringList wide;
    for (const auto& [table, sql] : tables)
        for (const QRegularExpressionMatch& m : column.globalMatch(sql)) {
            const QString& name = m.captured(1);
            const QString tooWide =
                m.captured(2) == u"NUMBER"_s
                    ? uR"(ABS("%1") >= %2)"_s.arg(name, QString::number(qPow(10.0, m.captured(3).toInt() - m.captured(4).toInt()), 'f', 0))
                    : uR"(LENGTH("%1") > %2)"_s.arg(name, m.captured(3));
            Statement st(h, uR"(SELECT "%1" FROM "%2" WHERE %3 LIMIT 1)"_s.arg(name, table, tooWide));
            if (st.step())
                wide << uR"(%1.%2 '%3')"_s.arg(table, name, st.value(0).toString());
        }
    sqlite3_close_v2(h);
    return wide;
}
} // namespace

TEST(KorvaHost, DemoCreatesTheDatabaseBindsTheLibraryAndReleasesIt)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);

    const HostRun first = korvaHost({u"demo"_s, db, u"--idioma=3"_s});

    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QString& out = first.out;
    EXPECT_TRUE(out.contains(u"Banco de demonstração criado: "_s + db));
    EXPECT_TRUE(out.contains(u"libkorvafin.so"_s));
    EXPECT_TRUE(out.contains(u"  *BDE*LANGUAGE=3\n  *BDE*DEFAULT COMPANY=1\n"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"Linhas de sessão que ficaram com o host:\n  KORVA-HOST DEMO=sim\nDBSync"_s))
        << out.toStdString();
    EXPECT_TRUE(out.contains(u"A conexão do host continua aberta."_s));
    EXPECT_EQ(sessionNames(db), QStringList{u"KORVA-HOST DEMO"_s});
    // The listing goes beside the database.
    const QString listagem = dir.filePath(u"demo-listagem.pdf"_s);
    EXPECT_TRUE(out.contains(u"Listagem gravada: "_s + listagem)) << out.toStdString();
    QFile pdf(listagem);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // The payable titles through the register and its detail window, then the rows and pictures.
    for (const QString& linha :
         {u"Título DEMO-NOVO-1 criado pela janela TF_Titulo_Pagar_Detalhe (Novo)"_s,
          u"Pesquisa Numero_Titulo Contendo \"novo\": 1 título(s) DEMO-NOVO-1."_s,
          u"Vencimento do título DEMO-NOVO-1 alterado para "_s + QDate::currentDate().addDays(20).toString(u"dd/MM/yyyy"_s),
          u"Título DEMO-D excluído (Exclui)."_s,
          u"  [Aviso] Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
          "Conversão por suas respectivas Telas!\nTítulo DEMO-M mantido (exclusão recusada)."_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    // The register is worked by the clerk, whom the audit log records (it skips the schema owner).
    const QRegularExpression linhas(u"KORVA_FIN.TITULO_PAGAR:\n    \\d+\t1\tDEMO-NOVO-1\tD\t500\t[^\n]*\t1875.4\tOPERADOR\n"
                                    "    \\d+\t1\tDEMO-USD-1\tD\t500\t[^\n]*\t350\tOPERADOR\n"
                                    "(    \\d+\t1\tDEMO-[1-4]\tD\t500\t[^\n]*\t600\tOPERADOR\n){4}"
                                    "    9002\t1\tDEMO-M\tD\t"_s);
    EXPECT_TRUE(linhas.match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(out.contains(u"KORVA.CONFIG_KORVA: configuração: log de auditoria ativo (ATIVA_LOG_AUDITORIA = 0)\n"_s));
    EXPECT_TRUE(out.contains(u"Log de auditoria (KORVA.LOG_KORVA): 3 linha(s) gravada(s) nesta execução\n"
                             "  Linhas do log de auditoria por usuário, janela e ação:\n"
                             "    OPERADOR\tF_Titulo_Pagar\tdelete\t1\n    OPERADOR\tF_Titulo_Pagar\tupdate\t2\n"_s))
        << out.toStdString();
    // The detail window's steps: the goods-receipt title given up (No, then Yes) with its links, the
    // cost lines, occurrence and attachment, the installments, the printed history.
    for (const QString& linha :
         {u"  Origem depois de Não: M"_s, u"  Origem depois de Sim: D"_s,
          u"ORIGEM D, JUROS_MULTA 2, MULTA 17.2, DESCONTO 25, CODIGO_FAVORECIDO 9501 (Transportes Favorecidos Ltda), "
          "SEQUENCIAL_NOTA_ENTRADA '', KORVA_MAT.VENCIMENTOS_NOTA 0 linha(s)"_s,
          u"    custo\tDEMO-NOVO-1\t9101\t9201\t1125.24\n    custo\tDEMO-NOVO-1\t9102\t9201\t750.16\n"_s,
          u"\t9301\t.\tFornecedor avisado do vencimento.\n"_s, u"\tComprovante de entrega\tcomprovante-demo.txt"_s,
          u"Título DEMO-1 (600,00) e mais três títulos do mesmo valor (DEMO-2 a DEMO-4, 600,00 cada)"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString();
    EXPECT_FALSE(QImage(dir.filePath(u"TF_Titulo_Pagar_Detalhe-dolar.png"_s)).isNull());
    // A receivable title made with "&Novo" on the next Saturday is saved as the Monday after.
    const QDate sabado = QDate::currentDate().addDays((Qt::Saturday - QDate::currentDate().dayOfWeek() + 6) % 7 + 1);
    const QString sabadoLinha = u"Título DEMO-SABADO criado pela janela TF_Titulo_Receber_Novo_Detalhe (Novo) com vencimento "
                                "no sábado "_s + sabado.toString(u"dd/MM/yyyy"_s) + u", gravado com vencimento "_s
                                + sabado.addDays(2).toString(u"dd/MM/yyyy"_s) + u" (segunda-feira)."_s;
    EXPECT_TRUE(out.contains(sabadoLinha)) << sabadoLinha.toStdString() << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(u"\tDEMO-SABADO\t9501\t"_s + sabado.addDays(2).toString(Qt::ISODate) + u"\t1480\t"_s))
        << "the row as stored";
    // Choosing a registered collection species locks its bank, fills its account, fine and daily interest.
    EXPECT_TRUE(out.contains(u"espécie de cobrança 9650 (registrada), banco travado 748, conta 96500-1, multa travada, "
                             "mora diária travada; gravado.\n"_s + u"Imagem"_s))
        << out.toStdString();
    EXPECT_TRUE(out.contains(u"    9650\tDEMO-CO\t9650\t748\t9650\t3000\t2\t0.99\n"_s)) << "the row as stored";
    QFile historico(dir.filePath(u"historico-pagamento-DEMO-M.pdf"_s));
    ASSERT_TRUE(historico.open(QIODevice::ReadOnly));
    EXPECT_TRUE(historico.read(5) == "%PDF-");
    // The credit typed into the modality window is what the Itau remittance's segment A carries.
    EXPECT_TRUE(out.contains(u"  Segmento A: banco 341, agência 1500, conta 77001-5, favorecido \"TRANSPORTES SERRA GAUCHA "
                             "LTDA\", valor 000000000123456"_s))
        << out.toStdString();
    // One row per bank family, typed into its bank's tab, drawn, and sent by its generator: the records
    // that carry it, as the row printed them.
    const struct
    {
        const char* titulo;
        const char* registro; // a pattern of the carrying record printed under the row
    } familias[] = {
        // The Sicoob bill split by the register's field map: bank, digit, factor, amount, free field.
        {"MOD-9801", "Segmento J: 3410001300001J0007569\\d{5}00001234561304001001234500000123001"},
        {"MOD-9802", "Segmento N: 0010001300001N000[^\\n]*00595202112223330002621631012025"},
        {"MOD-9803", "Segmento O: 0330001300001O000826\\d000001234560101\\d{8}77777777777777777"},
        {"MOD-9804", "Segmento B: 2370001300002B03 211444777000161"},
        {"MOD-9805", "Transação: 12011444777000161TRANSPORTES SERRA GAUCHA LTDA +0000000034101500200000000770015"},
        {"MOD-9806", "Recusada pelo gerador cnab240: Modalidade de pagamento 45 não é gerada no arquivo CNAB 240!"},
        {"MOD-9807", "Segmento J: 3410001300001J0007569\\d{5}00001234561304001001234500000123001"},
    };
    for (const auto& f : familias) {
        const QString png = dir.filePath(u"modalidade-"_s + QString::fromLatin1(f.titulo) + u".png"_s);
        const QRegularExpression linha(u"título "_s + QString::fromLatin1(f.titulo)
                                       + u", conta \\d+:\n    Imagem da aba do banco: "_s + QRegularExpression::escape(png)
                                       // up to the next row's heading
                                       + u"\n(?:(?!  \\S)[^\n]*\n)*?    "_s + QString::fromUtf8(f.registro));
        EXPECT_TRUE(linha.match(out).hasMatch()) << f.titulo << "\n" << out.toStdString();
        EXPECT_FALSE(QImage(png).isNull()) << f.titulo;
    }
    // The payment window's totals keep each currency apart: the dollar title is never added to the reais.
    EXPECT_TRUE(out.contains(u"  Período: 7 título(s)\n"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"Valor Total (R$) 3.110,40 | Valor Total (US$) 400,00"_s));
    // The write-off by an advance leaves the advance 200,00 of its 900,00; the two received cheques
    // are liquidated by one liquidation for one payment transaction.
    EXPECT_TRUE(out.contains(u"      saldo do adiantamento ADT-9741:\n    200\n"_s)) << out.toStdString();
    const QRegularExpression cheques(u"    9791\t350\t(\\d+)\t(\\d+)\n    9792\t250\t\\1\t\\2\n"_s);
    EXPECT_TRUE(cheques.match(out).hasMatch()) << out.toStdString();
    QFile abertos(dir.filePath(u"titulos-abertos.pdf"_s));
    ASSERT_TRUE(abertos.open(QIODevice::ReadOnly));
    EXPECT_TRUE(abertos.read(5) == "%PDF-");
    for (const char* janela : {"TF_Titulo_Pagar", "TF_Titulo_Pagar_Detalhe"}) {
        const QString png = dir.filePath(QString::fromLatin1(janela) + u".png"_s);
        EXPECT_TRUE(out.contains(u"Imagem da janela "_s + QString::fromLatin1(janela) + u": "_s + png));
        EXPECT_FALSE(QImage(png).isNull()) << janela;
    }

    // The receipts window through its handlers: "A Vista" with fine and interest, three titles in one
    // bank movement, a dollar title by bank in reais at the day's 5,12 (settled in dollars), a title
    // paid by two cheques read from their CMC-7 lines; rows and pictures.
    for (const QString& linha :
         {u"  À vista RCB-VISTA: bruto 1.200,00, multa (acréscimo 1, conta 96611) 24,00, juros (acréscimo 2, conta 96612) "
          "4,00, líquido 1.228,00\n"_s,
          u"  Banco: 3 títulos, conta 96610 (Recebimentos Itaú, "_s, u", documento DIVERSOS, total 1.045,50\n"_s,
          u"  Banco RCB-DOLAR (US$ 1.000,00): moeda Real, total 5.120,00\n"_s,
          u"(valor proposto 1.500,00): banco 237 ("_s,
          u"cheque 000401, código de barras 237123440180004015800001234563, valor 900,00\n"_s,
          u"  Total dos cheques 1.500,00\n"_s,
          u"  KORVA_FIN.RECEBIMENTO_FATURA (à vista):\n    9661\t9661\t1200\t24\t9661\t4\t9662\t1228\n"_s,
          u"  KORVA_FIN.MOVIMENTO_BANCARIO (banco):\n    9661\t9661\t9661\tDIVERSOS\tR\t1045.5\n"_s,
          u"    9662\t9662\t350\t350\t1\t\t2\n    9663\t9662\t420.5\t420.5\t1\t\t2\n    9664\t9662\t275\t275\t1\t\t2\n"
          "    9666\t9662\t5120\t5120\t1\t5.12\t2\n"_s,
          u"    9666\tRCB-DOLAR\t1000\t1000\tbaixado\t9662\t"_s,
          u"    9661\t237\t1234\t123456\t000401\t237123440180004015800001234563\t900\t9661\t30\n"
          "    9661\t237\t1234\t123456\t000402\t237123440180004025800001234563\t600\t9661\t60\n"_s,
          u"KORVA_FIN.LINK_RECEBIMENTO_CHEQUE:\n    9665\t9663\t1500\t1500\t2\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    const QRegularExpression baixados(u"\n    (966[1-6])\tRCB-[^\t]+\t([\\d.]+)\t([\\d.]+)\tbaixado\t966[1-3]\t"_s);
    EXPECT_EQ(out.count(baixados), 6) << "each title settled by its receipt";
    for (const char* janela : {"TF_Recebimento_Titulo", "TF_Recebimento_Titulo_Banco", "TF_Recebimento_Titulo_Banco_Detalhe",
                               "TF_Recebimento_Titulo_Cheque", "TF_Recebimento_Titulo_Cheque_Detalhe"}) {
        const QString png = dir.filePath(QString::fromLatin1(janela) + u".png"_s);
        EXPECT_TRUE(out.contains(u"  Imagem da janela "_s + QString::fromLatin1(janela) + u": "_s + png + u"\n"_s)) << janela;
        EXPECT_FALSE(QImage(png).isNull()) << janela;
    }

    // A second conversion listed in the settled tab beside the first, with its titles, then cancelled
    // through the tab: its origins reopen, its note is deleted, the first conversion stays.
    const QRegularExpression conversoes(
        u"\t9980\tCONV\\.\t\\d+\tCONVERSÃO DE TÍTULOS\t300,00\n      título\tDUP\tDEMO-CONV-1\t9984\t120,00\t120,00\n"
        "      título\tDUP\tDEMO-CONV-2\t9984\t180,00\t180,00\n"
        "[^\n]*\t9980\tCONV\\.\t(\\d+)\tCONVERSÃO DE TÍTULOS\t240,00\n"
        "      título\tDUP\tDEMO-CONV-3\t9984\t150,00\t150,00\n      título\tDUP\tDEMO-CONV-4\t9984\t90,00\t90,00\n"_s);
    const QRegularExpressionMatch conversao = conversoes.match(out);
    ASSERT_TRUE(conversao.hasMatch()) << out.toStdString();
    EXPECT_TRUE(out.contains(u"  \"Deseja Realmente Cancelar a Baixa ?\" Sim: conversão "_s + conversao.captured(1) + u" cancelada.\n"_s));
    EXPECT_TRUE(QRegularExpression(u"  Títulos abertos do cliente depois do cancelamento: \\d+, \\d+, DEMO-CONV-3, DEMO-CONV-4\n"
                                   "  Promissória \\d+ da conversão cancelada: excluída\n"_s)
                    .match(out)
                    .hasMatch())
        << out.toStdString();
    for (const QString& linha : {u"    9985\tDEMO-CONV-3\tDUP\t150\t"_s, u"    9986\tDEMO-CONV-4\tDUP\t90\t"_s}) {
        const qsizetype i = out.indexOf(linha);
        ASSERT_GE(i, 0) << linha.toStdString();
        EXPECT_TRUE(out.mid(i, out.indexOf(u'\n', i) - i).endsWith(u"\t\t0"_s)) << "reopened: " << linha.toStdString();
    }
    EXPECT_TRUE(out.contains(u"KORVA_FIN.RECEBIMENTO_FATURA (origens):\n    9982\t9980\t120\t120\t"_s));
    EXPECT_FALSE(QImage(dir.filePath(u"TF_Recebimento_Titulo-conversao.png"_s)).isNull());

    // Shipped boxes: page 8 of a full re-invoicing carries the returned order's boxes to the new order,
    // the manual window types a shipped quantity (the quantity to invoice follows), and three boxes
    // chosen in that order go to a central order by ">" and all come back by "<<" without a label row.
    for (const QString& linha :
         {u"  Refaturamento integral da nota 9590: devolução "_s, u" (código R), página 8\n"_s,
          u"  \"Exportação dos Produtos Expedidos\": caixas do pedido 9591 levadas ao pedido novo 9597\n"
          "    caixas por pedido (arquivo, pedido, caixas, números):\n"
          "    local\t9545\t5\t95400001 95400002 95400003 95400004 95400005\n    local\t9591\t0\t-\n"
          "    local\t9597\t3\t95900001 95900002 95900003\n    central\t9560\t1\t95400006\n    central\t9753\t0\t-\n"
          "    controle de etiquetas (caixa, origem, destino, usuário):\n    95900001\t9591\t9597\tKORVA\n"
          "    95900002\t9591\t9597\tKORVA\n    95900003\t9591\t9597\tKORVA\n"
          "    modos de replicação: local desligado, central desligado\n    trocas de modo: nenhuma\n"
          "    itens do pedido 9597 depois da transferência (produto, expedido, peso, a faturar, expedido):\n"
          "    9542\t2\t38.1\t\t1\n    9543\t1\t24.9\t\t1\n"_s,
          u"  Exportação manual: pedido 9597, cliente Supermercado Boa Compra Ltda, 2 itens\n"
          "    itens do pedido 9597 depois da exportação manual (produto, expedido, peso, a faturar, expedido):\n"
          "    9542\t3\t55.6\t3\t1\n    9543\t1\t24.9\t\t1\n"
          "  Pedidos 9545 (LOCAL, Supermercado Boa Compra Ltda) e 9753 (REMOTO, Supermercado Boa Compra Ltda)\n"_s,
          u"    central\t9753\t3\t95400001 95400002 95400004\n"_s,
          u"    95400004\t9545\t9753\tKORVA\n    95400001\t9545\t9753\tKORVA\n    95400002\t9545\t9753\tKORVA\n"
          "    modos de replicação: local desligado, central desligado\n"_s,
          u"  \"<<\": 5 caixas de volta na lista do pedido local\n"
          "    caixas por pedido (arquivo, pedido, caixas, números):\n"
          "    local\t9545\t5\t95400001 95400002 95400003 95400004 95400005\n"_s,
          u"    central\t9753\t0\t-\n    controle de etiquetas (caixa, origem, destino, usuário):\n"
          "    95900001\t9591\t9597\tKORVA\n    95900002\t9591\t9597\tKORVA\n    95900003\t9591\t9597\tKORVA\n"
          "    modos de replicação: local desligado, central desligado\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    for (const char* janela : {"TF_ExportacaoProdutosExpedidos", "TF_DevolucaoExportacaoProdutosManual"}) {
        const QString png = dir.filePath(QString::fromLatin1(janela) + u".png"_s);
        EXPECT_TRUE(out.contains(u"  Imagem da janela "_s + QString::fromLatin1(janela) + u": "_s + png + u"\n"_s)) << janela;
        EXPECT_FALSE(QImage(png).isNull()) << janela;
    }
    // The liquidation window: two titles keyed and handed by "&Baixar" to the editor, a discount typed in
    // the settlement-values dialog on the default account; the provisional rows while the editor is
    // open, none once it closed, and the grid's discount with its cents.
    const QRegularExpression liquidacao(
        u"Liquidação de títulos:\n  Títulos digitados pela chave, o último primeiro: LIQ-9411, LIQ-9410\n"
        "  Imagem da janela TF_Liquidacao_Titulo: [^\n]+\n"
        "  \"&Baixar\": transação provisória \\d+ \\(TRANSACAO_LIQUIDACAO 1, TRANSACAO_TITULO_RECEBER 2, "
        "TRANSACAO_TIPO_BAIXA 0, TRANSACAO_RECEBIMENTO 0\\)\n"
        "(?:[^\n]*\n){3}"
        "    LIQ-9410\t250\t0\t0\t\t250\n    LIQ-9411\t180\t5\\.1\t0\t\t185\\.1\n"
        "  \"Modifica\" de LIQ-9410: desconto 1 de 12,50 na conta padrão 94150 \\(Descontos concedidos\\), "
        "líquido 237,50\n"
        "(?:[^\n]*\n){2}"
        "    DUP\tLIQ-9411\t180,00\t5,10\t0,00\t185,10\n    DUP\tLIQ-9410\t250,00\t0,00\t12,50\t237,50\n"
        "    Total 422,60\n"
        "(?:[^\n]*\n){3}"
        "    LIQ-9410\t250\t0\t12\\.5\t94150\t237\\.5\n    LIQ-9411\t180\t5\\.1\t0\t\t185\\.1\n"
        "[^\n]*\n"
        "  Editor fechado com \"&Cancela\": TRANSACAO_LIQUIDACAO 0, TRANSACAO_TITULO_RECEBER 0, "
        "TRANSACAO_TIPO_BAIXA 0, TRANSACAO_RECEBIMENTO 0\n"_s);
    EXPECT_TRUE(liquidacao.match(out).hasMatch()) << out.toStdString();
    for (const char* janela : {"TF_Liquidacao_Titulo", "TF_Liquidacao_Titulo_Detalhe", "TF_Liquidacao_Titulo_Modifica"}) {
        const QString png = dir.filePath(QString::fromLatin1(janela) + u".png"_s);
        EXPECT_TRUE(out.contains(u"  Imagem da janela "_s + QString::fromLatin1(janela) + u": "_s + png + u"\n"_s)) << janela;
        EXPECT_FALSE(QImage(png).isNull()) << janela;
    }
    // The re-invoiced order of a return: the wizard's order page, the header through its exits and
    // searches, the rib refused below the table's minimum and corrected, saved with its romaneio.
    EXPECT_TRUE(QRegularExpression(u"Pedido refaturado de uma devolução:\n  Devolução \\d+ \\(refaturamento\\) gravada; página 4\n"
                                   "  Cabeçalho: agente Vale Verde, cliente Boa Carne, categoria Venda refaturada, tabela Tabela "
                                   "Refaturamento, condição 28 dias, espécie Boleto bancário\n"
                                   "  Itens devolvidos adicionados: 2\n  Costela a 8,50: recusada\n  Costela corrigida para 9,95\n"_s)
                    .match(out)
                    .hasMatch())
        << out.toStdString();
    const QString pedidoPng = dir.filePath(u"TF_DevolucaoDigitacaoPedido.png"_s);
    for (const QString& linha :
         {u"  Imagem da janela TF_DevolucaoDigitacaoPedido: "_s + pedidoPng + u"\n"_s,
          u"  [Aviso] Valor unitário não pode ser menor que 9,90 !\n"_s,
          u"  Itens (produto, quantidade, unidade, unitário, tabela, mínimo):\n    9520\t12\tU\t21.4\t21.4\t\n"
          "    9521\t80\tP\t9.95\t10.9\t9.9\n"_s,
          u"\t1\t9517\tFRT9A51\tLAC-9511\t9527\tRefaturamento da nota 95100\t1\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    EXPECT_FALSE(QImage(pedidoPng).isNull());

    // A liquidation spread over a bank type, two cheques (one from its typed CMC-7 line) and an offset
    // against the client's payable, through the editor's panels.
    for (const QString& linha :
         {u"Tipos de baixa de uma liquidação:\n"_s, u"  Total dos títulos: 1.000,00; \"&OK\" habilitado\n"_s,
          u"    9413 Depósito em conta\t300.00\t0.00\n    9414 Cheque\t400.00\t0.00\n"
          "    9431 Compensação de devoluções\t300.00\t0.00\n"_s,
          u"    341\t9443\t194430\t000501\t9443\t341944300180005015000001944307\t250.00\n"
          "    237\t3120\t77812\t000318\t-\t-\t150.00\n"_s,
          u"  Títulos a pagar compensados (lista 99):\n    9438\tDEV-9438\t300.00\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    for (const char* painel : {"Banco", "Cheques", "TitulosPagar", "Titulos"}) {
        const QString png = dir.filePath(u"TF_Liquidacao_Titulo_Detalhe.%1.png"_s.arg(QLatin1String(painel)));
        EXPECT_TRUE(out.contains(u"  Imagem do editor no painel %1: "_s.arg(QLatin1String(painel)) + png)) << painel;
        EXPECT_FALSE(QImage(png).isNull()) << painel;
    }

    // A liquidation spread the same way and posted with "&OK" while the register is open: receipts, the
    // movement with its undefined credit, the cheques, the register journal and the stamps on the port file.
    for (const QString& linha :
         {u"Postagem de uma liquidação (\"&OK\"):\n  Caixa 9470 aberto com a senha do caixa"_s,
          u"    9491\t9413\t500.00\t500.00\n    9491\t9414\t400.00\t400.00\n    9491\t9431\t100.00\t100.00\n"
          "    9492\t9431\t200.00\t200.00\n"_s,
          u"  Movimento bancário e crédito indefinido (conta, valor, crédito indefinido):\n    9452\t550.00\t50.00\n"_s,
          u"  Cheques pré-datados (banco, cheque, valor):\n    341\t000901\t250.00\n    237\t000902\t150.00\n"_s,
          u"  Títulos (chave, em aberto):\n    9491\t0.00\n    9492\t300.00\n"_s,
          u"  Caixa 9470 fechado com a senha do caixa"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    const QRegularExpression diario(u"    C\t0.00\t0\t.PCAIXA: 9470 [^\n]+\n    \\+\t1000.00\t1\t[^\n]+\\$1000,00\\+.P\n"
                                    "    \\+\t200.00\t2\t[^\n]+\\$200,00\\+.P\n    F\t"_s);
    EXPECT_TRUE(diario.match(out).hasMatch()) << out.toStdString();
    QFile autenticacao(dir.filePath(u"autenticacao-liquidacao.prn"_s));
    ASSERT_TRUE(autenticacao.open(QIODevice::ReadOnly));
    EXPECT_TRUE(autenticacao.readAll().startsWith("\x1b@\x1by0\x1bP----------------------------------------\n"));
    QFile recibo(dir.filePath(u"recibo-liquidacao-A.pdf"_s));
    ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recibo.read(5) == "%PDF-");
    for (const char* png : {"TF_Liquidacao_Titulo_Detalhe.OK.png", "TF_Liquidacao_Titulo_Autenticacao.png"})
        EXPECT_FALSE(QImage(dir.filePath(QString::fromLatin1(png))).isNull()) << png;

    // Invoice 9629 (1.850,40) comes back once, in three parts that add up to it: 40 costela (360,00)
    // abated on its own title, 60 picanha (745,20) on another sale's title, 60 picanha by a payable title.
    for (const QString& linha :
         {u"  KORVA_VEN.ITEM_PEDIDO (devolvidos):\n    9622\t9627\t120\t120\t2.5\tD\t1\n    9622\t9628\t40\t40\t0\tD\t1\n"_s,
          u"  KORVA_FIN.INSTRUCAO_TITULO (devoluções):\n    1\t7\t9630\t9642\t360,00\tDevolução de mercadoria\n"
          "    2\t8\t9635\t9646\t745,20\tDevolução de mercadoria\n"_s,
          u"  KORVA_FIN.TITULO_RECEBER abatidos (valor, abatimento, em aberto):\n    96230-1\t920.00\t745.20\t174.80\n"
          "    96290-1\t1850.40\t360.00\t1490.40\n"_s,
          u"\tDEV-9629\t745.2\t9621\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains(u"Erro nas devoluções"_s)) << out.toStdString();

    // The return's payable title in the host's approval window: its return detail with the agent's
    // commission totals, the returned order looked at through "&Pedido" (nothing deleted), the
    // receivable title read-only with the refresh timer back on.
    for (const QString& linha :
         {u"Aprovação do título a pagar da devolução:\n  Título a pagar DEV-9629 ("_s,
          u"  Detalhes da Devolução: pedido 9622, nota fiscal 96290, título 96290-1, agente 00009621 - "
          "Representações Vale Verde Ltda\n"_s,
          u"  Conta Corrente: Total Valor Base 1.850,40, Comissão 55,51, Extorno Comissão 9,00\n"_s,
          u"    Picanha bovina resfriada\t120,00\t2,50\tAvaria no transporte\tDevolução\t9,00\n"_s,
          u"  &Pedido: pedido 9622 com 2 item(ns), cliente somente leitura\n"_s,
          u"  Título Receber: título 96290-1 mostrado somente para leitura; Timer1 ligado de novo\n"_s,
          u"depois de \"&Pedido\":\n    9625\t9627\t120\t0\n    9626\t9628\t40\t0\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    for (const char* janela : {"TF_AprovacaoTituloPagar", "TF_AprovacaoTituloPagarDetalhe", "TF_DevolucaoDigitacaoPedido-aprovacao"})
        EXPECT_FALSE(QImage(dir.filePath(QString::fromLatin1(janela) + u".png"_s)).isNull()) << janela;

    // The liquidation's 50,00 identified by quick settlement; an advance entered, 300,00 of it returned,
    // seen from the liquidation's advance list; the pending values follow.
    for (const QString& linha :
         {u"  Crédito 1 identificado com LIQ-9617 (baixa rápida)\n"_s,
          u"  Lista de adiantamentos da liquidação: 1 crédito(s); \"&Detalhes\" mostrou o adiantamento 2 só para consulta\n"_s,
          u"    1\tI\t\t9490\t50.00\t0.00\t"_s, u"    2\tA\t9490\t\t2000.00\t1700.00\t-\n"_s,
          u"    1\tLIQ-9617\t50.00\t50.00\n"_s, u"    LIQ-9617\t0.00\n"_s,
          u"    ADT-9615\tB\t9615\t2000.00\n    DV-9615\tR\t9616\t300.00\n"_s, u"    2\tBOI GORDO CARNES LTDA\tDV-9615\n"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    for (const char* janela : {"TF_Identificacao_Credito", "TF_Identificacao_Credito_Detalhe", "TF_Liquidacao_Titulo_Detalhe_Adiantamento"})
        EXPECT_FALSE(QImage(dir.filePath(QString::fromLatin1(janela) + u".png"_s)).isNull()) << janela;
    // Every code the demo seeds and the windows write fits its column, as it must on Oracle; the box
    // transfer's central database too.
    for (const QString& banco : {db, dir.filePath(u"demo-central.db"_s)}) {
        ASSERT_TRUE(QFileInfo::exists(banco)) << banco.toStdString();
        const QStringList tooWide = valuesTooWide(banco);
        EXPECT_TRUE(tooWide.isEmpty()) << banco.toStdString() << ": " << tooWide.join(u", "_s).toStdString();
    }

    // The register reopened; the second liquidation cancelled in part, its mirror integrally, and one
    // receipt of the bank return: the titles back open, the movement left with the other receipt, no
    // rebate link behind, and a "-" row per title cancelled.
    for (const QString& linha :
         {u"  Caixa 9470 reaberto (transação "_s, u" cancelada em parte: espelho "_s, u" postado só com LIQ-9651 (300,00)\n"_s,
          u"  Recebimento de retorno de RET-9653 cancelado\n  Caixa 9470 fechado"_s,
          u"    9651\t0.00\t300.00\n    9652\t0.00\t200.00\n    9653\t0.00\t150.00\n    9654\t100.00\t0.00\n"_s,
          u"(recebimento, título, líquido, valor do movimento):\n    9657\t9654\t100.00\t100.00\n"_s,
          u"Vínculos de abatimento que restam do recebimento 9656 (nenhum):\n  Diário"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    EXPECT_EQ(out.count(QRegularExpression(u"\n    -\t\\d+\\.\\d\\d\t0\t"_s)), 3) << out.toStdString();
    for (const char* janela : {"TF_Cancelamento_Liquidacao_Titulo", "TF_Liquidacao_Titulo_Detalhe.CancelamentoParcial"})
        EXPECT_FALSE(QImage(dir.filePath(QString::fromLatin1(janela) + u".png"_s)).isNull()) << janela;
    // Three manual credits pay IDT-9810 with its addition of 10,00 shared out; the liquidation's cheque
    // settles on its deposit; all four credits are identified and the title settled.
    for (const QString& linha :
         {u"  Créditos 9811, 9812 e 9813 identificados com IDT-9810 (acréscimo de 10,00 repartido)\n"_s,
          u"    9811\t196.67\t200.00\t3.33\t"_s, u"    9812\t196.67\t200.00\t3.33\t"_s, u"    9813\t296.66\t300.00\t3.34\t"_s,
          u"    9814\t"_s, u"    9813\t300.00\t20"_s, u"    IDT-9810\t20"_s})
        EXPECT_TRUE(out.contains(linha)) << linha.toStdString() << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains(u" da liquidação identificado com o crédito 9814\n"_s)) << out.toStdString();
    EXPECT_FALSE(QImage(dir.filePath(u"TF_Identificacao_Credito_Por_Titulo.png"_s)).isNull());

    const HostRun again = korvaHost({u"demo"_s, db});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(u"  (cancelamentos já feitos neste banco de demonstração)\n"_s));
    EXPECT_TRUE(again.out.contains(u"Pedido refaturado de uma devolução:\n  (já feito neste banco de demonstração)\n"_s));
    EXPECT_TRUE(again.out.startsWith(u"Banco existente: "_s + db));
    EXPECT_TRUE(again.out.contains(u"Títulos a pagar:\n  (já feito neste banco de demonstração)"_s));
    EXPECT_TRUE(again.out.contains(u"Modalidade de pagamento digitada na janela e enviada ao banco:\n  Já feito neste banco."_s));
    EXPECT_TRUE(again.out.contains(u"Recebimento de títulos:\n  Títulos 9661 a 9666 já existem: etapa já executada neste banco.\n"_s));
    EXPECT_TRUE(again.out.contains(u"Transferência de caixas expedidas:\n  Já feito neste banco.\n"_s));
    EXPECT_TRUE(again.out.contains(u"  Caixa 9470 aberto com a senha do caixa (KORVA)\n  (liquidação já postada neste banco de "
                                   "demonstração)\n  Caixa 9470 fechado"_s));
    // Nothing of the liquidation stayed: it runs again on the same titles.
    EXPECT_TRUE(again.out.contains(u"  Editor fechado com \"&Cancela\": TRANSACAO_LIQUIDACAO 0, TRANSACAO_TITULO_RECEBER 0, "
                                   "TRANSACAO_TIPO_BAIXA 0, TRANSACAO_RECEBIMENTO 0\n"_s))
        << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(u"  (identificação e adiantamento já feitos neste banco de demonstração)\n"_s));
    EXPECT_TRUE(again.out.contains(u"    2\tA\t9490\t\t2000.00\t1700.00\t-\n"_s));
    EXPECT_TRUE(again.out.contains(u"Identificação de créditos por título / cheque:\n  (identificações já feitas neste banco de demonstração)\n"_s))
        << again.out.toStdString();
    // Those credits printed through the register's "Imprime" as the analytic report, beside the database.
    const QString relatorio = QFileInfo(dir.filePath(u"Identificacao_Creditos_Analitico.pdf"_s)).absoluteFilePath();
    EXPECT_TRUE(out.contains(u"  PDF: "_s + relatorio + u"\n  Créditos do relatório (crédito, documento, valor, situação):\n"
                                                       "    1\tDIVERSOS\t50.00\tIDENTIFICADO\n    2\tADT-9615\t2000.00\tPENDENTE\n"_s))
        << out.toStdString();
    EXPECT_GT(QFileInfo(relatorio).size(), 0);
    EXPECT_EQ(sessionNames(db), QStringList{u"KORVA-HOST DEMO"_s});
    EXPECT_TRUE(again.out.contains(u"Log de auditoria (KORVA.LOG_KORVA): 0 linha(s) gravada(s) nesta execução\n"_s));

    // The finished database alone in another folder (its central file left behind) runs again too.
    QTemporaryDir outra;
    const QString copia = outra.filePath(u"copia.db"_s);
    ASSERT_TRUE(QFile::copy(db, copia));
    const HostRun copiada = korvaHost({u"demo"_s, copia});
    EXPECT_EQ(copiada.exitCode, 0) << copiada.out.toStdString();
    EXPECT_TRUE(copiada.out.contains(u"Transferência de caixas expedidas:\n  Já feito neste banco.\n"_s));
    EXPECT_FALSE(copiada.out.contains(u"Pedido Inexistente"_s)) << copiada.out.toStdString();

    // A posting that fails inside a window the demo answers ("Gerar Parcelas" of PARC4471-1) is reported
    // by its step, and the demo ends with 1 instead of crashing.
    {
        sqlite3* h = Server::Open(db);
        ASSERT_EQ(sqlite3_exec(h,
                               R"(CREATE TRIGGER RECUSA_PARCELA BEFORE INSERT ON "KORVA_FIN.TITULO_RECEBER"
                                  WHEN NEW.NUMERO_TITULO LIKE 'PARC4471-%' AND NEW.NUMERO_TITULO <> 'PARC4471-1'
                                  BEGIN SELECT RAISE(ABORT, 'parcela recusada'); END;)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    const HostRun falha = korvaHost({u"demo"_s, db});
    EXPECT_EQ(falha.exitCode, 1) << falha.err.toStdString();
    EXPECT_TRUE(falha.out.contains(u"Erro nas parcelas do título a receber: parcela recusada\n"_s)) << falha.out.toStdString();
    EXPECT_FALSE(falha.out.contains(u"Gerar Parcelas: 3 parcelas"_s));
    EXPECT_TRUE(falha.out.contains(u"A conexão do host continua aberta."_s)) << "the demo went on to its end";
}

TEST(KorvaHost, ReportsWhatStopsItWithANonZeroExit)
{
    QTemporaryDir dir;
    // A database whose session rows cannot be deleted: DBSync fails inside the library, and its
    // exception must still be reported after the library is unloaded.
    const QString locked = dir.filePath(u"locked.db"_s);
    {
        sqlite3* h = Server::Open(locked);
        ASSERT_EQ(sqlite3_exec(h,
                               R"(CREATE TRIGGER LOCKED BEFORE DELETE ON "KORVA.KORVA_SESSION"
                                  BEGIN SELECT RAISE(ABORT, 'sessão bloqueada'); END;)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KORVAFIN_LIBRARY"_s, dir.filePath(u"nao-existe.so"_s));
    struct Case
    {
        QStringList args;
        QProcessEnvironment env;
        QString message;
    };
    const Case kCases[] = {
        {.args = {u"demo"_s, dir.filePath(u"a.db"_s)}, .env = env, .message = u"não foi possível carregar a biblioteca"_s},
        {.args = {u"demo"_s, locked},
         .env = QProcessEnvironment::systemEnvironment(),
         .message = u"sessão bloqueada"_s},
        {.args = {u"demo"_s, u"--talvez"_s}, .env = QProcessEnvironment::systemEnvironment(), .message = u"opção desconhecida"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const HostRun r = korvaHost(c.args, c.env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

TEST(KorvaHost, SqlRunsOracleDialectStatementsWithBoundParameters)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"sql.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    ASSERT_EQ(korvaHost({u"sql"_s, db,
                         u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, :R)"_s,
                         u"C=7"_s, u"R=Frigorífico O'Brien"_s})
                  .exitCode,
              0);
    const HostRun run = korvaHost(
        {u"sql"_s, db,
         u"SELECT E.RAZAO_SOCIAL, NVL(S.NAME, 'sem sessão') SESSAO, DECODE(E.CODIGO_EMPRESA, 7, 'sete', 'outra') D, "
         "TO_CHAR(TO_DATE('05/01/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY') DT, TO_CHAR(1234.5, 'FM999G990D00') VALOR, "
         "KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQ, KORVA.FORMATA_CNPJ('11222333000181') CNPJ "
         "FROM KORVA_FIS.EMPRESA E, KORVA.KORVA_SESSION S WHERE E.CODIGO_EMPRESA = S.N_VALUE(+) AND ROWNUM = 1"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_EQ(lines[0], u"RAZAO_SOCIAL\tSESSAO\tD\tDT\tVALOR\tSEQ\tCNPJ"_s);
    EXPECT_EQ(lines[1], u"Frigorífico O'Brien\tsem sessão\tsete\t05/01/2024\t1.234,50\t1\t11.222.333/0001-81"_s);

    const HostRun bad = korvaHost({u"sql"_s, db, u"SELECT * FROM KORVA.NAO_EXISTE"_s});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_FALSE(bad.err.isEmpty());
}

TEST(KorvaHost, InitRefusesAnExistingFileUnlessToldToReplaceIt)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"dados.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    const QString insere = u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Guardada')"_s;
    const QString conta = u"SELECT COUNT(*) N FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 7"_s;
    ASSERT_EQ(korvaHost({u"sql"_s, db, insere}).exitCode, 0);

    const HostRun refused = korvaHost({u"init"_s, db});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"O arquivo "_s + db + u" já existe e não foi alterado"_s)) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"--substituir"_s));
    EXPECT_EQ(korvaHost({u"sql"_s, db, conta}).out, u"N\n1\n"_s);

    // Not a database at all: left as it was too.
    const QString texto = dir.filePath(u"notas.txt"_s);
    QFile notas(texto);
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.write("não apagar");
    notas.close();
    EXPECT_EQ(korvaHost({u"init"_s, texto}).exitCode, 1);
    ASSERT_TRUE(notas.open(QIODevice::ReadOnly));
    EXPECT_EQ(notas.readAll(), "não apagar");

    const HostRun replaced = korvaHost({u"init"_s, db, u"--substituir"_s});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(korvaHost({u"sql"_s, db, conta}).out, u"N\n0\n"_s);
}

TEST(KorvaHost, PdfToADeviceWritesTheDeviceAndReportsItsErrors)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(u"titulo.json"_s);
    QFile f(json);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"NossoNumero": "12345678", "Carteira": "109", "DataVencimento": "2024-08-01", "ValorDocumento": "123.45",
        "Cedente": {"Nome": "Frigorífico Exemplo", "ContaBancaria": {"Banco": "341", "CodigoAgencia": "0057",
        "NumeroConta": "12345", "DigitoConta": "7"}}, "Sacado": {"Nome": "Cliente"}})");
    f.close();

    const auto isCharDevice = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() && !info.isFile() && !info.isDir();
    };
    ASSERT_TRUE(isCharDevice(u"/dev/full"_s));
    const HostRun full = korvaHost({u"boleto"_s, json, u"--pdf"_s, u"/dev/full"_s});
    EXPECT_NE(full.exitCode, 0);
    EXPECT_TRUE(full.err.contains(u"Não foi possível gravar o arquivo /dev/full"_s)) << full.err.toStdString();
    EXPECT_TRUE(isCharDevice(u"/dev/full"_s));

    const HostRun null = korvaHost({u"boleto"_s, json, u"--pdf=/dev/null"_s});
    EXPECT_EQ(null.exitCode, 0) << null.err.toStdString();
    EXPECT_TRUE(isCharDevice(u"/dev/null"_s));
}

TEST(KorvaHost, WindowsWithoutADisplayAreRefusedAtOnce)
{
    // The demo's first remittance asks a question: with a window nobody sees, it would wait forever.
    QTemporaryDir dir;
    const QString db = dir.filePath(u"janelas.db"_s);
    const struct
    {
        const char* platform;
        const char* display;
    } cases[] = {{"offscreen", ":0"}, {"minimal", ":0"}, {"offscreen", nullptr}};
    for (const auto& c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, QString::fromLatin1(c.platform));
        env.remove(u"WAYLAND_DISPLAY"_s);
        if (c.display)
            env.insert(u"DISPLAY"_s, QString::fromLatin1(c.display));
        else
            env.remove(u"DISPLAY"_s);
        QElapsedTimer clock;
        clock.start();
        const HostRun r = korvaHost({u"demo"_s, db, u"--janelas"_s}, env);
        EXPECT_LT(clock.elapsed(), 20000) << c.platform;
        EXPECT_EQ(r.exitCode, 1) << c.platform;
        EXPECT_TRUE(r.err.contains(u"--janelas precisa de uma tela"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(db));
    }
}

TEST(KorvaHost, SqlRefusesAMissingParameterAndDeepNestingWithAMessage)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"sql.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    const QString insert = u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Sete')"_s;
    ASSERT_EQ(korvaHost({u"sql"_s, db, insert}).exitCode, 0);
    const QString razao = u"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 7"_s;
    const QString update = u"UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = :R WHERE CODIGO_EMPRESA = :C"_s;

    const struct
    {
        QStringList args;
        QString message;
    } refused[] = {
        {{update, u"C=7"_s}, u"Nenhum valor atribuído ao parâmetro 'R'"_s},
        {{u"SELECT "_s + u"("_s.repeated(50'000) + u"1"_s + u")"_s.repeated(50'000) + u" FROM DUAL"_s},
         u"Comando com mais de 100 níveis de parênteses aninhados"_s},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message.toStdString());
        const HostRun run = korvaHost(QStringList{u"sql"_s, db} + r.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.left(300).toStdString();
        EXPECT_EQ(korvaHost({u"sql"_s, db, razao}).out, u"RAZAO_SOCIAL\nSete\n"_s);
    }
    // An empty value is the null the user asked for.
    ASSERT_EQ(korvaHost({u"sql"_s, db, update, u"C=7"_s, u"R="_s}).exitCode, 0);
    EXPECT_EQ(korvaHost({u"sql"_s, db, razao}).out, u"RAZAO_SOCIAL\n\n"_s);
}

TEST(KorvaHost, RemessaGeneratesTheFileMarksThePaymentAndTellsACancelledRunApart)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"remessa.db"_s);
    const HostRun demo = korvaHost({u"demo"_s, db});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains(u"[Informação] Arquivo "_s + dir.path() + u"/remessa-remessas/PG"_s)) << demo.out.toStdString();

    const QString out = dir.filePath(u"saida"_s);
    const HostRun again = korvaHost({u"remessa"_s, db, u"--banco"_s, u"cnab240"_s, u"--pagamento"_s, u"1"_s, u"--dir"_s, out});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString() << again.out.toStdString();
    // The next remittance number of the day: a name none of the demo's remittances took.
    const QRegularExpressionMatch gerado = QRegularExpression(u"(PG\\d{6}\\.REM) gerado !"_s).match(again.out);
    ASSERT_TRUE(gerado.hasMatch()) << again.out.toStdString();
    EXPECT_FALSE(demo.out.contains(gerado.captured(1))) << again.out.toStdString();

    // An inconsistency logged by another session is that session's own: this run goes on.
    sqlite3* outra = Server::Open(db);
    ASSERT_EQ(sqlite3_exec(outra, R"(INSERT INTO "KORVA_FIN.LOG_REMESSA_PAGFOR" VALUES (0, 2, 'pendente'))", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const HostRun alheio = korvaHost({u"remessa"_s, db, u"--banco=cnab240"_s, u"--pagamento=1"_s, u"--dir="_s + out});
    sqlite3_close_v2(outra);
    EXPECT_EQ(alheio.exitCode, 0) << alheio.err.toStdString() << alheio.out.toStdString();
    EXPECT_FALSE(alheio.out.contains(u"Envio do arquivo cancelado !"_s)) << alheio.out.toStdString();

    // A settled title is an inconsistency of the run itself.
    {
        sqlite3* h = Server::Open(db);
        ASSERT_EQ(sqlite3_exec(h, R"(UPDATE "KORVA_FIN.TITULO_PAGAR" SET DATA_BAIXA = 2460000.5
                                      WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR
                                          FROM "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" WHERE SEQUENCIAL_PAGAMENTO = 1))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    const HostRun cancelled = korvaHost({u"remessa"_s, db, u"--banco=cnab240"_s, u"--pagamento=1"_s, u"--dir="_s + out});
    EXPECT_EQ(cancelled.exitCode, 2) << cancelled.err.toStdString();
    EXPECT_TRUE(cancelled.out.contains(u"Relatório: "_s + out)) << cancelled.out.toStdString();
    EXPECT_TRUE(cancelled.out.contains(u"Envio do arquivo cancelado !"_s));

    EXPECT_EQ(korvaHost({u"remessa"_s, db, u"--banco=cnab240"_s, u"--pagamento=99"_s}).exitCode, 1);
    EXPECT_EQ(korvaHost({u"remessa"_s, db, u"--banco=naoexiste"_s, u"--pagamento=1"_s}).exitCode, 1);
}

TEST(KorvaHost, AStatementWaitsForAnotherConnectionsWriteLockInsteadOfFailing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"lock.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    sqlite3* other = Server::Open(db);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    QProcess p;
    p.start(caminhoKorvaHost(),
            {u"sql"_s, db, u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'Nove')"_s});
    ASSERT_TRUE(p.waitForStarted());
    // Still waiting while the lock is held, well past the time a locked statement takes to fail.
    EXPECT_FALSE(p.waitForFinished(3000));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(other);
    ASSERT_TRUE(p.waitForFinished(240000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const HostRun nove = korvaHost({u"sql"_s, db, u"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9"_s});
    EXPECT_EQ(nove.out.trimmed().split(u'\n').value(1), u"Nove"_s) << nove.out.toStdString();
}

TEST(KorvaHost, RetornoPrintsTheRowsReadBeforeAReadingError)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"retorno.db"_s);
    ASSERT_EQ(korvaHost({u"init"_s, db}).exitCode, 0);
    {
        sqlite3* h = Server::Open(db);
        ASSERT_EQ(sqlite3_exec(h, R"(INSERT INTO "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO" (SEQUENCIAL_ITEM_PAGAMENTO,
                                     SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE)
                                     VALUES (1, 1, 1001, 2001), (2, 1, 1002, 2002))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(h);
    }
    // Safra 400: the second detail's payment date (385-390) is 31/02/25, which stops the reading.
    const auto detalhe = [](int item, const char* pago) {
        QString r(400, u' ');
        const auto put = [&r](int coluna, const QString& t) { r.replace(coluna - 1, t.size(), t); };
        put(2, u"2"_s);
        put(39, QString::number(item).rightJustified(24, u'0'));
        put(108, u"L00"_s);
        put(153, u"0000000010000"_s);
        put(218, u"0000000010000"_s);
        put(247, u"341"_s);
        put(385, QString::fromLatin1(pago));
        return r;
    };
    const QString arquivo = dir.filePath(u"safra.ret"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((QStringList{QString(400, u' ').replace(1, 1, u"2"_s), detalhe(1, "100325"), detalhe(2, "310225"),
                         QString(400, u' '), QString(400, u' ')}
                 .join(u"\r\n"_s)
             + u"\r\n"_s)
                .toLatin1());
    f.close();
    const HostRun r = korvaHost({u"retorno"_s, db, u"--banco=safra"_s, u"--arquivo"_s, arquivo});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList linhas = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(u"ID\tSITUACAO\t"_s)) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(u"1\tOK\t"_s)) << linhas[1].toStdString();
    EXPECT_TRUE(r.err.contains(u"\"310225\" não é uma data válida"_s)) << r.err.toStdString();
}
