// The boleto service client against the stand-in service on the loopback address: what each request
// carries, how each answer is taken (ids and remittance type written, boletos stored, warnings), the
// waits asked, and that the token and plain HTTP away from this machine never leak; and a title in
// another currency issued through the issue dialog, registered in reais.
#include "boleto-issuing/ClienteWSBoleto.h"
#include "boleto-issuing/TF_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto-issuing/WSBoletoSql.h"
#include "dbserver/ServerClock.h"
#include "framework/shell/PastaTemporariaPrivada.h"
#include "hostsim/servico/ServicoBoletoSimulado.h"
#include "platform/core/Clock.h"
#include "platform/core/Wait.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/boleto_issuing/GeracaoBoletoTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One constant feeds the environment variable, the expected header and the searches that look for
// the token in messages.
const QString kToken = u"0123456789abcdef0123456789ABCDEF"_s;

// Fixture that points the client's settings at a simulated service on this machine, with a fixed
// clock and a waiter that records the waits asked. Titles 1 and 2 are ready to be registered; the
// helpers open the datasets the client takes and read back what it stored and requested.
class ClienteWSBoleto : public GeracaoBoletoTest
{
protected:
    void SetUp() override
    {
        GeracaoBoletoTest::SetUp();
        // qgetenv returns a null array when the variable is not set, which TearDown uses to tell
        // an unset variable from an empty one.
        tokenAnterior = qgetenv("KORVA_BOLETO_WS_TOKEN");
        qputenv("KORVA_BOLETO_WS_TOKEN", kToken.toLatin1());
        setWaiterForTesting(&espera);
        setClockForTesting(&relogio);
        // The service must be listening before its address is written to the settings below.
        ASSERT_TRUE(servico.escuta());
        configura(u"BOLETO_WS_ENDERECO"_s, servico.endereco());
        configura(u"BOLETO_WS_ENDERECO_IMPRESSAO"_s, servico.endereco());
        configura(u"BOLETO_WS_CNPJ_SH"_s, u"11222333000181"_s);
        configura(u"BOLETO_WS_CNPJ_CEDENTE"_s, u"12345678000195"_s);
        // The observation mixes the cases the message lines must handle: accents, tags with and
        // without a value, and a last piece without a full stop.
        exec(u"update korva_fin.conta_corrente set tipo_remessa = 'PM', tipo_impressao_plugboleto = '1', "
             "utiliza_observacao_boleto = 1, observacao_boleto = :obs where sequencial_conta_corrente = 10"_s,
             {{u"obs"_s, u"Não receber após <dias protesto>. Nota <numero nota>; cliente <codigo cliente>. Fim"_s}});
        // Only title 1 has protest days; they fill the protest tag of the observation.
        addTitulo(1, u"numero_titulo_banco = 501, dias_protesto = 5"_s);
        addTitulo(2, u"numero_titulo_banco = 502"_s);
    }
    void TearDown() override
    {
        // Both globals point at members of this fixture, so they are reset before those members
        // are destroyed.
        setWaiterForTesting(nullptr);
        setClockForTesting(nullptr);
        if (tokenAnterior.isNull())
            qunsetenv("KORVA_BOLETO_WS_TOKEN");
        else
            qputenv("KORVA_BOLETO_WS_TOKEN", tokenAnterior);
        GeracaoBoletoTest::TearDown();
    }
    // Deleting first makes this a replacement, so a test can change a setting that SetUp has
    // already written.
    void configura(const QString& nome, const QString& valor)
    {
        exec(u"delete from sys.settings where name = :n"_s, {{u"n"_s, nome}});
        exec(u"insert into sys.settings (name, value) values (:n, :v)"_s, {{u"n"_s, nome}, {u"v"_s, valor}});
    }
    // The registration dataset of one title, already open. Value option 0 stands for the document
    // value, and the data base is the fixed clock's 14/03/2025.
    std::unique_ptr<Query> boletos(int titulo)
    {
        auto q = std::make_unique<Query>(&db);
        SqlWSBoleto::PreparaBoletoTitulo(*q, false);
        q->ParamByName(u"TITULO_RECEBER"_s).setAsInteger(titulo);
        q->ParamByName(u"OPCAO_VALOR"_s).setAsInteger(0);
        q->ParamByName(u"DATA_BASE"_s).setAsDateTime(relogio.now());
        q->Open();
        return q;
    }
    // Only the SQL is set; unlike the datasets of boletos and ids, this one is handed over closed.
    std::unique_ptr<Query> observacao()
    {
        auto q = std::make_unique<Query>(&db);
        q->SQL.setText(SqlWSBoleto::ObservacaoBanco());
        return q;
    }
    // The row the print calls work from. It is opened here, so changes to the title must be made
    // before the call.
    std::unique_ptr<Query> ids(int titulo)
    {
        auto q = std::make_unique<Query>(&db);
        q->SQL.setText(QString::fromUtf8(SqlWSBoleto::kIdsTitulo));
        q->ParamByName(u"TITULO_RECEBER"_s).setAsInteger(titulo);
        q->Open();
        return q;
    }
    // Registers one title. With a log widget, part of the outcome is written there instead of
    // being shown in dialogs.
    void registra(int titulo, QTextEdit* log = nullptr)
    {
        auto b = boletos(titulo);
        auto o = observacao();
        RegistraBoletosWSBoleto(*b, *o, log);
    }
    // Answers are queued ahead, so this must be called before the action that shows the dialogs.
    void ok(int vezes = 1)
    {
        for (int i = 0; i < vezes; ++i)
            dialogs.queue(DialogButton::Ok);
    }
    // Ordered by the row's key, so that last() is the boleto stored most recently.
    QList<QVariantList> linhasBoleto()
    {
        return rows(u"select sequencial_titulo_receber, nome_arquivo, origem, valor_boleto, justificativa, "
                    "boleto_impresso from korva_fin.titulo_receber_boleto order by id_titulo_receber_boleto"_s);
    }
    // Each request as method, space and path with its query, in the order the service received
    // them.
    QStringList rotas() const
    {
        QStringList r;
        for (const auto& p : servico.pedidos())
            r << p.metodo + u' ' + p.caminho;
        return r;
    }

    ServicoBoletoSimulado servico;
    RecordingWaiter espera;
    // The fixed date shows up in stored file names, such as pb_14-03-2025_ID-7.pdf, and as the
    // default data base.
    FixedClock relogio{QDateTime(QDate(2025, 3, 14), QTime(9, 0))};
    QByteArray tokenAnterior;
};

TEST_F(ClienteWSBoleto, RegistrationRequestCarriesHeadersAndTheTitleMapping)
{
    // Accented letters in the customer's name make the body's encoding visible: in Latin-1 each
    // one is a single byte, as in the escapes compared below.
    exec(u"update korva_fin.cliente set razao_social = 'Agropecuária São João' where codigo_cliente = 77"_s);
    registra(1);
    ASSERT_EQ(servico.pedidos().size(), 1);
    const auto& p = servico.pedidos().at(0);
    EXPECT_EQ(p.metodo, u"POST"_s);
    EXPECT_EQ(p.caminho, u"/api/v1/boletos/lote"_s);
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/json");
    EXPECT_EQ(p.cabecalhos.value("cnpj-sh"), "11222333000181");
    EXPECT_EQ(p.cabecalhos.value("token-sh"), kToken.toLatin1());
    EXPECT_EQ(p.cabecalhos.value("cnpj-cedente"), "12345678000195");
    // One title per request, inside an array; Latin-1 text.
    EXPECT_TRUE(p.corpo.contains("\"SacadoNome\":\"Agropecu\xe1ria S\xe3o Jo\xe3o\"")) << p.corpo.toStdString();
    // QJsonDocument reads UTF-8 only, so the Latin-1 body is decoded and encoded again before it
    // is parsed.
    const QJsonArray corpo = QJsonDocument::fromJson(QString::fromLatin1(p.corpo).toUtf8()).array();
    ASSERT_EQ(corpo.size(), 1);
    const QJsonObject t = corpo.at(0).toObject();
    EXPECT_EQ(t.size(), 60); // 58 mapped fields and two message lines
    EXPECT_EQ(t.value(u"TituloValor"_s), u"1.500,00"_s);
    EXPECT_EQ(t.value(u"TituloDataVencimento"_s), u"10/04/2025"_s);
    EXPECT_EQ(t.value(u"TituloDataEmissao"_s), u"10/03/2025"_s);
    EXPECT_EQ(t.value(u"CedenteConvenioNumero"_s), u"3"_s); // the species id, as the service is fed
    EXPECT_EQ(t.value(u"CedenteContaNumero"_s), u"12345"_s);
    EXPECT_EQ(t.value(u"CedenteContaCodigoBanco"_s), u"341"_s);
    EXPECT_EQ(t.value(u"TituloNossoNumero"_s), u"501"_s);
    EXPECT_EQ(t.value(u"SacadoCPFCNPJ"_s), u"11444777000161"_s);
    EXPECT_EQ(t.value(u"SacadoEnderecoPais"_s), u"Brasil"_s);
    EXPECT_EQ(t.value(u"TituloPrazoProtesto"_s), u"5"_s);
    EXPECT_EQ(t.value(u"SacadoTelefone"_s), u""_s);
    // The observation is split at its full stops. In the first piece the accents are gone and the
    // protest tag has become a sentence built from the title's 5 days.
    EXPECT_EQ(t.value(u"TituloMensagem01"_s), u"Nao receber apos Sujeito a Protesto apos 5 dias do Vencimento."_s);
    // The title has no invoice, so its tag is replaced by nothing and the text around it stays,
    // space included.
    EXPECT_EQ(t.value(u"TituloMensagem02"_s), u"Nota ; cliente 77."_s);
    EXPECT_FALSE(t.contains(u"TituloMensagem03"_s)); // "Fim" has no full stop
}

TEST_F(ClienteWSBoleto, ObservationTagsBecomeMessageLines)
{
    exec(u"insert into korva_ven.pedido (sequencial_pedido, numero_pedido) values (5, 4471)"_s);
    // The order number reaches the message through this link between title 1 and order 5.
    exec(u"insert into korva_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) "
         "values (1, 5)"_s);
    exec(u"update korva_fin.titulo_receber set codigo_representante = 12 where sequencial_titulo_receber = 1"_s);
    struct Caso
    {
        QString observacao;
        QStringList linhas;
    };
    // The fine of 30,00 is 2 % of the title's 1.500,00. Tags without a value, such as the
    // abatement and the invoice here, leave an empty place but keep the line.
    const Caso casos[] = {
        {u"Pedido <numero pedido> do agente <codigo agente>. Multa R$ <valor_multa>."_s,
         {u"Pedido 4471 do agente 12."_s, u"Multa R$ 30,00."_s}},
        {u"Abatimento:<valor abatimento>. Protesto: <dias protesto>."_s, {u"Abatimento:."_s,
                                                                           u"Protesto: Sujeito a Protesto apos 5 dias do Vencimento."_s}},
        {u"Cliente <codigo cliente>, nota <numero nota>: ação."_s, {u"Cliente 77, nota : acao."_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao.toStdString());
        exec(u"update korva_fin.conta_corrente set observacao_boleto = :o where sequencial_conta_corrente = 10"_s,
             {{u"o"_s, c.observacao}});
        auto b = boletos(1);
        auto o = observacao();
        // The text is built directly and nothing is sent, so the expected lines can be checked
        // without reading the service's requests.
        const QJsonObject t = QJsonDocument::fromJson(MontaJSONTituloWSBoleto(*b, *o).toUtf8()).array().at(0).toObject();
        QStringList linhas;
        // The field number is padded to two digits, TituloMensagem01 to 08. Absent fields are
        // skipped, so linhas holds just the lines that exist.
        for (int i = 1; i <= 8; ++i)
            if (t.contains(u"TituloMensagem%1"_s.arg(i, 2, 10, QChar(u'0'))))
                linhas << t.value(u"TituloMensagem%1"_s.arg(i, 2, 10, QChar(u'0'))).toString();
        EXPECT_EQ(linhas, c.linhas);
    }
}

TEST_F(ClienteWSBoleto, BoletoDataSetOfOneTitleAndItsCollectionOnlyVariant)
{
    addTitulo(3, u"id_especie_cobranca = 4, id_integracao_plugboleto = 'ID-3'"_s); // a species of type "CA"
    // The same title is asked for twice: the full dataset returns it, while the collection-only
    // variant leaves it out because of its species.
    for (const bool soCobranca : {false, true}) {
        SCOPED_TRACE(soCobranca);
        Query q(&db);
        SqlWSBoleto::PreparaBoletoTitulo(q, soCobranca);
        q.ParamByName(u"TITULO_RECEBER"_s).setAsInteger(3);
        q.ParamByName(u"OPCAO_VALOR"_s).setAsInteger(0);
        q.ParamByName(u"DATA_BASE"_s).setAsDateTime(relogio.now());
        q.Open();
        ASSERT_EQ(q.RecordCount(), soCobranca ? 0 : 1);
        if (soCobranca)
            continue;
        EXPECT_EQ(q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(), 3);
        EXPECT_EQ(q.FieldByName(u"SACADOENDERECOPAIS"_s).AsString(), u"Brasil"_s);
        EXPECT_EQ(q.FieldByName(u"ID_INTEGRACAO_PLUGBOLETO"_s).AsString(), u"ID-3"_s);
        EXPECT_EQ(q.FieldByName(u"TIPO_IMPRESSAO_PLUGBOLETO"_s).AsInteger(), 1);
        EXPECT_EQ(q.FieldByName(u"DATA_VENCIMENTO"_s).AsString(), u"10/04/2025"_s);
        // FindField returns null for a column that does not exist, where the check needs absence
        // and not an empty value.
        for (const char* ausente : {"DATA_PROTESTO", "SACADOR_AVALISTA_CNPJ", "NOSSO_NUMERO_INI", "SITUACAO_APROVACAO",
                                    "NOME_BENEFICIARIO", "PREFIXO_BOLETO", "FLAG_MENSAGEM"})
            EXPECT_EQ(q.FindField(QString::fromLatin1(ausente)), nullptr) << ausente;
    }
    // The smaller dataset used for printing must carry the same service id and print type as the
    // registration dataset.
    auto i = ids(3);
    EXPECT_EQ(i->FieldByName(u"VALOR"_s).AsFloat(), 1500.0);
    EXPECT_EQ(i->FieldByName(u"ID_INTEGRACAO_PLUGBOLETO"_s).AsString(), u"ID-3"_s);
    EXPECT_EQ(i->FieldByName(u"TIPO_IMPRESSAO_PLUGBOLETO"_s).AsInteger(), 1);
}

TEST_F(ClienteWSBoleto, RegistrationAnswersAndTheirEffects)
{
    // One answer of the service and everything it may change: the two columns written to the
    // title, the dialogs shown and the text of the log. Each case checks all of them, so an effect
    // that should not happen is caught as well.
    struct Caso
    {
        const char* nome;
        ServicoBoletoSimulado::Registro registro;
        int status;
        bool comLog;
        QVariantList gravado; // ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA
        QStringList dialogos;
        QString log;
    };
    // The leading blank is part of the message, as texts are compared exactly.
    const QString aviso400 = u" Boleto 501 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco "
                             "e/ou Cedente Convenio Número. Campos Obrigatórios."_s;
    const QString aviso403 = u" Boleto 501 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "_s;
    using R = ServicoBoletoSimulado::Registro;
    const QVariantList nada{QVariant(), QVariant()};
    // Only an answer with an id writes to the title. A 400 shows the service's answer and the
    // warning without a log, but the warning alone with one; a 403 moves from the dialog to the
    // log entirely; 401 and 404 leave no trace in either.
    const Caso casos[] = {
        {"200 com id", R::ComId, 200, true, {u"ID-1"_s, u"PM"_s}, {},
         u"Boleto com título nosso número 501 foi incluído."_s},
        {"200 com _sucesso vazio", R::SucessoVazio, 200, false, nada, {}, {}},
        {"200 com _falha, no log", R::Erro, 200, true, nada, {}, u"Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF/CNPJ inválido\""_s},
        {"400 sem log", R::ComId, 400, false, nada, {u"{\"_mensagem\":\"Requisição recusada (400)\",\"_status\":\"erro\"}"_s, aviso400}, {}},
        {"400 com log", R::ComId, 400, true, nada, {aviso400},
         u"Boleto com o título nosso número 501 não foi incluído. \nVerifique os campos Cedente Conta Número, Cedente "
         "Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "_s},
        {"403 sem log", R::ComId, 403, false, nada, {aviso403}, {}},
        {"403 com log", R::ComId, 403, true, nada, {},
         u"Boleto com título nosso número 501 não foi incluído.\nNúmero do Banco, Conta e/ou Dígito Verificador Inválidos. "_s},
        {"401 ignorado", R::ComId, 401, true, nada, {}, {}},
        {"404 ignorado", R::ComId, 404, false, nada, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = null, tipo_remessa = null"_s);
        // The list of shown dialogs grows over the whole test, so each case compares only those
        // after this mark.
        const qsizetype antes = dialogs.shown().size();
        servico.registro = c.registro;
        if (c.status != 200)
            servico.statusForcado.insert(u"POST /api/v1/boletos/lote"_s, c.status);
        // Exactly as many answers are queued as dialogs are expected. The check for unused answers
        // at the end fails when one of them was not shown.
        ok(int(c.dialogos.size()));
        QTextEdit log;
        registra(1, c.comLog ? &log : nullptr);
        EXPECT_EQ(rows(u"select id_integracao_plugboleto, tipo_remessa from korva_fin.titulo_receber "
                       "where sequencial_titulo_receber = 1"_s)
                      .value(0),
                  c.gravado);
        EXPECT_EQ(dialogs.shownTexts().mid(antes), c.dialogos);
        EXPECT_EQ(log.toPlainText(), c.log);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(ClienteWSBoleto, OnePrintStoresTheBoletoByOriginSystem)
{
    exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = 'ID-7' where sequencial_titulo_receber = 1"_s);
    // The origin system decides what is recorded with the boleto, while the type decides whether a
    // row is stored at all.
    struct Caso
    {
        QString sistema;
        QString tipo;
        QVariant origem;
        QVariant justificativa;
        bool grava;
    };
    // FINANCEIRO records origin M and GESTAO_VENDAS origin A, both with the justification; another
    // system leaves the two columns null. The last two cases print without storing, so their
    // origin and justification are not compared.
    const Caso casos[] = {
        {u"FINANCEIRO"_s, u"TITULOS_RECEBER"_s, u"M"_s, u"Pedido do cliente"_s, true},
        {u"GESTAO_VENDAS"_s, u"TITULOS_RECEBER"_s, u"A"_s, u"Pedido do cliente"_s, true},
        {u"OUTRO"_s, u"TITULOS_RECEBER"_s, QVariant(), QVariant(), true},
        {u"FINANCEIRO"_s, u"E-DOC"_s, {}, {}, false}, // a boleto is already stored
        {u"FINANCEIRO"_s, u"CONSULTA"_s, {}, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.sistema + u' ' + c.tipo).toStdString());
        // Requests are cleared for each case, so positions 0, 1 and 2 below are its lookup, its
        // print order and its fetch of the result.
        servico.limpaPedidos();
        const auto antes = linhasBoleto().size();
        auto q = ids(1);
        ImprimeBoletoWSBoleto(*q, relogio.now().date(), c.sistema, c.tipo, u"Pedido do cliente"_s);
        EXPECT_EQ(rotas().mid(0, 2), (QStringList{u"GET /api/v1/boletos?IdIntegracao=ID-7"_s,
                                                  u"POST /api/v1/boletos/impressao/lote"_s}));
        // The protocol's ending is chosen by the service, so only the part before it can be
        // compared.
        EXPECT_TRUE(rotas().value(2).startsWith(u"GET /api/v1/boletos/impressao/lote/PROT-"_s));
        EXPECT_EQ(QJsonDocument::fromJson(servico.pedidos().at(1).corpo).object(),
                  (QJsonObject{{u"TipoImpressao"_s, 1}, {u"Boletos"_s, QJsonArray{u"ID-7"_s}}}));
        // The identification headers must be on every one of the three requests, not just on the
        // one that starts the print.
        for (const auto& p : servico.pedidos()) {
            EXPECT_EQ(p.cabecalhos.value("content-type"), "application/json");
            EXPECT_EQ(p.cabecalhos.value("cnpj-sh"), "11222333000181");
            EXPECT_EQ(p.cabecalhos.value("token-sh"), kToken.toLatin1());
            EXPECT_EQ(p.cabecalhos.value("cnpj-cedente"), "12345678000195");
        }
        const auto linhas = linhasBoleto();
        // Stored rows add up over the cases, so the count is compared with the one taken before
        // the call.
        ASSERT_EQ(linhas.size(), antes + (c.grava ? 1 : 0));
        if (c.grava) {
            const QVariantList& l = linhas.last();
            EXPECT_EQ(l.at(0).toInt(), 1);
            EXPECT_EQ(l.at(1), u"pb_14-03-2025_ID-7.pdf"_s);
            EXPECT_EQ(l.at(2), c.origem);
            EXPECT_EQ(l.at(3).toDouble(), 1500.0);
            EXPECT_EQ(l.at(4), c.justificativa);
            EXPECT_EQ(l.at(5).toByteArray(), servico.pdf);
        }
    }
    // One wait of five seconds per case, five in all: the cases that store nothing still fetch the
    // print from the service.
    EXPECT_EQ(espera.waits(), QList<std::chrono::milliseconds>(5, 5000ms));
    EXPECT_TRUE(arquivosTemporarios().isEmpty());
}

TEST_F(ClienteWSBoleto, EDocStoresOnlyWithoutAStoredBoleto)
{
    exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = 'ID-7' where sequencial_titulo_receber = 1"_s);
    auto q = ids(1);
    ImprimeBoletoWSBoleto(*q, relogio.now().date(), u"FINANCEIRO"_s, u"E-DOC"_s, {});
    // The same call again, now with the first call's row in place, must not add a second one.
    ImprimeBoletoWSBoleto(*q, relogio.now().date(), u"FINANCEIRO"_s, u"E-DOC"_s, {});
    EXPECT_EQ(linhasBoleto().size(), 1);
}

TEST_F(ClienteWSBoleto, OnePrintThatFailsOrHasNothingToPrint)
{
    exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = 'ID-7' where sequencial_titulo_receber = 1"_s);
    // Two dialogs are expected in this order: the general warning, then the reason the service
    // gives for the failure.
    const QStringList avisoFalha{u"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."_s,
                                 servico.motivoFalha};
    struct Caso
    {
        const char* nome;
        std::function<void()> prepara;
        QStringList rotas;
        QStringList dialogos;
    };
    // A failed or rejected situation stops at the first lookup. A failure found only in the answer
    // to the print order causes a second lookup, spelled idIntegracao, before the same two
    // dialogs. The case without an id comes last because it clears the column for good.
    const Caso casos[] = {
        {"FALHA na resposta da impressão",
         [&] { servico.impressaoFalha = true; },
         {u"GET /api/v1/boletos?IdIntegracao=ID-7"_s, u"POST /api/v1/boletos/impressao/lote"_s,
          u"GET /api/v1/boletos?idIntegracao=ID-7"_s},
         avisoFalha},
        {"situação FALHA", [&] { servico.situacoes[u"ID-7"_s] = u"FALHA"_s; },
         {u"GET /api/v1/boletos?IdIntegracao=ID-7"_s}, avisoFalha},
        {"situação rejeitado", [&] { servico.situacoes[u"ID-7"_s] = u"Rejeitado"_s; },
         {u"GET /api/v1/boletos?IdIntegracao=ID-7"_s}, avisoFalha},
        {"_dados vazio", [&] { servico.situacaoVazia = true; }, {u"GET /api/v1/boletos?IdIntegracao=ID-7"_s}, {}},
        {"título sem id",
         [&] { exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = null"_s); }, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servico.limpaPedidos();
        // The simulated service keeps its flags from one case to the next, so they are reset
        // before prepara sets those of this case.
        servico.impressaoFalha = false;
        servico.situacaoVazia = false;
        servico.situacoes.clear();
        c.prepara();
        const qsizetype antes = dialogs.shown().size();
        ok(int(c.dialogos.size()));
        // Opened after prepara, so the dataset already sees the id that the last case removes.
        auto q = ids(1);
        // Cases without a dialog must return normally, with nothing to print. The others show
        // their dialogs and then end in SilentAbort, which the caller has to expect.
        if (c.dialogos.isEmpty())
            ImprimeBoletoWSBoleto(*q, relogio.now().date(), u"FINANCEIRO"_s, u"TITULOS_RECEBER"_s, {});
        else
            EXPECT_THROW(ImprimeBoletoWSBoleto(*q, relogio.now().date(), u"FINANCEIRO"_s, u"TITULOS_RECEBER"_s, {}),
                         SilentAbort);
        EXPECT_EQ(rotas(), c.rotas);
        EXPECT_EQ(dialogs.shownTexts().mid(antes), c.dialogos);
        EXPECT_TRUE(linhasBoleto().isEmpty());
    }
    // No case gets as far as waiting for a finished print.
    EXPECT_TRUE(espera.waits().isEmpty());
}

TEST_F(ClienteWSBoleto, BatchPrintWritesToThePrivateTemporaryFolderAndHandsItToTheShell)
{
    // Titles 1 and 2 become ID-1 and ID-2. Title 3 is added after this update and therefore has no
    // id.
    exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = 'ID-' || sequencial_titulo_receber"_s);
    addTitulo(3); // no id: not asked
    // ID-2 is still part of the lookup, but its failed situation keeps it out of the print order,
    // which lists ID-1 alone.
    servico.situacoes[u"ID-2"_s] = u"FALHA"_s;
    auto q = std::make_unique<Query>(&db);
    // The print type is fixed at 2 in the query, which differs from the account's 1 and so shows
    // that the request takes it from the dataset.
    q->SQL.setText(u"SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, 2 TIPO_IMPRESSAO_PLUGBOLETO "
                   "FROM KORVA_FIN.TITULO_RECEBER T ORDER BY 1"_s);
    const QString arquivo = ImprimeLoteWSBoleto(*q, u"Print"_s);
    EXPECT_EQ(arquivo, QDir(PastaTemporariaPrivada()).filePath(u"LoteBoletosServico.pdf"_s));
    EXPECT_FALSE(QFile::exists(QDir(temp.path()).filePath(u"LoteBoletosServico.pdf"_s))) << "not in the shared folder";
    EXPECT_EQ(rotas().mid(0, 2), (QStringList{u"GET /api/v1/boletos?IdIntegracao=ID-1,ID-2"_s,
                                              u"POST /api/v1/boletos/impressao/lote"_s}));
    EXPECT_EQ(QJsonDocument::fromJson(servico.pedidos().at(1).corpo).object(),
              (QJsonObject{{u"TipoImpressao"_s, 2}, {u"Boletos"_s, QJsonArray{u"ID-1"_s}}}));
    ASSERT_EQ(shell.pedidos.size(), 1u);
    EXPECT_EQ(shell.pedidos[0].verbo, u"print"_s);
    // The shell must have been given the very bytes the service returned, not just a file of the
    // right name.
    EXPECT_EQ(shell.pedidos[0].conteudo, servico.pdf);
    // The batch waits once for six seconds, against the five of a single print.
    EXPECT_EQ(espera.waits(), QList<std::chrono::milliseconds>{6000ms});

    // A folder passed by the caller takes the place of the private one, while the file name stays
    // the same. The second call also reuses the dataset, so the batch must cope with a cursor
    // already moved by the first.
    QTemporaryDir pasta;
    EXPECT_EQ(ImprimeLoteWSBoleto(*q, u"Open"_s, nullptr, pasta.path()),
              QDir(pasta.path()).filePath(u"LoteBoletosServico.pdf"_s));
    EXPECT_EQ(shell.pedidos.back().verbo, u"open"_s);

    servico.situacaoVazia = true;
    servico.limpaPedidos();
    QTextEdit log;
    // When the lookup returns no data the batch ends with an empty path and a line in the log. The
    // single request counted below shows that no print order followed.
    EXPECT_TRUE(ImprimeLoteWSBoleto(*q, u"Open"_s, &log).isEmpty());
    EXPECT_EQ(log.toPlainText(), u"Não foi possível solicitar os Boletos"_s);
    EXPECT_EQ(servico.pedidos().size(), 1);
}

TEST_F(ClienteWSBoleto, BatchPrintErrorStatusesWarn)
{
    exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = 'ID-1' where sequencial_titulo_receber = 1"_s);
    auto q = ids(1);
    // These four statuses share one warning and end in SilentAbort. Inserting under the same route
    // replaces the status of the previous round.
    for (const int status : {400, 401, 403, 404}) {
        SCOPED_TRACE(status);
        const qsizetype antes = dialogs.shown().size();
        servico.statusForcado.insert(u"POST /api/v1/boletos/impressao/lote"_s, status);
        ok();
        EXPECT_THROW(ImprimeLoteWSBoleto(*q, u"Open"_s), SilentAbort);
        EXPECT_EQ(dialogs.shownTexts().mid(antes),
                  QStringList{u"Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "_s});
    }
    servico.statusForcado.insert(u"POST /api/v1/boletos/impressao/lote"_s, 500);
    // A 500 takes another path: no answer is queued, since the call is expected to return an empty
    // path without a dialog.
    EXPECT_TRUE(ImprimeLoteWSBoleto(*q, u"Open"_s).isEmpty());
    EXPECT_TRUE(shell.pedidos.empty());
}

TEST_F(ClienteWSBoleto, PlainHttpAwayFromThisMachineSendsNothing)
{
    struct Caso
    {
        const char* endereco;
        bool aceito;
    };
    // Plain HTTP is refused for another host, even one on a private network. A scheme other than
    // HTTP is refused even on the loopback address, and so is an empty setting.
    const Caso casos[] = {{"http://servico-boletos.example.com", false}, {"http://10.0.0.5:8080", false},
                          {"ftp://127.0.0.1", false},                    {"", false},
                          {"https://servico-boletos.example.com", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        configura(u"BOLETO_WS_ENDERECO"_s, QString::fromLatin1(c.endereco));
        // Creating the client does not yet fail for a refused address, as this line runs for every
        // case outside the try; the error comes when a title is registered.
        const auto http = CriaHTTPWSBoleto();
        if (c.aceito) {
            // Only the address is composed here, so no connection to the host is attempted.
            EXPECT_EQ(http->EnderecoServico(u"/x"_s), QString::fromLatin1(c.endereco) + u"/x"_s);
            continue;
        }
        try {
            registra(1);
            // Reached only when registration did not throw, which fails the test.
            ADD_FAILURE() << "aceito";
        } catch (const KorvaError& e) {
            // The error must name the setting to correct, and must not carry the token.
            EXPECT_TRUE(e.message().contains(u"BOLETO_WS_ENDERECO"_s)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(kToken));
        }
    }
    // Plain HTTP is accepted for the local host name, the IPv6 loopback and a loopback address
    // other than the usual one, so the rule cannot be a comparison with a single text.
    for (const char* local : {"http://localhost:1", "http://[::1]:1", "http://127.0.0.2:1"}) {
        configura(u"BOLETO_WS_ENDERECO"_s, QString::fromLatin1(local));
        EXPECT_EQ(CriaHTTPWSBoleto()->EnderecoServico({}), QString::fromLatin1(local));
    }
    EXPECT_TRUE(servico.pedidos().isEmpty());
}

TEST_F(ClienteWSBoleto, TokenFromAPrivateFileOnly)
{
    // The variable set by SetUp has to go, so that the token can come only from the file.
    qunsetenv("KORVA_BOLETO_WS_TOKEN");
    QFile arquivo(temp.filePath(u"token"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The line break at the end of the file must not become part of the token.
    arquivo.write(kToken.toLatin1() + "\n");
    arquivo.close();
    qputenv("KORVA_BOLETO_WS_TOKEN_FILE", arquivo.fileName().toLocal8Bit());
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TokenWSBoleto(), kToken);
    // The content is unchanged and only read access for others is added, so the refusal comes from
    // the permissions alone.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_THROW(TokenWSBoleto(), KorvaError);
    // TearDown restores only the variable with the token itself, so the one naming the file is
    // removed here. With neither set, the call must throw.
    qunsetenv("KORVA_BOLETO_WS_TOKEN_FILE");
    EXPECT_THROW(TokenWSBoleto(), KorvaError);
}

TEST_F(ClienteWSBoleto, AnUnansweredRequestEndsAtTheTimeLimit)
{
    // A listening socket completes the connection by itself, so the client gets through and then
    // waits for an answer until its limit.
    QTcpServer mudo; // accepts and never answers
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    configura(u"BOLETO_WS_ENDERECO"_s, u"http://127.0.0.1:%1"_s.arg(mudo.serverPort()));
    // The limit is read in seconds. One second keeps the test short, and the same number must
    // appear in the message.
    configura(u"BOLETO_WS_TEMPO_LIMITE"_s, u"1"_s);
    try {
        registra(1);
        ADD_FAILURE() << "sem erro";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"O serviço de boletos não respondeu em 1 s."_s);
    }
    // A request without an answer leaves the title without an id, as if it had not been sent.
    EXPECT_EQ(rows(u"select id_integracao_plugboleto from korva_fin.titulo_receber where sequencial_titulo_receber = 1"_s)
                  .value(0)
                  .value(0),
              QVariant());
}

TEST_F(ClienteWSBoleto, ARefusedConnectionFailsWithoutNamingTheAddress)
{
    // Listening and closing yields a port number that nothing is listening on any more, so the
    // connection is refused.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    configura(u"BOLETO_WS_ENDERECO"_s, u"http://127.0.0.1:%1"_s.arg(porta));
    try {
        registra(1);
        ADD_FAILURE() << "sem erro";
    } catch (const KorvaError& e) {
        // The whole message is compared, so neither the address nor the port can slip into it.
        EXPECT_EQ(e.message(), u"Falha de comunicação com o serviço de boletos (conexão recusada)."_s);
    }
}

TEST_F(ClienteWSBoleto, TheTokenAppearsInNoMessage)
{
    servico.statusForcado.insert(u"POST /api/v1/boletos/lote"_s, 400);
    // A 400 without a log shows two dialogs, the service's own answer and the warning, so two
    // confirmations are needed.
    ok(2);
    registra(1);
    for (const QString& t : dialogs.shownTexts())
        EXPECT_FALSE(t.contains(kToken)) << t.toStdString();
}

// Titles 3 in dollars and 4 in reais of the service's account: 1.250,40 due 10/04/2025 with a 1 % discount
// rate, a 2 % fine, an abatement of 10,00 stated on the boleto and 250,40 received on 12/03, today 14/03. The
// dollar is quoted 5,00 from 01/04 and 5,12 from 18/04.
class ServicoBoletoMoedaEstrangeira : public ClienteWSBoleto
{
protected:
    void SetUp() override
    {
        ClienteWSBoleto::SetUp();
        // The server clock follows the same fixed instant as the client's, so dates taken from
        // either agree on 14/03/2025.
        setServerClockForTesting(&relogio);
        exec(u"insert into korva_fin.indice (codigo_indice, descricao) values (2, 'Dolar')"_s);
        exec(u"insert into korva_fin.cotacao_indice (codigo_indice, data, valor) values "
             "(2, to_date('01/04/2025', 'dd/mm/yyyy'), 5.00), (2, to_date('18/04/2025', 'dd/mm/yyyy'), 5.12)"_s);
        exec(u"insert into korva_fin.instrucao_cobranca (codigo_instrucao_cobranca, campo_modificacao, "
             "tipo_complemento, tipo_modificacao) values (1, 'A', 'N', 'A')"_s);
        // The fine and the abatement are written into the message text, so the requests also show
        // whether amounts inside the text are converted.
        exec(u"update korva_fin.conta_corrente set observacao_boleto = "
             "'Multa de R$ <valor_multa> apos o vencimento.<valor abatimento>.' "
             "where sequencial_conta_corrente = 10"_s);
        // Both titles have the same amounts, receipt and instruction and differ only in the index.
        // Whatever differs between their requests therefore comes from the currency.
        for (const int t : {3, 4}) {
            addTitulo(t, u"valor = 1250.40, desconto = 1, sequencial_conta_corrente = 10"_s
                             + (t == 3 ? u", codigo_indice = 2"_s : QString()));
            // Receiving 250,40 of 1.250,40 leaves a round 1.000,00 open.
            exec(u"insert into korva_fin.recebimento_titulo (sequencial_titulo_receber, data, valor_bruto) "
                 "values (:t, to_date('12/03/2025', 'dd/mm/yyyy'), 250.40)"_s,
                 {{u"t"_s, t}});
            exec(u"insert into korva_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
                 "sequencial_titulo_receber, complemento) values (:t, 1, :t, '10,00')"_s,
                 {{u"t"_s, t}});
        }
    }
    void TearDown() override
    {
        // The clock is a member of the fixture, so the global is reset before it is destroyed.
        setServerClockForTesting(nullptr);
        ClienteWSBoleto::TearDown();
    }

    /// The issue dialog of the title, viewed with the value option on the data base.
    void emite(int titulo, int opcao, const QDate& base)
    {
        TF_Titulo_Receber_Novo_Detalhe_Boleto w;
        w.setSequencialTitulo(titulo);
        w.FormShow();
        // The option and the date are set after FormShow, so nothing the form loads on opening can
        // replace them.
        w.rdgValorDocumento->setItemIndex(opcao);
        w.edtDataBase->setDate(base);
        w.mmJustificativa->setPlainText(u"boleto registrado no serviço"_s);
        w.B_Visualiza->Click();
    }
    /// The titles the registration requests carried.
    QList<QJsonObject> registrados() const
    {
        // Print and lookup requests are passed over. Each body is an array in Latin-1, so it is
        // decoded first and its objects are added one by one.
        QList<QJsonObject> r;
        for (const auto& p : servico.pedidos())
            if (p.caminho == u"/api/v1/boletos/lote")
                for (const QJsonValue& t : QJsonDocument::fromJson(QString::fromLatin1(p.corpo).toUtf8()).array())
                    r << t.toObject();
        return r;
    }
};

TEST_F(ServicoBoletoMoedaEstrangeira, TheRequestCarriesReaisAtTheDataBasesQuotation)
{
    // The data base lies two days after the second quotation, so the latest one on or before the
    // date must be taken: 5,12, and neither the earlier 5,00 nor an error for a day without its
    // own.
    const QDate base(2025, 4, 20); // quoted 5,12 on 18/04
    struct Caso
    {
        const char* nome;
        int titulo;
        int opcao;
        QString valor;      // TituloValor
        QString multa;      // 2 % of the document value
        QString abatimento;
        double valorBoleto; // the stored row: the document value
    };
    // The option changes only the amount sent. The fine, the abatement and the stored amount keep
    // following the document value: 2 % of 6.402,05 is 128,04 and 10,00 × 5,12 is 51,20, whichever
    // option is chosen.
    const Caso casos[] = {
        // US$ 1.250,40 × 5,12 = R$ 6.402,05; the fine and the abatement converted with it.
        {"dólar, valor do documento", 3, 0, u"6.402,05"_s, u"128,04"_s, u"51,20"_s, 6402.05},
        // US$ 1.000,00 open on the data base.
        {"dólar, valor aberto", 3, 1, u"5.120,00"_s, u"128,04"_s, u"51,20"_s, 6402.05},
        // US$ 1.000,00 + 25,01 fine + 10 days × 0,50 = US$ 1.030,01 on the data base.
        {"dólar, valor atualizado", 3, 2, u"5.273,65"_s, u"128,04"_s, u"51,20"_s, 6402.05},
        {"real, valor do documento", 4, 0, u"1.250,40"_s, u"25,01"_s, u"10,00"_s, 1250.40},
        {"real, valor aberto", 4, 1, u"1.000,00"_s, u"25,01"_s, u"10,00"_s, 1250.40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stored boletos and ids are cleared so that each case registers anew and leaves exactly
        // one stored row for the join below, which names no title.
        exec(u"delete from korva_fin.titulo_receber_boleto"_s);
        exec(u"update korva_fin.titulo_receber set id_integracao_plugboleto = null"_s);
        servico.limpaPedidos();
        emite(c.titulo, c.opcao, base);
        // Any dialog would mean that the issue was refused or warned about, so its text is printed
        // to explain the failure.
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shownTexts().join(u'\n').toStdString();
        const auto titulos = registrados();
        ASSERT_EQ(titulos.size(), 1);
        const QJsonObject& t = titulos.at(0);
        EXPECT_EQ(t.value(u"TituloValor"_s).toString().toStdString(), c.valor.toStdString());
        EXPECT_EQ(t.value(u"TituloMensagem01"_s).toString().toStdString(),
                  u"Multa de R$ %1 apos o vencimento."_s.arg(c.multa).toStdString());
        EXPECT_EQ(t.value(u"TituloMensagem02"_s).toString().toStdString(),
                  u"Conceder Abatimento de R$%1 sobre o Valor do Titulo."_s.arg(c.abatimento).toStdString());
        // Rates are no amounts: they travel as the title states them.
        EXPECT_EQ(t.value(u"TituloValorDescontoTaxa"_s), u"1"_s);
        // The rates stay 1 and 2 for both currencies; multiplying them by the quotation would turn
        // the 2 % fine into 10,24 %.
        EXPECT_EQ(t.value(u"TituloValorMultaTaxa"_s), u"2"_s);
        // The title has its our-number and the service's id, and its boleto is stored in reais.
        EXPECT_EQ(rows(u"select t.numero_titulo_banco is not null, t.id_integracao_plugboleto is not null, "
                       "t.tipo_remessa, b.valor_boleto from korva_fin.titulo_receber t "
                       "join korva_fin.titulo_receber_boleto b "
                       "on b.sequencial_titulo_receber = t.sequencial_titulo_receber"_s),
                  (QList<QVariantList>{{1, 1, u"PM"_s, c.valorBoleto}}));
    }
}

// 14/03 and 15/03/2025 are before the dollar's first quotation: the dollar title is refused with the
// quotation's message before its our-number is drawn, and the service hears nothing of it, from the dialog
// or from the client called directly; a title in reais needs no quotation.
TEST_F(ServicoBoletoMoedaEstrangeira, WithoutTheDataBasesQuotationNothingIsDrawnSentOrStored)
{
    const QDate base(2025, 3, 15);
    // One answer, for the error dialog the issue is expected to show.
    ok();
    emite(3, 0, base);
    // The message names the day chosen in the dialog, 15/03. The direct call below takes the fixed
    // clock's day as its data base and so names 14/03.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{u"Não há cotação do índice Dolar (2) em 15/03/2025."_s});
    EXPECT_EQ(dialogs.shown().last().kind, DialogKind::Error);
    auto b = boletos(3);
    auto o = observacao();
    // Registering directly passes by the dialog, so the client must refuse the missing quotation
    // on its own.
    try {
        RegistraBoletosWSBoleto(*b, *o);
        ADD_FAILURE() << "registrado sem cotação";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Não há cotação do índice Dolar (2) em 14/03/2025."_s);
    }
    EXPECT_TRUE(servico.pedidos().isEmpty());
    EXPECT_EQ(rowCount(u"korva_fin.titulo_receber_boleto"_s), 0);
    EXPECT_EQ(rows(u"select numero_titulo_banco, id_integracao_plugboleto, tipo_remessa from korva_fin.titulo_receber "
                   "where sequencial_titulo_receber = 3"_s),
              (QList<QVariantList>{{QVariant(), QVariant(), QVariant()}}));
    // The account's counter is still 0: the refusal came before a number was taken, so none is
    // lost.
    EXPECT_EQ(scalar(u"select numero_boleto from korva_fin.conta_corrente"_s).toInt(), 0);
    EXPECT_TRUE(shell.pedidos.empty());

    // The same dialog and date now succeed for the title in reais, which shows that the refusal
    // above is due to the quotation and not to the setup. Its request is the only one the service
    // has received.
    emite(4, 0, base);
    const auto titulos = registrados();
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_EQ(titulos.at(0).value(u"TituloValor"_s), u"1.250,40"_s);
    // The table holds title 4 alone, so the refused attempts left no row behind.
    EXPECT_EQ(rows(u"select sequencial_titulo_receber, valor_boleto from korva_fin.titulo_receber_boleto"_s),
              (QList<QVariantList>{{4, 1250.40}}));
}

} // namespace
