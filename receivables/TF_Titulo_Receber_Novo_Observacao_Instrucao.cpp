/*
 * Shows the OBSERVACAO field of the caller's data source in a memo that fills the window; the text
 * belongs to that dataset, and nothing here saves it.
 */
#include "receivables/TF_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/db/Field.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesTituloReceber.h"

#include <QVBoxLayout>

using ControlesTituloReceber::s;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(DataSource* ds, QWidget* parent)
    : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setCaption(s("Observação Instrução"));
    resize(560, 320);
    B_OK->setText(QStringLiteral("&Sair"));
    // With B_OK relabelled as the way out, no button offers to undo what was typed.
    B_Cancela->setVisible(false);
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->MaxLength = 1024;
    DBMemo1->setDataSource(ds);
    auto* corpo = new QWidget;
    auto* l = new QVBoxLayout(corpo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(DBMemo1);
    ClientLayout()->addWidget(corpo, 1);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow()
{
    TFilter::FormShow();
    const Field* f = DBMemo1->field();
    const qsizetype tamanho = f ? f->AsString().size() : 0;
    // Decided once per showing: 500 characters give no scroll bar, 501 give a permanent one, and a
    // missing field counts as 0.
    DBMemo1->setVerticalScrollBarPolicy(tamanho > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
