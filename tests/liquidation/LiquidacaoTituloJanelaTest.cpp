// The liquidation window: criteria, the entry of titles by key, number, bar code and invoice
// reference, the list's totals and "&Baixar" with its refusals.
#include "tests/liquidation/LiquidacaoTituloTest.h"

#include "liquidation/TF_Liquidacao_Titulo_Seleciona_Titulo.h"
#include "platform/core/ConfiguracaoEstacao.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using LiquidacaoTituloJanela = LiquidacaoTituloTest;

// Which edits each criterion shows and which blocks of both statements it switches on.
TEST_F(LiquidacaoTituloJanela, EachCriterionShowsItsEditsAndSwitchesItsBlocks)
{
    exec(u"INSERT INTO KORVA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA) VALUES (1)"_s);
    abre();
    janela->ComboBox1DropDown();
    ASSERT_EQ(janela->ComboBox1->count(), 10);
    const struct
    {
        int criterio;
        const char* visiveis; // K key, T text, C code/button/name, M month, D dates, B search button
        QStringList blocos;
        QString rotulo;
    } casos[] = {
        {TF_Liquidacao_Titulo::Chave, "K", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::NumeroTitulo, "T", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::Cliente, "CMB", {u"CLIENTE"_s}, u"Mês &Vencimento"_s},
        {TF_Liquidacao_Titulo::Periodo, "DB", {u"VENCIMENTO"_s}, {}},
        {TF_Liquidacao_Titulo::CodigoBarras, "T", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::Representante, "CMB", {u"REPRESENTANTE"_s}, u"Mês &Vencimento"_s},
        {TF_Liquidacao_Titulo::OrdemVenda, "T", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::ReferenciaFrigorifico, "T", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::ReferenciaCliente, "T", {u"CHAVE"_s}, {}},
        {TF_Liquidacao_Titulo::Convenio, "CDB", {u"CONVENIO"_s, u"VENCIMENTO"_s}, u"&Vencimento"_s},
    };
    const QStringList todos = {u"CLIENTE"_s, u"REPRESENTANTE"_s, u"CONVENIO"_s, u"MES"_s, u"VENCIMENTO"_s, u"CHAVE"_s};
    for (const auto& c : casos) {
        // Keys entered before a change of criterion are forgotten with it.
        exec(u"INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 99), (11, 99)"_s);
        janela->Edit2->setValue(5);
        criterio(c.criterio);
        const QString v = QString::fromLatin1(c.visiveis);
        SCOPED_TRACE(janela->ComboBox1->currentText().toStdString());
        EXPECT_EQ(janela->Edit1->isVisibleTo(janela.get()), v.contains(u'K'));
        EXPECT_EQ(janela->Edit4->isVisibleTo(janela.get()), v.contains(u'T'));
        for (QWidget* w : std::initializer_list<QWidget*>{janela->Edit2, janela->b_cliente, janela->Label2})
            EXPECT_EQ(w->isVisibleTo(janela.get()), v.contains(u'C'));
        EXPECT_EQ(janela->Edit_Mes->isVisibleTo(janela.get()), v.contains(u'M'));
        EXPECT_EQ(janela->DateEdit1->isVisibleTo(janela.get()), v.contains(u'D'));
        EXPECT_EQ(janela->DateEdit2->isVisibleTo(janela.get()), v.contains(u'D'));
        EXPECT_EQ(janela->b_executa->isVisibleTo(janela.get()), v.contains(u'B'));
        EXPECT_EQ(janela->Label6->isVisibleTo(janela.get()), !c.rotulo.isEmpty());
        if (!c.rotulo.isEmpty()) {
            EXPECT_EQ(janela->Label6->text(), c.rotulo);
        }
        EXPECT_EQ(janela->Edit2->Value(), 0);
        for (const QString& b : todos)
            for (Query* q : {janela->Q_Titulo_Aberto, janela->Q_Auxiliar})
                EXPECT_EQ(q->SQL.Text().contains(u"/*%1(I)*/"_s.arg(b)), c.blocos.contains(b)) << b.toStdString();
        EXPECT_TRUE(lista(1).isEmpty());
        EXPECT_TRUE(lista(11).isEmpty());
        EXPECT_FALSE(janela->b_detalhes->isEnabled());
    }
}

TEST_F(LiquidacaoTituloJanela, ConvenioIsOfferedOnceAndOnlyForACompanyWithPointOfSaleParameters)
{
    exec(u"INSERT INTO KORVA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA) VALUES (2)"_s);
    abre();
    const auto escolheEmpresa = [this](int e) {
        janela->DBLookupComboBox3->setCurrentIndex(janela->DBLookupComboBox3->findData(e));
        janela->DBLookupComboBox3CloseUp();
    };
    const auto convenios = [this] {
        int n = 0;
        for (int i = 0; i < janela->ComboBox1->count(); ++i)
            n += janela->ComboBox1->itemText(i) == u"Convênio"_s;
        return n;
    };
    const struct
    {
        int empresa;
        int itens;
    } passos[] = {{1, 9}, {2, 10}, {2, 10}, {1, 9}, {0, 10}};
    for (const auto& p : passos) {
        escolheEmpresa(p.empresa);
        janela->ComboBox1DropDown();
        EXPECT_EQ(janela->ComboBox1->count(), p.itens) << p.empresa;
        EXPECT_EQ(convenios(), p.itens - 9) << p.empresa;
    }
    EXPECT_EQ(janela->ComboBox1->itemText(9), u"Convênio"_s);
}

TEST_F(LiquidacaoTituloJanela, KeysAreListedOnceLastKeyedFirst)
{
    for (int k : {1, 2, 3})
        titulo({.chave = k});
    titulo({.chave = 4, .local = 2});                                 // another local company
    titulo({.chave = 5, .numero = u"NF-5"_s, .aprovacao = u"P"_s});   // invoice not authorised
    abre();
    EXPECT_TRUE(chave(2));
    EXPECT_TRUE(chave(3));
    EXPECT_TRUE(chave(1));
    EXPECT_TRUE(chave(3));
    EXPECT_EQ(listados(), (QList<qint64>{3, 1, 2}));
    EXPECT_EQ(janela->Edit1->Value(), 0);
    EXPECT_TRUE(janela->b_baixar->isEnabled());
    EXPECT_TRUE(janela->b_todos->isEnabled());
    EXPECT_TRUE(janela->b_detalhes->isEnabled());

    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(chave(4));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Título receber inexistente nesta empresa ou já liquidado!"_s);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(chave(5));
    EXPECT_EQ(dialogs->shownTexts().last(),
              u"Não é permitdo realizar a Liquidação do Título NF-5 porque a Nota de Saída vinculada a ele não está Autorizada!"_s);
    EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Error);
    EXPECT_EQ(lista(1), (QList<qint64>{2, 3, 1, 3}));
    EXPECT_EQ(listados(), (QList<qint64>{3, 1, 2}));
    // Every listed title's currency is recorded.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s).toInt(), 3);
}

TEST_F(LiquidacaoTituloJanela, ANumberMatchingSeveralTitlesAddsThemAllWithoutTheChoice)
{
    titulo({.chave = 1, .numero = u"NF-77"_s});
    titulo({.chave = 2, .numero = u"NF-77"_s, .cliente = 8});
    titulo({.chave = 3, .numero = u"NF-770"_s});
    abre();
    refuseModal();
    EXPECT_TRUE(texto(TF_Liquidacao_Titulo::NumeroTitulo, u" NF-77 "_s));
    EXPECT_EQ(listados(), (QList<qint64>{2, 1}));
    EXPECT_TRUE(janela->Edit4->text().isEmpty());
    EXPECT_TRUE(dialogs->shown().isEmpty());
}

TEST_F(LiquidacaoTituloJanela, ANumberWithoutAnExactMatchOffersTheTitlesItStartsNotYetListed)
{
    titulo({.chave = 1, .numero = u"NF-100"_s});
    titulo({.chave = 2, .numero = u"NF-101"_s});
    titulo({.chave = 3, .numero = u"NF-102"_s});
    titulo({.chave = 4, .numero = u"NF-103"_s, .aprovacao = u"P"_s});
    titulo({.chave = 5, .numero = u"XNF-10"_s});
    abre();
    ASSERT_TRUE(texto(TF_Liquidacao_Titulo::NumeroTitulo, u"NF-101"_s));
    QList<qint64> oferecidos;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<TF_Liquidacao_Titulo_Seleciona_Titulo*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Selecionar Título"_s);
        Query& q = *d->Q_Pesquisa_titulo;
        for (q.First(); !q.Eof(); q.Next())
            oferecidos << q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        ASSERT_TRUE(q.Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 3));
        q.Edit();
        q.FieldByName(u"CHECADO"_s).setAsInteger(1);
        q.Post();
        d->B_Ok->Click();
    });
    EXPECT_TRUE(texto(TF_Liquidacao_Titulo::NumeroTitulo, u"NF-1"_s));
    EXPECT_TRUE(modalActionsDone());
    EXPECT_EQ(oferecidos, (QList<qint64>{1, 3}));
    EXPECT_EQ(listados(), (QList<qint64>{3, 2}));

    // Nothing to offer: the message, and the list stays.
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(texto(TF_Liquidacao_Titulo::NumeroTitulo, u"NF-9"_s));
    EXPECT_EQ(dialogs->shownTexts().last(), u"Título receber inexistente nesta empresa ou já foi liquidado!"_s);
    EXPECT_EQ(listados(), (QList<qint64>{3, 2}));
}

TEST_F(LiquidacaoTituloJanela, ABarCodeIsReadByItsBanksPositionThenRetriedWhole)
{
    // Bank 341 keeps the title's identifier at position 4, 6 characters long; bank 237 has no row.
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, POS_ID_TITULO_CODIGO_BARRA, TAM_ID_TITULO_CODIGO_BARRA) "
         "VALUES (341, 'Itaú', 4, 6)"_s);
    titulo({.chave = 1, .numeroBanco = 123456});
    titulo({.chave = 2, .numeroBanco = 34199999});
    titulo({.chave = 3, .numeroBanco = 237555});
    const struct
    {
        QString codigo;
        QList<qint64> listados;
    } casos[] = {
        {u"341123456000"_s, {1}},  // the identifier found
        {u"34199999"_s, {2}},      // identifier "99999" finds nothing: the whole code does
        {u"237555"_s, {3}},        // a bank without a row: the whole code
        {u"ABC123456"_s, {}},      // no number for a bank
    };
    abre();
    for (const auto& c : casos) {
        criterio(TF_Liquidacao_Titulo::CodigoBarras);
        if (c.listados.isEmpty())
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(texto(TF_Liquidacao_Titulo::CodigoBarras, c.codigo), !c.listados.isEmpty()) << c.codigo.toStdString();
        EXPECT_EQ(listados(), c.listados) << c.codigo.toStdString();
    }
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Título receber inexistente nesta empresa ou já foi liquidado!"_s});

    QString id;
    EXPECT_TRUE(TF_Liquidacao_Titulo::ExtraiIdTituloCodigoBarra(u"341123456000"_s, id));
    EXPECT_EQ(id, u"123456"_s);
    EXPECT_FALSE(TF_Liquidacao_Titulo::ExtraiIdTituloCodigoBarra(u"237555"_s, id));
}

TEST_F(LiquidacaoTituloJanela, InvoiceReferencesFindTheirTitles)
{
    exec(u"INSERT INTO KORVA_VEN.ORDEM_VENDA (NUMERO_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE) "
         "VALUES ('OV-1', 'FRI-1', 'CLI-1'), ('OV-2', 'FRI-2', 'CLI-2')"_s);
    exec(u"INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_ORDEM_VENDA) VALUES (1, 50, 'OV-1'), (2, 60, 'OV-2')"_s);
    exec(u"INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
         "VALUES (1, 500, 50), (2, 600, 60), (3, NULL, 50)"_s);
    for (int k : {1, 2, 3})
        titulo({.chave = k});
    const struct
    {
        int criterio;
        QString texto;
        qint64 chave;
    } casos[] = {
        {TF_Liquidacao_Titulo::OrdemVenda, u"OV-1"_s, 1},
        {TF_Liquidacao_Titulo::ReferenciaFrigorifico, u"FRI-2"_s, 2},
        {TF_Liquidacao_Titulo::ReferenciaCliente, u"CLI-1"_s, 1},
    };
    abre();
    for (const auto& c : casos) {
        criterio(c.criterio);
        EXPECT_TRUE(texto(c.criterio, c.texto));
        ASSERT_EQ(listados(), QList<qint64>{c.chave}) << c.texto.toStdString();
        EXPECT_EQ(janela->Q_Titulo_Aberto->FieldByName(u"NUMERO_ORDEM_VENDA"_s).AsString(), c.chave == 1 ? u"OV-1"_s : u"OV-2"_s);
    }
}

TEST_F(LiquidacaoTituloJanela, ClientSearchListsValuesAndTotalsByCurrency)
{
    titulo({.chave = 1, .valor = 100});
    titulo({.chave = 2, .indice = 2, .valor = 10});
    titulo({.chave = 3, .indice = 3, .valor = 20});
    titulo({.chave = 4, .indice = 4, .valor = 1000});
    titulo({.chave = 5, .valor = 1234.5, .vencimento = kHoje.addMonths(-1)});
    titulo({.chave = 6, .cliente = 8, .valor = 50});
    titulo({.chave = 7, .empresa = 5});  // a company the user may not see
    abre();
    criterio(TF_Liquidacao_Titulo::Cliente);
    janela->Edit2->setValue(7);
    janela->b_executaClick();
    QList<qint64> chaves = listados();
    std::sort(chaves.begin(), chaves.end());
    EXPECT_EQ(chaves, (QList<qint64>{1, 2, 3, 4, 5}));
    // The fourth currency counts in the national total; only it shows its rate.
    EXPECT_EQ(janela->VALOR_ABERTO_NACIONAL->text(), u"2.334,50"_s);
    EXPECT_EQ(janela->VALOR_ABERTO_ESTRANGEIRA1->text(), u"10,00"_s);
    EXPECT_EQ(janela->VALOR_ABERTO_ESTRANGEIRA2->text(), u"20,00"_s);
    EXPECT_EQ(janela->Label_Nacional->text(), u"Valor Total Aberto (R$) "_s);
    EXPECT_EQ(janela->Label_Estrangeira1->text(), u"Valor Total Aberto (US$) "_s);
    EXPECT_EQ(janela->Label_Estrangeira2->text(), u"Valor Total Aberto (EUR) "_s);
    Query& q = *janela->Q_Titulo_Aberto;
    for (auto [k, cotacao, taxa] : {std::tuple{1, u""_s, 1.0}, std::tuple{2, u""_s, 5.25}, std::tuple{4, u"0.001"_s, 0.0007}}) {
        ASSERT_TRUE(q.Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, k));
        EXPECT_EQ(q.FieldByName(u"VALOR_COTACAO"_s).AsString().replace(u',', u'.'), cotacao) << k;
        EXPECT_DOUBLE_EQ(q.FieldByName(u"TC_VALOR"_s).AsFloat(), taxa) << k;
    }
    ASSERT_TRUE(q.Locate(u"SEQUENCIAL_TITULO_RECEBER"_s, 5));
    EXPECT_EQ(q.FieldByName(u"VALOR_ABERTO"_s).DisplayText(), u"1.234,50"_s);

    // The due month of the base date's year.
    janela->Edit_Mes->setValue(11);
    janela->b_executaClick();
    EXPECT_EQ(listados(), QList<qint64>{5});
    EXPECT_EQ(janela->VALOR_ABERTO_NACIONAL->text(), u"1.234,50"_s);
    EXPECT_EQ(scalar(u"SELECT MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE = 2"_s).toInt(), 2);
}

TEST_F(LiquidacaoTituloJanela, APeriodStartingAfterItsEndIsRefused)
{
    titulo({.chave = 1});
    abre();
    criterio(TF_Liquidacao_Titulo::Periodo);
    janela->DateEdit1->setDate(kHoje.addDays(30));
    janela->DateEdit2->setDate(kHoje);
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(roda([&] { janela->b_executaClick(); }));
    EXPECT_EQ(dialogs->shownTexts(), QStringList{u"Data Inicial não pode ser maior que Data Final !"_s});
    EXPECT_FALSE(janela->DateEdit1->Date().isValid());
    EXPECT_FALSE(janela->Q_Titulo_Aberto->Active());
    janela->DateEdit1->setDate(kHoje);
    janela->DateEdit2->setDate(kHoje.addDays(30));
    EXPECT_TRUE(roda([&] { janela->b_executaClick(); }));
    EXPECT_EQ(listados(), QList<qint64>{1});
}

TEST_F(LiquidacaoTituloJanela, WhatTheWindowShowsFollowsTheConfigurationAndTheUser)
{
    const struct
    {
        const char* estrangeira;
        QVariant alteraData; // invalid: no employee row
        bool caixa;
    } casos[] = {{"2", QVariant(), false}, {"NULL", 0, true}, {"2", 1, false}};
    for (const auto& c : casos) {
        exec(u"UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA1 = %1, UTILIZA_CAIXA_FINANCEIRA = :C"_s.arg(QLatin1String(c.estrangeira)),
             {{u"C"_s, c.caixa ? 1 : 0}});
        exec(u"DELETE FROM KORVA_RH.FUNCIONARIO"_s);
        if (c.alteraData.isValid())
            exec(u"INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, ALTERAR_DATA_BASE_LIQUIDACAO) VALUES (1, 'MARIA', :A)"_s,
                 {{u"A"_s, c.alteraData}});
        abre();
        const bool estrangeira = QLatin1String(c.estrangeira) != QLatin1String("NULL");
        EXPECT_EQ(janela->Label_Estrangeira1->isVisibleTo(janela.get()), estrangeira);
        EXPECT_EQ(janela->VALOR_ABERTO_ESTRANGEIRA2->isVisibleTo(janela.get()), estrangeira);
        EXPECT_EQ(janela->Pnl_Rodape->height(), estrangeira ? 54 : 22);
        EXPECT_EQ(janela->DataBase->isReadOnly(), c.alteraData.toInt() == 0);
        EXPECT_EQ(janela->B_Caixa->isVisibleTo(janela.get()), c.caixa);
        EXPECT_EQ(janela->DataBase->Date(), kHoje);
        EXPECT_EQ(janela->LocalEscolhido(), 1);
        EXPECT_EQ(janela->EmpresaEscolhida(), 0);
        EXPECT_EQ(janela->DBLookupComboBox3->currentText(), u"(0) <Todas> "_s);
        EXPECT_EQ(janela->DBLookupComboBox1->currentText(), u"(01) Empresa 1"_s);
    }
}

TEST_F(LiquidacaoTituloJanela, TheLocalCompanyCarriesTheCompanyAlong)
{
    abre();
    janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findData(2));
    janela->DBLookupComboBox1CloseUp();
    EXPECT_EQ(janela->LocalEscolhido(), 2);
    EXPECT_EQ(janela->EmpresaEscolhida(), 2);
    EXPECT_EQ(janela->DBLookupComboBox3->currentData().toInt(), 2);
}

TEST_F(LiquidacaoTituloJanela, TheCurrencyOfATitleIsRecordedOnceAndCommitted)
{
    abre();
    janela->AtualizaMoeda(2, 10);
    janela->AtualizaMoeda(3, 10);
    janela->AtualizaMoeda(1, 11);
    EXPECT_FALSE(DataBase().InTransaction());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s).toInt(), 2);
    EXPECT_EQ(scalar(u"SELECT MOEDA FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO WHERE CHAVE = 10"_s).toInt(), 3);
    janela->close();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TEMP_MOEDA_LIQUIDACAO"_s).toInt(), 0);
}

TEST_F(LiquidacaoTituloJanela, TheWorkstationsPrinterWinsAndIsCutToEightCharacters)
{
    QTemporaryDir pasta;
    qputenv("KORVA_ESTACAO_INI", (pasta.path() + u"/estacao.ini"_s).toUtf8());
    abre();
    const struct
    {
        QString nome;
        QString esperado;
    } casos[] = {{u"Laser do Financeiro"_s, u"Laser do"_s}, {u"HP LJ"_s, u"   HP LJ"_s}};
    for (const auto& c : casos) {
        ConfiguracaoEstacao::DefineValor(u"impressoras/padrao"_s, c.nome);
        EXPECT_EQ(janela->NomeImpressoraPadrao(), c.esperado);
    }
    janela->FormShow();
    EXPECT_EQ(janela->v_impressora_padrao, u"   HP LJ"_s);
    qunsetenv("KORVA_ESTACAO_INI");
}

} // namespace
