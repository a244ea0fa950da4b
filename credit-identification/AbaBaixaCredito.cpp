/*
 * Builds a tab for settling credits: a search row, a read-only grid with buttons beside it and a
 * total below. Monta creates the widgets, binds them to the sources in the Modelo, connects them
 * to the caller's Acoes and returns the pointers in a Controles; the work behind each button stays
 * with the caller. The other functions switch a dialog's value fields between editable and
 * read-only, parse a typed number and show an error.
 */
#include "credit-identification/AbaBaixaCredito.h"

#include "liquidation/DialogoValoresBaixa.h"
#include "platform/core/Errors.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace AbaBaixaCredito {

namespace {

// The action belongs to dono, but its shortcut works only once the action is also added to a
// widget, as Monta does after each call.
QAction* atalho(const QString& texto, const QKeySequence& tecla, Qt::ShortcutContext contexto, QWidget* dono)
{
    auto* a = new QAction(texto, dono);
    a->setShortcut(tecla);
    a->setShortcutContext(contexto);
    return a;
}

} // namespace

Controles Monta(TabSheet* aba, const Modelo& modelo, QWidget* contexto, const Acoes& acoes)
{
    Controles c;
    // Widgets are created without a parent; once their layouts hang under this one, Qt makes them
    // children of aba, which then deletes them. The pointers in Controles are therefore valid only
    // as long as the tab.
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(6, 6, 6, 6);
    auto* busca = new QHBoxLayout;
    c.criterio = new QComboBox;
    c.criterio->addItems(modelo.criterios);
    auto* rotuloCriterio = new QLabel(u"&Critério"_s);
    rotuloCriterio->setBuddy(c.criterio);
    c.pesquisa = new QLineEdit;
    c.botaoPesquisa = new SpeedButton(u"..."_s);
    c.botaoPesquisa->setFixedSize(24, 22);
    // The caller may supply widgets of its own, placed between the criterion and the search field;
    // without a function there are none.
    const std::vector<QWidget*> extras = modelo.depoisDoCriterio ? modelo.depoisDoCriterio() : std::vector<QWidget*>{};
    c.baixar = new SpeedButton(u"&Baixar"_s);
    c.baixarDetalhes = new SpeedButton(u"Baixar(&Detalhes)"_s);
    c.baixar->setFixedSize(70, 24);
    c.baixarDetalhes->setFixedSize(130, 24);
    // The search field starts empty, so both buttons start disabled. The textChanged handler below
    // keeps them in step with it.
    c.baixar->setEnabled(false);
    c.baixarDetalhes->setEnabled(false);
    c.data = new DateEdit;
    c.data->setFixedWidth(100);
    auto* rotuloData = new QLabel(u"&Data Identificação"_s);
    rotuloData->setBuddy(c.data);
    busca->addWidget(rotuloCriterio);
    busca->addWidget(c.criterio);
    for (QWidget* w : extras)
        busca->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{c.pesquisa, c.botaoPesquisa, c.baixar, c.baixarDetalhes})
        busca->addWidget(w);
    busca->addStretch(1);
    busca->addWidget(rotuloData);
    busca->addWidget(c.data);
    l->addLayout(busca);

    auto* meio = new QHBoxLayout;
    c.grade = new DBGrid;
    for (const GridColumnSpec& coluna : modelo.colunas)
        c.grade->addColumn(coluna);
    c.grade->setDataSource(modelo.lista);
    c.grade->setReadOnly(true);
    meio->addWidget(c.grade, 1);
    auto* lado = new QVBoxLayout;
    c.modifica = new SpeedButton(u"Modifica"_s);
    c.exclui = new SpeedButton(u"Exclui"_s);
    for (SpeedButton* b : {c.modifica, c.exclui}) {
        b->setFixedSize(80, 26);
        lado->addWidget(b);
    }
    lado->addStretch(1);
    meio->addLayout(lado);
    l->addLayout(meio, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(u"Total"_s));
    c.total = novoDBText(modelo.total, "VALOR_TOTAL", 110, QFrame::NoFrame);
    c.total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(c.total);
    rodape->addSpacing(86);
    l->addLayout(rodape);

    // WidgetShortcut limits F3 to the moments when the search field has the focus. The grid's
    // shortcuts also work while a child of the grid has it.
    QAction* pesquisa = atalho(u"Pesquisa"_s, Qt::Key_F3, Qt::WidgetShortcut, c.pesquisa);
    c.pesquisa->addAction(pesquisa);
    // The list's menu: "&Modifica" (Enter) runs the modification as the side button does.
    QAction* modifica = atalho(u"&Modifica"_s, Qt::Key_Return, Qt::WidgetWithChildrenShortcut, c.grade);
    QAction* exclui = atalho(u"&Exclui"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), Qt::WidgetWithChildrenShortcut, c.grade);
    c.grade->addActions({modifica, exclui});
    // With this policy a right click lists the actions added to the grid, so they need no menu of
    // their own.
    c.grade->setContextMenuPolicy(Qt::ActionsContextMenu);

    // With contexto as receiver, Qt drops the connections when it is destroyed. An exception must
    // not leave a slot into Qt's event loop, so a new callback here needs the same guarded
    // wrapper.
    QObject::connect(pesquisa, &QAction::triggered, contexto, guarded(acoes.pesquisa));
    QObject::connect(c.botaoPesquisa, &SpeedButton::clicked, contexto, guarded(acoes.pesquisa));
    QObject::connect(c.baixar, &SpeedButton::clicked, contexto, guarded(acoes.baixar));
    QObject::connect(c.baixarDetalhes, &SpeedButton::clicked, contexto, guarded(acoes.baixarDetalhes));
    // The two pointers are captured by value because c is local to Monta; a reference to it would
    // dangle after the return. The text is not trimmed, so a single space enables the buttons too.
    QObject::connect(c.pesquisa, &QLineEdit::textChanged, contexto, [baixar = c.baixar, detalhes = c.baixarDetalhes](const QString& t) {
        baixar->setEnabled(!t.isEmpty());
        detalhes->setEnabled(!t.isEmpty());
    });
    QObject::connect(c.modifica, &SpeedButton::clicked, contexto, guarded(acoes.modifica));
    QObject::connect(modifica, &QAction::triggered, contexto, guarded(acoes.modifica));
    QObject::connect(c.grade, &DBGrid::DblClick, contexto, guarded(acoes.modifica));
    QObject::connect(c.exclui, &SpeedButton::clicked, contexto, guarded(acoes.exclui));
    QObject::connect(exclui, &QAction::triggered, contexto, guarded(acoes.exclui));
    return c;
}

void ValoresEditaveis(DialogoValoresBaixa& d, bool editaveis)
{
    for (DBEdit* e : {d.DBEdit1, d.DBEdit6, d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit10}) {
        e->setReadOnly(!editaveis);
        QPalette p = e->palette();
        // Read-only fields take the palette's button colour as background, so the user sees that
        // they are locked; editable ones go back to white.
        p.setColor(QPalette::Base, editaveis ? QColor(Qt::white) : e->palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// Blanks around the number are accepted: " 123 " gives 123. Empty text, "12a", "1.5" and a number
// too large for 64 bits throw, and the message quotes the text as typed.
qint64 NumeroDigitado(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw KorvaError(u"'%1' não é um valor inteiro válido"_s.arg(texto));
    return n;
}

// Ok is the only button, so there is no answer to hand back.
void Erro(const QString& texto)
{
    MessageDlg(texto, DialogKind::Error, {DialogButton::Ok});
}

} // namespace AbaBaixaCredito
