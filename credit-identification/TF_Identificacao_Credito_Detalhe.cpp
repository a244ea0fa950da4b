#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe_Devolucao.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSqlTotal = R"(SELECT /*PRG # 6359*/ nvl(SUM(r.valor_liquido),0) valor_total
  FROM KORVA_FIN.RECEBIMENTO_TITULO r, KORVA_FIN.CREDITO_IDENTIFICADO ci
 WHERE ci.id_recebimento_titulo = r.id_recebimento_titulo
   AND r.sequencial_movimento_bancario = :sequencial_movimento_bancario)";

constexpr auto kSqlTotalCheque = R"(SELECT /*PRG # 6359*/ nvl(SUM(m.valor_liquido),0) valor_total
  FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE m
 WHERE m.sequencial_movimento_bancario = :sequencial_movimento_bancario)";

constexpr auto kSqlTotalDevolucao = R"(SELECT /*PRG # 6359*/ NVL(SUM(M.valor),0) valor_total
  FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO C
 WHERE M.sequencial_movimento_bancario = C.sequencial_movimento_bancario
   AND C.id_credito_indefinido = :id_credito_indefinido)";

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

QWidget* linha(std::initializer_list<QWidget*> ws)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget* c : ws)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

SpeedButton* botaoPesquisa()
{
    auto* b = new SpeedButton(u"..."_s);
    b->setFixedSize(24, 22);
    return b;
}

} // namespace

TF_Identificacao_Credito_Detalhe::TF_Identificacao_Credito_Detalhe(TF_Identificacao_Credito& registro, QWidget* parent)
    : TF_DetailGrid2(parent), m_registro(registro)
{
    setObjectName(u"F_Identificacao_Credito_Detalhe"_s);
    MainTable = registro.Q_Identificao_Credito;
    CreateDataSets();
    CreateControls();
    criaAbaTitulos();
    criaAbaDevolucao();
    F_Identificacao_Credito_Detalhe_Devolucao = std::make_unique<TF_Identificacao_Credito_Detalhe_Devolucao>(*this, this);
}

TF_Identificacao_Credito_Detalhe::~TF_Identificacao_Credito_Detalhe()
{
    F_Identificacao_Credito_Detalhe_Devolucao.reset();
    // The controls and the sources go before the queries they show.
    delete PageControl1;
    qDeleteAll(findChildren<DataSource*>(Qt::FindDirectChildrenOnly));
}

Query* TF_Identificacao_Credito_Detalhe::NovaConsulta(const QString& nome, const char* sql)
{
    auto& q = m_consultas.emplace_back(std::make_unique<Query>(&DataBase()));
    q->Name = nome;
    q->SQL.setText(QString::fromUtf8(sql));
    return q.get();
}

Query& TF_Identificacao_Credito_Detalhe::Credito() const
{
    return *m_registro.Q_Identificao_Credito;
}

void TF_Identificacao_Credito_Detalhe::CreateDataSets()
{
    const auto nova = [this](const char* nome, const char* sql) { return NovaConsulta(QLatin1String(nome), sql); };
    Q_Total = nova("Q_Total", kSqlTotal);
    Q_Total_Cheque = nova("Q_Total_Cheque", kSqlTotalCheque);
    Q_Total_Devolucao = nova("Q_Total_Devolucao", kSqlTotalDevolucao);
    Q_Total->AfterOpen = [](DataSet& q) { q.FieldByName(u"VALOR_TOTAL"_s).DisplayFormat = u"##,###,##0.00"_s; };
    Q_Total_Cheque->AfterOpen = Q_Total->AfterOpen;
    Q_Total_Devolucao->AfterOpen = [](DataSet& q) { q.FieldByName(u"VALOR_TOTAL"_s).DisplayFormat = u",0.00"_s; };
    DS_Total = new DataSource(Q_Total, this);
    DS_Total_Cheque = new DataSource(Q_Total_Cheque, this);
    DS_Total_Devolucao = new DataSource(Q_Total_Devolucao, this);
}

void TF_Identificacao_Credito_Detalhe::CreateControls()
{
    setCaption(u"Identificação de Créditos"_s);
    resize(940, 620);
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);

    DataSource* ds = m_registro.DS_Identificacao_Credito;
    const auto edit = [ds](const char* campo, int largura) {
        auto* e = new DBEdit;
        e->setDataSource(ds);
        e->setDataField(QLatin1String(campo));
        e->setFixedWidth(largura);
        return e;
    };
    const auto texto = [ds](const char* campo, int largura) {
        auto* t = new DBText;
        t->setDataSource(ds);
        t->setDataField(QLatin1String(campo));
        t->setMinimumWidth(largura);
        t->setFrameShape(QFrame::StyledPanel);
        return t;
    };

    auto* cabecalho = new QGroupBox;
    auto* g = new QGridLayout(cabecalho);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(6);

    rgTipo = new DBRadioGroup(u"Tipo"_s);
    rgTipo->setItems({u"Indefinido"_s, u"Adiantamento"_s});
    rgTipo->setValues({u"I"_s, u"A"_s});
    rgTipo->setColumns(3);
    rgTipo->setDataSource(ds);
    rgTipo->setDataField(u"TIPO"_s);
    FirstTabField = rgTipo;

    pnDataAlteracao = new QWidget;
    edDataAlteracao = new DBDateEdit;
    edDataAlteracao->setDataSource(ds);
    edDataAlteracao->setDataField(u"DATA_ALTERACAO_TIPO"_s);
    edDataAlteracao->setFixedWidth(140);
    {
        auto* l = new QHBoxLayout(pnDataAlteracao);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotulo(u"Data Alteração"_s));
        l->addWidget(edDataAlteracao);
        l->addStretch(1);
    }
    pnDataAlteracao->setVisible(false);

    pnCliente = new QWidget;
    edCliente = edit("CODIGO_CLIENTE", 70);
    b_Cliente = botaoPesquisa();
    lbRazaoCliente = texto("RAZAO_SOCIAL_CLIENTE", 280);
    {
        auto* l = new QHBoxLayout(pnCliente);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(rotulo(u"Cliente"_s));
        l->addWidget(edCliente);
        l->addWidget(b_Cliente);
        l->addWidget(lbRazaoCliente, 1);
    }
    pnCliente->setVisible(false);

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(rgTipo);
    auto* ladoTipo = new QVBoxLayout;
    ladoTipo->addWidget(pnCliente);
    ladoTipo->addWidget(pnDataAlteracao);
    tipo->addLayout(ladoTipo, 1);
    g->addLayout(tipo, 0, 0, 1, 6);

    g->addWidget(rotulo(u"Conta"_s), 1, 0);
    g->addWidget(linha({texto("NUMERO_CONTA", 80), texto("NOME_CONTA", 220)}), 1, 1, 1, 2);
    g->addWidget(rotulo(u"Banco"_s), 1, 3);
    g->addWidget(linha({texto("CODIGO_BANCO", 40), texto("NOME_BANCO", 200)}), 1, 4, 1, 2);
    g->addWidget(rotulo(u"Agência"_s), 2, 0);
    g->addWidget(linha({texto("CODIGO_AGENCIA", 60), texto("NOME_AGENCIA", 200)}), 2, 1, 1, 2);
    g->addWidget(rotulo(u"Moeda"_s), 2, 3);
    g->addWidget(linha({texto("CODIGO_INDICE", 40), texto("DESCRICAO_INDICE", 200)}), 2, 4, 1, 2);

    edData = new DBDateEdit;
    edData->setDataSource(ds);
    edData->setDataField(u"DATA"_s);
    edData->setFixedWidth(100);
    g->addWidget(rotulo(u"Data"_s), 3, 0);
    g->addWidget(linha({edData}), 3, 1);
    edHistorico = edit("CODIGO_HISTORICO", 70);
    b_Historico = botaoPesquisa();
    lbHistorico = texto("DESCRICAO_HISTORICO", 220);
    g->addWidget(rotulo(u"Histórico"_s), 3, 2);
    g->addWidget(linha({edHistorico, b_Historico, lbHistorico}), 3, 3, 1, 3);

    edEspecie = edit("CODIGO_ESPECIE_MOVIMENTO", 60);
    edEspecie->setValidator(new CharCaseValidator(CharCaseValidator::Upper, edEspecie));
    b_Especie = botaoPesquisa();
    g->addWidget(rotulo(u"Espécie"_s), 4, 0);
    g->addWidget(linha({edEspecie, b_Especie}), 4, 1);
    edDocumento = edit("DOCUMENTO", 130);
    g->addWidget(rotulo(u"Documento"_s), 4, 2);
    g->addWidget(linha({edDocumento}), 4, 3);
    edValor = edit("VALOR", 120);
    edValor->setAlignment(Qt::AlignRight);
    g->addWidget(rotulo(u"Valor"_s), 4, 4);
    g->addWidget(linha({edValor}), 4, 5);

    edTipoBaixa = edit("CODIGO_TIPO_BAIXA", 60);
    b_TipoBaixa = botaoPesquisa();
    lbTipoBaixa = texto("DESCRICAO_TIPO_BAIXA", 220);
    g->addWidget(rotulo(u"Tipo Baixa"_s), 5, 0);
    g->addWidget(linha({edTipoBaixa, b_TipoBaixa, lbTipoBaixa}), 5, 1, 1, 3);
    lbValorPendente = new QLabel;
    lbValorPendente->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbValorPendente->setMinimumWidth(120);
    lbValorPendente->setFrameShape(QFrame::StyledPanel);
    QFont negrito = lbValorPendente->font();
    negrito.setBold(true);
    lbValorPendente->setFont(negrito);
    g->addWidget(rotulo(u"Valor Pendente"_s), 5, 4);
    g->addWidget(linha({lbValorPendente}), 5, 5);
    g->setColumnStretch(5, 1);
    ClientLayout()->addWidget(cabecalho);

    PageControl1 = new PageControl;
    TabTitulos = PageControl1->addPage(u"Títulos"_s);
    TabCheques = PageControl1->addPage(u"Cheques"_s);
    TabDevolucao = PageControl1->addPage(u"Devoluções Créditos"_s);
    ClientLayout()->addWidget(PageControl1, 1);

    const auto f3 = [this](QWidget* edit, SpeedButton* botao) {
        auto* a = new QAction(edit);
        a->setShortcut(QKeySequence(Qt::Key_F3));
        a->setShortcutContext(Qt::WidgetShortcut);
        edit->addAction(a);
        connect(a, &QAction::triggered, this, guarded([botao] {
                    if (botao->isEnabled())
                        botao->Click();
                }));
    };
    f3(edCliente, b_Cliente);
    f3(edHistorico, b_Historico);
    f3(edEspecie, b_Especie);
    f3(edTipoBaixa, b_TipoBaixa);

    connect(rgTipo, &RadioGroupBase::itemClicked, this, guarded([this](int) { rgTipoClick(); }));
    connect(PageControl1, &PageControl::Change, this, guarded(this, &TF_Identificacao_Credito_Detalhe::PageControl1Change));
    connect(b_Cliente, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_ClienteClick));
    connect(b_Historico, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_HistoricoClick));
    connect(b_Especie, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_EspecieClick));
    connect(b_TipoBaixa, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito_Detalhe::b_TipoBaixaClick));
    OnExit.insert(edCliente, [this](QWidget*) { edClienteExit(); });
    OnExit.insert(edHistorico, [this](QWidget*) { edHistoricoExit(); });
    OnExit.insert(edTipoBaixa, [this](QWidget*) { edTipoBaixaExit(); });
    connect(edCliente, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Detalhe::edClienteExit));
    connect(edHistorico, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Detalhe::edHistoricoExit));
    connect(edTipoBaixa, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito_Detalhe::edTipoBaixaExit));
}

void TF_Identificacao_Credito_Detalhe::criaAbaDevolucao()
{
}

bool TF_Identificacao_Credito_Detalhe::creditoEmEdicao() const
{
    const DataSetState estado = Credito().State();
    return estado == dsEdit || estado == dsInsert;
}

void TF_Identificacao_Credito_Detalhe::DetailShow()
{
    TF_DetailGrid2::DetailShow();
}

void TF_Identificacao_Credito_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
}

void TF_Identificacao_Credito_Detalhe::rgTipoClick()
{
}

void TF_Identificacao_Credito_Detalhe::PageControl1Change()
{
}

void TF_Identificacao_Credito_Detalhe::b_ClienteClick()
{
}

void TF_Identificacao_Credito_Detalhe::edClienteExit()
{
}

void TF_Identificacao_Credito_Detalhe::b_HistoricoClick()
{
}

void TF_Identificacao_Credito_Detalhe::edHistoricoExit()
{
}

void TF_Identificacao_Credito_Detalhe::b_EspecieClick()
{
}

void TF_Identificacao_Credito_Detalhe::b_TipoBaixaClick()
{
}

void TF_Identificacao_Credito_Detalhe::edTipoBaixaExit()
{
}

void TF_Identificacao_Credito_Detalhe::B_GravaClick()
{
    TF_DetailGrid2::B_GravaClick();
}

void TF_Identificacao_Credito_Detalhe::B_NovoClick()
{
}

void TF_Identificacao_Credito_Detalhe::B_SairClickDetalhe()
{
}

void TF_Identificacao_Credito_Detalhe::closeEvent(QCloseEvent* event)
{
    TF_DetailGrid2::closeEvent(event);
}

double TF_Identificacao_Credito_Detalhe::AtualizaTotais(double pendente)
{
    return pendente;
}

bool TF_Identificacao_Credito_Detalhe::TotalUltrapassaCredito(double)
{
    return false;
}

void TF_Identificacao_Credito_Detalhe::AtualizaDataIdentificacao()
{
}

void TF_Identificacao_Credito_Detalhe::GravaClientePrimeiraIdentificacao(double)
{
}

void TF_Identificacao_Credito_Detalhe::AjustaControlesCabecalho()
{
}

void TF_Identificacao_Credito_Detalhe::GaranteMovimentoBancario()
{
}

double TF_Identificacao_Credito_Detalhe::MovimentoBancarioDoCredito(double)
{
    return 0;
}

void TF_Identificacao_Credito_Detalhe::GravaCreditoAntesDeAdicionar()
{
}

bool TF_Identificacao_Credito_Detalhe::ClienteForaDaRede(double, double, double)
{
    return false;
}

bool TF_Identificacao_Credito_Detalhe::TitulosDoClienteOuRede(int)
{
    return true;
}

void TF_Identificacao_Credito_Detalhe::VerificaRedeNovoTitulo(qint64, qint64)
{
}

void TF_Identificacao_Credito_Detalhe::VerificaRedeTitulos()
{
}

void TF_Identificacao_Credito_Detalhe::AbreTitulos(const QVariant& movimento)
{
    if (!Q_Titulo)
        return;
    Q_Titulo->Close();
    Q_Titulo->ParamByName(u"sequencial_movimento_bancario"_s).setValue(movimento);
    Q_Titulo->Open();
}

void TF_Identificacao_Credito_Detalhe::AbreCheques(const QVariant&)
{
}

bool TF_Identificacao_Credito_Detalhe::ControleFinanceiroOrdemVenda(const QVariant&, const QVariant&)
{
    return false;
}

void TF_Identificacao_Credito_Detalhe::b_AdicionaDevolucaoClick()
{
}

void TF_Identificacao_Credito_Detalhe::b_ExcluiDevolucaoClick()
{
}

void TF_Identificacao_Credito_Detalhe::Q_DevolucaoCreditoAfterInsert()
{
}

void TF_Identificacao_Credito_Detalhe::Q_DevolucaoCreditoBeforePost()
{
}
