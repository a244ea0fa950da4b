// korva-host gera-boletos and the demo's boletos: the engine run as a caller runs it, end to end.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ExecucaoKorvaHost.h"

using namespace Qt::StringLiterals;

namespace {

TEST(GeraBoletosCommand, TheDemoAndTheCommandGenerateStoreAndHandTheBatchToTheShell)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"demo.db"_s);
    // The demo creates the database and the stored boletos that every case below relies on, so a
    // failure here stops the test.
    const Execucao demo = korvaHost({u"demo"_s, db}, dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString() << demo.out.toStdString();
    // Three boletos, the Bradesco account's range warning, the batch beside the database, the picture.
    EXPECT_TRUE(demo.out.contains(u"Boletos gravados: 3"_s)) << demo.out.toStdString();
    EXPECT_TRUE(demo.out.contains(u"[Aviso] A faixa de nosso-número atual da conta corrente 77881-0(Cobrança Bradesco) "
                                  "está acabando!!"_s));
    EXPECT_TRUE(demo.out.contains(u"[Imprimir] "_s));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"Merge.pdf"_s)));
    EXPECT_FALSE(QImage(dir.filePath(u"TF_MensagemNossoNumero.png"_s)).isNull());

    // A folder apart from the demo's, so the Merge.pdf checked at the end can only come from the
    // command.
    const QString pasta = dir.filePath(u"boletos"_s);
    struct Caso
    {
        const char* nome;
        QStringList args;
        int exitCode;
        QStringList contem;
    };
    // The cases share one database and run in order. Title 9201 is first reused as stored, then
    // regenerated: 2 % of 1,850.75 is 37.015 and ten days add 6.20, so 1,893.965 prints as
    // 1893,97.
    const Caso casos[] = {
        {"guardado: reaproveitado", {u"--titulos"_s, u"9201"_s}, 0, {u"Boletos gravados: 0"_s, u"Resultado: Sim"_s}},
        {"regerado com valor atualizado",
         {u"--titulos"_s, u"9201"_s, u"--regerar"_s, u"--opcao"_s, u"2"_s, u"--data-base"_s, u"2025-04-20"_s,
          u"--justificativa"_s, u"juros"_s},
         0,
         // 1,850.75 + 2 % + 10 days × 0.62.
         {u"Boletos gravados: 1"_s, u"\t9201\t"_s, u"1893,97\tM\t1\t"_s}},
        {"reenviado", {u"--titulos"_s, u"9202"_s, u"--reenviar"_s}, 0, {u"Boletos gravados: 0"_s}},
        {"nota sem títulos", {u"--notas"_s, u"4242"_s}, 2,
         {u"[Erro] Não há boletos a serem impressos!"_s, u"Geração interrompida."_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList args = {u"gera-boletos"_s, db, u"--dir"_s, pasta};
        args += c.args;
        const Execucao r = korvaHost(args, dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString() << r.out.toStdString();
        // Messages are looked for on standard output, including the error of the last case, which
        // exits with 2.
        for (const QString& texto : c.contem)
            EXPECT_TRUE(r.out.contains(texto)) << texto.toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(u"Merge.pdf"_s)));
    // Title 9201 must have two rows, the demo's and the regenerated one, as reuse stores nothing.
    // The max() skips nulls, so it finds the justification whichever row holds it.
    const Execucao linhas = korvaHost({u"sql"_s, db, u"select count(*), max(justificativa) from korva_fin.titulo_receber_boleto "
                                                      "where sequencial_titulo_receber = 9201"_s},
                                      dir.path());
    EXPECT_TRUE(linhas.out.contains(u"2\tjuros"_s)) << linhas.out.toStdString();
}

} // namespace
