#include "payables/JanelasTituloPagar.h"

#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "payables/JanelaTituloPreparada.h"
#include "payables/ReciboPagamento.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_DataPagamento.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/PaineisModalidade.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/TF_Configura_Porta_Serial.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/core/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QPlainTextEdit>

namespace {

// The register on its default search, with the detail window it owns bound to the first title, as
// the register's Altera prepares it.
TF_Titulo_Pagar_Detalhe* abreDetalhe(std::unique_ptr<TF_Titulo_Pagar>& registro)
{
    registro = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = registro.get();
    registro->FormShow();
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->MainTable = registro->Q_TituloPagar;
    detalhe->AtivaOuDesativa = true;
    return detalhe;
}

/// The modality window on a new row of the register's first title paid by the bank; mostra finishes
/// the row and shows the window. Closing the picture drops the row.
JanelaPreparada modalidadeNova(int banco, const std::function<void(Query&, TF_Titulo_Pagar_Detalhe_Modalidade&)>& mostra)
{
    auto registro = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = registro.get();
    registro->FormShow();
    TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
    detalhe->MainTable = registro->Q_TituloPagar;
    ModalidadeTitulo::Abre(*detalhe);
    Query* m = detalhe->Q_Titulo_Modalidade;
    TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
    m->Insert();
    m->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setAsInteger(banco);
    janela.MainTable = m;
    mostra(*m, janela);
    return JanelaPreparada{.dono = std::move(registro), .janela = &janela, .descarta = DescartaPendentes(m)};
}
} // namespace

void RegistraJanelasTituloPagar()
{
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar"),
                   [] { return RegistroPreparado(F_Titulo_Pagar, &TF_Titulo_Pagar::Q_TituloPagar); });
    // The detail window on the first title of the register's default search, in edit state as the
    // register's Altera leaves it.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        detalhe->b_parcela->setEnabled(false);
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = DescartaPendentes(q)};
    });
    // The detail window on its payment history tab, the register on its first title.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe.TabSheet3"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        detalhe->b_parcela->setEnabled(false);
        detalhe->PageControl1->setActivePage(detalhe->TabSheet3);
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = DescartaPendentes(q)};
    });
    // The detail window on its cost tab, the register on its first title; the distribution-table
    // panel shows with the unified chart of accounts.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe.TabSheet2"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        detalhe->b_parcela->setEnabled(false);
        detalhe->PageControl1->setActivePage(detalhe->TabSheet2);
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = DescartaPendentes(q)};
    });
    // The cost-line dialog on the first title of the register's default search: its first line in
    // edit, or a new line when the title has none.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        if (!q->IsEmpty())
            q->Edit();
        detalhe->AbreCustos();
        Query* linhas = detalhe->Q_Custo_Titulo_Pagar;
        linhas->IsEmpty() ? linhas->Insert() : linhas->Edit();
        detalhe->F_Custo->MainTable = linhas;
        auto descartaTitulo_ = DescartaPendentes(q);
        return JanelaPreparada{.dono = std::move(registro),
                               .janela = detalhe->F_Custo,
                               .descarta = [linhas, descartaTitulo_] {
                                   if (linhas->State() == dsEdit || linhas->State() == dsInsert)
                                       linhas->Cancel();
                                   linhas->CancelUpdates();
                                   descartaTitulo_();
                               }};
    });
    // The installment window as the detail window's button prepares it for the first title (plain mode).
    RegistraJanela(QStringLiteral("TF_GerarParcelasContasPagar"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        if (!q->IsEmpty())
            detalhe->PreparaJanelaParcelas();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe->F_Parcelas, .descarta = DescartaPendentes(q)};
    });

    // Occurrences and attachments: the detail window on the first title of the register's default
    // search (in edit, its lists read), then the tab, a record dialog on a new row, or a viewer.
    {
        struct Detalhe
        {
            std::unique_ptr<TF_Titulo_Pagar> registro;
            TF_Titulo_Pagar_Detalhe* janela = nullptr;
            Query* titulo = nullptr;
        };
        const auto abreComListas = [] {
            Detalhe d;
            d.janela = abreDetalhe(d.registro);
            d.titulo = d.registro->Q_TituloPagar;
            if (!d.titulo->IsEmpty())
                d.titulo->Edit();
            d.janela->AbreOcorrenciasEAnexos();
            return d;
        };
        const auto descartaTudo = [](Query* titulo, std::initializer_list<Query*> listas) {
            return [titulo, listas = std::vector<Query*>(listas)] {
                for (Query* q : listas)
                    DescartaPendentes(q)();
                DescartaPendentes(titulo)();
            };
        };
        const auto aba = [abreComListas, descartaTudo](const char* nome, TabSheet* TF_Titulo_Pagar_Detalhe::*pagina) {
            RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe.") + QString::fromLatin1(nome), [=] {
                Detalhe d = abreComListas();
                d.janela->PageControl1->setActivePage(d.janela->*pagina);
                if (d.janela->*pagina == d.janela->tabAnexos)
                    d.janela->tabAnexosShow();
                QWidget* janela = d.janela;
                auto descarta = descartaTudo(d.titulo, {d.janela->Q_HistoricoOcorrencia, d.janela->Q_TituloPagarAnexos});
                return JanelaPreparada{.dono = std::move(d.registro), .janela = janela, .descarta = descarta};
            });
        };
        aba("TabSheet5", &TF_Titulo_Pagar_Detalhe::TabSheet5);
        aba("tabAnexos", &TF_Titulo_Pagar_Detalhe::tabAnexos);
        aba("TabSheet6", &TF_Titulo_Pagar_Detalhe::TabSheet6);
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"), [=] {
            Detalhe d = abreComListas();
            Query* h = d.janela->Q_HistoricoOcorrencia;
            TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogo = F_Titulo_Pagar_Detalhe_Ocorrencia;
            dialogo->MainTable = h;
            if (!d.titulo->IsEmpty())
                h->Insert();
            return JanelaPreparada{.dono = std::move(d.registro), .janela = dialogo, .descarta = descartaTudo(d.titulo, {h})};
        });
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"), [=] {
            Detalhe d = abreComListas();
            Query* a = d.janela->Q_TituloPagarAnexos;
            TF_Titulo_Pagar_Detalhe_Anexos* dialogo = F_Titulo_Pagar_Detalhe_Anexos;
            dialogo->MainTable = a;
            if (!d.titulo->IsEmpty())
                a->Insert();
            return JanelaPreparada{.dono = std::move(d.registro), .janela = dialogo, .descarta = descartaTudo(d.titulo, {a})};
        });
        // The observation of the title's first occurrence that has one.
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Ocorrencia"), [=] {
            Detalhe d = abreComListas();
            auto viewer = std::make_unique<TF_Titulo_Pagar_Ocorrencia>();
            Query* h = d.janela->Q_HistoricoOcorrencia;
            for (h->First(); !h->Eof(); h->Next())
                if (const QString o = h->FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString(); !o.isEmpty()) {
                    viewer->mObservacao->setPlainText(o);
                    break;
                }
            QWidget* janela = viewer.get();
            return JanelaPreparada{.dono = std::move(viewer), .janela = janela, .descarta = {}};
        });
        // The first goods-receipt note that titles pay (or have attachments), by its key.
        const auto primeiraNota = [](const char* sql) {
            Query q(&DataBase());
            q.SQL.setText(QString::fromLatin1(sql));
            q.Open();
            return q.IsEmpty() ? 0 : static_cast<int>(q.Fields(0).AsInteger());
        };
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada"), [=] {
            auto janela = std::make_unique<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>();
            janela->pb_Sequencial_Nota_Entrada = primeiraNota(
                "SELECT MIN(N) FROM (SELECT SEQUENCIAL_NOTA_ENTRADA N FROM KORVA_FIN.TITULO_PAGAR "
                "UNION SELECT SEQUENCIAL_NOTA_ENTRADA N FROM KORVA_MAT.VENCIMENTOS_NOTA)");
            QWidget* w = janela.get();
            return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
        });
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [=] {
            auto janela = std::make_unique<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>();
            Query& q = *janela->Q_NotaEntradaAnexos;
            q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                .setAsInteger(primeiraNota("SELECT MIN(N) FROM (SELECT SEQUENCIAL_NOTA_ENTRADA N FROM "
                                           "KORVA_MAT.NOTA_ENTRADA_ANEXOS UNION SELECT T.SEQUENCIAL_NOTA_ENTRADA N FROM "
                                           "KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TITULO_PAGAR_ANEXOS A WHERE "
                                           "A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"));
            q.Open();
            QWidget* w = janela.get();
            return JanelaPreparada{.dono = std::move(janela), .janela = w, .descarta = {}};
        });
    }
    // The modality window on a new row of the register's first title, paid by Itau (341) as a credit
    // in account: the row the detail window's add button would give it.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [] {
        return modalidadeNova(341, [](Query&, TF_Titulo_Pagar_Detalhe_Modalidade& janela) {
            janela.DBEdit2Exit();
            janela.FormShow();
        });
    });
    // The same on one of the CNAB 240 banks ("TF_Titulo_Pagar_Detalhe_Modalidade.1" for Banco do Brasil,
    // ...). The demo's Bradesco sends PAGFOR files: its entry shows the tab a Bradesco of the CNAB 240
    // layout would get.
    for (const int banco : {1, 33, 237, 341, 356, 399, 409, 745}) {
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade.%1").arg(banco), [banco] {
            return modalidadeNova(banco, [banco](Query&, TF_Titulo_Pagar_Detalhe_Modalidade& janela) {
                janela.DBEdit2Exit();
                if (banco == 237)
                    janela.leiaute_pagfor = QStringLiteral("CNAB 240");
                janela.FormShow();
            });
        });
    }
    // The same with a tax launch form chosen ("TF_Titulo_Pagar_Detalhe_Modalidade.341.16" for Itau's
    // DARF): through the bank's launch-form combo where it has one, else by the row's form and the
    // panel dispatch, as the window does when it shows the row.
    for (const auto& [banco, forma] : {std::pair{341, "16"}, {1, "18"}, {33, "17"}, {237, "22"}, {356, "18"},
                                       {409, "07"}, {1, "16"}, {1, "21"}, {33, "03"}, {33, "22"}, {341, "22"},
                                       {341, "47"}, {237, "18"}, {237, "47"}, {356, "19"}, {356, "27"},
                                       {409, "05"}, {745, "073"}}) {
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade.%1.%2").arg(banco).arg(QLatin1String(forma)),
                       [banco, forma] {
            return modalidadeNova(banco, [banco, forma](Query& m, TF_Titulo_Pagar_Detalhe_Modalidade& janela) {
                janela.DBEdit2Exit();
                if (banco == 237)
                    janela.leiaute_pagfor = QStringLiteral("CNAB 240");
                janela.FormShow();
                const QString codigo = QString::fromLatin1(forma);
                for (const paineis::TabelaFormas& t : paineis::TabelasFormas()) {
                    if (t.banco != banco)
                        continue;
                    for (size_t i = 0; i < t.itens.size(); ++i)
                        if (t.itens[i].codigo == codigo) {
                            janela.FormaLancamentoEscolhida(t.combo, int(i));
                            return;
                        }
                }
                m.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(codigo);
                janela.MostraTabModalidade();
            });
        });
    }
    // The modality window on a new row paid by Banrisul, Safra, Sofisa or Sicoob, on one launch form
    // each, with that form's sheet in front. The paying bank's name is put on the row as its exit
    // would (the demo database need not list these banks).
    struct AbaDemo
    {
        const char* nome;
        int banco;
        const char* nomeBanco;
        const char* forma;
        int folha;
    };
    for (const AbaDemo& d : {AbaDemo{"Banrisul", 41, "Banco do Estado do Rio Grande do Sul S.A.", "45", 0},
                             AbaDemo{"Safra", 422, "Banco Safra S.A.", "CAB", 1},
                             AbaDemo{"Sofisa", 637, "Banco Sofisa S.A.", "16", 3},
                             AbaDemo{"Sicoob", 756, "Banco Cooperativo Sicoob S.A.", "11", 2}}) {
        RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade_") + QLatin1String(d.nome), [d] {
            return modalidadeNova(d.banco, [d](Query& m, TF_Titulo_Pagar_Detalhe_Modalidade& janela) {
                m.FieldByName(QStringLiteral("BANCO_MODALIDADE")).setAsString(QString::fromUtf8(d.nomeBanco));
                m.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).setAsString(QString::fromLatin1(d.forma));
                m.FieldByName(QStringLiteral("VALOR")).setAsFloat(1250.4);
                janela.leiaute_pagfor = QStringLiteral("CNAB 240");
                janela.FormShow();
                for (AbaRegional* a : {&janela.abaBanrisul, &janela.abaSafra, &janela.abaSofisa, &janela.abaSicoob})
                    if (a->banco == d.banco) {
                        m.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE")).setAsString(a->modalidade->currentText());
                        a->folhas->setCurrentIndex(d.folha);
                    }
            });
        });
    }
    // The reader's port set-up dialog on the port's starting settings.
    RegistraJanela(QStringLiteral("TF_Configura_Porta_Serial"), [] {
        auto dialogo = std::make_unique<TF_Configura_Porta_Serial>(ConfiguracaoPorta{});
        QWidget* janela = dialogo.get();
        return JanelaPreparada{.dono = std::move(dialogo), .janela = janela, .descarta = [] {}};
    });
    // The receipt's date dialog of the register, on the latest payment date of the register's first
    // title (today when it has none), as the receipt button of layouts C and D shows it.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_DataPagamento"), [] {
        auto registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        Query* q = registro->Q_TituloPagar;
        TF_Titulo_Pagar_DataPagamento* recibo = F_Titulo_Pagar_DataPagamento;
        const QDate data = q->IsEmpty() ? QDate()
                                        : UltimaDataPagamento(q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
        recibo->data_pagamento->setDate(data.isValid() ? data : localClock().now().date());
        return JanelaPreparada{.dono = std::move(registro), .janela = recibo, .descarta = [] {}};
    });
}
