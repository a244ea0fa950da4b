#include "payables/JanelasTituloPagar.h"

#include "framework/RegistroJanelas.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/modality/ModalidadeTitulo.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Query.h"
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
        auto registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        Query* q = registro->Q_TituloPagar;
        TF_Titulo_Pagar_Detalhe* detalhe = F_Titulo_Pagar_Detalhe;
        detalhe->MainTable = q;
        detalhe->AtivaOuDesativa = true;
        detalhe->b_parcela->setEnabled(false);
        if (!q->IsEmpty())
            q->Edit();
        return JanelaPreparada{.dono = std::move(registro), .janela = detalhe, .descarta = descartaTitulo(q)};
    });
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
