// "&Baixar" of the liquidation window up to the editor, its refusals, and "&Detalhes".
#include "tests/liquidation/LiquidacaoTituloTest.h"

#include "platform/db/Statement.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

namespace {

class LiquidacaoTituloBaixar : public LiquidacaoTituloTest
{
protected:
    /// Lists the keys (each typed), selects these rows and presses "&Baixar"; false when it was refused.
    bool baixa(std::initializer_list<int> listadas, std::initializer_list<int> selecionadas)
    {
        janela->AbreEditor = [this](TF_Liquidacao_Titulo* w) {
            EXPECT_EQ(w, janela.get());
            ++editores;
            return true;
        };
        for (int k : listadas)
            if (!chave(k))
                return false;
        seleciona(selecionadas);
        return roda([&] { janela->b_baixarClick(); });
    }

    /// How many times "&Baixar" went on to the editor.
    int editores = 0;
};

TEST_F(LiquidacaoTituloBaixar, TheChosenTitlesGoToListTwoWithTheirCurrencies)
{
    titulo({.chave = 1});
    titulo({.chave = 2, .indice = 2});
    titulo({.chave = 3});
    abre();
    EXPECT_TRUE(baixa({1, 2, 3}, {1, 2}));
    EXPECT_EQ(editores, 1);
    EXPECT_TRUE(dialogs->shown().isEmpty());
    QList<qint64> chaves = lista(2);
    std::sort(chaves.begin(), chaves.end());
    EXPECT_EQ(chaves, (QList<qint64>{1, 2}));
    EXPECT_EQ(scalar(u"SELECT MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE = 2"_s).toInt(), 2);
    EXPECT_EQ(janela->grdTitulosTableViewLiquidacao->View()->selectionModel()->selectedRows().size(), 0);

    // "Selecio&nar Todos" chooses every row.
    janela->b_todosClick();
    EXPECT_TRUE(roda([&] { janela->b_baixarClick(); }));
    EXPECT_EQ(editores, 2);
    EXPECT_EQ(lista(2).size(), 3);
}

TEST_F(LiquidacaoTituloBaixar, RefusalsStopBeforeTheEditorKeepingTheTitlesExaminedBefore)
{
    exec(u"INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, DATA_BAIXA) VALUES (70, NULL), (71, :D)"_s, {{u"D"_s, kHoje}});
    exec(u"INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
         "VALUES (700, 700, 1, 70), (710, 710, 1, 71)"_s);
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (5, 700), (6, 710)"_s);
    exec(u"INSERT INTO KORVA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, SITUACAO) "
         "VALUES (1, 2, 'P'), (2, 3, 'A')"_s);
    titulo({.chave = 1});
    titulo({.chave = 2});                           // cancellation pending approval
    titulo({.chave = 3});                           // an approved cancellation request
    titulo({.chave = 4, .cliente = 8});             // another client
    titulo({.chave = 5, .numero = u"NF-5"_s});      // its trip is open
    titulo({.chave = 6});                           // its trip is closed
    titulo({.chave = 7, .cliente = 9});             // a client without CNPJ
    titulo({.chave = 8, .indice = 2});              // another currency
    const struct
    {
        const char* caso;
        bool paraguai;
        bool viagem;
        std::initializer_list<int> selecionadas; // examined in the order they were chosen
        QString mensagem; // empty: accepted
        QList<qint64> lista2;
    } casos[] = {
        {"pending approval", false, false, {1, 2, 3},
         u"Atenção! Operação não permitida! O  título com Chave \"2\" possui uma baixa por cancelamento pendente de aprovação."_s, {1}},
        {"open trip", false, true, {1, 5, 6},
         u"Atenção! Não é permitido liquidar o título NF-5, pois o Fechamento da Viagem do Romaneio 70 não foi FECHADO!"_s, {1}},
        {"trips not checked", false, false, {1, 5, 6}, {}, {1, 5, 6}},
        {"closed trip", false, true, {1, 6}, {}, {1, 6}},
        {"two CNPJ", true, false, {1, 3, 4},
         u"ATENÇÃO: Exístem títulos selecionados que pertencem a mais de um cliente. Por favor selecione apenas títulos do mesmo cliente!\""_s,
         {1, 3, 4}},
        {"first without CNPJ", true, false, {7, 1, 4},
         u"ATENÇÃO: Exístem títulos selecionados que pertencem a mais de um cliente. Por favor selecione apenas títulos do mesmo cliente!\""_s,
         {1, 4, 7}},
        {"two currencies", true, false, {1, 8},
         u"ATENÇÃO: Exístem títulos selecionados que contém índices diferentes. Por favor selecione apenas títulos que contenham o mesmo indice!\""_s,
         {1, 8}},
        {"two CNPJ elsewhere", false, false, {1, 4, 8}, {}, {1, 4, 8}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        exec(u"UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = :P, UTILIZA_FECHAMENTO_VIAGEM = :V"_s,
             {{u"P"_s, c.paraguai ? u"5860"_s : u"1058"_s}, {u"V"_s, c.viagem ? 1 : 0}});
        abre();
        editores = 0;
        const qsizetype vistos = dialogs->shown().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(baixa({1, 2, 3, 4, 5, 6, 7, 8}, c.selecionadas), c.mensagem.isEmpty());
        EXPECT_EQ(editores, c.mensagem.isEmpty() ? 1 : 0);
        EXPECT_EQ(dialogs->shownTexts().mid(vistos), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        QList<qint64> chaves = lista(2);
        std::sort(chaves.begin(), chaves.end());
        EXPECT_EQ(chaves, c.lista2);
    }
}

TEST_F(LiquidacaoTituloBaixar, DetailsShowTheCurrentTitleAndWriteNothing)
{
    titulo({.chave = 1, .valor = 321});
    titulo({.chave = 2});
    abre();
    ASSERT_TRUE(chave(1));
    ASSERT_TRUE(chave(2));
    ASSERT_TRUE(janela->Q_Titulo_Aberto->Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 1));
    const auto linhas = [this] {
        QStringList r;
        for (const char* t : {"KORVA_FIN.TITULO_RECEBER", "KORVA_FIN.INSTRUCAO_TITULO", "KORVA_FIN.TITULO_RECEBER_ANEXO",
                              "KORVA_FIN.COMENTARIO_TITULO_RECEBER"}) {
            Statement st(handle, u"SELECT * FROM \"%1\" ORDER BY 1"_s.arg(QLatin1String(t)));
            while (st.step()) {
                QStringList linha;
                for (int c = 0; c < st.columnCount(); ++c)
                    linha << st.value(c).toString();
                r << linha.join(u'|');
            }
        }
        return r;
    };
    const QStringList antes = linhas();
    ASSERT_GT(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s).toInt(), 0);
    QVariant mostrado;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(w);
        ASSERT_NE(d, nullptr);
        mostrado = d->MainTable->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).Value();
        EXPECT_NE(d->MainTable->State(), dsEdit);
        EXPECT_FALSE(d->B_Grava->isEnabled());
        d->B_Sair->Click();
    });
    janela->b_detalhes->Click();
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(mostrado.toInt(), 1);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s).toInt(), 0);
    EXPECT_TRUE(dialogs->shown().isEmpty()) << dialogs->shownTexts().join(u'\n').toStdString();
}

} // namespace
