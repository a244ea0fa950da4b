/*
 * Lists open receivable titles with a tick box and turns the ticked ones into entries of the
 * shared IN-clause lists. The dialog is built with its query closed, so AbrePesquisa has to run
 * before there is anything to tick; its result tells the caller whether any row was found. Ticks
 * are kept in the query's cached rows, and nothing here applies them to the database. OK walks
 * those rows and hands each ticked key to lists 1 and 11. The search leaves out titles in list 1,
 * so a title chosen in one round does not come up in the next.
 */
#include "liquidation/TF_Liquidacao_Titulo_Seleciona_Titulo.h"

#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QPointer<TF_Liquidacao_Titulo_Seleciona_Titulo> F_Liquidacao_Titulo_Seleciona_Titulo;

namespace {

// "Starts with" compares the leading characters, so that "%" or "_" typed are plain characters.
constexpr auto kPesquisa = R"(SELECT /*PRG# 6024*/ 0 CHECADO, TR.CODIGO_EMPRESA, TR.SEQUENCIAL_TITULO_RECEBER, E.CODIGO_ESPECIE,
       TR.NUMERO_TITULO, TR.DATA_EMISSAO,
       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(TR.SEQUENCIAL_TITULO_RECEBER), 1, 40) DESCRICAO,
       TR.DATA_VENCIMENTO, TR.VALOR,
       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ABERTO
  FROM KORVA_FIN.TITULO_RECEBER TR, KORVA_FIN.ESPECIE_TITULO E
 WHERE E.SEQUENCIAL_ESPECIE_TITULO = TR.SEQUENCIAL_ESPECIE_TITULO
   AND NVL(TR.SITUACAO_APROVACAO, 'A') = 'A'
   AND TR.DATA_BAIXA IS NULL
   AND TR.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, TR.CODIGO_EMPRESA, :CODIGO_EMPRESA)
   AND TR.CODIGO_EMPRESA_LOCAL = :LOCAL
   AND TR.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)
   AND SUBSTR(TR.NUMERO_TITULO, 1, LENGTH(:NUMERO_TITULO)) = :NUMERO_TITULO
   AND TR.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY TR.NUMERO_TITULO, TR.SEQUENCIAL_TITULO_RECEBER)";

} // namespace

TF_Liquidacao_Titulo_Seleciona_Titulo::TF_Liquidacao_Titulo_Seleciona_Titulo(QWidget* parent)
    : Form(parent), Q_Pesquisa_titulo(std::make_unique<Query>(&DataBase()))
{
    setObjectName(QStringLiteral("F_Liquidacao_Titulo_Seleciona_Titulo"));
    setCaption(QStringLiteral("Selecionar Título"));
    resize(1000, 420);
    Q_Pesquisa_titulo->Name = QStringLiteral("Q_Pesquisa_titulo");
    Q_Pesquisa_titulo->SQL.setText(QString::fromUtf8(kPesquisa));
    // The ticks live in the dialog only.
    Q_Pesquisa_titulo->CachedUpdates = true;
    // CHECADO is the literal 0 of the SELECT, not a column of the title table, so its flags leave
    // it out of the values an update would write. It is set after each open, when the field
    // exists.
    Q_Pesquisa_titulo->AfterOpen = [this](DataSet&) {
        Q_Pesquisa_titulo->FieldByName(QStringLiteral("CHECADO")).ProviderFlags = pfInWhere;
    };
    DS_Pesquisa_titulo = new DataSource(Q_Pesquisa_titulo.get(), this);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    DBGrid1 = new DBGrid(this);
    const QString valor = QStringLiteral(",0.00");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // CHECADO is the one column without readOnly, so the tick is all the user can change in a row.
    DBGrid1->addColumns({
        {.field = QStringLiteral("CHECADO"), .caption = QStringLiteral(" "), .width = 26, .alignment = Qt::AlignCenter,
         .checkBox = true},
        {.field = QStringLiteral("CODIGO_EMPRESA"), .caption = QStringLiteral("Emp."), .width = 40, .readOnly = true},
        {.field = QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), .caption = QStringLiteral("Chave"), .width = 70, .readOnly = true},
        {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Esp."), .width = 45, .readOnly = true},
        {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Título"), .width = 150, .readOnly = true},
        {.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 80, .displayFormat = data,
         .readOnly = true},
        {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Favorecido"), .width = 250, .readOnly = true},
        {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 80, .displayFormat = data,
         .readOnly = true},
        {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 90, .displayFormat = valor, .readOnly = true},
        {.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Valor Aberto"), .width = 90, .displayFormat = valor,
         .readOnly = true},
    });
    DBGrid1->setDataSource(DS_Pesquisa_titulo);
    corpo->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    b_todos = new SpeedButton(QStringLiteral("Se&lecionar Todos"));
    b_todos->setFixedSize(120, 26);
    B_Ok = new SpeedButton(QStringLiteral("&Ok"));
    B_Ok->setFixedSize(80, 26);
    botoes->addWidget(b_todos);
    botoes->addStretch(1);
    botoes->addWidget(B_Ok);
    corpo->addLayout(botoes);
    ClientLayout()->addLayout(corpo, 1);
    connect(b_todos, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Seleciona_Titulo::b_todosClick));
    connect(B_Ok, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Seleciona_Titulo::B_OkClick));
}

TF_Liquidacao_Titulo_Seleciona_Titulo::~TF_Liquidacao_Titulo_Seleciona_Titulo()
{
    // The grid goes first because members are destroyed before the base class deletes its child
    // widgets. Left to the base, it would outlive the query it displays.
    delete DBGrid1;
    DBGrid1 = nullptr;
    if (F_Liquidacao_Titulo_Seleciona_Titulo == this)
        F_Liquidacao_Titulo_Seleciona_Titulo = nullptr;
}

// Closes the query before binding, so a second search runs with the new values. With numero "12"
// the titles "12" and "123/1" are found and "412" is not. An empresa of 0 makes the DECODE compare
// the company with itself, so that condition lets every company through and the permitted-company
// list still limits the rows. The open value is calculated as of dataBase.
bool TF_Liquidacao_Titulo_Seleciona_Titulo::AbrePesquisa(const QDate& dataBase, qint64 empresa, qint64 local, const QString& numero)
{
    Query& q = *Q_Pesquisa_titulo;
    q.Close();
    q.ParamByName(QStringLiteral("DATA_BASE")).setAsDate(dataBase);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.ParamByName(QStringLiteral("LOCAL")).setAsInteger(local);
    q.ParamByName(QStringLiteral("NUMERO_TITULO")).setAsString(numero);
    q.Open();
    return !q.IsEmpty();
}

void TF_Liquidacao_Titulo_Seleciona_Titulo::b_todosClick()
{
    Query& q = *Q_Pesquisa_titulo;
    // The grid is detached during the walk, so it does not follow the cursor through every row.
    // The buttons only ever set ticks, so pressing it again changes nothing.
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("CHECADO")).setAsInteger(1);
        q.Post();
    }
    // Puts the cursor back on the first row, since the loop leaves it at the end.
    q.First();
    q.EnableControls();
}

void TF_Liquidacao_Titulo_Seleciona_Titulo::B_OkClick()
{
    Query& q = *Q_Pesquisa_titulo;
    // Walks the whole list from the first row, wherever the user left the cursor.
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("CHECADO")).AsInteger() != 1)
            continue;
        bool ok = false;
        // The key is read as text so that the conversion itself reports failure: a blank value
        // leaves ok false and the row is skipped, not inserted as key 0.
        const double chave = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString().toDouble(&ok);
        if (!ok)
            continue;
        // List 1 is the one kPesquisa excludes; the key has to join both lists, as this search
        // reads only the first.
        InsereClausulaIn(1, chave);
        InsereClausulaIn(11, chave);
    }
    // OK closes as accepted even with no tick set, so the caller cannot take the result as proof
    // that a title was added.
    setModalResult(QDialog::Accepted);
}
