#include "framework/notify/TF_Notify.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/SpeedButton.h"
#include "tests/framework_notify/NotifyTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

class ComposerTest : public NotifyTest
{
protected:
    void SetUp() override
    {
        NotifyTest::SetUp();
        exec(u"INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
             "VALUES (1, 'cobranca@empresa.com.br')"_s);
        entidade(7, 70, u"Cliente Sete"_s,
                 {{u"FI"_s, u"fin1@sete.com.br"_s}, {u"CO"_s, u"vendas@sete.com.br"_s}, {u"FI"_s, u"fin2@sete.com.br"_s}});
        entidade(8, 80, u"Cliente Oito"_s);
        for (int id : {7, 8}) {
            auto e = std::make_unique<TEntidade>();
            e->idEntidade = id;
            e->adicionarTag(u"<CLIENTE_RAZAO_SOCIAL>"_s, id == 7 ? u"Cliente Sete"_s : u"Cliente Oito"_s);
            e->adicionarTag(u"<LISTA_ANEXO>"_s, QVariant());
            entidades.emplace_back(QString::number(id), e.get());
            donos.push_back(std::move(e));
        }
    }

    QStringList coluna(TF_Notify& w, const QString& campo)
    {
        QStringList valores;
        for (w.qryDestinatario->First(); !w.qryDestinatario->Eof(); w.qryDestinatario->Next())
            valores << w.qryDestinatario->FieldByName(campo).AsString();
        return valores;
    }

    void defineEmail(TF_Notify& w, int linha, const QString& email)
    {
        w.qryDestinatario->First();
        w.qryDestinatario->MoveBy(linha);
        w.qryDestinatario->Edit();
        w.qryDestinatario->FieldByName(u"EMAIL"_s).setValue(email);
        w.qryDestinatario->Post();
    }

    std::vector<std::unique_ptr<TEntidade>> donos;
    TListaEntidades entidades;
};

} // namespace

TEST_F(ComposerTest, PreloadsOnlyTheAddressesOfTheProcessType)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    EXPECT_EQ(coluna(w, u"EMAIL"_s), (QStringList{u"fin1@sete.com.br;fin2@sete.com.br"_s, u""_s}));
    EXPECT_EQ(coluna(w, u"SELECIONADO"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(coluna(w, u"RAZAO_SOCIAL"_s), (QStringList{u"Cliente Sete"_s, u"Cliente Oito"_s}));
    EXPECT_EQ(w.cmbRemetente->currentText(), u"cobranca@empresa.com.br"_s);

    TF_Notify outro;
    outro.gerenciarNotificacoes(3, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, false);
    EXPECT_EQ(coluna(outro, u"EMAIL"_s), (QStringList{u""_s, u""_s}));
    EXPECT_EQ(outro.cmbRemetente->count(), 0);
}

TEST_F(ComposerTest, NothingIsQueuedWithoutACheckedRecipient)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    w.b_SelecionarTodosClick();
    w.b_InverterSelecaoClick();
    EXPECT_EQ(coluna(w, u"SELECIONADO"_s), (QStringList{u"0"_s, u"0"_s}));
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();
    EXPECT_EQ(dialogs->shown().last().text,
              u"ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."_s);
    EXPECT_EQ(rowCount(u"KORVA.NOTIFICACAO"_s), 0);
}

TEST_F(ComposerTest, ARefusedAddressKeepsWhatWasTyped)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 1, true);
    w.show();
    w.edtAssunto->setText(u"Cobrança"_s);
    w.meMensagens->setPlainText(u"Prezado <CLIENTE_RAZAO_SOCIAL>"_s);
    defineEmail(w, 1, u"oito@oito.com.br;"_s);
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();
    EXPECT_EQ(dialogs->shown().last().text, u"Email Inválido para a Entidade: 8 - Cliente Oito!"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.edtAssunto->text(), u"Cobrança"_s);
    EXPECT_EQ(coluna(w, u"EMAIL"_s).last(), u"oito@oito.com.br;"_s);
    EXPECT_EQ(rowCount(u"KORVA.NOTIFICACAO"_s), 0);
}

TEST_F(ComposerTest, SendingQueuesEveryCheckedRecipientWithTheSharedFiles)
{
    TF_Notify w;
    w.gerenciarNotificacoes(1, u"KORVA_VEN.ENTIDADE"_s, entidades, 5, true);
    w.show();
    const QString boleto = arquivo(u"Boleto.pdf"_s, "PDF");
    dialogs->queueFileName(boleto);
    w.btnAnexarArquivo->click();
    dialogs->queueFileName(pasta.filePath(u"BOLETO.PDF"_s));
    arquivo(u"BOLETO.PDF"_s, "outro");
    dialogs->queue(DialogButton::Ok);
    w.btnAnexarArquivo->click();
    EXPECT_EQ(dialogs->shown().last().text,
              u"ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique."_s);
    ASSERT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvAnexos->topLevelItem(0)->text(1), u"3 bytes"_s);

    w.edtAssunto->setText(u"Cobrança <cliente_razao_social>"_s);
    w.meMensagens->setPlainText(u"Anexos: <LISTA_ANEXO>"_s);
    defineEmail(w, 1, u"Oito@Oito.com.br"_s);
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    w.btnEnviar->click();

    EXPECT_EQ(dialogs->shown().last().text, u"Notificações Geradas com Sucesso!"_s);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rows(u"SELECT CHAVE, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, TABELA, CODIGO_EMPRESA "
                   "FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"_s),
              (QList<QVariantList>{
                  {u"7"_s, u"cobranca@empresa.com.br"_s, u"fin1@sete.com.br;fin2@sete.com.br"_s,
                   u"Cobrança Cliente Sete"_s, u"Anexos: Boleto.pdf"_s, u"KORVA_VEN.ENTIDADE"_s, 5},
                  {u"8"_s, u"cobranca@empresa.com.br"_s, u"Oito@Oito.com.br"_s, u"Cobrança Cliente Oito"_s,
                   u"Anexos: Boleto.pdf"_s, u"KORVA_VEN.ENTIDADE"_s, 5}}));
    EXPECT_EQ(rows(u"SELECT ID_NOTIFICACAO, NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO ORDER BY 1"_s),
              (QList<QVariantList>{{1, u"Boleto.pdf"_s}, {2, u"Boleto.pdf"_s}}));
    EXPECT_EQ(scalar(u"SELECT EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 8"_s).toString(),
              u"oito@oito.com.br"_s);
}
