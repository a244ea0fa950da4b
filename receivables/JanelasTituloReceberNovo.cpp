/*
 * Registers the receivable-title windows by name, each with a function that prepares the window
 * when it is called. The functions for the detail window and those opened from it read the key of
 * the title the host shows, open a register on it and take the window from that register's detail
 * window. They hand back three things: the owner, a plain pointer to the window and a function
 * that drops unsaved changes. The last two reach objects held by the owner, so the owner has to
 * stay alive until the discard has run.
 */
#include "receivables/JanelasTituloReceberNovo.h"

#include "boleto-issuing/JanelasTituloReceber.h"
#include "framework/RegistroJanelas.h"
#include "framework/TF_DetailGrid5.h"
#include "host/LibraryGlobals.h"
#include "payables/JanelaTituloPreparada.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/PageControl.h"
#include "receivables/TF_Instrucao_Titulo.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/TF_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "receivables/TituloReceberDetalheSql.h"

#include <functional>
#include <memory>

void RegistraJanelasTituloReceberNovo()
{
    // The register on its default search ("Abertos").
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo"), [] {
        return RegistroPreparado(F_Titulo_Receber_Novo, &TF_Titulo_Receber_Novo::Q_Titulo_Receber);
    });
    // The detail window on the title korva-host shows (--titulo K, else the first title charged by a
    // bank), made and bound by a register opened on that title, as a clerk reaches it, in edit state.
    // ".TabSheet2" and the like show it on that tab.
    const auto detalhe = [](TabSheet* TF_Titulo_Receber_Novo_Detalhe::*pagina) {
        // The outer lambda only fixes the tab; the inner one does the work on each call, so one
        // body serves the plain window (null tab) and the named tabs.
        return [pagina] {
            const JanelasTituloReceber* janelas = janelasTituloReceber();
            // The key falls back to 0 both when no host object is installed and when it has no
            // current title, since an invalid QVariant converts to 0.
            const double chave = janelas ? janelas->TituloAtual(QStringLiteral("CHAVE")).toDouble() : 0;
            auto registro = RegistroDoTituloReceber(chave, 0);
            Query* q = registro->Q_Titulo_Receber;
            TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
            // The global is pointed at this window, so code that goes through it works on the
            // window being shown and not on one prepared earlier.
            F_Titulo_Receber_Novo_Detalhe = d;
            if (!q->IsEmpty())
                q->Edit();
            // Assigning OnShow replaces the handler the window had, which is why DetailShow is
            // called explicitly. The tab is set after it, so the requested page wins whatever page
            // the show steps leave active.
            if (pagina)
                d->OnShow = [d, pagina] {
                    d->DetailShow();
                    d->PageControl1->setActivePage(d->*pagina);
                };
            // Moving the register hands over ownership without moving the object itself, so d and
            // q, taken beforehand, still point to the same window and query.
            return JanelaPreparada{.dono = std::move(registro), .janela = d, .descarta = DescartaPendentes(q)};
        };
    };
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), detalhe(nullptr));
    // Each entry pairs the suffix of the registered name with the member that holds the tab.
    // TabBoleto, for example, is registered as "TF_Titulo_Receber_Novo_Detalhe.TabBoleto" and
    // opens on d->TabBoleto. A new tab needs only a new line here.
    const std::pair<const char*, TabSheet* TF_Titulo_Receber_Novo_Detalhe::*> abas[] = {
        {"TabSheet5", &TF_Titulo_Receber_Novo_Detalhe::TabSheet5},
        {"TabBoleto", &TF_Titulo_Receber_Novo_Detalhe::TabBoleto},
        {"TabSheet4", &TF_Titulo_Receber_Novo_Detalhe::TabSheet4},
        {"TabSheet2", &TF_Titulo_Receber_Novo_Detalhe::TabSheet2},
        {"TabConversao", &TF_Titulo_Receber_Novo_Detalhe::TabConversao},
        {"TabSerasa", &TF_Titulo_Receber_Novo_Detalhe::TabSerasa},
        {"TabSheet7", &TF_Titulo_Receber_Novo_Detalhe::TabSheet7},
        {"TabSheet3", &TF_Titulo_Receber_Novo_Detalhe::TabSheet3},
        {"TabSheet6", &TF_Titulo_Receber_Novo_Detalhe::TabSheet6},
        {"TabSheet8", &TF_Titulo_Receber_Novo_Detalhe::TabSheet8},
        {"TabSheet9", &TF_Titulo_Receber_Novo_Detalhe::TabSheet9},
    };
    for (const auto& [nome, pagina] : abas)
        RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe.") + QLatin1String(nome), detalhe(pagina));

    // The instruction dialog of the title korva-host shows, on a new instruction, as "Adiciona" opens it.
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [] {
        const JanelasTituloReceber* janelas = janelasTituloReceber();
        const double chave = janelas ? janelas->TituloAtual(QStringLiteral("CHAVE")).toDouble() : 0;
        auto registro = RegistroDoTituloReceber(chave, 0);
        Query* q = registro->Q_Titulo_Receber;
        TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
        F_Titulo_Receber_Novo_Detalhe = d;
        // The title is put in edit state before the instruction is added, as in the detail window
        // above; an empty query is left alone.
        if (!q->IsEmpty())
            q->Edit();
        Query* instrucoes = d->Q_Instrucao;
        // The instruction query is reopened with this title's key, so the list behind the dialog
        // belongs to the title just loaded.
        instrucoes->Close();
        instrucoes->ParamByName(QStringLiteral("SEQUENCIAL")).setValue(q->FieldByName(QStringLiteral("CHAVE")).Value());
        instrucoes->Open();
        TF_Titulo_Receber_Novo_Detalhe_Instrucao* janela = d->JanelaInstrucao();
        janela->MainTable = instrucoes;
        // Leaves the query on a blank row in insert state, which is the new instruction the dialog
        // fills in.
        instrucoes->Append();
        const auto descartaRegistro = DescartaPendentes(q);
        // The discard goes from the inside out: first the pending instruction, then the changes to
        // the title it belongs to. Both queries are captured as plain pointers and belong to the
        // windows that dono keeps alive.
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = [instrucoes, descartaRegistro] {
                                   DescartaPendentes(instrucoes)();
                                   descartaRegistro();
                               }};
    });
    // The observation of the title's first instruction that has one, read only, as a double click
    // on the instruction list shows it.
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo_Observacao_Instrucao"), [] {
        const JanelasTituloReceber* janelas = janelasTituloReceber();
        const double chave = janelas ? janelas->TituloAtual(QStringLiteral("CHAVE")).toDouble() : 0;
        // Unlike the preparations above, this one neither puts the title in edit state nor changes
        // the global, and so its discard has nothing to do.
        auto registro = RegistroDoTituloReceber(chave, 0);
        TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
        Query* instrucoes = d->Q_Instrucao;
        instrucoes->Close();
        instrucoes->ParamByName(QStringLiteral("SEQUENCIAL"))
            .setValue(registro->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).Value());
        instrucoes->Open();
        // Leaves the cursor on the first instruction with text, the row the window then shows
        // through the data source. When no instruction has any, the loop runs to the end and the
        // window is opened all the same.
        for (instrucoes->First(); !instrucoes->Eof(); instrucoes->Next())
            if (!instrucoes->FieldByName(QStringLiteral("OBSERVACAO")).AsString().isEmpty())
                break;
        auto* janela = new TF_Titulo_Receber_Novo_Observacao_Instrucao(d->DSQ_Instrucao_Titulo, d);
        janela->DBMemo1->setReadOnly(true);
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = [] {}};
    });
    // The installment and follow-up windows as the detail window prepares them, on the title
    // korva-host shows: "G&erar Parcelas" fills the first, "Adiciona" of "Comentários" opens the
    // second on a new comment.
    {
        // Wraps the steps shared by windows that the detail window prepares: prepara returns the
        // window to show and descarta undoes what prepara left pending. The inner lambda copies
        // both functions, because the temporaries passed in are gone by the time it is called.
        const auto sobreDetalhe = [](const std::function<QWidget*(TF_Titulo_Receber_Novo_Detalhe&)>& prepara,
                                     const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& descarta) {
            return [prepara, descarta] {
                const JanelasTituloReceber* janelas = janelasTituloReceber();
                const double chave = janelas ? janelas->TituloAtual(QStringLiteral("CHAVE")).toDouble() : 0;
                auto registro = RegistroDoTituloReceber(chave, 0);
                Query* q = registro->Q_Titulo_Receber;
                TF_Titulo_Receber_Novo_Detalhe* d = registro->F_Titulo_Receber_Novo_Detalhe;
                F_Titulo_Receber_Novo_Detalhe = d;
                // Run directly and not through OnShow, because the detail window itself is not the
                // one shown here; prepara relies on a detail window whose show steps have already
                // run.
                d->DetailShow();
                QWidget* janela = prepara(*d);
                const auto descartaTitulo_ = DescartaPendentes(q);
                // The window's own pending work is dropped before the title's, the same order as
                // for the instruction dialog.
                return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = [d, descarta, descartaTitulo_] {
                                           descarta(*d);
                                           descartaTitulo_();
                                       }};
            };
        };
        RegistraJanela(QStringLiteral("TF_GerarParcelasContasReceber"), sobreDetalhe(
                                                                              [](TF_Titulo_Receber_Novo_Detalhe& d) {
                                                                                  // The preparation must come before the pointer is
                                                                                  // returned, since it fills the window. It leaves
                                                                                  // nothing of its own to undo, so the second function
                                                                                  // is empty and only the title's changes are
                                                                                  // discarded.
                                                                                  d.PreparaGerarParcelas();
                                                                                  return d.F_GerarParcelasContasReceber;
                                                                              },
                                                                              [](TF_Titulo_Receber_Novo_Detalhe&) {}));
        RegistraJanela(QStringLiteral("TF_Acompanhamento_Titulo_Receber"),
                       sobreDetalhe(
                           [](TF_Titulo_Receber_Novo_Detalhe& d) {
                               Query& c = *d.Q_Comentario;
                               // Reopened on the key of the detail's current title, so the
                               // inserted comment joins that title's list.
                               c.Close();
                               c.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(
                                   d.MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
                               c.Open();
                               c.Insert();
                               // The cast reaches MainTable, through which the window is given the
                               // comment query already standing on the new row.
                               auto* a = static_cast<TF_DetailGrid5*>(d.F_Acompanhamento_Titulo_Receber);
                               a->MainTable = &c;
                               return static_cast<QWidget*>(a);
                           },
                           [](TF_Titulo_Receber_Novo_Detalhe& d) {
                               Query& c = *d.Q_Comentario;
                               // Two steps are needed: Cancel gives up a row still being typed,
                               // and CancelUpdates then drops rows already posted to the cache.
                               // Cancel is called only in insert or edit state, when there is such
                               // a row.
                               if (c.State() == dsInsert || c.State() == dsEdit)
                                   c.Cancel();
                               c.CancelUpdates();
                           }));
    }
    // The batch of collection instructions in its normal mode, on the open titles of every company.
    RegistraJanela(QStringLiteral("TF_Instrucao_Titulo"), [] {
        auto lote = std::make_unique<TF_Instrucao_Titulo>();
        F_Instrucao_Titulo = lote.get();
        // The plain pointer is taken before the move; afterwards lote is empty and get() would
        // return null.
        QWidget* janela = lote.get();
        return JanelaPreparada{.dono = std::move(lote), .janela = janela, .descarta = [] {}};
    });
}
