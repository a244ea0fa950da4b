/*
 * Gives the bank tabs small functions that create bound controls already set up, and short forms
 * for reading and clearing fields. The control builders return new objects without a parent, so
 * the caller has to place them in a layout or parent that takes ownership. The data helpers work
 * on the caller's query, except valorDe, which opens one of its own.
 */
#pragma once

// Building blocks shared by the bank tabs of the payment modality window: bound controls, rows and
// columns of controls, and small dataset helpers.

#include "framework/routines/Sessao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>

namespace modalidade_ui {

inline QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Makes an SQL text literal by doubling inner quotes: D'Avila becomes 'D''Avila'. The text is
// taken by value because replace changes it in place.
inline QString aspas(QString t)
{
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

inline RadioGroupBase* grupoLeiaute()
{
    auto* g = new RadioGroupBase(s("Tipo"));
    g->setItems({s("Código de Barra"), s("Linha Digitável")});
    g->setColumns(2);
    g->setItemIndex(0);
    return g;
}

inline QLabel* rotulo(const char* t)
{
    return new QLabel(s(t));
}

inline QWidget* linha(std::initializer_list<QWidget*> ws)
{
    return linhaDeControles(ws);
}

// The layout is installed on w, which then owns it and the widgets added to it.
inline QVBoxLayout* coluna(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);
    return l;
}

inline SpeedButton* pesquisa(const char* dica)
{
    auto* b = new SpeedButton(QStringLiteral("..."));
    b->setFixedSize(24, 24);
    b->setHint(s(dica));
    return b;
}

// A null query counts as not being edited, so callers need no check of their own.
inline bool emEdicao(const Query* q)
{
    return q && (q->State() == dsEdit || q->State() == dsInsert);
}

// Labels and stored values are matched by position, so itens and valores need the same length and
// order.
inline DBRadioGroup* grupoDe(DataSource* ds, const char* titulo, const char* campo, const QStringList& itens,
                      const QStringList& valores, int colunas)
{
    auto* g = new DBRadioGroup(s(titulo));
    g->setItems(itens);
    g->setValues(valores);
    g->setColumns(colunas);
    g->setDataSource(ds);
    g->setDataField(s(campo));
    return g;
}

inline DBMemo* memoDe(DataSource* ds, const char* campo, int altura)
{
    auto* m = new DBMemo;
    m->setDataSource(ds);
    m->setDataField(s(campo));
    m->setFixedHeight(altura);
    return m;
}

inline Field& campo(Query* q, const char* nome)
{
    return q->FieldByName(QString::fromLatin1(nome));
}

inline void limpa(Query* q, std::initializer_list<const char*> nomes)
{
    for (const char* n : nomes)
        campo(q, n).Clear();
}

// Returns the first column of the first row, or a null QVariant when there is no row. The map keys
// are parameter names without the colon.
inline QVariant valorDe(const char* sql, const QVariantMap& parametros)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(sql));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).setValue(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

inline void mostraSo(PageControl* pc, TabSheet* folha)
{
    pc->setVisible(true);
    for (int i = 0; i < pc->PageCount(); ++i) {
        // The cast is unchecked, so the pages of this control must all be TabSheet objects.
        auto* t = static_cast<TabSheet*>(pc->widget(i));
        t->setTabVisible(t == folha);
    }
    // Activated last, when its tab is already visible and the others are hidden.
    pc->setActivePage(folha);
}

inline const QStringList kTiposChave = {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                                 s("Chave Aleatória")};
// Runs parallel to kTiposChave: the second entry, E-mail, is stored as 02 and the third, CPF/CNPJ,
// as 03.
inline const QStringList kValoresChave = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                   QStringLiteral("04")};

} // namespace modalidade_ui
