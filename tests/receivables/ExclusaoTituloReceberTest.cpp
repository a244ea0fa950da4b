// Deleting a receivable title through the register: a title with receipts (a settled one above
// all), a remittance awaiting its return, a boleto or a conversion stays with its books; any other
// goes with its own rows. The database refuses the same deletes around the window.
#include "tests/receivables/TituloReceberTest.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>

namespace {

// Each test seeds titles with a row in many dependent tables, tries to delete them and compares a
// per-table snapshot from rastro. tituloComDependentes builds the title and its rows, and exclui
// drives the register's delete button with answers queued beforehand. Refused deletes are tried
// twice, through the window and as plain SQL, and both must give the same message and leave the
// snapshot as it was. The other test lets the delete through and checks that an identical
// neighbour keeps its rows.
class ExclusaoTituloReceberTest : public TituloReceberTest
{
protected:
    void SetUp() override
    {
        TituloReceberTest::SetUp();
        criaRegistro();
    }

    /// The title, its settlement and the rows hanging on it, per table.
    QVariantList rastro(int chave)
    {
        // An aggregate without GROUP BY returns one row even when nothing matches, so value(0)
        // exists after a delete too and reads 0, NULL, NULL.
        QVariantList r = rows(u"SELECT COUNT(*), MAX(VALOR_RECEBIDO), MAX(DATA_BAIXA) FROM KORVA_FIN.TITULO_RECEBER "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s,
                              {{u"K"_s, chave}})
                             .value(0);
        // Table names cannot be bound, so these fixed literals are formatted into the text and
        // only the key is a parameter. Their order fixes the positions that
        // ADeletedTitleTakesItsOwnRows compares, so a table added here needs one more entry there.
        for (const char* tabela :
             {"KORVA_FIN.RECEBIMENTO_TITULO", "KORVA_FIN.RECEBIMENTO_FATURA", "KORVA_FIN.TITULO_RECEBER_BOLETO",
              "KORVA_FIN.INSTRUCAO_TITULO", "KORVA_FIN.TITULO_RECEBER_OBSERVACAO", "KORVA_FIN.COMENTARIO_TITULO_RECEBER",
              "KORVA_FIN.TITULO_RECEB_INCONSISTENCIA", "KORVA_FIN.TITULO_RECEBER_ANEXO",
              "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER",
              "KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE", "KORVA_FIN.ADIANTAMENTO_RESARCIMENTO",
              "KORVA_FIN.LINK_RECEBIMENTO_NOTA"})
            r << scalar(u"SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s.arg(QLatin1String(tabela)),
                        {{u"K"_s, chave}});
        return r;
    }

    /// A title of 800,00 with an instruction (never remitted), an observation, a comment, an
    /// inconsistency, an attachment, its invoice link, a cancelled settlement, an unreleased
    /// commission, an advance it reimburses and a note link.
    void tituloComDependentes(int chave)
    {
        // The title's key also serves as the primary key of its rows, so several titles can be
        // seeded in one test without colliding.
        titulo({.chave = chave, .valor = 800});
        // The instruction gets no SEQUENCIAL_REMESSA and the commission no DATA_LIBERACAO. Two of
        // the refusal cases only UPDATE those columns, so they block nothing unless these rows
        // exist first.
        for (const char* sql :
             {"INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
              "SEQUENCIAL_TITULO_RECEBER, USUARIO_CRIACAO) VALUES (:K, 1, :K, 'MARIA')",
              "INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER) "
              "VALUES (:K, :K)",
              "INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
              "COMENTARIO) VALUES (:K, :K, 'Ligar na sexta')",
              "INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, "
              "SEQUENCIAL_TITULO_RECEBER) VALUES (:K, :K)",
              "INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER) "
              "VALUES (:K, :K)",
              "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER) VALUES (:K)",
              "INSERT INTO KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER (ID_CANCELAMENTO_BAIXA, SEQUENCIAL_TITULO_RECEBER, VALOR) "
              "VALUES (:K, :K, 800)",
              "INSERT INTO KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_TITULO_RECEBER, "
              "VALOR_COMISSAO) VALUES (:K, :K, 24)",
              "INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR, "
              "SEQUENCIAL_TITULO_RECEBER) VALUES (:K, 5, :K)",
              "INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER, ID_RECEBIMENTO_TITULO) VALUES (:K, 3)"})
            exec(QString::fromLatin1(sql), {{u"K"_s, chave}});
    }

    /// "&Exclui" on the title (open and settled titles listed), answering Yes and OK to a refusal;
    /// false when the delete was refused.
    bool exclui(int chave, bool recusada = false)
    {
        registro->CheckBox2->setChecked(true);
        registro->B_PesquisaClick();
        // B_ExcluiClick takes no key, so the query has to stand on the title before the click. A
        // title that is not listed is reported as a failure, because the false returned here would
        // otherwise pass for a refusal.
        if (!Q->Locate(u"CHAVE"_s, chave)) {
            ADD_FAILURE() << "title " << chave << " not listed";
            return false;
        }
        // Answers are queued before the click because the dialogs open while the handler is still
        // running. A refusal needs a second answer for its message.
        dialogs->queue(DialogButton::Yes);
        if (recusada)
            dialogs->queue(DialogButton::Ok);
        // Only SilentAbort counts as a refusal; another exception, such as a database error,
        // leaves the helper and fails the test.
        try {
            registro->B_ExcluiClick();
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }
};

// Each case puts one blocking fact on top of the usual dependents, so the message tells which
// check answered.
TEST_F(ExclusaoTituloReceberTest, ATitleMoneyHangsOnStaysWithItsBooks)
{
    const QString recebimentos =
        u"Atenção! Não é permitido excluir um título com recebimentos lançados. Cancele os recebimentos antes!"_s;
    struct Caso
    {
        const char* nome;
        const char* sql; // :K the title's key
        // The dialog must show exactly this text, while the database error only has to contain it.
        QString mensagem;
    };
    // The settled case must stay first: the check after the loop reads title 9601. The invoice
    // receipt covers only 300 of the 800, which shows that a partial receipt blocks as well.
    const Caso casos[] = {
        {"liquidado por recebimento bancário",
         "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) "
         "VALUES (:K, :K, 77, 1, JULIANDAY('now'), 800, 800)",
         recebimentos},
        {"recebimento de fatura parcial",
         "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:K, :K, 1, JULIANDAY('now'), 300, 300)",
         recebimentos},
        {"instrução remetida sem retorno",
         "UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 42 WHERE SEQUENCIAL_TITULO_RECEBER = :K",
         u"Atenção! Não é permitido excluir um título com remessa ao banco que aguarda o retorno!"_s},
        {"boleto gerado",
         "INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
         "VALUES (:K, :K)",
         u"Atenção! Não é permitido excluir um título com boleto gerado!"_s},
        {"destino de conversão",
         "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO) VALUES (:K, 1, 999, :K)",
         u"Atenção! Não é permitido excluir um título que faz parte de uma conversão!"_s},
        {"gerado por uma liquidação",
         "INSERT INTO KORVA_FIN.TRANSACAO_RECEBIMENTO (ID_TRANSACAO_RECEBIMENTO, ID_TRANSACAO_TIPO_BAIXA, "
         "SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (:K, 1, :K, 800)",
         u"Atenção! Não é permitido excluir um título gerado por uma liquidação. Cancele a liquidação antes!"_s},
        {"incluído no Serasa",
         "INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM, SEQUENCIAL_TITULO_RECEBER) "
         "VALUES (1, :K)",
         u"Atenção! Não é permitido excluir um título incluído no Serasa!"_s},
        {"comissão liberada",
         "UPDATE KORVA_FIN.TITULO_CONTA_CORRENTE_AGENTE SET DATA_LIBERACAO = JULIANDAY('now') "
         "WHERE SEQUENCIAL_TITULO_RECEBER = :K",
         u"Atenção! Não é permitido excluir um título com comissão liberada ao representante!"_s},
    };
    // Incremented before use, so the eight cases run on titles 9601 to 9608 and a refused title
    // never gets in the way of the next one.
    int chave = 9600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        tituloComDependentes(chave);
        exec(QString::fromUtf8(c.sql), {{u"K"_s, chave}});
        // Taken after the blocking statement, so a receipt or boleto the case added is part of
        // what has to survive.
        const QVariantList antes = rastro(chave);
        EXPECT_FALSE(exclui(chave, true));
        // Fatal on purpose, since last() on an empty list is invalid.
        ASSERT_FALSE(dialogs->shown().isEmpty());
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Information);
        EXPECT_EQ(rastro(chave), antes);

        // The same delete without the window, so only the database can refuse it.
        try {
            exec(u"DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K"_s, {{u"K"_s, chave}});
            ADD_FAILURE() << "deleted around the window";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << e.message().toStdString();
        }
        // Compared again because a refused statement must also undo dependents it had already
        // removed.
        EXPECT_EQ(rastro(chave), antes);
    }
    // The settled title kept its settlement.
    EXPECT_EQ(scalar(u"SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9601"_s)
                  .toDouble(),
              800);
}

// Two identical titles are seeded and one is deleted, so a dependent delete that misses its key
// condition would show up on the other.
TEST_F(ExclusaoTituloReceberTest, ADeletedTitleTakesItsOwnRows)
{
    tituloComDependentes(9611);
    tituloComDependentes(9612);
    // An instruction whose return came back is history of the title, no longer bank work.
    exec(u"UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 42, SEQUENCIAL_RETORNO = 43"_s);
    // Taken after the UPDATE above, which has no WHERE and so gives both titles a returned
    // instruction.
    const QVariantList vizinho = rastro(9612);
    EXPECT_TRUE(exclui(9611));
    // Reads as no title row, NULL for both MAX values over no rows, then a zero for each of the
    // thirteen dependent tables.
    EXPECT_EQ(rastro(9611), (QVariantList{0, QVariant(), QVariant(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rastro(9612), vizinho);
}

} // namespace
