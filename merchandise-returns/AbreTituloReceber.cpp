#include "merchandise-returns/AbreTituloReceber.h"

#include "host/TF_AprovacaoTituloPagar.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo.h"

#include <QPointer>
#include <QTimer>

void AbreTituloReceber(TF_AprovacaoTituloPagar& aprovacao)
{
    // 6. The host paused its refresh for the look at the title; it resumes even when the look fails.
    struct Religa
    {
        QPointer<QTimer> timer;
        ~Religa()
        {
            if (timer)
                timer->start();
        }
    } religa{aprovacao.Timer1};
    const Query& titulos = *aprovacao.Q_Titulos;
    const auto empresa = static_cast<int>(titulos.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    const double titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
    // 1. to 5.
    VisualizaTituloReceberAltera(titulo, empresa);
}
