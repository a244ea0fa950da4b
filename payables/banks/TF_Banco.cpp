/*
 * Browses the bank registry and opens the dialog that edits it. One column list, kColunas, feeds
 * the select, insert and update statements, so the three agree on names. The constructor builds
 * the cached query with those statements, then the grid and the dialog; the Novo, Altera and
 * Exclui handlers pass Q_Banco on, so window and dialog share one dataset. New rows get their
 * defaults in AfterInsert, and BeforePost corrects the first remittance number. On destruction the
 * dialog and the bound controls go before the query.
 */
#include "payables/banks/TF_Banco.h"

#include "host/LibraryGlobals.h"
#include "payables/banks/TF_Banco_Detalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

// Not set by the constructor: the code that creates the window assigns it, and QPointer turns null
// once that window is destroyed.
QPointer<TF_Banco> F_Banco;

namespace {
// The registry's columns in the order of its statement; written = kept by the insert and modify
// statements (the others are maintained elsewhere and only carried).
struct ColunaBanco
{
    const char* nome;
    bool gravada;
};
// A new column of BANCO needs an entry here, with true if this window is to write it. NUMERO_CONTA
// and NOME_CONTA_CORRENTE must stay false, because they are read from the joined CONTA_CORRENTE
// while the insert and update address BANCO. Q_BancoAfterInsert looks up its fields by name, so
// the columns it fills must remain in this list.
constexpr ColunaBanco kColunas[] = {
    {"CODIGO_BANCO", true}, {"NOME", true}, {"HOME_PAGE", true}, {"QUANTIDADE_LINHAS", true}, {"LARGURA", true},
    {"IMPRESSAO_OITAVOS", true}, {"LINHA_VALOR", true}, {"LINHA_EXTENSO1", true}, {"LINHA_EXTENSO2", true},
    {"LINHA_NOMINAL", true}, {"LINHA_DATA", true}, {"QUANTIDADE_CHEQUES", true}, {"COLUNA_VALOR", true},
    {"COLUNA_VALOR_CHEQUE2", true}, {"COLUNA_EXTENSO1", true}, {"COLUNA_EXTENSO1_CHEQUE2", true},
    {"COLUNA_EXTENSO2", true}, {"COLUNA_EXTENSO2_CHEQUE2", true}, {"COLUNA_NOMINAL", true},
    {"COLUNA_NOMINAL_CHEQUE2", true}, {"COLUNA_DATA", true}, {"COLUNA_DATA_CHEQUE2", true},
    {"COLUNA_VALOR_CHEQUE3", true}, {"COLUNA_EXTENSO1_CHEQUE3", true}, {"COLUNA_EXTENSO2_CHEQUE3", true},
    {"COLUNA_NOMINAL_CHEQUE3", true}, {"COLUNA_DATA_CHEQUE3", true}, {"LINHA_ANO", true}, {"COLUNA_ANO", true},
    {"COLUNA_ANO_CHEQUE2", true}, {"COLUNA_ANO_CHEQUE3", true}, {"SEQUENCIAL_CONTA_CORRENTE", false},
    {"TAXA", true}, {"ENDERECO", true}, {"CIDADE", true}, {"CEP", true}, {"SEQUENCIAL_CONTA_GARANTIDA", true},
    {"INCIDE_FLUXO", true}, {"SEQUENCIAL_CONTA_COBRANCA", true}, {"PROCEDURE_IMPRIME_BOLETO", false},
    {"DIGITO_IMPRESSORA_CHEQUE", true}, {"CODIGO_EMPRESA_BANCO", false}, {"DIGITO_EMPRESA_BANCO", false},
    {"POS_ID_TITULO_CODIGO_BARRA", false}, {"TAM_ID_TITULO_CODIGO_BARRA", false}, {"OBSERVACAO_BOLETO", false},
    {"BANCO_CORRESPONDENTE", true}, {"REMESSA_PAGAMENTO_ELETRONICO", true}, {"RETORNO_PAGAMENTO_ELETRONICO", true},
    {"NUMERO_BOLETO", false}, {"TIPO_NUMERACAO_BOLETO", true}, {"NUMERO_CONTA", false},
    {"NOME_CONTA_CORRENTE", false}, {"REMESSA_COBRANCA_ELETRONICA", false}, {"RETORNO_COBRANCA_ELETRONICA", false},
    {"PREFIXO_REMESSA", false}, {"EXTENSAO_REMESSA", false}, {"PREFIXO_RETORNO", false},
    {"EXTENSAO_RETORNO", false}, {"LOCAL_PAGAMENTO", false}, {"NUMERO_DOCUMENTO_BOLETO", true},
    {"PREFIXO_BOLETO", false}, {"COLUNA_VENCIMENTO", true}, {"LINHA_VENCIMENTO", true},
    {"DESCRICAO_VENCIMENTO", true}, {"ANO_QUANTIDADE_CASAS", true}, {"LEIAUTE_PAGFOR", true},
    {"VERSAO_LEIAUTE_ARQUIVO", false}, {"VERSAO_LEIAUTE_LOTE", false}, {"DENSIDADE_GRAVACAO", false},
    {"CODIGO_ISPB", true}, {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", true}, {"DENSIDADE_GRAVACAO_PAGFOR", true},
    {"NUMERO_INICIAL_REMESSA_PAGFOR", true},
};

// The account's number and name come from the joined account.
QString colunaSelect(const QString& nome)
{
    if (nome == QLatin1String("NUMERO_CONTA"))
        return QStringLiteral("C.NUMERO_CONTA");
    // The alias gives the field the name used in kColunas, which C.NOME_CONTA alone would not.
    if (nome == QLatin1String("NOME_CONTA_CORRENTE"))
        return QStringLiteral("C.NOME_CONTA NOME_CONTA_CORRENTE");
    // The prefix is needed because both joined tables have SEQUENCIAL_CONTA_CORRENTE.
    return QStringLiteral("B.") + nome;
}

// A null first remittance number is written as 1.
QString valorGravado(const QString& nome)
{
    if (nome == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR"))
        return QStringLiteral("NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)");
    // NOME becomes :NOME, so each parameter carries the name of its field.
    return QLatin1Char(':') + nome;
}

QString sqlBanco()
{
    QStringList colunas;
    for (const ColunaBanco& c : kColunas)
        colunas << colunaSelect(QLatin1String(c.nome));
    // The outer join keeps banks that have no current account; their NUMERO_CONTA and
    // NOME_CONTA_CORRENTE come back null.
    return QStringLiteral("SELECT * FROM (") + QStringLiteral("SELECT /*PRG# 3466*/ ") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(" FROM KORVA_FIN.BANCO B, KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE(+) = "
                            "B.SEQUENCIAL_CONTA_CORRENTE ORDER BY B.CODIGO_BANCO ")
           + QStringLiteral(")");
}

QString sqlInsert()
{
    // Both lists grow in the same pass, so the nth value belongs to the nth column.
    QStringList nomes, valores;
    for (const ColunaBanco& c : kColunas)
        if (c.gravada) {
            nomes << QLatin1String(c.nome);
            valores << valorGravado(QLatin1String(c.nome));
        }
    return QStringLiteral("INSERT /*PRG# 3466*/ INTO KORVA_FIN.BANCO (") + nomes.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// CODIGO_BANCO is itself among the columns set, so the row is found by its code from before the
// edit: renumbering bank 1 to 2 sets 2 where the code is still 1.
QString sqlModify()
{
    QStringList sets;
    for (const ColunaBanco& c : kColunas)
        if (c.gravada)
            sets << QLatin1String(c.nome) + QStringLiteral(" = ") + valorGravado(QLatin1String(c.nome));
    return QStringLiteral("UPDATE /*PRG# 3466*/ KORVA_FIN.BANCO SET ") + sets.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
}
} // namespace

TF_Banco::TF_Banco(QWidget* parent) : TF_EntryGrid2(parent)
{
    CreateControls();
    // FormCreate: the dialog belongs to this window.
    MainTable = Q_Banco;
    // Comes after CreateControls, so Q_Banco already exists when the dialog is built with this
    // window as parent.
    F_Banco_Detalhe = new TF_Banco_Detalhe(this);
}

TF_Banco::~TF_Banco()
{
    // The dialog and the controls go before the query they are bound to.
    delete F_Banco_Detalhe;
    F_Banco_Detalhe = nullptr;
    delete DBGrid1;
    delete DS_Banco;
    // The members holding the query are freed after this body but before the base class is
    // destroyed, so the base must not be left pointing at it.
    MainTable = nullptr;
    MainTableFiltro = nullptr;
}

void TF_Banco::CreateControls()
{
    setCaption(QStringLiteral("Banco"));
    resize(640, 460);
    m_banco = std::make_unique<Query>(&DataBase());
    Q_Banco = m_banco.get();
    Q_Banco->SQL.setText(sqlBanco());
    // Posted rows wait in the cache until the updates are applied, and are then written with the
    // statements of UpdateSQL1.
    Q_Banco->CachedUpdates = true;
    m_updateBanco = std::make_unique<UpdateSQL>();
    UpdateSQL1 = m_updateBanco.get();
    UpdateSQL1->InsertSQL.setText(sqlInsert());
    UpdateSQL1->ModifySQL.setText(sqlModify());
    UpdateSQL1->DeleteSQL.setText(
        QStringLiteral("DELETE /*PRG# 3466*/ FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    Q_Banco->UpdateObject = UpdateSQL1;
    Q_Banco->AfterInsert = [this](DataSet&) { Q_BancoAfterInsert(); };
    Q_Banco->BeforePost = [this](DataSet&) { Q_BancoBeforePost(); };
    DS_Banco = new DataSource(Q_Banco, this);

    DBGrid1 = new DBGrid(this);
    DBGrid1->addColumns({{.field = QStringLiteral("CODIGO_BANCO"), .caption = QStringLiteral("Código"), .width = 70},
                         {.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 300},
                         {.field = QStringLiteral("HOME_PAGE"), .caption = QStringLiteral("Home Page"), .width = 230}});
    DBGrid1->setDataSource(DS_Banco);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->View()->horizontalHeader()->setStretchLastSection(true);
    ClientLayout()->addWidget(DBGrid1, 1);
    connect(DBGrid1, &DBGrid::TitleClick, this, [this](GridColumn* c) { OnCliqueTitulo(DBGrid1, c); });
    // A double click goes through the button, so it takes the same path as pressing Altera.
    connect(DBGrid1, &DBGrid::DblClick, this, [this] { B_Altera->Click(); });
    B_Print->setEnabled(true);
}

// Runs right after a row is inserted, so the dialog starts from these values rather than from
// nulls. Columns not named here, such as CODIGO_BANCO and NOME, are left as the insert made them.
void TF_Banco::Q_BancoAfterInsert()
{
    const auto inteiro = [this](const char* nome, int valor) {
        Q_Banco->FieldByName(QLatin1String(nome)).setAsInteger(valor);
    };
    for (const char* zero :
         {"QUANTIDADE_LINHAS", "LARGURA", "IMPRESSAO_OITAVOS", "LINHA_VALOR", "LINHA_EXTENSO1", "LINHA_EXTENSO2",
          "LINHA_NOMINAL", "LINHA_DATA", "QUANTIDADE_CHEQUES", "COLUNA_VALOR", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1",
          "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2", "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL",
          "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA", "COLUNA_DATA_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
          "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3",
          "LINHA_ANO", "COLUNA_ANO", "COLUNA_ANO_CHEQUE2", "COLUNA_ANO_CHEQUE3", "BANCO_CORRESPONDENTE"})
        inteiro(zero, 0);
    Q_Banco->FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO")).setAsString(QStringLiteral("B"));
    Q_Banco->FieldByName(QStringLiteral("NUMERO_DOCUMENTO_BOLETO")).setAsString(QStringLiteral("T"));
    Q_Banco->FieldByName(QStringLiteral("DESCRICAO_VENCIMENTO")).setAsString(QStringLiteral("BOM PARA "));
    Q_Banco->FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).setAsString(QStringLiteral("CNAB 240"));
    inteiro("ANO_QUANTIDADE_CASAS", 4);
    inteiro("NUMERO_INICIAL_REMESSA_PAGFOR", 1);
}

// Raises a number below 1 to 1: 0 and -5 become 1, while 7 stays. A null passes unchanged and
// becomes 1 only in the SQL, through valorGravado, so the row in memory can still hold the null.
void TF_Banco::Q_BancoBeforePost()
{
    Field& inicial = Q_Banco->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    if (!inicial.IsNull() && inicial.AsInteger() < 1)
        inicial.setAsInteger(1);
}

// Goes straight to the dialog without calling the base handler, unlike Altera and Exclui.
void TF_Banco::B_NovoClick()
{
    F_Banco_Detalhe->NovoRegistro(*Q_Banco);
}

void TF_Banco::B_AlteraClick()
{
    // The base handler runs first; the dialog receives the query in the state it leaves behind.
    TF_EntryGrid2::B_AlteraClick();
    F_Banco_Detalhe->AlteraRegistro(*Q_Banco);
}

void TF_Banco::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    F_Banco_Detalhe->ExcluiRegistro(*Q_Banco);
}

void TF_Banco::B_PrintClick()
{
    // Assigned before the base handler runs, so that it finds this window's grid in Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}
