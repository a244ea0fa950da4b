// End to end: an Itau credit typed into the payment modality window for a title of the demo database,
// the payment item added as the host's payment screen adds it, and the remittance written by
// `korva-host remessa` with the Itau layout and with the generic CNAB 240 one: segment A carries what
// was typed.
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
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TabSheet.h"

#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

/// The Itau credit typed into the window; returns the saved row's key.
qint64 digitaCreditoItau(sqlite3* h)
{
    return modalidadeDigitada(h, 9901, 341, [](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query* m) {
        EXPECT_TRUE(janela.TabItau->TabVisible());
        // The account on the credit sub-tab, the favoured party above the sub-tabs.
        auto campo = [&](const char* nome) {
            for (QWidget* onde : {static_cast<QWidget*>(janela.tabCreditoCCItau), static_cast<QWidget*>(janela.TabItau)})
                for (DBEdit* e : onde->findChildren<DBEdit*>())
                    if (e->DataField() == QLatin1String(nome))
                        return e;
            ADD_FAILURE() << nome;
            return static_cast<DBEdit*>(nullptr);
        };
        digita(campo("CODIGO_BANCO_FORNECEDOR"), u"341"_s);
        digita(campo("CODIGO_AGENCIA_FORNECEDOR"), u"1500"_s);
        digita(campo("DIGITO_AGENCIA_FORNECEDOR"), u"2"_s);
        digita(campo("CONTA_CORRENTE_FORNECEDOR"), u"77001"_s);
        digita(campo("DIGITO_CONTA_FORNECEDOR"), u"5"_s);
        digita(campo("RAZAO_SOCIAL_FAVORECIDO"), u"Transportes Serra Gaucha Ltda"_s);
        digita(campo("CNPJ_CPF_FAVORECIDO"), u"11444777000161"_s);
        // "Fornecedores" of the credit sub-tab's service type.
        for (DBRadioGroup* g : janela.tabCreditoCCItau->findChildren<DBRadioGroup*>())
            if (g->DataField() == u"FINALIDADE_DOC"_s)
                g->Buttons(int(g->Items().indexOf(u"Fornecedores"_s)))->click();
        EXPECT_EQ(m->FieldByName(u"FINALIDADE_DOC"_s).AsString(), u"20"_s);
    });
}

TEST(ModalidadeItauRemessa, ACreditTypedInTheWindowIsWhatSegmentACarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"itau.db"_s);
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));

    sqlite3* h = Server::Open(banco);
    tituloAPagar(h, 9901, u"MOD-9901"_s, "1234.56");
    const qint64 id = digitaCreditoItau(h);
    ASSERT_GT(id, 0);
    // The host's payment screen: a payment of the Itau account and the title's item.
    pagamentoEletronico(h, 3901, 31, 4901, {{39011, 9901, id}});
    sqlite3_close_v2(h);

    for (const QString& layout : {u"itau"_s, u"cnab240"_s}) {
        SCOPED_TRACE(layout.toStdString());
        const QString saida = dir.filePath(layout);
        const Execucao r = geraRemessa(dir, banco, layout, 3901, saida);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QByteArray a = segmentos(saida, 'A').value(0);
        ASSERT_EQ(a.size(), 240) << r.out.toStdString();
        EXPECT_EQ(a.mid(20, 3), "341") << "favoured bank";
        EXPECT_EQ(a.mid(43, 30), "TRANSPORTES SERRA GAUCHA LTDA ") << "favoured name";
        EXPECT_EQ(a.mid(119, 15), "000000000123456") << "amount";
        if (layout == u"itau") {
            EXPECT_EQ(a.mid(24, 4), "1500") << "agency";
            EXPECT_EQ(a.mid(36, 5), "77001") << "account";
            EXPECT_EQ(a.mid(42, 1), "5") << "account digit";
        } else {
            EXPECT_EQ(a.mid(23, 20), "0150020000000770015 ") << "agency, digit, account, digit";
            EXPECT_EQ(a.mid(219, 5), "00020") << "purpose";
        }
    }
}

} // namespace
