// End to end: credits typed into the Banrisul, Sofisa and Sicoob tabs of the payment modality window
// (launch form from the tab's combo, clearing house from its group) for titles of the demo database,
// and a Safra transfer, each added to a payment as the host's payment screen adds it and written by
// `korva-host remessa` (generic CNAB 240, Safra 400 positions): the file carries what was typed and
// what the launch form defaulted.
#include "tests/hostsim/ExecucaoKorvaHost.h"
#include "tests/hostsim/ModalidadeNaJanela.h"

#include "dbserver/Server.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct Credito
{
    int banco;
    qint64 titulo;
    QString forma;      // the combo's caption
    int camara;         // the clearing-house item clicked, -1 when the form sets it
    QByteArray esperadoCamara, esperadoFinalidade;
};

/// The credit typed into the bank's tab; returns the saved row's key.
qint64 digitaCredito(sqlite3* h, const Credito& c)
{
    return modalidadeDigitada(h, c.titulo, c.banco, [&c](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query*) {
        AbaRegional& a = c.banco == 41    ? janela.abaBanrisul
                         : c.banco == 422 ? janela.abaSafra
                         : c.banco == 637 ? janela.abaSofisa
                                          : janela.abaSicoob;
        // The user moves on to the tab: saving runs the exit of the edit left with the focus.
        a.modalidade->setFocus();
        EXPECT_TRUE(a.aba->TabVisible());
        const int i = a.modalidade->findText(c.forma);
        EXPECT_GE(i, 0) << c.forma.toStdString();
        a.modalidade->setCurrentIndex(i);
        emit a.modalidade->activated(i);
        if (c.camara >= 0)
            a.camara->Buttons(c.camara)->click();
        digita(a.bancoCredito, u"237"_s);
        janela.BancoFornecedorExit(a);
        digita(a.agencia, u"3120"_s);
        digita(a.digitoAgencia, u"4"_s);
        digita(a.conta, u"556677"_s);
        digita(a.digitoConta, u"8"_s);
        digita(a.razaoSocial, u"Armazens Gerais do Planalto Ltda"_s);
        for (DBEdit* e : a.aba->findChildren<DBEdit*>())
            if (e->DataField() == u"CNPJ_CPF_FAVORECIDO"_s)
                digita(e, u"11444777000161"_s);
    });
}

/// The demo database in dir with the paying banks of this family and one open title per key.
QString bancoDemo(const QTemporaryDir& dir, std::initializer_list<qint64> titulos)
{
    const QString banco = dir.filePath(u"regionais.db"_s);
    criaBancoDemo(dir, banco);
    sqlite3* h = Server::Open(banco);
    executa(h, uR"(
        INSERT OR IGNORE INTO "KORVA_FIN.BANCO" (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO)
        VALUES (41, 'Banco do Estado do Rio Grande do Sul S.A.', 'CNAB 240', 'cnab240'),
               (637, 'Banco Sofisa S.A.', 'CNAB 240', 'cnab240'),
               (756, 'Banco Cooperativo Sicoob S.A.', 'CNAB 240', 'cnab240');)"_s);
    for (qint64 t : titulos)
        tituloAPagar(h, t, u"MOD-%1"_s.arg(t), "987.65");
    sqlite3_close_v2(h);
    return banco;
}

/// A payment of the paying account with the title's item, as the host's payment screen adds it.
void pagamento(const QString& banco, qint64 pagamento, int conta, qint64 titulo, qint64 modalidade)
{
    sqlite3* h = Server::Open(banco);
    pagamentoEletronico(h, pagamento, conta, pagamento, {{pagamento * 10, titulo, modalidade}});
    sqlite3_close_v2(h);
}

TEST(ModalidadeRegionaisRemessa, ASafraTransferTypedInItsTabIsWhatTheDetailCarries)
{
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir, {9921});
    sqlite3* h = Server::Open(banco);
    const qint64 id = digitaCredito(h, {422, 9921, u"TED"_s, -1, {}, {}});
    sqlite3_close_v2(h);
    ASSERT_GT(id, 0);
    pagamento(banco, 3921, 51, 9921, id);
    const QString saida = dir.filePath(u"safra"_s);
    const Execucao r = geraRemessa(dir, banco, u"safra"_s, 3921, saida);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    QByteArray d;
    for (const QByteArray& l : linhasGeradas(saida))
        if (l.startsWith('1'))
            d = l;
    ASSERT_GE(d.size(), 400) << r.out.toStdString();
    auto at = [&](int de, int ate) { return d.mid(de - 1, ate - de + 1); };
    EXPECT_EQ(at(63, 76), "11444777000161") << "favoured document";
    EXPECT_EQ(at(77, 79), "OUT") << "document type of a new row";
    EXPECT_EQ(at(109, 110), "01") << "occurrence of a new row";
    EXPECT_EQ(at(140, 142), "TED") << "launch form";
    EXPECT_EQ(at(143, 152), "2370003120") << "favoured bank and agency";
    EXPECT_EQ(at(264, 293), "ARMAZENS GERAIS DO PLANALTO LT") << "favoured name";
    EXPECT_EQ(at(367, 379), "0000000098765") << "amount";
    EXPECT_EQ(at(392, 392), "4") << "agency digit";
}

TEST(ModalidadeRegionaisRemessa, CreditsTypedInTheRegionalTabsAreWhatSegmentACarries)
{
    QTemporaryDir dir;

    const Credito creditos[] = {
        {41, 9911, u"Crédito em Conta Corrente"_s, 1, "018", "00020"},
        {637, 9912, u"TED - Outra Titularidade"_s, -1, "018", "00020"},
        {756, 9913, u"DOC/TED"_s, -1, "700", "00020"},
    };
    const QString banco = bancoDemo(dir, {9911, 9912, 9913});
    sqlite3* h = Server::Open(banco);
    std::vector<qint64> ids;
    for (const Credito& c : creditos) {
        SCOPED_TRACE(c.banco);
        ids.push_back(digitaCredito(h, c));
        ASSERT_GT(ids.back(), 0);
    }
    sqlite3_close_v2(h);
    for (size_t i = 0; i < std::size(creditos); ++i)
        pagamento(banco, 3911 + qint64(i), 31, creditos[i].titulo, ids[i]);

    for (size_t i = 0; i < std::size(creditos); ++i) {
        const Credito& c = creditos[i];
        SCOPED_TRACE(c.banco);
        const QString saida = dir.filePath(QString::number(c.banco));
        const Execucao r = geraRemessa(dir, banco, u"cnab240"_s, 3911 + qint64(i), saida);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QByteArray a = segmentos(saida, 'A').value(0);
        ASSERT_EQ(a.size(), 240) << r.out.toStdString();
        EXPECT_EQ(a.mid(17, 3), c.esperadoCamara) << "clearing house";
        EXPECT_EQ(a.mid(20, 3), "237") << "favoured bank";
        EXPECT_EQ(a.mid(23, 20), "0312040000005566778 ") << "agency, digit, account, digit";
        EXPECT_EQ(a.mid(43, 30), "ARMAZENS GERAIS DO PLANALTO LT") << "favoured name";
        EXPECT_EQ(a.mid(119, 15), "000000000098765") << "amount";
        EXPECT_EQ(a.mid(217, 2), "01") << "service-type complement";
        EXPECT_EQ(a.mid(219, 5), c.esperadoFinalidade) << "purpose";
    }
}

} // namespace
