/*
 * Creates the five named queries of the send-to-bank window. The window is not passed to them as
 * parent, so its destructor deletes them, and pointers taken from it must not be used after it
 * closes for good.
 */
#include "host/TF_Enviar_Pagamento_Banco.h"

TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(Database* db, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Enviar Pagamento Eletrônico para o Banco"));
    const auto make = [db](const char* name) {
        auto* q = new Query(db);
        q->Name = QString::fromLatin1(name);
        return q;
    };
    Q_Pagamento = make("Q_Pagamento");
    Q_Parametro = make("Q_Parametro");
    Q_Arquivo = make("Q_Arquivo");
    Q_Remessa = make("Q_Remessa");
    Q_Lote = make("Q_Lote");
}

TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco()
{
    delete Q_Lote;
    delete Q_Remessa;
    delete Q_Arquivo;
    delete Q_Parametro;
    delete Q_Pagamento;
}
