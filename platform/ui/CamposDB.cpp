/*
 * Makes field-bound controls and the row that holds them. The widgets are created without a
 * parent, so each belongs to the caller until it is put in a layout or under a parent.
 */
#include "platform/ui/CamposDB.h"

#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>

DBEdit* novoDBEdit(DataSource* ds, const char* campo, int largura)
{
    auto* e = new DBEdit;
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(campo));
    e->setFixedWidth(largura);
    return e;
}

DBText* novoDBText(DataSource* ds, const char* campo, int largura, QFrame::Shape moldura)
{
    auto* t = new DBText;
    t->setDataSource(ds);
    t->setDataField(QString::fromUtf8(campo));
    // With 0 no minimum is set; a positive width is still only a minimum, so the text can grow
    // wider.
    if (largura > 0)
        t->setMinimumWidth(largura);
    t->setFrameShape(moldura);
    return t;
}

QWidget* linhaDeControles(std::initializer_list<QWidget*> widgets, int espaco)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco);
    // The layout makes the row the parent of each widget, so deleting the row deletes them too.
    for (QWidget* c : widgets)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

SpeedButton* botaoDePesquisa(const QString& dica, int altura)
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, altura);
    if (!dica.isEmpty())
        b->setHint(dica);
    return b;
}
