#include "receivables/JanelasTituloReceberNovo.h"

#include "framework/RegistroJanelas.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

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

void RegistraJanelasTituloReceberNovo()
{
    // The register on its default search ("Abertos").
    RegistraJanela(QStringLiteral("TF_Titulo_Receber_Novo"), [] {
        auto registro = std::make_unique<TF_Titulo_Receber_Novo>();
        F_Titulo_Receber_Novo = registro.get();
        registro->FormShow();
        QWidget* janela = registro.get();
        Query* q = registro->Q_Titulo_Receber;
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = descartaTitulo(q)};
    });
}
