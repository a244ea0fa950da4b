// The family of handlers of the CNAB 240 tabs of the payment modality window, run on every member:
// title bank and bar-code type, the bar-code entry's checks and split, the searches, the payment
// code, FGTS, and the radio groups' stored values.
#include "tests/payables/ModalidadeJanelaFixture.h"
#include "tests/support/Capturas.h"

#include "framework/search/SearchDialog.h"
#include "framework/text/BarCode.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace {

using Membro = TF_Titulo_Pagar_Detalhe_Modalidade::Membro240;

// A bar code built by the collection rules (general digit by modulo 11), and its typable line.
QString codigoBarras(const QString& semDigito43)
{
    QString c = semDigito43.left(4) + u'0' + semDigito43.mid(4);
    c[4] = QChar(u'0' + DigitoCodigoBarras(c));
    return c;
}

int mod10(const QString& d)
{
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        const int p = (d[i].unicode() - u'0') * peso;
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

QString linhaDigitavel(const QString& c)
{
    const QString f1 = c.left(4) + c.mid(19, 5), f2 = c.mid(24, 10), f3 = c.mid(34, 10);
    return f1 + QString::number(mod10(f1)) + f2 + QString::number(mod10(f2)) + f3 + QString::number(mod10(f3))
         + c.mid(4, 1) + c.mid(5, 14);
}

class Modalidade240Test : public ModalidadeJanelaFixture
{
protected:
    void SetUp() override
    {
        ModalidadeJanelaFixture::SetUp();
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        bancosPagFor({{1, "CNAB 240"}, {33, "CNAB 240"}, {237, "CNAB 240"}, {341, "CNAB 240"}, {356, "CNAB 240"},
                      {399, "CNAB 240"}, {409, "CNAB 240"}, {745, "CNAB 240"}});
        // Bar-code types: 341 has a standard one (7) and another (8); 237 has none marked standard.
        for (const auto& [id, banco, padrao] : {std::tuple{7, 341, 1}, {8, 341, 0}, {9, 237, 0}, {10, 1, 1}})
            exec(u"INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                 "VALUES (:I, :B, :D, :P)"_s,
                 {{u"I"_s, id}, {u"B"_s, banco}, {u"D"_s, u"Tipo %1"_s.arg(id)}, {u"P"_s, padrao}});
        // The field map of types 7 and 8 reads the bank from either layout.
        int seq = 1;
        for (int tipo : {7, 8})
            for (int leiaute : {0, 1})
                exec(u"INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, "
                     "TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:S, :T, 341, :L, 1, "
                     "'CODIGO_BANCO', 'Banco', 1, 3)"_s,
                     {{u"S"_s, seq++}, {u"T"_s, tipo}, {u"L"_s, leiaute}});
        // Type 7 also reads a free field up to position 44: a short entry is refused by the split.
        for (int leiaute : {0, 1})
            exec(u"INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, "
                 "TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:S, 7, 341, :L, 2, "
                 "'CAMPO_LIVRE', 'Campo livre', 20, 25)"_s,
                 {{u"S"_s, seq++}, {u"L"_s, leiaute}});
        exec(u"INSERT INTO KORVA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
             "VALUES (55, 2100, 'Empresas em Geral')"_s);
        abreModalidade();
    }

    void TearDown() override
    {
        if (M->State() == dsInsert || M->State() == dsEdit)
            M->Cancel();
        qunsetenv("KORVA_ESTACAO_INI");
        ModalidadeJanelaFixture::TearDown();
    }

    /// A new row of the paying bank shown in the window; returns that bank's member.
    Membro& mostra(int banco, const QString& modalidade = u"31"_s, const QVariantMap& colunas = {})
    {
        if (M->State() == dsInsert || M->State() == dsEdit)
            M->Cancel();
        M->Insert();
        M->FieldByName(u"CODIGO_BANCO_MODALIDADE"_s).setAsInteger(banco);
        M->FieldByName(u"MODALIDADE_PAGAMENTO"_s).setAsString(modalidade);
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            M->FieldByName(it.key()).setValue(it.value());
        janela->MainTable = M;
        janela->leiaute_pagfor = u"CNAB 240"_s;
        janela->FormShow();
        Membro* m = janela->membro240();
        EXPECT_NE(m, nullptr) << banco;
        return *m;
    }

    Field& f(const char* nome) { return M->FieldByName(QLatin1String(nome)); }

    QTemporaryDir pasta;
};

const int kBancos[] = {1, 33, 237, 341, 356, 399, 409, 745};

// Leaving the title bank loads the bank's standard type only when the bank really changed.
TEST_F(Modalidade240Test, TitleBankAndBarCodeType)
{
    struct Caso
    {
        const char* nome;
        QVariant bancoAoMostrar; // the row's title bank when shown (NovoCodBanco)
        QVariant bancoAoSair;
        QVariant tipo;
        QVariant tipoDepois;
        bool advertencia;
    } casos[] = {
        {"same bank keeps a type chosen by hand", 341, 341, 8, 8, false},
        {"same bank without a type loads the standard one", 341, 341, {}, 7, false},
        {"a new bank replaces the type by its standard one", 237, 341, 8, 7, false},
        {"a new bank without a standard type keeps the old one", 341, 237, 8, 8, false},
        {"an empty bank with a type warns", 341, {}, 8, 8, true},
        {"an empty bank without a type warns", {}, {}, {}, {}, true},
    };
    for (int banco : kBancos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(banco) + " " + c.nome);
            Membro& m = mostra(banco, u"31"_s, {{u"CODIGO_BANCO_FORNECEDOR"_s, c.bancoAoMostrar}});
            f("CODIGO_BANCO_FORNECEDOR").setValue(c.bancoAoSair);
            f("ID_TIPO_CODBAR").setValue(c.tipo);
            m.bancoTitulo->setText(c.bancoAoSair.toString());
            const qsizetype mensagens = dialogs->shown().size();
            if (c.advertencia) {
                dialogs->queue(DialogButton::Ok);
                EXPECT_THROW(janela->BancoTituloExit(m), SilentAbort);
                ASSERT_EQ(dialogs->shown().size(), mensagens + 1);
                EXPECT_EQ(dialogs->shown().last().caption, u".:: Advertência ::."_s);
                EXPECT_EQ(dialogs->shown().last().text, u"Informe o banco do fornecedor/pagamento para continuar!"_s);
            } else {
                janela->BancoTituloExit(m);
                EXPECT_EQ(dialogs->shown().size(), mensagens) << dialogs->shownTexts().join(u'\n').toStdString();
                EXPECT_EQ(m.lblBancoTitulo->text(), u"Banco %1"_s.arg(c.bancoAoSair.toInt()));
                // The description is the type's of the row's bank (types 7 and 8 are 341's).
                EXPECT_EQ(m.lblTipoCodBar->text(),
                          c.bancoAoSair.toInt() == 341 ? u"Tipo %1"_s.arg(c.tipoDepois.toInt()) : QString());
            }
            EXPECT_EQ(f("ID_TIPO_CODBAR").AsInteger(), c.tipoDepois.toInt());
        }
    }
}

// The type search lists only the title bank's types (bank bound); without a bank it does not open.
TEST_F(Modalidade240Test, BarCodeTypeSearchNeedsTheTitleBank)
{
    for (int banco : kBancos) {
        SCOPED_TRACE(banco);
        Membro& m = mostra(banco);
        f("CODIGO_BANCO_FORNECEDOR").Clear();
        janela->show();
        m.paginas->setActivePage(m.liquidacao);
        m.psqTipoCodBar->Click();
        EXPECT_EQ(janela->focusWidget(), m.bancoTitulo) << "the focus goes to the title bank";

        f("CODIGO_BANCO_FORNECEDOR").setAsInteger(341);
        QStringList listados;
        whenModal([&](QWidget* w) {
            auto* p = qobject_cast<SearchDialog*>(w);
            ASSERT_NE(p, nullptr);
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                listados << p->Query.FieldByName(u"Código"_s).AsString();
            p->Query.Locate(u"Código"_s, 8);
            p->B_OK->Click();
        });
        m.psqTipoCodBar->Click();
        ASSERT_TRUE(modalActionsDone());
        EXPECT_EQ(listados, (QStringList{u"7"_s, u"8"_s}));
        EXPECT_EQ(f("ID_TIPO_CODBAR").AsInteger(), 8);
        EXPECT_EQ(m.lblTipoCodBar->text(), u"Tipo 8"_s);
        janela->hide();
    }
}

// The entry is checked on exit only for the member's bar-code launch forms; a typable line is split on
// exit, a bar code only by Enter; "!" is never split.
TEST_F(Modalidade240Test, BarCodeEntryChecksAndSplit)
{
    const QString codigo = codigoBarras(u"3419101600000123451091234567890123456789012"_s);
    const QString linha = linhaDigitavel(codigo);
    ASSERT_TRUE(ValidaCodigoBarras(codigo));
    ASSERT_TRUE(ValidaLinhaDigitavel(linha));
    QString codigoErrado = codigo;
    codigoErrado[4] = QChar(u'0' + (codigo[4].unicode() - u'0') % 9 + 1);
    QString linhaErrada = linha;
    linhaErrada[9] = QChar(u'0' + (linha[9].unicode() - u'0' + 1) % 10);
    const QString qtdCodigo = u"Atenção! Quantidade de dígitos do Código de Barra Incorreta!"_s;
    const QString dvCodigo = u"Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"_s;
    const QString dvLinha = u"Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"_s;
    struct Caso
    {
        const char* nome;
        bool modalidadeDoMembro;
        int leiaute;
        QString texto;
        QString mensagem;
        bool divide;
    } casos[] = {
        {"valid bar code: checked, not split on exit", true, 0, codigo, {}, false},
        {"wrong general digit", true, 0, codigoErrado, dvCodigo, false},
        {"wrong digit, other launch form: not checked", false, 0, codigoErrado, {}, false},
        {"45 characters", true, 0, codigo + u'1', qtdCodigo, false},
        {"valid typable line: split on exit", true, 1, linha, {}, true},
        {"typable line, other launch form: split unchecked", false, 1, linha, {}, true},
        {"wrong field digit", true, 1, linhaErrada, dvLinha, false},
        {"\"!\" is not split", false, 1, u"!"_s, {}, false},
    };
    for (int banco : kBancos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(banco) + " " + c.nome);
            // The member's first bar-code launch form, or one outside every member's list.
            janela->leiaute_pagfor = u"CNAB 240"_s;
            const QString mod = c.modalidadeDoMembro ? janela->membro240(banco)->modalidadesCodBar.first() : u"01"_s;
            Membro& m = mostra(banco, mod, {{u"ID_TIPO_CODBAR"_s, 7}});
            m.leiaute->setItemIndex(c.leiaute);
            m.codBar->setText(c.texto);
            if (!c.mensagem.isEmpty()) {
                dialogs->queue(DialogButton::Ok);
                EXPECT_THROW(janela->CodBarExit(m), SilentAbort);
                EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
            } else {
                janela->CodBarExit(m);
            }
            EXPECT_EQ(f("CODIGO_BANCO").IsNull(), !c.divide);
            // Santander stores the bar code a valid entry stands for.
            const bool guarda = banco == 33 && c.modalidadeDoMembro && c.mensagem.isEmpty();
            EXPECT_EQ(f("CODIGO_BARRA_BOLETO").AsString(), guarda ? codigo : QString());
            if (c.leiaute == 0 && c.mensagem.isEmpty() && c.texto != u"!") {
                emit m.codBar->returnPressed();
                EXPECT_EQ(f("CODIGO_BANCO").AsInteger(), 341) << "Enter splits a bar code";
            }
        }
    }
}

TEST_F(Modalidade240Test, PaymentCodeLookup)
{
    struct Caso
    {
        int banco;
        QVariant codigo;
        QVariant id;
        QString descricao;
        QString mensagem;
    } casos[] = {
        {341, 2100, 55, u"Empresas em Geral"_s, {}},
        {341, 9999, {}, {}, u"Atenção! \rCódigo de Pagamento não localizado!"_s},
        {237, 2100, 55, u"Empresas em Geral"_s, {}},
        {237, 9999, {}, {}, u"Atenção! \rCódigo de Pagamento não localizado!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco * 10000 + c.codigo.toInt());
        Membro& m = mostra(c.banco, u"16"_s, {{u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 3},
                                             {u"DESCRICAO_PARAMETRO_PAG_INSS"_s, u"antes"_s}});
        f("CODIGO_PARAMETRO_PAG_INSS").setValue(c.codigo);
        const qsizetype antes = dialogs->shown().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        janela->CodigoPagamentoExit(m);
        EXPECT_EQ(dialogs->shown().size(), antes + (c.mensagem.isEmpty() ? 0 : 1));
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        }
        EXPECT_EQ(f("ID_PARAMETRO_PAGAMENTO_INSS").IsNull(), c.id.isNull());
        EXPECT_EQ(f("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), c.id.toInt());
        EXPECT_EQ(f("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), c.descricao);
    }
    // HSBC's INSS code: no message, an unknown code empties the description and keeps the key.
    mostra(399, u"34"_s, {{u"ID_PARAMETRO_PAGAMENTO_INSS"_s, 3}, {u"DESCRICAO_PARAMETRO_PAG_INSS"_s, u"antes"_s}});
    f("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(9999);
    const qsizetype antes = dialogs->shown().size();
    janela->DBEdit11Exit();
    EXPECT_EQ(dialogs->shown().size(), antes);
    EXPECT_EQ(f("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), QString());
    EXPECT_EQ(f("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 3);
    f("CODIGO_PARAMETRO_PAG_INSS").setAsInteger(2100);
    janela->DBEdit11Exit();
    EXPECT_EQ(f("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 55);
    EXPECT_EQ(f("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), u"Empresas em Geral"_s);
}

// Favoured-bank exits: the name, Banco do Brasil's own bank clears the clearing house, Bradesco
// refuses an unknown bank with a message (the exit goes on), HSBC never clears the name.
TEST_F(Modalidade240Test, FavouredBankExit)
{
    struct Caso
    {
        int banco;
        QVariant codigo;
        QVariant nome;
        bool compensacaoLimpa;
        bool mensagem;
    } casos[] = {
        {341, 237, u"Banco 237"_s, false, false}, {341, {}, {}, false, false},
        {1, 1, u"Banco 1"_s, true, false},        {1, {}, u"antes"_s, false, false},
        {237, 555, {}, false, true},              {399, {}, u"antes"_s, false, false},
        {399, 0, u"antes"_s, false, false},       {399, 33, u"Banco 33"_s, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco * 1000 + c.codigo.toInt());
        Membro& m = mostra(c.banco, u"01"_s, {{u"BANCO_CREDITO"_s, u"antes"_s}, {u"CODIGO_COMPENSACAO"_s, u"018"_s}});
        f("CODIGO_BANCO_FORNECEDOR").setValue(c.codigo);
        const qsizetype antes = dialogs->shown().size();
        if (c.mensagem)
            dialogs->queue(DialogButton::Ok);
        janela->BancoFavorecidoExit(m);
        EXPECT_EQ(dialogs->shown().size(), antes + (c.mensagem ? 1 : 0));
        if (c.mensagem) {
            EXPECT_EQ(dialogs->shown().last().text, u"Banco não encontrado. Verifique!"_s);
        }
        EXPECT_EQ(f("BANCO_CREDITO").Value().toString(), c.nome.toString());
        EXPECT_EQ(f("CODIGO_COMPENSACAO").IsNull(), c.compensacaoLimpa);
    }
}

TEST_F(Modalidade240Test, OneTabHandlers)
{
    // Unibanco: the GPS list gives the code and, by its third column, the document type.
    // "07" (GPS) is the form whose sheet shows the GPS search.
    Membro& unibanco = mostra(409, u"07"_s);
    unibanco.paginas->setActivePage(unibanco.tributo);
    for (SpeedButton* botao : {janela->psqCodPagGPSUnb, janela->psqTipoDocUnb}) {
        whenModal([](QWidget* w) {
            auto* p = qobject_cast<SearchDialog*>(w);
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->Query.RecordCount(), 76);
            ASSERT_TRUE(p->Query.Locate(u"Código"_s, u"2100"_s));
            p->B_OK->Click();
        });
        botao->Click();
        ASSERT_TRUE(modalActionsDone());
    }
    EXPECT_EQ(f("CODIGO_RECEITA_TRIBUTO").AsString(), u"2100"_s);
    EXPECT_EQ(f("TIPO_DOCUMENTO").AsString(), u"3"_s);

    // Citibank: the branch label by the code, empty for a code not in the list.
    mostra(745, u"01"_s);
    for (auto [codigo, filial] : {std::pair{"016", "RIBEIRÃO PRETO"}, {"002", ""}, {"", ""}}) {
        f("CODIGO_FILIAL").setAsString(QString::fromUtf8(codigo));
        janela->lblFilialCitiBank->setText(u"antes"_s);
        janela->dbeFilialCitiBankExit();
        EXPECT_EQ(janela->lblFilialCitiBank->text(), QString::fromUtf8(filial)) << codigo;
    }

    // HSBC: leaving the document or the account type proposes the supplier service; a chosen one stays.
    mostra(399, u"01"_s);
    f("FINALIDADE_DOC").Clear();
    janela->DBEdit5Exit();
    EXPECT_EQ(f("FINALIDADE_DOC").AsString(), u"20"_s);
    f("FINALIDADE_DOC").setAsString(u"30"_s);
    janela->DBEdit5Exit();
    EXPECT_EQ(f("FINALIDADE_DOC").AsString(), u"30"_s);
}

// A tax sheet's period takes eight digits (DDMMAAAA for DARF): the edit shows them all, none scrolled out.
TEST_F(Modalidade240Test, TheTaxPeriodEditShowsItsEightDigits)
{
    for (int banco : kBancos) {
        Membro& m = mostra(banco, u"16"_s);
        if (!m.tributo)
            continue;
        SCOPED_TRACE(banco);
        DBEdit* exercicio = nullptr;
        for (DBEdit* e : m.tributo->findChildren<DBEdit*>())
            if (e->DataField() == u"EXERCICIO"_s)
                exercicio = e;
        ASSERT_NE(exercicio, nullptr);
        const int moldura = exercicio->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, exercicio);
        const QMargins margens = exercicio->textMargins();
        // The line edit keeps two pixels on each side of its text inside the frame.
        const int livre = exercicio->width() - 2 * moldura - 4 - margens.left() - margens.right();
        EXPECT_GE(livre, exercicio->fontMetrics().horizontalAdvance(u"31012025"_s));
    }
}

// FGTS on a new row makes the taxpayer a CNPJ (2); a changed row keeps its taxpayer type.
TEST_F(Modalidade240Test, FgtsBoxOnANewRowMakesTheTaxpayerACnpj)
{
    for (int banco : {1, 356}) {
        SCOPED_TRACE(banco);
        Membro& m = mostra(banco, u"11"_s, {{u"TIPO_CONTRIBUINTE"_s, 1}});
        m.pagamentoFgts->click();
        EXPECT_EQ(f("PAGAMENTO_FGTS").AsInteger(), 1);
        EXPECT_EQ(f("TIPO_CONTRIBUINTE").AsInteger(), 2);
        M->Cancel();
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, TIPO_CONTRIBUINTE, PAGAMENTO_FGTS) "
             "VALUES (:I, 11, :B, '11', 10, 1, 0)"_s,
             {{u"I"_s, banco + 900}, {u"B"_s, banco}});
        ModalidadeTitulo::Abre(*detalhe);
        ASSERT_TRUE(M->Locate(u"ID_TITULO_PAGAR_MODALIDADE"_s, banco + 900));
        M->Edit();
        janela->MainTable = M;
        janela->FormShow();
        m.pagamentoFgts->click();
        EXPECT_EQ(f("TIPO_CONTRIBUINTE").AsInteger(), 1);
        M->Cancel();
    }
}

// The files write the taxpayer type as stored, 1 CPF and 2 CNPJ: every tab's groups store so.
// (With KORVA_CAPTURAS set, it also draws every sub-tab of every member.)
TEST_F(Modalidade240Test, EveryTaxpayerGroupStoresCnpjAsTwoAndCpfAsOne)
{
    int grupos = 0;
    for (int banco : kBancos) {
        Membro& m = mostra(banco, u"16"_s);
        for (DBRadioGroup* g : m.aba->findChildren<DBRadioGroup*>()) {
            if (g->DataField() != u"TIPO_CONTRIBUINTE"_s)
                continue;
            ++grupos;
            for (auto [legenda, valor] : {std::pair{"CNPJ", 2}, {"CPF", 1}, {"CEI", 4}}) {
                SCOPED_TRACE(std::to_string(banco) + " " + legenda);
                const int i = int(g->Items().indexOf(QString::fromLatin1(legenda)));
                ASSERT_GE(i, 0);
                g->Buttons(i)->click();
                EXPECT_EQ(f("TIPO_CONTRIBUINTE").AsInteger(), valor);
            }
        }
        // With KORVA_CAPTURAS set, a picture of each sub-tab to look at.
        for (int i = 0; i < m.paginas->PageCount(); ++i) {
            m.paginas->Pages(i)->setTabVisible(true);
            m.paginas->setActivePage(m.paginas->Pages(i));
            Capturas::captura(*janela, u"TF_Titulo_Pagar_Detalhe_Modalidade_%1_%2"_s.arg(banco).arg(i));
        }
    }
    // Taxes on six tabs, IPVA on four.
    EXPECT_EQ(grupos, 10);
}

// Each search lists what its field may take (the bank code and the word bound) and fills the field.
TEST_F(Modalidade240Test, SearchesFillTheirField)
{
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'Sem remessa')"_s);
    struct Caso
    {
        const char* nome;
        int banco;
        std::function<SpeedButton*(Membro&)> botao;
        std::function<TabSheet*(Membro&)> folha;
        QStringList listados;
        QVariant escolha;
        const char* campo;
        const char* completado;
        QString completo;
    };
    const QStringList comRemessa = {u"1"_s, u"237"_s, u"33"_s, u"341"_s, u"356"_s, u"399"_s, u"409"_s, u"745"_s};
    QStringList todos = comRemessa;
    todos.insert(todos.indexOf(u"745"_s) + 1, u"999"_s);
    const Caso casos[] = {
        // The paying bank's exit completes its name.
        {"paying bank: banks that send payment files", 341, [&](Membro&) { return janela->SpeedButton6; },
         [](Membro& m) { return m.credito; }, comRemessa, 399, "CODIGO_BANCO_MODALIDADE", "BANCO_MODALIDADE",
         u"Banco 399"_s},
        {"favoured bank: every bank", 341, [](Membro& m) { return m.psqBancoFavorecido; },
         [](Membro& m) { return m.credito; }, todos, 237, "CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", u"Banco 237"_s},
        {"title bank", 1, [](Membro& m) { return m.psqBancoTitulo; }, [](Membro& m) { return m.liquidacao; }, todos,
         341, "CODIGO_BANCO_FORNECEDOR", "ID_TIPO_CODBAR", u"7"_s},
        {"payment code", 237, [](Membro& m) { return m.psqCodigoPagamento; }, [](Membro& m) { return m.tributo; },
         {u"2100"_s}, 2100, "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", u"55"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Membro& m = mostra(c.banco, u"01"_s, {{u"CODIGO_BANCO_FORNECEDOR"_s, QVariant()}});
        m.paginas->setActivePage(c.folha(m));
        QStringList listados;
        const QVariant escolha = c.escolha;
        whenModal([&listados, escolha](QWidget* w) {
            auto* p = qobject_cast<SearchDialog*>(w);
            ASSERT_NE(p, nullptr);
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next())
                listados << p->Query.FieldByName(u"Código"_s).AsString();
            ASSERT_TRUE(p->Query.Locate(u"Código"_s, escolha));
            p->B_OK->Click();
        });
        c.botao(m)->Click();
        ASSERT_TRUE(modalActionsDone());
        listados.sort();
        QStringList esperados = c.listados;
        esperados.sort();
        EXPECT_EQ(listados, esperados);
        EXPECT_EQ(f(c.campo).AsInteger(), c.escolha.toInt());
        EXPECT_EQ(f(c.completado).AsString(), c.completo);
    }
}

// The layout group relabels its entry's caption; the lamp's caption follows the reader; Citibank's
// Enter trims the entry before testing it.
TEST_F(Modalidade240Test, LayoutLampAndTrimmedEntry)
{
    for (int banco : kBancos) {
        SCOPED_TRACE(banco);
        Membro& m = mostra(banco);
        for (auto [item, legenda] : {std::pair{1, "Linha Digitável"}, {0, "Código de Barra"}}) {
            m.leiaute->Buttons(item)->click();
            EXPECT_EQ(m.lblCodBar->text(), QString::fromUtf8(legenda));
        }
        for (auto [ligada, legenda] : {std::pair{true, "Leitor CodBar ativado"}, {false, "Leitor CodBar desativado"}}) {
            m.lampada->setLigada(ligada);
            EXPECT_EQ(m.lblLampada->text(), QString::fromUtf8(legenda));
        }
    }
    Membro& citi = mostra(745, u"081"_s, {{u"ID_TIPO_CODBAR"_s, 7}});
    for (const QString& texto : {u" ! "_s, u"   "_s}) {
        citi.codBar->setText(texto);
        const qsizetype antes = dialogs->shown().size();
        emit citi.codBar->returnPressed();
        EXPECT_EQ(dialogs->shown().size(), antes) << "nothing split, nothing said";
        EXPECT_TRUE(f("CODIGO_BANCO").IsNull());
    }
}

} // namespace
