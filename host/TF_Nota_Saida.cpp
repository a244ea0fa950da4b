/*
 * Creates the five named queries of the invoice window and deletes them in reverse order. The
 * printer and the amount-in-words component are value members, so they are destroyed only after
 * the queries are gone.
 */
#include "host/TF_Nota_Saida.h"

TF_Nota_Saida::TF_Nota_Saida(Database* db, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Nota Fiscal de Saída"));
    const auto make = [db](const char* name) {
        auto* q = new Query(db);
        q->Name = QString::fromLatin1(name);
        return q;
    };
    Q_Duplicata = make("Q_Duplicata");
    Q_Nota_Saida = make("Q_Nota_Saida");
    Q_Verifica_Romaneio = make("Q_Verifica_Romaneio");
    Q_Duplicata_Romaneio = make("Q_Duplicata_Romaneio");
    Q_Observacao = make("Q_Observacao");
}

TF_Nota_Saida::~TF_Nota_Saida()
{
    delete Q_Observacao;
    delete Q_Duplicata_Romaneio;
    delete Q_Verifica_Romaneio;
    delete Q_Nota_Saida;
    delete Q_Duplicata;
}
