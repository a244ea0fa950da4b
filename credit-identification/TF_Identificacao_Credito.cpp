#include "credit-identification/TF_Identificacao_Credito.h"

#include "credit-identification/IdentificacaoCreditoSql.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridCell.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kEmpresa = R"(SELECT /*PRG # 6358*/ CODIGO_EMPRESA, RAZAO_SOCIAL,
       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO
  FROM KORVA_FIS.EMPRESA
 WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY RAZAO_SOCIAL)";

constexpr auto kPesquisaConta = R"(SELECT /*PRG #6358*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", A.NOME "Agência",
       C.SEQUENCIAL_CONTA_CORRENTE "ID"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ATIVA = 'S'
   AND C.NOME_CONTA LIKE :WordSearch)";

// Of two accounts with the same number, the one picked in the search (SEQUENCIAL) wins.
constexpr auto kConta = R"(SELECT /*PRG #6358*/ C.SEQUENCIAL_CONTA_CORRENTE, C.SEQUENCIAL_AGENCIA, C.NOME_CONTA,
       B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA,
       C.CODIGO_INDICE, I.DESCRICAO DESCRICAO_INDICE
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B, KORVA_FIN.INDICE I
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND I.CODIGO_INDICE = C.CODIGO_INDICE
   AND C.NUMERO_CONTA = :NUMERO_CONTA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ATIVA = 'S'
   AND (:SEQUENCIAL IS NULL OR C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL))";

constexpr auto kNumeroConta = R"(SELECT /*PRG #6358*/ NUMERO_CONTA FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL)";

constexpr auto kVerificaCredito = R"(SELECT /*PRG # 6358*/ C.ID_CREDITO_INDEFINIDO
  FROM KORVA_FIN.CREDITO_INDEFINIDO C
 WHERE C.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO I
                    WHERE I.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE Q
                    WHERE Q.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO))";

constexpr auto kEstorna = "UPDATE korva_fin.credito_indefinido\n"
                          "   SET data_estorno    = sysdate,\n"
                          "       usuario_estorno = user\n"
                          " WHERE id_credito_indefinido = :id_credito_indefinido";

// The undo clears the reversal's time with its user: a credit keeps no reversal date once it is no
// longer reversed, so the advance lists (DATA_ESTORNO null) show it again.
constexpr auto kDesfazEstorno = "UPDATE korva_fin.credito_indefinido\n"
                                "   SET data_estorno    = null,\n"
                                "       usuario_estorno = null\n"
                                " WHERE id_credito_indefinido = :id_credito_indefinido";

const QStringList kBlocos{u"PENDENTE"_s, u"IDENTIFICADO"_s, u"ESTORNADO"_s,
                          u"PEND_IDENT"_s, u"PEND_ESTOR"_s, u"IDENT_ESTOR"_s};

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

QLabel* valor(int largura)
{
    auto* l = new QLabel(u"-"_s);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

} // namespace

QString BlocoSituacao(bool pendentes, bool identificados, bool estornados)
{
    if (pendentes && identificados && estornados)
        return {};
    if (pendentes && identificados)
        return u"PEND_IDENT"_s;
    if (pendentes && estornados)
        return u"PEND_ESTOR"_s;
    if (identificados && estornados)
        return u"IDENT_ESTOR"_s;
    if (identificados)
        return u"IDENTIFICADO"_s;
    if (estornados)
        return u"ESTORNADO"_s;
    return u"PENDENTE"_s;
}

TF_Identificacao_Credito::TF_Identificacao_Credito(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    Q_Empresa->Open();
    const QVariant atual = EmpresaAtual();
    if (!atual.isNull())
        Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, atual);
    DBLookupComboBox1->reloadList();
    MainTable = Q_Identificao_Credito;
    F_Identificacao_Credito_Detalhe = new TF_Identificacao_Credito_Detalhe(*this, this);
    chamadaDoAcertoPasta = false;
}

TF_Identificacao_Credito::~TF_Identificacao_Credito()
{
    delete F_Identificacao_Credito_Detalhe;
    F_Identificacao_Credito_Detalhe = nullptr;
    // The grid and the sources go before the datasets they show.
    delete DBGrid1;
    delete DBLookupComboBox1;
    delete DS_Identificacao_Credito;
    delete DS_Empresa;
    MainTable = nullptr;
}

void TF_Identificacao_Credito::CreateControls()
{
    setCaption(u"Identificação de Créditos"_s);
    setObjectName(u"F_Identificacao_Credito"_s);
    resize(1000, 560);

    m_lista = std::make_unique<Query>(&DataBase());
    Q_Identificao_Credito = m_lista.get();
    Q_Identificao_Credito->Name = u"Q_Identificao_Credito"_s;
    Q_Identificao_Credito->SQL.setText(s(kSqlListaCreditos));
    Q_Identificao_Credito->CachedUpdates = true;
    m_atualiza = std::make_unique<UpdateSQL>();
    UpdateSQL1 = m_atualiza.get();
    UpdateSQL1->InsertSQL.setText(s(kSqlInsereCredito));
    UpdateSQL1->ModifySQL.setText(s(kSqlAlteraCredito));
    UpdateSQL1->DeleteSQL.setText(s(kSqlExcluiCredito));
    Q_Identificao_Credito->UpdateObject = UpdateSQL1;
    Q_Identificao_Credito->BeforeOpen = [this](DataSet&) { Q_Identificao_CreditoBeforeOpen(); };
    Q_Identificao_Credito->AfterOpen = [this](DataSet&) { Q_Identificao_CreditoAfterOpen(); };
    Q_Identificao_Credito->AfterScroll = [this](DataSet&) { Q_Identificao_CreditoAfterScroll(); };
    Q_Identificao_Credito->AfterInsert = [this](DataSet&) { Q_Identificao_CreditoAfterInsert(); };
    Q_Identificao_Credito->BeforePost = [this](DataSet&) { Q_Identificao_CreditoBeforePost(); };
    Q_Identificao_Credito->AfterPost = [this](DataSet&) { Q_Identificao_CreditoAfterPost(); };
    DS_Identificacao_Credito = new DataSource(Q_Identificao_Credito, this);

    m_empresa = std::make_unique<Query>(&DataBase());
    Q_Empresa = m_empresa.get();
    Q_Empresa->Name = u"Q_Empresa"_s;
    Q_Empresa->SQL.setText(s(kEmpresa));
    DS_Empresa = new DataSource(Q_Empresa, this);

    B_Print->setEnabled(true);
    bEstornar = addToolButton(ToolBar1, FormGeneration::Second, u"Esto&rnar"_s, u"Estornar Lançamento"_s, 72);
    Executar1 = new QAction(u"Executar"_s, this);
    Executar1->setShortcut(QKeySequence(Qt::Key_F9));
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), Executar1);
    addAction(Executar1);

    auto* filtro = new QGroupBox;
    auto* g = new QGridLayout(filtro);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    DBLookupComboBox1 = new DBLookupComboBox;
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField(u"CODIGO_EMPRESA"_s);
    DBLookupComboBox1->setListField(u"DESCRICAO"_s);
    DBLookupComboBox1->setMinimumWidth(300);
    g->addWidget(rotulo(u"Empresa"_s), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);

    Edit2 = new QLineEdit;
    Edit2->setFixedWidth(110);
    Edit2->installEventFilter(this);
    b_Conta = new SpeedButton(u"..."_s);
    b_Conta->setFixedSize(24, 22);
    lbNomeConta = valor(260);
    lbNomeConta->setText(u"< Todas >"_s);
    auto* conta = new QHBoxLayout;
    conta->setSpacing(4);
    conta->addWidget(Edit2);
    conta->addWidget(b_Conta);
    conta->addWidget(lbNomeConta, 1);
    g->addWidget(rotulo(u"Conta"_s), 1, 0);
    g->addLayout(conta, 1, 1, 1, 3);

    lbCodigoBanco = valor(40);
    lbNomeBanco = valor(200);
    lbCodigoAgencia = valor(50);
    lbNomeAgencia = valor(200);
    auto* banco = new QHBoxLayout;
    banco->setSpacing(4);
    banco->addWidget(lbCodigoBanco);
    banco->addWidget(lbNomeBanco, 1);
    g->addWidget(rotulo(u"Banco"_s), 2, 0);
    g->addLayout(banco, 2, 1);
    auto* agencia = new QHBoxLayout;
    agencia->setSpacing(4);
    agencia->addWidget(lbCodigoAgencia);
    agencia->addWidget(lbNomeAgencia, 1);
    g->addWidget(rotulo(u"Agência"_s), 2, 2);
    g->addLayout(agencia, 2, 3);

    AdrockDateTimeEdit1 = new DateEdit;
    AdrockDateTimeEdit2 = new DateEdit;
    AdrockDateTimeEdit1->setFixedWidth(100);
    AdrockDateTimeEdit2->setFixedWidth(100);
    b_executa = new SpeedButton(u"Executar"_s);
    b_executa->setHint(u"Executa a consulta"_s);
    b_executa->setFixedSize(80, 24);
    cbPendentes = new QCheckBox(u"Pendentes"_s);
    cbIdentificados = new QCheckBox(u"Identificados"_s);
    cbEstornados = new QCheckBox(u"Estornados"_s);
    cbPendentes->setChecked(true);
    const auto cor = [](QCheckBox* c, const QColor& cor) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, cor);
        c->setPalette(p);
    };
    cor(cbPendentes, Qt::red);
    cor(cbIdentificados, Qt::blue);
    cor(cbEstornados, Qt::darkGray);
    auto* periodo = new QHBoxLayout;
    periodo->setSpacing(6);
    periodo->addWidget(AdrockDateTimeEdit1);
    periodo->addWidget(rotulo(u"a"_s));
    periodo->addWidget(AdrockDateTimeEdit2);
    periodo->addWidget(b_executa);
    periodo->addSpacing(16);
    periodo->addWidget(cbPendentes);
    periodo->addWidget(cbIdentificados);
    periodo->addWidget(cbEstornados);
    periodo->addStretch(1);
    g->addWidget(rotulo(u"Período"_s), 3, 0);
    g->addLayout(periodo, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ClientLayout()->addWidget(filtro);

    DBGrid1 = new DBGrid(this);
    const QString data = u"dd/mm/yyyy"_s;
    const QString dinheiro = u",0.00"_s;
    DBGrid1->addColumns({
        {.field = u"DESCRICAO_ORIGEM"_s, .caption = u"Origem"_s, .width = 85},
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 80},
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 80, .displayFormat = data},
        {.field = u"DESCRICAO_HISTORICO"_s, .caption = u"Histórico"_s, .width = 160},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 85},
        {.field = u"CODIGO_CLIENTE"_s, .caption = u"Cliente"_s, .width = 60},
        {.field = u"RAZAO_SOCIAL_CLIENTE"_s, .caption = u"Razão Social"_s, .width = 180},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 95, .displayFormat = dinheiro},
        {.field = u"DATA_IDENTIFICACAO"_s, .caption = u"Data Identificação"_s, .width = 110, .displayFormat = data},
        {.field = u"VL_TOTAL_REC_TITULO"_s, .caption = u"Valor Identificado"_s, .width = 110, .displayFormat = dinheiro},
        {.field = u"VL_PENDENTE"_s, .caption = u"Valor Pendente"_s, .width = 100, .displayFormat = dinheiro},
    });
    DBGrid1->setDataSource(DS_Identificacao_Credito);
    DBGrid1->setReadOnly(true);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->OnCustomDrawCell = [this](const GridCell& cell, GridCellStyle& style) { DBGrid1DrawColumnCell(cell, style); };
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });
    ClientLayout()->addWidget(DBGrid1, 1);

    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Identificacao_Credito::DBGrid1DblClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::b_executaClick));
    connect(Executar1, &QAction::triggered, this, guarded(this, &TF_Identificacao_Credito::Executar1Click));
    connect(b_Conta, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::b_ContaClick));
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito::Edit2Exit));
    connect(bEstornar, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::bEstornarClick));
    for (QCheckBox* c : {cbPendentes, cbIdentificados, cbEstornados})
        connect(c, &QCheckBox::clicked, this, guarded([this, c] { CliqueCheck(c); }));
}

bool TF_Identificacao_Credito::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        guarded([this] { b_ContaClick(); })();
        return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

QVariant TF_Identificacao_Credito::EmpresaSelecionada() const
{
    const QVariant chave = DBLookupComboBox1->KeyValue();
    return chave.isNull() ? Q_Empresa->FieldByName(u"CODIGO_EMPRESA"_s).Value() : chave;
}

void TF_Identificacao_Credito::FormShow()
{
}

void TF_Identificacao_Credito::b_ContaClick()
{
}

void TF_Identificacao_Credito::Edit2Exit()
{
}

void TF_Identificacao_Credito::CliqueCheck(QCheckBox*)
{
}

void TF_Identificacao_Credito::b_executaClick()
{
}

void TF_Identificacao_Credito::Executar1Click()
{
    if (b_executa->isEnabled())
        b_executa->Click();
}

void TF_Identificacao_Credito::Q_Identificao_CreditoBeforeOpen()
{
}

void TF_Identificacao_Credito::Q_Identificao_CreditoAfterOpen()
{
    for (const char* campo : {"VALOR", "VL_PENDENTE"})
        if (Field* f = Q_Identificao_Credito->FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = u",0.00"_s;
}

void TF_Identificacao_Credito::Q_Identificao_CreditoAfterScroll()
{
}

void TF_Identificacao_Credito::B_NovoClick()
{
}

void TF_Identificacao_Credito::B_AlteraClick()
{
}

void TF_Identificacao_Credito::B_ExcluiClick()
{
}

void TF_Identificacao_Credito::DBGrid1DblClick()
{
    if (B_Altera->isEnabled())
        B_Altera->Click();
}

void TF_Identificacao_Credito::Q_Identificao_CreditoAfterInsert()
{
}

void TF_Identificacao_Credito::Q_Identificao_CreditoBeforePost()
{
}

void TF_Identificacao_Credito::Q_Identificao_CreditoAfterPost()
{
}

void TF_Identificacao_Credito::bEstornarClick()
{
}

void TF_Identificacao_Credito::DBGrid1DrawColumnCell(const GridCell& cell, GridCellStyle& style)
{
    if (cell.selected && cell.focused)
        style.foreground = Qt::white;
    else if (!cell.value(u"USUARIO_ESTORNO"_s).isNull())
        style.foreground = palette().color(QPalette::Dark);
    else
        style.foreground = cell.value(u"DATA_IDENTIFICACAO"_s).isNull() ? QColor(Qt::red) : QColor(Qt::blue);
}

void TF_Identificacao_Credito::MostraCredito(double, double, const QDate&)
{
}
