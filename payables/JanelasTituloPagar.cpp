#include "payables/JanelasTituloPagar.h"

#include "framework/RegistroJanelas.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/db/Query.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"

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
}
