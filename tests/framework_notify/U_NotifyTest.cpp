/*
 * Tests the functions behind the composer without its window: checking addresses, formatting file
 * sizes, filling in tags, validating a list, queuing it and registering new addresses. The helper
 * builds a notification that passes validation, and each test then changes only what it examines.
 * Refusals and failures are reported through dialogs, so their answers are queued before the call.
 * The database tests compare the rows left behind with the ones expected.
 */
#include "framework/notify/U_Notify.h"
#include "tests/framework_notify/NotifyTest.h"

#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Builds a notification with every required field filled. The subject uses its tag in lower case
// and the message in upper case, so one object covers both spellings. The attachment tag is null
// until queuing supplies the file names.
std::unique_ptr<TNotificacoes> notificacao(int idEntidade, const QString& destinatario)
{
    auto n = std::make_unique<TNotificacoes>();
    n->chave = idEntidade;
    n->tabela = u"KORVA_VEN.ENTIDADE"_s;
    n->remetente = u"financeiro@empresa.com.br"_s;
    n->destinatario = destinatario;
    n->assunto = u"Aviso <cliente_razao_social>"_s;
    n->mensagem = u"Prezado <CLIENTE_RAZAO_SOCIAL>, anexos: <LISTA_ANEXO>"_s;
    n->nome = u"Cliente %1"_s.arg(idEntidade);
    n->codigoEmpresa = 1;
    n->idProcesso = 1;
    n->Entidade->idEntidade = idEntidade;
    n->Entidade->adicionarTag(u"<CLIENTE_RAZAO_SOCIAL>"_s, u"Cliente %1"_s.arg(idEntidade));
    n->Entidade->adicionarTag(u"<LISTA_ANEXO>"_s, QVariant());
    return n;
}

// Attaches a file to the notification. An idEntidade of 0 means the file goes to every recipient;
// another value limits it to the entity with that id.
void anexa(TNotificacoes& n, const QString& caminho, int idEntidade)
{
    auto a = std::make_unique<TAnexo>();
    a->nomeArquivo = QFileInfo(caminho).fileName();
    a->caminhoArquivo = caminho;
    a->idEntidade = idEntidade;
    n.ListaAnexos.emplace_back(a->nomeArquivo.toString(), std::move(a));
}

} // namespace

// Covers one address at a time, so a semicolon is refused here although it separates addresses in
// a recipient field. A space inside the name is accepted. Dots are refused at either end and next
// to the at sign, and at least one is needed after it.
TEST(ValidaEmail, RefusesShortMalformedAndAccentedAddresses)
{
    struct Caso { const char* email; bool valido; };
    const Caso casos[] = {
        {"ana@empresa.com", true},       {"ana maria@empresa.com", true}, {"a@b.com", false},
        {"ana.empresa.com", false},      {"ana@x@empresa.com", false},    {"ana@empresacom", false},
        {".ana@empresa.com", false},     {"ana@empresa.com.", false},     {"ana@.empresa.com", false},
        {"ana.@empresa.com", false},     {"conceição@empresa.com", false}, {"ana;b@empresa.com", false},
        {"ana@empresa.com@", false},     {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.email);
        // The table holds UTF-8 bytes, so the accented address must be decoded as UTF-8 to reach
        // the check intact.
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido);
    }
}

// A unit changes only above its limit: 1024 is still bytes and 1048576 is still 1024 Kb. 1536 /
// 1024 gives 1.5, while 2048 / 1024 gives 2 with no decimals. One byte over a gigabyte rounds to
// "1 Gb". Zero leaves the number empty and keeps the unit with its leading space.
TEST(FormataTamanhoArquivo, PicksTheUnitAndDropsZeroDecimals)
{
    // The expected texts use the decimal separator of the current locale, so the test holds under
    // a comma or a point.
    const QString sep = QLocale().decimalPoint();
    struct Caso { qint64 bytes; QString texto; };
    const Caso casos[] = {
        {0, u" bytes"_s},
        {1024, u"1024 bytes"_s},
        {1536, u"1"_s + sep + u"5 Kb"_s},
        {2048, u"2 Kb"_s},
        {1048576, u"1024 Kb"_s},
        {3 * 1048576 + 104858, u"3"_s + sep + u"1 Mb"_s},
        {1073741825, u"1 Gb"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FormataTamanhoArquivo(c.bytes), c.texto);
    }
}

TEST(SubstituiVariavelMensagem, ReplacesEveryCaseAndTheFirstOfEqualTagsWins)
{
    TEntidade e;
    e.adicionarTag(u"<EMPRESA_CNPJ>"_s, u"11.222.333/0001-81"_s);
    // The same tag is registered again with another value, which must not appear in the result.
    e.adicionarTag(u"<EMPRESA_CNPJ>"_s, u"outro"_s);
    EXPECT_EQ(SubstituiVariavelMensagem(e.ListaTags, u"CNPJ <empresa_cnpj> e <EMPRESA_CNPJ>"_s),
              u"CNPJ 11.222.333/0001-81 e 11.222.333/0001-81"_s);
}

TEST_F(NotifyTest, ValidationNamesTheFirstFaultyNotification)
{
    // The member pointer selects the one field to spoil, so every case runs through the same loop
    // with all other fields valid.
    struct Caso { QVariant TNotificacoes::*campo; QString valor; QString aviso; };
    const Caso casos[] = {
        {&TNotificacoes::mensagem, u"  "_s, u"É Necessário Informar uma Mensagem para a Entidade: 7 - Cliente 7!"_s},
        {&TNotificacoes::remetente, {}, u"É Necessário Informar o Remetente para a Entidade: 7 - Cliente 7!"_s},
        {&TNotificacoes::assunto, u""_s, u"É Necessário Informar o Assunto para a Entidade: 7 - Cliente 7!"_s},
        {&TNotificacoes::destinatario, u" "_s, u"É Necessário informar o Email para a Entidade: 7 - Cliente 7!"_s},
        {&TNotificacoes::destinatario, u"ana@empresa.com;"_s, u"Email Inválido para a Entidade: 7 - Cliente 7!"_s},
        {&TNotificacoes::destinatario, u"ana@empresa.com; bia@empresaçã.com"_s, u"Email Inválido para a Entidade: 7 - Cliente 7!"_s},
    };
    // Entity 6 is valid and comes first, which shows that the check passes over it and names
    // entity 7. Blank text counts as missing. In the last case the first address is good and the
    // second is not, so each address in the field has to be checked.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso.toStdString() + " / " + c.valor.toStdString());
        TListaNotificacoes lista;
        lista.emplace_back(u"6"_s, notificacao(6, u"ok@empresa.com"_s));
        auto n = notificacao(7, u"ana@empresa.com"_s);
        (*n).*c.campo = c.valor;
        lista.emplace_back(u"7"_s, std::move(n));
        dialogs->queue(DialogButton::Ok);
        EXPECT_FALSE(validarListaDeEmail(lista));
        // Stops here if no dialog came up, since last() needs a non-empty list.
        ASSERT_FALSE(dialogs->shown().isEmpty());
        EXPECT_EQ(dialogs->shown().last().text, c.aviso);
        EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Warning);
    }
    TListaNotificacoes boa;
    // Spaces after the separator and inside a name do not make a list invalid.
    boa.emplace_back(u"6"_s, notificacao(6, u"ana@empresa.com; bia maria@empresa.com"_s));
    EXPECT_TRUE(validarListaDeEmail(boa));
}

TEST_F(NotifyTest, QueuesEachRecipientWithOnlyTheFilesMeantForIt)
{
    const QString todos = arquivo(u"Boleto.pdf"_s, "PDF-1");
    const QString so8 = arquivo(u"Extrato.txt"_s, "EXTRATO");
    TListaNotificacoes lista;
    // Both notifications carry both files, the second meant only for entity 8. The selection must
    // therefore happen during queuing: one file for 7 and two for 8, three attachment rows in all.
    for (int id : {7, 8}) {
        auto n = notificacao(id, u"c%1@cliente.com.br"_s.arg(id));
        anexa(*n, todos, 0);
        anexa(*n, so8, 8);
        lista.emplace_back(QString::number(id), std::move(n));
    }

    EXPECT_TRUE(notificar(lista));

    const auto notificacoes = rows(u"SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, USUARIO_CRIACAO, TIPO, REMETENTE, "
                                   "DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA "
                                   "FROM KORVA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"_s);
    ASSERT_EQ(notificacoes.size(), 2);
    EXPECT_EQ(notificacoes[0][0].toInt(), 1);
    EXPECT_EQ(notificacoes[0][1].toInt(), 1);
    EXPECT_EQ(notificacoes[0][2].toString(), u"KORVA"_s);
    EXPECT_EQ(notificacoes[0][3].toString(), u"E"_s);
    EXPECT_EQ(notificacoes[0][5].toString(), u"c7@cliente.com.br"_s);
    EXPECT_EQ(notificacoes[0][6].toString(), u"Aviso Cliente 7"_s);
    EXPECT_EQ(notificacoes[0][7].toString(), u"Prezado Cliente 7, anexos: Boleto.pdf"_s);
    EXPECT_EQ(notificacoes[0][8].toInt(), 0);
    EXPECT_EQ(notificacoes[0][9].toString(), u"KORVA_VEN.ENTIDADE"_s);
    EXPECT_EQ(notificacoes[0][10].toString(), u"7"_s);
    // The attachment tag lists only the files this recipient gets, joined by a semicolon and a
    // space.
    EXPECT_EQ(notificacoes[1][7].toString(), u"Prezado Cliente 8, anexos: Boleto.pdf; Extrato.txt"_s);
    // The creation date depends on when the test runs, so only its presence is checked.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE DATA_CRIACAO IS NULL"_s).toInt(), 0);

    const auto anexos = rows(u"SELECT ID_NOTIFICACAO, NOME_ARQUIVO, ANEXO FROM KORVA.NOTIFICACAO_ANEXO "
                             "ORDER BY ID_NOTIFICACAO_ANEXO"_s);
    ASSERT_EQ(anexos.size(), 3);
    EXPECT_EQ(anexos[0][0].toInt(), 1);
    EXPECT_EQ(anexos[0][1].toString(), u"Boleto.pdf"_s);
    EXPECT_EQ(anexos[0][2].toByteArray(), QByteArray("PDF-1"));
    // In insertion order the rows are the shared file for notification 1, the same file for 2,
    // then the extra file for 2.
    EXPECT_EQ(anexos[1][0].toInt(), 2);
    EXPECT_EQ(anexos[2][1].toString(), u"Extrato.txt"_s);
    EXPECT_EQ(anexos[2][2].toByteArray(), QByteArray("EXTRATO"));
}

TEST_F(NotifyTest, AMissingAttachmentWithdrawsItsNotificationOnly)
{
    TListaNotificacoes lista;
    auto falha = notificacao(7, u"c7@cliente.com.br"_s);
    anexa(*falha, arquivo(u"Boleto.pdf"_s, "PDF"), 0);
    // No file is ever written at this path, so attaching it fails after the first attachment was
    // found.
    anexa(*falha, pasta.filePath(u"sumiu.pdf"_s), 0);
    lista.emplace_back(u"7"_s, std::move(falha));
    lista.emplace_back(u"8"_s, notificacao(8, u"c8@cliente.com.br"_s));
    dialogs->queue(DialogButton::Ok);

    // One failure does not stop the list: entity 8 is still queued and the call reports success.
    EXPECT_TRUE(notificar(lista));

    ASSERT_EQ(dialogs->shown().size(), 1);
    EXPECT_TRUE(dialogs->shown()[0].text.startsWith(u"Erro ao gerar Anexo Notificação. Erro: "_s));
    EXPECT_EQ(dialogs->shown()[0].kind, DialogKind::Error);
    EXPECT_EQ(rows(u"SELECT CHAVE FROM KORVA.NOTIFICACAO"_s), (QList<QVariantList>{{u"8"_s}}));
    // The good first attachment is gone too, so the failed notification is undone as a whole.
    EXPECT_EQ(rowCount(u"KORVA.NOTIFICACAO_ANEXO"_s), 0);
    // A transaction left open by the failure would affect whatever runs next on this connection.
    EXPECT_FALSE(module->Database1.InTransaction());
}

TEST_F(NotifyTest, EmptyListQueuesNothing)
{
    TListaNotificacoes lista;
    EXPECT_FALSE(notificar(lista));
}

TEST_F(NotifyTest, StoresOnlyNewAddressesInLowerCase)
{
    entidade(7, 70, u"Cliente 7"_s, {{u"FI"_s, u"ana@cliente.com.br"_s}});
    TListaNotificacoes lista;
    // Splitting at the semicolons gives three parts. The first equals the registered address once
    // in lower case and is skipped, the second loses its line break and spaces and is stored, and
    // the blank third is dropped.
    lista.emplace_back(u"7"_s, notificacao(7, u"ANA@cliente.com.br;\r\n Bia@Cliente.com.br ; "_s));
    GravaEmailsEntidade(lista);
    // The new address takes the type "FI", which goes with process 1 set by notificacao.
    EXPECT_EQ(rows(u"SELECT TIPO_MAIL, EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL ORDER BY ID_ENTIDADE_EMAIL"_s),
              (QList<QVariantList>{{u"FI"_s, u"ana@cliente.com.br"_s}, {u"FI"_s, u"bia@cliente.com.br"_s}}));
}
