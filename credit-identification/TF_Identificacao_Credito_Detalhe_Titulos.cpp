// The "Títulos" tab of the identification of one credit: open titles settled with the credit's money,
// each a title receipt on the credit's bank movement and a link of that receipt to the credit.
#include "credit-identification/LeituraBaixaTitulo.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

#include "credit-identification/AbaBaixaCredito.h"
#include "credit-identification/DistribuicaoBaixaTitulo.h"
#include "credit-identification/IdentificacaoTituloSql.h"
#include "credit-identification/NumeroTituloBanco.h"
#include "credit-identification/PesquisaTitulosCredito.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal2.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoTituloSql;

namespace {

using AbaBaixaCredito::Erro;

// The values are the positions of the search combo's captions, in the order given to
// AbaBaixaCredito::Monta, and also the criterio parameter of the lookup queries and the index into
// resultado in b_PesquisaTituloClick. Reordering one of them means changing the rest.
enum Criterio { Chave = 0, NumeroTitulo = 1, CodigoBarras = 2 };

// The three arrays run in parallel: position i is the same slot in each, in the order increase 1,
// increase 2, discount 1, discount 2. The local arrays of Q_TituloAfterInsert follow that order
// too, so index 2 is discount 1 everywhere.
const char* const kContasNumero[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
// On the title row these fields hold the account key that ValidaContasDaLinha looks up.
// Q_Parametros has fields with the same names, but there they supply the default account number,
// which goes into the fields of kContasNumero.
const char* const kContasChave[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
const char* const kNomesConta[] = {"acréscimo 1", "acréscimo 2", "desconto 1", "desconto 2"};

} // namespace

// Creates the queries and the data source before the controls, because the grid is bound to
// DS_Titulo when Monta builds it. The handlers on Q_Titulo carry the settlement rules, so a row
// gets the same filling and checks whether it comes from the direct or the detailed settlement.
void TF_Identificacao_Credito_Detalhe::criaAbaTitulos()
{
    Q_Titulo = NovaConsulta(u"Q_Titulo"_s, Sql::kTitulo);
    Upd_Titulo_Aberto.InsertSQL.setText(QString::fromUtf8(Sql::kInsere));
    Upd_Titulo_Aberto.ModifySQL.setText(QString::fromUtf8(Sql::kModifica));
    Upd_Titulo_Aberto.DeleteSQL.setText(QString::fromUtf8(Sql::kExclui));
    // With cached updates a posted row stays in memory, and the statements of Upd_Titulo_Aberto
    // run when the updates are applied. That is why b_BaixarTituloClick calls ApplyUpdates inside
    // its transaction and CancelUpdates after a failure.
    Q_Titulo->CachedUpdates = true;
    Q_Titulo->UpdateObject = &Upd_Titulo_Aberto;
    Q_Titulo->AfterOpen = [](DataSet& q) {
        // Placeholders and sums take their type from the rows read: whole amounts must not make
        // them integers, or the amounts the insert writes would lose their cents.
        for (const char* c : {"VALOR_ABERTO", "VALOR_ABERTO_DIA", "ACRESCIMOS", "DESCONTOS"})
            q.FieldByName(QLatin1String(c)).DataType = FieldType::Float;
        for (const char* c : {"VALOR", "VALOR_BRUTO", "VALOR_LIQUIDO", "VALOR_ABERTO", "ACRESCIMO1", "DESCONTO1", "ACRESCIMO2",
                              "DESCONTO2", "ACRESCIMOS", "DESCONTOS", "VALOR_ABERTO_DIA"})
            q.FieldByName(QLatin1String(c)).DisplayFormat = u"##,###,##0.00"_s;
        q.FieldByName(u"VALOR_COTACAO"_s).DisplayFormat = u",0.0000"_s;
    };
    Q_Titulo->AfterInsert = [this](DataSet&) { Q_TituloAfterInsert(); };
    Q_Titulo->BeforePost = [this](DataSet&) { Q_TituloBeforePost(); };
    // Runs after a post that succeeded, so the detailed mode ends with the row it was set for.
    // When Q_TituloBeforePost aborts, this is not reached and baixa_detalhes keeps its value, so a
    // corrected second attempt is still checked against the gross value.
    Q_Titulo->AfterPost = [this](DataSet&) {
        AjustaControlesCabecalho();
        baixa_detalhes = 0;
    };
    DS_Titulo = new DataSource(Q_Titulo, this);
    Q_Titulo_Selecionado = NovaConsulta(u"Q_Titulo_Selecionado"_s, Sql::kTituloSelecionado);
    Q_Parametros = NovaConsulta(u"Q_Parametros"_s, Sql::kParametros);
    Q_ValidaConta = NovaConsulta(u"Q_ValidaConta"_s, Sql::kValidaConta);

    const QString valor = u"##,###,##0.00"_s;
    // The caption order must match Criterio. The callbacks lead to the same click methods that the
    // rest of the class uses, and the returned controls are kept in members below because the
    // handlers read the criterion, the text and the date from them.
    const AbaBaixaCredito::Controles c = AbaBaixaCredito::Monta(
        TabTitulos,
        {.criterios = {u"Chave"_s, u"Número Título"_s, u"Código Barras"_s},
         .colunas = {{.field = u"SEQUENCIAL_TITULO_RECEBER"_s, .caption = u"Chave"_s, .width = 70},
                     {.field = u"NUMERO_TITULO"_s, .caption = u"Título"_s, .width = 110},
                     {.field = u"CODIGO_ESPECIE"_s, .caption = u"Espécie"_s, .width = 50},
                     {.field = u"FAVORECIDO"_s, .caption = u"Cliente"_s, .width = 200},
                     {.field = u"NOME_FANTASIA_CEDENTE"_s, .caption = u"Cedente"_s, .width = 120},
                     {.field = u"VALOR_BRUTO"_s, .caption = u"Bruto"_s, .width = 90, .displayFormat = valor},
                     {.field = u"ACRESCIMOS"_s, .caption = u"Acréscimos"_s, .width = 80, .displayFormat = valor},
                     {.field = u"DESCONTOS"_s, .caption = u"Descontos"_s, .width = 80, .displayFormat = valor},
                     {.field = u"VALOR_LIQUIDO"_s, .caption = u"Líquido"_s, .width = 90, .displayFormat = valor},
                     {.field = u"ORDEM_VENDA"_s, .caption = u"Ordem Venda"_s, .width = 80},
                     {.field = u"NUMERO_REFERENCIA_FRIGORIFICO"_s, .caption = u"No. Referência Frigorífico"_s, .width = 150},
                     {.field = u"NUMERO_REFERENCIA_CLIENTE"_s, .caption = u"No. Referência Cliente"_s, .width = 140}},
         .lista = DS_Titulo,
         .total = DS_Total},
        this,
        {.pesquisa = [this] { b_PesquisaTituloClick(); },
         .baixar = [this] { b_BaixarTituloClick(); },
         .baixarDetalhes = [this] { b_BaixarDetalhesTituloClick(); },
         .modifica = [this] { b_ModificaTituloClick(); },
         .exclui = [this] { b_ExcluiTituloClick(); }});
    cbCriterioTitulo = c.criterio;
    edPesquisaTitulo = c.pesquisa;
    b_PesquisaTitulo = c.botaoPesquisa;
    b_BaixarTitulo = c.baixar;
    b_BaixarDetalhesTitulo = c.baixarDetalhes;
    DataIdentificacaoTitulo = c.data;
    DBGridTitulo = c.grade;
    b_ModificaTitulo = c.modifica;
    b_ExcluiTitulo = c.exclui;
    lbTotalTitulo = c.total;
    edPesquisaTitulo->setMinimumWidth(260);
    // The search box's menu also holds the detailed settlement (Ctrl+Enter).
    auto* detalhes = new QAction(u"Baixar (&Detalhes)"_s, edPesquisaTitulo);
    detalhes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The shortcut answers only while the search box has the focus, so Ctrl+Enter elsewhere in the
    // window does not start a settlement.
    detalhes->setShortcutContext(Qt::WidgetShortcut);
    edPesquisaTitulo->addAction(detalhes);
    // This policy makes the box show its own actions as the context menu, in place of the standard
    // editing menu of a line edit.
    edPesquisaTitulo->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(detalhes, &QAction::triggered, this, guarded([this] {
                // The action stays enabled when the button is disabled, so the button's state is
                // tested here; without the test the shortcut would get past it.
                if (b_BaixarDetalhesTitulo->isEnabled())
                    b_BaixarDetalhesTituloClick();
            }));

    // One dialog instance serves the direct settlement, the detailed settlement and the edit. Each
    // of them must set Tag, and whatever else it depends on, before using it, since the values of
    // the previous use remain.
    F_Identificacao_Credito_Titulo = new TF_Identificacao_Credito_Titulo(*this, this);
}

void TF_Identificacao_Credito_Detalhe::iniciaAbaTitulos()
{
    cbCriterioTitulo->setCurrentIndex(Chave);
}

// ---- Search ----

void TF_Identificacao_Credito_Detalhe::b_PesquisaTituloClick()
{
    Query& c = Credito();
    const PesquisaTitulosCredito p = MontaPesquisaTitulosCredito(c.FieldByName(u"TIPO"_s).AsString() == u"A"_s,
                                                                 edCliente ? edCliente->text().trimmed() : QString(),
                                                                 c.FieldByName(u"CLIENTE_PRIMEIRA_IDENTIFICACAO"_s).AsInteger());
    // One entry for each Criterio value, in enum order: searching by key passes 1, by title number
    // 2 and by bar code 6. A new criterion needs an entry here, or the index runs past the array.
    const int resultado[] = {1, 2, 6};
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    const QVariant escolhido = PesquisaGlobal2(this, proprio)
                                   .Open(p.sql, resultado[cbCriterioTitulo->currentIndex()], 2, 1, pgWordSearch, p.params);
    // A search closed without a choice gives a null value and empties the box, so text typed
    // earlier is not kept.
    edPesquisaTitulo->setText(escolhido.isNull() ? QString() : escolhido.toString());
    edPesquisaTitulo->setFocus();
}

// Returns the title's key and its local company, or {0, 0} when nothing matches. As a side effect
// it stores the title's client and assignor in vClienteTitulo and vCedenteTitulo, but only on a
// match, so a caller that reads them must zero them first.
std::pair<qint64, qint64> TF_Identificacao_Credito_Detalhe::LocalizaTitulo()
{
    const int criterio = cbCriterioTitulo->currentIndex();
    const QString texto = edPesquisaTitulo->text();
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kLocalizaTitulo));
    q.ParamByName(u"criterio"_s).setAsInteger(criterio);
    // Only the key criterion sends a number here; the other two send 0 and search by the numero
    // parameter.
    q.ParamByName(u"chave"_s).setAsInteger(criterio == Chave ? AbaBaixaCredito::NumeroDigitado(texto) : 0);
    // A title number is searched exactly as typed, spaces included, while a key or a bar code is
    // trimmed first.
    QString numero = criterio == NumeroTitulo ? texto : texto.trimmed();
    std::optional<QString> doBanco;
    if (criterio == CodigoBarras)
        doBanco = ExtraiNumeroTituloBanco(numero);
    q.ParamByName(u"numero"_s).setAsString(doBanco ? *doBanco : numero);
    q.Open();
    // A number taken from the bar code that names no title: the whole code is the number.
    if (q.IsEmpty() && doBanco) {
        q.Close();
        q.ParamByName(u"numero"_s).setAsString(numero);
        q.Open();
    }
    if (q.IsEmpty())
        return {0, 0};
    vClienteTitulo = q.FieldByName(u"CODIGO_CLIENTE"_s).AsInteger();
    vCedenteTitulo = q.FieldByName(u"CODIGO_CEDENTE"_s).AsInteger();
    return {q.FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger(), q.FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger()};
}

// Returns the approval status of the title in the search box. With no row the answer is "A", the
// value gravaAntesDaBaixa accepts, so an unknown title passes this check and is refused later by
// Q_TituloAfterInsert.
QString TF_Identificacao_Credito_Detalhe::SituacaoAprovacaoTitulo()
{
    const int criterio = cbCriterioTitulo->currentIndex();
    const QString texto = edPesquisaTitulo->text().trimmed();
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kSituacaoAprovacao));
    q.ParamByName(u"codigo_empresa"_s).setValue(Registro().EmpresaSelecionada());
    q.ParamByName(u"criterio"_s).setAsInteger(criterio);
    bool ok = false;
    const qint64 chave = texto.toLongLong(&ok);
    // Text that is not wholly a number gives key 0: "123" sends 123, "123-A" sends 0, and the text
    // itself goes in numero in both cases.
    q.ParamByName(u"chave"_s).setAsInteger(ok ? chave : 0);
    q.ParamByName(u"numero"_s).setAsString(texto);
    q.Open();
    return q.IsEmpty() ? u"A"_s : q.Fields(0).AsString();
}

// Returns 0 when the query finds no row; instrucaoRetirada writes the withdrawal only for a result
// above 0.
qint64 TF_Identificacao_Credito_Detalhe::TituloRegistradoNoBanco(qint64 titulo)
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kRegistradoNoBanco));
    q.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(titulo);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// ---- The new row ----

void TF_Identificacao_Credito_Detalhe::Q_TituloAfterInsert()
{
    // Fills the new row from the search box, which must still hold the title when Insert is
    // called. The title is found first, then its values, the company's parameters and the split
    // into increases and discounts. An Abort at any step leaves the dataset in insert state, and
    // the settlement methods cancel it in their catch blocks.
    Query& c = Credito();
    Query& t = *Q_Titulo;
    const auto [chave, local] = LocalizaTitulo();
    if (chave == 0) {
        Erro(u"Título receber inexistente nesta empresa!"_s);
        edPesquisaTitulo->clear();
        edPesquisaTitulo->setFocus();
        Abort();
    }
    const QVariant indiceConta = c.FieldByName(u"CODIGO_INDICE"_s).Value();
    if (ValorConfig(u"conta_moeda_internacional"_s).toInt() == 1 || vMostraOrdemVenda) {
        // The currency record of the title; joins the settlement's transaction when one runs.
        TransactionScope escopo(DataBase());
        Query atualiza(&DataBase());
        atualiza.SQL.setText(QString::fromUtf8(Sql::kAtualizaMoeda));
        atualiza.ParamByName(u"MOEDA"_s).setValue(indiceConta);
        atualiza.ParamByName(u"CHAVE"_s).setAsInteger(chave);
        atualiza.ExecSQL();
        // No row updated means the title has no currency record yet, so one is inserted. Either
        // way the record is in place before Q_Titulo_Selecionado reads the title below.
        if (atualiza.RowsAffected() == 0) {
            Query insere(&DataBase());
            insere.SQL.setText(QString::fromUtf8(Sql::kInsereMoeda));
            insere.ParamByName(u"CHAVE"_s).setAsInteger(chave);
            insere.ParamByName(u"MOEDA"_s).setValue(indiceConta);
            insere.ExecSQL();
        }
        escopo.Commit();
    }
    Query& sel = *Q_Titulo_Selecionado;
    sel.Close();
    sel.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
    sel.ParamByName(u"data_base"_s).setAsDate(DataIdentificacaoTitulo->Date());
    sel.ParamByName(u"indice_conta"_s).setValue(indiceConta);
    sel.Open();
    if (sel.IsEmpty()) {
        Erro(u"Título receber inexistente nesta empresa!"_s);
        Abort();
    }

    const qint64 empresa = Registro().EmpresaSelecionada().toLongLong();
    // A title of another local company is settled only if the user agrees to move it to the
    // account's company; any other answer aborts the insert. In the direct settlement this update
    // runs inside the open transaction, so a later failure undoes it as well.
    if (local != empresa) {
        if (MessageDlg(u"O Título não pertence a mesma empresa da conta seleciona.Deseja alterar a empresa local ("_s
                           + QString::number(local) + u") para a mesma empresa da conta ("_s + QString::number(empresa) + u")?"_s,
                       DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
            != DialogButton::Yes)
            Abort();
        Query muda(&DataBase());
        muda.SQL.setText(QString::fromUtf8(Sql::kAtualizaEmpresaLocal));
        muda.ParamByName(u"codigo_empresa_local"_s).setAsInteger(empresa);
        muda.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(chave);
        muda.ExecSQL();
    }

    Query& par = *Q_Parametros;
    par.Close();
    par.ParamByName(u"codigo_empresa"_s).setAsInteger(empresa);
    par.Open();
    if (par.IsEmpty()) {
        Erro(u"Parâmetros Financeiros inexistente nesta empresa!"_s);
        Abort();
    }
    const QDate dataCredito = c.FieldByName(u"DATA"_s).AsDateTime().date();
    // The split is computed with the date the credit entered the account, not the identification
    // date, although the identification date is what the row stores in DATA.
    const DistribuicaoBaixa d = DistribuiBaixaTitulo(ValoresDoTitulo(sel), SlotsDosParametros(par), dataCredito);

    const auto copia = [&](const char* campo) { t.FieldByName(QLatin1String(campo)).setValue(sel.FieldByName(QLatin1String(campo)).Value()); };
    for (const char* campo : {"SEQUENCIAL_TITULO_RECEBER", "CLIENTE", "FAVORECIDO", "CODIGO_ESPECIE", "NUMERO_TITULO",
                              "DATA_VENCIMENTO", "VALOR_ABERTO", "VALOR", "DATA_DIA", "VALOR_ABERTO_DIA", "DATA_BASE"})
        copia(campo);
    // The receipt's key is drawn now rather than at the insert, because InsereCreditoIdentificado
    // needs it for the link. The copy in vRecebimentoNovo lets b_BaixarDetalhesTituloClick find
    // out, after the dialog closes, whether this receipt was saved.
    t.FieldByName(u"ID_RECEBIMENTO_TITULO"_s).setAsFloat(ProximaSequencia(u"korva_fin.sq_receb_titulo"_s));
    vRecebimentoNovo = t.FieldByName(u"ID_RECEBIMENTO_TITULO"_s).Value();
    t.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(c.FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    t.FieldByName(u"CODIGO_TIPO_BAIXA"_s).setValue(c.FieldByName(u"CODIGO_TIPO_BAIXA"_s).Value());
    const QDate identificacao = DataIdentificacaoTitulo->Date();
    // The same day is accepted: for a credit of the 10th, an identification on the 10th passes and
    // one on the 9th is refused.
    if (dataCredito > identificacao) {
        Erro(u"Data da Identificação não pode ser menor que a data de entrada do crédito!"_s);
        DataIdentificacaoTitulo->setFocus();
        Abort();
    }
    t.FieldByName(u"DATA"_s).setAsDate(identificacao);
    t.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(d.valorBruto);
    t.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(d.valorLiquido);
    const double montantes[] = {d.acrescimo1, d.acrescimo2, d.desconto1, d.desconto2};
    const char* const padroes[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
    const char* const valoresSlot[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
    for (int i = 0; i < 4; ++i) {
        t.FieldByName(QLatin1String(valoresSlot[i])).setAsFloat(montantes[i]);
        Field& numero = t.FieldByName(QLatin1String(kContasNumero[i]));
        // Only a slot with an amount gets its default account. With increase 1 at 5.00 and the
        // other three at 0, CONTA_CA1 takes the default and the other numbers are cleared, so
        // ValidaContasDaLinha demands no account for them.
        if (montantes[i] != 0)
            numero.setValue(par.FieldByName(QLatin1String(padroes[i])).Value());
        else
            numero.Clear();
    }
    // The receipt's currency is the index of the credit, while CODIGO_INDICE below is the index
    // read with the title; the two can differ.
    t.FieldByName(u"MOEDA_RECEBIMENTO"_s).setValue(indiceConta);
    t.FieldByName(u"VALOR_COTACAO"_s).setValue(sel.FieldByName(u"VALOR_COTACAO"_s).Value());
    t.FieldByName(u"TC_VALOR"_s).setValue(sel.FieldByName(u"VALOR_COTACAO"_s).Value());
    t.FieldByName(u"CODIGO_INDICE"_s).setValue(sel.FieldByName(u"CODIGO_INDICE"_s).Value());
}

// Turns the account numbers of the four slots into account keys, aborting at the first one that
// cannot be used. It runs on every post, so a number changed in the dialog gets a fresh key.
void TF_Identificacao_Credito_Detalhe::ValidaContasDaLinha(Query& t)
{
    const QVariant empresa = Registro().EmpresaSelecionada();
    for (int i = 0; i < 4; ++i) {
        const Field& numero = t.FieldByName(QLatin1String(kContasNumero[i]));
        Field& chave = t.FieldByName(QLatin1String(kContasChave[i]));
        if (numero.IsNull() || numero.AsFloat() == 0) {
            // An empty or zero number also clears the key; otherwise the row would keep the key of
            // an account the user has removed.
            chave.Clear();
            continue;
        }
        Query& q = *Q_ValidaConta;
        q.Close();
        q.ParamByName(u"numero_conta"_s).setValue(numero.Value());
        q.ParamByName(u"codigo_empresa"_s).setValue(empresa);
        q.Open();
        const QString nome = QString::fromUtf8(kNomesConta[i]);
        // The test for child accounts comes first, so a parent account gets its own message even
        // when inactive. A number the query does not find falls to the next test and is reported
        // as not active.
        if (!q.IsEmpty() && q.FieldByName(u"POSSUI_FILHOS"_s).AsInteger() > 0) {
            Erro(u"A conta "_s + nome + u" não é do último nível !"_s);
            Abort();
        }
        if (q.IsEmpty() || q.FieldByName(u"ATIVA"_s).AsInteger() == 0) {
            Erro(u"A conta "_s + nome + u" não está ativa !"_s);
            Abort();
        }
        chave.setValue(q.FieldByName(u"CODIGO_CONTA_CONTABIL"_s).Value());
    }
}

// Checks the row and completes its derived fields before it is posted. Each refusal is an Abort,
// which stops the post and leaves the row in edit. The account keys and the sums of increases and
// discounts are set before the credit's limit is tested.
void TF_Identificacao_Credito_Detalhe::Q_TituloBeforePost()
{
    Query& t = *Q_Titulo;
    ValidaContasDaLinha(t);
    const auto v = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    t.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
    t.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
    const double pendente = ValorPendenteDaLinha(t, u"VALOR_LIQUIDO"_s);
    if (TotalUltrapassaCredito(pendente)) {
        AtualizaTotais(0);
        Abort();
    }
    if (baixa_detalhes == 1 && F_Identificacao_Credito_Titulo) {
        TF_Identificacao_Credito_Titulo& d = *F_Identificacao_Credito_Titulo;
        d.Atualiza_Valor();
        // Both amounts are compared in whole cents, since sums of doubles carry tiny errors: 0.1 +
        // 0.2 is slightly above 0.3, yet both round to 30 and pass, while 0.31 against 0.30 gives
        // 31 > 30 and is refused.
        if (qRound64(d.New_ValorBruto * 100) > qRound64(d.Old_ValorBruto * 100)) {
            Erro(u"Total de Valor Bruto maior que Valor do Título!"_s);
            Abort();
        }
    }
    RecusaValoresNegativos(t);
}

// Writes the link between the credit and the receipt of the current row, so Q_Titulo must still be
// on the new row. For a deletion it does nothing, as b_ExcluiTituloClick removes the link together
// with the receipt.
void TF_Identificacao_Credito_Detalhe::InsereCreditoIdentificado(bool exclusao)
{
    if (exclusao)
        return;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(Sql::kInsereCreditoIdentificado));
    q.ParamByName(u"id_credito_indefinido"_s).setValue(Credito().FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    q.ParamByName(u"id_recebimento_titulo"_s).setValue(Q_Titulo->FieldByName(u"ID_RECEBIMENTO_TITULO"_s).Value());
    q.ExecSQL();
}

// ---- Settlements ----

namespace {

/// The withdrawal instruction of a title the bank holds, written on its own once the settlement is
/// saved; the window's refresh runs whether or not it fails.
void instrucaoRetirada(TF_Identificacao_Credito_Detalhe& w, qint64 titulo, const std::function<void()>& atualiza)
{
    try {
        if (titulo > 0 && w.TituloRegistradoNoBanco(titulo) > 0) {
            TransactionScope escopo(DataBase());
            Query q(&DataBase());
            q.SQL.setText(QString::fromUtf8(Sql::kRetirada));
            q.ParamByName(u"sequencial_titulo_receber"_s).setAsInteger(titulo);
            q.ExecSQL();
            escopo.Commit();
        }
    } catch (...) {
        // The settlement is already saved at this point, so the list is refreshed even on failure,
        // and the error is then passed on. Without this the window would not show the new receipt.
        atualiza();
        throw;
    }
    atualiza();
}

} // namespace

// Settles the title in the search box without opening the dialog for input: the checks run first,
// then the insert fills the row and the dialog's save routine is called directly. The checks stay
// ahead of the transaction, so a refused title needs no rollback.
void TF_Identificacao_Credito_Detalhe::b_BaixarTituloClick()
{
    baixa_detalhes = 0;
    const int criterio = cbCriterioTitulo->currentIndex();
    const QString texto = edPesquisaTitulo->text();
    if (edCliente && !edCliente->text().trimmed().isEmpty()) {
        LimpaClausulaIn(2);
        InsereClausulaIn(2, criterio == Chave ? QVariant(static_cast<double>(AbaBaixaCredito::NumeroDigitado(texto))) : QVariant(texto));
        if (!TitulosDoClienteOuRede(criterio)) {
            Erro(u"Atenção! Não é permitido informar títulos de clientes ou cedentes diferentes do cliente ou da mesma "
                 "rede de cliente da Identificação de Crédito!"_s);
            edPesquisaTitulo->setFocus();
            Abort();
        }
    }
    // LocalizaTitulo leaves these members alone when it finds nothing, so they are zeroed to keep
    // the client of an earlier title out of the check that follows.
    vClienteTitulo = vCedenteTitulo = 0;
    LocalizaTitulo();
    VerificaRedeNovoTitulo(vClienteTitulo, vCedenteTitulo);
    gravaAntesDaBaixa(u"Atenção! Não é permitido incluir Títulos a Receber originados de Notas de Saída não autorizada!"_s);
    TF_Identificacao_Credito_Titulo& dialogo = *F_Identificacao_Credito_Titulo;
    dialogo.Tag = 1;

    // Receipt and link in one transaction: a failure at either leaves neither.
    Database& db = DataBase();
    if (!db.InTransaction())
        db.StartTransaction();
    qint64 titulo = 0;
    try {
        Q_Titulo->Insert();
        // The key is kept in a local because the refresh passed to instrucaoRetirada reopens the
        // list, and the current row may then be another one.
        titulo = Q_Titulo->FieldByName(u"SEQUENCIAL_TITULO_RECEBER"_s).AsInteger();
        dialogo.MainTable = Q_Titulo;
        // The link is written through the dialog's commit callback. The callback is emptied again
        // on success and on failure, because the same dialog also serves the edit and the detailed
        // settlement, and a callback left behind could add a link there.
        dialogo.OnCommit = [this](bool exclusao) { InsereCreditoIdentificado(exclusao); };
        dialogo.B_GravaClick();
        Q_Titulo->ApplyUpdates();
        Q_Titulo->CommitUpdates();
        dialogo.OnCommit = [](bool) {};
    } catch (...) {
        dialogo.OnCommit = [](bool) {};
        // The order matters: the transaction is undone first, then the row still being edited is
        // cancelled, then posted rows waiting in the cache are dropped. Only then is the list
        // reopened, so it shows what the database really holds before the error is passed on.
        if (db.InTransaction())
            db.Rollback();
        if (Q_Titulo->State() == DataSetState::dsInsert || Q_Titulo->State() == DataSetState::dsEdit)
            Q_Titulo->Cancel();
        Q_Titulo->CancelUpdates();
        AbreTitulos(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        throw;
    }
    instrucaoRetirada(*this, titulo, [this] {
        AbreTitulos(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        AtualizaTotais(0);
        AtualizaDataIdentificacao();
        // A single row after the refresh means this was the credit's first title, and its client
        // is recorded as the first identification. b_ExcluiTituloClick records 0 again when the
        // last title goes.
        if (Q_Titulo->RecordCount() == 1)
            GravaClientePrimeiraIdentificacao(Q_Titulo->FieldByName(u"CODIGO_CLIENTE"_s).AsFloat());
        edPesquisaTitulo->clear();
        edPesquisaTitulo->setFocus();
    });
}

// Saves the credit and then checks the title's approval, showing the given message on refusal. The
// credit is saved first because the new row copies its bank movement; a title refused afterwards
// does not undo that save.
void TF_Identificacao_Credito_Detalhe::gravaAntesDaBaixa(const QString& naoAutorizado)
{
    try {
        GravaCreditoAntesDeAdicionar();
    } catch (const SilentAbort&) {
        // A silent abort passes through unchanged, so the general message below appears only for
        // other errors.
        throw;
    } catch (...) {
        Erro(u"Erro! Não foi possível efetuar a baixa!"_s);
        Abort();
    }
    if (SituacaoAprovacaoTitulo() != u"A"_s) {
        Erro(naoAutorizado);
        edPesquisaTitulo->setFocus();
        Abort();
    }
}

// Settles the title through the dialog, where the user can change the amounts. The flag set here
// makes Q_TituloBeforePost also compare the gross value with the title's, and it is cleared once
// the dialog returns or fails.
void TF_Identificacao_Credito_Detalhe::b_BaixarDetalhesTituloClick()
{
    baixa_detalhes = 1;
    const int criterio = cbCriterioTitulo->currentIndex();
    gravaAntesDaBaixa(u"Atenção! Não é permitdo incluir Títulos a Receber originados de Notas de Saída não autorizada!"_s);
    if (edCliente && !edCliente->text().trimmed().isEmpty()) {
        LimpaClausulaIn(2);
        InsereClausulaIn(2, criterio == Chave ? QVariant(static_cast<double>(AbaBaixaCredito::NumeroDigitado(edPesquisaTitulo->text())))
                                              : QVariant(edPesquisaTitulo->text()));
        if (!TitulosDoClienteOuRede(criterio)) {
            Erro(u"Atenção! Não é permitido informar títulos de clientes diferente do Cliente informado na Identificação de "
                 "Crédito ou que não pertençam a mesma rede!"_s);
            edPesquisaTitulo->setFocus();
            Abort();
        }
    }
    TF_Identificacao_Credito_Titulo& dialogo = *F_Identificacao_Credito_Titulo;
    AbaBaixaCredito::ValoresEditaveis(dialogo, true);
    dialogo.Tag = 0;
    QVariant recebimento;
    const auto atualiza = [this] {
        AbreTitulos(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
        AtualizaTotais(0);
        AtualizaDataIdentificacao();
        edPesquisaTitulo->clear();
    };
    try {
        dialogo.NovoRegistro(*Q_Titulo);
    } catch (...) {
        if (Q_Titulo->State() == DataSetState::dsInsert)
            Q_Titulo->Cancel();
        baixa_detalhes = 0;
        atualiza();
        throw;
    }
    baixa_detalhes = 0;
    // The dialog saved the row when its link exists; a cancelled dialog wrote nothing.
    Query salvo(&DataBase());
    salvo.SQL.setText(u"SELECT r.sequencial_titulo_receber FROM KORVA_FIN.RECEBIMENTO_TITULO r, KORVA_FIN.CREDITO_IDENTIFICADO ci "
                      "WHERE ci.id_recebimento_titulo = r.id_recebimento_titulo AND r.id_recebimento_titulo = :id"_s);
    salvo.ParamByName(u"id"_s).setValue(vRecebimentoNovo);
    salvo.Open();
    // Key 0, for a dialog closed without saving, skips the withdrawal instruction but still runs
    // the refresh.
    instrucaoRetirada(*this, salvo.IsEmpty() ? 0 : salvo.Fields(0).AsInteger(), atualiza);
}

void TF_Identificacao_Credito_Detalhe::b_ModificaTituloClick()
{
    if (Q_Titulo->IsEmpty())
        return;
    TF_Identificacao_Credito_Titulo& dialogo = *F_Identificacao_Credito_Titulo;
    // The amounts are locked when an existing receipt is edited; the detailed settlement unlocks
    // them on the same dialog, so this must be set each time.
    AbaBaixaCredito::ValoresEditaveis(dialogo, false);
    dialogo.Tag = 1;
    dialogo.AlteraRegistro(*Q_Titulo);
    AtualizaTotais(0);
    AtualizaDataIdentificacao();
}

void TF_Identificacao_Credito_Detalhe::b_ExcluiTituloClick()
{
    if (Q_Titulo->IsEmpty())
        return;
    if (MessageDlg(u"Deseja realmente excluir este registro?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    {
        // Receipt and link go together or not at all.
        TransactionScope escopo(DataBase());
        // Both keys come from the current row, so the deletion must run before AbreTitulos reopens
        // the list. The block ends the transaction scope before the refresh, which then reads
        // committed data.
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(Sql::kExcluiIdentificacao));
        q.ParamByName(u"id_recebimento_titulo"_s).setValue(Q_Titulo->FieldByName(u"ID_RECEBIMENTO_TITULO"_s).Value());
        q.ParamByName(u"id_credito_identificado"_s).setValue(Q_Titulo->FieldByName(u"ID_CREDITO_IDENTIFICADO"_s).Value());
        q.ExecSQL();
        escopo.Commit();
    }
    AbreTitulos(Credito().FieldByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).Value());
    AjustaControlesCabecalho();
    AtualizaTotais(0);
    AtualizaDataIdentificacao();
    if (Q_Titulo->IsEmpty())
        GravaClientePrimeiraIdentificacao(0);
}
