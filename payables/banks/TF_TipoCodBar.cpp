/*
 * Edits one bar-code type together with the list of fields that make up its code. The upper
 * controls are bound to the type list of the parent bank dialog, while the grid has its own cached
 * query, filtered by the ID_TIPO_CODBAR of MainTable. The three buttons go through
 * ChamaCadastroConfigBoleto, which hands the query to TF_Config_Boleto; the insert and post
 * handlers set on that query then fill in the defaults and check the field name. After an add or a
 * change the query is reopened and the former row is looked up again.
 */
#include "payables/banks/TF_TipoCodBar.h"

#include "payables/banks/ControlesBanco.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "payables/banks/TF_Config_Boleto.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Reads the view and not the table, because the grid groups by DESCRICAO_TIPO, which the write
// statements below do not know. Ordering by Tipo first keeps the rows of one group together.
constexpr auto kSqlConfigBoleto =
    "Select /*PRG# 3467*/ *\n  From Korva_Fin.v_Config_Boleto\n Where ID_TIPO_CODBAR = :ID_TIPO_CODBAR\nOrder by Tipo, Ordem";
// The line break after the program tag is needed: a double hyphen comments out the rest of its
// line, so without the break the whole statement would be a comment.
constexpr auto kSqlInsert =
    "INSERT --PRG# 3467\n INTO KORVA_FIN.CONFIG_BOLETO (CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, "
    "DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (:CODIGO_BANCO, :SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, "
    ":ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)";
// The key is also among the columns being set, so the WHERE clause finds the row by the separate
// OLD_ parameter.
constexpr auto kSqlModify =
    "UPDATE --PRG# 3467\n KORVA_FIN.CONFIG_BOLETO SET CODIGO_BANCO = :CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO = "
    ":SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR = :ID_TIPO_CODBAR, ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = "
    ":NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO\n WHERE SEQUENCIAL_CONFIG_BOLETO = "
    ":OLD_SEQUENCIAL_CONFIG_BOLETO";
constexpr auto kSqlDelete = "DELETE --PRG# 3467\n FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = "
                            ":OLD_SEQUENCIAL_CONFIG_BOLETO";
// Only TIPO 0 fields count for the next order, whatever the new field's own TIPO becomes.
constexpr auto kSqlOrdem = "Select /*PRG# 3467*/ nvl(max(ordem),0)+1 ordem\n  From Korva_Fin.Config_Boleto\n"
                           " Where ID_TIPO_CODBAR = :ID_TIPO_CODBAR\n   And TIPO = 0";
// ALL_TAB_COLUMNS lists the columns of the tables the connected user may access, so a user without
// rights on TITULO_PAGAR_MODALIDADE gets no row even for a correct name.
constexpr auto kSqlCampo = "SELECT /*PRG# 3467*/ COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA_FIN' "
                           "AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = :NOME_CAMPO";

using ControlesBanco::s;
} // namespace

TF_TipoCodBar::TF_TipoCodBar(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    F_Config_Boleto = new TF_Config_Boleto(this);
}

// Deletes from the user to the used: the grid reads DS_Config_Boleto, which refers to the query in
// m_campos. That member is destroyed after this body and before QObject deletes leftover children,
// so a data source left to its parent would outlive its query.
TF_TipoCodBar::~TF_TipoCodBar()
{
    delete F_Config_Boleto;
    delete grdCfgBoleto;
    delete DS_Config_Boleto;
}

void TF_TipoCodBar::CreateControls()
{
    setCaption(s("Tipo de CodBar"));
    resize(760, 440);
    // The bank dialog's type list is the source of the top controls.
    auto* banco = qobject_cast<TF_Banco_Detalhe*>(parent());
    // With a parent that is not the bank dialog the cast gives null, and the upper controls are
    // left without a source.
    DataSource* tipos = banco ? banco->DS_TipoCodBar : nullptr;

    m_campos = std::make_unique<Query>(&DataBase());
    Q_Config_Boleto = m_campos.get();
    Q_Config_Boleto->SQL.setText(s(kSqlConfigBoleto));
    // Changes are held in the cache and go to the table through the statements of UpdateSQL1,
    // since the rows are read from a view.
    Q_Config_Boleto->CachedUpdates = true;
    m_updCampos = std::make_unique<UpdateSQL>();
    UpdateSQL1 = m_updCampos.get();
    UpdateSQL1->InsertSQL.setText(s(kSqlInsert));
    UpdateSQL1->ModifySQL.setText(s(kSqlModify));
    UpdateSQL1->DeleteSQL.setText(s(kSqlDelete));
    Q_Config_Boleto->UpdateObject = UpdateSQL1;
    // The handlers sit on the query itself, so they also run when TF_Config_Boleto inserts or
    // posts through it.
    Q_Config_Boleto->AfterInsert = [this](DataSet&) { Q_Config_BoletoAfterInsert(); };
    Q_Config_Boleto->BeforePost = [this](DataSet&) { Q_Config_BoletoBeforePost(); };
    DS_Config_Boleto = new DataSource(Q_Config_Boleto, this);

    auto* topo = new QWidget;
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(10, 10, 10, 6);
    DBText3 = new DBText;
    DBText3->setDataSource(tipos);
    DBText3->setDataField(QStringLiteral("ID_TIPO_CODBAR"));
    DBText3->setMinimumWidth(60);
    dbDescricaoTipo = new DBEdit;
    dbDescricaoTipo->setDataSource(tipos);
    dbDescricaoTipo->setDataField(QStringLiteral("DESCRICAO"));
    dbDescricaoTipo->setMinimumWidth(300);
    Chk_Padrao = new DBCheckBox(s("Padrão"));
    Chk_Padrao->setDataSource(tipos);
    Chk_Padrao->setDataField(QStringLiteral("CODIGO_BARRA_PADRAO"));
    Chk_Padrao->ValueChecked = QStringLiteral("1");
    Chk_Padrao->ValueUnchecked = QStringLiteral("0");
    g->addWidget(new QLabel(s("Código")), 0, 0);
    g->addWidget(DBText3, 0, 1);
    g->addWidget(new QLabel(s("Descrição")), 1, 0);
    g->addWidget(dbDescricaoTipo, 1, 1);
    g->addWidget(Chk_Padrao, 1, 2);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(topo);

    grdCfgBoleto = new DBGrid;
    grdCfgBoleto->addColumns({{.field = QStringLiteral("ORDEM"), .caption = s("Ordem"), .width = 60},
                              {.field = QStringLiteral("NOME_CAMPO"), .caption = s("Campo"), .width = 210},
                              {.field = QStringLiteral("DESCRICAO"), .caption = s("Descrição Campo"), .width = 210},
                              {.field = QStringLiteral("POSICAO"), .caption = s("Posição"), .width = 65},
                              {.field = QStringLiteral("TAMANHO"), .caption = s("Tamanho"), .width = 70},
                              {.field = QStringLiteral("DESCRICAO_TIPO"), .caption = s("Tipo"), .visible = false}});
    grdCfgBoleto->setDataSource(DS_Config_Boleto);
    // Rows are not typed into the grid; they change through the record dialog opened by the
    // buttons.
    grdCfgBoleto->setReadOnly(true);
    grdCfgBoleto->setRowSelect(true);
    grdCfgBoleto->setGroupField(QStringLiteral("DESCRICAO_TIPO"));
    bt_Adiciona = new QPushButton(s("Adiciona"));
    bt_Modifica = new QPushButton(s("Modifica"));
    bt_Excluir = new QPushButton(s("Exclui"));
    auto* centro = new QWidget;
    auto* h = new QHBoxLayout(centro);
    h->setContentsMargins(10, 0, 10, 10);
    h->addWidget(grdCfgBoleto, 1);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir}) {
        b->setMinimumWidth(90);
        botoes->addWidget(b);
        // Passing the button lets one handler serve the three actions and tell them apart by
        // pointer.
        connect(b, &QPushButton::clicked, this, guarded([this, b] { ChamaCadastroConfigBoleto(b); }));
    }
    botoes->addStretch(1);
    h->addLayout(botoes);
    ClientLayout()->addWidget(centro, 1);
    // A double click presses the button, so it takes the same guarded path as Modifica.
    connect(grdCfgBoleto, &DBGrid::DblClick, bt_Modifica, &QPushButton::click);
}

void TF_TipoCodBar::DetailShow()
{
    FirstTabField = dbDescricaoTipo;
    TF_DetailGrid2::DetailShow();
    Q_Config_Boleto->Close();
    // Without MainTable the parameter is null, and since an SQL comparison with null is not true,
    // the list opens empty.
    Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setValue(MainTable ? MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value() : QVariant());
    Q_Config_Boleto->Open();
    if (!Q_Config_Boleto->IsEmpty())
        grdCfgBoleto->FullExpand();
}

// Deletion returns early and does not reload the list. Adding and changing first save a type that
// is being edited, put it back in edit, run the dialog and then read the list again.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QPushButton* botao)
{
    if (botao == bt_Excluir) {
        F_Config_Boleto->ExcluiRegistro(*Q_Config_Boleto);
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        return;
    }
    // Saving comes before the dialog, so that the type is stored before field rows are made that
    // carry its ID_TIPO_CODBAR.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        Grava();
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    // The key is taken before the dialog because closing the query loses the position. After an
    // addition this brings back the row that was current before it, not the new one.
    const QVariant lembrado = Q_Config_Boleto->IsEmpty()
                                  ? QVariant()
                                  : Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).Value();
    if (botao == bt_Adiciona)
        F_Config_Boleto->NovoRegistro(*Q_Config_Boleto);
    else
        F_Config_Boleto->AlteraRegistro(*Q_Config_Boleto);
    Q_Config_Boleto->Close();
    Q_Config_Boleto->ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value());
    Q_Config_Boleto->Open();
    // If the remembered row can no longer be found, the first one becomes current; a list that was
    // empty before has nothing to look up.
    if (!lembrado.isNull() && !Q_Config_Boleto->Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), lembrado))
        Q_Config_Boleto->First();
    if (!Q_Config_Boleto->IsEmpty())
        grdCfgBoleto->FullExpand();
}

// Fills the key, the owning type, TIPO 0 and the next order before the user sees the row. With
// TIPO 0 orders up to 7 the new row gets 8; with no such rows nvl turns the null maximum into 0
// and the row gets 1.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert()
{
    const QVariant tipo = MainTable ? MainTable->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).Value() : QVariant();
    Q_Config_Boleto->FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
        .setValue(static_cast<qint64>(ProximaSequencia(QStringLiteral("KORVA_FIN.SQ_CONFIG_BOLETO"))));
    Q_Config_Boleto->FieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
    Q_Config_Boleto->FieldByName(QStringLiteral("TIPO")).setAsInteger(0);
    Query ordem(&DataBase());
    ordem.SQL.setText(s(kSqlOrdem));
    ordem.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
    ordem.Open();
    Q_Config_Boleto->FieldByName(QStringLiteral("ORDEM")).setValue(ordem.Fields(0).Value());
}

bool TF_TipoCodBar::CampoValido(const QString& nome)
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlCampo));
    q.ParamByName(QStringLiteral("NOME_CAMPO")).setValue(nome);
    q.Open();
    return !q.IsEmpty();
}

// Abort leaves the post before anything is stored, so the row stays in edit with the name still to
// be corrected.
void TF_TipoCodBar::Q_Config_BoletoBeforePost()
{
    if (!CampoValido(Q_Config_Boleto->FieldByName(QStringLiteral("NOME_CAMPO")).AsString())) {
        MessageDlg(s("Nome de Campo Inválido!"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
}
