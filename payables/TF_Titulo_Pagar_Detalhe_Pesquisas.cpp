// The code fields of the payable-title detail window: their searches (F3 in the field) and what
// leaving them checks and completes.
#include "payables/PesquisaSql.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/search/TF_PesquisaGlobal5.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Errors.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/DBText.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using ControlesTituloPagar::s;

namespace {

// Filtered searches: the statement runs inside the dialog's frame with its search bar.
constexpr auto kSqlEmpresas =
    "SELECT /*PRG #4044*/ E.codigo_empresa \"Código Empresa\", E.razao_social \"Razão Social\" "
    "FROM KORVA_FIS.EMPRESA E WHERE E.codigo_empresa IN (SELECT P.codigo_empresa FROM KORVA.EMPRESAS_PERMITIDAS P)";
// The name comes first and the code second, hence the result 2 in b_FornecedorClick. Only
// suppliers in situation A whose entity is in V_ENTIDADE are offered.
constexpr auto kSqlFornecedores =
    "SELECT /*PRG #4044*/ F.razao_social \"Nome\", F.codigo_fornecedor \"Código\", F.cgc \"CNPJ\", "
    "F.nome_fantasia \"Nome Fantasia\" FROM KORVA_MAT.FORNECEDOR F WHERE F.situacao = 'A' "
    "AND F.id_entidade IN (SELECT V.id_entidade FROM KORVA_VEN.V_ENTIDADE V)";
// The supplier shown is the contract's own, else the one its type names for titles.
constexpr auto kSqlContratos =
    "SELECT /*PRG #4044*/ C.codigo_empresa \"Empresa\", C.id_contrato \"Contrato\", F.razao_social \"Fornecedor\", "
    "C.data \"Emissão\", C.data_vencimento \"Vencimento\", C.valor \"Valor\" "
    "FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO TC, KORVA_MAT.FORNECEDOR F "
    "WHERE TC.id_tipo_contrato = C.id_tipo_contrato AND TC.tipo IN ('FO', 'DP', 'CG') "
    "AND (C.codigo_fornecedor = :CODIGO_FORNECEDOR OR C.codigo_fornecedor IS NULL) "
    "AND F.codigo_fornecedor = NVL(C.codigo_fornecedor, TC.codigo_fornecedor_tit) ORDER BY C.id_contrato";
// An enrolment has no company of its own in this statement: it is reached through the grade and
// its course, and only courses of the title's company count.
constexpr auto kSqlMatriculas =
    "SELECT /*PRG #4044*/ M.Id_Matricula \"Matricula\", M.ano \"Ano\", M.id_pessoa_matriculada \"Código\", "
    "P.Nome \"Aluno\", M.Situacao \"Situação\" "
    "FROM korva_acad.matricula M, korva_acad.pessoa P, korva_acad.serie S, korva_acad.curso C "
    "WHERE P.id_pessoa = M.id_pessoa_matriculada AND S.id_serie = M.id_serie AND C.id_curso = S.id_curso "
    "AND C.codigo_empresa = :CODIGO_EMPRESA ORDER BY P.Nome, M.ano";
// The supplier table is used twice: F2 is the title's supplier, who holds the account entry, and F
// is the favoured party that entry names. A party named in two accounts therefore appears in two
// rows with the same code.
constexpr auto kSqlFavorecidos =
    "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
    "CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", "
    "F.CGC \"CNPJ\" FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2 "
    "WHERE F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE "
    "AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
constexpr auto kSqlTabelasRateio =
    "SELECT /*PRG #4044*/ T.id_tabela_rateio \"Tabela\", T.descricao \"Descrição\" FROM KORVA_GER.TABELA_RATEIO T";
// Searches whose caller writes the whole statement.
constexpr auto kSqlEspecies =
    "SELECT /*PRG #4044*/ E.descricao \"Descrição\", E.codigo_especie \"Código\" FROM KORVA_FIN.ESPECIE_TITULO E "
    "WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.id_especie_titulo = "
    "E.sequencial_especie_titulo AND U.usuario = UPPER(TRIM(:USUARIO))) ORDER BY E.descricao";
// The :WordSearch parameter is why b_BancoClick passes true for palavras, while the species and
// index searches, which have none, pass false.
constexpr auto kSqlBancos =
    "SELECT /*PRG #4044*/ B.Nome \"Banco\", B.Codigo_Banco \"Código\" FROM KORVA_FIN.BANCO B "
    "WHERE UPPER(B.Nome) LIKE :WordSearch";
constexpr auto kSqlIndices =
    "SELECT /*PRG #4044*/ I.descricao \"Descricao\", I.codigo_indice \"Código\" FROM KORVA_FIN.INDICE I";

// Applies the same user restriction as kSqlEspecies, so a typed code is held to the same list as a
// searched one.
constexpr auto kSqlDescricaoEspecie =
    "SELECT /*PRG #4044*/ E.DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO E WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE "
    "AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = "
    "E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = UPPER(TRIM(:USUARIO)))";
// Repeats the supplier and type conditions of kSqlContratos for a single contract. A contract with
// no supplier of its own is accepted for any supplier; the two statements must change together.
constexpr auto kSqlContratoDoFornecedor =
    "SELECT /*PRG #4044*/ COUNT(*) FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO TC "
    "WHERE C.ID_CONTRATO = :ID_CONTRATO AND TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO "
    "AND TC.TIPO IN ('FO', 'DP', 'CG') AND (C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR C.CODIGO_FORNECEDOR IS NULL)";
constexpr auto kSqlEmpresaPermitida =
    "SELECT /*PRG #4044*/ COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
// J gives the CNPJ mask and any other value gives the CPF mask.
constexpr auto kSqlMascara =
    "SELECT /*PRG #4044*/ DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, MASCARA_CPF) MASCARA FROM KORVA.CONFIG_KORVA";

bool editando(const Query* t)
{
    return t && (t->State() == dsEdit || t->State() == dsInsert);
}

void foca(QWidget* w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

// resultado is the position, counted from 1, of the column whose value is returned: 1 for the
// companies, where the code comes first, and 2 for the suppliers, where it follows the name.
// Reordering a statement's columns means changing the number in its caller.
QVariant pesquisaFiltrada(QWidget* dono, const QString& sql, int resultado, int filtro, int operador,
                          const QVariantMap& parametros = {})
{
    // The shared dialog is used when there is one. Otherwise a dialog is made for this search
    // alone, and the unique_ptr destroys it on return, after the chosen value has been taken.
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5();
    std::unique_ptr<TF_PesquisaGlobal5> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal5>(dono);
        dialogo = proprio.get();
    }
    return dialogo->Open(sql, resultado, filtro, operador, pgWordSearch, {}, parametros);
}

QVariant pesquisaPalavras(QWidget* dono, const QString& sql, int resultado, bool palavras,
                          const QVariantMap& parametros = {})
{
    return PesquisaSql(dono, sql, resultado, palavras, parametros);
}

} // namespace

// Connects the buttons, F3 and the exits of the code fields. It must run once, after the controls
// exist: a second run would connect everything again, and one click would open its search twice.
void TF_Titulo_Pagar_Detalhe::ligaPesquisas()
{
    Q_Aux = consulta("Q_Aux", s(kSqlMascara));
    // This table ties a field to its button for F3, and the next one ties the button to its
    // method. A new searchable field needs an entry in both.
    const std::pair<QWidget*, SpeedButton*> pares[] = {
        {DBEdit20, b_Empresa}, {DBEdit13, B_Local},        {DBEdit15, B_Especie},     {DBEdit2, b_Fornecedor},
        {DBEdit10, b_Banco},   {DBEdit4, b_indice},        {DBEdit18, B_Contrato},    {dbdtDocumento, b_Matricula},
        {edtFavorecido, btnFavorecido}, {Edit2, SpeedButton4}};
    const std::pair<SpeedButton*, void (TF_Titulo_Pagar_Detalhe::*)()> cliques[] = {
        {b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick},       {B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick},
        {B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick},       {b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick},
        {b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick},           {b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick},
        {B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick},     {b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick},
        {btnFavorecido, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick}, {SpeedButton4, &TF_Titulo_Pagar_Detalhe::SpeedButton4Click}};
    for (const auto& [botao, clique] : cliques)
        connect(botao, &SpeedButton::clicked, this, guarded(this, clique));
    // F3 in a field runs its search; a disabled button (a locked field) runs nothing.
    for (const auto& [campo, botao] : pares) {
        auto* f3 = TeclaF3(campo);
        // F3 presses the button instead of calling the method, so both ways share one handler. The
        // pointer is copied into b because a structured binding cannot be captured by name before
        // C++20.
        connect(f3, &QAction::triggered, botao, [b = botao] {
            if (b->isEnabled())
                b->Click();
        });
    }
    // The tests made here are what lets the exit methods use *MainTable without checking it.
    const auto liga = [this](QWidget* w, void (TF_Titulo_Pagar_Detalhe::*saida)()) {
        // A focus lost while the window closes or goes away is no exit of the user's.
        LigaSaida(*this, w, [this, saida] {
            if (isVisible() && MainTable && MainTable->Active())
                (this->*saida)();
        });
    };
    liga(DBEdit20, &TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    liga(DBEdit13, &TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    liga(DBEdit15, &TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
    liga(DBEdit10, &TF_Titulo_Pagar_Detalhe::DBEdit10Exit);
    liga(DBEdit18, &TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
    liga(DBDateEdit2, &TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit);
    // Edit2 is handled apart, because its exit only fills a label and needs no open title.
    // editingFinished comes on Enter as well as on loss of focus.
    connect(Edit2, &QLineEdit::editingFinished, this, guarded(this, &TF_Titulo_Pagar_Detalhe::Edit2Exit));
    // The rules for a stand-alone title are applied again on a change of tab, and the favoured
    // party's mask is fetched only when its tab is the one opened. Changes made while the window
    // is hidden are ignored.
    connect(PageControl1, &PageControl::Change, this, guarded([this] {
        if (!isVisible())
            return;
        desabilita_origem_avulso();
        if (PageControl1->ActivePage() == tbFavorecido)
            tbFavorecidoShow();
    }));
}

// --- Searches -------------------------------------------------------------------------------

namespace {
// The chosen value into the title's field, the title put into edit first.
void escreve(Query& t, const char* campo, const QVariant& valor)
{
    // A title already in edit or insert stays in that state. The exit methods called after a
    // search rely on this, since several of them do nothing unless the title is being edited.
    if (!editando(&t))
        t.Edit();
    t.FieldByName(QLatin1String(campo)).setValue(valor);
}
} // namespace

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick()
{
    DBEdit20->setFocus();
    const QVariant v = pesquisaFiltrada(this, s(kSqlEmpresas), 1, 2, 1);
    // A cancelled search returns here, before escreve, so it does not put the title into edit.
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_EMPRESA", v);
    // Called directly so that a chosen company passes the same permission check as a typed one and
    // gets its name filled in. The other searches that end in an exit method follow the same
    // order: value first, exit after.
    DBEdit20Exit();
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick()
{
    DBEdit13->setFocus();
    const QVariant v = pesquisaFiltrada(this, s(kSqlEmpresas), 1, 2, 1);
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_EMPRESA_LOCAL", v);
    DBEdit13Exit();
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick()
{
    DBEdit15->setFocus();
    // The list is limited to the species granted to the database user, the same test that
    // DBEdit15Exit makes on the code.
    const QVariant v = pesquisaPalavras(this, s(kSqlEspecies), 2, false, {{QStringLiteral("USUARIO"), UsuarioBanco()}});
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_ESPECIE", v);
    DBEdit15Exit();
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick()
{
    DBEdit2->setFocus();
    const QVariant v = pesquisaFiltrada(this, s(kSqlFornecedores), 2, 1, 1);
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_FORNECEDOR", v);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick()
{
    DBEdit10->setFocus();
    const QVariant v = pesquisaPalavras(this, s(kSqlBancos), 2, true);
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_BANCO", v);
    DBEdit10Exit();
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick()
{
    DBEdit4->setFocus();
    const QVariant v = pesquisaPalavras(this, s(kSqlIndices), 2, false);
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_INDICE", v);
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick()
{
    DBEdit18->setFocus();
    // With no supplier on the title, the comparison with a null parameter matches nothing, and
    // only contracts without a supplier of their own are listed.
    const QVariant v = pesquisaFiltrada(this, s(kSqlContratos), 2, 1, 1,
                                        {{QStringLiteral("CODIGO_FORNECEDOR"),
                                          MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value()}});
    // No exit method is called here, because the list already applies the conditions that
    // DBEdit18Exit checks.
    if (!v.isNull())
        escreve(*MainTable, "ID_CONTRATO", v);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick()
{
    dbdtDocumento->setFocus();
    // Only enrolments of the title's company are listed, so the company has to be filled in first.
    const QVariant v = pesquisaFiltrada(this, s(kSqlMatriculas), 1, 1, 1,
                                        {{QStringLiteral("CODIGO_EMPRESA"),
                                          MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    // The enrolment number is stored as text in DOCUMENTO.
    if (!v.isNull())
        escreve(*MainTable, "DOCUMENTO", v.toString());
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick()
{
    edtFavorecido->setFocus();
    const Field& fornecedor = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    // The accounts are found through the title's supplier, so without one the search could only
    // come back empty; the user is told what to fill in instead.
    if (fornecedor.IsNull()) {
        MessageDlg(s("Informe o Fornecedor!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    const QVariant v =
        pesquisaFiltrada(this, s(kSqlFavorecidos), 1, 2, 3, {{QStringLiteral("CODIGO_FORNECEDOR"), fornecedor.Value()}});
    if (v.isNull())
        return;
    escreve(*MainTable, "CODIGO_FAVORECIDO", v);
    edtFavorecidoExit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click()
{
    Edit2->setFocus();
    const QVariant v = pesquisaFiltrada(this, s(kSqlTabelasRateio), 1, 2, 1);
    if (v.isNull())
        return;
    // Edit2 is not bound to the title, so the code goes into the edit itself. setText does not
    // emit editingFinished, which is why Edit2Exit is called by hand.
    Edit2->setText(v.toString());
    Edit2Exit();
}

// --- Exits ----------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle)
{
    Query q(&DataBase());
    q.SQL.setText(s(kSqlEmpresaPermitida));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.Open();
    // COUNT(*) gives one row even when nothing matches, so the first field can be read without
    // testing for an empty result.
    if (q.Fields(0).AsInteger() == 0) {
        // The focus moves before the throw, because nothing after it runs; the exception also
        // stops the calling exit method before it fills in a name.
        foca(controle);
        throw KorvaError(s("Empresa não permitida!"));
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit()
{
    Query& t = *MainTable;
    const Field& empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // An empty code is not an error here, and a title only being looked at is neither checked nor
    // written.
    if (empresa.AsString().isEmpty() || !editando(&t))
        return;
    // The permission check comes first, so a refused company changes neither the local company nor
    // the name.
    VerificaEmpresaPermitida(empresa.Value(), DBEdit20);
    // The suggested local company depends on CODIGO_EMPRESA, so it is worked out again once the
    // new company has been accepted.
    SugereLocalCobranca();
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
        .setValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                             QStringLiteral("CODIGO_EMPRESA"), QString(), empresa.Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit()
{
    Query& t = *MainTable;
    const Field& local = t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    if (local.AsString().isEmpty() || !editando(&t))
        return;
    // The local company has to be permitted to the user as well, by the same test as the title's
    // own company.
    VerificaEmpresaPermitida(local.Value(), DBEdit13);
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))
        .setValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("Razao_social"),
                             QStringLiteral("CODIGO_EMPRESA"), QString(), local.Value()));
}

// Unlike the company and bank exits, an empty code is refused here too: descricao then stays empty
// and takes the same path as a species the user may not use.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    Field& especie = t.FieldByName(QStringLiteral("CODIGO_ESPECIE"));
    QString descricao;
    if (!especie.AsString().isEmpty()) {
        Query q(&DataBase());
        q.SQL.setText(s(kSqlDescricaoEspecie));
        q.ParamByName(QStringLiteral("CODIGO_ESPECIE")).setAsString(especie.AsString());
        q.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
        q.Open();
        if (!q.IsEmpty())
            descricao = q.Fields(0).AsString();
    }
    // An unknown code, one not granted to the user and one without a description all end here,
    // with a single message for the three.
    if (descricao.isEmpty()) {
        MessageDlg(s("Espécie de título não permitida para o usuário! Por favor, verifique!"), DialogKind::Information,
                   {DialogButton::Ok});
        // Code and description are cleared together before Abort ends the method, so the refused
        // code does not stay in the title.
        especie.Clear();
        t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).Clear();
        ::Abort();
    }
    t.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).setAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit()
{
    Query& t = *MainTable;
    const Field& banco = t.FieldByName(QStringLiteral("CODIGO_BANCO"));
    if (banco.AsString().isEmpty() || !editando(&t))
        return;
    t.FieldByName(QStringLiteral("NOME_BANCO"))
        .setValue(BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("Nome"), QStringLiteral("CODIGO_BANCO"),
                             QString(), banco.Value()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit()
{
    Query& t = *MainTable;
    const Field& contrato = t.FieldByName(QStringLiteral("ID_CONTRATO"));
    // Only a title of origin T with a contract filled in is checked. There is no test for edit
    // state, as this method writes nothing.
    if (t.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("T") || contrato.AsString().isEmpty())
        return;
    Query q(&DataBase());
    q.SQL.setText(s(kSqlContratoDoFornecedor));
    q.ParamByName(QStringLiteral("ID_CONTRATO")).setValue(contrato.Value());
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    q.Open();
    // A contract of supplier 7 counts 1 for a title of supplier 7 and 0 for one of supplier 8; a
    // contract with no supplier counts 1 for both. A count of 0 warns, returns the focus to the
    // contract and aborts.
    if (q.Fields(0).AsInteger() == 0) {
        MessageDlg(s("Este contrato não pertence a este fornecedor !"), DialogKind::Warning, {DialogButton::Ok});
        foca(DBEdit18);
        ::Abort();
    }
}

// Copies the original due date into an empty due date. Once that is filled, a later change of the
// original leaves it alone. Nothing is copied either while DBDateEdit3 is disabled or hidden.
void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit()
{
    Query& t = *MainTable;
    Field& vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    const Field& original = t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    // A due date already given is kept; a title only looked at is never written.
    if (!DBDateEdit3->isEnabled() || !DBDateEdit3->isVisibleTo(this) || !vencimento.IsNull() || original.IsNull()
        || !editando(&t))
        return;
    vencimento.setValue(original.Value());
}

void TF_Titulo_Pagar_Detalhe::Edit2Exit()
{
    const QString tabela = Edit2->text().trimmed();
    // An empty code blanks the label without a lookup, so the description of the previous table
    // does not remain.
    Label44->setText(tabela.isEmpty() ? QString()
                                      : BuscaValor(QStringLiteral("KORVA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                                   QStringLiteral("ID_TABELA_RATEIO"), QString(), tabela)
                                            .toString());
}

void TF_Titulo_Pagar_Detalhe::MascaraFavorecido(const QString& tipoPessoa)
{
    // Anything but J, an empty type included, is treated as a natural person: the label reads CPF
    // and the query receives F.
    const bool juridica = tipoPessoa == QLatin1String("J");
    lblCNPJ->setText(juridica ? s("CNPJ") : s("CPF"));
    // The query is closed before its parameter changes and opened again, so the mask belongs to
    // the type just given and not to the previous one.
    Q_Aux->Close();
    Q_Aux->ParamByName(QStringLiteral("TIPO_ENTIDADE")).setAsString(juridica ? QStringLiteral("J") : QStringLiteral("F"));
    Q_Aux->Open();
    // Without a configuration row the mask is empty, and that also replaces any mask the field had
    // before.
    const QString mascara = Q_Aux->IsEmpty() ? QString() : Q_Aux->FieldByName(QStringLiteral("MASCARA")).AsString();
    Q_Aux->Close();
    if (MainTable && MainTable->Active()) {
        Field& cgc = MainTable->FieldByName(QStringLiteral("CGC_FAVORECIDO"));
        cgc.EditMask = mascara;
        // The shown CNPJ or CPF follows its new mask at once.
        DBTextCGCFavorecido->setText(cgc.DisplayText());
    }
}

void TF_Titulo_Pagar_Detalhe::tbFavorecidoShow()
{
    // The type is read each time the tab is opened, so a favoured party changed in the meantime
    // gets the right label and mask.
    if (MainTable && MainTable->Active())
        MascaraFavorecido(MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString());
}
