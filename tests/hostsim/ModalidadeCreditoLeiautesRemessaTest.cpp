// End to end: credits typed into the Unibanco, Citibank and Bradesco CNAB 240 tabs of the payment modality
// window (launch form picked in the tab's combo, clearing house and service type from its groups) for titles
// of the demo database, sent by `korva-host remessa` with each bank's own generator: the detail record
// carries, position by position, what was typed and what the launch form set.
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/ModalidadeNaJanela.h"

#include "dbserver/Server.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Query.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Both ends are inclusive, so the check reads `mid(de - 1, ate - de + 1)`: 33 to 36 becomes
// `mid(32, 4)`. `esperado` must be exactly that long, padding included, or the comparison fails.
struct Campo
{
    int de, ate; // 1-based positions of the record
    QByteArray esperado;
    const char* oque;
};

// One row drives a whole round, from typing to the check of the record. The rows are initialised
// by position, so moving a member means reordering every row of `creditos()`.
struct Credito
{
    const char* gerador;
    int banco;
    int conta; // the paying account of the demo
    // Also passed as the payment's ids and to `geraRemessa`, and used as the output file name. All
    // rows share one database and directory, so each needs its own number.
    int titulo;
    // Matched whole by `findText`, so a tab or space at the end of the combo's caption belongs
    // here too, as in "DOC/TED\t".
    const char* forma;           // the launch-form caption picked
    const char* bancoFavorecido; // typed; nullptr when the launch form sets it
    const char* camara;          // clearing-house caption clicked; nullptr when the tab has no such group
    const char* finalidade;      // service-type caption clicked
    // Picks the detail record out of the generated lines; the first line it accepts is the one
    // checked.
    std::function<bool(const QByteArray&)> detalhe;
    std::vector<Campo> campos;
};

// Indexes are zero-based: `at(7)` is position 8 of the record and `at(13)` is position 14. The
// size test comes first because `at()` must not be called beyond the end of a short line.
bool segmentoA(const QByteArray& l)
{
    return l.size() == 240 && l.at(7) == '3' && l.at(13) == 'A';
}

bool detalheUnibanco(const QByteArray& l)
{
    return l.size() == 320 && l.at(0) == '2';
}

bool pay(const QByteArray& l)
{
    return l.size() == 600 && l.startsWith("PAY");
}

// Thirty bytes with the trailing blank, the full width of the name field. The window is given the
// name in mixed case, so the match also covers the conversion to capitals.
const QByteArray kNome = "TRANSPORTES SERRA GAUCHA LTDA ";

const std::vector<Credito>& creditos()
{
    // Each bank has two rows that differ in launch form. Unibanco types bank 341 and expects 0341,
    // then types none and expects 0409, which only the form can have supplied. Citibank's account
    // moves from 324-338 to 434-443. Bradesco clicks no clearing house, yet expects 700 for the
    // DOC and 018 for the TED.
    static const std::vector<Credito> c = {
        {"unibanco", 409, 52, 9931, "Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "341", "TED",
         "Pagamento de Fornecedores", detalheUnibanco,
         {{33, 36, "0341", "favoured bank"},
          {37, 40, "1500", "agency"},
          {41, 50, "0000077001", "account"},
          {53, 53, "7", "clearing house"},
          {54, 54, "2", "purpose"},
          {55, 67, "0000000123456", "amount"},
          {95, 124, kNome, "favoured name"},
          {281, 282, "02", "legal person"},
          {283, 296, "11444777000161", "favoured CNPJ"},
          {313, 313, "2", "agency digit"},
          {314, 314, "5", "account digit"}}},
        {"unibanco", 409, 52, 9932, "Crédito em Conta Corrente do Unibanco", nullptr, "TED", "Pagamento de Fornecedores",
         detalheUnibanco,
         {{33, 36, "0409", "favoured bank set by the launch form"},
          {37, 40, "1500", "agency"},
          {41, 50, "0000077001", "account"},
          {53, 53, "7", "clearing house"},
          {54, 54, "2", "purpose"},
          {55, 67, "0000000123456", "amount"},
          {95, 124, kNome, "favoured name"},
          {281, 282, "02", "legal person"},
          {283, 296, "11444777000161", "favoured CNPJ"},
          {307, 311, "00636", "purpose code"},
          {314, 314, "5", "account digit"}}},
        {"citibank", 745, 53, 9933, "DOC COMPE", "341", nullptr, nullptr, pay,
         {{23, 25, "071", "payment form"},
          {49, 62, "11444777000161", "favoured CNPJ"},
          {76, 90, "000000000123456", "amount"},
          {167, 196, kNome, "favoured name"},
          {313, 315, "341", "favoured bank"},
          {316, 319, "1500", "agency"},
          {324, 338, "000000000077001", "account at another bank"},
          {434, 445, "000000000000", "no Citibank account"}}},
        {"citibank", 745, 53, 9934, "Transf. de fundos de uma conta Citibank para outra conta Citibank", "745", nullptr,
         nullptr, pay,
         {{23, 25, "072", "payment form"},
          {49, 62, "11444777000161", "favoured CNPJ"},
          {76, 90, "000000000123456", "amount"},
          {313, 338, "0000000    000000000000000", "no other bank"},
          {434, 443, "0000077001", "Citibank account"},
          {444, 445, "01", "Citibank account flag"}}},
        {"bradescocnab240", 237, 30, 9935, "DOC/TED\t", "341", nullptr, "Pagamento a Fornecedores", segmentoA,
         {{18, 20, "700", "clearing house of a DOC"},
          {21, 23, "341", "favoured bank"},
          {24, 43, "0150020000000770015 ", "agency, digit, account, digit"},
          {44, 73, kNome, "favoured name"},
          {120, 134, "000000000123456", "amount"},
          {218, 219, "07", "DOC purpose"},
          {225, 226, "CC", "account type"}}},
        {"bradescocnab240", 237, 30, 9936, "TED - Outra Titularidade \t", "341", nullptr, "Pagamento a Fornecedores",
         segmentoA,
         {{18, 20, "018", "clearing house of a TED"},
          {21, 23, "341", "favoured bank"},
          {44, 73, kNome, "favoured name"},
          {120, 134, "000000000123456", "amount"},
          {218, 224, "  00007", "TED purpose"}}},
    };
    return c;
}

// Clicks the button instead of setting a value, so the group reacts as it does to a user. A failed
// ASSERT leaves only this function; the caller goes on with the failure recorded.
void clica(RadioGroupBase* g, const char* legenda)
{
    ASSERT_NE(g, nullptr) << legenda;
    const int i = int(g->Items().indexOf(QString::fromUtf8(legenda)));
    // `indexOf` gives -1 for an unknown caption, which must not reach `Buttons()`.
    ASSERT_GE(i, 0) << legenda;
    g->Buttons(i)->click();
}

/// The credit typed into the paying bank's tab; returns the saved row's key.
qint64 digitaCredito(sqlite3* h, const Credito& c)
{
    // The ASSERT macros need a function returning void, which the lambda is and `digitaCredito` is
    // not. A failure ends the typing only, and the key is still returned.
    return modalidadeDigitada(h, c.titulo, c.banco, [&c](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query*) {
        TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* m = janela.membro240();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->aba->TabVisible());
        const int item = m->formaLancamento->findText(QString::fromUtf8(c.forma));
        ASSERT_GE(item, 0) << c.forma;
        m->formaLancamento->setCurrentIndex(item);
        // Qt emits `activated` only for a user's choice, not for `setCurrentIndex`, so it is sent
        // by hand for the window to react to the new form.
        emit m->formaLancamento->activated(item);
        EXPECT_TRUE(m->credito->TabVisible());
        // Left untouched when null, so that the value set by the launch form is what reaches the
        // record.
        if (c.bancoFavorecido)
            digita(m->bancoFavorecido, QString::fromLatin1(c.bancoFavorecido));
        digita(m->agencia, u"1500"_s);
        digita(m->digitoAgencia, u"2"_s);
        digita(m->conta, u"77001"_s);
        digita(m->digitoConta, u"5"_s);
        digita(m->nomeFavorecido, u"Transportes Serra Gaucha Ltda"_s);
        // The group has no member used here, so it is found by its data field among the panel's
        // children.
        for (DBRadioGroup* g : m->pnlFavorecido->findChildren<DBRadioGroup*>())
            if (g->DataField() == u"TIPO_PESSOA_FAVORECIDO"_s)
                clica(g, "Jurídica");
        digita(m->cnpjFavorecido, u"11444777000161"_s);
        if (c.camara)
            clica(m->compensacao, c.camara);
        if (c.finalidade)
            clica(m->finalidadeCredito, c.finalidade);
    });
}

TEST(ModalidadeCreditoLeiautesRemessa, TheCreditTypedInTheTabIsWhatTheBanksOwnDetailCarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"leiautes.db"_s);
    // A fatal failure inside the helper would return only from the helper; this wrapper stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));
    sqlite3* cadastro = Server::Open(banco);
    // Done before any window opens, so that both Bradesco rows, bank 237, meet the CNAB 240
    // layout.
    executa(cadastro, uR"(UPDATE "KORVA_FIN.BANCO" SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237;)"_s);
    sqlite3_close_v2(cadastro);
    for (const Credito& c : creditos()) {
        // Each generator appears twice, so the launch form is needed to tell which row failed.
        SCOPED_TRACE(std::string(c.gerador) + " " + c.forma);
        sqlite3* h = Server::Open(banco);
        tituloAPagar(h, c.titulo, u"CRED-%1"_s.arg(c.titulo), "1234.56");
        const qint64 id = digitaCredito(h, c);
        ASSERT_GT(id, 0);
        // The host's payment screen: a payment of the bank's account with the title's item.
        pagamentoEletronico(h, c.titulo, c.conta, c.titulo, {{c.titulo, c.titulo, id}});
        // Closed before the host is run on the same database file.
        sqlite3_close_v2(h);
        const QString saida = dir.filePath(QString::number(c.titulo));
        const Execucao r = geraRemessa(dir, banco, QString::fromLatin1(c.gerador), c.titulo, saida);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        QByteArray d;
        for (const QByteArray& l : linhasGeradas(saida))
            if (d.isEmpty() && c.detalhe(l))
                d = l;
        // Without a matching record every slice would be empty, so the round stops here and shows
        // the host's output.
        ASSERT_FALSE(d.isEmpty()) << r.out.toStdString();
        for (const Campo& f : c.campos)
            EXPECT_EQ(d.mid(f.de - 1, f.ate - f.de + 1), f.esperado) << f.oque << " (" << f.de << "-" << f.ate << ")";
    }
}

} // namespace
