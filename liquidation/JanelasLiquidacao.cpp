#include "liquidation/JanelasLiquidacao.h"

#include "framework/RegistroJanelas.h"
#include "framework/TNumEdit.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "liquidation/TF_Cancelamento_DetalhesLiquidacao.h"
#include "liquidation/TF_Cancelamento_Liquidacao_Titulo.h"
#include "liquidation/TF_Liquidacao_Titulo.h"
#include "liquidation/TF_AdicionarTituloPagar.h"
#include "liquidation/TF_Liquidacao_Titulo_Caixa.h"
#include "liquidation/TF_LiquidacaoTitulo_ImprimeRecibo.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Conversao.h"
#include "liquidation/TF_Liquidacao_Titulo_Autenticacao.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Adiantamento.h"
#include "liquidation/TF_Liquidacao_Titulo_Modifica.h"
#include "platform/db/Query.h"
#include "liquidation/TF_Liquidacao_Titulo_Seleciona_Titulo.h"
#include "liquidation/TF_Reabertura_Caixa.h"
#include "platform/core/Clock.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ExceptionGuard.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace {

/// The liquidation window (not shown) handing the titles keyed to a new editor, as "&Baixar" does;
/// the editor is made, not shown.
TF_Liquidacao_Titulo_Detalhe* editorSobre(std::unique_ptr<TF_Liquidacao_Titulo>& janela, std::initializer_list<double> chaves)
{
    janela = std::make_unique<TF_Liquidacao_Titulo>();
    janela->FormShow();
    LimpaClausulaIn(2);
    for (double chave : chaves) {
        InsereClausulaIn(2, chave);
        janela->AtualizaMoeda(1, chave);
    }
    auto* editor = new TF_Liquidacao_Titulo_Detalhe(janela.get());
    F_Liquidacao_Titulo_Detalhe = editor;
    return editor;
}

/// The editor over the payment-type demo's title LIQ-9437, as "&Baixar" hands it over, with value on
/// the payment type tipo (its row current); the liquidation window is not shown.
TF_Liquidacao_Titulo_Detalhe* editorItensDemo(std::unique_ptr<TF_Liquidacao_Titulo>& janela, int tipo, double valor)
{
    TF_Liquidacao_Titulo_Detalhe* editor = editorSobre(janela, {9437.0});
    editor->FormShow();
    Query& tipos = *editor->Q_Transacao_Tipo_Baixa;
    if (tipos.Locate(QStringLiteral("CODIGO_TIPO_BAIXA"), tipo)) {
        tipos.Edit();
        tipos.FieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
        tipos.Post();
    }
    return editor;
}

/// Drops the dialog's unsaved row and the editor with its provisional transaction.
std::function<void()> descartaEditor(TF_Liquidacao_Titulo_Detalhe* editor, Query* itens)
{
    QPointer<TF_Liquidacao_Titulo_Detalhe> fecha(editor);
    return [fecha, itens] {
        if (!fecha)
            return;
        itens->Cancel();
        fecha->close();
    };
}

// The editor over the editor demo's two titles; mostra runs on it once it is shown.
JanelaPreparada editorDemo(std::function<void(TF_Liquidacao_Titulo_Detalhe&)> mostra)
{
    std::unique_ptr<TF_Liquidacao_Titulo> janela;
    TF_Liquidacao_Titulo_Detalhe* editor = editorSobre(janela, {9410.0, 9411.0});
    QPointer<TF_Liquidacao_Titulo_Detalhe> fecha(editor);
    if (mostra)
        QTimer::singleShot(0, editor, guarded([fecha, mostra] {
                               if (fecha)
                                   mostra(*fecha);
                           }));
    // Closing is what drops the provisional transaction; a picture only hides the window.
    return JanelaPreparada{.dono = std::move(janela), .janela = editor, .descarta = [fecha] {
                               if (fecha)
                                   fecha->close();
                           }};
}

} // namespace

void RegistraJanelasLiquidacao()
{
    // The window as its entry point opens it, then the "Período" search over the open titles due within
    // a year either side of today (its show handler resets the criteria, so the search runs after it).
    RegistraJanela(QStringLiteral("Ex_F_Liquidacao_Titulo"), [] {
        auto janela = std::make_unique<TF_Liquidacao_Titulo>();
        TF_Liquidacao_Titulo* w = janela.get();
        QTimer::singleShot(0, w, guarded([w] {
            const QDate hoje = localClock().now().date();
            w->ComboBox1->setCurrentIndex(TF_Liquidacao_Titulo::Periodo);
            w->ComboBox1Change();
            w->DateEdit1->setDate(hoje.addYears(-1));
            w->DateEdit2->setDate(hoje.addYears(1));
            w->b_executaClick();
        }));
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The cancellation window as its entry point opens it, then its search over a year either side of
    // today on the user's latest register (its show handler searches today only).
    RegistraJanela(QStringLiteral("Ex_F_Cancelamento_Liquidacao_Titulo"), [] {
        auto janela = std::make_unique<TF_Cancelamento_Liquidacao_Titulo>();
        TF_Cancelamento_Liquidacao_Titulo* w = janela.get();
        QTimer::singleShot(0, w, guarded([w] {
            const QDate hoje = localClock().now().date();
            w->DateEdit1->setDate(hoje.addYears(-1));
            w->DateEdit2->setDate(hoje.addYears(1));
            w->b_executaClick();
        }));
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The offset details of the latest liquidation that has an offset payment type (none: empty grids).
    RegistraJanela(QStringLiteral("TF_Cancelamento_DetalhesLiquidacao"), [] {
        auto dialogo = std::make_unique<TF_Cancelamento_DetalhesLiquidacao>();
        std::unique_ptr<Query> ultima;
        AbreConsultaSQL(ultima, QStringLiteral("SELECT MAX(TTB.ID_TRANSACAO_LIQUIDACAO) FROM KORVA_FIN.TRANSACAO_TIPO_BAIXA TTB, "
                                               "KORVA_FIN.TIPO_BAIXA TB WHERE TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA "
                                               "AND TB.TIPO = 'CD'"));
        dialogo->setIdTransacaoLiquidacao(ultima->Fields(0).AsInteger());
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The number choice over the demo titles numbered "DEMO" of their local company, none listed yet.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Seleciona_Titulo"), [] {
        auto dialogo = std::make_unique<TF_Liquidacao_Titulo_Seleciona_Titulo>();
        TF_Liquidacao_Titulo_Seleciona_Titulo* d = dialogo.get();
        QTimer::singleShot(0, d, guarded([d] {
            LimpaClausulaIn(1);
            std::unique_ptr<Query> local;
            AbreConsultaSQL(local, QStringLiteral("SELECT MIN(CODIGO_EMPRESA_LOCAL) FROM KORVA_FIN.TITULO_RECEBER "
                                                  "WHERE NUMERO_TITULO LIKE 'DEMO%' AND DATA_BAIXA IS NULL"));
            d->AbrePesquisa(localClock().now().date(), 0, local->Fields(0).AsInteger(), QStringLiteral("DEMO"));
        }));
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The editor over the editor demo's titles LIQ-9410 and LIQ-9411, handed over as "&Baixar" does by
    // the liquidation window (not shown); closing drops the provisional transaction.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Detalhe"), [] { return editorDemo(nullptr); });
    // The same editor with the titles' whole net value typed in the first payment type of a kind, so that
    // its detail panel shows what that kind holds; closing drops it all with the transaction.
    const struct
    {
        const char* nome;
        PainelTipoBaixa painel;
        std::function<void(TF_Liquidacao_Titulo_Detalhe&)> preenche;
    } paineis[] = {
        {"Banco", PainelTipoBaixa::Banco, {}},
        {"Graos", PainelTipoBaixa::Graos,
         [](TF_Liquidacao_Titulo_Detalhe& e) {
             e.edFornecedor->setValue(9456);
             e.edFornecedorExit();
             e.edArmazem->setValue(9457);
             e.edArmazemExit();
         }},
        {"Retencao", PainelTipoBaixa::Retencao,
         [](TF_Liquidacao_Titulo_Detalhe& e) {
             Query& t = *e.Q_Transacao_Tipo_Baixa;
             t.Edit();
             t.FieldByName(QStringLiteral("NUMERO_COMPROVANTE_RETENCAO")).setAsString(QStringLiteral("CR-2026/0412"));
             t.FieldByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(localClock().now().date());
             t.FieldByName(QStringLiteral("NUMERO_FATURA")).setAsString(QStringLiteral("NF 18.233"));
             e.GridTiposBaixaColExit();
         }},
        {"Cancelamento", PainelTipoBaixa::Cancelamento,
         [](TF_Liquidacao_Titulo_Detalhe& e) {
             e.MemoObservacao->setPlainText(QStringLiteral("Títulos cancelados por acordo comercial com o cliente."));
             e.MemoObservacaoExit();
         }},
    };
    for (const auto& p : paineis) {
        const PainelTipoBaixa painel = p.painel;
        const auto preenche = p.preenche;
        RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Detalhe/") + QLatin1String(p.nome), [painel, preenche] {
            return editorDemo([painel, preenche](TF_Liquidacao_Titulo_Detalhe& e) {
                Query& tipos = *e.Q_Transacao_Tipo_Baixa;
                for (tipos.First(); !tipos.Eof() && e.PainelAtual() != painel; tipos.Next()) {
                }
                if (e.PainelAtual() != painel)
                    return;
                tipos.Edit();
                tipos.FieldByName(QStringLiteral("VALOR"))
                    .setAsFloat(e.Q_Total_Transacao_Titulo_Receber->FieldByName(QStringLiteral("TOTAL")).AsFloat());
                e.GridTiposBaixaColExit();
                if (preenche)
                    preenche(e);
            });
        });
    }
    // The settlement values of LIQ-9411 (late: its fine and interest as addition 1) in the editor over
    // the editor demo's two titles; both windows go without saving, the transaction with them.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Modifica"), [] {
        std::unique_ptr<TF_Liquidacao_Titulo> janela;
        TF_Liquidacao_Titulo_Detalhe* editor = editorSobre(janela, {9410.0, 9411.0});
        editor->FormShow();
        Query& titulos = *editor->Q_Transacao_Titulo_Receber;
        titulos.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), 9411);
        titulos.Edit();
        auto* dialogo = new TF_Liquidacao_Titulo_Modifica(*editor, editor);
        dialogo->set_codigo_empresa_local(static_cast<int>(editor->EmpresaLiquidacao()));
        dialogo->MainTable = &titulos;
        QPointer<TF_Liquidacao_Titulo_Detalhe> fecha(editor);
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [fecha] {
                                   if (!fecha)
                                       return;
                                   fecha->Q_Transacao_Titulo_Receber->Cancel();
                                   fecha->close();
                               }};
    });
    // The authentication dialog in liquidation mode over the editor demo's two titles (LIQ-9410 first);
    // nothing is printed unless a button is pressed, and the provisional transaction goes with the editor.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Autenticacao"), [] {
        std::unique_ptr<TF_Liquidacao_Titulo> janela;
        TF_Liquidacao_Titulo_Detalhe* editor = editorSobre(janela, {9410.0, 9411.0});
        editor->FormShow();
        auto* dialogo = new TF_Liquidacao_Titulo_Autenticacao(editor);
        QPointer<TF_Liquidacao_Titulo_Detalhe> fecha(editor);
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [fecha] {
                                   if (fecha)
                                       fecha->close();
                               }};
    });
    // A new cheque of 400,00 of the cheque type 9414 in the editor over LIQ-9437.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Detalhe_Cheque"), [] {
        std::unique_ptr<TF_Liquidacao_Titulo> janela;
        TF_Liquidacao_Titulo_Detalhe* editor = editorItensDemo(janela, 9414, 400);
        Query& cheques = *editor->Q_Transacao_Recebimento_Cheque;
        auto* dialogo = new TF_Liquidacao_Titulo_Detalhe_Cheque(*editor);
        dialogo->MainTable = &cheques;
        cheques.Insert();
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = descartaEditor(editor, &cheques)};
    });
    // A new title of the conversion type 9430 (600,00) in the editor over LIQ-9437.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Detalhe_Conversao"), [] {
        std::unique_ptr<TF_Liquidacao_Titulo> janela;
        TF_Liquidacao_Titulo_Detalhe* editor = editorItensDemo(janela, 9430, 600);
        Query& titulos = *editor->Q_Transacao_Recebimento_Conversao;
        auto* dialogo = new TF_Liquidacao_Titulo_Detalhe_Conversao(*editor);
        dialogo->MainTable = &titulos;
        titulos.Insert();
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = descartaEditor(editor, &titulos)};
    });
    // The advance credits of the customers of CI-9614 (the advance credit 9613) beside an editor over
    // that title; the provisional transaction goes with the editor.
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Detalhe_Adiantamento"), [] {
        std::unique_ptr<TF_Liquidacao_Titulo> janela;
        TF_Liquidacao_Titulo_Detalhe* editor = editorSobre(janela, {9614.0});
        editor->FormShow();
        auto* lista = new TF_Liquidacao_Titulo_Detalhe_Adiantamento(editor);
        lista->Abre(editor->v_id_transacao_liquidacao);
        QPointer<TF_Liquidacao_Titulo_Detalhe> fecha(editor);
        return JanelaPreparada{.dono = std::move(janela), .janela = lista, .descarta = [fecha] {
                                   if (fecha)
                                       fecha->close();
                               }};
    });
    // The cash-register dialog of the liquidation window on the register demo's account 9470 (the
    // user's latest register when there is one).
    RegistraJanela(QStringLiteral("TF_Liquidacao_Titulo_Caixa"), [] {
        auto janela = std::make_unique<TF_Liquidacao_Titulo>();
        janela->FormShow();
        auto* dialogo = new TF_Liquidacao_Titulo_Caixa(janela.get(), janela.get());
        QPointer<TF_Liquidacao_Titulo_Caixa> d(dialogo);
        QTimer::singleShot(0, dialogo, guarded([d] {
            if (d && d->edtCaixa->Value() == 0) {
                d->edtCaixa->setValue(9470);
                d->edtCaixaExit();
            }
        }));
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = {}};
    });
    // The reopening of a closed register, as the cancellation window opens it.
    RegistraJanela(QStringLiteral("TF_Reabertura_Caixa"), [] {
        auto dialogo = std::make_unique<TF_Reabertura_Caixa>();
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The open payables of the demo client 9412 (taken as supplier) in reais, on today's date.
    RegistraJanela(QStringLiteral("TF_AdicionarTituloPagar"), [] {
        auto dialogo = std::make_unique<TF_AdicionarTituloPagar>();
        dialogo->setCodigoCliente(9412);
        dialogo->setEmpresa(1);
        dialogo->setMoeda(1);
        dialogo->setDataBase(localClock().now().date());
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The receipt's payer choice, as a posting shows it.
    RegistraJanela(QStringLiteral("TF_LiquidacaoTitulo_ImprimeRecibo"), [] {
        auto dialogo = std::make_unique<TF_LiquidacaoTitulo_ImprimeRecibo>();
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
}
