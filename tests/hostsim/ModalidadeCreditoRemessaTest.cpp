// End to end: DOC/TED credits typed into the payment modality window on the tabs of Santander,
// HSBC and Banco Real for titles of the demo database (clearing house chosen on the credit sub-tab), sent
// by `korva-host remessa` with each bank's generator: segment A carries, field by field, what was typed.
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
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct Credito
{
    const char* gerador;
    int banco;
    int conta; // the paying account of the demo
    int titulo;
    const char* forma;  // the launch-form caption picked (code "03")
    const char* camara; // the clearing-house caption chosen
    const char* finalidade; // the service type chosen
    QByteArray camaraNoArquivo;
    int valorPrimeira; // 1-based first position of the amount, ending at 134
};

const Credito kCreditos[] = {
    {"santander", 33, 45, 9921, "Transferências para outros bancos (DOC, TED CIP e TED STR)", "TED STR",
     "Pagamento Fornecedor", "810", 120},
    {"hsbc", 399, 46, 9922, "DOC - Documento de Crédito", "TED", "Pagamento de Fornecedores", "018", 122},
    {"real", 356, 41, 9923, "DOC / TED", "DOC", "Pagamento Fornecedor", "700", 120},
};

void escolhe(RadioGroupBase* g, const char* legenda)
{
    const int i = int(g->Items().indexOf(QString::fromUtf8(legenda)));
    ASSERT_GE(i, 0) << legenda;
    g->Buttons(i)->click();
}

/// The credit typed into the window on its title; returns the saved row's key.
qint64 digitaCredito(sqlite3* h, const Credito& c)
{
    return modalidadeDigitada(h, c.titulo, c.banco, [&c](TF_Titulo_Pagar_Detalhe_Modalidade& janela, Query* m) {
        TF_Titulo_Pagar_Detalhe_Modalidade::Membro240* membro = janela.membro240();
        EXPECT_NE(membro, nullptr);
        if (!membro)
            return;
        EXPECT_TRUE(membro->aba->TabVisible());
        // The launch form "03" (DOC/TED to another bank) picked in the tab's combo.
        const int item = membro->formaLancamento->findText(QString::fromUtf8(c.forma));
        ASSERT_GE(item, 0) << c.forma;
        membro->formaLancamento->setCurrentIndex(item);
        emit membro->formaLancamento->activated(item);
        EXPECT_EQ(m->FieldByName(u"MODALIDADE_PAGAMENTO"_s).AsString(), u"03"_s);
        digita(membro->bancoFavorecido, u"237"_s);
        digita(membro->agencia, u"1500"_s);
        digita(membro->digitoAgencia, u"2"_s);
        digita(membro->conta, u"77001"_s);
        digita(membro->digitoConta, u"5"_s);
        digita(membro->nomeFavorecido, u"Transportes Serra Gaucha Ltda"_s);
        digita(membro->cnpjFavorecido, u"11444777000161"_s);
        escolhe(membro->compensacao, c.camara);
        escolhe(membro->finalidadeCredito, c.finalidade);
    });
}

TEST(ModalidadeCreditoRemessa, TheCreditSubTabIsWhatSegmentACarries)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(u"creditos.db"_s);
    ASSERT_NO_FATAL_FAILURE(criaBancoDemo(dir, banco));
    for (const Credito& c : kCreditos) {
        SCOPED_TRACE(c.gerador);
        sqlite3* h = Server::Open(banco);
        tituloAPagar(h, c.titulo, u"CRED-%1"_s.arg(c.titulo), "1234.56");
        const qint64 id = digitaCredito(h, c);
        ASSERT_GT(id, 0);
        // The host's payment screen: a payment of the bank's account and the title's item.
        pagamentoEletronico(h, c.titulo, c.conta, c.titulo, {{c.titulo, c.titulo, id}});
        sqlite3_close_v2(h);
        const QString saida = dir.filePath(QString::fromLatin1(c.gerador));
        const Execucao r = geraRemessa(dir, banco, QString::fromLatin1(c.gerador), c.titulo, saida);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QByteArray a = segmentos(saida, 'A').value(0);
        ASSERT_EQ(a.size(), 240) << r.out.toStdString();
        EXPECT_EQ(a.mid(17, 3), c.camaraNoArquivo) << "clearing house";
        EXPECT_EQ(a.mid(20, 3), "237") << "favoured bank";
        EXPECT_EQ(a.mid(43, 30), "TRANSPORTES SERRA GAUCHA LTDA ") << "favoured name";
        const int n = 134 - c.valorPrimeira + 1;
        EXPECT_EQ(a.mid(c.valorPrimeira - 1, n), QByteArray("123456").rightJustified(n, '0')) << "amount";
    }
}

} // namespace
