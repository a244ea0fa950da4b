// The detail window's cost distribution tab (lines, totals, the line checks, the distribution
// check) and its installment button.
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ControlesTituloPagar.h"
#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

using namespace ControlesTituloPagar;

namespace {
// The outer joins keep a line that has no cost object or no accounting history, while the plain
// join on EMPENHO drops a line whose commitment code has no record there. The DECODE leaves the
// object's description null when there is no object, instead of showing empty brackets.
constexpr auto kSqlCusto =
    "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_OBJETO_CUSTO, C.VALOR, "
    "C.CODIGO_EMPENHO, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO, "
    "DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO)) "
    "DESCRICAO_OBJETO_CUSTO, '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO, "
    "H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO "
    "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_GER.EMPENHO E, KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.HISTORICO H "
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO "
    "AND O.CODIGO_OBJETO_CUSTO (+) = C.CODIGO_OBJETO_CUSTO AND H.ID_HISTORICO (+) = C.ID_HISTORICO "
    "ORDER BY C.CODIGO_OBJETO_CUSTO";
// An empty amount is stored as 0. ORIGEM is read by the select above but written neither here nor
// by the update below, so an edit in this tab leaves it as it was.
constexpr auto kSqlInsereCusto =
    "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, "
    "ID_CUSTO_TITULO_PAGAR, OBSERVACAO, ID_HISTORICO) VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, "
    ":CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR, :OBSERVACAO, :ID_HISTORICO)";
// The row is found by the OLD_ value of the key, the one it had when it was read, while the SET
// list writes the current one.
constexpr auto kSqlAlteraCusto =
    "UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, "
    "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = NVL(:VALOR, 0), "
    "ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR, OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO "
    "WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR";
constexpr auto kSqlExcluiCusto =
    "DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR";
// No row while the title has no line.
constexpr auto kSqlTotalCusto =
    "SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, MAX(T.VALOR) - SUM(C.VALOR) A_DISTRIBUIR "
    "FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_FIN.TITULO_PAGAR T "
    "WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR "
    "AND T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR GROUP BY T.SEQUENCIAL_TITULO_PAGAR";

// The user's cost objects reaching the commitment (any of them, or the line's own when given):
// through the company's commitment links, or in the unified chart through the objects listed for
// the account numbered by the commitment.
constexpr auto kSqlObjetoUsuarioSeparado =
    "SELECT COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC, KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO F "
    "WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO "
    "AND F.USERNAME = :USUARIO AND (:CODIGO_OBJETO_CUSTO IS NULL OR EC.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO)";
// Unlike its counterpart above, this statement has no :CODIGO_EMPRESA. Both are run with one
// parameter map, which works because valor skips names the statement lacks.
constexpr auto kSqlObjetoUsuarioUnificado =
    "SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O, KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, KORVA_RH.FUNCIONARIO F, "
    "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE O.ATIVO = 1 AND OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND F.ID_FUNCIONARIO = OCF.ID_FUNCIONARIO "
    "AND F.USERNAME = :USUARIO AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "AND CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND CC.CONTA = :CODIGO_EMPENHO "
    "AND (:CODIGO_OBJETO_CUSTO IS NULL OR O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO)";
// The NVL pair makes a line without cost object match a company link without one; a plain
// comparison of two nulls would match nothing and refuse such a line.
constexpr auto kSqlEmpenhoObjetoSeparado =
    "SELECT COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC, KORVA_GER.EMPENHO E "
    "WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "AND NVL(EC.CODIGO_OBJETO_CUSTO, 0) = NVL(:CODIGO_OBJETO_CUSTO, 0) AND E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO "
    "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1";
// There is no NVL here: a null cost object matches no row and counts 0, so an account with several
// listed objects needs one filled in.
constexpr auto kSqlEmpenhoObjetoUnificado =
    "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE CC.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL AND CC.CONTA = :CODIGO_EMPENHO "
    "AND X.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO";
constexpr auto kSqlGrupoEmpenho =
    "SELECT COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G "
    "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
    "AND G.TIPO IN ('D', 'I')";
// MAX without GROUP BY yields a row even when the company has no parameters, and NVL turns that
// case into 0, which means no minimum term.
constexpr auto kSqlPrazoLocal =
    "SELECT NVL(MAX(P.DIAS_MINIMO_VENCIMENTO), 0) FROM KORVA_FIN.PARAMETROS P "
    "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL";
// The -1 stands for a commitment without a term of its own. It has to differ from 0, because a
// stored 0 is a real setting that lifts the company's minimum.
constexpr auto kSqlPrazoEmpenho =
    "SELECT NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM KORVA_FIN.PARAMETROS P, KORVA_FIN.PARAMETROS_EMPENHO PE "
    "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PE.ID_PARAMETRO = P.ID_PARAMETRO "
    "AND PE.CODIGO_EMPENHO = :CODIGO_EMPENHO";
constexpr auto kSqlObjetoDaConta =
    "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_GER.OBJETO_CUSTO O "
    "WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL AND X.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
    "AND O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1";
// Besides an active commitment of an accepted group, the account must belong to the company, or to
// a company that has it as a branch in FILIAL, and POSSUI_FILHOS must return 0 for it.
constexpr auto kSqlContaValida =
    "SELECT COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
    "AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND CC.CONTA = E.CODIGO_EMPENHO "
    "AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN "
    "(SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
    "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";
// The count is 0 when either date is missing or the note came in before DATA_SISTEMA_CUSTO_NE; the
// title's lines then stay free to change.
constexpr auto kSqlNotaNoCusteio =
    "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA.CONFIG_KORVA K "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.ORIGEM = 'M' "
    "AND K.DATA_SISTEMA_CUSTO_NE IS NOT NULL AND N.DATA_ENTRADA IS NOT NULL "
    "AND N.DATA_ENTRADA >= K.DATA_SISTEMA_CUSTO_NE";

const char* const kCustoDaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

QVariant valor(const char* sql, const QVariantMap& parametros)
{
    Query q(&DataBase());
    q.SQL.setText(s(sql));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (q.Params.FindParam(it.key()))
            q.ParamByName(it.key()).setValue(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// Shows the reason and leaves through Abort, without returning. Called from a BeforePost or
// BeforeDelete handler, it keeps the post or delete from going on, so the checks that follow a
// call can assume the refused case is gone.
[[noreturn]] void recusa(const char* texto, DialogKind tipo)
{
    MessageDlg(s(texto), tipo, {DialogButton::Ok});
    Abort();
}

bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

const QString kMascaraRateio = QStringLiteral("##,###,###,##0.00");
} // namespace

// Sets up the tab once, after the page controls exist, since it uses the grid, the buttons and
// TabSheet2's layout. From here the dataset events drive the work: an insert fills the key and the
// default amount, a post passes the line checks, and a row move reopens the totals, whose own
// AfterOpen writes the labels here and in the line dialog. F_Custo has to exist before a line is
// posted, because the checks ask it about the ledger account.
void TF_Titulo_Pagar_Detalhe::ligaCustos()
{
    Query& c = *Q_Custo_Titulo_Pagar;
    c.SQL.setText(s(kSqlCusto));
    // With cached updates a posted or deleted line waits in the dataset until the updates are
    // applied through the three statements below. Queries that read CUSTO_TITULO_PAGAR directly,
    // such as the totals, see a change only after that.
    c.CachedUpdates = true;
    m_updCusto = std::make_unique<UpdateSQL>();
    // m_updCusto owns the object; the member set here and the dataset's UpdateObject only point to
    // it, so it must live as long as the dataset may still apply updates.
    Upd_Custo_Titulo_Pagar = m_updCusto.get();
    Upd_Custo_Titulo_Pagar->InsertSQL.setText(s(kSqlInsereCusto));
    Upd_Custo_Titulo_Pagar->ModifySQL.setText(s(kSqlAlteraCusto));
    Upd_Custo_Titulo_Pagar->DeleteSQL.setText(s(kSqlExcluiCusto));
    c.UpdateObject = Upd_Custo_Titulo_Pagar;
    c.AfterOpen = [](DataSet& d) { d.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("##,###,##0.00"); };
    c.AfterInsert = [this](DataSet&) { Q_Custo_Titulo_PagarAfterInsert(); };
    c.BeforePost = [this](DataSet&) { Q_Custo_Titulo_PagarBeforePost(); };
    c.AfterPost = [this](DataSet&) { GeraCustoTituloPagar(); };
    c.BeforeDelete = [this](DataSet&) { Q_Custo_Titulo_PagarBeforeDelete(); };
    c.AfterScroll = [this](DataSet&) { ReabreTotalCusto(); };
    Q_Total_Custo->SQL.setText(s(kSqlTotalCusto));
    Q_Total_Custo->AfterOpen = [this](DataSet&) { Q_Total_CustoAfterOpen(); };
    DS_Custo_Titulo_Pagar = DBGrid2->DataSource();
    DS_Total_Custo = new DataSource(Q_Total_Custo, this);

    lbValorTitulo = new QLabel;
    lbDistribuido = new QLabel;
    lbADistribuir = new QLabel;
    for (QLabel* l : {lbValorTitulo, lbDistribuido, lbADistribuir}) {
        l->setMinimumWidth(120);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }
    // The totals go under the buttons, before the distribution-table panel.
    auto* totais = linha({rotulo("Valor Título"), lbValorTitulo, rotulo("Distribuído"), lbDistribuido,
                          rotulo("A Distribuir"), lbADistribuir});
    // If Panel12 is not in this layout, indexOf gives -1 and insertWidget then puts the totals at
    // the end.
    if (auto* l = qobject_cast<QBoxLayout*>(TabSheet2->layout()))
        l->insertWidget(l->indexOf(Panel12), totais);

    connect(b_adiciona, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_adicionaClick));
    connect(b_modifica, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_modificaClick));
    connect(b_exclui, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_excluiClick));
    // A double click goes through the button, so it obeys the same enabled state and the same
    // guarded handler as a click on it.
    connect(DBGrid2, &DBGrid::DblClick, b_modifica, [b = b_modifica] {
        if (b->isEnabled())
            b->Click();
    });
    connect(b_parcela, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::b_parcelaClick));
    connect(SpeedButton5, &SpeedButton::clicked, this, guarded(this, &TF_Titulo_Pagar_Detalhe::SpeedButton5Click));
    // Entering the cost tab regenerates a goods-receipt title's lines.
    connect(PageControl1, &PageControl::Change, this, guarded([this] {
                if (PageControl1->ActivePage() == TabSheet2 && MainTable && MainTable->Active())
                    GeraCustoTituloPagar();
            }));
    F_Custo = new TF_Titulo_Pagar_Detalhe_Custo(this);
    // Merchandise-return mode shows the dialog without the base's operations that would set it.
    F_Custo->MainTable = Q_Custo_Titulo_Pagar;
    F_Parcelas = new TF_GerarParcelasContasPagar(this);
}

// Reads the chart setting before the lines open, because the line checks choose their statements
// and messages by it. Then it loads the lines of the current title and refreshes the totals.
void TF_Titulo_Pagar_Detalhe::AbreCustos()
{
    plano_contas_unificado = ValorConfig(QStringLiteral("plano_contas_unificado")).toInt();
    // The table panel and the grid caption follow the same setting in the show-time rules.
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                               : QVariant();
    Q_Custo_Titulo_Pagar->Close();
    // Without an open title the key is null, and a comparison with null matches no row, so the
    // lines open empty.
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->Open();
    ReabreTotalCusto();
}

// Closes the totals before binding the key, so that Open runs the query again and fires
// Q_Total_CustoAfterOpen, which refreshes the labels. Call it after a change to the stored lines
// or when another title is loaded.
void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto()
{
    Q_Total_Custo->Close();
    Q_Total_Custo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                                                   : QVariant());
    Q_Total_Custo->Open();
}

// Writes the three totals with the title's own MASCARA when that field exists and is filled, else
// with the default mask. The title value comes from the record on screen, while the remainder of a
// title with lines is worked out from the stored VALOR, so the two can disagree until the title is
// saved.
void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen()
{
    QString mascara;
    double valorTitulo = 0;
    if (MainTable && MainTable->Active()) {
        if (Field* m = MainTable->FindField(QStringLiteral("MASCARA")))
            mascara = m->AsString();
        valorTitulo = MainTable->FieldByName(QStringLiteral("VALOR")).AsFloat();
    }
    if (mascara.isEmpty())
        mascara = QStringLiteral("##,###,##0.00");
    const bool temLinhas = Q_Total_Custo->Active() && !Q_Total_Custo->IsEmpty();
    if (temLinhas) {
        Q_Total_Custo->FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).DisplayFormat = mascara;
        Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR")).DisplayFormat = mascara;
    }
    const QString distribuido =
        temLinhas ? Q_Total_Custo->FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).DisplayText() : QString();
    // A title without lines gives no totals row, so the whole value is still to distribute. A
    // title of 1000 shows a blank and 1000 without lines, and 600 and 400 once lines of 600 are
    // stored.
    const QString aDistribuir = temLinhas ? Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR")).DisplayText()
                                          : DisplayFormat::formatFloat(mascara, valorTitulo);
    lbValorTitulo->setText(DisplayFormat::formatFloat(mascara, valorTitulo));
    lbDistribuido->setText(distribuido);
    lbADistribuir->setText(aDistribuir);
    // F_Custo is created at the end of ligaCustos, hence the null check. The dialog repeats the
    // figures so they can be seen while a line is edited.
    if (F_Custo) {
        F_Custo->lbDistribuido->setText(distribuido);
        F_Custo->lbADistribuir->setText(aDistribuir);
    }
}

// Tells whether the title must be saved before work that relies on its stored VALOR, such as the
// totals or the server's split. A title being inserted, or one whose stored value is missing or
// null, counts as different. The comparison is exact, with no rounding.
bool TF_Titulo_Pagar_Detalhe::valorDiferenteDoGravado()
{
    Query& t = *MainTable;
    if (t.State() == dsInsert)
        return true;
    const QVariant gravado = valor("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                                   {{QStringLiteral("CHAVE"), t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}});
    return gravado.isNull() || gravado.toDouble() != t.FieldByName(QStringLiteral("VALOR")).AsFloat();
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick()
{
    if (!VerificaPermissaoDistribuicao(0))
        return;
    Query& t = *MainTable;
    const bool devolucao = registro() && registro()->utiliza_devolucao == 1;
    if (t.State() == dsInsert || t.State() == dsEdit || valorDiferenteDoGravado()) {
        // The title is saved before its line is inserted, because the line carries the title's key
        // and takes its default amount from the stored total.
        Gravar(t);
        if (devolucao) {
            // In return mode the line is inserted here and the dialog merely shown; otherwise
            // NovoRegistro of the dialog's base receives the dataset and runs the insertion.
            Q_Custo_Titulo_Pagar->Insert();
            F_Custo->ShowModal();
        } else {
            if (!editando(t))
                t.Edit();
            F_Custo->NovoRegistro(*Q_Custo_Titulo_Pagar);
        }
    }
    if (!editando(t))
        t.Edit();
    desabilita_origem_avulso();
}

// Fills the distribution from the table whose number is in Edit2: saves the title if needed, asks
// for confirmation, lets the server procedure write the lines, then reads them back.
void TF_Titulo_Pagar_Detalhe::SpeedButton5Click()
{
    Query& t = *MainTable;
    // The server splits the stored VALOR: a value still on screen is saved first.
    const bool emAberto = t.State() == dsEdit && t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
    if (t.State() == dsInsert || emAberto || valorDiferenteDoGravado()) {
        // valorDiferenteDoGravado can also be true while the title is only being browsed, so it is
        // put into edit mode before saving.
        if (!editando(t))
            t.Edit();
        if (modoDevolucao()) {
            Gravar(t);
        } else {
            Grava();
            t.Edit();
        }
    }
    const QString tabela = Edit2->text().trimmed();
    bool numero = false;
    const qint64 idTabela = tabela.toLongLong(&numero);
    // An empty or non-numeric table number ends the action without a message. A save made above
    // stays, as it does when the question is answered with No.
    if (tabela.isEmpty() || !numero)
        return;
    if (MessageDlg(s("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label44->text() + s("?"),
                   DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    const QVariant chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    {
        // Joins a caller's transaction (merchandise-return mode saves inside it) and leaves its end to it.
        TransactionScope transacao(DataBase());
        Query inclui(&DataBase());
        inclui.SQL.setText(QStringLiteral("BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR("
                                          ":TABELA, :TITULO); END;"));
        inclui.ParamByName(QStringLiteral("TABELA")).setValue(idTabela);
        inclui.ParamByName(QStringLiteral("TITULO")).setValue(chave);
        inclui.ExecSQL();
        transacao.Commit();
    }
    // The procedure wrote its rows on the server, outside this dataset, so the lines must be read
    // again before they show. This comes after the transaction block, once Commit has run.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->Open();
    ReabreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick()
{
    // The enabled state is tested here as well, so a call that doesn't come from a click obeys it
    // too. Without a line there is nothing to edit.
    if (!VerificaPermissaoDistribuicao(1) || !b_modifica->isEnabled() || Q_Custo_Titulo_Pagar->IsEmpty())
        return;
    Query& t = *MainTable;
    if (t.State() == dsInsert || valorDiferenteDoGravado()) {
        Gravar(t);
        Q_Custo_Titulo_Pagar->Edit();
    }
    if (registro() && registro()->utiliza_devolucao == 1) {
        // The line may already have been put into edit mode by the branch above, so Edit is called
        // only when it is not.
        if (!editando(*Q_Custo_Titulo_Pagar))
            Q_Custo_Titulo_Pagar->Edit();
        F_Custo->ShowModal();
    } else {
        F_Custo->AlteraRegistro(*Q_Custo_Titulo_Pagar);
    }
}

// Deletes the current line, then refreshes the totals and warns if part of the title's value is
// left without distribution. The BeforeDelete handler can refuse the deletion; its Abort then
// skips the rest of this method.
void TF_Titulo_Pagar_Detalhe::b_excluiClick()
{
    if (!VerificaPermissaoDistribuicao(2))
        return;
    if (registro() && registro()->utiliza_devolucao == 1)
        Q_Custo_Titulo_Pagar->Delete(); // stored with the dataset's next apply
    else
        F_Custo->ExcluiRegistro(*Q_Custo_Titulo_Pagar);
    ReabreTotalCusto();
    const Query& t = *MainTable;
    const QString situacao = t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    const bool modoAprovacao = ValorConfig(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1
                               && (situacao == QLatin1String("A") || situacao == QLatin1String("V"));
    // Under payment approval, a title in situation A or V gives no warning unless
    // altera_distribuicao is set.
    if (modoAprovacao && !altera_distribuicao)
        return;
    // Filled when something is missing: the whole value if no line is left, else a positive
    // remainder. With a title of 1000 and 600 still distributed the text is 400; an excess gives a
    // negative remainder and no warning.
    QString falta;
    if (Q_Total_Custo->IsEmpty())
        falta = DisplayFormat::floatToStr(t.FieldByName(QStringLiteral("VALOR")).AsFloat());
    else if (const double a = Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat(); a > 0)
        falta = DisplayFormat::floatToStr(a);
    if (!falta.isEmpty())
        MessageDlg(s("Atenção! Faltam ") + falta + s(" a serem distribuídos na apuração dos custos!!!"), DialogKind::Warning,
                   {DialogButton::Ok});
}

// Gives a new line its key, its title and a default amount. The key comes from the sequence before
// the post, so an abandoned insertion leaves a gap in the numbers.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert()
{
    Query& c = *Q_Custo_Titulo_Pagar;
    c.FieldByName(QStringLiteral("ID_CUSTO_TITULO_PAGAR"))
        .setValue(valor("SELECT KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL FROM DUAL", {}));
    c.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    // The remainder must be current before it is used below. With a title of 1000 and 600 stored
    // the new line starts at 400; with 1100 stored it starts at -100.
    ReabreTotalCusto();
    // The part of the title's value not yet distributed (may be 0 or negative).
    c.FieldByName(QStringLiteral("VALOR"))
        .setAsFloat(Q_Total_Custo->IsEmpty() ? MainTable->FieldByName(QStringLiteral("VALOR")).AsFloat()
                                             : Q_Total_Custo->FieldByName(QStringLiteral("A_DISTRIBUIR")).AsFloat());
}

// True when the title comes from a goods-receipt note that the cost system covers. The title's own
// fields are tested first, which saves a query for other titles. Both the post and the delete
// checks depend on it.
bool TF_Titulo_Pagar_Detalhe::custoFixadoPelaNota()
{
    const Query& t = *MainTable;
    const QVariant nota = t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    if (nota.isNull() || t.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("M"))
        return false;
    return valor(kSqlNotaNoCusteio, {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}}).toInt() > 0;
}

// Runs the numbered checks in order before a line is posted. The first failure shows its message
// and aborts, leaving the line in the dialog. Two steps also write to the line: step 6 can clear
// the cost object and step 8 sets the history's key. Both modes of the chart pass through here,
// with the commitment code serving as the ledger account number in the unified one.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost()
{
    Query& c = *Q_Custo_Titulo_Pagar;
    const Query& t = *MainTable;
    const QVariant empenho = c.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    // Reads the field at each call, so a cost object changed between steps is seen; the commitment
    // above is taken once.
    const auto objeto = [&c] { return c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value(); };
    const bool unificado = plano_contas_unificado == 1;
    const QVariant empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    // Whether the account has several cost objects, as the dialog's account query last saw it.
    const bool variosObjetos = F_Custo->PossuiObjetoCusto() > 1;
    // With a null object it asks whether the user reaches the commitment through some cost object;
    // with a code, whether that very object does.
    const auto objetoDoUsuario = [&](const QVariant& obj) {
        return valor(unificado ? kSqlObjetoUsuarioUnificado : kSqlObjetoUsuarioSeparado,
                     {{QStringLiteral("CODIGO_EMPENHO"), empenho},
                      {QStringLiteral("CODIGO_EMPRESA"), empresa},
                      {QStringLiteral("USUARIO"), UsuarioBanco()},
                      {QStringLiteral("CODIGO_OBJETO_CUSTO"), obj}})
                   .toInt()
               > 0;
    };

    // 1. The user's reach (not with the "C" billing method).
    if (ValorConfig(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
        // METODO_C skips this whole block, but step 3 still tests a filled cost object against the
        // user.
        if (!objetoDoUsuario(QVariant())) {
            if (!unificado)
                recusa("Empenho Inexistente ou não permitido para o usuário!", DialogKind::Warning);
            // In the unified chart an account with one listed object or none is not refused here.
            // Step 6 still demands that the line's object be the listed one.
            if (variosObjetos)
                recusa("Conta Contábil Inexistente ou não permitida para o usuário!", DialogKind::Warning);
        }
        if (!objeto().isNull() && !objetoDoUsuario(objeto())) {
            if (!unificado)
                recusa("Objeto Custo Inexistente ou não permitido para o usuário!", DialogKind::Warning);
            if (variosObjetos)
                recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                       "verifique no Plano de Contas Unificado, aba Objeto Custo!",
                       DialogKind::Warning);
        }
    }
    // 2. Commitment and cost object belong together.
    const QVariantMap par = {{QStringLiteral("CODIGO_EMPENHO"), empenho},
                             {QStringLiteral("CODIGO_EMPRESA"), empresa},
                             {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto()}};
    if (!unificado && valor(kSqlEmpenhoObjetoSeparado, par).toInt() == 0)
        recusa("Empenho não cadastrado ou não permitido para o objeto de custo!", DialogKind::Warning);
    if (unificado && variosObjetos && valor(kSqlEmpenhoObjetoUnificado, par).toInt() == 0)
        recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!", DialogKind::Warning);
    // 3. The cost object is the user's.
    if (!objeto().isNull() && (!unificado || variosObjetos) && !objetoDoUsuario(objeto()))
        recusa("Objeto Custo não cadastrado ou não permitido para o usuário!", DialogKind::Warning);
    // 4. An expense or non-operating commitment.
    if (valor(kSqlGrupoEmpenho, par).toInt() == 0)
        recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
               DialogKind::Error);
    // 5. Minimum due term of the company, or of the commitment.
    {
        const QDate vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().date();
        const QDate emissao = t.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date();
        // If either date is missing the term counts as 0 days, which falls short of a positive
        // minimum.
        const qint64 dias = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
        int minimo = 0;
        if (t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull())
            minimo = valor(kSqlPrazoLocal, {{QStringLiteral("CODIGO_EMPRESA_LOCAL"),
                                             t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value()}})
                         .toInt();
        // The commitment's term replaces the company's, whether longer or shorter, and applies to
        // settled titles too, for which the company's is not read. With 10 days for the company
        // and 5 for the commitment, a term of 7 days passes; without the commitment's setting it
        // is too short.
        if (const int porEmpenho = valor(kSqlPrazoEmpenho, par).toInt(); porEmpenho >= 0)
            minimo = porEmpenho;
        // A term equal to the minimum passes. The release for this supplier, title, user and due
        // date is looked up only when the term is too short, and a result other than 0 lets the
        // line through.
        if (minimo > 0 && dias < minimo
            && ConsultaLiberacaoVencimento(empresa.toDouble(), t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsFloat(),
                                           t.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                                           UsuarioBanco().trimmed().toUpper(), vencimento)
                   == 0) {
            MessageDlg(s("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + s(" dias!"),
                       DialogKind::Information, {DialogButton::Ok});
            Abort();
        }
    }
    // 6. Unified chart: the account's cost objects and the account itself.
    if (unificado) {
        // Must come before the reads below: it points the dialog's account query at this line's
        // commitment, where steps 1 to 3 used the result of an earlier call.
        F_Custo->verifica_conta_contabil(empenho);
        const Query& conta = *F_Custo->Q_ContaContabil;
        // When the account lists cost objects, the line must carry an active one of them; an empty
        // object counts 0 and is refused. An account that lists none skips this test.
        if (F_Custo->PossuiObjetoCusto() >= 1
            && valor(kSqlObjetoDaConta, {{QStringLiteral("CODIGO_CONTA_CONTABIL"),
                                          conta.FieldByName(QStringLiteral("codigo_conta_contabil")).Value()},
                                         {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto()}})
                       .toInt()
                   == 0)
            recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", DialogKind::Error);
        // An account that is missing or keeps no cost centre takes no cost object, so whatever the
        // line holds is dropped before it is stored.
        if (conta.IsEmpty() || conta.FieldByName(QStringLiteral("possui_centro_custo")).AsInteger() == 0)
            c.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
        if (!empenho.isNull() && valor(kSqlContaValida, par).toInt() == 0)
            recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                   "Plano de Contas! ",
                   DialogKind::Error);
    }
    // 7. Lines fixed by the goods-receipt note: neither new lines nor another commitment or object.
    if (custoFixadoPelaNota()) {
        // Compares with the value the line had before the edit, so the amount, observation and
        // history of a line fixed by the note can still be changed.
        const auto mudou = [&c](const char* campo) {
            const Field& f = c.FieldByName(QLatin1String(campo));
            return f.Value() != f.OldValue();
        };
        if (c.State() == dsInsert || mudou("CODIGO_EMPENHO") || mudou("CODIGO_OBJETO_CUSTO"))
            recusa(kCustoDaNota, DialogKind::Error);
    }
    // 8. The accounting history by its code.
    const QVariant historico = c.FieldByName(QStringLiteral("CODIGO_HISTORICO")).Value();
    // The dialog edits the history by its code, but the insert and update statements store only
    // ID_HISTORICO. Without this step a changed code would not reach the table; an empty code
    // clears the key.
    c.FieldByName(QStringLiteral("ID_HISTORICO"))
        .setValue(historico.isNull() ? QVariant()
                                     : BuscaValor(QStringLiteral("KORVA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
                                                  QStringLiteral("CODIGO_HISTORICO"), QString(), historico));
}

// Applies to deletion the rule of step 7, since removing a line would also alter the distribution
// taken from the note.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete()
{
    if (custoFixadoPelaNota())
        recusa(kCustoDaNota, DialogKind::Error);
}

// Demands that the stored lines add up to the title's value, when the title's species requires
// distribution. It does nothing while AtivaOuDesativa is off or the value is zero. The sum comes
// from the table, so the lines must be saved before the call. A shortfall and an excess are both
// refused: for a title of 1000, lines of 900 or 1100 abort the caller.
void TF_Titulo_Pagar_Detalhe::Verifica_Rateio()
{
    if (!AtivaOuDesativa || !MainTable || !MainTable->Active())
        return;
    Query& t = *MainTable;
    const double valorTitulo = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    if (valorTitulo == 0)
        return;
    if (valor("SELECT OBRIGATORIO_RATEIO_CUSTO_PAGAR FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO_ESPECIE",
              {{QStringLiteral("CODIGO_ESPECIE"), t.FieldByName(QStringLiteral("CODIGO_ESPECIE")).Value()}})
            .toInt()
        != 1)
        return;
    // Compared as the two-decimal texts: a difference under half a cent passes.
    const QString soma = DisplayFormat::formatFloat(
        kMascaraRateio,
        valor("SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
              {{QStringLiteral("CHAVE"), t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()}})
            .toDouble());
    const QString valorTexto = DisplayFormat::formatFloat(kMascaraRateio, valorTitulo);
    if (soma == valorTexto)
        return;
    // With 0 here, b_parcelaClick goes back to the title's own key instead of that of a generated
    // title.
    if (F_Parcelas)
        F_Parcelas->v_new_sequencial = 0;
    // The title is put back into edit mode before the abort, so the user can correct it right
    // after the message.
    if (!editando(t))
        t.Edit();
    MessageDlg(s("O total do rateio custo ( ") + soma + s(" ) não confere com o \nvalor do título ( ") + valorTexto
                   + s(" ) !"),
               DialogKind::Error, {DialogButton::Ok});
    Abort();
}

// Saves the title if it is open and being edited, shows the installment window, then reloads the
// title and its cost lines. The window is prepared after the save, so it takes its figures from
// the title as saved. Contract registration ends sooner: the detail window closes with the
// installment window and nothing is reloaded.
void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    Query& t = *MainTable;
    if (t.FieldByName(QStringLiteral("VALOR")).IsNull()) {
        MessageDlg(s("Valor deve ser digitado !"), DialogKind::Error, {DialogButton::Ok});
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        return;
    }
    GeraCustoTituloPagar();
    TF_Titulo_Pagar& r = *registro();
    if (AtivaOuDesativa && t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editando(t))
        r.utiliza_devolucao == 1 ? Gravar(t) : Grava();
    TF_GerarParcelasContasPagar& p = *F_Parcelas;
    PreparaJanelaParcelas();
    if (r.v_CadastroContrato) {
        p.ShowModal();
        close();
        return;
    }
    p.ShowModal();
    // A key set by the installment window takes precedence; 0 means there is none, and the current
    // title is loaded again.
    const QVariant chave = p.v_new_sequencial != 0 ? QVariant(p.v_new_sequencial)
                                                   : t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    if (!r.sql_titulo_pagar.isEmpty()) {
        // A pending edit is cancelled before the dataset is closed and given another statement.
        if (editando(t))
            t.Cancel();
        t.Close();
        t.SQL.setText(r.sql_titulo_pagar);
        t.ParamByName(QStringLiteral("EMPRESA")).setValue(0);
        t.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
        t.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
        for (const char* marca : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            t.ParamByName(QLatin1String(marca)).setAsString(QStringLiteral("S"));
        t.Open();
        if (!t.IsEmpty())
            t.Edit();
    }
    // The lines must follow the same key as the title reloaded above, or the tab would show
    // another title's distribution.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_Custo_Titulo_Pagar->Open();
    PageControl1->setActivePage(TabSheet1);
    if (DBDateEdit2->isEnabled() && DBDateEdit2->isVisible())
        DBDateEdit2->setFocus();
    gerou_parcela = 1;
}

// Copies the title's value and original due date, and the contract data, into the installment
// window. It must run before each showing, because the window object is kept and would otherwise
// hold the previous title's figures.
void TF_Titulo_Pagar_Detalhe::PreparaJanelaParcelas()
{
    const Query& t = *MainTable;
    const TF_Titulo_Pagar& r = *registro();
    TF_GerarParcelasContasPagar& p = *F_Parcelas;
    const double valorTitulo = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    p.Label7->setText(DisplayFormat::formatFloat(QStringLiteral("##,###,##0.00"), valorTitulo));
    p.cxDateEdit1->setDate(t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDateTime().date());
    p.contrato = r.v_CadastroContrato;
    p.valorContrato = r.v_ValorContrato;
    for (QWidget* w : std::initializer_list<QWidget*>{p.Label5, p.Label8, p.Label6, p.DBText1})
        w->setVisible(r.v_CadastroContrato);
    // A contract of 12000 with a title of 1000 gives 12 installments. A title value of zero leaves
    // the box empty, which avoids the division. Outside contract registration the count starts at
    // 1.
    if (r.v_CadastroContrato) {
        // The number of installments the contract value makes, rounded when the window shows.
        p.Edit1->setText(valorTitulo != 0 ? DisplayFormat::floatToStr(r.v_ValorContrato / valorTitulo) : QString());
        p.AdrockRadioGroup1->setItemIndex(0);
    } else {
        p.Edit1->setText(QStringLiteral("1"));
        p.AdrockRadioGroup1->setItemIndex(2);
    }
}
