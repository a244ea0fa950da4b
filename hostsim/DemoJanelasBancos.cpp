/*
 * Works the bank windows through one chain of steps, then prints the rows and has the library draw
 * two windows. executaBancosDemo takes bank 756 as the sign that the chain has run and skips it
 * then. fluxos saves bank 756, builds a bar-code type on bank 341 and copies it to 756, so the
 * first step must succeed for the copy to have a target. Bank 341 is not created here and must
 * already exist. The windows find their connection through a global data module that is set only
 * around the chain.
 */
#include "hostsim/DemoJanelasBancos.h"

#include "framework/search/SearchDialog.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "host/library/EntryPointsJanelas.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/KorvaLibrary.h"
#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/TF_Config_Boleto.h"
#include "payables/banks/TF_Copia_Config_Boleto.h"
#include "payables/banks/TF_TipoCodBar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include <memory>

using DemoApoio::imprime;

namespace {
// Adds one field to the bar-code type that is current in tipos. The table is assigned before Novo,
// which opens the new record there, and Grava ends it, so each call leaves one saved row.
void novoCampo(TF_TipoCodBar& tipos, const char* nome, int posicao, int tamanho)
{
    TF_Config_Boleto* campo = tipos.F_Config_Boleto;
    campo->MainTable = tipos.Q_Config_Boleto;
    campo->Novo();
    Query& q = *tipos.Q_Config_Boleto;
    q.FieldByName(QStringLiteral("NOME_CAMPO")).setAsString(QString::fromLatin1(nome));
    campo->DBEdit2Exit(); // the description becomes the name
    q.FieldByName(QStringLiteral("POSICAO")).setAsInteger(posicao);
    q.FieldByName(QStringLiteral("TAMANHO")).setAsInteger(tamanho);
    campo->Grava();
}

// Picks the first row of the next search dialog, as the user would.
void escolhePrimeiraLinha()
{
    // The search dialog runs its own event loop inside the call that opens it, so the choice has
    // to come from a timer that ticks in that loop. The timer is on the heap because it outlives
    // this function.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        auto* busca = qobject_cast<SearchDialog*>(QApplication::activeModalWidget());
        // Until a visible SearchDialog is the active modal window, the tick does nothing and the
        // next one tries again.
        if (!busca || !busca->isVisible())
            return;
        // Stopped before OK is pressed, so no further tick can press it twice. deleteLater is used
        // because this code runs in the timer's own signal.
        poll->stop();
        poll->deleteLater();
        busca->B_OKClick();
    });
    poll->start();
}

void fluxos(QTextStream& out)
{
    TF_Banco banco;
    F_Banco = &banco;
    // FormShow is called directly, so the window does its opening work without being shown. The
    // bank dialog is taken from it only afterwards.
    banco.FormShow();
    TF_Banco_Detalhe& detalhe = *banco.F_Banco_Detalhe;
    Query& q = *banco.Q_Banco;

    // A new bank, saved by the bank dialog.
    detalhe.MainTable = &q;
    detalhe.Novo();
    detalhe.FormShow();
    q.FieldByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(756);
    detalhe.DBEdit1Exit();
    detalhe.DBEdit2->setFocus(); // the user goes on to the name: saving runs no code exit again
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Banco Cooperativo Sicoob S.A."));
    q.FieldByName(QStringLiteral("HOME_PAGE")).setAsString(QStringLiteral("www.sicoob.com.br"));
    q.FieldByName(QStringLiteral("CODIGO_ISPB")).setAsString(QStringLiteral("02038232"));
    detalhe.Grava();
    out << "Banco 756 gravado pela janela TF_Banco_Detalhe." << Qt::endl;

    // A bar-code type of bank 341 with the five fields of a bill's bar code, in the type and field dialogs.
    q.Locate(QStringLiteral("CODIGO_BANCO"), 341);
    // The bank stays in edit while its child tables are worked on. Nothing in the bank row itself
    // is changed, and the Cancel at the end closes this edit; the child rows are saved by their
    // own Grava calls.
    q.Edit();
    detalhe.FormShow();
    TF_TipoCodBar& tipos = *detalhe.F_TipoCodBar;
    tipos.MainTable = detalhe.Q_TipoCodBar;
    tipos.Novo();
    detalhe.Q_TipoCodBar->FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Boleto de outro banco"));
    detalhe.Q_TipoCodBar->FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO")).setAsInteger(1);
    tipos.Grava();
    // The type is saved first and then reopened, so its fields are added to a row that already
    // exists.
    detalhe.Q_TipoCodBar->Edit();
    tipos.FormShow();
    // Start and length of the five fields: 1-3, 5, 6-9, 10-19 and 20-44. Position 4 stays
    // unmapped, and the last field ends at 20 + 25 - 1 = 44, the length of a bank slip's bar code.
    novoCampo(tipos, "CODIGO_BANCO_FORNECEDOR", 1, 3);
    novoCampo(tipos, "DIGITO_CODIGO_BARRA", 5, 1);
    novoCampo(tipos, "FATOR_VENCIMENTO", 6, 4);
    novoCampo(tipos, "VALOR_DOCUMENTO", 10, 10);
    novoCampo(tipos, "CAMPO_LIVRE", 20, 25);
    // Drops only the reopened edit of the type; the five fields were saved one by one.
    detalhe.Q_TipoCodBar->Cancel();
    out << "Tipo de código de barras do banco 341 com cinco campos, pelas janelas TF_TipoCodBar e TF_Config_Boleto."
        << Qt::endl;

    // The type copied to the new bank.
    {
        TF_Copia_Config_Boleto copia(&detalhe);
        copia.codigoBancoOrigem = 341;
        // The key is read from the current row of Q_TipoCodBar, so the cursor must still be on the
        // type made above.
        copia.idTipoCodBarOrigem = detalhe.Q_TipoCodBar->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).AsInteger();
        copia.edtBanco->setText(QStringLiteral("756"));
        copia.edtBancoExit();
        copia.B_OKClick();
    }
    out << "Tipo copiado para o banco 756 por TF_Copia_Config_Boleto." << Qt::endl;

    // A statement code with its debit history.
    TF_Banco_Detalhe_Extrato_Bancario& extrato = *detalhe.F_Banco_Detalhe_Extrato_Bancario;
    extrato.MainTable = detalhe.Q_HistConcBanco;
    extrato.Novo();
    detalhe.Q_HistConcBanco->FieldByName(QStringLiteral("HISTORICO_CORRESPONDENTE")).setAsString(QStringLiteral("TAR MANUT CONTA"));
    detalhe.Q_HistConcBanco->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB")).setAsInteger(9102);
    extrato.DBEdit3Exit();
    extrato.Grava();
    out << "Histórico de extrato \"TAR MANUT CONTA\" pela janela TF_Banco_Detalhe_Extrato_Bancario." << Qt::endl;

    // A financial product, picked in the search dialog.
    escolhePrimeiraLinha();
    // This call returns only after the search dialog has closed, which is why the timer is started
    // before it.
    detalhe.AdicionaProdutoClick();
    out << "Produto financeiro escolhido na pesquisa e ligado ao banco 341." << Qt::endl;
    q.Cancel();
}
} // namespace

// Rows are printed and pictures drawn on a repeat run and after a failure as well. The result is
// false when either the window steps or the drawing failed.
bool executaBancosDemo(sqlite3* db, KorvaLibrary& library, const QString& pastaImagens, QTextStream& out)
{
    out << "Cadastro de bancos:" << Qt::endl;
    bool ok = true;
    if (DemoApoio::existe(db, R"(SELECT 1 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 756)")) {
        out << "  (já feito neste banco de demonstração)" << Qt::endl;
    } else {
        // The windows run in korva-host on its own data module over the same connection; every
        // question they might ask would fail the demo (none is expected).
        TDataModule_Library modulo;
        modulo.Database1.AdoptHandle(db);
        // Has to be set before fluxos creates its first window.
        setDataModule_Library(&modulo);
        ScriptedDialogs dialogos;
        try {
            fluxos(out);
        } catch (const std::exception& e) {
            out << "Erro no cadastro de bancos: " << QString::fromUtf8(e.what()) << Qt::endl;
            ok = false;
        }
        // Reached after a failure too, because the exception is caught above. The module is local
        // to this branch, so the global must not outlast it.
        setDataModule_Library(nullptr);
    }
    out << "Linhas gravadas:" << Qt::endl;
    // The quotes joined around DESCRICAO_VENCIMENTO make leading and trailing blanks visible; a
    // null there makes the whole expression null.
    imprime(db, out, "KORVA_FIN.BANCO",
            R"(SELECT CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR, TIPO_NUMERACAO_BOLETO, NUMERO_DOCUMENTO_BOLETO,
                      '"' || DESCRICAO_VENCIMENTO || '"', ANO_QUANTIDADE_CASAS, NUMERO_INICIAL_REMESSA_PAGFOR
                 FROM "KORVA_FIN.BANCO" WHERE CODIGO_BANCO = 756)");
    imprime(db, out, "KORVA_FIN.TIPO_CODBAR",
            R"(SELECT ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO FROM "KORVA_FIN.TIPO_CODBAR" ORDER BY 1)");
    // No filter on the bank, so the type of bank 341 and its copy for bank 756 are listed
    // together.
    imprime(db, out, "KORVA_FIN.CONFIG_BOLETO",
            R"(SELECT SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO
                 FROM "KORVA_FIN.CONFIG_BOLETO" ORDER BY 1)");
    imprime(db, out, "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO",
            R"(SELECT ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO_DEB,
                      ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO FROM "KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO")");
    imprime(db, out, "KORVA_FIN.BANCO_PRODUTO_FINANCEIRO",
            R"(SELECT B.ID_BANCO_PRODUTO_FINANCEIRO, B.CODIGO_BANCO, B.ID_PRODUTO_FINANCEIRO, P.DESCRICAO
                 FROM "KORVA_FIN.BANCO_PRODUTO_FINANCEIRO" B JOIN "KORVA_FIN.PRODUTO_FINANCEIRO" P
                   ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO)");

    // The pictures are drawn by the library itself, through its window registry.
    ok = DemoApoio::desenhaJanelas(library, pastaImagens, {"TF_Banco", "TF_Banco_Detalhe"}, out) && ok;
    // The drawing call stands on the left of the && above, so it runs even when ok is already
    // false.
    return ok;
}
