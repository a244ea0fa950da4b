#include "payables/JanelasTituloPagar.h"

#include "framework/RegistroJanelas.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Ocorrencia.h"
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QPlainTextEdit>

namespace {
// Drops what the window left pending, so that it closes without saving or asking.
std::function<void()> descartaTitulo(Query* q)
{
    return [q] {
        if (q->State() == dsEdit || q->State() == dsInsert)
            q->Cancel();
        if (q->Active())
            q->CancelUpdates();
    };
}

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
} // namespace

void RegistraJanelasTituloPagar()
{
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar"), [] {
        auto registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        QWidget* janela = registro.get();
        Query* q = registro->Q_TituloPagar;
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = descartaTitulo(q)};
    });
    // The detail window on the first title of the register's default search, in edit state as the
    // register's Altera leaves it.
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [] {
        std::unique_ptr<TF_Titulo_Pagar> registro;
        TF_Titulo_Pagar_Detalhe* detalhe = abreDetalhe(registro);
        Query* q = registro->Q_TituloPagar;
        detalhe->b_parcela->setEnabled(false);
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descartaTitulo(q)};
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
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descartaTitulo(q)};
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
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descartaTitulo(q)};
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
        auto descartaTitulo_ = descartaTitulo(q);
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
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe->F_Parcelas, .descarta = descartaTitulo(q)};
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
                    descartaTitulo(q)();
                descartaTitulo(titulo)();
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
        auto registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        Query* q = registro->Q_TituloPagar;
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = q;
        ModalidadeTitulo::Abre(*detalhe);
        Query* m = detalhe->Q_Titulo_Modalidade;
        TF_Titulo_Pagar_Detalhe_Modalidade& janela = TF_Titulo_Pagar_Detalhe_Modalidade::instancia();
        m->Insert();
        m->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).setAsInteger(341);
        janela.MainTable = m;
        janela.DBEdit2Exit();
        janela.FormShow();
        return JanelaPreparada{.dono = std::move(registro), .janela = &janela, .descarta = [m] {
                                   if (m->State() == dsEdit || m->State() == dsInsert)
                                       m->Cancel();
                                   if (m->Active())
                                       m->CancelUpdates();
                               }};
    });
}
