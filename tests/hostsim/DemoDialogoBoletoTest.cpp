// The demo's boleto issue dialog, end to end through its handlers: the reprint adds no boleto, the
// approved pair records its wallet's changed protest days, "&Envia" queues the e-mail, a "PM" title goes
// to the boleto service, the dialog's picture is drawn.
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ExecucaoKorvaHost.h"

using namespace Qt::StringLiterals;

namespace {

TEST(DemoDialogoBoleto, ViewReprintAndTheApprovedPairsDivergence)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    const Execucao demo = korvaHost({u"demo"_s, db}, dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    const QString parte = demo.out.mid(demo.out.indexOf(u"Diálogo de emissão de boleto:"_s));
    EXPECT_TRUE(parte.contains(u"&Visualiza de novo (o boleto gravado, sem gerar outro):\n    [Abrir] Tit"_s))
        << parte.toStdString();
    EXPECT_EQ(parte.count(u"    9401\tM\t"_s), 1) << "one boleto for the two views";
    EXPECT_TRUE(parte.contains(u"[Aviso] ATENÇÃO! Conta Corrente em Homologação!"_s));
    EXPECT_TRUE(parte.contains(u"\t9402\tDias Protesto\t5\t10\n"_s)) << parte.toStdString();
    // "&Envia": the boleto queued once for the customer's finance address with the PDF attached, and
    // nothing printed.
    const QString envia = parte.mid(parte.indexOf(u"título 9403, &Envia"_s));
    EXPECT_TRUE(envia.section(u'\n', 1, 1).contains(u"[Aviso] Notificação de Envio de E-mail gerado com sucesso!"_s))
        << envia.toStdString();
    EXPECT_EQ(parte.count(u"KORVA_FIN.TITULO_RECEBER\t9403\tfinanceiro@cliente-demonstracao.com.br\t"_s), 1)
        << parte.toStdString();
    // A "PM" account: registered with the stand-in service after its our-number was drawn; the batch opened.
    EXPECT_TRUE(parte.contains(u"[Serviço] POST /api/v1/boletos/lote -> 200"_s)) << parte.toStdString();
    EXPECT_TRUE(parte.contains(u"[Abrir] LoteBoletosServico.pdf"_s));
    EXPECT_TRUE(parte.contains(u"KORVA_FIN.TITULO_RECEBER 9404 e seus boletos:\n    10\tID-1\tPM\t"_s))
        << parte.toStdString();
    // A complementary boleto of 9402: the new title and its conversion, then its boleto through the issue dialog.
    EXPECT_TRUE(parte.contains(u"[Aviso] Conversão realizada com sucesso! Gerado a Chave "_s)) << parte.toStdString();
    const QString gerado = parte.mid(parte.indexOf(u"KORVA_FIN.TITULO_RECEBER gerado do título 9402 e seu boleto:\n"_s));
    EXPECT_TRUE(gerado.section(u'\n', 1, 1).contains(u"\tM\tTit"_s)) << gerado.toStdString();
    EXPECT_TRUE(parte.contains(u"KORVA_FIN.ITEM_CONVERSAO_RECEBER:\n    9402\t\tB\n"_s)) << parte.toStdString();
    EXPECT_FALSE(QImage(dir.filePath(u"TF_Titulo_Receber_Novo_Detalhe_Boleto.png"_s)).isNull());

    // A second run on the same database leaves it as it is.
    const Execucao denovo = korvaHost({u"demo"_s, db}, dir.path());
    EXPECT_TRUE(denovo.out.contains(u"Diálogo de emissão de boleto:\n  (já feito neste banco de demonstração)"_s))
        << denovo.out.toStdString();
}

} // namespace
