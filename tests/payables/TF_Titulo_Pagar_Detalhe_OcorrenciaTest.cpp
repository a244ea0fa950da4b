// The occurrence history of the payable-title detail window, driven through its buttons and the
// occurrence dialog: what each type lets the complement be, the checks before an entry is posted or
// deleted, the title as the database leaves it after an updating entry, and the observation viewer.
#include "tests/payables/TituloPagarTest.h"
#include "tests/support/Capturas.h"

#include "dbserver/ServerClock.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/testing/UiDriver.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {

const QDateTime kAgora(QDate(2026, 3, 10), QTime(9, 30, 0));

class OcorrenciasTituloTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        setServerClockForTesting(&relogio);
        detalhe = F_Titulo_Pagar_Detalhe;
        titulo({.chave = 1, .numero = u"NF-100"_s});
        exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'BB-1'"_s);
        struct Tipo
        {
            int id;
            const char* descricao;
            const char* complemento;
            const char* tipo;
            const char* campo;
            int atualiza;
        } tipos[] = {{1, "Prorrogação", "1", "D", nullptr, 0}, {2, "Troca de número", "1", "C", "U", 1},
                     {3, "Número no banco", "1", "C", "R", 1}, {4, "Aviso", "0", nullptr, nullptr, 0},
                     {5, "Restrita", "1", "C", nullptr, 0},     {6, "Glosa", "1", "C", "G", 0},
                     {7, "Vistoria", "1", "V", nullptr, 0},      {8, "Texto livre", "1", "N", nullptr, 0}};
        const auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        for (const Tipo& t : tipos)
            exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
                 "CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (:I, :D, :C, :T, :M, :A)"_s,
                 {{u"I"_s, t.id}, {u"D"_s, texto(t.descricao)}, {u"C"_s, texto(t.complemento)}, {u"T"_s, texto(t.tipo)},
                  {u"M"_s, texto(t.campo)}, {u"A"_s, t.atualiza}});
        // Type 5 is reserved to another user.
        exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR_USUARIO VALUES (5, 'JOAO')"_s);
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_OCORRENCIA) "
             "VALUES (1, 'MARIA', 1)"_s);
    }
    void TearDown() override
    {
        setServerClockForTesting(nullptr);
        TituloPagarTest::TearDown();
    }

    /// The detail window on title 1 in edit, as the register's Altera leaves it.
    void abreTitulo()
    {
        registro->FormShow();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 1));
        detalhe->MainTable = Q;
        detalhe->AtivaOuDesativa = true;
        Q->Edit();
        detalhe->AbreOcorrenciasEAnexos();
        detalhe->PageControl1->setActivePage(detalhe->TabSheet5);
    }

    /// Adds an entry through the tab's button, typing the code and (unless empty) the complement.
    void adiciona(const QString& codigo, const QString& complemento)
    {
        whenModal([&](QWidget* janela) {
            auto* d = F_Titulo_Pagar_Detalhe_Ocorrencia.data();
            ASSERT_EQ(janela, d);
            UiDriver::typeInto(d->DBEdit1, codigo);
            if (!complemento.isEmpty())
                UiDriver::typeInto(d->AdrockMaskEdit1, complemento);
            d->B_Grava->Click();
            EXPECT_FALSE(d->isVisible());
        });
        detalhe->b_add_ocorrencia->Click();
        EXPECT_TRUE(modalActionsDone());
    }

    QString numeroGravado()
    {
        return scalar(u"SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"_s).toString();
    }

    FixedClock relogio{kAgora};
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};

// Typing a code applies its type: what the complement edit takes, and the permission of the user.
TEST_F(OcorrenciasTituloTest, TheTypeDecidesTheComplement)
{
    abreTitulo();
    whenModal([&](QWidget*) {
        auto* d = F_Titulo_Pagar_Detalhe_Ocorrencia.data();
        Query* h = detalhe->Q_HistoricoOcorrencia;
        EXPECT_EQ(d->Caption(), u"Detalhes Ocorrências"_s);
        EXPECT_FALSE(d->DBDateEdit1->isEnabled()) << "the occurrence date is the server's";
        EXPECT_EQ(h->FieldByName(u"DATA"_s).AsDateTime().date(), kAgora.date());
        struct Caso
        {
            const char* codigo;
            QString mascara;
            bool habilitado;
            QString complemento; // what the field holds right after the code is left
        } casos[] = {{"1", u"!99/99/0000;0;"_s, true, {}},     {"2", {}, true, u"NF-100"_s},
                     {"3", {}, true, u"BB-1"_s},               {"4", {}, false, u"."_s},
                     {"6", {}, false, u"."_s},                 {"7", {}, false, u"."_s},
                     {"8", {}, true, {}}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.codigo);
            d->AdrockMaskEdit1->setEditMask(QString());
            d->AdrockMaskEdit1->clear();
            UiDriver::typeInto(d->DBEdit1, QString::fromLatin1(c.codigo));
            EXPECT_EQ(d->AdrockMaskEdit1->EditMask(), c.mascara);
            EXPECT_EQ(d->AdrockMaskEdit1->isEnabled(), c.habilitado);
            EXPECT_EQ(h->FieldByName(u"COMPLEMENTO"_s).AsString(), c.complemento);
            EXPECT_FALSE(h->FieldByName(u"DESCRICAO_OCORRENCIA"_s).AsString().isEmpty());
        }
        // A date complement is typed in the mask and stored without separators.
        UiDriver::typeInto(d->DBEdit1, u"1"_s);
        UiDriver::typeInto(d->AdrockMaskEdit1, u"31012026"_s);
        EXPECT_EQ(d->AdrockMaskEdit1->displayText(), u"31/01/2026"_s);
        EXPECT_EQ(h->FieldByName(u"COMPLEMENTO"_s).AsString(), u"31012026"_s);
        Capturas::captura(*d, u"TF_Titulo_Pagar_Detalhe_Ocorrencia-data"_s);
        // The title's number starts the "U" complement and may be changed.
        UiDriver::typeInto(d->DBEdit1, u"2"_s);
        UiDriver::typeInto(d->AdrockMaskEdit1, u"NF-100A"_s);
        EXPECT_EQ(h->FieldByName(u"COMPLEMENTO"_s).AsString(), u"NF-100A"_s);

        // A type the user may not use, typed: the message, and the focus back on the code.
        dialogs->queue(DialogButton::Ok);
        UiDriver::typeInto(d->DBEdit1, u"5"_s);
        ASSERT_FALSE(dialogs->shown().isEmpty());
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
        EXPECT_EQ(dialogs->shown().last().text,
                  u"Operação não permitida! Usuário: \"MARIA\", não tem permissão na oocorrencia a pagar: \"Restrita\"."
                  "  Por favor, verifique!"_s);
        EXPECT_EQ(QApplication::focusWidget(), d->DBEdit1);
        // Saving it anyway meets the same check before post.
        dialogs->queue(DialogButton::Ok);
        d->B_Grava->Click();
        EXPECT_TRUE(d->isVisible());
        h->Cancel();
        d->B_Sair->Click();
    });
    detalhe->b_add_ocorrencia->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_TRUE(dialogs->allAnswersUsed());
    EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_OCORRENCIA"_s), 0);
}

// The search offers only the types the user may use.
TEST_F(OcorrenciasTituloTest, TheSearchLeavesOutForbiddenTypes)
{
    abreTitulo();
    whenModal([&](QWidget*) {
        auto* d = F_Titulo_Pagar_Detalhe_Ocorrencia.data();
        whenModal([&](QWidget* pesquisa) {
            auto* p = qobject_cast<TF_PesquisaGlobal*>(pesquisa);
            ASSERT_NE(p, nullptr);
            QStringList descricoes;
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                descricoes << p->Query.Fields(0).AsString();
            EXPECT_EQ(descricoes.size(), 7);
            EXPECT_FALSE(descricoes.contains(u"Restrita"_s));
            pesquisa->close();
        });
        d->b_ocorrencia->Click();
        detalhe->Q_HistoricoOcorrencia->Cancel();
        d->B_Sair->Click();
    });
    detalhe->b_add_ocorrencia->Click();
    EXPECT_TRUE(modalActionsDone());
}

// An empty complement is refused; a "." type needs none; the entry keeps the user and the moments.
TEST_F(OcorrenciasTituloTest, AnEmptyComplementIsRefused)
{
    abreTitulo();
    whenModal([&](QWidget*) {
        auto* d = F_Titulo_Pagar_Detalhe_Ocorrencia.data();
        UiDriver::typeInto(d->DBEdit1, u"8"_s);
        dialogs->queue(DialogButton::Ok);
        d->B_Grava->Click();
        EXPECT_EQ(dialogs->shownTexts().last(), u"Por Favor informe o Complemento!"_s);
        EXPECT_TRUE(d->isVisible());
        UiDriver::typeInto(d->DBEdit1, u"4"_s);
        d->B_Grava->Click();
        EXPECT_FALSE(d->isVisible());
    });
    detalhe->b_add_ocorrencia->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(rows(u"SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO, USUARIO, DATA, DATA_CRIACAO FROM "
                   "KORVA_FIN.HISTORICO_OCORRENCIA"_s),
              (QList<QVariantList>{{4, u"."_s, u"MARIA"_s, QDateTime(kAgora.date(), QTime()), kAgora}}));
    EXPECT_EQ(detalhe->Q_HistoricoOcorrencia->RecordCount(), 1);
}

// A numeric complement that is no amount is refused; one typed as a clerk types a thousand is kept.
TEST_F(OcorrenciasTituloTest, ANumericComplementMustBeAnAmount)
{
    abreTitulo();
    whenModal([&](QWidget*) {
        auto* d = F_Titulo_Pagar_Detalhe_Ocorrencia.data();
        UiDriver::typeInto(d->DBEdit1, u"8"_s);
        UiDriver::typeInto(d->AdrockMaskEdit1, u"abc"_s);
        dialogs->queue(DialogButton::Ok);
        d->B_Grava->Click();
        EXPECT_EQ(dialogs->shownTexts().last(), u"O Complemento desta ocorrência deve ser um valor, por exemplo 1.000,00!"_s);
        EXPECT_TRUE(d->isVisible());
        UiDriver::typeInto(d->AdrockMaskEdit1, u"1.000,00"_s);
        d->B_Grava->Click();
        EXPECT_FALSE(d->isVisible());
    });
    detalhe->b_add_ocorrencia->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(rows(u"SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO FROM KORVA_FIN.HISTORICO_OCORRENCIA"_s),
              (QList<QVariantList>{{8, u"1.000,00"_s}}));
}

// Entries that update the title: the title follows the database after each, and they go newest first.
TEST_F(OcorrenciasTituloTest, UpdatingEntriesChangeTheTitleAndGoNewestFirst)
{
    abreTitulo();
    adiciona(u"2"_s, u"NF-200"_s);
    EXPECT_EQ(numeroGravado(), u"NF-200"_s);
    EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"NF-200"_s) << "the window shows the stored title";
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_FALSE(Q->UpdatesPending());

    relogio.set(kAgora.addSecs(60));
    adiciona(u"2"_s, u"NF-300"_s);
    EXPECT_EQ(numeroGravado(), u"NF-300"_s);
    Query* h = detalhe->Q_HistoricoOcorrencia;
    ASSERT_EQ(h->RecordCount(), 2);

    // The older one cannot go first.
    h->First();
    dialogs->queue(DialogButton::Yes);
    dialogs->queue(DialogButton::Ok);
    detalhe->b_del_ocorrencia->Click();
    EXPECT_TRUE(dialogs->shownTexts().last().startsWith(u"Exclusão Não Permitida! As instruções"_s));
    EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_OCORRENCIA"_s), 2);
    EXPECT_EQ(numeroGravado(), u"NF-300"_s);

    // Newest first: each delete gives the title back the number before it.
    for (const QString& antes : {u"NF-200"_s, u"NF-100"_s}) {
        SCOPED_TRACE(antes.toStdString());
        h->Last();
        dialogs->queue(DialogButton::Yes);
        detalhe->b_del_ocorrencia->Click();
        EXPECT_EQ(numeroGravado(), antes);
        EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), antes);
        detalhe->AbreOcorrenciasEAnexos();
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_OCORRENCIA"_s), 0);
    EXPECT_TRUE(dialogs->allAnswersUsed());
}

// Merchandise-return mode: the title is saved by Gravar before an entry is added, and a delete asks
// nothing and stays in the cache, stored when the history's updates are next applied.
TEST_F(OcorrenciasTituloTest, ReturnModeSavesByGravarAndDeletesInTheCache)
{
    abreTitulo();
    registro->utiliza_devolucao = 1;
    Q->FieldByName(u"VALOR"_s).setAsFloat(150);
    adiciona(u"2"_s, u"NF-200"_s);
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(), 150.0) << "saved before the entry";
    EXPECT_EQ(numeroGravado(), u"NF-200"_s);
    EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"NF-200"_s);
    EXPECT_EQ(Q->State(), dsEdit);

    Query* h = detalhe->Q_HistoricoOcorrencia;
    ASSERT_EQ(h->RecordCount(), 1);
    const qsizetype antes = dialogs->shownTexts().size();
    detalhe->b_del_ocorrenciaClick();
    EXPECT_EQ(dialogs->shownTexts().size(), antes) << "no question";
    EXPECT_EQ(h->RecordCount(), 0);
    EXPECT_TRUE(h->UpdatesPending());
    EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_OCORRENCIA"_s), 1) << "not stored yet";
    EXPECT_EQ(numeroGravado(), u"NF-200"_s);
    EXPECT_EQ(Q->State(), dsEdit);

    // The next entry's save applies the history's updates: the delete is stored with it, and the
    // title shows the number the delete gave back.
    relogio.set(kAgora.addSecs(60));
    adiciona(u"4"_s, {});
    EXPECT_EQ(rows(u"SELECT ID_OCORRENCIA_PAGAR FROM KORVA_FIN.HISTORICO_OCORRENCIA"_s), (QList<QVariantList>{{4}}));
    EXPECT_EQ(numeroGravado(), u"NF-100"_s);
    EXPECT_EQ(Q->FieldByName(u"NUMERO_TITULO"_s).AsString(), u"NF-100"_s);
    EXPECT_EQ(scalar(u"SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR"_s).toDouble(), 150.0);
    EXPECT_TRUE(dialogs->allAnswersUsed());
    registro->utiliza_devolucao = 0;
}

// A return title still being inserted is stored by Gravar, inside the return's transaction, before
// its first entry; the entry's own save then commits that transaction (one transaction per connection).
TEST_F(OcorrenciasTituloTest, ReturnModeNewTitleStoredBeforeItsFirstEntry)
{
    exec(u"UPDATE SYS.SEQUENCES SET LAST_VALUE = 100 WHERE NAME = 'KORVA_FIN.SQ_TITULO_PAGAR'"_s);
    registro->FormShow();
    registro->utiliza_devolucao = 1;
    detalhe->AtivaOuDesativa = true;
    Database& base = *Q->database();
    base.StartTransaction();
    novoTitulo();
    detalhe->MainTable = Q;
    const QVariant chave = Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value();
    detalhe->AbreOcorrenciasEAnexos();
    detalhe->PageControl1->setActivePage(detalhe->TabSheet5);
    adiciona(u"4"_s, {});
    EXPECT_FALSE(base.InTransaction());
    EXPECT_EQ(rows(u"SELECT H.ID_OCORRENCIA_PAGAR, T.NUMERO_TITULO FROM KORVA_FIN.HISTORICO_OCORRENCIA H, "
                   "KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR "
                   "AND T.SEQUENCIAL_TITULO_PAGAR = :K"_s,
                   {{u"K"_s, chave}}),
              (QList<QVariantList>{{4, u"NOVO-1"_s}}));
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(detalhe->Q_HistoricoOcorrencia->RecordCount(), 1);
    Q->Cancel();
    registro->utiliza_devolucao = 0;
}

TEST_F(OcorrenciasTituloTest, DeletionsRefused)
{
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
         "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM) "
         "VALUES (10, 4, 1, :D, 'SISTEMA', '.', :O, :D, :N, :ORIGEM)"_s,
         {{u"D"_s, kAgora}, {u"O"_s, QVariant()}, {u"N"_s, QVariant()}, {u"ORIGEM"_s, QVariant()}});
    struct Caso
    {
        const char* nome;
        const char* preparo;
        bool pergunta; // refused after the delete question
        QString mensagem;
    } casos[] = {
        {"sem funcionário", "DELETE FROM KORVA_RH.FUNCIONARIO", false,
         u"Usuário não possui permissão para excluir a Ocorrência !"_s},
        {"funcionário sem permissão", "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0", false,
         u"Usuário não possui permissão para excluir a Ocorrência !"_s},
        {"logística", "INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA VALUES (77, 10)", false,
         u"Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por favor, efetue a exclusão "
         "pela tela de Ocorrência de Logística."_s},
        {"(CVF)",
         "UPDATE KORVA_FIN.HISTORICO_OCORRENCIA SET SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'A', "
         "OBSERVACAO = '(CVF) Vencimento ajustado ao dia fixo'",
         true,
         u"Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. "
         "Por favor verifique."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"DELETE FROM KORVA_RH.FUNCIONARIO"_s);
        exec(u"DELETE FROM KORVA_FIN.OCORRENCIA_LOGISTICA"_s);
        exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_OCORRENCIA) "
             "VALUES (1, 'MARIA', 1)"_s);
        exec(QString::fromUtf8(c.preparo));
        abreTitulo();
        if (c.pergunta)
            dialogs->queue(DialogButton::Yes);
        dialogs->queue(DialogButton::Ok);
        detalhe->b_del_ocorrencia->Click();
        EXPECT_EQ(dialogs->shownTexts().last(), c.mensagem);
        EXPECT_EQ(rowCount(u"KORVA_FIN.HISTORICO_OCORRENCIA"_s), 1);
        EXPECT_EQ(detalhe->Q_HistoricoOcorrencia->RecordCount(), 1);
        EXPECT_TRUE(dialogs->allAnswersUsed());
        Q->Cancel();
    }
}

// A click on the description column shows the shortened observation; other columns show nothing.
TEST_F(OcorrenciasTituloTest, TheObservationViewer)
{
    const QString observacao = QString(300, u'x');
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
         "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) "
         "VALUES (10, 4, 1, :D, 'MARIA', '.', :O, :D)"_s,
         {{u"D"_s, kAgora}, {u"O"_s, observacao}});
    abreTitulo();
    EXPECT_EQ(UiDriver::gridCell(detalhe->DBGrid4, 0, u"Descrição"_s), u"Aviso"_s);
    detalhe->DBGrid4CellClick(5);
    EXPECT_EQ(detalhe->Q_HistoricoOcorrencia->State(), dsBrowse);
    whenModal([&](QWidget* janela) {
        auto* v = qobject_cast<TF_Titulo_Pagar_Ocorrencia*>(janela);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Caption(), u"Observação"_s);
        EXPECT_EQ(v->mObservacao->toPlainText(), observacao.left(250));
        EXPECT_TRUE(v->mObservacao->isReadOnly());
        v->B_Sair->Click();
    });
    detalhe->DBGrid4CellClick(4);
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(detalhe->Q_HistoricoOcorrencia->State(), dsEdit);
    detalhe->Q_HistoricoOcorrencia->Cancel();
}

} // namespace
