// The boleto e-mail: queued for the customer's finance addresses with the boleto attached, or
// nothing queued (and True) when the company, the recipients or the sender say so.
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "platform/core/Errors.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Each test calls GerarNotificacaoEnvioBoleto for title 1 on a MotorBoleto and then reads back the
// queued notifications and their attachments. SetUp lays the chain of rows the call needs: company
// parameters lead to text 5, the text to process 3 and its default sender, and the title's
// customer to entity 900, whose addresses the tests add through email(). The answer is True both
// when something is queued and when nothing is, so the return value alone proves little and the
// tests look at the tables and at the dialogs shown.
class NotificacaoBoleto : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the rows below go into its database, and the update of
        // customer 77 changes nothing unless that customer is already there.
        GeracaoBoletoTest::SetUp();
        exec(u"insert into korva_fin.parametros (codigo_empresa, enviar_email_boleto, id_auto_texto) values (1, 1, 5)"_s);
        exec(u"insert into korva.processo_notificacao (id_processo_notificacao, remetente_default) "
             "values (3, 'cobranca@serraazul.com.br')"_s);
        exec(u"insert into korva.auto_texto (id_auto_texto, assunto, mensagem, id_processo_notificacao) values (5, "
             "'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, vence em <TITULO_DATA_VENCIMENTO>, "
             "nota <TITULO_NUMERO_NOTA>: <LISTA_ANEXO>', 3)"_s);
        exec(u"insert into korva_ven.entidade (id_entidade, codigo_entidade, nome) values (900, 900, 'Santa Rita')"_s);
        // Ties customer 77 to entity 900, the entity under which email() files its addresses.
        exec(u"update korva_fin.cliente set id_entidade = 900 where codigo_cliente = 77"_s);
        addTitulo(1);
        // The invoice has key 60 and number 4512; the relation row joins title 1 to the key, and
        // the message must show the number.
        exec(u"insert into korva_mat.nota_saida (sequencial_nota_saida, nota_saida) values (60, 4512)"_s);
        exec(u"insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
             "values (1, 60)"_s);
    }
    // The caller picks the id, so a test can insert addresses in another order than their ids.
    void email(int id, const QString& tipo, const QString& endereco)
    {
        exec(u"insert into korva_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
             "values (:id, 900, :tipo, :email)"_s,
             {{u"id"_s, id}, {u"tipo"_s, tipo}, {u"email"_s, endereco}});
    }
    // Returns the full path under the temporary directory. The file is closed when f goes out of
    // scope, so its content is on disk before the caller hands the path on. EXPECT_TRUE is used
    // because ASSERT_TRUE cannot stand in a function that returns a value.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(temp.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    // The tests index the columns by their place in this select: 0 recipients, 1 sender, 2
    // subject, 3 message, 4 table, 5 key. A column added anywhere but at the end shifts them.
    QList<QVariantList> notificacoes()
    {
        return rows(u"select destinatario, remetente, assunto, mensagem, tabela, chave, codigo_empresa "
                    "from korva.notificacao order by id_notificacao"_s);
    }
    QList<QVariantList> anexos()
    {
        return rows(u"select nome_arquivo, anexo from korva.notificacao_anexo order by id_notificacao_anexo"_s);
    }
};

TEST_F(NotificacaoBoleto, TwoFinanceAddressesGetTheBoletoGivenWithTheTagsFilled)
{
    // The ids go in as 2, 3, 1, so the expected recipient order is not the order of insertion, and
    // the CP address must be left out.
    email(2, u"FI"_s, u"financeiro@santarita.com.br"_s);
    email(3, u"CP"_s, u"compras@santarita.com.br"_s);
    email(1, u"FI"_s, u"contas@santarita.com.br"_s);
    const QString pdf = arquivo(u"Tit1-dado.pdf"_s, "%PDF dado");
    MotorBoleto m;
    // The qualified name calls the function of TF_eDocImpressaoBoleto itself, even if MotorBoleto
    // were to override it.
    EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, pdf, true));
    const auto n = notificacoes();
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0][0].toString(), u"contas@santarita.com.br;financeiro@santarita.com.br"_s);
    EXPECT_EQ(n[0][1].toString(), u"cobranca@serraazul.com.br"_s);
    EXPECT_EQ(n[0][2].toString(), u"Boleto Frigorifico Serra Azul Ltda"_s);
    EXPECT_EQ(n[0][3].toString(),
              u"Prezado Agropecuaria Santa Rita Ltda, vence em 10/04/2025, nota 4512: Tit1-dado.pdf"_s);
    EXPECT_EQ(n[0][4].toString(), u"KORVA_FIN.TITULO_RECEBER"_s);
    EXPECT_EQ(n[0][5].toString(), u"1"_s);
    const auto a = anexos();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0][0].toString(), u"Tit1-dado.pdf"_s);
    EXPECT_EQ(a[0][1].toByteArray(), QByteArray("%PDF dado"));
}

TEST_F(NotificacaoBoleto, WithoutAPathTheNewestStoredBoletoIsAttachedAndWithoutOneNone)
{
    email(1, u"FI"_s, u"contas@santarita.com.br"_s);
    MotorBoleto m;
    EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), true));
    ASSERT_EQ(notificacoes().size(), 1);
    EXPECT_TRUE(anexos().isEmpty());
    // No attachment leaves its tag as it was written.
    EXPECT_TRUE(notificacoes()[0][3].toString().endsWith(u"nota 4512: <LISTA_ANEXO>"_s));

    armazena(1, u"Tit1-antigo.pdf"_s, "%PDF antigo", 2);
    armazena(1, u"Tit1-novo.pdf"_s, "%PDF novo", 1);
    EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), true));
    // The first call attached nothing, so the single row here comes wholly from the second call.
    const auto a = anexos();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0][0].toString(), u"Tit1-novo.pdf"_s);
    // Name and bytes are both checked, so taking the name of one stored boleto and the content of
    // the other would fail.
    EXPECT_EQ(a[0][1].toByteArray(), QByteArray("%PDF novo"));
}

TEST_F(NotificacaoBoleto, NothingIsQueuedAndTheAnswerIsTrueWhenThereIsNoOneToSendFromOrTo)
{
    // Each case spoils one thing in a setup that would otherwise queue an e-mail. A sender made
    // only of blanks counts as none, and a null flag counts as 0.
    const struct
    {
        const char* caso;
        const char* ajuste;
    } casos[] = {
        {"sem destinatario financeiro", "update korva_ven.entidade_email set tipo_mail = 'CP'"},
        {"sem remetente", "update korva.processo_notificacao set remetente_default = '  '"},
        {"empresa sem e-mail de boleto", "update korva_fin.parametros set enviar_email_boleto = 0"},
        {"empresa com e-mail nulo", "update korva_fin.parametros set enviar_email_boleto = null"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one database, so the state is put back before each one. Otherwise the
        // address turned to CP by the first case would stay, and the later cases would pass for
        // the wrong reason.
        exec(u"delete from korva_ven.entidade_email"_s);
        email(1, u"FI"_s, u"contas@santarita.com.br"_s);
        exec(u"update korva.processo_notificacao set remetente_default = 'cobranca@serraazul.com.br'"_s);
        exec(u"update korva_fin.parametros set enviar_email_boleto = 1"_s);
        exec(QString::fromUtf8(c.ajuste));
        MotorBoleto m;
        EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, arquivo(u"b.pdf"_s, "%PDF"), true));
        EXPECT_TRUE(notificacoes().isEmpty());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(NotificacaoBoleto, NotAskedToSendRunsNoQuery)
{
    email(1, u"FI"_s, u"contas@santarita.com.br"_s);
    // Without these tables every query of the step fails.
    exec(u"drop table \"KORVA_FIN.PARAMETROS\""_s);
    // The quotes make schema and table one single name with a dot in it, which is how the test
    // database holds its tables.
    exec(u"drop table \"KORVA_VEN.ENTIDADE_EMAIL\""_s);
    MotorBoleto m;
    EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), false));
    // The same call with the flag on must throw; this shows that the dropped tables do break the
    // step, and so that the quiet call above ran none of its queries.
    EXPECT_ANY_THROW(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), true));
}

TEST_F(NotificacaoBoleto, ACompanyWithoutReadableEmailDataWarnsOrRaisesInABatch)
{
    const QString aviso = u"ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados."_s;
    email(1, u"FI"_s, u"contas@santarita.com.br"_s);
    // Only the company row goes; the parameters that switch the e-mail on stay, so the step gets
    // as far as needing the company's data.
    exec(u"delete from korva_fis.empresa"_s);
    MotorBoleto m;
    // The answer is queued before the call because the warning appears during it.
    dialogs.queue(DialogButton::Ok);
    EXPECT_TRUE(m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), true));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, DialogKind::Warning);
    EXPECT_EQ(dialogs.shown()[0].text, aviso);

    // With this flag the same text arrives as a KorvaError instead of a dialog.
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        m.TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(1, QString(), true);
        ADD_FAILURE() << "no exception";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), aviso);
    }
    // Still the one dialog of the first call: the batch form raised without showing a second.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(notificacoes().isEmpty());
}

} // namespace
