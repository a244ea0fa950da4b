// Change control of approved boleto parameters, run by the engine as a batch of the title register
// runs it: the key stored while the pair is in homologation, the divergences once it is approved, and
// the divergences of two sessions kept apart.
#include "boleto-issuing/HomologacaoBoleto.h"
#include "dbserver/Server.h"
#include "framework/shell/Scrambler.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Generates boletos through the engine while a pair of account and species goes from homologation
// to approval, then checks the stored key, the recorded divergences and the dialogs. The approval
// row carries the state between runs: the first run writes the key, the test then sets homologado
// to 1, and the next run compares the current parameters with that frozen key. The order therefore
// matters, since a parameter changed before the first run would simply become part of the key. The
// last test repeats this over two server sessions that take turns on the module's one connection.
const QString kAvisoHomologacao = u"ATENÇÃO! Conta Corrente em Homologação!"_s;
const QString kErroQuantidade = u"Houve Alteração na quantidade de registro que compõem a chave de homologação!"_s;

class Homologacao : public GeracaoBoletoTest
{
protected:
    // The base set-up goes first because the statements here change rows it has created. The
    // protest days of 5 are the old value that the divergences later quote.
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        exec(u"update korva_fin.carteira set dias_protesto = 5"_s);
        exec(u"update korva_fin.especie_cobranca set multa = 2"_s);
        // Account 20 of the same bank serves as correspondent account.
        exec(u"insert into korva_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, "
             "codigo_agencia, sequencial_agencia, numero_conta, digito_conta, nome_conta, numero_boleto, "
             "nosso_numero_ini, nosso_numero_fim, codigo_cedente, digito_cedente) values (20, 1, 341, 1234, 1, "
             "'54321', '0', 'Correspondente', 0, 1, 1000, '54321', '0')"_s);
        // The approval rows of (10, 3) and (20, 3).
        exec(u"insert into korva_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
             "id_especie_cobranca, homologado) values (1, 10, 3, 0), (2, 20, 3, 0)"_s);
    }

    /// One title generated as a batch of the register does it; the dialogs shown are answered OK.
    void gera(int titulo, int avisos)
    {
        // One answer per dialog expected. The count is the caller's to give, as an approved pair
        // no longer shows the homologation warning.
        for (int i = 0; i < avisos; ++i)
            dialogs.queue(DialogButton::Ok);
        lista({titulo});
        MotorBoleto m;
        // Failures then surface as exceptions, as in a batch, so a refused title breaks the test
        // instead of using up an answer meant for the warning.
        m.ImpressaoBoletoPelaTelaTituloReceber = true;
        m.Imprimir = 0;
        // Regeneration is asked for because a second call for the same title would otherwise reuse
        // the stored boleto instead of building it from the changed parameters.
        EXPECT_TRUE(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), u"lote do registro"_s, true, false, false));
        EXPECT_FALSE(m.VDivergenciaHomologacao) << "the check records divergences and generation goes on";
    }

    QList<QVariantList> divergencias()
    {
        // Reads just the current session's rows. Ordering by field name keeps the comparison
        // stable if a case records more than one.
        return rows(u"select sequencial_conta_corrente, sequencial_titulo_receber, campo_alterado, valor_antigo, "
                    "valor_novo from korva_fin.divergencia_homologacao_boleto where sessao = userenv('SESSIONID') "
                    "order by campo_alterado"_s);
    }
};

TEST_F(Homologacao, KeyStoredInHomologationAndComparedOnceApproved)
{
    // A null alteracao means a single run in homologation. An empty one means a second run after
    // approval with nothing changed, so the two must not be confused.
    struct Caso
    {
        const char* nome;
        const char* antes;     // set-up of the pair and title before the first boleto
        const char* alteracao; // after the first boleto the pair is approved and this runs; null: one boleto only
        int par;               // the approval row whose key the check uses
        const char* homologado;
        bool chaveGuardada;
        QList<QVariantList> divergencias;
        QStringList mensagens;
    };
    // In the '|' case the figures 57 and 58 match the number of separators: 58 values are joined
    // by 57 of them, and the one inside "Serra|Azul" makes 58. The values after it would all be
    // shifted by one place, so a single divergence on the quantity is recorded instead of one per
    // field.
    const QList<Caso> casos = {
        {"HOMOLOGADO null becomes 0 at the first stored key",
         "update korva_fin.homologacao_boleto set homologado = null", nullptr, 1, "0", true, {}, {kAvisoHomologacao}},
        {"approved and unchanged: nothing recorded, nothing shown", "", "", 1, "1", true, {}, {kAvisoHomologacao}},
        {"the wallet's protest days changed", "", "update korva_fin.carteira set dias_protesto = 10", 1, "1", true,
         {{10, 1, u"Dias Protesto"_s, u"5"_s, u"10"_s}}, {kAvisoHomologacao}},
        {"a value with '|' is a change in the number of values", "",
         "update korva_fin.conta_corrente set nome_cedente = 'Serra|Azul' where sequencial_conta_corrente = 10", 1,
         "1", true,
         {{10, 1, u"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"_s, u"57"_s, u"58"_s}},
         {kAvisoHomologacao, kErroQuantidade}},
        {"key version 2 is neither built nor compared",
         "update korva_fin.homologacao_boleto set versao_chave_boleto = 2",
         "update korva_fin.carteira set dias_protesto = 10", 1, "1", false, {}, {kAvisoHomologacao}},
        {"a correspondent account uses its own approval row",
         "update korva_fin.titulo_receber set seq_conta_correspondente = 20, banco_correspondente = 341", nullptr, 2,
         "0", true, {}, {kAvisoHomologacao}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        exec(u"delete from korva_fin.titulo_receber"_s);
        // Both approval rows go back to homologation without key or version, so that a key found
        // later was written by this case.
        exec(u"update korva_fin.homologacao_boleto set homologado = 0, chave_boleto = null, versao_chave_boleto = null"_s);
        exec(u"update korva_fin.carteira set dias_protesto = 5"_s);
        exec(u"update korva_fin.conta_corrente set nome_cedente = 'Frigorifico Serra Azul'"_s);
        // Dialogs accumulate over the cases; this marks where the current case's texts begin.
        const qsizetype mostradas = dialogs.shown().size();
        addTitulo(1);
        if (*c.antes)
            exec(QString::fromUtf8(c.antes));
        // The pair is in homologation on this run, so one warning is expected whatever the case.
        gera(1, 1);
        // Taken before approval and before the change, so it can be compared later with what the
        // row holds after the second run.
        const QString chaveArmazenada = scalar(u"select chave_boleto from korva_fin.homologacao_boleto "
                                               "where id_homologacao_boleto = :id"_s,
                                               {{u"id"_s, c.par}})
                                            .toString();
        if (c.alteracao) {
            // Approves both pairs, but only after the first run has had its chance to store a key.
            exec(u"update korva_fin.homologacao_boleto set homologado = 1"_s);
            if (*c.alteracao)
                exec(QString::fromUtf8(c.alteracao));
            // The first message belongs to the run before approval, so the second run is given one
            // answer fewer: none for a protest-days change, one for the change in quantity.
            gera(1, static_cast<int>(c.mensagens.size()) - 1);
        }
        // The third column counts the approval rows that hold a key, which shows whether the other
        // pair was written by mistake.
        const auto par = rows(u"select homologado, chave_boleto, (select count(*) from korva_fin.homologacao_boleto "
                              "where chave_boleto is not null) from korva_fin.homologacao_boleto "
                              "where id_homologacao_boleto = :id"_s,
                              {{u"id"_s, c.par}});
        ASSERT_EQ(par.size(), 1);
        EXPECT_EQ(par[0][0].toString(), QString::fromUtf8(c.homologado));
        EXPECT_EQ(!par[0][1].isNull(), c.chaveGuardada);
        EXPECT_EQ(par[0][2].toInt(), c.chaveGuardada ? 1 : 0) << "no other approval row gets the key";
        if (c.chaveGuardada) {
            // The stored key is the scrambled 58 values, the agency data among them.
            const QStringList valores = Embaralha(u"D"_s, chaveArmazenada, QString()).split(u'|');
            EXPECT_EQ(valores.size(), 58);
            // Index 46 counts from zero, so this is the 47th value. It holds only while the order
            // of the key's values stays the same.
            EXPECT_EQ(valores.value(46), u"1234"_s) << "agency code of the account";
            EXPECT_EQ(par[0][1].toString(), chaveArmazenada) << "an approved pair's key stays frozen";
        }
        EXPECT_EQ(divergencias(), c.divergencias);
        // Compares from the mark onwards, so an extra dialog fails the case just as a missing one
        // does.
        EXPECT_EQ(dialogs.shownTexts().mid(mostradas), c.mensagens);
    }
    // The loop does not clear the history table, so this is a total over all the cases and not the
    // count of the last one.
    EXPECT_EQ(scalar(u"select count(*) from korva_fin.historico_homologacao where tipo = 'B' "
                     "and sequencial_titulo_receber = 1 and usuario is not null and data is not null"_s)
                  .toInt(),
              6)
        << "one history row per key stored";
}

TEST_F(Homologacao, TwoSessionsKeepTheirDivergencesApart)
{
    // One title for each session: the title number is what later tells whose divergence was read.
    addTitulo(1);
    addTitulo(2);
    gera(1, 1);
    exec(u"update korva_fin.homologacao_boleto set homologado = 1"_s);
    // Approval and change are made before the copy, so both sessions open a database in which the
    // next check must find a divergence.
    exec(u"update korva_fin.carteira set dias_protesto = 10"_s);

    // Two users' connections to one database file.
    const QString arquivo = temp.filePath(u"duas-sessoes.db"_s);
    {
        sqlite3* destino = nullptr;
        ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &destino), SQLITE_OK);
        // The backup interface copies the fixture's open database page by page into the new file,
        // which both sessions can then open.
        sqlite3_backup* copia = sqlite3_backup_init(destino, "main", handle, "main");
        ASSERT_NE(copia, nullptr);
        // Minus one copies all remaining pages in a single step. The backup must be finished
        // before its destination is closed.
        sqlite3_backup_step(copia, -1);
        sqlite3_backup_finish(copia);
        sqlite3_close(destino);
    }
    sqlite3* sessaoA = Server::Open(arquivo);
    sqlite3* sessaoB = Server::Open(arquivo);
    // Database1 holds one handle at a time, so the current one is let go first. Releasing leaves
    // it open, which allows the test to switch back to a session later.
    const auto usa = [&](sqlite3* sessao) {
        module->Database1.ReleaseHandle();
        module->Database1.AdoptHandle(sessao);
    };
    const auto geraNa = [&](sqlite3* sessao, int titulo) {
        usa(sessao);
        ParamList p;
        p.CreateParam(u"T"_s).setValue(titulo);
        // The list is written through Database1 so that it lands in the session just adopted,
        // where the engine will look for it.
        module->Database1.Execute(u"DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10"_s);
        module->Database1.Execute(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, :T)"_s, p);
        MotorBoleto m;
        m.ImpressaoBoletoPelaTelaTituloReceber = true;
        m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), u"lote do registro"_s, true, false, false);
    };
    // Runs on whichever session was adopted last, so callers have to switch before using it.
    const auto valor = [&](const QString& sql) {
        Query q(&module->Database1);
        q.SQL.setText(sql);
        q.Open();
        return static_cast<int>(q.Fields(0).AsInteger());
    };
    // The title of the session's divergences (0: none), read as the divergence report reads them.
    const auto tituloDivergente = [&](sqlite3* sessao) {
        usa(sessao);
        const int linhas = valor(u"SELECT COUNT(*) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO "
                                 "WHERE SESSAO = USERENV('SESSIONID')"_s);
        // The engine's own query must agree with the direct count for the session in use, both
        // when there are rows and when there are none.
        EXPECT_EQ(ExisteDivergenciaHomologacao(), linhas > 0);
        // MAX over no rows gives null, which NVL turns into 0, the value that stands for no
        // divergence.
        return valor(u"SELECT NVL(MAX(SEQUENCIAL_TITULO_RECEBER), 0) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO "
                     "WHERE SESSAO = USERENV('SESSIONID')"_s);
    };

    geraNa(sessaoA, 1);
    geraNa(sessaoB, 2);
    // A is read only after B has run its check, so a check that cleared the whole table would show
    // up here as 0.
    EXPECT_EQ(tituloDivergente(sessaoA), 1) << "B's check left A's divergence in place";
    EXPECT_EQ(tituloDivergente(sessaoB), 2);
    // B's parameters back as approved: B's next check finds nothing, A still reads its own.
    usa(sessaoB);
    // Protest days return to 5, the value in the frozen key. The file is shared, so A would see
    // the change too, but A runs no new check and its recorded row stays.
    module->Database1.Execute(u"UPDATE KORVA_FIN.CARTEIRA SET DIAS_PROTESTO = 5"_s);
    // The new check also has to remove B's earlier divergence; otherwise the old row would still
    // be read below.
    geraNa(sessaoB, 2);
    EXPECT_EQ(tituloDivergente(sessaoB), 0);
    // The answer belongs to the session adopted last, which the line before has just made B. The
    // same call further down is about A.
    EXPECT_FALSE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(tituloDivergente(sessaoA), 1);
    EXPECT_TRUE(ExisteDivergenciaHomologacao());

    // The fixture's handle goes back first, so that Database1 does not hold a session about to be
    // closed.
    usa(handle);
    // This form of close accepts a connection with statements still unfinished and frees it once
    // they are gone.
    sqlite3_close_v2(sessaoA);
    sqlite3_close_v2(sessaoB);
}

} // namespace
