// The third-party boleto component path of the engine: what the component is given for a title (one
// golden record per case, through the recording stand-in), its two messages, and the run that meets
// a component title without the component installed.
#include "tests/boleto_issuing/ComponenteBoletoGravador.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Fixture for titles of collection kind 5, whose utiliza_cobrebemx = 1 sends them down the
// component path. Tests prepare rows, list the titles, run the engine through registro() and
// compare the text with the golden record, whole or with named lines replaced.
class ComponenteBoletoTest : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the updates of cliente and banco below change rows that are
        // not inserted here.
        GeracaoBoletoTest::SetUp();
        // The record holds dates, so it can match a stored file only while the clock stands still.
        setClockForTesting(&relogio);
        exec(u"insert into korva_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, id_carteira, "
             "especie_boleto, aceite_cobranca, utiliza_cobrebemx) values (5, 'Componente', 'CO', 1, 'DM', 'N', 1)"_s);
        exec(u"insert into korva_fin.parametros (codigo_empresa, caminho_imagens_cobrebemx) values (1, 'C:\\Img')"_s);
        exec(u"insert into korva_ven.parametros (codigo_empresa, desconto_abatimento_boleto) values (1, 1)"_s);
        exec(u"update korva_fin.cliente set email_financeiro = 'financeiro@santarita.example'"_s);
        exec(u"insert into korva_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, tipo_complemento, "
             "tipo_modificacao) values (1, 'A', 'N', 'A')"_s);
        // Called after the insert of instruction code 1, which the row it adds refers to.
        abatimento();
        exec(u"update korva_fin.banco set observacao_boleto = 'Banco 341 <codigo cliente>.'"_s);
        // Kept in a member so that TearDown clears the same names. They are cleared here as well,
        // since values inherited from the shell that starts the tests would change the record.
        ambiente = {"KORVA_BOLETO_SMTP_USUARIO", "KORVA_BOLETO_SMTP_SENHA", "KORVA_BOLETO_SMTP_SENHA_FILE",
                    "KORVA_BOLETO_URL_IMAGENS", "KORVA_BOLETO_URL_LOGOTIPO"};
        for (const char* v : ambiente)
            qunsetenv(v);
        qputenv("KORVA_BOLETO_URL_IMAGENS", "https://boletos.example/img");
        qputenv("KORVA_BOLETO_URL_LOGOTIPO", "https://boletos.example/logo.gif");
    }
    void TearDown() override
    {
        // This also removes what a test set for itself, such as the password or its file, before
        // the next test runs.
        for (const char* v : ambiente)
            qunsetenv(v);
        // The clock is a member of this fixture and dies with it, so the global pointer to it has
        // to be dropped first.
        setClockForTesting(nullptr);
        GeracaoBoletoTest::TearDown();
    }
    /// A rebate instruction of 12,50 on the component's title 1 (one, whatever was there).
    void abatimento()
    {
        // Deleting first makes the call repeatable: SetUp runs it once and the per-case test again
        // for each case, and title 1 still ends with a single rebate.
        exec(u"delete from korva_fin.instrucao_titulo where sequencial_instrucao_receber = 1"_s);
        exec(u"insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
             "sequencial_titulo_receber, complemento) values (1, 1, 1, '12,50')"_s);
    }

    /// Runs the engine over the listed titles with the recorder installed; the component path ends
    /// the run silently.
    QString registro(const std::function<void(MotorBoleto&)>& ajusta = {})
    {
        auto g = std::make_shared<GravacaoComponente>();
        // Declared before the engine, so it is destroyed after it and the factory stays set for
        // the engine's whole life.
        ComponenteBoletoGravador::Instalado instalado(g);
        MotorBoleto m;
        // With this flag the engine raises its messages instead of opening a dialog, so an
        // unexpected message shows up as the wrong exception below.
        m.ImpressaoBoletoPelaTelaTituloReceber = true;
        // Runs after the flag is set, so a case can override any setting made here. The default
        // argument is an empty function, which tests as false.
        if (ajusta)
            ajusta(m);
        EXPECT_THROW(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false), SilentAbort);
        EXPECT_EQ(g->impressoes.size(), 1);
        gravacao = g;
        // The size check above does not stop the test. If nothing was printed, value(0) gives an
        // empty string, and the caller's comparison fails instead of reading past the end.
        return g->impressoes.value(0);
    }

    static QString golden()
    {
        // The macro has to expand to a string literal, since it is joined to the file name at
        // compile time. An unreadable file gives an empty string, which then fails against the
        // record.
        QFile f(QStringLiteral(BOLETO_ISSUING_TEST_DATA "/componente_boleto.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    /// The golden record with some members' lines replaced ("name=value").
    static QString golden(const QStringList& trocas)
    {
        // Each replacement is matched on the whole name before the first "=". "ValorDesconto=0.00"
        // looks for a line named exactly ValorDesconto and puts the new text in its place. Only
        // the first such line changes, so with several documents a repeated member is replaced in
        // the first one alone.
        QStringList linhas = golden().split(u'\n');
        for (const QString& t : trocas) {
            const QString nome = t.section(u'=', 0, 0);
                    const auto it = std::find_if(linhas.begin(), linhas.end(),
                                         [&](const QString& l) { return l.section(u'=', 0, 0) == nome; });
            // A name that matches no line is reported as a failure, so a misspelt member can't be
            // passed over; the other replacements still go ahead.
            if (it == linhas.end()) {
                ADD_FAILURE() << "linha sem par no registro: " << nome.toStdString();
                continue;
            }
            *it = t;
        }
        // Splitting left an empty last element after the final line break, and joining turns it
        // back into that break.
        return linhas.join(u'\n');
    }

    FixedClock relogio{QDateTime(QDate(2025, 3, 15), QTime(9, 30))};
    std::vector<const char*> ambiente;
    // Set by registro(), so that a test can also look at the calls behind the text it got.
    std::shared_ptr<GravacaoComponente> gravacao;
};

TEST_F(ComponenteBoletoTest, TheTitleIsConfiguredFilledAndPrintedWithoutPreview)
{
    addTitulo(1, u"id_especie_cobranca = 5"_s);
    lista({1});
    EXPECT_EQ(registro().toStdString(), golden().toStdString());
    // The list is cleared before the document is added, the mask is asked for once, and printing
    // comes last, when the members are filled.
    EXPECT_EQ(gravacao->chamadas, (QStringList{u"DocumentosCobranca.Clear"_s, u"DocumentosCobranca.Add"_s,
                                               u"MascaraNossoNumero"_s, u"ImprimeBoletosSemPreview"_s}));
    // A title printed by the component leaves no stored boleto row, unlike the ordinary titles in
    // the mixed runs below.
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 0);
}

// Each case: what it changes, and the golden record's lines that change with it.
TEST_F(ComponenteBoletoTest, WhatTheComponentIsGivenPerCase)
{
    // prepara changes the database, ajusta the engine object. trocas holds the lines that must
    // differ from the golden record; when it is empty, as for the unknown person type, the record
    // must come out unchanged.
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        QStringList trocas;
        // The default lets a case that changes only data leave this out.
        std::function<void(MotorBoleto&)> ajusta = {};
    };
    const Caso casos[] = {
        {"banco com recibo HTML",
         [this] { exec(u"update korva_fin.banco set html_boleto_cobrebemx = '<p>Recibo 341</p>'"_s); },
         {u"Impresso.LayoutBoleto=PadraoReciboPersonalizado\nImpresso.HTMLReciboPersonalizado=<p>Recibo 341</p>"_s}},
        {"pasta com separador",
         [this] { exec(u"update korva_fin.parametros set caminho_imagens_cobrebemx = 'D:\\Boletos\\'"_s); },
         {u"Impresso.CaminhoImagensCodigoBarras=D:\\Boletos\\"_s, u"Impresso.ArquivoLogotipo=D:\\Boletos\\BannerCBX.gif"_s}},
        {"pessoa física", [this] { exec(u"update korva_fin.cliente set tipo_pessoa = 'F'"_s); },
         {u"CNPJSacado=<não escrito>"_s, u"CPFSacado=11444777000161"_s}},
        {"tipo desconhecido", [this] { exec(u"update korva_fin.cliente set tipo_pessoa = 'X'"_s); }, {}},
        {"juros METODO_C: o percentual fica", [] {},
         {u"ValorJurosDiaAtraso=<não escrito>"_s, u"PercentualJurosDiaAtraso=0.50"_s},
         [](MotorBoleto& m) { m.Calculo_Mora = u"METODO_C"_s; }},
        {"multa METODO_A", [] {}, {u"valorMultaAtraso=<não escrito>"_s, u"PercentualMultaAtraso=2.00"_s},
         [](MotorBoleto& m) { m.Calculo_Multa = u"METODO_A"_s; }},
        {"sem desconto pelos parâmetros",
         [this] { exec(u"update korva_ven.parametros set desconto_abatimento_boleto = 0"_s); },
         {u"ValorDesconto=0.00"_s}},
        {"abatimento já na observação", [] {}, {u"ValorDesconto=0.00"_s},
         [](MotorBoleto& m) { m.ObservacaoValorAbatimento = 1; }},
        {"sem vencimento", [this] { exec(u"update korva_fin.titulo_receber set data_vencimento = null"_s); },
         {u"DataVencimento=<não escrito>"_s}},
        {"nosso número longo: o componente não calcula o dígito", [this] {
             // With these eleven digits the number passes through as it is, and the check-digit
             // member must stay unwritten, which the record tells apart from a written false.
             exec(u"update korva_fin.titulo_receber set numero_titulo_banco = '12345678901'"_s);
         },
         {u"NossoNumero=12345678901"_s, u"CalculaDacNossoNumero=<não escrito>"_s}},
        // The amounts in reais at the data base's 5,12; the fine stays the percentage it is.
        {"título em dólar", [this] {
             // The rebate of 12.50 becomes 12.50 x 5.12 = 64.00. At the same rate 7680.00 stands
             // for 1500.00 and 2.56 for 0.50. The index and its quote stay in the tables after the
             // case, but only a title with codigo_indice = 2 uses them, and that title is deleted
             // before any further case.
             exec(u"insert into korva_fin.indice (codigo_indice, descricao) values (2, 'Dolar')"_s);
             exec(u"insert into korva_fin.cotacao_indice (codigo_indice, data, valor) "
                  "values (2, to_date('18/04/2025', 'dd/mm/yyyy'), 5.12)"_s);
             exec(u"update korva_fin.titulo_receber set codigo_indice = 2"_s);
         },
         {u"ValorDocumento=7680.00"_s, u"ValorJurosDiaAtraso=2.56"_s, u"ValorDesconto=64.00"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same rows, so none depends on what an earlier one changed. A
        // new case that alters another column needs its reset added here.
        exec(u"delete from korva_fin.titulo_receber"_s);
        // The number counter goes back too, or later cases would draw another number than the
        // golden record holds.
        exec(u"update korva_fin.conta_corrente set numero_boleto = 0"_s);
        exec(u"update korva_fin.banco set html_boleto_cobrebemx = null"_s);
        exec(u"update korva_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Img'"_s);
        exec(u"update korva_fin.cliente set tipo_pessoa = 'J'"_s);
        exec(u"update korva_ven.parametros set desconto_abatimento_boleto = 1"_s);
        addTitulo(1, u"id_especie_cobranca = 5"_s);
        abatimento(); // the deleted title took its instruction with it
        lista({1});
        // Has to follow the resets, which would undo it, and addTitulo, since several cases update
        // the title's own row.
        c.prepara();
        // One entry may hold several lines: the HTML receipt case gives two in one string. Joining
        // and splitting again makes each line its own replacement, and SkipEmptyParts turns an
        // empty trocas into an empty list.
        EXPECT_EQ(registro(c.ajusta).toStdString(),
                  golden(c.trocas.join(u'\n').split(u'\n', Qt::SkipEmptyParts)).toStdString());
    }
}

// The observation comes from the current title's correspondent bank, not from the previous title's.
TEST_F(ComponenteBoletoTest, TheCorrespondentBankIsTheCurrentTitles)
{
    exec(u"insert into korva_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, sequencial_conta_corrente, "
         "observacao_boleto) values (237, 'Bradesco', 'B', null, 'Correspondente 237 <codigo cliente>.')"_s);
    // Title 1 is an ordinary one with no correspondent bank set here, and it runs first, so a bank
    // kept over from it would show in title 2's text.
    addTitulo(1);
    addTitulo(2, u"id_especie_cobranca = 5, banco_correspondente = 237"_s);
    lista({1, 2});
    const QString r = registro();
    // The placeholder is replaced by the client code 77. A text starting with "Banco 341" would
    // mean the wrong bank was read.
    EXPECT_TRUE(r.contains(u"InstrucoesCaixa=Correspondente 237 77.\n"_s)) << r.toStdString();
    // The one stored row belongs to title 1; title 2 went to the component.
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 1);
}

// Password and user name of the mail defaults come from the environment only, the password also from
// a private file.
TEST_F(ComponenteBoletoTest, MailCredentialsComeFromTheEnvironment)
{
    addTitulo(1, u"id_especie_cobranca = 5"_s);
    lista({1});
    qputenv("KORVA_BOLETO_SMTP_USUARIO", "boletos");
    qputenv("KORVA_BOLETO_SMTP_SENHA", "s3nha");
    EXPECT_EQ(registro().toStdString(),
              golden({u"Email.SMTP.Usuario=boletos"_s, u"Email.SMTP.Senha=s3nha"_s}).toStdString());

    // The direct variable is removed so that the file is the only source of the password. The user
    // name stays set, which is why it is expected again below.
    qunsetenv("KORVA_BOLETO_SMTP_SENHA");
    const QString arquivo = temp.filePath(u"senha-smtp"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line break is not part of the password: the record must show "do-arquivo" without it.
    f.write("do-arquivo\n");
    f.close();
    // Readable by its owner only, the condition under which the engine accepts the file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("KORVA_BOLETO_SMTP_SENHA_FILE", arquivo.toLocal8Bit());
    // The first run worked on this same title, so the counter and the title's number are put back,
    // and the second run has to give the golden number again.
    exec(u"update korva_fin.conta_corrente set numero_boleto = 0"_s);
    exec(u"update korva_fin.titulo_receber set numero_titulo_banco = null"_s);
    EXPECT_EQ(registro().toStdString(),
              golden({u"Email.SMTP.Usuario=boletos"_s, u"Email.SMTP.Senha=do-arquivo"_s}).toStdString());

    // The content is the same, but now other users may read the file, and the run must be refused.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // registro() can't serve here: it expects one printed record and a silent end, while this run
    // must raise a message and print nothing.
    auto g = std::make_shared<GravacaoComponente>();
    ComponenteBoletoGravador::Instalado instalado(g);
    MotorBoleto m;
    m.ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false);
        ADD_FAILURE() << "arquivo aberto a outros aceito";
    } catch (const KorvaError& e) {
        EXPECT_TRUE(e.message().contains(u"pode ser lido por outros usuários"_s)) << e.message().toStdString();
        // The message may name the problem but must not carry the file's content.
        EXPECT_FALSE(e.message().contains(u"do-arquivo"_s));
    }
    EXPECT_TRUE(g->impressoes.isEmpty());
}

// The image-folder and our-number messages, raised or shown as the caller chose; nothing is printed.
TEST_F(ComponenteBoletoTest, MessagesInBothFailureForms)
{
    // The two texts are kept apart because they can differ: for the missing image folder the
    // dialog text ends in an extra space.
    struct Caso
    {
        const char* nome;
        QString ajuste;
        QString excecao;
        QString dialogo;
    };
    const Caso casos[] = {
        {"sem pasta de imagens", u"update korva_fin.parametros set caminho_imagens_cobrebemx = null"_s,
         u"É necessário informar o caminho das imagens nos Parâmetros Financeiro!"_s,
         u"É necessário informar o caminho das imagens nos Parâmetros Financeiro! "_s},
        {"nosso número zero", u"update korva_fin.titulo_receber set numero_titulo_banco = '0000000'"_s,
         // The column keeps the number, so the text is the number read back.
         u"Nosso Número em branco ou Inválido (0)"_s, u"Nosso Número em branco ou Inválido (0)"_s},
    };
    for (const Caso& c : casos) {
        for (const bool pelaTela : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (pelaTela ? " (exceção)" : " (diálogo)"));
            exec(u"delete from korva_fin.titulo_receber"_s);
            exec(u"update korva_fin.parametros set caminho_imagens_cobrebemx = 'C:\\Img'"_s);
            addTitulo(1, u"id_especie_cobranca = 5"_s);
            lista({1});
            // Applied after the title exists, since the second case updates that title's row, and
            // after the folder was reset for this pass.
            exec(c.ajuste);
            auto g = std::make_shared<GravacaoComponente>();
            ComponenteBoletoGravador::Instalado instalado(g);
            MotorBoleto m;
            m.ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
            // The list of shown dialogs grows over the passes, so each pass compares with the
            // count it started from.
            const auto vistos = dialogs.shown().size();
            if (pelaTela) {
                try {
                    m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false);
                    ADD_FAILURE() << "sem falha";
                } catch (const KorvaError& e) {
                    EXPECT_EQ(e.message(), c.excecao);
                }
                // In the raised form the message must not appear as a dialog as well.
                EXPECT_EQ(dialogs.shown().size(), vistos);
            } else {
                // The answer is queued before the run because the dialog opens inside GerarBoleto,
                // which goes on only once it has one.
                dialogs.queue(DialogButton::Ok);
                EXPECT_THROW(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false),
                             SilentAbort);
                // A fatal check, since last() below needs at least one entry in the list.
                ASSERT_EQ(dialogs.shown().size(), vistos + 1);
                EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
                EXPECT_EQ(dialogs.shown().last().text, c.dialogo);
            }
            EXPECT_TRUE(g->impressoes.isEmpty());
        }
    }
}

// Without the component installed, a run of three titles whose second uses it: the first is stored,
// the run ends with the component's message in the caller's form, the third is untouched and no batch
// is printed.
TEST_F(ComponenteBoletoTest, WithoutTheComponentTheRunEndsAtItsTitleWithItsMessage)
{
    for (const bool pelaTela : {true, false}) {
        SCOPED_TRACE(pelaTela ? "exceção" : "diálogo");
        // Both passes start with no stored rows, because the check at the end expects exactly one,
        // for title 1.
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        exec(u"delete from korva_fin.titulo_receber"_s);
        addTitulo(1);
        addTitulo(2, u"id_especie_cobranca = 5"_s);
        addTitulo(3);
        lista({1, 2, 3});
        // Print requests left from the first pass would break the check that this run made none.
        shell.pedidos.clear();
        // No Instalado is created in this test, so the engine finds no factory when it reaches
        // title 2.
        MotorBoleto m;
        m.ImpressaoBoletoPelaTelaTituloReceber = pelaTela;
        const auto vistos = dialogs.shown().size();
        if (pelaTela) {
            try {
                m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false);
                ADD_FAILURE() << "sem falha";
            } catch (const KorvaError& e) {
                EXPECT_EQ(e.message(), ComponenteBoleto::mensagemNaoInstalado());
            }
            EXPECT_EQ(dialogs.shown().size(), vistos);
        } else {
            dialogs.queue(DialogButton::Ok);
            EXPECT_THROW(m.GerarBoleto(u"M"_s, u"V"_s, 0, QDate(2025, 4, 20), QString(), false, false, false),
                         SilentAbort);
            ASSERT_EQ(dialogs.shown().size(), vistos + 1);
            // The wording is spelt out here instead of taken from mensagemNaoInstalado(), so a
            // change to the text the user sees makes the test fail.
            EXPECT_EQ(dialogs.shown().last().text,
                      u"O componente de boletos de terceiros não está instalado neste computador."_s);
        }
        // Title 1 stays stored although the run ended with a failure, and title 2 leaves nothing.
        EXPECT_EQ(rows(u"select sequencial_titulo_receber from korva_fin.titulo_receber_boleto"_s),
                  (QList<QVariantList>{{1}}));
        // A bank number here would mean that the engine had gone on to title 3 after the failure.
        EXPECT_TRUE(scalar(u"select numero_titulo_banco from korva_fin.titulo_receber where sequencial_titulo_receber = 3"_s)
                        .isNull());
        EXPECT_TRUE(shell.pedidos.empty());
    }
}

} // namespace
