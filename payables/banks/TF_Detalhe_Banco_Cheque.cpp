/*
 * Builds the windows that place the parts of a printed cheque by binding two spin edits to a pair
 * of fields of the bank row. The base constructor does the layout and binding; five of the seven
 * windows just hand it a caption and two field names, while the due-date and year windows add a
 * control in a third grid row. The data source is taken from F_Banco during construction, so
 * F_Banco has to exist before a window is made.
 */
#include "payables/banks/TF_Detalhe_Banco_Cheque.h"

#include "payables/banks/ControlesBanco.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/TF_Banco.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBSpinEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {
using ControlesBanco::s;
} // namespace

JanelaPosicaoCheque::JanelaPosicaoCheque(const QString& caption, const char* linha, const char* coluna, QWidget* parent)
    : TF_Single_Form(parent)
{
    setCaption(caption);
    resize(300, 150);
    auto* corpo = new QWidget;
    m_grade = new QGridLayout(corpo);
    m_grade->setContentsMargins(14, 12, 14, 12);
    m_grade->setHorizontalSpacing(10);
    Label1 = new QLabel(s("Linha"));
    Label2 = new QLabel(s("Coluna"));
    AdrockDBSpinEdit1 = new DBSpinEdit;
    AdrockDBSpinEdit2 = new DBSpinEdit;
    for (auto [spin, campo] : {std::pair{AdrockDBSpinEdit1, linha}, std::pair{AdrockDBSpinEdit2, coluna}}) {
        spin->setDataSource(banco());
        spin->setDataField(s(campo));
        spin->setMinimumWidth(80);
    }
    Label1->setBuddy(AdrockDBSpinEdit1);
    Label2->setBuddy(AdrockDBSpinEdit2);
    m_grade->addWidget(Label1, 0, 0);
    m_grade->addWidget(AdrockDBSpinEdit1, 0, 1);
    m_grade->addWidget(Label2, 1, 0);
    m_grade->addWidget(AdrockDBSpinEdit2, 1, 1);
    // Rows 0 and 1 are taken here and row 2 stays free for a subclass; the stretch on row 3 and
    // column 2 keeps the controls at the top left.
    m_grade->setColumnStretch(2, 1);
    m_grade->setRowStretch(3, 1);
    ClientLayout()->addWidget(corpo, 1);
}

DataSource* JanelaPosicaoCheque::banco() const
{
    // Gives null while F_Banco does not exist, and the constructors pass that null on to the
    // controls.
    return F_Banco ? F_Banco->DS_Banco : nullptr;
}

void JanelaPosicaoCheque::FormShow()
{
    TF_Single_Form::FormShow();
    AdrockDBSpinEdit1->setFocus();
}

void JanelaPosicaoCheque::B_SairClick()
{
    if (QWidget* ativo = focusWidget())
        ativo->clearFocus();
    TF_Single_Form::B_SairClick();
}

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes do Valor..."), "LINHA_VALOR", "COLUNA_VALOR", parent)
{
}

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes do Extenso 1..."), "LINHA_EXTENSO1", "COLUNA_EXTENSO1", parent)
{
}

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes do Extenso 2..."), "LINHA_EXTENSO2", "COLUNA_EXTENSO2", parent)
{
}

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes do Nominal..."), "LINHA_NOMINAL", "COLUNA_NOMINAL", parent)
{
}

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes da Cidade e Data..."), "LINHA_DATA", "COLUNA_DATA", parent)
{
}

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes Vencimento"), "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", parent)
{
    resize(360, 180);
    DBEdit1 = new DBEdit;
    DBEdit1->setDataSource(banco());
    DBEdit1->setDataField(QStringLiteral("DESCRICAO_VENCIMENTO"));
    DBEdit1->setMinimumWidth(180);
    auto* rotulo = new QLabel(s("Descrição"));
    rotulo->setBuddy(DBEdit1);
    m_grade->addWidget(rotulo, 2, 0);
    // Spans columns 1 and 2, so the wider edit also uses the stretch column that the spin edits
    // leave empty.
    m_grade->addWidget(DBEdit1, 2, 1, 1, 2);
}

void TF_Detalhe_Banco_Cheque_Vencimento::FormShow()
{
    // Calls past JanelaPosicaoCheque, whose FormShow would move the focus to the line spin edit.
    TF_Single_Form::FormShow();
}

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(QWidget* parent)
    : JanelaPosicaoCheque(s("Detalhes do Ano..."), "LINHA_ANO", "COLUNA_ANO", parent)
{
    resize(340, 180);
    m_caracteres = std::make_unique<Query>(&DataBase());
    Q_Caracteres = m_caracteres.get();
    // The two choices come from dual and need no table: CODIGO is the stored key and DESCRICAO the
    // shown text, so picking '2 - AA' writes 2 into ANO_QUANTIDADE_CASAS.
    Q_Caracteres->SQL.setText(
        s("SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM dual UNION ALL SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM dual"));
    DS_Caracteres = new DataSource(Q_Caracteres, this);
    DBLookupComboBox1 = new DBLookupComboBox;
    DBLookupComboBox1->setListSource(DS_Caracteres);
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setDataSource(banco());
    DBLookupComboBox1->setDataField(QStringLiteral("ANO_QUANTIDADE_CASAS"));
    DBLookupComboBox1->setMinimumWidth(120);
    auto* rotulo = new QLabel(s("Qtd. Caracteres"));
    rotulo->setBuddy(DBLookupComboBox1);
    m_grade->addWidget(rotulo, 2, 0);
    m_grade->addWidget(DBLookupComboBox1, 2, 1, 1, 2);
}

// The order matters: the combo box uses DS_Caracteres, which in turn uses the query held by
// m_caracteres. Members are destroyed after this body but before QObject deletes the remaining
// children, so without these deletes both objects would outlive the query they refer to.
TF_Detalhe_Banco_Cheque_Ano::~TF_Detalhe_Banco_Cheque_Ano()
{
    delete DBLookupComboBox1;
    delete DS_Caracteres;
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow()
{
    // The list is reloaded at each show, and is ready before the base class sets the focus.
    Q_Caracteres->Close();
    Q_Caracteres->Open();
    JanelaPosicaoCheque::FormShow();
}
