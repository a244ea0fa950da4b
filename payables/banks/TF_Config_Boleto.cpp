/*
 * Edits one entry of a bar-code type's field map: which column it concerns, its position and size,
 * and whether it belongs to the bar code or to the typed line. The controls are bound to the
 * parent dialog's DS_Config_Boleto. The column name may be typed or picked from a list, and both
 * ways pass through DBEdit2Exit, which refuses unknown names and proposes a description.
 */
#include "payables/banks/TF_Config_Boleto.h"

#include "payables/PesquisaSql.h"
#include "payables/banks/ControlesBanco.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/banks/TF_TipoCodBar.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <memory>

namespace {
// Reads the column names from Oracle's data dictionary, so a column added to the table appears
// without a change here. ALL_TAB_COLUMNS shows only tables that the connected user can access.
constexpr auto kSqlCampos = "SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS "
                            "WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY COLUMN_NAME";

using ControlesBanco::s;
} // namespace

TF_Config_Boleto::TF_Config_Boleto(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    FirstTabField = DBEdit2;
}

void TF_Config_Boleto::CreateControls()
{
    setCaption(s("Detalhes Pagamento Eletrônico"));
    resize(460, 300);
    // The parent must be a TF_TipoCodBar whose DS_Config_Boleto already exists. Otherwise the
    // controls are built without a data source.
    auto* tipo = qobject_cast<TF_TipoCodBar*>(parent());
    DataSource* ds = tipo ? tipo->DS_Config_Boleto : nullptr;
    DBEdit1 = novoDBEdit(ds, "ORDEM", 60);
    DBEdit2 = novoDBEdit(ds, "NOME_CAMPO", 230);
    DBEdit3 = novoDBEdit(ds, "DESCRICAO", 300);
    DBEdit4 = novoDBEdit(ds, "POSICAO", 60);
    DBEdit5 = novoDBEdit(ds, "TAMANHO", 60);
    B_Campo = new QPushButton(s("..."));
    B_Campo->setToolTip(s("Pesquisa Proprietário"));
    B_Campo->setFixedWidth(30);
    RG_Tipo = new DBRadioGroup(s(" Tipo "));
    RG_Tipo->setItems({s("Código Barra"), s("Linha Digitável")});
    // Paired with the items by position: "0" is the bar code and "1" the typed line.
    RG_Tipo->setValues({QStringLiteral("0"), QStringLiteral("1")});
    RG_Tipo->setDataSource(ds);
    RG_Tipo->setDataField(QStringLiteral("TIPO"));

    auto* corpo = new QWidget;
    auto* f = new QFormLayout(corpo);
    f->setContentsMargins(12, 12, 12, 12);
    auto* campo = new QHBoxLayout;
    campo->addWidget(DBEdit2);
    campo->addWidget(B_Campo);
    campo->addStretch(1);
    f->addRow(s("Ordem"), DBEdit1);
    f->addRow(s("Campo"), campo);
    f->addRow(s("Descrição"), DBEdit3);
    f->addRow(s("Posição"), DBEdit4);
    f->addRow(s("Tamanho"), DBEdit5);
    f->addRow(RG_Tipo);
    ClientLayout()->addWidget(corpo, 1);

    connect(B_Campo, &QPushButton::clicked, this, guarded(this, &TF_Config_Boleto::B_CampoClick));
    auto* f3 = TeclaF3(DBEdit2);
    connect(f3, &QAction::triggered, B_Campo, &QPushButton::click);
    LigaSaida(*this, DBEdit2, [this] { DBEdit2Exit(); });
}

void TF_Config_Boleto::DBEdit2Exit()
{
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    const QString nome = MainTable->FieldByName(QStringLiteral("NOME_CAMPO")).AsString();
    if (nome.isEmpty())
        return;
    // The rule for valid names lives in TF_TipoCodBar, so this dialog keeps no list of its own.
    if (!TF_TipoCodBar::CampoValido(nome)) {
        MessageDlg(s("Nome de Campo Inválido!"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    Field& descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    // Only a new row with a blank description takes the column name. If the name is first A and
    // then changed to B, the description stays A, because it is no longer blank. On an existing
    // row a blank description is left blank.
    if (MainTable->State() == dsInsert && descricao.AsString().isEmpty())
        descricao.setAsString(nome);
}

void TF_Config_Boleto::B_CampoClick()
{
    DBEdit2->setFocus();
    const QVariant escolhido = PesquisaSql(this, s(kSqlCampos), 1, false);
    if (escolhido.isNull())
        return;
    GravaEscolha(*MainTable, QStringLiteral("NOME_CAMPO"), escolhido);
    // The pick is written directly to the row, so the exit check is called here to validate it and
    // fill the description.
    DBEdit2Exit();
}
