// Deleting a payable title through the register: a title with payments, an item at the bank or a
// conversion stays with everything it has; any other goes with its own rows, none left behind. The
// database refuses the same deletes when a statement goes around the window.
#include "tests/payables/TituloPagarTest.h"

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <sqlite3.h>

namespace {

class ExclusaoTituloPagarTest : public TituloPagarTest
{
protected:
    /// The rows hanging on a title, per table (the title itself first).
    QList<int> rastro(int chave)
    {
        QList<int> r;
        for (const char* tabela :
             {"KORVA_FIN.TITULO_PAGAR", "KORVA_FIN.CUSTO_TITULO_PAGAR", "KORVA_FIN.HISTORICO_OCORRENCIA",
              "KORVA_FIN.TITULO_PAGAR_ANEXOS", "KORVA_FIN.TITULO_PAGAR_MODALIDADE", "KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO",
              "KORVA_FIN.TITULO_PAGAR_APROVACAO", "KORVA_FIN.PAGAMENTO_TITULO", "KORVA_FIN.PAGAMENTO_FATURA"})
            r << scalar(u"SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s.arg(QLatin1String(tabela)),
                        {{u"K"_s, chave}})
                     .toInt();
        r << scalar(u"SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_LOGISTICA WHERE ID_HISTORICO_OCORRENCIA = :K"_s,
                    {{u"K"_s, chave}})
                 .toInt();
        return r;
    }

    /// A title with a cost line, an occurrence with its logistics link (both keyed by the title's key), an attachment, an approval
    /// row and a modality row whose electronic item has the given return code.
    void tituloComDependentes(int chave, const QVariant& retorno)
    {
        titulo({.chave = chave, .vencimento = kHoje.addDays(5), .valor = 975.10});
        exec(u"INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
             "VALOR) VALUES (:K, :K, 1, 975.10)"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
             "SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO) VALUES (:K, 1, :K, 'x')"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) "
             "VALUES (:K, :K)"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
             "NOME_ARQUIVO) VALUES (:K, :K, 'Nota', 'nota.pdf')"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (:K, 'R')"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
             "MODALIDADE_PAGAMENTO, VALOR) VALUES (:K, :K, '03', 975.10)"_s,
             {{u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
             "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:K, 7, :K, :K, :R)"_s,
             {{u"K"_s, chave}, {u"R"_s, retorno}});
    }

    /// "&Exclui" on the title, answering Yes (and OK to a refusal); false when the delete was refused.
    bool exclui(int chave, bool recusada = false)
    {
        registro->B_PesquisaClick();
        if (!Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave)) {
            ADD_FAILURE() << "title " << chave << " not listed";
            return false;
        }
        dialogs->queue(DialogButton::Yes);
        if (recusada)
            dialogs->queue(DialogButton::Ok);
        try {
            registro->B_ExcluiClick();
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }
};

TEST_F(ExclusaoTituloPagarTest, ATitleMoneyHangsOnStaysWithEverythingItHas)
{
    const QString pagamentos =
        u"Atenção! Não é permitido excluir um título com pagamentos lançados. Cancele ou estorne os pagamentos antes!"_s;
    const QString banco = u"Atenção! Não é permitido excluir um título enviado ao banco em pagamento eletrônico ou "
                          "remessa que aguarda o retorno!"_s;
    struct Caso
    {
        const char* nome;
        QVariant retorno; // of the title's electronic item
        const char* sql;  // what else the title has, statements split by "; "; :K its key
        QString mensagem;
    };
    const Caso casos[] = {
        {"item no banco sem retorno", QVariant(), nullptr, banco},
        {"item pago pelo banco", u"O"_s, nullptr, banco},
        {"remessa aguardando retorno", u"R"_s,
         "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 150 WHERE SEQUENCIAL_TITULO_PAGAR = :K", banco},
        {"pagamento", u"R"_s,
         "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (:K, :K, JULIANDAY('now'), 300, 300)",
         pagamentos},
        {"pagamento de fatura", u"R"_s,
         "INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO, "
         "VALOR_LIQUIDO) VALUES (:K, :K, JULIANDAY('now'), 300, 300)",
         pagamentos},
        {"conversão", u"R"_s,
         "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
         "SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, :K, 999, 975.10)",
         u"Atenção! Não é permitido excluir um título que faz parte de uma conversão!"_s},
        {"gerado por uma devolução", u"R"_s,
         "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO, "
         "SEQUENCIAL_TITULO_PAGAR) VALUES (:K, 1, :K)",
         u"Atenção! Não é permitido excluir um título gerado por uma devolução de mercadoria!"_s},
        {"acerto de gado", u"R"_s,
         "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) "
         "VALUES (:K, 1, :K)",
         u"Atenção! Não é permitido excluir um título gerado por um acerto de compra de gado!"_s},
        {"adiantamento com ressarcimento", u"R"_s,
         "INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_ADIANTAMENTO) VALUES (:K, :K, 975.10); "
         "INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR, "
         "SEQUENCIAL_TITULO_RECEBER) VALUES (:K, :K, 1)",
         u"Atenção! Não é permitido excluir um adiantamento com títulos de ressarcimento!"_s},
    };
    registro->FormShow();
    int chave = 9800;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        tituloComDependentes(chave, c.retorno);
        if (c.sql)
            for (const QString& sql : QString::fromUtf8(c.sql).split(u"; "_s))
                exec(sql, {{u"K"_s, chave}});
        const QList<int> antes = rastro(chave);
        EXPECT_FALSE(exclui(chave, true));
        ASSERT_FALSE(dialogs->shown().isEmpty());
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Information);
        EXPECT_EQ(rastro(chave), antes);

        // A statement around the window is refused by the database with the same reason.
        try {
            exec(u"DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s, {{u"K"_s, chave}});
            ADD_FAILURE() << "deleted around the window";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << e.message().toStdString();
        }
        EXPECT_EQ(rastro(chave), antes);
    }
}

TEST_F(ExclusaoTituloPagarTest, ADeletedTitleTakesItsOwnRowsInTheSameCommit)
{
    // The bank rejected the title's item: nothing of it is at the bank any more.
    tituloComDependentes(9805, u"R"_s);
    tituloComDependentes(9806, u"R"_s);
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES ('P', 9805, :D, 'ANA', :D, 10)"_s,
         {{u"D"_s, kHoje}});
    // An advance without reimbursements, with its travel: the advance goes with its title.
    exec(u"INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_ADIANTAMENTO) VALUES (1, 9805, 975.10)"_s);
    exec(u"INSERT INTO KORVA_VEN.ADIANTAMENTO_VIAGEM (ID_ADIANTAMENTO_VIAGEM, ID_ADIANTAMENTO_FORNECEDOR) VALUES (1, 1)"_s);
    registro->FormShow();
    const QList<int> vizinho = rastro(9806);
    int commits = 0;
    sqlite3_commit_hook(
        handle,
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    EXPECT_TRUE(exclui(9805));
    sqlite3_commit_hook(handle, nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rastro(9805), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_VEN.ADIANTAMENTO_VIAGEM"_s).toInt(), 0);
    EXPECT_EQ(rastro(9806), vizinho) << "the other title keeps its rows";
}

} // namespace
