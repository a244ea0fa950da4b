/*
 * Runs the register of bank credits over one cached-updates query whose dataset events carry most
 * of the rules. Opening it resolves the account, switches on the SQL block for the ticked
 * situations and binds the filter; moving to a row decides which buttons apply; inserting fills
 * the defaults, and posting creates a return movement where needed and checks the row. New, change
 * and delete go through the detail dialog, which works on the same query and calls back on commit.
 * MostraCredito reuses the query for one credit, with m_visualizacao holding the filter off.
 */
#include "credit-identification/TF_Identificacao_Credito.h"

#include "credit-identification/IdentificacaoCreditoSql.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "credit-identification/TF_Rel_Identificacao_credito.h"
#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridCell.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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

// The list is limited to companies for which PERMISSAO_EMPRESA answers 1. DESCRICAO is the text
// shown in the combo; TO_CHAR keeps a blank for the sign, so code 7 gives "( 07) " followed by the
// name.
constexpr auto kEmpresa = R"(SELECT /*PRG # 6358*/ CODIGO_EMPRESA, RAZAO_SOCIAL,
       '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO
  FROM KORVA_FIS.EMPRESA
 WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY RAZAO_SOCIAL)";

// Offers active accounts of one company. b_ContaClick binds the company; :WordSearch is left to
// the search window. The result is used as the account's key, which is the fourth column here.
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

// Turns the key picked in the search back into the number that the account edit shows.
constexpr auto kNumeroConta = R"(SELECT /*PRG #6358*/ NUMERO_CONTA FROM KORVA_FIN.CONTA_CORRENTE
 WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL)";

// Gives a row when the credit has neither titles nor cheques identified, so a result that is not
// empty means that the credit may be reversed. Returns are not looked at here, unlike in
// kPossuiIdentificacao.
constexpr auto kVerificaCredito = R"(SELECT /*PRG # 6358*/ C.ID_CREDITO_INDEFINIDO
  FROM KORVA_FIN.CREDITO_INDEFINIDO C
 WHERE C.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO I
                    WHERE I.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE Q
                    WHERE Q.ID_CREDITO_INDEFINIDO = C.ID_CREDITO_INDEFINIDO))";

// The test made before a delete: one row when the credit has a title, a cheque or a return, none
// otherwise. The same parameter stands in three places and is bound once, by name.
constexpr auto kPossuiIdentificacao = R"(SELECT /*PRG # 6358*/ 1 FROM DUAL
 WHERE EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO I WHERE I.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO)
    OR EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO_CHEQUE Q WHERE Q.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO)
    OR EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_IDENTIFICADO_DEVOLUCAO D WHERE D.ID_CREDITO_INDEFINIDO = :ID_CREDITO_INDEFINIDO))";

// Only the movement no other credit and no receipt stands on.
constexpr auto kExcluiMovimentoManual = R"(DELETE FROM /*PRG # 6358*/ KORVA_FIN.MOVIMENTO_BANCARIO
 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CREDITO_INDEFINIDO C
                    WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO)
   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_TITULO R
                    WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO))";

// Time and user come from the database session, not from the workstation. The form takes a filled
// USUARIO_ESTORNO as the sign of a reversed credit, so the two columns have to be written
// together.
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

// The counterpart of kDefineMovimento: the package's movement is cleared before a credit is posted
// and set again, from the posted row, afterwards.
constexpr auto kLimpaMovimento = "BEGIN\n"
                                 "  korva_fin.pkg_credito_indefinido.clear_movimento_bancario;\n"
                                 "END;";

constexpr auto kDefineMovimento = R"(BEGIN
  KORVA_FIN.PKG_CREDITO_INDEFINIDO.SET_MOVIMENTO_BANCARIO(:SEQUENCIAL_CONTA_CORRENTE, :DATA, :CODIGO_HISTORICO,
                                                          :CODIGO_ESPECIE_MOVIMENTO, :DOCUMENTO, :CODIGO_EMPRESA);
END;)";

// The return movement of an improper credit; commitment and cost object of its history.
constexpr auto kGeraMovimento = R"(INSERT INTO /*PRG # 6358*/ KORVA_FIN.MOVIMENTO_BANCARIO
  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO,
   DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, COMPLEMENTO)
SELECT :SEQUENCIAL, :CONTA, :DATA, :HISTORICO, :ESPECIE, :DOCUMENTO, :VALOR, 'B', :EMPRESA,
       (SELECT H.CODIGO_EMPENHO FROM KORVA_FIN.HISTORICO_BANCARIO H WHERE H.CODIGO_HISTORICO_BANCARIO = :HISTORICO),
       (SELECT H.CODIGO_OBJETO_CUSTO FROM KORVA_FIN.HISTORICO_BANCARIO H WHERE H.CODIGO_HISTORICO_BANCARIO = :HISTORICO),
       'Crédito Indevido'
  FROM DUAL)";

// The join accepts credit species only, so a debit history, an unknown code and a null code all
// give no row, and VerificaHistoricoNovoCredito refuses them alike.
constexpr auto kHistoricoCredito = R"(Select /*PRG # 6358*/ gera_credito_indefinido, transferencia_automatica, transferencia
  From KORVA_FIN.HISTORICO_BANCARIO H, KORVA_FIN.ESPECIE_MOVIMENTO E
 Where E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO
   And E.TIPO = 'C'
   And H.CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO)";

constexpr auto kEspecieCredito = R"(Select /*PRG # 6358*/ Tipo From KORVA_FIN.ESPECIE_MOVIMENTO
 Where CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO)";

// For statements without parameters; nothing is bound before they run.
void executa(const QString& sql)
{
    Query q(&DataBase());
    q.SQL.setText(sql);
    q.ExecSQL();
}

// The switchable blocks of the list's SQL. Each name that BlocoSituacao can return has to be here:
// the blocks are switched off as a set before one is switched on, and a name left out would stay
// active from one run to the next.
const QStringList kBlocos{u"PENDENTE"_s, u"IDENTIFICADO"_s, u"ESTORNADO"_s,
                          u"PEND_IDENT"_s, u"PEND_ESTOR"_s, u"IDENT_ESTOR"_s};

// Decodes as UTF-8, which the accented texts in the SQL constants need.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// A framed, read-only value. It starts with the same "-" that Edit2Exit puts back when no account
// is resolved.
QLabel* valor(int largura)
{
    auto* l = new QLabel(u"-"_s);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

} // namespace

// Checks the history first and the species after it. The first rule that fails shows its message
// and aborts through Recusa, so the caller goes on only when none has failed.
void VerificaHistoricoNovoCredito(const QVariant& historico, const QVariant& especie)
{
    Query h(&DataBase());
    h.SQL.setText(s(kHistoricoCredito));
    h.ParamByName(u"CODIGO_HISTORICO"_s).setValue(historico);
    h.Open();
    if (h.IsEmpty())
        Recusa(u"ATENÇÃO: Não é pemitido lançar crédito indefinido com Histórico Bancário do tipo \"DÉBITO\" "_s);
    // AsInteger reads these flags as numbers, and 1 means yes. Such a history belongs to credits
    // that arrive through the bank statement, so a credit typed by hand may not use it.
    if (h.FieldByName(u"GERA_CREDITO_INDEFINIDO"_s).AsInteger() == 1)
        Recusa(u"ATENÇÃO: O histórico bancário informado está configurado para gerar crédito indefinido \n"
               "e só poderá ser usado a partir do extrato bancário. \n"
               "Por favor, informe um outro histórico."_s);
    if (h.FieldByName(u"TRANSFERENCIA"_s).AsInteger() == 1 || h.FieldByName(u"TRANSFERENCIA_AUTOMATICA"_s).AsInteger() == 1)
        Recusa(u"ATENÇÃO: O histórico bancário informado está configurado para transferencia \n"
               "Por favor, informe um outro histórico."_s);
    Query e(&DataBase());
    e.SQL.setText(s(kEspecieCredito));
    e.ParamByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(especie);
    e.Open();
    // A species that is not found passes this test; one that is found is refused unless its type
    // is C.
    if (!e.IsEmpty() && e.Fields(0).AsString() != u"C"_s)
        Recusa(u"ATENÇÃO: Não é pemitido lançar crédito indefinido com espécie do tipo \"DÉBITO\" "_s);
}

// Turns the three check boxes into the name of one SQL block. With all three ticked the answer is
// empty, because nothing has to be filtered out. Pairs are tested before single boxes: pending and
// reversed give PEND_ESTOR, whereas testing reversed first would give ESTORNADO and lose the
// pending credits. With none ticked the last return gives PENDENTE.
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

// The controls and queries have to exist before the companies can be read into the combo. The
// detail dialog comes last and receives this form, whose query it edits.
TF_Identificacao_Credito::TF_Identificacao_Credito(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    Q_Empresa->Open();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox1->addItem(Q_Empresa->FieldByName(u"DESCRICAO"_s).AsString(),
                                   Q_Empresa->FieldByName(u"CODIGO_EMPRESA"_s).Value());
    // The dataset goes back to its first row before the current company is looked for, so without
    // a current company the first one stays selected.
    const QVariant atual = EmpresaAtual();
    Q_Empresa->First();
    if (!atual.isNull())
        Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, atual);
    // RecNo counts from 1 and the combo from 0: the third company has RecNo 3 and index 2. This
    // holds because the items were added in dataset order. With no company allowed, -1 selects
    // nothing.
    DBLookupComboBox1->setCurrentIndex(Q_Empresa->IsEmpty() ? -1 : Q_Empresa->RecNo() - 1);
    MainTable = Q_Identificao_Credito;
    F_Identificacao_Credito_Detalhe = new TF_Identificacao_Credito_Detalhe(*this, this);
    // A deleted manual credit takes the bank movement the database wrote for it, in the same transaction.
    F_Identificacao_Credito_Detalhe->OnCommit = [this](bool excluindo) {
        // m_movimentoExcluido is filled by B_ExcluiClick for manual credits alone, so commits of
        // other edits and deletes of statement credits leave here without touching a movement.
        if (!excluindo || m_movimentoExcluido.isNull())
            return;
        Query movimento(&DataBase());
        movimento.SQL.setText(s(kExcluiMovimentoManual));
        movimento.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(m_movimentoExcluido);
        movimento.ExecSQL();
        // Cleared once used, so that a later commit cannot ask for the same movement again.
        m_movimentoExcluido = QVariant();
    };
    // While this is false, a new credit gets type "I". When it is true the type is "A", and
    // FormShow leaves the focus where it is.
    chamadaDoAcertoPasta = false;
}

// Child widgets would otherwise be destroyed by the QWidget base, after the unique_ptr members
// holding the queries are already gone. Deleting the detail dialog, the grid and the sources here
// keeps them from outliving the datasets they use.
TF_Identificacao_Credito::~TF_Identificacao_Credito()
{
    delete F_Identificacao_Credito_Detalhe;
    F_Identificacao_Credito_Detalhe = nullptr;
    // The grid and the sources go before the datasets they show.
    delete DBGrid1;
    delete DS_Identificacao_Credito;
    delete DS_Empresa;
    // The base class's destructor runs after m_lista has been released, so the pointer to that
    // query is dropped first.
    MainTable = nullptr;
}

// Creates the datasets first, since the sources and the grid point to them, then the toolbar, the
// filter panel and the grid, and connects the signals last. The public query pointers are aliases
// of queries that unique_ptr members own.
void TF_Identificacao_Credito::CreateControls()
{
    setCaption(u"Identificação de Créditos"_s);
    setObjectName(u"F_Identificacao_Credito"_s);
    resize(1120, 560);

    m_lista = std::make_unique<Query>(&DataBase());
    Q_Identificao_Credito = m_lista.get();
    Q_Identificao_Credito->Name = u"Q_Identificao_Credito"_s;
    Q_Identificao_Credito->SQL.setText(s(kSqlListaCreditos));
    // With cached updates, a post changes the row in memory; the insert, change and delete
    // statements of UpdateSQL1 write it to the database when the cache is applied.
    Q_Identificao_Credito->CachedUpdates = true;
    m_atualiza = std::make_unique<UpdateSQL>();
    UpdateSQL1 = m_atualiza.get();
    UpdateSQL1->InsertSQL.setText(s(kSqlInsereCredito));
    UpdateSQL1->ModifySQL.setText(s(kSqlAlteraCredito));
    UpdateSQL1->DeleteSQL.setText(s(kSqlExcluiCredito));
    Q_Identificao_Credito->UpdateObject = UpdateSQL1;
    // These handlers run on every open, scroll, insert and post of the query, including those
    // started by the detail dialog, which works on the same dataset.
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
    m_verifica = std::make_unique<Query>(&DataBase());
    q_VerificaCredito = m_verifica.get();
    q_VerificaCredito->Name = u"q_VerificaCredito"_s;
    q_VerificaCredito->SQL.setText(s(kVerificaCredito));

    B_Print->setEnabled(true);
    btnPorTitulo = addToolButton(ToolBar1, FormGeneration::Second, u"Por &Título / Cheque"_s, u"Por &Título / Cheque"_s, 130);
    bEstornar = addToolButton(ToolBar1, FormGeneration::Second, u"Esto&rnar"_s, u"Estornar Lançamento"_s, 72);
    Executar1 = new QAction(u"Executar"_s, this);
    Executar1->setShortcut(QKeySequence(Qt::Key_F9));
    // For an empty menu value(0) gives a null pointer, and insertAction then appends; otherwise
    // "Executar" goes above the first entry.
    PopupMenu1->insertAction(PopupMenu1->actions().value(0), Executar1);
    // The action is added to the form as well, so that F9 works while the popup menu is closed.
    addAction(Executar1);

    auto* filtro = new QGroupBox;
    auto* g = new QGridLayout(filtro);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setMinimumWidth(300);
    // activated is emitted for a choice made by the user, not for setCurrentIndex. It keeps
    // Q_Empresa on the company shown in the combo.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, DBLookupComboBox1->itemData(i));
    });
    g->addWidget(rotulo(u"Empresa"_s), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);

    Edit2 = new QLineEdit;
    Edit2->setFixedWidth(110);
    // Lets eventFilter see the keys typed in the account edit, where F3 opens the account search.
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
    // The window starts with pending credits alone; CliqueCheck then makes sure that one box at
    // least stays ticked.
    cbPendentes->setChecked(true);
    // The boxes act as a legend for the grid: red, blue and gray are the colours
    // DBGrid1DrawColumnCell gives to pending, identified and reversed rows.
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
        {.field = u"NUMERO_CONTA"_s, .caption = u"Conta"_s, .width = 70},
        {.field = u"DATA"_s, .caption = u"Data"_s, .width = 80, .displayFormat = data},
        {.field = u"DESCRICAO_HISTORICO"_s, .caption = u"Histórico"_s, .width = 150},
        {.field = u"DOCUMENTO"_s, .caption = u"Documento"_s, .width = 80},
        {.field = u"CODIGO_CLIENTE"_s, .caption = u"Cliente"_s, .width = 50},
        {.field = u"RAZAO_SOCIAL_CLIENTE"_s, .caption = u"Razão Social"_s, .width = 170},
        {.field = u"VALOR"_s, .caption = u"Valor"_s, .width = 90, .displayFormat = dinheiro},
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
    // Recusa and Abort end an action by leaving it abruptly, and Qt does not support exceptions
    // that escape from a slot, so the handlers below are connected through guarded().
    connect(DBGrid1, &DBGrid::DblClick, this, guarded(this, &TF_Identificacao_Credito::DBGrid1DblClick));
    connect(b_executa, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::b_executaClick));
    connect(Executar1, &QAction::triggered, this, guarded(this, &TF_Identificacao_Credito::Executar1Click));
    connect(b_Conta, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::b_ContaClick));
    // Emitted on Enter as well as on leaving the edit, so Edit2Exit may run again with the text
    // unchanged and has to give the same result.
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Identificacao_Credito::Edit2Exit));
    connect(bEstornar, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::bEstornarClick));
    connect(btnPorTitulo, &SpeedButton::clicked, this, guarded(this, &TF_Identificacao_Credito::btnPorTituloClick));
    // clicked, unlike toggled, is not emitted by setChecked, so the box that CliqueCheck ticks
    // does not call it again.
    for (QCheckBox* c : {cbPendentes, cbIdentificados, cbEstornados})
        connect(c, &QCheckBox::clicked, this, guarded([this, c] { CliqueCheck(c); }));
}

// F3 in the account edit does the same as the "..." button. The key is consumed by returning true;
// other events go on to the base class. The call is guarded here because it does not pass through
// a connected signal.
bool TF_Identificacao_Credito::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        guarded([this] { b_ContaClick(); })();
        return true;
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

// Gives the code stored with the combo's item, or an invalid QVariant when no company is selected.
QVariant TF_Identificacao_Credito::EmpresaSelecionada() const
{
    return DBLookupComboBox1->currentData();
}

void TF_Identificacao_Credito::FormShow()
{
    AtivaBlocosSQL(*Q_Identificao_Credito, kBlocos, false);
    TF_EntryGrid2::FormShow();
    // Today's date comes from the server, so a workstation with a wrong clock still lists the
    // right day.
    const QDate hoje = DataHoraServidor().date();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    // The click opens the list, and Q_Identificao_CreditoBeforeOpen reads the two dates while it
    // opens; they must be set before this line.
    b_executa->Click();
    if (!chamadaDoAcertoPasta && Edit2->isVisible())
        Edit2->setFocus();
    plano_contas_unificado = ValorConfig(u"plano_contas_unificado"_s).toInt();
}

void TF_Identificacao_Credito::b_ContaClick()
{
    Edit2->setFocus();
    // The search answers with the value of the fourth column of kPesquisaConta, the account's key,
    // because two accounts may share a number. A null answer means that nothing was picked, and
    // the filter stays as it was.
    const QVariant escolhida = PesquisaLiquidacao(this, s(kPesquisaConta), 4, [&](Query& q) {
        q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaSelecionada());
    });
    if (escolhida.isNull())
        return;
    v_sequencialConta = QVariant();
    Query numero(&DataBase());
    numero.SQL.setText(s(kNumeroConta));
    numero.ParamByName(u"SEQUENCIAL"_s).setValue(escolhida);
    numero.Open();
    Edit2->setText(numero.Fields(0).AsString());
    v_sequencialConta = escolhida;
    // new_value has to match the edit before Edit2Exit is called: on a difference, Edit2Exit takes
    // the number as newly typed and drops the key just picked.
    new_value = Edit2->text();
    Edit2Exit();
}

// Resolves the text of the account edit into the account used by the filter and by new credits.
// sequencial_conta_corrente ends as 0 for an empty edit (all accounts), -1 for a number not found,
// or the account's key. It is called on leaving the edit, before the list opens and when a credit
// is inserted, so it must be able to run repeatedly.
void TF_Identificacao_Credito::Edit2Exit()
{
    // new_value is the text last resolved. While it is unchanged, the account picked in the search
    // still decides between two with the same number; once another number is typed, that pick no
    // longer applies.
    if (Edit2->text() != new_value)
        v_sequencialConta = QVariant();
    const QList<QLabel*> rotulos{lbNomeConta, lbCodigoBanco, lbNomeBanco, lbCodigoAgencia, lbNomeAgencia};
    if (Edit2->text().trimmed().isEmpty()) {
        for (QLabel* l : rotulos)
            l->setText(u"-"_s);
        // The loop above wrote "-" here too; the name label is the one that tells the user no
        // account restricts the list.
        lbNomeConta->setText(u"< Todas >"_s);
        sequencial_conta_corrente = 0;
        sequencial_agencia = 0;
        new_value = Edit2->text();
        return;
    }
    Query conta(&DataBase());
    conta.SQL.setText(s(kConta));
    conta.ParamByName(u"NUMERO_CONTA"_s).setAsString(Edit2->text());
    conta.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaSelecionada());
    // Null unless the account came from the search; kConta then skips its test on the key and goes
    // by number and company.
    conta.ParamByName(u"SEQUENCIAL"_s).setValue(v_sequencialConta);
    conta.Open();
    if (conta.IsEmpty()) {
        // -1 differs from the 0 of "all accounts", so a wrong number is not taken for an empty
        // filter. New and change both demand a value above zero and refuse either.
        sequencial_conta_corrente = -1;
        sequencial_agencia = 0;
        for (QLabel* l : rotulos)
            l->setText(u"-"_s);
        MessageDlg(u"Número de Conta Corrente Inválido !"_s, DialogKind::Error, {DialogButton::Ok});
        Edit2->setFocus();
        // Also stops whatever called this method: an open started with an invalid number ends
        // here, and so does an insert.
        Abort();
    }
    const auto campo = [&conta](const char* nome) -> Field& { return conta.FieldByName(QLatin1String(nome)); };
    sequencial_conta_corrente = campo("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    sequencial_agencia = campo("SEQUENCIAL_AGENCIA").AsFloat();
    lbNomeConta->setText(campo("NOME_CONTA").AsString());
    lbCodigoBanco->setText(campo("CODIGO_BANCO").AsString());
    lbNomeBanco->setText(campo("NOME_BANCO").AsString());
    lbCodigoAgencia->setText(campo("CODIGO_AGENCIA").AsString());
    lbNomeAgencia->setText(campo("NOME_AGENCIA").AsString());
    // Kept for Q_Identificao_CreditoAfterInsert, which copies the account's index and its
    // description into a new credit.
    indice_conta = static_cast<int>(campo("CODIGO_INDICE").AsInteger());
    indice_descr = campo("DESCRICAO_INDICE").AsString();
    new_value = Edit2->text();
}

// Runs after the click has changed the box. When the last tick was removed, another box is ticked:
// unticking "Pendentes" ticks "Identificados", and unticking either of the others ticks
// "Pendentes".
void TF_Identificacao_Credito::CliqueCheck(QCheckBox* Sender)
{
    if (!cbPendentes->isChecked() && !cbIdentificados->isChecked() && !cbEstornados->isChecked())
        (Sender == cbPendentes ? cbIdentificados : cbPendentes)->setChecked(true);
}

// The filter is read by BeforeOpen, so closing and opening again is what makes a change of
// account, period or situation take effect.
void TF_Identificacao_Credito::b_executaClick()
{
    Q_Identificao_Credito->Close();
    Q_Identificao_Credito->Open();
}

// F9 goes through the button and therefore does nothing while the button is disabled.
void TF_Identificacao_Credito::Executar1Click()
{
    if (b_executa->isEnabled())
        b_executa->Click();
}

void TF_Identificacao_Credito::Q_Identificao_CreditoBeforeOpen()
{
    // MostraCredito has already chosen the block and bound the parameters for its one credit;
    // going on would overwrite them with the filter panel's values.
    if (m_visualizacao)
        return;
    // The number may have been edited without leaving the field. An invalid one aborts here, and
    // the list does not open.
    Edit2Exit();
    Query& q = *Q_Identificao_Credito;
    // The block of the previous run is still active in the SQL text, so the set is switched off
    // before the one for the current ticks is switched on. With three ticks none is switched on.
    AtivaBlocosSQL(q, kBlocos, false);
    const QString bloco = BlocoSituacao(cbPendentes->isChecked(), cbIdentificados->isChecked(), cbEstornados->isChecked());
    if (!bloco.isEmpty())
        AtivaBlocosSQL(q, {bloco}, true);
    q.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(sequencial_conta_corrente);
    q.ParamByName(u"DATA_INICIAL"_s).setAsDate(AdrockDateTimeEdit1->Date());
    q.ParamByName(u"DATA_FINAL"_s).setAsDate(AdrockDateTimeEdit2->Date());
    // The list asks for no particular credit and binds 0; MostraCredito binds the credit's key to
    // the same parameter.
    q.ParamByName(u"CHAVE"_s).setAsFloat(0);
    q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaSelecionada());
}

void TF_Identificacao_Credito::Q_Identificao_CreditoAfterOpen()
{
    Query& q = *Q_Identificao_Credito;
    // Computed columns take their type from the rows read: whole amounts must not make them integers.
    for (const char* campo : {"VALOR", "VL_PENDENTE", "VL_TOTAL_REC_TITULO", "VL_TOTAL_CHEQUE", "VL_TOTAL_DEVOLUCAO"})
        if (Field* f = q.FindField(QString::fromLatin1(campo)))
            f->DataType = FieldType::Float;
    for (const char* campo : {"VALOR", "VL_PENDENTE"})
        if (Field* f = q.FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = u",0.00"_s;
}

// Adjusts the buttons to the row just reached. pEstornar records what the reversal button will do
// when clicked: true reverses the credit, false undoes a reversal.
void TF_Identificacao_Credito::Q_Identificao_CreditoAfterScroll()
{
    Query& q = *Q_Identificao_Credito;
    const bool linha = q.Active() && !q.IsEmpty();
    // A credit can be deleted when it was entered by hand (ORIGEM "M") and NO_Delete is off. linha
    // is tested first, so no field is read from an empty or closed list.
    const bool exclui = linha && q.FieldByName(u"ORIGEM"_s).AsString() == u"M"_s && !NO_Delete;
    B_Exclui->setEnabled(exclui);
    Exclui1->setEnabled(exclui);
    // A reversed credit can have its reversal undone without further checks, hence the early
    // return before the query on its titles and cheques.
    if (linha && !q.FieldByName(u"USUARIO_ESTORNO"_s).IsNull()) {
        bEstornar->setCaption(u"Desfazer Estorno"_s);
        bEstornar->setFixedWidth(120);
        bEstornar->setEnabled(true);
        pEstornar = false;
        return;
    }
    bEstornar->setCaption(u"Estornar"_s);
    bEstornar->setFixedWidth(72);
    // An identification date already rules the reversal out, so the database is asked below only
    // about credits that are neither reversed nor identified.
    if (!linha || !q.FieldByName(u"DATA_IDENTIFICACAO"_s).IsNull()) {
        bEstornar->setEnabled(false);
        return;
    }
    Query& verifica = *q_VerificaCredito;
    verifica.Close();
    verifica.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    verifica.Open();
    // A row means that no title or cheque is identified on the credit, not even for part of its
    // amount.
    bEstornar->setEnabled(!verifica.IsEmpty());
    pEstornar = true;
}

void TF_Identificacao_Credito::B_NovoClick()
{
    TF_EntryGrid2::B_NovoClick();
    // A new credit copies the account's data from this form, so one definite account is needed:
    // both "all accounts" (0) and an invalid number (-1) are refused.
    if (sequencial_conta_corrente <= 0)
        Recusa("Número de Conta Corrente Inválido !");
    F_Identificacao_Credito_Detalhe->NovoRegistro(*Q_Identificao_Credito);
    AtualizaValueFields(u"ID_CREDITO_INDEFINIDO"_s);
}

void TF_Identificacao_Credito::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    Query& q = *Q_Identificao_Credito;
    // The order of the tests matters: the query is known to be open and to have a row before
    // USUARIO_ESTORNO is read. A reversed credit has to have its reversal undone before it can be
    // changed.
    if (sequencial_conta_corrente <= 0 || !q.Active() || q.IsEmpty() || !q.FieldByName(u"USUARIO_ESTORNO"_s).IsNull())
        Recusa("Número de Conta Corrente Inválido ou Crédito Estornado !");
    F_Identificacao_Credito_Detalhe->AlteraRegistro(q);
    AtualizaValueFields(u"ID_CREDITO_INDEFINIDO"_s);
}

void TF_Identificacao_Credito::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    Query& q = *Q_Identificao_Credito;
    // Nothing to delete, so it ends without a message.
    if (!q.Active() || q.IsEmpty())
        return;
    // The money of a credit that pays titles, cheques or returns is in them: deleting it would leave
    // them pointing at nothing.
    Query identificado(&DataBase());
    identificado.SQL.setText(s(kPossuiIdentificacao));
    identificado.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    identificado.Open();
    if (!identificado.IsEmpty())
        Recusa("Crédito com títulos, cheques ou devoluções identificados não pode ser excluído! Exclua-os antes.");
    // A statement credit's movement is the bank's: only a manual credit's goes with it.
    m_movimentoExcluido = q.FieldByName(u"ORIGEM"_s).AsString() == u"M"_s ? q.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value()
                                                                         : QVariant();
    // m_movimentoExcluido has to be set before this call, because OnCommit reads it while the
    // delete is being committed.
    F_Identificacao_Credito_Detalhe->ExcluiRegistro(q);
}

void TF_Identificacao_Credito::B_PrintClick()
{
    TF_EntryGrid2::B_PrintClick();
    TF_Rel_Identificacao_credito relatorio(*this);
    relatorio.ShowModal();
}

// Goes through the change button, so a double click obeys the button's enabled state and runs the
// same checks.
void TF_Identificacao_Credito::DBGrid1DblClick()
{
    if (B_Altera->isEnabled())
        B_Altera->Click();
}

// Fills a new credit with the account of the filter and its defaults. Edit2Exit comes first so
// that the keys and labels copied below belong to the number in the edit; an invalid number aborts
// before any of them is copied.
void TF_Identificacao_Credito::Q_Identificao_CreditoAfterInsert()
{
    Edit2Exit();
    Query& q = *Q_Identificao_Credito;
    const auto f = [&q](const char* nome) -> Field& { return q.FieldByName(QLatin1String(nome)); };
    const QDateTime agora = DataHoraServidor();
    f("SEQUENCIAL_CONTA_CORRENTE").setAsFloat(sequencial_conta_corrente);
    f("DATA").setAsDate(agora.date());
    f("NUMERO_CONTA").setAsString(Edit2->text());
    f("NOME_CONTA").setAsString(lbNomeConta->text());
    f("CODIGO_BANCO").setAsString(lbCodigoBanco->text());
    f("NOME_BANCO").setAsString(lbNomeBanco->text());
    f("CODIGO_AGENCIA").setAsString(lbCodigoAgencia->text());
    f("NOME_AGENCIA").setAsString(lbNomeAgencia->text());
    f("CODIGO_INDICE").setAsInteger(indice_conta);
    f("DESCRICAO_INDICE").setAsString(indice_descr);
    f("SEQUENCIAL_AGENCIA").setAsFloat(sequencial_agencia);
    // The key is drawn on insert and not on saving, so the credit has its identity while it is
    // still being edited. An insert that is given up leaves a gap in the sequence.
    const double chave = ProximaSequencia(u"korva_fin.sq_credito_indefinido"_s);
    f("ID_CREDITO_INDEFINIDO").setAsFloat(chave);
    f("VALOR").setAsFloat(0);
    // "M" marks a credit entered by hand: it is what later lets the credit be deleted, together
    // with its bank movement.
    f("ORIGEM").setAsString(u"M"_s);
    f("TIPO").setAsString(chamadaDoAcertoPasta ? u"A"_s : u"I"_s);
    f("DATA_DEVOLUCAO").setAsDateTime(agora);
    id_credito_indefinido = chave;
    f("CODIGO_CLIENTE").setValue(codigoCliente);
}

// Runs for new and changed credits alike, before the row is accepted. Each refusal aborts, so the
// post does not take place and the row stays in edit. The package's movement is cleared first;
// Q_Identificao_CreditoAfterPost sets it again.
void TF_Identificacao_Credito::Q_Identificao_CreditoBeforePost()
{
    Query& q = *Q_Identificao_Credito;
    const auto f = [&q](const char* nome) -> Field& { return q.FieldByName(QLatin1String(nome)); };
    executa(s(kLimpaMovimento));

    // A return movement is created for type "V" once: its key is stored in the credit below, so a
    // later post of the same credit finds the field filled and skips this block.
    if (f("TIPO").AsString() == u"V"_s && f("SEQUENCIAL_MOVIMENTO_DEVOLUCAO").IsNull()) {
        double movimento = 0;
        try {
            Query chave(&DataBase());
            // The key is taken from the sequence before the insert because the credit needs it as
            // well, to point to the movement.
            chave.SQL.setText(u" select korva_fin.sq_movimento_bancario.nextval sequencial from dual"_s);
            chave.Open();
            movimento = chave.Fields(0).AsFloat();
            Query gera(&DataBase());
            // Account and amount are those of the credit, while date, history, species and
            // document are the return's own fields. :HISTORICO also feeds the two subqueries that
            // fetch the commitment and the cost object.
            gera.SQL.setText(s(kGeraMovimento));
            gera.ParamByName(u"SEQUENCIAL"_s).setAsFloat(movimento);
            gera.ParamByName(u"CONTA"_s).setValue(f("SEQUENCIAL_CONTA_CORRENTE").Value());
            gera.ParamByName(u"DATA"_s).setAsDate(f("DATA_DEVOLUCAO").AsDateTime().date());
            gera.ParamByName(u"HISTORICO"_s).setValue(f("HISTORICO_BANCARIO_DEVOLUCAO").Value());
            gera.ParamByName(u"ESPECIE"_s).setValue(f("ESPECIE_MOVIMENTO_DEVOLUCAO").Value());
            gera.ParamByName(u"DOCUMENTO"_s).setValue(f("DOCUMENTO_DEVOLUCAO").Value());
            gera.ParamByName(u"VALOR"_s).setValue(f("VALOR").Value());
            gera.ParamByName(u"EMPRESA"_s).setValue(EmpresaSelecionada());
            gera.ExecSQL();
        } catch (const std::exception&) {
            // Whichever step failed, the sequence or the insert, the user gets this one message
            // and the post is aborted, so the key is not stored for a movement that was not
            // written.
            Recusa("Não foi possível gerar o movimento bancário da devolução, verifique se todos os campos estão "
                   "preenchidos!");
        }
        f("SEQUENCIAL_MOVIMENTO_DEVOLUCAO").setAsFloat(movimento);
    }

    // Example: a credit created as "I" and now set to "A" is refused until DATA_ALTERACAO_TIPO is
    // filled. A credit without TIPO_CRIACAO has nothing to compare with and passes.
    if (f("TIPO").AsString() != f("TIPO_CRIACAO").AsString() && !f("TIPO_CRIACAO").IsNull()
        && f("DATA_ALTERACAO_TIPO").IsNull())
        Recusa("Houve alteração no tipo de identificação Crédito, é necessário informar a data de alteração!");

    // Checked on insert alone: a credit that came from the bank statement can carry a history
    // reserved for that route, and must still be open to changes.
    if (q.State() == dsInsert)
        VerificaHistoricoNovoCredito(f("CODIGO_HISTORICO").Value(), f("CODIGO_ESPECIE_MOVIMENTO").Value());

    F_Identificacao_Credito_Detalhe->AtualizaTotais(0);
    F_Identificacao_Credito_Detalhe->AtualizaDataIdentificacao();
}

// Passes the movement's data to the database package once the row has been accepted, using the
// values as posted. The company is the one selected in the filter.
void TF_Identificacao_Credito::Q_Identificao_CreditoAfterPost()
{
    Query& q = *Q_Identificao_Credito;
    Query define(&DataBase());
    define.SQL.setText(s(kDefineMovimento));
    define.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setValue(q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).Value());
    define.ParamByName(u"DATA"_s).setValue(q.FieldByName(u"DATA"_s).Value());
    define.ParamByName(u"CODIGO_HISTORICO"_s).setValue(q.FieldByName(u"CODIGO_HISTORICO"_s).Value());
    define.ParamByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).setValue(q.FieldByName(u"CODIGO_ESPECIE_MOVIMENTO"_s).Value());
    define.ParamByName(u"DOCUMENTO"_s).setValue(q.FieldByName(u"DOCUMENTO"_s).Value());
    define.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaSelecionada());
    define.ExecSQL();
}

// Reverses the credit or undoes its reversal, depending on pEstornar, which
// Q_Identificao_CreditoAfterScroll set for the current row.
void TF_Identificacao_Credito::bEstornarClick()
{
    Query& q = *Q_Identificao_Credito;
    if (!q.Active() || q.IsEmpty())
        return;
    if (pEstornar) {
        // The button followed the list as it was read; a title or cheque identified since then on the
        // credit would be left settled by money that the reversal takes back.
        Query& verifica = *q_VerificaCredito;
        // The same query served the last scroll, so it is closed before it is asked about this
        // credit again.
        verifica.Close();
        verifica.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
        verifica.Open();
        if (verifica.IsEmpty()) {
            // The button is brought in line with what was just found before Recusa ends the
            // action.
            bEstornar->setEnabled(false);
            Recusa("Crédito com títulos ou cheques identificados não pode ser estornado!");
        }
    }
    Query estorno(&DataBase());
    // Written by a query of its own, outside the list's cached updates, so the row on screen does
    // not change by itself.
    estorno.SQL.setText(s(pEstornar ? kEstorna : kDesfazEstorno));
    estorno.ParamByName(u"id_credito_indefinido"_s).setValue(q.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    estorno.ExecSQL();
    // Reading the list again brings in the new reversal data, and with it the row's colour and the
    // button's caption. The credit leaves the list if its new situation is not ticked.
    b_executa->Click();
}

// Opens the search by title or cheque with this window's account, period and company, and runs it
// once before showing it, so the user starts from the same filter with results in place.
void TF_Identificacao_Credito::btnPorTituloClick()
{
    TF_Identificacao_Credito_Por_Titulo janela(*this, this);
    janela.Edit1->setText(Edit2->text());
    janela.AdrockDateTimeEdit3->setDate(AdrockDateTimeEdit1->Date());
    janela.AdrockDateTimeEdit4->setDate(AdrockDateTimeEdit2->Date());
    // findData gives -1 when the other combo does not have the company, which leaves it without a
    // selection.
    janela.DBLookupComboBox2->setCurrentIndex(janela.DBLookupComboBox2->findData(EmpresaSelecionada()));
    const Query& q = *Q_Identificao_Credito;
    // The base date is that of the current credit, or the server's today when the list is closed
    // or empty.
    janela.setData_Base(q.Active() && !q.IsEmpty() ? q.FieldByName(u"DATA"_s).AsDateTime().date() : DataHoraServidor().date());
    // Called by hand because setText does not emit editingFinished; it has to come after the
    // number and the company are set, and before the search runs.
    janela.Edit1Exit();
    janela.b_executaClick();
    janela.ShowModal();
}

// The order of the tests sets the priority: the focused, selected cell is white whatever its row,
// and a reversed credit is gray even when it has an identification date, which would otherwise
// make it blue.
void TF_Identificacao_Credito::DBGrid1DrawColumnCell(const GridCell& cell, GridCellStyle& style)
{
    if (cell.selected && cell.focused)
        style.foreground = Qt::white;
    else if (!cell.value(u"USUARIO_ESTORNO"_s).isNull())
        style.foreground = QColor(105, 105, 105);
    else
        style.foreground = cell.value(u"DATA_IDENTIFICACAO"_s).isNull() ? QColor(Qt::red) : QColor(Qt::blue);
}

// Shows one credit in the detail dialog, using the list's own query. Both ends of the period are
// the credit's date and CHAVE is its key, while the company is still the one selected in the
// combo. The list keeps this single-credit content after the dialog closes, until it is executed
// again.
void TF_Identificacao_Credito::MostraCredito(double chave, double contaCorrente, const QDate& data)
{
    Query& q = *Q_Identificao_Credito;
    q.Close();
    AtivaBlocosSQL(q, kBlocos, false);
    AtivaBlocosSQL(q, {u"PENDENTE"_s}, true);
    q.ParamByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).setAsFloat(contaCorrente);
    q.ParamByName(u"DATA_INICIAL"_s).setAsDate(data);
    q.ParamByName(u"DATA_FINAL"_s).setAsDate(data);
    q.ParamByName(u"CHAVE"_s).setAsFloat(chave);
    q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(EmpresaSelecionada());
    // Must be set before Open, whose BeforeOpen handler would otherwise replace these parameters
    // with those of the filter panel.
    m_visualizacao = true;
    // Lowers the flag when the method ends, also when Open or the dialog throws; left raised, it
    // would make later runs of the list ignore the filter. It stays up while the dialog is shown,
    // so a reopening from there keeps to this credit.
    struct Fim
    {
        bool& flag;
        ~Fim() { flag = false; }
    } fim{m_visualizacao};
    q.Open();

    TF_Identificacao_Credito_Detalhe& detalhe = *F_Identificacao_Credito_Detalhe;
    detalhe.PreparaVisualizacao();
    detalhe.ShowModal();
}
