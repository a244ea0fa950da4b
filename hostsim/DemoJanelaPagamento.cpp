#include "hostsim/DemoJanelaPagamento.h"

#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace DemoJanelaPagamento {

void lista(TF_Pagamento_Titulo_Novo& janela, const QString& tipo)
{
    const QDate hoje = QDate::currentDate();
    janela.DateEdit3->setDate(hoje);
    janela.ComboBox1->setCurrentIndex(3);
    janela.ComboBox1Change();
    janela.DateEdit1->setDate(hoje.addDays(-1));
    janela.DateEdit2->setDate(hoje.addDays(1));
    janela.b_executaClick();
    janela.Edit2->setText(tipo);
    janela.Edit2Exit();
}

void marca(TF_Pagamento_Titulo_Novo& janela, std::initializer_list<int> chaves)
{
    Query& lista = *janela.Q_Titulo_Aberto;
    for (int chave : chaves)
        if (lista.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)) {
            lista.Edit();
            lista.FieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
            lista.Post();
        }
}

} // namespace DemoJanelaPagamento
