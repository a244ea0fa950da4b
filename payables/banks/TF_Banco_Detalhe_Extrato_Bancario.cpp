/*
 * Edits one statement description of a bank with its two history codes, one for credit and one for
 * debit. The controls write straight to the row behind the parent dialog's DS_HistConcBanco, so
 * the dialog keeps no copy of the data. A code arrives either by typing or from the search button,
 * and both ways end in ConfereHistorico. That method accepts a code only if it exists and its
 * species has the wanted type, then writes the description shown beside it.
 */
#include "payables/banks/TF_Banco_Detalhe_Extrato_Bancario.h"

#include "payables/PesquisaSql.h"
#include "payables/banks/ControlesBanco.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {
// Finds a code whatever its type, so an empty result means that the code does not exist at all.
constexpr auto kSqlHistorico = "SELECT /*PRG# 3467*/ hb.DESCRICAO FROM KORVA_FIN.HISTORICO_BANCARIO hb "
                               "WHERE hb.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO";
// Returns a row only when the code's species has the asked type. A history row without a matching
// species also drops out of the join and is reported as a wrong type.
constexpr auto kSqlHistoricoDoTipo = "SELECT hb.CODIGO_HISTORICO_BANCARIO\n"
                                     "  from KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO esp\n"
                                     " where esp.CODIGO_ESPECIE_MOVIMENTO = hb.CODIGO_ESPECIE_MOVIMENTO\n"
                                     "and hb.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO\n"
                                     "and esp.tipo = :TIPO";
// %1 takes the type letter before the search runs, while :WordSearch stays a bound parameter for
// the search window. With "D" the last condition becomes esp.tipo = 'D', so codes that the exit
// check would refuse for their type are not offered.
constexpr auto kSqlPesquisa = "SELECT /*PRG# 3467*/ hb.DESCRICAO \"Descrição\", hb.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
                              "  from KORVA_FIN.HISTORICO_BANCARIO hb, KORVA_FIN.ESPECIE_MOVIMENTO esp\n"
                              " where esp.CODIGO_ESPECIE_MOVIMENTO = hb.CODIGO_ESPECIE_MOVIMENTO\n"
                              "   and hb.DESCRICAO like :WordSearch\n"
                              "   and esp.tipo = '%1'";

using ControlesBanco::s;
} // namespace

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(QWidget* parent) : TF_DetailGrid2(parent)
{
    // Must run before FirstTabField is set, because DBEdit1 is null until the controls exist.
    CreateControls();
    FirstTabField = DBEdit1;
}

void TF_Banco_Detalhe_Extrato_Bancario::CreateControls()
{
    setCaption(s("Banco Extrato Bancário"));
    resize(560, 280);
    // The data source comes from the parent, so DS_HistConcBanco must exist before this dialog is
    // constructed. With a parent of another class the cast gives null and the controls are built
    // without a data source.
    auto* banco = qobject_cast<TF_Banco_Detalhe*>(parent());
    DataSource* ds = banco ? banco->DS_HistConcBanco : nullptr;
    DBEdit1 = novoDBEdit(ds, "HISTORICO_CORRESPONDENTE", 380);
    DBEdit1->setValidator(new CharCaseValidator(CharCaseValidator::Upper, DBEdit1));
    DBEdit2 = novoDBEdit(ds, "CODIGO_HISTORICO_BANCARIO", 70);
    DBEdit3 = novoDBEdit(ds, "CODIGO_HISTORICO_BANCARIO_DEB", 70);
    b_banco = new QPushButton(s("..."));
    b_bancoDeb = new QPushButton(s("..."));
    for (QPushButton* b : {b_banco, b_bancoDeb})
        b->setFixedWidth(30);
    // DESC_HIST_CRE and DESC_HIST_DEB are display texts here. Their fields are filled by
    // ConfereHistorico, not by the user.
    DBText_DescCre = novoDBText(ds, "DESC_HIST_CRE", 220, QFrame::NoFrame);
    DBText_DescDeb = novoDBText(ds, "DESC_HIST_DEB", 220, QFrame::NoFrame);
    DBCheckBox1 = new DBCheckBox(s("Atualiza Extrato"));
    DBCheckBox1->setDataSource(ds);
    DBCheckBox1->setDataField(QStringLiteral("ATUALIZA_EXTRATO"));
    DBCheckBox1->ValueChecked = QStringLiteral("1");
    DBCheckBox1->ValueUnchecked = QStringLiteral("0");
    RG_FormaBusca = new DBRadioGroup(s("Forma Busca"));
    RG_FormaBusca->setItems({s("Texto Exato"), s("Texto Iniciado Por")});
    // Values pair with the items by position: "Texto Exato" stores "0" and "Texto Iniciado Por"
    // stores "1". Reordering one list without the other would change the meaning of stored rows.
    RG_FormaBusca->setValues({QStringLiteral("0"), QStringLiteral("1")});
    RG_FormaBusca->setDataSource(ds);
    RG_FormaBusca->setDataField(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 12, 12, 12);
    g->addWidget(new QLabel(s("Descrição")), 0, 0);
    g->addWidget(DBEdit1, 0, 1, 1, 3);
    g->addWidget(new QLabel(s("Histórico Bancário Crédito")), 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    g->addWidget(b_banco, 1, 2);
    g->addWidget(DBText_DescCre, 1, 3);
    g->addWidget(new QLabel(s("Histórico Bancário Débito")), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(b_bancoDeb, 2, 2);
    g->addWidget(DBText_DescDeb, 2, 3);
    g->addWidget(DBCheckBox1, 3, 1, 1, 3);
    g->addWidget(RG_FormaBusca, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(b_banco, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick));
    connect(b_bancoDeb, &QPushButton::clicked, this, guarded(this, &TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick));
    // F3 in a code field clicks the button next to it, so the key and the mouse share one guarded
    // handler.
    for (auto [e, b] : {std::pair{DBEdit2, b_banco}, std::pair{DBEdit3, b_bancoDeb}}) {
        auto* f3 = TeclaF3(e);
        connect(f3, &QAction::triggered, b, &QPushButton::click);
    }
    LigaSaida(*this, DBEdit2, [this] { DBEdit2Exit(); });
    LigaSaida(*this, DBEdit3, [this] { DBEdit3Exit(); });
}

void TF_Banco_Detalhe_Extrato_Bancario::DetailShow()
{
    // The base class goes first, so the focus set afterwards is the one that stays.
    TF_DetailGrid2::DetailShow();
    DBEdit1->setFocus();
}

// Works on the dataset field campo, not on the text of edit, which serves only to take the focus
// back. Two queries are used so that an unknown code and a code of the wrong type get different
// messages.
void TF_Banco_Detalhe_Extrato_Bancario::ConfereHistorico(DBEdit* edit, const QString& campo, const QString& descricao,
                                                         const QString& tipo, const QString& mensagemTipo)
{
    // Outside edit and insert the row cannot take a new description, so merely passing through the
    // field checks nothing.
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    const Field& codigo = MainTable->FieldByName(campo);
    // An empty code is allowed. Its description is cleared with it, or the text of the previous
    // code would stay on display.
    if (codigo.IsNull()) {
        MainTable->FieldByName(descricao).Clear();
        return;
    }
    Query historico(&DataBase());
    historico.SQL.setText(s(kSqlHistorico));
    historico.ParamByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setValue(codigo.Value());
    historico.Open();
    if (historico.IsEmpty()) {
        MessageDlg(s("Histórico Bancário Inexistente."), DialogKind::Information, {DialogButton::Ok});
        edit->setFocus();
        // Abort ends the check before the description is written, so a refused code never gets a
        // new text.
        Abort();
    }
    Query doTipo(&DataBase());
    doTipo.SQL.setText(s(kSqlHistoricoDoTipo));
    doTipo.ParamByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).setValue(codigo.Value());
    doTipo.ParamByName(QStringLiteral("TIPO")).setValue(tipo);
    doTipo.Open();
    if (doTipo.IsEmpty()) {
        MessageDlg(mensagemTipo, DialogKind::Information, {DialogButton::Ok});
        edit->setFocus();
        Abort();
    }
    // Reached only when both queries found the code. Fields(0) is DESCRICAO, the single column of
    // kSqlHistorico.
    MainTable->FieldByName(descricao).setValue(historico.Fields(0).Value());
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit()
{
    ConfereHistorico(DBEdit2, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("DESC_HIST_CRE"),
                     QStringLiteral("C"), s("Histórico Bancário não é do tipo 'Crédito'."));
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit()
{
    ConfereHistorico(DBEdit3, QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("DESC_HIST_DEB"),
                     QStringLiteral("D"), s("Histórico Bancário não é do tipo 'Débito'."));
}

// Offers the codes of one type and stores the pick in campo. A cancelled search returns null and
// leaves the row as it was.
void TF_Banco_Detalhe_Extrato_Bancario::pesquisa(DBEdit* edit, const QString& campo, const QString& tipo)
{
    edit->setFocus();
    const QVariant escolhido = PesquisaSql(this, s(kSqlPesquisa).arg(tipo), 2, true);
    if (escolhido.isNull())
        return;
    GravaEscolha(*MainTable, campo, escolhido);
    // Runs the same check as leaving the field, since that is what fills the description. Any
    // campo other than the credit code is treated as the debit one, so a third code field would
    // need its own branch.
    campo == QLatin1String("CODIGO_HISTORICO_BANCARIO") ? DBEdit2Exit() : DBEdit3Exit();
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoClick()
{
    pesquisa(DBEdit2, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), QStringLiteral("C"));
}

void TF_Banco_Detalhe_Extrato_Bancario::b_bancoDebClick()
{
    pesquisa(DBEdit3, QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"), QStringLiteral("D"));
}
