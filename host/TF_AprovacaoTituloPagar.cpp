/*
 * Builds the approval window with two queries and a refresh timer, and publishes the newest window
 * through the global pointer.
 */
#include "host/TF_AprovacaoTituloPagar.h"

#include "platform/db/Query.h"

#include <QTimer>

QPointer<TF_AprovacaoTituloPagar> F_AprovacaoTituloPagar;

TF_AprovacaoTituloPagar::TF_AprovacaoTituloPagar(Database* db, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagar"));
    setWindowTitle(QStringLiteral("Aprovação de Títulos a Pagar"));
    Q_Titulos = new Query(db);
    Q_Titulos->Name = QStringLiteral("Q_Titulos");
    Q_Historico = new Query(db);
    Q_Historico->Name = QStringLiteral("Q_Historico");
    Timer1 = new QTimer(this);
    // Sets only the interval, five minutes; the timer does not run until it is started.
    Timer1->setInterval(300000);
    F_AprovacaoTituloPagar = this;
}

TF_AprovacaoTituloPagar::~TF_AprovacaoTituloPagar()
{
    // If a second window has taken over the global, destroying the first must not clear it.
    if (F_AprovacaoTituloPagar == this)
        F_AprovacaoTituloPagar = nullptr;
    delete Q_Historico;
    delete Q_Titulos;
}
