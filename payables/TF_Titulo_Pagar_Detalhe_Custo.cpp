/*
 * Edits one line of a payable title's cost distribution, with its value, cost object, commitment,
 * accounting history and note. DetailShow reads the configuration and sets up the controls; the
 * exit handlers then check each code with a query and fill in its description, and the search
 * buttons store the chosen code and run the same handlers. When plano_contas_unificado is 1, the
 * commitment code is treated as a ledger account number, and verifica_conta_contabil decides from
 * that account whether the cost object is filled, cleared or left to the user. Q_ContaContabil
 * keeps the account's row for the object queries.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Sessao.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/PesquisaSql.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace ControlesTituloPagar;

namespace {
// The ledger account numbered by the commitment, of the company or of one it is a branch of.
constexpr auto kSqlContaContabil =
    "SELECT /*PRG #4046*/ A.CONTA codigo_empenho, A.POSSUI_CENTRO_CUSTO possui_centro_custo, A.possui_objeto_custo, "
    "DECODE(A.possui_objeto_custo, 1, A.unico, NULL) codigo_objeto_custo, A.CODIGO_CONTA_CONTABIL codigo_conta_contabil, "
    "A.CONTA conta, (SELECT O.DESCRICAO FROM KORVA_GER.OBJETO_CUSTO O "
    "WHERE O.CODIGO_OBJETO_CUSTO = DECODE(A.possui_objeto_custo, 1, A.unico, NULL)) descricao "
    "FROM (SELECT CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.POSSUI_CENTRO_CUSTO, "
    "(SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
    "WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) possui_objeto_custo, "
    "(SELECT MAX(X.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
    "WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) unico "
    "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :codigo_empenho "
    "AND (CC.CODIGO_EMPRESA = :codigo_empresa OR CC.CODIGO_EMPRESA IN "
    "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))) A";
// Active cost objects linked to the employee whose USERNAME is the bound user. The text ends
// inside its WHERE clause with a space, so that more AND conditions can be appended. DBEdit2Exit
// relies on the description being the first column, and the search on the code being the second.
constexpr auto kSqlObjetosUsuario =
    "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" "
    "FROM KORVA_GER.OBJETO_CUSTO O, KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO F "
    "WHERE O.ATIVO = 1 AND OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO "
    "AND F.USERNAME = :USUARIO ";
// Used while the plans are separate: keeps the objects that EMPENHO_CONTA links to the line's
// commitment in the title's company. With a null commitment the comparison matches no row, so no
// object qualifies.
constexpr auto kObjetosDoEmpenho =
    "AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO "
    "AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA AND EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO) ";
// Used with the unified plan, and only when the account has more than one linked object.
constexpr auto kObjetosDaConta =
    "AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
    "WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO) ";
// DISTINCT is needed because the joins multiply rows: a commitment with three cost objects linked
// to the user would otherwise be listed three times.
constexpr auto kSqlEmpenhosSeparado =
    "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\" "
    "FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_GER.EMPENHO_CONTA EC, "
    "KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO F "
    "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND E.ATIVO = 1 "
    "AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO "
    "AND F.USERNAME = :USUARIO ";
// Has no user condition and no :USUARIO parameter, unlike the separate-plan text. DISTINCT merges
// an account number found both in the company and in one it is a branch of.
constexpr auto kSqlEmpenhosUnificado =
    "SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\" "
    "FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND E.ATIVO = 1 "
    "AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND CC.CONTA = E.CODIGO_EMPENHO "
    "AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN "
    "(SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
    "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ";
// The database function picks the account number from commitment, company and cost object; ROWNUM
// = 1 keeps one row when several accounts carry that number.
constexpr auto kSqlContaDoEmpenho =
    "SELECT CC.CONTA || ' - ' || CC.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE CC.CONTA = KORVA_FIN.PROCURA_CONTA_EMPENHO(:CODIGO_EMPENHO, :CODIGO_EMPRESA, :CODIGO_OBJETO_CUSTO) "
    "AND ROWNUM = 1";

// Binds the parameters the statement names among the common ones.
void liga(Query& q, const QVariantMap& valores)
{
    // One map can serve statements with different parameters: kSqlEmpenhosUnificado has no
    // :USUARIO, so that entry is passed over. A parameter that is absent from the map, such as
    // :WordSearch, is not bound here.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (q.Params.FindParam(it.key()))
            q.ParamByName(it.key()).setValue(it.value());
}
} // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), m_detalhe(detalhe)
{
    // The query is only prepared here and stays closed until verifica_conta_contabil binds and
    // opens it, which is why its readers test Active() first. Q_ContaContabil is a plain pointer
    // to the object m_conta owns.
    m_conta = std::make_unique<Query>(&DataBase());
    m_conta->Name = QStringLiteral("Q_ContaContabil");
    m_conta->SQL.setText(s(kSqlContaContabil));
    Q_ContaContabil = m_conta.get();
    CreateControls();
    FirstTabField = DBEdit1;
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo()
{
    OnExit.clear();
}

void TF_Titulo_Pagar_Detalhe_Custo::CreateControls()
{
    setCaption(s("Distribuição Financeira"));
    resize(640, 380);
    DataSource* ds = m_detalhe->DS_Custo_Titulo_Pagar;
    DBEdit1 = novoDBEdit(ds, "VALOR", 120);
    DBEdit2 = novoDBEdit(ds, "CODIGO_OBJETO_CUSTO", 80);
    b_objeto = pesquisa();
    DBText1 = novoDBText(ds, "DESCRICAO_OBJETO_CUSTO", 320);
    DBEdit3 = novoDBEdit(ds, "CODIGO_EMPENHO", 80);
    b_empenho = pesquisa();
    DBText2 = novoDBText(ds, "DESCRICAO_EMPENHO", 320);
    Label3 = rotulo("Empenho", DBEdit3);
    L_Conta_Contabil = new QLabel;
    DBMemo1 = new DBMemo;
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->MaxLength = 500;
    DBMemo1->setFixedHeight(70);
    DBEdit4 = novoDBEdit(ds, "CODIGO_HISTORICO", 80);
    btn_historico = pesquisa();
    DBText3 = novoDBText(ds, "DESCRICAO_HISTORICO", 320);
    lbDistribuido = new QLabel;
    lbADistribuir = new QLabel;
    for (QLabel* l : {lbDistribuido, lbADistribuir}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }

    auto* corpo = new QWidget;
    auto* v = new QVBoxLayout(corpo);
    v->setContentsMargins(10, 8, 10, 10);
    v->addWidget(linha({rotulo("Valor", DBEdit1), DBEdit1}));
    GroupBox1 = new QGroupBox(s("Destino"));
    auto* g = new QGridLayout(GroupBox1);
    g->setHorizontalSpacing(6);
    g->addWidget(rotulo("Objeto Custo", DBEdit2), 0, 0);
    g->addWidget(linha({DBEdit2, b_objeto, DBText1}), 0, 1);
    g->addWidget(Label3, 1, 0);
    g->addWidget(linha({DBEdit3, b_empenho, DBText2}), 1, 1);
    g->addWidget(L_Conta_Contabil, 2, 1);
    g->addWidget(rotulo("Observaçâo", DBMemo1), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(GroupBox1);
    Panelhistorico = new Panel;
    {
        auto* h = new QHBoxLayout(Panelhistorico);
        h->setContentsMargins(8, 2, 8, 2);
        h->addWidget(rotulo("Histórico Contábil", DBEdit4));
        h->addWidget(DBEdit4);
        h->addWidget(btn_historico);
        h->addWidget(DBText3, 1);
    }
    v->addWidget(Panelhistorico);
    v->addWidget(linha({rotulo("Distribuído"), lbDistribuido, rotulo("A Distribuir"), lbADistribuir}));
    v->addStretch(1);
    ClientLayout()->addWidget(corpo, 1);

    connect(b_objeto, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick));
    connect(b_empenho, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick));
    connect(btn_historico, &SpeedButton::clicked, this,
            guarded(this, &TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick));
    // F3 clicks the search button while it is enabled.
    for (auto [e, b] : {std::pair{DBEdit2, b_objeto}, {DBEdit3, b_empenho}, {DBEdit4, btn_historico}}) {
        auto* f3 = TeclaF3(e);
        // The capture copies the pointer under its own name, because before C++20 a lambda could
        // not capture a structured binding directly.
        connect(f3, &QAction::triggered, b, [b = b] {
            if (b->isEnabled())
                b->Click();
        });
    }
    // These handlers are also called directly by the search buttons, and DBEdit2Exit by
    // DetailShow, so they work from the row's field values and not from the text being typed.
    LigaSaida(*this, DBEdit2, [this] { DBEdit2Exit(); });
    LigaSaida(*this, DBEdit3, [this] { DBEdit3Exit(); });
    LigaSaida(*this, DBEdit4, [this] { DBEdit4Exit(); });
}

bool TF_Titulo_Pagar_Detalhe_Custo::devolucao() const
{
    // Without a title window the answer is false, and the line is saved the ordinary way through
    // the base class.
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

QVariant TF_Titulo_Pagar_Detalhe_Custo::empresa() const
{
    // The company is that of the title row in the detail window, not a field of this line. Without
    // that table the value is null, which matches no row in the queries filtered by company.
    return m_detalhe->MainTable ? m_detalhe->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value() : QVariant();
}

// Gives the number of cost objects linked to the account last loaded, not a yes or no: 0 also when
// no account is loaded, 1 when the object can be filled in by itself, 2 or more when the user has
// to choose.
int TF_Titulo_Pagar_Detalhe_Custo::PossuiObjetoCusto() const
{
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
               ? Q_ContaContabil->FieldByName(QStringLiteral("possui_objeto_custo")).AsInteger()
               : 0;
}

void TF_Titulo_Pagar_Detalhe_Custo::DetailShow()
{
    TF_DetailGrid2::DetailShow();
    // The list holds plain QObject pointers, which have no setEnabled, so the state is set through
    // the property name.
    for (QObject* o : std::initializer_list<QObject*>{B_Grava, Grava1})
        o->setProperty("enabled", true);
    for (QObject* o : std::initializer_list<QObject*>{B_Novo, Novo1})
        o->setProperty("enabled", !devolucao());
    // Has to be read before DBEdit2Exit and the test on the line's state below, since both depend
    // on it.
    plano_contas_unificado = ValorConfig(QStringLiteral("plano_contas_unificado")).toInt();
    Query& linha = *MainTable;
    // On a line whose ORIGEM is 'A', the cost object and the commitment are locked together with
    // their search buttons; the other edits are not touched here.
    const bool livre = linha.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, b_objeto, b_empenho})
        w->setEnabled(livre);
    // A new line has no codes to look up yet. For an existing line, DBEdit2Exit checks the cost
    // object again and fills the account label.
    if (linha.State() == dsInsert)
        L_Conta_Contabil->clear();
    else
        DBEdit2Exit();
    // DBEdit2Exit loads the account only when the cost object is filled and editable, so this call
    // also covers a line without an object and sets the lock on its edit.
    if (linha.State() == dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    const bool unificado = plano_contas_unificado == 1;
    Label3->setText(unificado ? s("Conta Contábil") : s("Empenho"));
    // The label shows the account derived from the commitment; with the unified plan the code in
    // DBEdit3 already is the account.
    L_Conta_Contabil->setVisible(!unificado);
    Query parametro(&DataBase());
    parametro.SQL.setText(QStringLiteral("SELECT VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = :NOME"));
    parametro.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("p$_visualiza_historico_titulo_pagar"));
    parametro.Open();
    // A missing parameter row counts as off, the same as any value other than 1.
    Panelhistorico->setVisible(!parametro.IsEmpty() && parametro.Fields(0).AsInteger() == 1);
    m_detalhe->Q_Total_CustoAfterOpen();
}

// Loads the account with this number and fits the line's cost object to it. With a cost centre and
// exactly one linked object, that object is filled in and locked. With a cost centre and none or
// several, say 3, the object is left for the user to enter. Without an account or a cost centre,
// the object is cleared and locked.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigo_empenho)
{
    Query& linha = *MainTable;
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empenho")).setValue(codigo_empenho);
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa());
    Q_ContaContabil->Open();
    // The branches below write to fields, which needs an editable row. A browsed line therefore
    // ends up in edit state even when the branch taken changes nothing.
    if (linha.State() != dsEdit && linha.State() != dsInsert)
        linha.Edit();
    const bool temConta = !Q_ContaContabil->IsEmpty();
    const bool centroCusto = temConta && Q_ContaContabil->FieldByName(QStringLiteral("possui_centro_custo")).AsInteger() != 0;
    const auto trava = [this](bool livre) {
        HabilitaEdicao(DBEdit2, livre);
        b_objeto->setEnabled(livre);
    };
    if (centroCusto && PossuiObjetoCusto() == 1) {
        // The query returns this code only when the count of linked objects is 1; for other counts
        // its DECODE gives null.
        linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            .setValue(Q_ContaContabil->FieldByName(QStringLiteral("codigo_objeto_custo")).Value());
        linha.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
            .setValue(Q_ContaContabil->FieldByName(QStringLiteral("descricao")).Value());
        trava(false);
    } else if (centroCusto) {
        // A line with ORIGEM 'A' was locked by DetailShow and must not be unlocked by its account.
        if (linha.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("A"))
            trava(true);
    } else {
        // Reached both when no account was found and when the account has no cost centre. Code and
        // description are cleared together so that neither stays behind alone.
        linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
        linha.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Clear();
        trava(false);
    }
}

QString TF_Titulo_Pagar_Detalhe_Custo::sqlObjetos() const
{
    // In unified mode the result depends on the loaded account, so verifica_conta_contabil has to
    // run first, as both callers do. An account with 3 linked objects limits the choice to those
    // 3; one with none adds no condition, and the user's active objects are all accepted.
    QString sql = s(kSqlObjetosUsuario);
    if (plano_contas_unificado != 1)
        sql += s(kObjetosDoEmpenho);
    else if (PossuiObjetoCusto() > 1)
        sql += s(kObjetosDaConta);
    return sql;
}

QString TF_Titulo_Pagar_Detalhe_Custo::sqlEmpenhos() const
{
    // Both texts return the description first and the code second, so the callers can use either
    // one without knowing the mode.
    return s(plano_contas_unificado == 1 ? kSqlEmpenhosUnificado : kSqlEmpenhosSeparado);
}

bool TF_Titulo_Pagar_Detalhe_Custo::objetoHabilitado() const
{
    // Either state counts as locked: DetailShow disables the edit directly, while
    // verifica_conta_contabil goes through HabilitaEdicao.
    return DBEdit2->isEnabled() && !DBEdit2->isReadOnly();
}

QVariant TF_Titulo_Pagar_Detalhe_Custo::pesquisaNaLinha(const QString& sql, int resultado, const QVariantMap& valores,
                                                        const QString& campo, QVariant* terceiraColuna)
{
    // Stays in scope to the end of the method, so that a dialog it may own is still alive when
    // Results is read.
    std::unique_ptr<TF_PesquisaGlobal> propria;
    TF_PesquisaGlobal* dialogo = &PreparaPesquisaSql(this, propria, sql, resultado, true);
    liga(dialogo->Query, valores);
    const QVariant escolhido = dialogo->Open();
    // A null choice returns before the row is touched, and the callers then skip their exit
    // handlers.
    if (escolhido.isNull())
        return {};
    GravaEscolha(*MainTable, campo, escolhido);
    // Results counts columns from 1, as resultado does, so 3 is the third column of the SELECT.
    if (terceiraColuna)
        *terceiraColuna = dialogo->Results(3);
    return escolhido;
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick()
{
    Query& linha = *MainTable;
    // The account is loaded again for the commitment now in the row, because both sqlObjetos and
    // the account code bound below read Q_ContaContabil.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    const QVariantMap valores{{QStringLiteral("USUARIO"), UsuarioBanco()},
                              {QStringLiteral("CODIGO_EMPENHO"), linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value()},
                              {QStringLiteral("CODIGO_EMPRESA"), empresa()},
                              {QStringLiteral("CODIGO_CONTA_CONTABIL"),
                               Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                                   ? Q_ContaContabil->FieldByName(QStringLiteral("codigo_conta_contabil")).Value()
                                   : QVariant()}};
    // The exit handler runs only after a choice; it checks the new code and fills the description
    // just as for a typed one.
    if (!pesquisaNaLinha(sqlObjetos() + QStringLiteral("AND O.DESCRICAO LIKE :WordSearch ORDER BY O.DESCRICAO"), 2, valores,
                         QStringLiteral("CODIGO_OBJETO_CUSTO"))
             .isNull())
        DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick()
{
    if (!pesquisaNaLinha(sqlEmpenhos() + QStringLiteral("AND E.DESCRICAO LIKE :WordSearch ORDER BY 1"), 2,
                         {{QStringLiteral("USUARIO"), UsuarioBanco()}, {QStringLiteral("CODIGO_EMPRESA"), empresa()}},
                         QStringLiteral("CODIGO_EMPENHO"))
             .isNull())
        DBEdit3Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick()
{
    QVariant id;
    // The code is the first column here, not the second as in the other two searches. ID_HISTORICO
    // comes third so that it can be fetched through id.
    if (pesquisaNaLinha(QStringLiteral("SELECT H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\", "
                                       "H.ID_HISTORICO FROM KORVA_FIS.HISTORICO H "
                                       "WHERE H.DESCRICAO LIKE :WordSearch ORDER BY H.DESCRICAO"),
                        1, {}, QStringLiteral("CODIGO_HISTORICO"), &id)
            .isNull())
        return;
    MainTable->FieldByName(QStringLiteral("ID_HISTORICO")).setValue(id);
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::atualizaContaContabil()
{
    Query& linha = *MainTable;
    Query conta(&DataBase());
    conta.SQL.setText(s(kSqlContaDoEmpenho));
    conta.ParamByName(QStringLiteral("CODIGO_EMPENHO")).setValue(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    conta.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    conta.ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
        .setValue(linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
    conta.Open();
    // An empty result blanks the label, so the account of an earlier commitment does not stay on
    // screen.
    L_Conta_Contabil->setText(conta.IsEmpty() ? QString() : conta.Fields(0).AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit()
{
    Query& linha = *MainTable;
    const Field& objeto = linha.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // A locked or empty object has nothing to check, but the label is still refreshed, because the
    // account also depends on the commitment.
    if (!objetoHabilitado() || objeto.IsNull()) {
        atualizaContaContabil();
        return;
    }
    // Has to come before sqlObjetos, which reads the account's object count, and before the
    // parameters are bound, since this call may replace the object's code in the row.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    Query q(&DataBase());
    q.SQL.setText(sqlObjetos() + QStringLiteral("AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"));
    liga(q, {{QStringLiteral("USUARIO"), UsuarioBanco()},
             {QStringLiteral("CODIGO_EMPENHO"), linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value()},
             {QStringLiteral("CODIGO_EMPRESA"), empresa()},
             {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto.Value()},
             {QStringLiteral("CODIGO_CONTA_CONTABIL"),
              Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                  ? Q_ContaContabil->FieldByName(QStringLiteral("codigo_conta_contabil")).Value()
                  : QVariant()}});
    q.Open();
    // The query cannot tell a code that does not exist from one that is inactive or not permitted,
    // so one message names the possible causes.
    if (q.IsEmpty()) {
        MessageDlg(plano_contas_unificado == 1
                       ? s("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                           "estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                       : s("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                           "estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
                   DialogKind::Warning, {DialogButton::Ok});
        DBEdit2->setFocus();
        // Abort leaves the method, so the code below can count on q having a row.
        Abort();
    }
    if (linha.State() == dsBrowse)
        linha.Edit();
    linha.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).setValue(q.Fields(0).Value());
    atualizaContaContabil();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit()
{
    Query& linha = *MainTable;
    const Field& empenho = linha.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    // A disabled edit belongs to a line whose commitment cannot be changed here, so its code is
    // not checked again.
    if (!DBEdit3->isEnabled() || empenho.IsNull())
        return;
    // Adjusts the cost object to the newly entered account: it may be filled in, cleared or opened
    // for typing before the code itself is checked.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho.Value());
    Query q(&DataBase());
    q.SQL.setText(sqlEmpenhos() + QStringLiteral("AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    liga(q, {{QStringLiteral("USUARIO"), UsuarioBanco()},
             {QStringLiteral("CODIGO_EMPRESA"), empresa()},
             {QStringLiteral("CODIGO_EMPENHO"), empenho.Value()}});
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(plano_contas_unificado == 1
                       ? s("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                           "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                       : s("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                           "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                   DialogKind::Warning, {DialogButton::Ok});
        DBEdit3->setFocus();
        Abort();
    }
    if (linha.State() == dsBrowse)
        linha.Edit();
    // Puts the code before the name: code 3102 with the description Fretes gives "(3102) Fretes".
    linha.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .setAsString(u'(' + q.Fields(1).AsString().trimmed() + QStringLiteral(") ") + q.Fields(0).AsString().trimmed());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit()
{
    Query& linha = *MainTable;
    // Passing through the edit of a browsed line must not start an edit, so the description is
    // refreshed only while the line is already being changed.
    if (linha.State() != dsEdit && linha.State() != dsInsert)
        return;
    const QVariant codigo = linha.FieldByName(QStringLiteral("CODIGO_HISTORICO")).Value();
    // A null code clears the description without a lookup, so no text of the previous code
    // remains.
    linha.FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        .setValue(codigo.isNull() ? QVariant()
                                  : BuscaValor(QStringLiteral("KORVA_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick()
{
    Query& linha = *MainTable;
    // Checked ahead of both ways of saving, so a line without a commitment is stored by neither.
    // The dialog stays open, with the focus on the commitment when its edit is enabled.
    if (linha.FieldByName(QStringLiteral("CODIGO_EMPENHO")).IsNull()) {
        MessageDlg(s("Cadastre um empenho válido!"), DialogKind::Information, {DialogButton::Ok});
        if (DBEdit3->isEnabled())
            DBEdit3->setFocus();
        return;
    }
    if (!devolucao()) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    // Merchandise-return mode: the line is stored without a transaction of this dialog.
    try {
        // The order matters: Post closes the edit into the cached updates, ApplyUpdates sends them
        // to the database, and CommitUpdates then drops them from the cache. If sending fails, the
        // change is still pending.
        linha.Post();
        linha.ApplyUpdates();
        linha.CommitUpdates();
    } catch (...) {
        // Puts the line back in edit state so that the user can correct it and save again. When
        // Post itself failed, the row may still be in edit or insert state and is left so. The
        // rethrow skips close(), which keeps the dialog open.
        if (linha.State() != dsEdit && linha.State() != dsInsert)
            linha.Edit();
        throw;
    }
    close();
}

void TF_Titulo_Pagar_Detalhe_Custo::closeEvent(QCloseEvent* event)
{
    Query* linha = MainTable;
    if (devolucao()) {
        // This mode asks and saves here itself. Answering No skips the saving and lets the closing
        // go on.
        if (linha && (linha->UpdatesPending() || RegistroAlterado(linha))
            && MessageDlg(s("Dados alterados. Deseja gravar o registro?"), DialogKind::Confirmation,
                          {DialogButton::Yes, DialogButton::No})
                   == DialogButton::Yes
            && !executaOuFica(event, [linha] {
                   linha->Post();
                   linha->ApplyUpdates();
                   linha->CommitUpdates();
               }))
            return;
        // Calls Form's handler directly, passing over the one in TF_DetailGrid2, which serves the
        // ordinary mode only.
        Form::closeEvent(event);
    } else {
        TF_DetailGrid2::closeEvent(event);
    }
    // The distribution total is reloaded only when the dialog really closes; a refused close
    // leaves the line still being edited.
    if (event->isAccepted())
        m_detalhe->ReabreTotalCusto();
}
