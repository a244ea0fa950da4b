/*
 * Edits a single date on behalf of the cheque dialog, whose row it reads on opening and writes on
 * "OK".
 */
#include "credit-identification/TF_DataMovimentoCheque.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

// linha is kept by reference, so the row's query must outlive this dialog. A null DATA leaves the
// edit as it was created.
TF_DataMovimentoCheque::TF_DataMovimentoCheque(Query& linha, QWidget* parent) : TFilter(parent), m_linha(linha)
{
    setObjectName(u"F_DataMovimentoCheque"_s);
    setCaption(u"Detalhes Identificação Crédito Cheques"_s);
    DATA = new DateEdit;
    DATA->setFixedWidth(110);
    auto* rotulo = new QLabel(u"Data Movimento"_s);
    rotulo->setBuddy(DATA);
    auto* corpo = new QWidget;
    auto* l = new QHBoxLayout(corpo);
    l->setContentsMargins(16, 14, 16, 14);
    l->addWidget(rotulo);
    l->addWidget(DATA);
    l->addStretch(1);
    ClientLayout()->addWidget(corpo);
    resize(340, 100);
    const Field& data = m_linha.FieldByName(u"DATA"_s);
    if (!data.IsNull())
        DATA->setDate(data.AsDateTime().date());
}

void TF_DataMovimentoCheque::B_OKClick()
{
    // No date, or one the row cannot take, leaves the row as it was: the caller asks again.
    try {
        // An invalid date is never written. The base class's OK runs in either case, so the caller
        // must check DATA for itself.
        if (DATA->Date().isValid())
            m_linha.FieldByName(u"DATA"_s).setAsDate(DATA->Date());
    } catch (...) {
    }
    TFilter::B_OKClick();
}
