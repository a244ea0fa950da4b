// The receivable detail window's observation rows (written by the title's save, inside its
// transaction) and its follow-up comments (author-only changes, deletion by the sales parameters).
#include "tests/receivables/TituloReceberTest.h"

#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Acompanhamento_Titulo_Receber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Opens the detail window on a title through the register and works on it while it is modal, then
// compares the tables with what was entered. The observation test shows that rows wait in the
// window's query until the title is saved. The comment tests, in the class derived from this one,
// reuse the same opening path but find their rows in the table as soon as the follow-up window
// saves them. The window belongs to the register and is the same object at each opening.
class ObservacoesComentariosTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        titulo({.chave = 1});
        titulo({.chave = 2});
        criaRegistro();
        registro->FormShow();
        d = registro->F_Titulo_Receber_Novo_Detalhe;
    }

    /// Opens title chave through the register's Altera and runs acao on the open window.
    void altera(int chave, const std::function<void()>& acao)
    {
        ASSERT_TRUE(Q->Locate(u"CHAVE"_s, chave));
        // Registered before the click below, because the window opens modally inside that click
        // and acao has to run while it is up.
        whenModal([&](QWidget* w) {
            ASSERT_EQ(w, d);
            acao();
            // A save in acao may have closed the window already. If not, the title's edit is
            // cancelled and the window left, so that the modal click can return and the next
            // altera can start.
            if (d->isVisible()) {
                Q->Cancel();
                d->B_Sair->Click();
            }
        });
        registro->B_Altera->Click();
    }

    // Adds a row as the clerk would, through the button and the query's Post. A null dia or valor
    // makes an incomplete row; note number 123 and series 1 are fixed.
    void observacao(const QVariant& dia, const QVariant& valor)
    {
        d->b_add_pagar->click();
        Query& o = *d->Q_Observacao;
        o.FieldByName(u"DIA"_s).setValue(dia);
        o.FieldByName(u"N_NOTA"_s).setAsString(u"123"_s);
        o.FieldByName(u"SERIE"_s).setAsString(u"1"_s);
        o.FieldByName(u"VALOR"_s).setValue(valor);
        o.Post();
    }

    // The four observation columns hold day, note number, series and value in that order: the row
    // entered with day 05 and value 10.5 reads {1, 05, 123, 1, 10.5}. Sorting by id keeps the
    // result independent of the order the database returns.
    QList<QVariantList> gravadas()
    {
        return rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4 "
                    "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO ORDER BY ID_TITULO_RECEBER_OBSERVACAO"_s);
    }

    // Owned by the register; set once it has been shown.
    TF_Titulo_Receber_Novo_Detalhe* d = nullptr;
};

// A save the title's checks refuse writes no observation; the accepted save writes them with the
// title. Rows without a day or a value never reach the table, nor does an empty list.
TEST_F(ObservacoesComentariosTest, ObservationsAreWrittenOnlyByTheTitlesSave)
{
    altera(1, [&] {
        observacao(u"05"_s, 10.5);
        observacao(u"06"_s, QVariant());  // no value
        observacao(QVariant(), 20);       // no day
        // Of the three rows posted only the complete one remains, so the incomplete ones leave the
        // list at once and not first at the save.
        EXPECT_EQ(d->Q_Observacao->RecordCount(), 1);
        Q->FieldByName(u"CODIGO_CLIENTE"_s).setAsInteger(8); // an inactive client: the save is refused
        // Answers are queued ahead of the click, since the dialog is shown and answered inside it.
        dialogs->queue(DialogButton::Ok);
        d->B_Grava->Click();
        ASSERT_EQ(dialogs->shownTexts().size(), 1);
        EXPECT_TRUE(dialogs->shownTexts().first().contains(u"inativado"_s)) << dialogs->shownTexts().first().toStdString();
        // The window stays open with its observation still pending, so correcting the client is
        // enough for the second save to write it.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(gravadas(), QList<QVariantList>{}) << "nothing written by a refused save";
        Q->FieldByName(u"CODIGO_CLIENTE"_s).setAsInteger(7);
        d->B_Grava->Click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(gravadas(), (QList<QVariantList>{{1, u"05"_s, u"123"_s, u"1"_s, 10.5}}));
    // Nothing may stay pending after the save: the same query serves the next title, whose save
    // could otherwise write the row again.
    EXPECT_FALSE(d->Q_Observacao->UpdatesPending());

    // Title 2 saved without observations: none written. Title 1's row removed and saved: gone.
    altera(2, [&] { d->B_Grava->Click(); });
    altera(1, [&] {
        // The row is read back for title 1 after title 2 has been opened and saved in the same
        // window.
        ASSERT_EQ(d->Q_Observacao->RecordCount(), 1);
        d->b_exclui_pagar->click();
        EXPECT_EQ(gravadas().size(), 1) << "a removal waits for the save too";
        d->B_Grava->Click();
    });
    EXPECT_EQ(gravadas(), QList<QVariantList>{});
}

} // namespace

namespace {

// Adds comments straight to the table, so that they can belong to another clerk, and picks them in
// the window's list. Each one is attached to title 1, the title these tests open.
class ComentariosTest : public ObservacoesComentariosTest
{
protected:
    // The id also sets the age: comment 50 is dated 50 days ago, so higher ids are older.
    void comentario(int id, const char* usuario)
    {
        exec(u"INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
             "COMENTARIO, DATA_OCORRENCIA, USUARIO) VALUES (:I, 1, 'Cliente promete pagar', :D, :U)"_s,
             {{u"I"_s, id}, {u"D"_s, QDateTime::currentDateTime().addDays(-id)}, {u"U"_s, QString::fromLatin1(usuario)}});
    }
    /// The comments tab chosen (its list read again) and comment id made current.
    void escolhe(int id)
    {
        // Going by way of another tab makes the choice of the comments tab a real change even when
        // it is already showing; without it, rows just inserted by SQL would not be in the list.
        d->PageControl1->setActivePage(d->TabSheet1);
        d->PageControl1->setActivePage(d->TabSheet6);
        ASSERT_TRUE(d->Q_Comentario->Locate(u"ID_COMENTARIO_TITULO_RECEBER"_s, id)) << id;
    }
    // Asks the table and not the window's list, so a row that only vanished from view still counts
    // as existing.
    bool existe(int id)
    {
        return scalar(u"SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = :I"_s,
                      {{u"I"_s, id}})
                   .toInt()
               == 1;
    }
};

// Deletion by the company's sales parameters: one's own comment with BO_PERMITE_USUARIO_EXCLUIR, any
// comment with BO_PERMITE_OUTROS_EXCLUIR for a user listed for the company; a company without
// parameters allows nothing.
TEST_F(ComentariosTest, DeletionRightsTruthTable)
{
    const QString recusa = u"Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                           "Cobrança\" nos Parâmetros de Vendas!"_s;
    // All 16 combinations. The last value follows from the others: (usuarioExclui and proprio) or
    // (outrosExclui and listado). So {0, 1, false, true} is refused although the comment is her
    // own, because the second right needs the listing and the first is off; {0, 1, true, false} is
    // allowed.
    const struct
    {
        int usuarioExclui, outrosExclui;
        bool listado, proprio, exclui;
    } casos[] = {
        {0, 0, false, true, false}, {0, 0, false, false, false}, {0, 0, true, true, false},  {0, 0, true, false, false},
        {1, 0, false, true, true},  {1, 0, false, false, false}, {1, 0, true, true, true},   {1, 0, true, false, false},
        {0, 1, false, true, false}, {0, 1, false, false, false}, {0, 1, true, true, true},   {0, 1, true, false, true},
        {1, 1, false, true, true},  {1, 1, false, false, false}, {1, 1, true, true, true},   {1, 1, true, false, true},
    };
    altera(1, [&] {
        // No sales parameters for the company.
        comentario(1, "MARIA");
        escolhe(1);
        dialogs->queue(DialogButton::Ok);
        d->b_Del_comentario->click();
        EXPECT_TRUE(existe(1));
        // Inserted only after the refusal without parameters has been seen; the loop then updates
        // this one row for each case.
        exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"_s);
        // Each case takes a fresh id, 11 to 26, because refused comments stay in the table and
        // would clash with a reused one.
        int id = 10;
        for (const auto& c : casos) {
            exec(u"UPDATE KORVA_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = :U, BO_PERMITE_OUTROS_EXCLUIR = :O"_s,
                 {{u"U"_s, c.usuarioExclui}, {u"O"_s, c.outrosExclui}});
            exec(u"DELETE FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA"_s);
            if (c.listado)
                exec(u"INSERT INTO KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'MARIA')"_s);
            // She is listed for company 2 in each case. This must give her nothing on a title of
            // company 1, as the cases with listado false show.
            exec(u"INSERT INTO KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (2, 'MARIA')"_s);
            comentario(++id, c.proprio ? "MARIA" : "JOSE");
            escolhe(id);
            const qsizetype antes = dialogs->shown().size();
            // An allowed deletion asks for confirmation and needs Yes; a refusal only informs and
            // is closed with Ok.
            dialogs->queue(c.exclui ? DialogButton::Yes : DialogButton::Ok);
            d->b_Del_comentario->click();
            // One dialog per click: the question or the refusal, never both. The texts below are
            // then read from the last one shown.
            ASSERT_EQ(dialogs->shown().size(), antes + 1);
            const ScriptedDialogs::Shown& visto = dialogs->shown().last();
            // Names the failing case, with the values run together: 10falsetrue is usuarioExclui
            // 1, outrosExclui 0, not listed, own comment.
            const auto linha = testing::Message() << c.usuarioExclui << c.outrosExclui << c.listado << c.proprio;
            EXPECT_EQ(existe(id), !c.exclui) << linha;
            if (c.exclui) {
                EXPECT_EQ(visto.text, u"Deseja excluir registro?"_s) << linha;
            } else {
                EXPECT_EQ(visto.text, recusa) << linha;
                EXPECT_EQ(visto.caption, u"Mensagem do Sistema"_s);
                EXPECT_EQ(visto.kind, DialogKind::Information);
            }
        }
    });
    // The first dialog belongs to comment 1, tried before the company had parameters: it gets the
    // same refusal text.
    EXPECT_EQ(dialogs->shown().first().text, recusa);
}

// Added through the follow-up window: the clerk, the moment and the title stamped, the next date
// behind its box. Only the author may change a comment, whatever the parameters say.
TEST_F(ComentariosTest, AddedByTheFollowUpWindowChangedOnlyByItsAuthor)
{
    // Every deletion right is granted here, so the refusal to change JOSE's comment further down
    // cannot come from a missing parameter.
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, BO_PERMITE_USUARIO_EXCLUIR, BO_PERMITE_OUTROS_EXCLUIR) "
         "VALUES (1, 1, 1)"_s);
    exec(u"INSERT INTO KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, 'MARIA')"_s);
    const QDate proximo = QDate::currentDate().addDays(7);
    // One second back leaves room for a stamp stored without its fraction of a second.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    altera(1, [&] {
        d->PageControl1->setActivePage(d->TabSheet6);
        // A second modal window on top of the detail window; its handler too must be in place
        // before the button that opens it is clicked.
        whenModal([&](QWidget* w) {
            auto* a = qobject_cast<TF_Acompanhamento_Titulo_Receber*>(w);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->windowTitle(), u"Acompanhamento de Cobrança"_s);
            EXPECT_FALSE(a->cbProxAcompanhamento->isChecked());
            EXPECT_FALSE(a->DBEDATA_PROX_OCORRENCIA->isEnabled());
            // The follow-up window edits the detail window's own comment query, so the fields are
            // set there.
            d->Q_Comentario->FieldByName(u"COMENTARIO"_s).setAsString(u"Ligar na segunda"_s);
            a->cbProxAcompanhamento->click();
            EXPECT_TRUE(a->DBEDATA_PROX_OCORRENCIA->isEnabled());
            d->Q_Comentario->FieldByName(u"DATA_PROX_OCORRENCIA"_s).setAsDate(proximo);
            a->B_Grava->Click();
        });
        d->b_add_adiciona->click();
        // The row is already in the table while the title is still open and unsaved: unlike
        // observations, a comment is written by its own window's save.
        const QList<QVariantList> gravado = rows(u"SELECT SEQUENCIAL_TITULO_RECEBER, USUARIO, COMENTARIO, "
                                                 "DATA_PROX_OCORRENCIA, DATA_OCORRENCIA FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER"_s);
        ASSERT_EQ(gravado.size(), 1);
        // The moment is left out of this comparison, since only a lower bound for it is known. The
        // next date comes back as midnight of its day.
        EXPECT_EQ(gravado[0].mid(0, 4),
                  (QVariantList{1, u"MARIA"_s, u"Ligar na segunda"_s, QDateTime(proximo, QTime())}));
        EXPECT_GE(gravado[0][4].toDateTime(), antes);

        // Another clerk's comment: refused; her own one opens with its date ticked.
        comentario(50, "JOSE");
        escolhe(50);
        dialogs->queue(DialogButton::Ok);
        d->b_Mod_Comentario->click();
        // Compares the whole list of dialogs, so it also shows that adding the comment raised
        // none.
        EXPECT_EQ(dialogs->shownTexts(),
                  QStringList{u"Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"_s});
        // Her comment's id was assigned at the save and is not known here; the lowest one is hers
        // as long as it is below JOSE's 50.
        escolhe(int(scalar(u"SELECT MIN(ID_COMENTARIO_TITULO_RECEBER) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER"_s).toInt()));
        whenModal([&](QWidget* w) {
            auto* a = static_cast<TF_Acompanhamento_Titulo_Receber*>(w);
            // The box follows the stored value: this comment was saved with a next date, so it
            // opens ticked and the date can be edited.
            EXPECT_TRUE(a->cbProxAcompanhamento->isChecked());
            EXPECT_TRUE(a->DBEDATA_PROX_OCORRENCIA->isEnabled());
            d->Q_Comentario->FieldByName(u"COMENTARIO"_s).setAsString(u"Ligou, pagará dia 20"_s);
            a->B_Grava->Click();
        });
        // A double click on the list opens the same window as the change button.
        emit d->DBGridComentario->DblClick();
    });
    EXPECT_EQ(scalar(u"SELECT COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE USUARIO = 'MARIA'"_s),
              u"Ligou, pagará dia 20"_s);
}

// A comment longer than the list's column is edited and written back whole: changing only its
// next date keeps every character.
TEST_F(ComentariosTest, ALongCommentIsWrittenBackWhole)
{
    // Six times 51 characters make 306. The text ends in a blank, so trimming would be noticed as
    // well as cutting.
    const QString longo = QString(u"Cliente informou atraso no repasse da cooperativa. "_s).repeated(6);
    ASSERT_GT(longo.size(), 300);
    exec(u"INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
         "COMENTARIO, DATA_OCORRENCIA, USUARIO) VALUES (1, 1, :C, :D, 'MARIA')"_s,
         {{u"C"_s, longo}, {u"D"_s, QDateTime::currentDateTime()}});
    altera(1, [&] {
        escolhe(1);
        whenModal([&](QWidget* w) {
            auto* a = static_cast<TF_Acompanhamento_Titulo_Receber*>(w);
            EXPECT_EQ(a->DBRichEdit1->toPlainText(), longo) << "the window shows the whole comment";
            a->cbProxAcompanhamento->click();
            // Only the date is touched; the comment text goes back as the query holds it, which is
            // where a shortened copy would do damage.
            d->Q_Comentario->FieldByName(u"DATA_PROX_OCORRENCIA"_s).setAsDate(QDate::currentDate().addDays(3));
            a->B_Grava->Click();
        });
        d->b_Mod_Comentario->click();
    });
    EXPECT_EQ(scalar(u"SELECT COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER"_s).toString(), longo);
    EXPECT_EQ(scalar(u"SELECT DATA_PROX_OCORRENCIA FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER"_s),
              QVariant(QDateTime(QDate::currentDate().addDays(3), QTime())));
}

} // namespace
