// The credits of the identification by title or cheque: the filter by company, account and period, the
// available credits and the allocated ones with the amounts to use.
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"

#include "credit-identification/IdentificacaoPorTituloApoio.h"
#include "credit-identification/IdentificacaoPorTituloSql.h"
#include "credit-identification/RateioCreditos.h"
#include "credit-identification/Recusa.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/search/CliqueTituloGrid.h"
#include "host/LibraryGlobals.h"
#include "liquidation/PesquisaLiquidacao.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridCell.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoPorTituloSql;
using namespace IdentificacaoPorTituloApoio;

namespace {

// b_contaClick binds only CODIGO_EMPRESA; WordSearch is left to the search window. The account
// number has to remain the value returned, because it goes into Edit1 and is looked up again by
// kConta.
constexpr auto kPesquisaConta = R"(SELECT /*PRG # 6746*/ C.NUMERO_CONTA "Conta", C.NOME_CONTA "Nome", A.NOME "Agência"
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.NOME_CONTA LIKE :WordSearch)";

// The number is looked up within one company. Bank and agency names get aliases because both
// columns are called NOME and Edit1Exit reads them by name.
constexpr auto kConta = R"(SELECT /*PRG # 6746*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME_CONTA, B.CODIGO_BANCO, B.NOME NOME_BANCO,
       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA
  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B
 WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
   AND B.CODIGO_BANCO = A.CODIGO_BANCO
   AND C.NUMERO_CONTA = :NUMERO_CONTA
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The allocated amount column's light yellow (15335164 as the form stores it, blue-green-red).
const QColor kAmarelo(0xFC, 0xFF, 0xE9);

} // namespace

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
    // Matches the initial sequencial_conta_corrente of 0, which stands for no account filter.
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
    // Multiple selection lets btnAdicionaClick move several credits at once, as it does for
    // btnRemoveClick in the other grid.
    DBGrid1->setMultiSelect(true);
    DBGrid2 = new DBGrid;
    // Read-only is set column by column because this grid must stay editable for VALOR_ABERTO, the
    // amount of each credit to use.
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
    // Yellow marks the one editable column; selected cells are left out so that the selection
    // colour stays visible.
    DBGrid2->OnCustomDrawCell = [](const GridCell& cell, GridCellStyle& style) {
        if (cell.column && cell.column->FieldName() == u"VALOR_ABERTO"_s && !cell.selected)
            style.background = kAmarelo;
    };
    // The filter goes on the inner table view, as that is the widget that receives the grid's
    // events.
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

    // Moves Q_Empresa to the chosen company, so the dataset's current row agrees with the combo.
    // The account typed before is not checked again until Edit1Exit runs.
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
    // Changing column posts the typed amount, so a refused value is reported at once and not only
    // when the lists move.
    connect(DBGrid2, &DBGrid::ColEnter, this, guarded([this] { postaAlocado(); }));
    connect(DBGrid1, &DBGrid::TitleClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::DBGrid1TitleClick));
    connect(DBGrid2, &DBGrid::TitleClick, this, guarded(this, &TF_Identificacao_Credito_Por_Titulo::DBGrid2TitleClick));
    return grupo;
}

// Searches the accounts of the company selected in the combo; a cancelled search leaves the box
// and the filter untouched.
void TF_Identificacao_Credito_Por_Titulo::b_contaClick()
{
    Edit1->setFocus();
    const QVariant numero = PesquisaLiquidacao(this, s(kPesquisaConta), 1, [this](Query& q) {
        q.ParamByName(u"CODIGO_EMPRESA"_s).setValue(DBLookupComboBox2->currentData());
    });
    if (numero.isNull())
        return;
    Edit1->setText(numero.toString());
    // setText does not emit editingFinished, so the lookup has to be called directly.
    Edit1Exit();
}

// Resolves the typed account into sequencial_conta_corrente, which abreDisponiveis filters by: 0
// for a blank box (all accounts), -1 for a number the company does not have, otherwise the
// account's key.
void TF_Identificacao_Credito_Por_Titulo::Edit1Exit()
{
    const QList<QLabel*> rotulos{lbNomeConta, lbCodigoBanco, lbNomeBanco, lbCodigoAgencia, lbNomeAgencia};
    // Cleared before the lookup, so that a number not found does not leave the previous account's
    // names on screen.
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
        // Replaces the previous account's key, so that a later reopening of the list does not
        // filter by an account no longer in the box. Abort also stops b_executaClick before it
        // opens the list.
        sequencial_conta_corrente = -1;
        MessageDlg(u"Número de Conta Corrente Inválido !"_s, DialogKind::Error, {DialogButton::Ok});
        Edit1->setFocus();
        Abort();
    }
    sequencial_conta_corrente = q.FieldByName(u"SEQUENCIAL_CONTA_CORRENTE"_s).AsFloat();
    // Same order as rotulos: position 0 fills the account name, position 4 the agency name.
    const char* campos[] = {"NOME_CONTA", "CODIGO_BANCO", "NOME_BANCO", "CODIGO_AGENCIA", "NOME_AGENCIA"};
    for (int i = 0; i < 5; ++i)
        rotulos[i]->setText(q.FieldByName(QLatin1String(campos[i])).AsString());
}

void TF_Identificacao_Credito_Por_Titulo::b_executaClick()
{
    // Checked again here because the company may have changed since the account was typed; an
    // invalid account aborts and the list stays as it was.
    Edit1Exit();
    abreDisponiveis();
}

// Reopens the available credits with the last resolved account and the period as it stands in the
// date boxes. Adding and removing credits also come through here, so a period changed without
// pressing the run button takes effect then too.
void TF_Identificacao_Credito_Por_Titulo::abreDisponiveis()
{
    Query& q = *qryCreditoIndefinido;
    // The new parameters count only from the next Open, so the list is closed first.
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
    // Posted first, so that a refused amount stops the click before the list is touched.
    postaAlocado();
    CliqueTituloGrid(*DBGrid2, coluna);
    AtualizaTotalCreditos();
}

// ---- Allocation ----

void TF_Identificacao_Credito_Por_Titulo::abreAlocados()
{
    qryCredito->Close();
    qryCredito->Open();
    // Saving needs at least one allocated credit; both adding and removing pass here, so the
    // button follows the list.
    SpeedButton3->setEnabled(!qryCredito->IsEmpty());
}

// Posting runs qryCreditoBeforePost. A refusal there leaves by exception and so also stops the
// calling method before it changes a list. Outside edit or insert there is nothing to post.
void TF_Identificacao_Credito_Por_Titulo::postaAlocado()
{
    Query& q = *qryCredito;
    if (q.State() == dsEdit || q.State() == dsInsert)
        q.Post();
}

// Moves the selected credits to the allocated list: their keys go into key list 1, the allocated
// query is reopened with them, and the available one is reopened without them.
void TF_Identificacao_Credito_Por_Titulo::btnAdicionaClick()
{
    postaAlocado();
    Query& d = *qryCreditoIndefinido;
    // Without an executed query or any rows there is nothing to select from; this also covers a
    // double click on an empty grid.
    if (!d.Active() || d.IsEmpty())
        return;
    // The first allocation starts from an empty key list, or keys left from an earlier one would
    // come back. With credits already allocated the list is kept and grows: 10 allocated and 11
    // selected gives 10 and 11.
    if (!qryCredito->Active() || qryCredito->IsEmpty())
        LimpaClausulaIn(1);
    // The column index is looked up once, and ValueAt then reads each selected row by its
    // position.
    const int chave = d.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Index();
    for (int linha : DBGrid1->SelectedRows())
        InsereClausulaIn(1, QVariant(d.ValueAt(linha, chave).toDouble()));
    // The selection is made of row positions, which would point to other credits once the list is
    // reopened.
    DBGrid1->clearSelection();
    abreAlocados();
    // The marker is an SQL comment, so the statement also runs while nothing is allocated. It must
    // be replaced before abreDisponiveis for the exclusion to count in this reopening.
    SubstituiSQL(d, u"/*FILTRO*/"_s, s(Sql::kFiltroAlocados));
    abreDisponiveis();
    AtualizaTotalCreditos();
}

// Takes the selected credits out of the allocation and reopens both lists, so that the credits
// leave one and can show up again in the other.
void TF_Identificacao_Credito_Por_Titulo::btnRemoveClick()
{
    postaAlocado();
    Query& a = *qryCredito;
    if (!a.Active() || a.IsEmpty())
        return;
    // Key list 2 holds only the credits of this removal and is emptied each time; list 1 keeps the
    // allocation itself.
    LimpaClausulaIn(2);
    const int chave = a.FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Index();
    for (int linha : DBGrid2->SelectedRows())
        InsereClausulaIn(2, QVariant(a.ValueAt(linha, chave).toDouble()));
    DBGrid2->clearSelection();
    Query remove(&DataBase());
    remove.SQL.setText(s(Sql::kRemoveAlocados));
    // No parameter is bound: the keys reach the statement through key list 2, so it has to run
    // after the loop that fills it.
    remove.ExecSQL();
    Query& d = *qryCreditoIndefinido;
    // Read before Close, after which the test would be true every time.
    const bool vazia = !d.Active() || d.IsEmpty();
    d.Close();
    if (vazia)
        d.SQL.setText(m_sqlDisponiveis);
    abreDisponiveis();
    abreAlocados();
    AtualizaTotalCreditos();
}

// Runs before each post of an allocated amount and refuses it by exception, so the row stays in
// edit for correction.
void TF_Identificacao_Credito_Por_Titulo::qryCreditoBeforePost()
{
    // The credit's open value (VALOR) bounds the amount, whatever was typed before.
    const Query& q = *qryCredito;
    // Compared in whole cents to keep binary fractions out of the test. With 100.00 open, 100.00
    // passes (10000 against 10000) and 100.01 is refused (10001); 0.004 comes to 0 cents and is
    // refused as not above zero.
    const long long valor = Centavos(q.FieldByName(u"VALOR_ABERTO"_s).AsFloat());
    if (valor > Centavos(q.FieldByName(u"VALOR"_s).AsFloat()))
        Recusa("O valor digitado é maior que o valor em aberto do crédito, favor corrigir.");
    // Each allocated credit becomes a receipt: one of nothing or of a negative amount is no payment.
    if (valor <= 0)
        Recusa("O valor digitado deve ser maior que zero, favor corrigir.");
}

// Adds up the amounts to use, including one still being typed. With the list closed or empty it
// shows 0,00.
void TF_Identificacao_Credito_Por_Titulo::AtualizaTotalCreditos()
{
    Query& q = *qryCredito;
    if (!q.Active() || q.IsEmpty()) {
        lblTotalCreditos->setText(u"0,00"_s);
        return;
    }
    const int campo = q.FieldByName(u"VALOR_ABERTO"_s).Index();
    // Summed in cents so that rounding errors do not build up: 0.10 and 0.20 add as 10 + 20 = 30
    // and are divided only at the end, giving 0.30.
    long long total = 0;
    // Rows count from 0 and RecNo from 1, so record 3 is row 2. That current row is read through
    // its field, which already holds an amount not yet posted; the others come from ValueAt.
    for (int linha = 0; linha < q.RecordCount(); ++linha)
        total += Centavos(linha == q.RecNo() - 1 ? q.FieldByName(u"VALOR_ABERTO"_s).AsFloat() : q.ValueAt(linha, campo).toDouble());
    lblTotalCreditos->setText(dinheiro(static_cast<double>(total) / 100.0));
}
