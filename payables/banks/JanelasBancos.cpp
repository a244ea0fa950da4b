/*
 * Registers factories that build the bank windows on demand, each returning a JanelaPreparada with
 * the owner, the window to show and a clean-up. Each factory starts with abreBancos, which creates
 * a new TF_Banco and points F_Banco at it. For the dialogs, dialogoDoBanco then puts the bank row
 * in edit state and lets a callback choose the window, and dialogoDaLista does the same for a list
 * of the bank dialog. Registration itself creates no window and reads no data; that happens when a
 * factory runs.
 */
#include "payables/banks/JanelasBancos.h"

#include "framework/RegistroJanelas.h"
#include "payables/banks/TF_Banco.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/TF_Config_Boleto.h"
#include "payables/banks/TF_Copia_Config_Boleto.h"
#include "payables/banks/TF_Detalhe_Banco_Cheque.h"
#include "payables/banks/TF_TipoCodBar.h"
#include "platform/db/Query.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"

namespace {
// The bank window as F_Banco, its banks read, standing on the first bank with bar-code types (else
// the first bank).
std::unique_ptr<TF_Banco> abreBancos()
{
    auto banco = std::make_unique<TF_Banco>();
    F_Banco = banco.get();
    // Called directly because the window finally shown may be one of the dialogs, and Locate below
    // needs the rows loaded.
    banco->FormShow();
    Query* q = banco->Q_Banco;
    Query tipos(q->database());
    tipos.SQL.setText(QStringLiteral("SELECT MIN(CODIGO_BANCO) FROM KORVA_FIN.TIPO_CODBAR"));
    tipos.Open();
    // MIN over an empty table still gives one row, holding null, so the first field can be read
    // without an emptiness test. With types for banks 1 and 3 the query moves to bank 1.
    if (!tipos.Fields(0).IsNull())
        q->Locate(QStringLiteral("CODIGO_BANCO"), tipos.Fields(0).Value());
    return banco;
}

void cancela(Query* q)
{
    // Cancel ends a row still being edited or inserted; CancelUpdates then drops changes already
    // posted to the cache, leaving nothing to apply.
    if (q && (q->State() == dsEdit || q->State() == dsInsert))
        q->Cancel();
    if (q && q->Active())
        q->CancelUpdates();
}

// A dialog of the bank: the bank row in edit state, as the browse window's Altera leaves it.
template <class Janela, class Cria>
JanelaPreparada dialogoDoBanco(Cria cria)
{
    std::unique_ptr<TF_Banco> banco = abreBancos();
    Query* q = banco->Q_Banco;
    banco->F_Banco_Detalhe->MainTable = q;
    if (!q->IsEmpty())
        q->Edit();
    QWidget* janela = cria(*banco);
    // q stays valid after the move, since dono keeps the TF_Banco that owns the query; the
    // clean-up must therefore run before dono is released.
    return {.dono = std::move(banco), .janela = janela, .descarta = [q] { cancela(q); }};
}

// A dialog over one of the bank dialog's lists, standing on its first row in edit state.
template <class Dialogo, class Lista>
JanelaPreparada dialogoDaLista(Dialogo dialogo, Lista lista)
{
    return dialogoDoBanco<TF_DetailGrid2>([=](TF_Banco& banco) -> QWidget* {
        TF_Banco_Detalhe* detalhe = banco.F_Banco_Detalhe;
        // Run by hand because the window handed back is d, not the bank dialog; it comes before
        // the list is tested and edited.
        detalhe->FormShow();
        Query* q = lista(*detalhe);
        TF_DetailGrid2* d = dialogo(*detalhe);
        d->MainTable = q;
        if (!q->IsEmpty())
            q->Edit();
        return d;
    });
}
} // namespace

void RegistraJanelasBancos()
{
    RegistraJanela(QStringLiteral("TF_Banco"), [] {
        std::unique_ptr<TF_Banco> banco = abreBancos();
        // The window and query pointers are taken before std::move leaves banco empty.
        QWidget* janela = banco.get();
        Query* q = banco->Q_Banco;
        return JanelaPreparada{.dono = std::move(banco), .janela = janela, .descarta = [q] { cancela(q); }};
    });
    RegistraJanela(QStringLiteral("TF_Banco_Detalhe"), [] {
        return dialogoDoBanco<TF_Banco_Detalhe>([](TF_Banco& banco) -> QWidget* { return banco.F_Banco_Detalhe; });
    });
    // The bank dialog opened on one of its other tabs, by the tab's name.
    const auto aba = [](const char* nome, TabSheet* TF_Banco_Detalhe::*pagina) {
        // The page comes as a pointer to member because no dialog exists yet at registration; it
        // is resolved on the dialog that each factory call creates. The key joins both names, as
        // in TF_Banco_Detalhe.TS_Cheque.
        RegistraJanela(QStringLiteral("TF_Banco_Detalhe.") + QString::fromLatin1(nome), [pagina] {
            return dialogoDoBanco<TF_Banco_Detalhe>([pagina](TF_Banco& banco) -> QWidget* {
                TF_Banco_Detalhe* detalhe = banco.F_Banco_Detalhe;
                detalhe->PageControl1->setActivePage(detalhe->*pagina);
                return detalhe;
            });
        });
    };
    aba("TS_Cheque", &TF_Banco_Detalhe::TS_Cheque);
    aba("TS_TipoCodBar", &TF_Banco_Detalhe::TS_TipoCodBar);
    aba("TS_Extrato", &TF_Banco_Detalhe::TS_Extrato);
    aba("TS_Produtos", &TF_Banco_Detalhe::TS_Produtos);
    RegistraJanela(QStringLiteral("TF_TipoCodBar"), [] {
        return dialogoDaLista([](TF_Banco_Detalhe& d) -> TF_DetailGrid2* { return d.F_TipoCodBar; },
                              [](TF_Banco_Detalhe& d) { return d.Q_TipoCodBar; });
    });
    // The field dialog over the first field of the first type's map, the type in edit state.
    RegistraJanela(QStringLiteral("TF_Config_Boleto"), [] {
        return dialogoDoBanco<TF_Config_Boleto>([](TF_Banco& banco) -> QWidget* {
            TF_Banco_Detalhe* detalhe = banco.F_Banco_Detalhe;
            detalhe->FormShow();
            TF_TipoCodBar* tipo = detalhe->F_TipoCodBar;
            // The type dialog gets its table, with the row in edit state, before its FormShow
            // runs; only then is its map handed to the field dialog.
            tipo->MainTable = detalhe->Q_TipoCodBar;
            if (!detalhe->Q_TipoCodBar->IsEmpty())
                detalhe->Q_TipoCodBar->Edit();
            tipo->FormShow();
            tipo->F_Config_Boleto->MainTable = tipo->Q_Config_Boleto;
            if (!tipo->Q_Config_Boleto->IsEmpty())
                tipo->Q_Config_Boleto->Edit();
            return tipo->F_Config_Boleto;
        });
    });
    RegistraJanela(QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"), [] {
        return dialogoDaLista([](TF_Banco_Detalhe& d) -> TF_DetailGrid2* { return d.F_Banco_Detalhe_Extrato_Bancario; },
                              [](TF_Banco_Detalhe& d) { return d.Q_HistConcBanco; });
    });
    RegistraJanela(QStringLiteral("TF_Copia_Config_Boleto"), [] {
        return dialogoDoBanco<TF_Copia_Config_Boleto>([](TF_Banco& banco) -> QWidget* {
            banco.F_Banco_Detalhe->FormShow();
            // release() hands on the bare pointer; otherwise the temporary unique_ptr would delete
            // the window at the end of this statement.
            return banco.F_Banco_Detalhe->CriaCopiaTipoCodBar().release();
        });
    });
    const auto posicao = [](const char* nome, auto cria) {
        // cria is captured by value because the factory outlives this call. When it runs, the bank
        // row is already in edit state and the bank dialog is passed to the new window's
        // constructor.
        RegistraJanela(QString::fromLatin1(nome), [cria] {
            return dialogoDoBanco<QWidget>([cria](TF_Banco& banco) -> QWidget* { return cria(banco.F_Banco_Detalhe); });
        });
    };
    posicao("TF_Detalhe_Banco_Cheque_Valores", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Valores(p); });
    posicao("TF_Detalhe_Banco_Cheque_Extenso", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Extenso(p); });
    posicao("TF_Detalhe_Banco_Cheque_Extenso2", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Extenso2(p); });
    posicao("TF_Detalhe_Banco_Cheque_Nominal", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Nominal(p); });
    posicao("TF_Detalhe_Banco_Cheque_Data", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Data(p); });
    posicao("TF_Detalhe_Banco_Cheque_Vencimento", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Vencimento(p); });
    posicao("TF_Detalhe_Banco_Cheque_Ano", [](QWidget* p) { return new TF_Detalhe_Banco_Cheque_Ano(p); });
}
