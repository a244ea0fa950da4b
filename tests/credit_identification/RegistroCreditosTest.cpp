// The register of undefined credits: status boxes and blocks, the account filter, the pending value,
// reversal and its undo, and new manual credits saved through the identification window.
#include "tests/credit_identification/IdentificacaoCreditoTest.h"

#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"
#include "platform/ui/DataLineEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QLabel>

#include <sqlite3.h>

namespace {

class RegistroCreditos : public IdentificacaoCreditoTest
{
protected:
    void SetUp() override
    {
        IdentificacaoCreditoTest::SetUp();
        // 1 pending; 2 identified; 3 reversed while pending; 4 reversed after being identified;
        // 5 pending on the second account; 6 pending last month.
        credito({.chave = 1});
        credito({.chave = 2, .identificacao = kHoje});
        credito({.chave = 3, .estorno = u"JOAO"_s});
        credito({.chave = 4, .identificacao = kHoje.addDays(-1), .estorno = u"JOAO"_s});
        credito({.chave = 5, .conta = 102});
        credito({.chave = 6, .data = kHoje.addMonths(-1)});
    }

    /// Saves a new manual credit of account 100 through the identification window: preenche fills
    /// the header, then "&Grava"; the window is closed without saving when the save is refused.
    /// Returns whether the save went through.
    bool novoCredito(const std::function<void(Query&)>& preenche)
    {
        bool gravou = false;
        whenModal([&](QWidget* w) {
            auto& detalhe = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
            // The history is left behind first: its exit fills the species, which is typed after it.
            detalhe.edDocumento->setFocus();
            preenche(detalhe.Credito());
            gravou = roda([&] { detalhe.B_GravaClick(); });
            if (!gravou) {
                dialogs->queue(DialogButton::No);
                detalhe.close();
            }
        });
        registro->B_NovoClick();
        EXPECT_TRUE(modalActionsDone());
        return gravou;
    }

    static void cabecalho(Query& c, int historico, int especie, double valor)
    {
        c.FieldByName(u"CODIGO_HISTORICO"_s).setAsInteger(historico);
        c.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setAsInteger(especie);
        c.FieldByName(u"DOCUMENTO"_s).setAsString(u"DEP-77"_s);
        c.FieldByName(u"VALOR"_s).setAsFloat(valor);
        c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).setAsInteger(1);
    }
};

// The seven combinations of the boxes, each one block (none for all three); unticking the last
// ticked box ticks "Identificados" when it was "Pendentes", else "Pendentes".
TEST_F(RegistroCreditos, CaixasDeSituacaoEscolhemUmBlocoENuncaFicamTodasDesmarcadas)
{
    abre();
    EXPECT_TRUE(registro->cbPendentes->isChecked());
    EXPECT_EQ(listados(), (QList<qint64>{1}));
    struct Caso
    {
        bool p, i, e;
        QList<qint64> creditos;
    };
    const Caso casos[] = {
        {true, false, false, {1}},       {false, true, false, {2}},    {false, false, true, {3, 4}},
        {true, true, false, {1, 2}},     {true, false, true, {1, 3, 4}}, {false, true, true, {2, 3, 4}},
        {true, true, true, {1, 2, 3, 4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.p).arg(c.i).arg(c.e).toStdString());
        registro->cbPendentes->setChecked(c.p);
        registro->cbIdentificados->setChecked(c.i);
        registro->cbEstornados->setChecked(c.e);
        registro->b_executaClick();
        EXPECT_EQ(listados(), c.creditos);
    }

    struct Clique
    {
        QCheckBox* unica;
        QCheckBox* marcada;
    };
    for (const Clique& c : {Clique{registro->cbPendentes, registro->cbIdentificados},
                            Clique{registro->cbIdentificados, registro->cbPendentes},
                            Clique{registro->cbEstornados, registro->cbPendentes}}) {
        SCOPED_TRACE(c.unica->text().toStdString());
        for (QCheckBox* b : {registro->cbPendentes, registro->cbIdentificados, registro->cbEstornados})
            b->setChecked(b == c.unica);
        c.unica->click();
        EXPECT_FALSE(c.unica->isChecked());
        EXPECT_TRUE(c.marcada->isChecked());
    }
}

// Pending value = value less titles, cheques and returns; the status column; the account filter:
// empty lists every account of the company, an unknown number is refused and keeps nothing.
TEST_F(RegistroCreditos, ValorPendenteEFiltroDeConta)
{
    tituloIdentificado(1, 11, 300);
    chequeIdentificado(1, 21, 200.25);
    devolucao(1, 31, 100);
    abre(u""_s);
    EXPECT_EQ(registro->lbNomeConta->text(), u"< Todas >"_s);
    EXPECT_EQ(registro->sequencial_conta_corrente, 0);
    EXPECT_EQ(listados(), (QList<qint64>{1, 5}));
    posiciona(1);
    Query& q = *registro->Q_Identificao_Credito;
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VL_PENDENTE"_s).AsFloat(), 399.75);
    EXPECT_EQ(q.FieldByName(u"VL_PENDENTE"_s).DisplayText(), u"399,75"_s);
    EXPECT_DOUBLE_EQ(q.FieldByName(u"VL_TOTAL_REC_TITULO"_s).AsFloat(), 300);
    EXPECT_EQ(q.FieldByName(u"SITUACAO"_s).AsString(), u"PENDENTE"_s);
    EXPECT_EQ(q.FieldByName(u"DESCRICAO_ORIGEM"_s).AsString(), u"Recebimento"_s);

    registro->Edit2->setText(u"9876-0"_s);
    registro->b_executaClick();
    EXPECT_EQ(listados(), (QList<qint64>{5}));
    EXPECT_EQ(registro->lbNomeConta->text(), u"Cobrança"_s);
    EXPECT_EQ(registro->lbNomeAgencia->text(), u"Centro"_s);

    registro->Edit2->setText(u"0000-0"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { registro->b_executaClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Número de Conta Corrente Inválido !"_s);
    EXPECT_EQ(registro->sequencial_conta_corrente, -1);
    EXPECT_EQ(registro->lbNomeConta->text(), u"-"_s);
    EXPECT_FALSE(q.Active());

    // Without an account neither a new credit nor an alteration opens.
    registro->Edit2->clear();
    registro->b_executaClick();
    dialogs->queue(DialogButton::Ok);
    dialogs->queue(DialogButton::Ok);
    refuseModal();
    EXPECT_FALSE(roda([&] { registro->B_NovoClick(); }));
    EXPECT_FALSE(roda([&] { registro->B_AlteraClick(); }));
    EXPECT_EQ(dialogs->shownTexts().mid(1),
              (QStringList{u"Número de Conta Corrente Inválido !"_s, u"Número de Conta Corrente Inválido ou Crédito Estornado !"_s}));
}

// Reversal: refused for a credit with a title or a cheque, allowed with returns only; identified
// credits cannot be reversed; a reversed one offers the undo. Only manual credits can be deleted.
TEST_F(RegistroCreditos, EstornoHabilitadoPelaSituacaoEPelasIdentificacoes)
{
    credito({.chave = 7});
    credito({.chave = 8});
    credito({.chave = 9, .origem = u"M"_s});
    tituloIdentificado(7, 11, 10);
    chequeIdentificado(8, 21, 10);
    devolucao(9, 31, 10);
    abre();
    registro->cbEstornados->setChecked(true);
    registro->cbIdentificados->setChecked(true);
    registro->b_executaClick();
    struct Caso
    {
        int credito;
        const char* legenda;
        int largura;
        bool habilitado;
        bool exclui;
    };
    for (const Caso& c : {Caso{1, "Estornar", 72, true, false}, Caso{7, "Estornar", 72, false, false},
                          Caso{8, "Estornar", 72, false, false}, Caso{9, "Estornar", 72, true, true},
                          Caso{2, "Estornar", 72, false, false}, Caso{3, "Desfazer Estorno", 120, true, false}}) {
        SCOPED_TRACE(c.credito);
        posiciona(c.credito);
        EXPECT_EQ(registro->bEstornar->text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(registro->bEstornar->width(), c.largura);
        EXPECT_EQ(registro->bEstornar->isEnabled(), c.habilitado);
        EXPECT_EQ(registro->B_Exclui->isEnabled(), c.exclui);
    }
}

// The list was read before a title was identified on the credit elsewhere: the reversal is refused
// when pressed, not only when the row is reached.
TEST_F(RegistroCreditos, EstornoRecusadoQuandoOCreditoGanhouIdentificacaoDepoisDaLista)
{
    abre();
    posiciona(1);
    ASSERT_TRUE(registro->bEstornar->isEnabled());
    tituloIdentificado(1, 11, 10);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { registro->bEstornarClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Crédito com títulos ou cheques identificados não pode ser estornado!"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = 1 AND USUARIO_ESTORNO IS NULL"_s).toInt(),
              1);
    EXPECT_FALSE(registro->bEstornar->isEnabled());
}

// Deleting a manual credit takes the movement written for it; one with returns (or titles, cheques)
// is refused, since they would be left pointing at nothing.
TEST_F(RegistroCreditos, ExcluiCreditoManualComSeuMovimento)
{
    credito({.chave = 7, .origem = u"M"_s});
    credito({.chave = 8, .origem = u"M"_s});
    devolucao(7, 31, 10);
    abre();
    posiciona(7);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { registro->B_ExcluiClick(); }));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Crédito com títulos, cheques ou devoluções identificados não pode ser excluído! Exclua-os antes."_s);
    posiciona(8);
    dialogs->queue(DialogButton::Yes);
    registro->B_ExcluiClick();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Deseja excluir registro?"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO IN (7, 8)"_s).toInt(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN (5007, 5008)"_s).toInt(),
              1);
    EXPECT_EQ(listados(), (QList<qint64>{1, 7}));
}

// Reversing stamps user and time; undoing clears both, so the credit is no longer seen as reversed
// anywhere (DATA_ESTORNO null) and comes back with the status it had.
TEST_F(RegistroCreditos, DesfazerEstornoLimpaUsuarioEData)
{
    abre();
    registro->cbIdentificados->setChecked(true);
    registro->cbEstornados->setChecked(true);
    registro->b_executaClick();
    posiciona(1);
    registro->bEstornar->click();
    EXPECT_EQ(linha(u"SELECT USUARIO_ESTORNO, DATA_ESTORNO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = 1"_s),
              QStringList({u"MARIA"_s, u"2026-12-10T09:30:00.000"_s}));
    for (int chave : {1, 4}) {
        SCOPED_TRACE(chave);
        posiciona(chave);
        ASSERT_EQ(registro->bEstornar->text(), u"Desfazer Estorno"_s);
        registro->bEstornar->click();
        EXPECT_EQ(linha(u"SELECT USUARIO_ESTORNO, DATA_ESTORNO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = :K"_s,
                        {{u"K"_s, chave}}),
                  QStringList({u"<null>"_s, u"<null>"_s}));
    }
    posiciona(4);
    EXPECT_EQ(registro->Q_Identificao_Credito->FieldByName(u"SITUACAO"_s).AsString(), u"IDENTIFICADO"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE DATA_ESTORNO IS NULL"_s).toInt(), 5);
}

// An advance reversed leaves the liquidation editor's list of the customer's open advances; the reversal
// undone brings it back there (the list asks for DATA_ESTORNO null).
TEST_F(RegistroCreditos, AdiantamentoComEstornoDesfeitoVoltaAListaDaLiquidacao)
{
    credito({.chave = 7, .tipo = u"A"_s});
    exec(u"UPDATE KORVA_FIN.CREDITO_INDEFINIDO SET CODIGO_CLIENTE = 7 WHERE ID_CREDITO_INDEFINIDO = 7"_s);
    titulo(70, 100, 7);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA_LOCAL, USUARIO) VALUES (700, 1, 'MARIA')"_s);
    exec(u"INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER (ID_TRANSACAO_TITULO_RECEBER, ID_TRANSACAO_LIQUIDACAO, "
         "SEQUENCIAL_TITULO_RECEBER) VALUES (701, 700, 70)"_s);
    TF_Liquidacao_Titulo_Detalhe_Adiantamento lista;
    const auto oferecidos = [&] {
        QList<qint64> r;
        if (lista.Abre(700))
            for (Query& q = *lista.Q_Adiantamento; !q.Eof(); q.Next())
                r << q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsInteger();
        return r;
    };
    EXPECT_EQ(oferecidos(), (QList<qint64>{7}));

    abre();
    registro->cbIdentificados->setChecked(true);
    registro->cbEstornados->setChecked(true);
    registro->b_executaClick();
    posiciona(7);
    registro->bEstornar->click();
    EXPECT_EQ(oferecidos(), QList<qint64>{});
    posiciona(7);
    ASSERT_EQ(registro->bEstornar->text(), u"Desfazer Estorno"_s);
    registro->bEstornar->click();
    EXPECT_EQ(oferecidos(), (QList<qint64>{7}));
}

// A new credit's bank history and species: a debit history, one that generates undefined credits,
// a transfer and a debit species are refused; a credit history and species save the credit, whose
// bank movement the database writes in the same transaction.
TEST_F(RegistroCreditos, NovoCreditoRecusaHistoricoEEspecieEGanhaMovimento)
{
    abre();
    struct Caso
    {
        int historico;
        int especie;
        const char* mensagem;
    };
    const Caso casos[] = {
        {kTarifa, kEspecieCredito, "ATENÇÃO: Não é pemitido lançar crédito indefinido com Histórico Bancário do tipo \"DÉBITO\" "},
        {kExtrato, kEspecieCredito,
         "ATENÇÃO: O histórico bancário informado está configurado para gerar crédito indefinido \n"
         "e só poderá ser usado a partir do extrato bancário. \nPor favor, informe um outro histórico."},
        {kTransferencia, kEspecieCredito,
         "ATENÇÃO: O histórico bancário informado está configurado para transferencia \nPor favor, informe um outro histórico."},
        {kDeposito, kEspecieDebito, "ATENÇÃO: Não é pemitido lançar crédito indefinido com espécie do tipo \"DÉBITO\" "},
    };
    const int movimentos = rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.historico);
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(novoCredito([&](Query& q) { cabecalho(q, c.historico, c.especie, 250); }));
        EXPECT_EQ(dialogs->shownTexts().value(dialogs->shownTexts().size() - 2), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_INDEFINIDO"_s), 6);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), movimentos);

    ASSERT_TRUE(novoCredito([&](Query& q) { cabecalho(q, kDeposito, kEspecieCredito, 250.5); }));
    const double chave = registro->id_credito_indefinido;
    EXPECT_EQ(linha(u"SELECT C.ORIGEM, C.TIPO, C.TIPO_CRIACAO, M.SEQUENCIAL_CONTA_CORRENTE, M.DATA, M.CODIGO_HISTORICO, "
                   "M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, M.ORIGEM, M.CODIGO_EMPRESA "
                   "FROM KORVA_FIN.CREDITO_INDEFINIDO C, KORVA_FIN.MOVIMENTO_BANCARIO M "
                   "WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = C.SEQUENCIAL_MOVIMENTO_BANCARIO AND C.ID_CREDITO_INDEFINIDO = :K"_s,
                   {{u"K"_s, chave}}),
              QStringList({u"M"_s, u"I"_s, u"I"_s, u"100"_s, u"2026-12-10T00:00:00.000"_s, u"1"_s, u"1"_s, u"DEP-77"_s, u"250.5"_s,
                           u"B"_s, u"1"_s}));
    // The register's row was read again: the credit shows with its movement.
    Query& q = *registro->Q_Identificao_Credito;
    EXPECT_EQ(q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).AsFloat(), chave);
    EXPECT_FALSE(q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).IsNull());
    EXPECT_EQ(q.FieldByName(u"DESCRICAO_HISTORICO"_s).AsString(), u"Depósito"_s);
}

// A failure while the database writes the credit's movement rolls the whole save back: neither
// the credit nor a movement is left.
TEST_F(RegistroCreditos, FalhaNoMovimentoNaoDeixaNada)
{
    abre();
    sqlite3_exec(handle,
                 "CREATE TEMP TRIGGER falha BEFORE INSERT ON \"KORVA_FIN.MOVIMENTO_BANCARIO\" "
                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;",
                 nullptr, nullptr, nullptr);
    const int creditos = rowCount(u"KORVA_FIN.CREDITO_INDEFINIDO"_s);
    const int movimentos = rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s);
    whenModal([&](QWidget* w) {
        auto& detalhe = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
        cabecalho(detalhe.Credito(), kDeposito, kEspecieCredito, 80);
        EXPECT_THROW(detalhe.B_GravaClick(), std::exception);
        dialogs->queue(DialogButton::No);
        detalhe.close();
    });
    registro->B_NovoClick();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rowCount(u"KORVA_FIN.CREDITO_INDEFINIDO"_s), creditos);
    EXPECT_EQ(rowCount(u"KORVA_FIN.MOVIMENTO_BANCARIO"_s), movimentos);
}

// A changed type needs its date; a credit created without a type (TIPO_CRIACAO null) changes freely.
TEST_F(RegistroCreditos, TipoAlteradoSemDataERecusado)
{
    credito({.chave = 7, .tipoCriacao = u"I"_s});
    credito({.chave = 8});
    abre();
    struct Caso
    {
        int credito;
        bool grava;
    };
    for (const Caso& c : {Caso{7, false}, Caso{8, true}}) {
        SCOPED_TRACE(c.credito);
        posiciona(c.credito);
        if (!c.grava)
            dialogs->queue(DialogButton::Ok);
        bool gravou = false;
        whenModal([&](QWidget* w) {
            auto& detalhe = static_cast<TF_Identificacao_Credito_Detalhe&>(*w);
            detalhe.Credito().FieldByName(u"TIPO"_s).setAsString(u"A"_s);
            detalhe.Credito().FieldByName(u"DATA_ALTERACAO_TIPO"_s).Clear();
            gravou = roda([&] { detalhe.B_GravaClick(); });
            if (!gravou) {
                dialogs->queue(DialogButton::No);
                detalhe.close();
            }
        });
        registro->B_AlteraClick();
        EXPECT_EQ(gravou, c.grava);
        EXPECT_EQ(scalar(u"SELECT TIPO FROM KORVA_FIN.CREDITO_INDEFINIDO WHERE ID_CREDITO_INDEFINIDO = :K"_s, {{u"K"_s, c.credito}}),
                  c.grava ? u"A"_s : u"I"_s);
    }
    EXPECT_TRUE(dialogs->shownTexts().contains(
        u"Houve alteração no tipo de identificação Crédito, é necessário informar a data de alteração!"_s));
}

} // namespace
