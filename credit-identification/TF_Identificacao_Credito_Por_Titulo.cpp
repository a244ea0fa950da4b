#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"

#include "credit-identification/DistribuicaoBaixaTitulo.h"
#include "credit-identification/IdentificacaoPorTituloSql.h"
#include "credit-identification/RateioCreditos.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"
#include "framework/FormToolBar.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/search/CliqueTituloGrid.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridCell.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoPorTituloSql;

QPointer<TF_Identificacao_Credito_Por_Titulo> F_Identificacao_Credito_Por_Titulo;

namespace {

constexpr auto kEmpresa = R"(SELECT /*PRG # 6746*/ CODIGO_EMPRESA, RAZAO_SOCIAL,
       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO
  FROM KORVA_FIS.EMPRESA
 WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY RAZAO_SOCIAL)";

constexpr auto kPesquisaConta = R"(SELECT /*PRG # 6746*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", A.NOME "Agência"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.NOME_CONTA LIKE :WordSearch)";

constexpr auto kConta = R"(SELECT /*PRG # 6746*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA, B.CODIGO_BANCO, B.NOME NOME_BANCO,
       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND C.NUMERO_CONTA = :NUMERO_CONTA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

enum CriterioTitulo { Chave = 0, NumeroTitulo = 1, CodigoBarras = 2 };

const char* const kNomesConta[] = {"acréscimo 1", "acréscimo 2", "desconto 1", "desconto 2"};
const char* const kContasNumero[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kContasChave[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
// The allocated amount column's light yellow (15335164 as the form stores it, blue-green-red).
const QColor kAmarelo(0xFC, 0xFF, 0xE9);

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

/// A key or number typed in a search box; a text that is not a whole number is a conversion error.
double numeroDigitado(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw KorvaError(u"'%1' não é um valor inteiro válido"_s.arg(texto));
    return static_cast<double>(n);
}

/// A date column's day; invalid for null (a row no longer there shows no date).
QDate dia(const Field& f)
{
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

QString dinheiro(double v)
{
    return DisplayFormat::formatFloat(u",0.00"_s, v);
}

QLabel* caixa(int largura)
{
    auto* l = new QLabel;
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

/// Dates the statement computes (a bound base date, the server's day) carry no declared type.
void datas(DataSet& q, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        if (Field* f = q.FindField(QLatin1String(c))) {
            f->DataType = FieldType::Date;
            f->DisplayFormat = u"dd/mm/yyyy"_s;
        }
}

/// Placeholders and computed columns take their type from the rows read: whole amounts must not make
/// them integers.
void valoresDecimais(DataSet& q, std::initializer_list<const char*> campos, const QString& formato)
{
    for (const char* c : campos)
        if (Field* f = q.FindField(QLatin1String(c))) {
            f->DataType = FieldType::Float;
            f->DisplayFormat = formato;
        }
}

} // namespace

TF_Identificacao_Credito_Por_Titulo::TF_Identificacao_Credito_Por_Titulo(TF_Identificacao_Credito& registro, QWidget* parent)
    : TF_Single_Form(parent), m_registro(registro)
{
    CreateControls();
    Q_Empresa->Open();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox2->addItem(Q_Empresa->FieldByName(u"DESCRICAO"_s).AsString(),
                                   Q_Empresa->FieldByName(u"CODIGO_EMPRESA"_s).Value());
    m_sqlDisponiveis = qryCreditoIndefinido->SQL.Text();
    b_baixar->setEnabled(false);
    b_baixardetalhe->setEnabled(false);
    F_Identificacao_Credito_Por_Titulo_Detalhe = new TF_Identificacao_Credito_Por_Titulo_Detalhe(*this, this);
    F_Identificacao_Credito_Por_Cheque_Detalhe = new TF_Identificacao_Credito_Por_Cheque_Detalhe(*this, this);
    SpeedButton3->setEnabled(false);
    F_Identificacao_Credito_Por_Titulo = this;
}

TF_Identificacao_Credito_Por_Titulo::~TF_Identificacao_Credito_Por_Titulo()
{
    delete F_Identificacao_Credito_Por_Titulo_Detalhe;
    delete F_Identificacao_Credito_Por_Cheque_Detalhe;
    // The grids and sources go before the datasets they show.
    delete DBGrid1;
    delete DBGrid2;
    qDeleteAll(findChildren<DataSource*>(Qt::FindDirectChildrenOnly));
}

Query* TF_Identificacao_Credito_Por_Titulo::novaConsulta(const QString& nome, const char* sql)
{
    auto& q = m_consultas.emplace_back(std::make_unique<Query>(&DataBase()));
    q->Name = nome;
    q->SQL.setText(QString::fromUtf8(sql));
    return q.get();
}

qint64 TF_Identificacao_Credito_Por_Titulo::EmpresaRegistro() const
{
    return m_registro.EmpresaSelecionada().toLongLong();
}

void TF_Identificacao_Credito_Por_Titulo::CreateControls()
{
    setCaption(u"Identificação de Crédito por Título / Cheque"_s);
    setObjectName(u"F_Identificacao_Credito_Por_Titulo"_s);
    resize(1100, 680);

    Q_Titulo = novaConsulta(u"Q_Titulo"_s, Sql::kTitulo);
    Q_Titulo->CachedUpdates = true;
    Q_Titulo->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO_DIA", "ACRESCIMO1",
                            "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "ACRESCIMOS", "DESCONTOS"},
                        u"##,###,##0.00"_s);
        valoresDecimais(q, {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "CONTA_CA1",
                            "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"},
                        {});
        datas(q, {"DATA_BASE", "DATA_DIA", "DATA_VENCIMENTO"});
    };
    Q_Titulo->BeforePost = [this](DataSet&) { Q_TituloBeforePost(); };
    DS_Titulo = new DataSource(Q_Titulo, this);
    Q_Cheque_Selecionado = novaConsulta(u"Q_Cheque_Selecionado"_s, Sql::kCheque);
    Q_Cheque_Selecionado->CachedUpdates = true;
    Q_Cheque_Selecionado->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR", "VALOR_BAIXADO", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO_DIA",
                            "VALOR_ATUALIZADO", "VALOR_MORA", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                            "ACRESCIMOS", "DESCONTOS"},
                        u"##,###,###,##0.00"_s);
        valoresDecimais(q, {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2", "CONTA_CA1",
                            "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"},
                        {});
        datas(q, {"DATA", "DATA_DIA", "VENCIMENTO", "DATA_VENCIMENTO"});
    };
    Q_Cheque_Selecionado->BeforePost = [this](DataSet&) { Q_Cheque_SelecionadoBeforePost(); };
    DS_Cheque = new DataSource(Q_Cheque_Selecionado, this);
    qryCreditoIndefinido = novaConsulta(u"qryCreditoIndefinido"_s, Sql::kCreditosDisponiveis);
    qryCreditoIndefinido->AfterOpen = [](DataSet& q) { valoresDecimais(q, {"VALOR", "VALOR1"}, u",0.00"_s); };
    DS_CreditoIndefinido = new DataSource(qryCreditoIndefinido, this);
    qryCredito = novaConsulta(u"qryCredito"_s, Sql::kCreditosAlocados);
    qryCredito->CachedUpdates = true;
    qryCredito->AfterOpen = [](DataSet& q) {
        valoresDecimais(q, {"VALOR_CREDITO", "VALOR", "VALOR_ABERTO", "TOTAL_VALOR_ABERTO"}, u",0.00"_s);
    };
    qryCredito->BeforePost = [this](DataSet&) { qryCreditoBeforePost(); };
    qryCredito->AfterPost = [this](DataSet&) { AtualizaTotalCreditos(); };
    qryCredito->BeforeScroll = [this](DataSet&) { postaAlocado(); };
    // A row typed into the grid as new is no credit: it is never kept.
    qryCredito->BeforeInsert = [](DataSet&) { Abort(); };
    DS_Credito = new DataSource(qryCredito, this);
    Q_ValidaConta = novaConsulta(u"Q_ValidaConta"_s, Sql::kValidaConta);
    Q_Parametros = novaConsulta(u"Q_Parametros"_s, Sql::kParametros);
    Q_Empresa = novaConsulta(u"Q_Empresa"_s, kEmpresa);
    Q_TotalIdentificado = novaConsulta(u"Q_TotalIdentificado"_s, Sql::kTotalIdentificado);
    Q_Identificado = novaConsulta(u"Q_Identificado"_s, Sql::kIdentificado);
    Q_Pendente = novaConsulta(u"Q_Pendente"_s, Sql::kPendente);

    SpeedButton3 = addToolButton(ToolBar1, FormGeneration::First, u"&Grava"_s, u"Grava os dados"_s);
    ToolBar1->arrange();

    PageControl1 = new PageControl;
    TabTitulo = PageControl1->addPage(u"Título"_s);
    TabCheque = PageControl1->addPage(u"Cheque"_s);
    auto* lt = new QVBoxLayout(TabTitulo);
    lt->addWidget(criaAbaTitulo());
    auto* lc = new QVBoxLayout(TabCheque);
    lc->addWidget(criaAbaCheque());
    PageControl1->setFixedHeight(130);
    ClientLayout()->addWidget(PageControl1);
    ClientLayout()->addWidget(criaCreditos(), 1);

    connect(SpeedButton3, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::SpeedButton3Click));
    connect(PageControl1, &PageControl::Change, this, guarded([this] {
                if (PageControl1->ActivePage() == TabCheque)
                    TabChequeShow();
            }));
}

QWidget* TF_Identificacao_Credito_Por_Titulo::criaAbaTitulo()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    ComboBox1 = new QComboBox;
    ComboBox1->addItems({u"Chave"_s, u"Número Título"_s, u"Código Barras"_s});
    auto* criterio = new QLabel(u"&Critério"_s);
    criterio->setBuddy(ComboBox1);
    edPesquisa = new QLineEdit;
    edPesquisa->setFixedWidth(370);
    edPesquisa->installEventFilter(this);
    b_titulos = new SpeedButton(u"..."_s);
    b_titulos->setFixedSize(24, 22);
    b_baixar = new SpeedButton(u"&Baixar"_s);
    b_baixar->setFixedSize(80, 24);
    b_baixardetalhe = new SpeedButton(u"Baixar(&Detalhes)"_s);
    b_baixardetalhe->setFixedSize(130, 24);
    auto* busca = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{criterio, ComboBox1, edPesquisa, b_titulos, b_baixar, b_baixardetalhe})
        busca->addWidget(c);
    busca->addStretch(1);
    g->addLayout(busca, 0, 0, 1, 7);
    const char* rotulos[] = {"Número", "Vencimento", "Valor Aberto", "Valor Bruto", "Acréscimo", "Desconto", "Valor Líquido"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(s(rotulos[i])), 1, i);
        ValoresTitulo[i] = caixa(i < 2 ? 110 : 100);
        g->addWidget(ValoresTitulo[i], 2, i);
    }
    ValoresTitulo[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ValoresTitulo[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(edPesquisa, &QLineEdit::textChanged, this, [this](const QString& t) {
        b_baixar->setEnabled(!t.isEmpty());
        b_baixardetalhe->setEnabled(!t.isEmpty());
    });
    connect(edPesquisa, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::edPesquisaExit));
    connect(b_titulos, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_titulosClick));
    connect(b_baixar, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixarClick));
    connect(b_baixardetalhe, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixardetalheClick));
    return w;
}

QWidget* TF_Identificacao_Credito_Por_Titulo::criaAbaCheque()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    ComboBox2 = new QComboBox;
    ComboBox2->addItems({u"Chave"_s, u"Numero Cheque"_s, u"Código Barra"_s});
    auto* criterio = new QLabel(u"&Critério"_s);
    criterio->setBuddy(ComboBox2);
    lbBanco = new QLabel(u"Bco"_s);
    lbAgencia = new QLabel(u"Ag."_s);
    lbConta = new QLabel(u"Conta"_s);
    edBanco = new QLineEdit;
    edBanco->setFixedWidth(40);
    edAgencia = new QLineEdit;
    edAgencia->setFixedWidth(60);
    edConta = new QLineEdit;
    edConta->setFixedWidth(90);
    ePesqCheque = new QLineEdit;
    ePesqCheque->setFixedWidth(370);
    ePesqCheque->installEventFilter(this);
    b_Cheque = new SpeedButton(u"..."_s);
    b_Cheque->setFixedSize(24, 22);
    b_baixarCh = new SpeedButton(u"&Baixar"_s);
    b_baixarCh->setFixedSize(80, 24);
    b_baixardetalheCh = new SpeedButton(u"Baixar(&Detalhes)"_s);
    b_baixardetalheCh->setFixedSize(130, 24);
    b_baixarCh->setEnabled(false);
    b_baixardetalheCh->setEnabled(false);
    auto* busca = new QHBoxLayout;
    for (QWidget* c : std::initializer_list<QWidget*>{criterio, ComboBox2, lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta,
                                                      ePesqCheque, b_Cheque, b_baixarCh, b_baixardetalheCh})
        busca->addWidget(c);
    busca->addStretch(1);
    g->addLayout(busca, 0, 0, 1, 7);
    const char* rotulos[] = {"Número", "Vencimento", "Valor Aberto", "Valor Bruto", "Acréscimo", "Desconto", "Valor Líquido"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(s(rotulos[i])), 1, i);
        ValoresCheque[i] = caixa(i < 2 ? 110 : 100);
        g->addWidget(ValoresCheque[i], 2, i);
    }
    ValoresCheque[0]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ValoresCheque[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->hide();

    connect(ePesqCheque, &QLineEdit::textChanged, this, [this](const QString& t) {
        b_baixarCh->setEnabled(!t.isEmpty());
        b_baixardetalheCh->setEnabled(!t.isEmpty());
    });
    connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, guarded([this] { ComboBox2Change(); }));
    connect(edConta, &QLineEdit::editingFinished, this, [this] { ePesqCheque->setFocus(); });
    connect(ePesqCheque, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::ePesqChequeExit));
    connect(b_Cheque, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_ChequeClick));
    connect(b_baixarCh, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixarChClick));
    connect(b_baixardetalheCh, &SpeedButton::clicked, this,
            guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_baixardetalheChClick));
    return w;
}

QWidget* TF_Identificacao_Credito_Por_Titulo::criaCreditos()
{
    auto* grupo = new QGroupBox(u" Créditos "_s);
    auto* l = new QVBoxLayout(grupo);
    auto* g = new QGridLayout;
    DBLookupComboBox2 = new QComboBox;
    DBLookupComboBox2->setMinimumWidth(300);
    g->addWidget(new QLabel(u"Empresa"_s), 0, 0);
    g->addWidget(DBLookupComboBox2, 0, 1, 1, 3);
    Edit1 = new QLineEdit;
    Edit1->setFixedWidth(110);
    Edit1->installEventFilter(this);
    b_conta = new SpeedButton(u"..."_s);
    b_conta->setFixedSize(24, 22);
    lbNomeConta = caixa(240);
    lbNomeConta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lbNomeConta->setText(u"< Todas >"_s);
    lbCodigoBanco = caixa(40);
    lbNomeBanco = caixa(160);
    lbCodigoAgencia = caixa(50);
    lbNomeAgencia = caixa(160);
    for (QLabel* r : {lbCodigoBanco, lbNomeBanco, lbCodigoAgencia, lbNomeAgencia}) {
        r->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        r->setText(u"-"_s);
    }
    auto* conta = new QHBoxLayout;
    conta->addWidget(Edit1);
    conta->addWidget(b_conta);
    conta->addWidget(lbNomeConta, 1);
    conta->addWidget(new QLabel(u"Banco"_s));
    conta->addWidget(lbCodigoBanco);
    conta->addWidget(lbNomeBanco, 1);
    conta->addWidget(new QLabel(u"Agência"_s));
    conta->addWidget(lbCodigoAgencia);
    conta->addWidget(lbNomeAgencia, 1);
    g->addWidget(new QLabel(u"Conta"_s), 1, 0);
    g->addLayout(conta, 1, 1, 1, 3);
    AdrockDateTimeEdit3 = new DateEdit;
    AdrockDateTimeEdit4 = new DateEdit;
    AdrockDateTimeEdit3->setFixedWidth(100);
    AdrockDateTimeEdit4->setFixedWidth(100);
    b_executa = new SpeedButton(u"Executar"_s);
    b_executa->setHint(u"Executa a consulta"_s);
    b_executa->setFixedSize(80, 24);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(AdrockDateTimeEdit3);
    periodo->addWidget(new QLabel(u"a"_s));
    periodo->addWidget(AdrockDateTimeEdit4);
    periodo->addWidget(b_executa);
    periodo->addStretch(1);
    g->addWidget(new QLabel(u"Período"_s), 2, 0);
    g->addLayout(periodo, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    l->addLayout(g);

    DBGrid1 = new DBGrid;
    DBGrid1->addColumns({
        {.field = u"ORIGEM"_s, .caption = u"Origem"_s, .width = 45},
        {.field = u"ID_CREDITO_INDEFINIDO"_s, .caption = u"Chave"_s, .width = 55},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 80},
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 75, .displayFormat = u"dd/mm/yyyy"_s},
        {.field = u"DESCRICAO_HISTORICO"_s, .caption = u"Histórico"_s, .width = 125},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 85, .displayFormat = u",0.00"_s},
    });
    DBGrid1->setDataSource(DS_CreditoIndefinido);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    DBGrid2 = new DBGrid;
    DBGrid2->addColumns({
        {.field = u"ORIGEM"_s, .caption = u"Origem"_s, .width = 45, .readOnly = true},
        {.field = u"ID_CREDITO_INDEFINIDO"_s, .caption = u"Chave"_s, .width = 55, .readOnly = true},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 80, .readOnly = true},
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 75, .displayFormat = u"dd/mm/yyyy"_s, .readOnly = true},
        {.field = u"DESCRICAO"_s, .caption = u"Histórico"_s, .width = 125, .readOnly = true},
        {.field = u"VALOR_ABERTO"_s, .caption = u"Valor"_s, .width = 85, .displayFormat = u",0.00"_s},
    });
    DBGrid2->setDataSource(DS_Credito);
    DBGrid2->setMultiSelect(true);
    DBGrid2->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        if (cell.column && cell.column->FieldName() == u"VALOR_ABERTO"_s && !cell.selected)
            style.background = kAmarelo;
    };
    DBGrid2->View()->installEventFilter(this);
    btnAdiciona = new SpeedButton(u"&Adicionar"_s);
    btnRemove = new SpeedButton(u"&Remover"_s);
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    for (SpeedButton* b : {btnAdiciona, btnRemove}) {
        b->setFixedSize(90, 26);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    auto* listas = new QHBoxLayout;
    listas->addWidget(DBGrid1, 1);
    listas->addLayout(botoes);
    listas->addWidget(DBGrid2, 1);
    l->addLayout(listas, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(u"Total Créditos"_s));
    lblTotalCreditos = caixa(110);
    lblTotalCreditos->setText(u"0,00"_s);
    rodape->addWidget(lblTotalCreditos);
    l->addLayout(rodape);

    connect(DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, DBLookupComboBox2->itemData(i));
    });
    connect(Edit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::Edit1Exit));
    connect(b_conta, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_contaClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::b_executaClick));
    connect(btnAdiciona, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::btnAdicionaClick));
    connect(btnRemove, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::btnRemoveClick));
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::btnAdicionaClick));
    connect(DBGrid2, &DBGrid::DblClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::btnRemoveClick));
    connect(DBGrid2, &DBGrid::ColEnter, this, guarded([this] { postaAlocado(); }));
    connect(DBGrid1, &DBGrid::TitleClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::DBGrid1TitleClick));
    connect(DBGrid2, &DBGrid::TitleClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::DBGrid2TitleClick));
    return grupo;
}

bool TF_Identificacao_Credito_Por_Titulo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edPesquisa) {
            guarded([this] { b_titulosClick(); })();
            return true;
        }
        if (watched == ePesqCheque) {
            guarded([this] { b_ChequeClick(); })();
            return true;
        }
        if (watched == Edit1) {
            guarded([this] { b_contaClick(); })();
            return true;
        }
    }
    if (DBGrid2 && watched == DBGrid2->View() && event->type() == QEvent::FocusOut)
        guarded([this] { postaAlocado(); })();
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_Identificacao_Credito_Por_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    ComboBox1->setCurrentIndex(Chave);
    PageControl1->setActivePage(TabTitulo);
    vTituloSelecionado = 0;
    vChequeSelecionado = 0;
}

void TF_Identificacao_Credito_Por_Titulo::closeEvent(QCloseEvent* event)
{
    qryCredito->Close();
    TF_Single_Form::closeEvent(event);
}

// ---- Title ----

void TF_Identificacao_Credito_Por_Titulo::b_titulosClick()
{
    edPesquisa->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant escolhido =
        PesquisaGlobal2(this, proprio).Open(s(Sql::kPesquisaTitulo), ComboBox1->currentIndex() + 1, 2, 1, pgWordSearch);
    if (!escolhido.isNull())
        edPesquisa->setText(escolhido.toString());
}

void TF_Identificacao_Credito_Por_Titulo::LocalizaTitulo()
{
    const int criterio = ComboBox1->currentIndex();
    const QString texto = edPesquisa->text();
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kLocalizaTitulo));
    q.ParamByName(u"criterio"_s).setAsInteger(criterio);
    q.ParamByName(u"chave"_s).setAsFloat(criterio == Chave ? numeroDigitado(texto) : 0);
    q.ParamByName(u"numero"_s).setAsString(texto);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(u"Título não encontrado."_s, DialogKind::Error, {DialogButton::Ok});
        if (criterio == Chave)
            edPesquisa->setFocus();
        Abort();
    }
    vTituloSelecionado = q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat();
}

void TF_Identificacao_Credito_Por_Titulo::AtualizaDadosTitulo()
{
    Query& t = *Q_Titulo;
    const bool outro = !t.Active() || t.IsEmpty() || t.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsFloat() != vTituloSelecionado;
    if (outro) {
        t.Close();
        t.ParamByName(u"sequencial_titulo_receber"_s).setAsFloat(vTituloSelecionado);
        t.ParamByName(u"data_base"_s).setAsDate(FData_Base);
        t.Open();
        Query& par = *Q_Parametros;
        par.Close();
        par.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaRegistro());
        par.Open();
        if (par.IsEmpty())
            Recusa("Parâmetros Financeiros inexistente nesta empresa!");
        const auto flag = [&par](const char* nome) { return par.FieldByName(QLatin1String(nome)).AsInteger() == 1; };
        SlotsBaixa flags;
        flags.multa1 = flag("MULTA1");
        flags.mora1 = flag("MORA1");
        flags.multa2 = flag("MULTA2");
        flags.mora2 = flag("MORA2");
        flags.descontoAte1 = flag("DESCONTO_ATE1");
        flags.abatimento1 = flag("ABATIMENTO1");
        flags.descontoAte2 = flag("DESCONTO_ATE2");
        flags.abatimento2 = flag("ABATIMENTO2");
        const auto v = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
        ValoresTituloBaixa valores;
        valores.valorAberto = v("VALOR_ABERTO");
        valores.valorAtualizado = v("VALOR_ATUALIZADO");
        valores.valorMulta = v("VALOR_MULTA");
        valores.valorMora = v("VALOR_MORA");
        valores.desconto = v("DESCONTO");
        valores.abatimento = v("ABATIMENTO");
        valores.diasAtraso = static_cast<int>(t.FieldByName(u"DIAS_ATRASO"_s).AsInteger());
        if (!t.FieldByName(u"DATA_DESCONTO"_s).IsNull())
            valores.dataDesconto = dia(t.FieldByName(u"DATA_DESCONTO"_s));
        const DistribuicaoBaixa d = DistribuiBaixaTitulo(valores, flags, FData_Base);

        numero_titulo = t.FieldByName(u"NUMERO_TITULO"_s).AsString();
        vencimento = dia(t.FieldByName(u"DATA_VENCIMENTO"_s));
        vTituloSelecionado = t.IsEmpty() ? 0 : v("SEQUENCIAL_TITULO_RECEBER");
        valor = v("VALOR");
        valor_aberto = v("VALOR_ABERTO");
        datadia = dia(t.FieldByName(u"DATA_DIA"_s));
        if (!t.IsEmpty())
            FData_Base = t.FieldByName(u"DATA_BASE"_s).AsDateTime().date();
        valorabertodia = v("VALOR_ABERTO_DIA");
        valor_bruto = valor_aberto;
        acrescimo1 = t.IsEmpty() ? 0 : d.acrescimo1;
        acrescimo2 = t.IsEmpty() ? 0 : d.acrescimo2;
        desconto1 = t.IsEmpty() ? 0 : d.desconto1;
        desconto2 = t.IsEmpty() ? 0 : d.desconto2;
        valor_liquido = valor_liquido_titulo = valor_bruto + acrescimo1 + acrescimo2 - desconto1 - desconto2;
        conta_acrescimo1 = conta_acrescimo2 = conta_desconto1 = conta_desconto2 = 0;
        codigo_especie = t.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
    }
    mostraValores(ValoresTitulo);
}

void TF_Identificacao_Credito_Por_Titulo::mostraValores(QLabel* const (&r)[7])
{
    r[0]->setText(numero_titulo);
    r[1]->setText(vencimento.isValid() ? vencimento.toString(u"dd/MM/yyyy"_s) : QString());
    r[2]->setText(dinheiro(valorabertodia));
    r[3]->setText(dinheiro(valor_bruto));
    r[4]->setText(dinheiro(acrescimo1 + acrescimo2));
    r[5]->setText(dinheiro(desconto1 + desconto2));
    r[6]->setText(dinheiro(valor_liquido));
}

void TF_Identificacao_Credito_Por_Titulo::edPesquisaExit()
{
    if (edPesquisa->text().isEmpty())
        return;
    LocalizaTitulo();
    AtualizaDadosTitulo();
    DBLookupComboBox2->setFocus();
}

void TF_Identificacao_Credito_Por_Titulo::b_baixarClick()
{
    edPesquisaExit();
}

void TF_Identificacao_Credito_Por_Titulo::b_baixardetalheClick()
{
    LocalizaTitulo();
    AtualizaDadosTitulo();
    F_Identificacao_Credito_Por_Titulo_Detalhe->AlteraRegistro(*Q_Titulo);
}

// ---- Cheque ----

void TF_Identificacao_Credito_Por_Titulo::TabChequeShow()
{
    ComboBox2->setCurrentIndex(0);
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->hide();
    ePesqCheque->setFixedWidth(370);
    ePesqCheque->clear();
    ComboBox2->setFocus();
}

void TF_Identificacao_Credito_Por_Titulo::ComboBox2Change()
{
    ePesqCheque->clear();
    const bool numero = ComboBox2->currentIndex() == 1;
    for (QWidget* c : std::initializer_list<QWidget*>{lbBanco, edBanco, lbAgencia, edAgencia, lbConta, edConta})
        c->setVisible(numero);
    if (numero) {
        edBanco->clear();
        edAgencia->clear();
        edConta->clear();
    }
    ePesqCheque->setFixedWidth(numero ? 90 : 370);
}

void TF_Identificacao_Credito_Por_Titulo::b_ChequeClick()
{
    ePesqCheque->setFocus();
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant chave =
        PesquisaGlobal2(this, proprio)
            .Open(s(Sql::kPesquisaCheque), 1, 2, 1, pgWordSearch,
                  {{u"DATA_BASE"_s, FData_Base}, {u"CODIGO_EMPRESA"_s, EmpresaRegistro()}});
    if (chave.isNull())
        return;
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kDadosCheque));
    q.ParamByName(u"CHEQUE"_s).setValue(chave);
    q.Open();
    switch (ComboBox2->currentIndex()) {
    case 1:
        ePesqCheque->setText(q.FieldByName(u"NUMERO_CHEQUE"_s).AsString());
        edBanco->setText(q.FieldByName(u"CODIGO_BANCO"_s).AsString());
        edAgencia->setText(q.FieldByName(u"CODIGO_AGENCIA"_s).AsString());
        edConta->setText(q.FieldByName(u"NUMERO_CONTA"_s).AsString());
        break;
    case 2:
        ePesqCheque->setText(q.FieldByName(u"CODIGO_BARRA"_s).AsString());
        break;
    default:
        ePesqCheque->setText(chave.toString());
    }
}

void TF_Identificacao_Credito_Por_Titulo::LocalizaChequePorCriterio()
{
    if (ePesqCheque->text().isEmpty())
        return;
    const int criterio = ComboBox2->currentIndex();
    m_filtroChave = criterio == 0 ? numeroDigitado(ePesqCheque->text()) : 0;
    m_filtroNumero = criterio == 1 ? numeroDigitado(ePesqCheque->text()) : 0;
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kLocalizaCheque));
    q.ParamByName(u"CODIGO_EMPRESA"_s).setAsInteger(EmpresaRegistro());
    q.ParamByName(u"CHAVE"_s).setAsFloat(m_filtroChave);
    q.ParamByName(u"NUMERO"_s).setAsFloat(m_filtroNumero);
    q.ParamByName(u"CRITERIO"_s).setAsInteger(criterio);
    q.ParamByName(u"BANCO"_s).setAsString(edBanco->text().trimmed());
    q.ParamByName(u"AGENCIA"_s).setAsString(edAgencia->text().trimmed());
    q.ParamByName(u"CONTA"_s).setAsString(edConta->text().trimmed());
    q.ParamByName(u"CODIGO_BARRA"_s).setAsString(ePesqCheque->text().trimmed());
    q.Open();
    vChequeSelecionado = q.IsEmpty() ? 0 : q.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat();
    if (q.IsEmpty()) {
        MessageDlg(u"Cheque Inexistente nesta empresa!"_s, DialogKind::Error, {DialogButton::Ok});
        ePesqCheque->setFocus();
        ePesqCheque->clear();
        Abort();
    }
}

void TF_Identificacao_Credito_Por_Titulo::AtualizaDadosCheque()
{
    Query& c = *Q_Cheque_Selecionado;
    const bool outro = !c.Active() || c.IsEmpty() || c.FieldByName(u"SEQUENCIAL_CHEQUE_PRE"_s).AsFloat() != vChequeSelecionado;
    if (outro) {
        c.Close();
        c.ParamByName(u"CHEQUE"_s).setAsFloat(vChequeSelecionado);
        c.ParamByName(u"DATA_BASE"_s).setAsDate(FData_Base);
        c.Open();
        Query& par = *Q_Parametros;
        par.Close();
        par.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaRegistro());
        par.Open();
        if (par.IsEmpty())
            Recusa("Parâmetros Financeiros inexistente nesta empresa!");
        const char* padroes[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
        for (int i = 0; i < 4; ++i)
            m_contasPadrao[i] = par.FieldByName(QLatin1String(padroes[i])).AsFloat();
        F_Identificacao_Credito_Por_Cheque_Detalhe->ContasPadrao(m_contasPadrao);
        const auto v = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)).AsFloat(); };
        acrescimo1 = acrescimo2 = desconto1 = desconto2 = 0;
        numero_titulo = c.FieldByName(u"NUMERO_CHEQUE"_s).AsString();
        vencimento = dia(c.FieldByName(u"DATA_VENCIMENTO"_s));
        valor = v("VALOR");
        valor_aberto = v("VALOR_ABERTO");
        datadia = dia(c.FieldByName(u"DATA_DIA"_s));
        if (!c.IsEmpty())
            FData_Base = c.FieldByName(u"DATA"_s).AsDateTime().date();
        valorabertodia = v("VALOR_ABERTO_DIA");
        valor_bruto = v("VALOR_BRUTO");
        valor_liquido = valor_liquido_cheque = v("VALOR_LIQUIDO");
        conta_acrescimo1 = conta_acrescimo2 = conta_desconto1 = conta_desconto2 = 0;
        codigo_especie = c.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
    }
    mostraValores(ValoresCheque);
}

void TF_Identificacao_Credito_Por_Titulo::ePesqChequeExit()
{
    if (ePesqCheque->text().isEmpty())
        return;
    LocalizaChequePorCriterio();
    AtualizaDadosCheque();
    DBLookupComboBox2->setFocus();
}

void TF_Identificacao_Credito_Por_Titulo::b_baixarChClick()
{
    ePesqChequeExit();
}

void TF_Identificacao_Credito_Por_Titulo::b_baixardetalheChClick()
{
    LocalizaChequePorCriterio();
    AtualizaDadosCheque();
    F_Identificacao_Credito_Por_Cheque_Detalhe->AlteraRegistro(*Q_Cheque_Selecionado);
}

// ---- Account resolution (the settlement dialogs' post) ----

void TF_Identificacao_Credito_Por_Titulo::resolveContas(Query& linha)
{
    for (int i = 0; i < 4; ++i) {
        const Field& numero = linha.FieldByName(QLatin1String(kContasNumero[i]));
        Field& codigo = linha.FieldByName(QLatin1String(kContasChave[i]));
        if (numero.IsNull() || numero.AsFloat() == 0) {
            codigo.Clear();
            continue;
        }
        Query& q = *Q_ValidaConta;
        q.Close();
        q.ParamByName(u"numero_conta"_s).setValue(numero.Value());
        q.ParamByName(u"codigo_empresa"_s).setAsInteger(EmpresaRegistro());
        q.Open();
        if (!q.IsEmpty() && q.FieldByName(u"POSSUI_FILHOS"_s).AsInteger() > 0)
            Recusa(u"A conta "_s + s(kNomesConta[i]) + u" não é do último nível !"_s);
        // A number of no account of the company leaves the slot without an account.
        if (q.IsEmpty())
            codigo.Clear();
        else
            codigo.setValue(q.FieldByName(u"CODIGO_CONTA_CONTABIL"_s).Value());
    }
}

void TF_Identificacao_Credito_Por_Titulo::RecebeValores(const Query& linha, bool cheque)
{
    const auto v = [&linha](const char* nome) { return linha.FieldByName(QLatin1String(nome)).AsFloat(); };
    valor_bruto = v("VALOR_BRUTO");
    valor_liquido = v("VALOR_LIQUIDO");
    (cheque ? valor_liquido_cheque : valor_liquido_titulo) = valor_liquido;
    acrescimo1 = v("ACRESCIMO1");
    acrescimo2 = v("ACRESCIMO2");
    desconto1 = v("DESCONTO1");
    desconto2 = v("DESCONTO2");
    conta_acrescimo1 = v("CONTA_ACRESCIMO1");
    conta_acrescimo2 = v("CONTA_ACRESCIMO2");
    conta_desconto1 = v("CONTA_DESCONTO1");
    conta_desconto2 = v("CONTA_DESCONTO2");
}

QVariant TF_Identificacao_Credito_Por_Titulo::CodigoConta(const QVariant& numero) const
{
    const QString e = QString::number(EmpresaRegistro());
    return BuscaValor(u"KORVA_FIS.Conta_Contabil"_s, u"codigo_conta_contabil"_s, u"Conta"_s,
                      u"(    (codigo_empresa = "_s + e
                          + u")  OR (codigo_empresa IN (SELECT e.codigo_empresa"
                            "                           FROM korva_fis.filial e"
                            "                          WHERE e.codigo_empresa_filial = "_s
                          + e + u")))"_s,
                      numero);
}

void TF_Identificacao_Credito_Por_Titulo::Q_TituloBeforePost()
{
    Query& t = *Q_Titulo;
    resolveContas(t);
    const auto v = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    t.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
    t.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
}

void TF_Identificacao_Credito_Por_Titulo::Q_Cheque_SelecionadoBeforePost()
{
    resolveContas(*Q_Cheque_Selecionado);
}

// ---- Credit filter ----

void TF_Identificacao_Credito_Por_Titulo::b_contaClick()
{
    Edit1->setFocus();
    const QVariant numero = PesquisaLiquidacao(this, s(kPesquisaConta), 1, [this](Query& q) {
        q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(DBLookupComboBox2->currentData());
    });
    if (numero.isNull())
        return;
    Edit1->setText(numero.toString());
    Edit1Exit();
}

void TF_Identificacao_Credito_Por_Titulo::Edit1Exit()
{
    const QList<QLabel*> rotulos{lbNomeConta, lbCodigoBanco, lbNomeBanco, lbCodigoAgencia, lbNomeAgencia};
    for (QLabel* l : rotulos)
        l->setText(u"-"_s);
    if (Edit1->text().trimmed().isEmpty()) {
        lbNomeConta->setText(u"< Todas >"_s);
        sequencial_conta_corrente = 0;
        return;
    }
    Query q(&DataBase());
    q.SQL.setText(s(kConta));
    q.ParamByName(u"NUMERO_CONTA"_s).setAsString(Edit1->text());
    q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(DBLookupComboBox2->currentData());
    q.Open();
    if (q.IsEmpty()) {
        sequencial_conta_corrente = -1;
        MessageDlg(u"Número de Conta Corrente Inválido !"_s, DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        Abort();
    }
    sequencial_conta_corrente = q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat();
    const char* campos[] = {"NOME_CONTA", "CODIGO_BANCO", "NOME_BANCO", "CODIGO_AGENCIA", "NOME_AGENCIA"};
    for (int i = 0; i < 5; ++i)
        rotulos[i]->setText(q.FieldByName(QLatin1String(campos[i])).AsString());
}

void TF_Identificacao_Credito_Por_Titulo::b_executaClick()
{
    Edit1Exit();
    abreDisponiveis();
}

void TF_Identificacao_Credito_Por_Titulo::abreDisponiveis()
{
    Query& q = *qryCreditoIndefinido;
    q.Close();
    q.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(sequencial_conta_corrente);
    q.ParamByName(u"DATA_INICIAL"_s).setAsDate(AdrockDateTimeEdit3->Date());
    q.ParamByName(u"DATA_FINAL"_s).setAsDate(AdrockDateTimeEdit4->Date());
    q.Open();
}

void TF_Identificacao_Credito_Por_Titulo::DBGrid1TitleClick(GridColumn* coluna)
{
    CliqueTituloGrid(*DBGrid1, coluna);
}

void TF_Identificacao_Credito_Por_Titulo::DBGrid2TitleClick(GridColumn* coluna)
{
    postaAlocado();
    CliqueTituloGrid(*DBGrid2, coluna);
    AtualizaTotalCreditos();
}

// ---- Allocation ----

void TF_Identificacao_Credito_Por_Titulo::abreAlocados()
{
    qryCredito->Close();
    qryCredito->Open();
    SpeedButton3->setEnabled(!qryCredito->IsEmpty());
}

void TF_Identificacao_Credito_Por_Titulo::postaAlocado()
{
    Query& q = *qryCredito;
    if (q.State() == dsEdit || q.State() == dsInsert)
        q.Post();
}

void TF_Identificacao_Credito_Por_Titulo::btnAdicionaClick()
{
    postaAlocado();
    Query& d = *qryCreditoIndefinido;
    if (!d.Active() || d.IsEmpty())
        return;
    if (!qryCredito->Active() || qryCredito->IsEmpty())
        LimpaClausulaIn(1);
    const int chave = d.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Index();
    for (int linha : DBGrid1->SelectedRows())
        InsereClausulaIn(1, QVariant(d.ValueAt(linha, chave).toDouble()));
    DBGrid1->clearSelection();
    abreAlocados();
    SubstituiSQL(d, u"/*FILTRO*/"_s, s(Sql::kFiltroAlocados));
    abreDisponiveis();
    AtualizaTotalCreditos();
}

void TF_Identificacao_Credito_Por_Titulo::btnRemoveClick()
{
    postaAlocado();
    Query& a = *qryCredito;
    if (!a.Active() || a.IsEmpty())
        return;
    LimpaClausulaIn(2);
    const int chave = a.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Index();
    for (int linha : DBGrid2->SelectedRows())
        InsereClausulaIn(2, QVariant(a.ValueAt(linha, chave).toDouble()));
    DBGrid2->clearSelection();
    Query remove(&DataBase());
    remove.SQL.setText(s(Sql::kRemoveAlocados));
    remove.ExecSQL();
    Query& d = *qryCreditoIndefinido;
    const bool vazia = !d.Active() || d.IsEmpty();
    d.Close();
    if (vazia)
        d.SQL.setText(m_sqlDisponiveis);
    abreDisponiveis();
    abreAlocados();
    AtualizaTotalCreditos();
}

void TF_Identificacao_Credito_Por_Titulo::qryCreditoBeforePost()
{
    // The credit's open value (VALOR) bounds the amount, whatever was typed before.
    const Query& q = *qryCredito;
    if (Centavos(q.FieldByName(u"VALOR_ABERTO"_s).AsFloat()) > Centavos(q.FieldByName(u"VALOR"_s).AsFloat()))
        Recusa("O valor digitado é maior que o valor em aberto do crédito, favor corrigir.");
}

void TF_Identificacao_Credito_Por_Titulo::AtualizaTotalCreditos()
{
    Query& q = *qryCredito;
    if (!q.Active() || q.IsEmpty()) {
        lblTotalCreditos->setText(u"0,00"_s);
        return;
    }
    const int campo = q.FieldByName(u"VALOR_ABERTO"_s).Index();
    long long total = 0;
    for (int linha = 0; linha < q.RecordCount(); ++linha)
        total += Centavos(linha == q.RecNo() - 1 ? q.FieldByName(u"VALOR_ABERTO"_s).AsFloat() : q.ValueAt(linha, campo).toDouble());
    lblTotalCreditos->setText(dinheiro(static_cast<double>(total) / 100.0));
}
