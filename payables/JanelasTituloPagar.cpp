#include "payables/JanelasTituloPagar.h"

#include "framework/RegistroJanelas.h"
#include "payables/TF_Titulo_Pagar.h"
#include "platform/db/Query.h"

void RegistraJanelasTituloPagar()
{
    RegistraJanela(QStringLiteral("TF_Titulo_Pagar"), [] {
        auto registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        registro->FormShow();
        QWidget* janela = registro.get();
        Query* q = registro->Q_TituloPagar;
        return JanelaPreparada{.dono = std::move(registro), .janela = janela, .descarta = [q] {
                                   if (q->State() == dsEdit || q->State() == dsInsert)
                                       q->Cancel();
                                   if (q->Active())
                                       q->CancelUpdates();
                               }};
    });
}
