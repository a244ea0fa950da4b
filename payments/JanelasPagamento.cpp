#include "payments/JanelasPagamento.h"

#include "framework/RegistroJanelas.h"
#include "framework/TF_Configura_Porta_Serial.h"
#include "payments/LeitorCheque.h"
#include "platform/core/Clock.h"
#include "framework/TNumEdit.h"
#include "payments/TF_Impressao_Cheque_Adiciona_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Modifica_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "payments/TF_Impressao_Cheque_Pemarol_Numero.h"
#include "payments/TF_Relatorio_Recibo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include <QSpinBox>
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"
#include "payments/TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Adiantamento.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro.h"
#include "payments/TF_Pagamento_Titulo_Novo_Cancelar_Cheque.h"
#include "payments/TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao.h"
#include "payments/TF_Pagamento_Titulo_Novo_Trocar_Cheque.h"
#include "payments/TF_IdentificacaoCreditoPagar.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalheTitulo.h"
#include "framework/routines/EdicaoConsulta.h"
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Credito.h"
#include <QCheckBox>
#include "platform/ui/PageControl.h"
#include "platform/ui/TabSheet.h"
#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QTimer>

#include <functional>

namespace {

/// The "Período" search over the open titles due within a year either side of today.
void listaPeriodo(TF_Pagamento_Titulo_Novo& janela)
{
    const QDate hoje = localClock().now().date();
    janela.ComboBox1->setCurrentIndex(3);
    janela.ComboBox1Change();
    janela.DateEdit1->setDate(hoje.addYears(-1));
    janela.DateEdit2->setDate(hoje.addYears(1));
    janela.b_executaClick();
}

/// Runs depois once the window has appeared (its show handler resets the criteria).
void aposMostrar(QWidget* janela, std::function<void()> depois)
{
    QTimer::singleShot(0, janela, std::move(depois));
}

} // namespace

void RegistraJanelasPagamento()
{
    // The cheque reader's port set-up ("&Leitor" of the write-off) on the reader's starting settings.
    RegistraJanela(QStringLiteral("TF_Configura_Porta_Serial.LeitorCheque"), [] {
        auto dialogo = std::make_unique<TF_Configura_Porta_Serial>(ConfiguracaoInicialLeitorCheque());
        QWidget* janela = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = janela, .descarta = [] {}};
    });
    // The batch cheque window as its entry point opens it: no account chosen, every button off.
    RegistraJanela(QStringLiteral("ex_impressao_cheque_pemarol"), [] {
        auto janela = std::make_unique<TF_Impressao_Cheque_Pemarol>();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The batch cheque window on the demo's cheque account (bank 237, agency 9731, account 97310), its
    // batch shown; the add dialog listing the account's printed cheques of the last 60 days; the payee
    // dialog on the batch's first row; the copy-number dialog; the receipts' print dialog.
    {
        const auto loteDemo = [] {
            auto janela = std::make_unique<TF_Impressao_Cheque_Pemarol>();
            janela->AdrockSpinEdit1->setValue(237);
            janela->AdrockSpinEdit1Exit();
            janela->Edit1->setText(QStringLiteral("9731"));
            janela->Edit1Exit();
            janela->E_Inicial->setValue(0);
            janela->AdrockSpinEdit2->setValue(97310);
            janela->AdrockSpinEdit2Exit();
            janela->b_executaClick();
            return janela;
        };
        RegistraJanela(QStringLiteral("TF_Impressao_Cheque_Pemarol"), [loteDemo] {
            auto janela = loteDemo();
            QWidget* w = janela.get();
            return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Impressao_Cheque_Adiciona_Pemarol"), [loteDemo] {
            auto janela = loteDemo();
            auto* dialogo = new TF_Impressao_Cheque_Adiciona_Pemarol(*janela);
            dialogo->RG_Tipo->setItemIndex(1);
            dialogo->RG_TipoClick();
            dialogo->DateEdit1->setDate(localClock().now().date().addDays(-60));
            dialogo->DateEdit2->setDate(localClock().now().date());
            dialogo->b_executaClick();
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Impressao_Cheque_Modifica_Pemarol"), [loteDemo] {
            auto janela = loteDemo();
            auto* dialogo = new TF_Impressao_Cheque_Modifica_Pemarol(janela.get());
            dialogo->operation = QLatin1Char('A');
            dialogo->MainTable = janela->TB_Work_Cheque;
            Query* lote = janela->TB_Work_Cheque;
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [lote] {
                                       if (lote->State() == dsEdit)
                                           lote->Cancel();
                                   }};
        });
        RegistraJanela(QStringLiteral("TF_Impressao_Cheque_Pemarol_Numero"), [] {
            auto dialogo = std::make_unique<TF_Impressao_Cheque_Pemarol_Numero>();
            QWidget* w = dialogo.get();
            return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Relatorio_Recibo"), [loteDemo] {
            auto janela = loteDemo();
            auto* dialogo = new TF_Relatorio_Recibo(*janela);
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = {}};
        });
    }
    // The window as the payment entry point opens it: criterion "Chave", no list yet.
    RegistraJanela(QStringLiteral("ex_pagamento_titulo"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The window after a "Período" search, the first title marked.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo* j = janela.get();
        aposMostrar(j, [j] {
            listaPeriodo(*j);
            Query* lista = j->Q_Titulo_Aberto;
            if (!lista->IsEmpty()) {
                lista->First();
                lista->Edit();
                lista->FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                lista->Post();
            }
        });
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The title-line dialog in add mode, a new line of a provisional transaction filled from the
    // first listed title through the criterion panel.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa_Detalhe"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo& j = *janela;
        j.FormShow();
        listaPeriodo(j);
        j.seqTransacaoPag = -1;
        j.indice_conta_default = j.moeda_nacional;
        Query* linhas = j.Q_Pagamento_Titulo;
        linhas->Open();
        auto* dialogo = new TF_Pagamento_Titulo_Novo_Baixa_Detalhe(j, &j);
        dialogo->Tag = 9;
        dialogo->v_Indice_titulo = j.moeda_nacional;
        dialogo->MostraCriterio(true);
        dialogo->MainTable = linhas;
        linhas->Insert();
        // Typed in once the dialog is up, as a user would: its show handler clears the criterion.
        aposMostrar(dialogo, [&j, dialogo] {
            if (j.Q_Titulo_Aberto->IsEmpty())
                return;
            j.Q_Titulo_Aberto->First();
            dialogo->CBox_Criterio->setCurrentIndex(0);
            dialogo->Edt_Criterio->setText(j.Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsString());
            dialogo->Edt_CriterioExit();
        });
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [linhas] {
                                   if (linhas->State() == dsEdit || linhas->State() == dsInsert)
                                       linhas->Cancel();
                                   linhas->CancelUpdates();
                               }};
    });
    // The write-off dialog as "&Baixar" hands it over: the first two listed titles in reais with an
    // open value marked (PAG-1 and PAG-2 on a fresh demo; the base date five days ahead so that they
    // are due), bank type 9701.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo& j = *janela;
        j.FormShow();
        j.DateEdit3->setDate(localClock().now().date().addDays(5));
        listaPeriodo(j);
        Query* lista = j.Q_Titulo_Aberto;
        int marcados = 0;
        for (lista->First(); !lista->Eof() && marcados < 2; lista->Next())
            if (lista->FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger() == j.moeda_nacional
                && lista->FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat() > 0) {
                lista->Edit();
                lista->FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                lista->Post();
                ++marcados;
            }
        j.Edit2->setText(QStringLiteral("9701"));
        j.Edit2Exit();
        TF_Pagamento_Titulo_Novo_Baixa* dialogo = j.IniciaBaixa().release();
        dialogo->setParent(&j, dialogo->windowFlags());
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [dialogo] { dialogo->B_CancelaClick(); }};
    });
    // Advances and received cheques on the demo's open titles: the write-off dialog of type 9703 ("A")
    // on PGA-2 (9745, supplier 500) with its advance ADT-9741 chosen in the advances window, of type
    // 9704 ("T") on PGT-3 (9746, supplier 520) with cheque 9793 chosen by its key; the advances window
    // over supplier 500's open advances; the cheque dialog after the search by key 9793.
    {
        const auto baixaDemo = [](const char* tipo, int titulo) {
            auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
            TF_Pagamento_Titulo_Novo& j = *janela;
            j.FormShow();
            // The demo's titles fall due in 20 days: that is the base date.
            j.DateEdit3->setDate(localClock().now().date().addDays(20));
            listaPeriodo(j);
            Query* lista = j.Q_Titulo_Aberto;
            if (lista->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo)) {
                lista->Edit();
                lista->FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                lista->Post();
            }
            j.Edit2->setText(QString::fromLatin1(tipo));
            j.Edit2Exit();
            TF_Pagamento_Titulo_Novo_Baixa* dialogo = j.IniciaBaixa().release();
            dialogo->setParent(&j, dialogo->windowFlags());
            return std::pair{std::move(janela), dialogo};
        };
        // Acts on the next modal window once it is up, as the user would.
        const auto naProximaModal = [](QObject* dono, std::function<void(QWidget*)> acao) {
            QTimer::singleShot(0, dono, [acao = std::move(acao)] {
                if (QWidget* m = QApplication::activeModalWidget())
                    acao(m);
            });
        };
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa.A"), [baixaDemo, naProximaModal] {
            auto [janela, dialogo] = baixaDemo("9703", 9745);
            aposMostrar(dialogo, [dialogo, naProximaModal] {
                naProximaModal(dialogo, [](QWidget* m) {
                    auto* a = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_Adiantamento*>(m);
                    if (a && a->Q_TitulosAdiantamento->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9741))
                        a->btnAdicionarClick();
                    else
                        m->close();
                });
                dialogo->b_add_receberClick();
            });
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [dialogo] { dialogo->B_CancelaClick(); }};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa.T"), [baixaDemo, naProximaModal] {
            auto [janela, dialogo] = baixaDemo("9704", 9746);
            aposMostrar(dialogo, [dialogo, naProximaModal] {
                naProximaModal(dialogo, [](QWidget* m) {
                    auto* c = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro*>(m);
                    if (!c) {
                        m->close();
                        return;
                    }
                    c->Edit1->setValue(9793);
                    c->Edit1Exit();
                    c->B_OKClick();
                });
                dialogo->btn_AdicionaChequeClick();
            });
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [dialogo] {
                                       LimpaClausulaIn(9);
                                       dialogo->B_CancelaClick();
                                   }};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa_Adiantamento"), [] {
            auto janela = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_Adiantamento>();
            janela->CompensacaoDeAdiantamentos = true;
            Query cnpj(&DataBase());
            cnpj.SQL.setText(QStringLiteral("SELECT CGC FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 500"));
            cnpj.Open();
            Query& q = *janela->Q_TitulosAdiantamento;
            q.ParamByName(QStringLiteral("CGC_FORNECEDOR")).setAsString(cnpj.IsEmpty() ? QString() : cnpj.Fields(0).AsString());
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
            q.Open();
            QWidget* w = janela.get();
            return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro"), [] {
            auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro>(std::function<void()>{});
            dialogo->codigo_empresa = 0;
            dialogo->codigo_empresa_local = 1;
            TF_Pagamento_Titulo_Novo_Baixa_ChequePagamentoTerceiro* d = dialogo.get();
            aposMostrar(d, [d] {
                d->Edit1->setValue(9793);
                d->Edit1Exit();
            });
            return JanelaPreparada{.dono = std::move(dialogo), .janela = d, .descarta = {}};
        });
    }
    // The tab "Títulos Pagos" over the payments of a year either side of today, on its first row.
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo.Pagos"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo* j = janela.get();
        aposMostrar(j, [j] {
            const QDate hoje = localClock().now().date();
            j->ComboBox1->setCurrentIndex(3);
            j->ComboBox1Change();
            j->DateEdit1->setDate(hoje.addYears(-1));
            j->DateEdit2->setDate(hoje.addYears(1));
            j->PageControl1->setActivePage(j->TabSheet2);
            j->PageControl1Change();
        });
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // The reason asked when a cheque's write-off is cancelled (nothing is recorded from here).
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Cancelar_Cheque"), [] {
        auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Cancelar_Cheque>(QVariant(), QString(), QVariant());
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The cheque exchange over the paid list's first row (nothing is recorded from here).
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Trocar_Cheque"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
        TF_Pagamento_Titulo_Novo& j = *janela;
        j.FormShow();
        const QDate hoje = localClock().now().date();
        j.dDataInicial->setDate(hoje.addYears(-1));
        j.dDataFinal->setDate(hoje.addYears(1));
        j.b_ExecutaTitClick();
        auto* dialogo = new TF_Pagamento_Titulo_Novo_Trocar_Cheque(j, &j);
        return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = {}};
    });
    // The settlement-by-offsetting detail (its rows come with the offsetting).
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Delathe_Liquidacao"), [] {
        auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Delathe_Liquidacao>(0);
        QWidget* w = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
    });
    // The advances warning for the suppliers of PAG-1 and PAG-3 (the demo's paid advance of PAG-1's
    // supplier shows its balance).
    RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento"), [] {
        auto janela = std::make_unique<TF_Pagamento_Titulo_Novo_Mensagem_Adiantamento>();
        LimpaClausulaIn(9);
        Query cnpj(&DataBase());
        cnpj.SQL.setText(QStringLiteral("SELECT CGC FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR IN (500, 520) AND CGC IS NOT NULL"));
        cnpj.Open();
        for (; !cnpj.Eof(); cnpj.Next())
            InsereClausulaIn(9, cnpj.FieldByName(QStringLiteral("CGC")).AsString());
        janela->Q_SaldoFornecedorAdiantamento->Open();
        QWidget* w = janela.get();
        return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
    });
    // Offsetting on the demo's supplier 9720 (also customer 9720): the write-off dialog of type
    // 9705 ('CD') over ENC-2 (500,00) with REC-9723 chosen; the chooser of its open receivables; the
    // detail of the demo's offsetting of ENC-1.
    {
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa.CD"), [] {
            auto janela = std::make_unique<TF_Pagamento_Titulo_Novo>();
            TF_Pagamento_Titulo_Novo& j = *janela;
            j.FormShow();
            j.DateEdit3->setDate(localClock().now().date().addDays(5));
            listaPeriodo(j);
            Query* lista = j.Q_Titulo_Aberto;
            if (lista->Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 9723)) {
                lista->Edit();
                lista->FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                lista->Post();
            }
            j.Edit2->setText(QStringLiteral("9705"));
            j.Edit2Exit();
            TF_Pagamento_Titulo_Novo_Baixa* dialogo = j.IniciaBaixa().release();
            dialogo->setParent(&j, dialogo->windowFlags());
            // Chosen once the dialog is up (its show empties the choice).
            aposMostrar(dialogo, [dialogo] {
                InsereClausulaIn(7, 9723);
                dialogo->Q_Titulo_Compensacao->Close();
                dialogo->Q_Titulo_Compensacao->Open();
                dialogo->AtualizaTotais();
            });
            return JanelaPreparada{.dono = std::move(janela), .janela = dialogo, .descarta = [dialogo] { dialogo->B_CancelaClick(); }};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao"), [] {
            auto escolha = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_Titulos_Compensacao>();
            LimpaClausulaIn(7);
            Query& q = *escolha->Q_Titulo_Compensacao;
            q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(9720);
            q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(1);
            q.ParamByName(QStringLiteral("MOEDA")).setAsInteger(0);
            q.Open();
            if (!q.IsEmpty()) {
                q.Edit();
                q.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
                q.Post();
            }
            QWidget* w = escolha.get();
            return JanelaPreparada{.dono = std::move(escolha), .janela = w, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Delathe_Liquidacao.Demo"), [] {
            Query t(&DataBase());
            t.SQL.setText(QStringLiteral("SELECT MAX(E.ID_TRANSACAO_PAGAMENTO) ID FROM KORVA_FIN.TRANSACAO_PAGAR_EFETUADA E, "
                                         "KORVA_FIN.PAGAMENTO_FATURA P WHERE P.ID_PAGAMENTO_FATURA = E.ID_PAGAMENTO_FATURA "
                                         "AND P.SEQUENCIAL_TITULO_PAGAR = 9721 AND P.ORIGEM_LANCAMENTO = 'LTP'"));
            t.Open();
            auto dialogo = std::make_unique<TF_Pagamento_Titulo_Novo_Delathe_Liquidacao>(t.FieldByName(QStringLiteral("ID")).AsFloat());
            QWidget* w = dialogo.get();
            return JanelaPreparada{.dono = std::move(dialogo), .janela = w, .descarta = {}};
        });
    }
    // The supplier-credit register (no path of the system opens it), searched over the last year with
    // both situations; the write-off's credits list over the titles the host is paying.
    {
        RegistraJanela(QStringLiteral("TF_IdentificacaoCreditoPagar"), [] {
            auto registro = std::make_unique<TF_IdentificacaoCreditoPagar>();
            TF_IdentificacaoCreditoPagar* r = registro.get();
            // The show handler lets events through before it sets the dates: search after it.
            aposMostrar(r, [r] {
                aposMostrar(r, [r] {
                    r->DateEdit1->setDate(r->DateEdit2->Date().addYears(-1));
                    r->cbIdentificados->setChecked(true);
                    r->b_executaClick();
                });
            });
            return JanelaPreparada{.dono = std::move(registro), .janela = r, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Pagamento_Titulo_Novo_Baixa_Credito"), [] {
            auto lista = std::make_unique<TF_Pagamento_Titulo_Novo_Baixa_Credito>();
            lista->Q_Credito->Open();
            QWidget* w = lista.get();
            return JanelaPreparada{.dono = std::move(lista), .janela = w, .descarta = {}};
        });
    }
    // The credit detail window over a register holding the credit demo's credit 9697, as the
    // register's "&Detalhes" shows it; its settlement dialog on a new settlement of CRD-3 (9749).
    {
        const auto registroDoCredito = [] {
            auto registro = std::make_unique<TF_IdentificacaoCreditoPagar>();
            Query& q = *registro->Q_Credito;
            Query c(&DataBase());
            c.SQL.setText(QStringLiteral("SELECT CODIGO_FORNECEDOR, DATA FROM KORVA_FIN.CREDITO_PAGAR WHERE ID_CREDITO_PAGAR = 9697"));
            c.Open();
            q.Close();
            AtivaBlocosSQL(q, {QStringLiteral("PENDENTE"), QStringLiteral("IDENTIFICADO")}, false);
            q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(c.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
            q.ParamByName(QStringLiteral("DATA_INICIAL")).setAsDate(c.FieldByName(QStringLiteral("DATA")).AsDateTime().date());
            q.ParamByName(QStringLiteral("DATA_FINAL")).setAsDate(c.FieldByName(QStringLiteral("DATA")).AsDateTime().date());
            q.ParamByName(QStringLiteral("CHAVE")).setAsInteger(9697);
            q.Open();
            return registro;
        };
        RegistraJanela(QStringLiteral("TF_IdentificacaoCreditoPagarDetalhe"), [registroDoCredito] {
            auto registro = registroDoCredito();
            auto* detalhe = new TF_IdentificacaoCreditoPagarDetalhe(*registro->Q_Credito, registro->DS_Credito, registro.get());
            return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_IdentificacaoCreditoPagarDetalheTitulo"), [registroDoCredito] {
            auto registro = registroDoCredito();
            auto* detalhe = new TF_IdentificacaoCreditoPagarDetalhe(*registro->Q_Credito, registro->DS_Credito, registro.get());
            detalhe->FormShow();
            TF_IdentificacaoCreditoPagarDetalheTitulo* d = detalhe->F_IdentificacaoCreditoPagarDetalheTitulo.get();
            d->ValoresEditaveis(true);
            d->Tag = 0;
            detalhe->edPesquisa->setText(QStringLiteral("9749"));
            detalhe->Q_Titulo->Insert();
            d->MainTable = detalhe->Q_Titulo;
            Query* titulo = detalhe->Q_Titulo;
            return JanelaPreparada{.dono = std::move(registro), .janela = d, .descarta = [titulo] { titulo->CancelUpdates(); }};
        });
    }
}
