// The detail window shown on a title: the loading and enabling steps in their order, the locks by
// state, origin and right, the currency rows of the receipt history, the account name and the title
// row read again after an instruction is saved.
#include "framework/TF_EntryGrid2.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberAbasSql.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace ControlesTituloReceber;
namespace Sql = TituloReceberAbasSql;

namespace {

/// Editable and white, or read-only and grey (a lock by state or right).
void edita(QWidget* w, bool editavel)
{
    // Locking leaves the enabled flag alone, so a field that liga disabled earlier stays disabled.
    // Unlocking also sets it, because lifting read-only on a disabled field would still leave it
    // unusable.
    HabilitaEdicao(w, editavel);
    if (editavel)
        w->setEnabled(true);
    DefineCorFundo(w, editavel ? kWindowColor : kBtnFaceColor);
}

/// Enabled and white, or disabled and grey.
void liga(QWidget* w, bool habilitado)
{
    // Read-only is not touched here. A field locked by edita(w, false) needs HabilitaEdicao or
    // edita to take text again, not just liga(w, true).
    w->setEnabled(habilitado);
    DefineCorFundo(w, habilitado ? kWindowColor : kBtnFaceColor);
}

// Changes the enabled flag and no colours, which suits buttons; a field passed here keeps the
// background it had.
void botoes(std::initializer_list<QWidget*> ws, bool habilitado)
{
    for (QWidget* w : ws)
        w->setEnabled(habilitado);
}

} // namespace

// Runs in one fixed order: configuration, queries by title key, general locks by state, then
// exceptions that tighten or loosen single fields. Later steps overwrite earlier ones on the same
// widgets, so moving a step can silently reopen or lock a field.
void TF_Titulo_Receber_Novo_Detalhe::FormShow_Titulo()
{
    m_mostrando = true;
    // The destructor clears m_mostrando on every way out, including the early return below and an
    // exception from a query. It holds a reference, so it resets the member itself and not a copy.
    struct Fim
    {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_mostrando};

    // 1-2
    PesquisarConta = false;
    mora = 0;
    multa = 0;
    plano_contas_unificado = ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    nUtilizaEmpresaLocal = ValorConfig(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
    Label4->setText(plano_contas_unificado == 1 ? s("Conta Contábil") : s("Empenho"));
    // A data set being inserted into may still report itself empty, so dsInsert is tested as well;
    // otherwise a first new title would get none of the steps below. With no row at all, only the
    // label above and the view lock are applied.
    if (!MainTable || !MainTable->Active() || (MainTable->IsEmpty() && MainTable->State() != dsInsert)) {
        if (SomenteLeitura)
            travaVisualizacao();
        return;
    }
    const bool novo = MainTable->State() == dsInsert;
    const QVariant chave = campo("CHAVE");
    // 3-4
    Q_Documento->Close();
    Q_Documento->ParamByName(QStringLiteral("Sequencial")).setValue(chave);
    Q_Documento->Open();
    DBText26->setText(Q_Documento->IsEmpty() ? QString() : Q_Documento->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString());
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA"));
    Q_Parametros->Open();
    Label5->setText(numero(Q_Parametros, "CODIGO_ESPECIE_COBRANCA") == 0 ? s("Movimento") : s("Emissão"));
    // 5-6
    FirstTabField = DBEdit11;
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        TF_DetailGrid2::DetailShow();
    // A new title is skipped, so the account is checked only when an existing title is shown under
    // the unified chart of accounts.
    if (!novo && plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO"));
    // 7-8
    Panel8->setVisible(!campo("SEQ_CONTA_CORRESPONDENTE").isNull());
    abreBaixa();
    Q_Bordero->Close();
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL")).setValue(campo("SEQUENCIAL_BORDERO"));
    Q_Bordero->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave);
    Q_Bordero->Open();
    // The tab depends on the result, so it is set only after Q_Bordero has been opened with both
    // the list and the title key.
    TabSheet4->setTabVisible(!Q_Bordero->IsEmpty());
    // 9
    for (Query* q : {Q_Instrucao, Q_Observacao}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL")).setValue(chave);
        q->Open();
    }
    TabSheet3->setTabVisible(ValorConfig(QStringLiteral("CODIGO_COOPERATIVA")).toDouble() > 0);
    // 10
    Q_ConfigKorva->Close();
    Q_ConfigKorva->ParamByName(QStringLiteral("sequencial_titulo_receber")).setValue(chave);
    Q_ConfigKorva->Open();
    // Both start as null so that currencies of the title shown before cannot linger. With one row,
    // the first gets its currency and the second stays null; with no rows, both stay null.
    // Q_Resumo and AjustaLinhasMoeda take these values as parameters, so they must run after this.
    moeda_internacional1 = moeda_internacional2 = QVariant();
    Q_ConfigKorva->First();
    if (!Q_ConfigKorva->Eof())
        moeda_internacional1 = Q_ConfigKorva->FieldByName(QStringLiteral("MOEDA_RECEBIMENTO")).Value();
    // Next on the last row sets Eof, which keeps the same row from being read twice.
    Q_ConfigKorva->Next();
    if (!Q_ConfigKorva->Eof())
        moeda_internacional2 = Q_ConfigKorva->FieldByName(QStringLiteral("MOEDA_RECEBIMENTO")).Value();
    Q_Resumo->Close();
    Q_Resumo->ParamByName(QStringLiteral("sequencial")).setValue(chave);
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional1")).setValue(moeda_internacional1);
    Q_Resumo->ParamByName(QStringLiteral("moeda_internacional2")).setValue(moeda_internacional2);
    Q_Resumo->Open();
    for (Query* q : {Q_Comissao, Q_HistCancelamentoBaixa})
        if (!q->Active())
            q->Open();
    // 11-12
    Label32->setText(BuscaValor(QStringLiteral("KORVA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                {}, campo("CODIGO_CLIENTE"))
                         .toString());
    {
        // Choosing the tab here is not a tab change of the user's.
        const QSignalBlocker semMudanca(PageControl1);
        PageControl1->setActivePage(TabSheet1);
    }
    // 13: each handler works only while the title is being edited.
    if (!campo("CODIGO_EMPENHO").isNull())
        DBEdit3Exit();
    // The handlers are called in the order a user passing through the field would trigger them,
    // Enter before Exit.
    DBEdit27Enter();
    DBEdit27Exit();
    DBEdit30Exit();
    // 14-16
    TabSheet7->setTabVisible(ValorConfig(QStringLiteral("CONTROLA_LUCRO_PERDA")).toInt() == 1);
    HabilitaDesconto(!ExisteInstrucaoCampo(QStringLiteral("T")));
    AjustaDataDesconto();
    // This sets the general locks for the whole title. The bank, number, issuer, currency, client
    // and company steps below refine it, so it has to come before them.
    HabilitaPorEstado();
    // 17: a "CO" species brings its own bank.
    if (campo("ORIGEM").toString() == QLatin1String("D") && !campo("ID_ESPECIE_COBRANCA").isNull()) {
        const QVariant tipo = BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"),
                                         QStringLiteral("ID_ESPECIE_COBRANCA"), {}, campo("ID_ESPECIE_COBRANCA"));
        // The lock applies in consultation too, while the branch below refuses to reopen the bank
        // there. This step can therefore tighten a window opened for consultation but not loosen
        // it.
        if (tipo.toString() == QLatin1String("CO") && campo("BANCO_CORRESPONDENTE").isNull()) {
            liga(DBEdit27, false);
            b_banco->setEnabled(false);
        } else if (!emConsulta) {
            liga(DBEdit27, true);
            b_banco->setEnabled(true);
        }
    }
    // 18
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // 19: the number of an imported title may be corrected.
    if (ValorConfig(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C") && !novo) {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral("SELECT /*PRG #4050*/ NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM "
                                     "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
        q.Open();
        // A filled NUMERO_RECNO_DATAFLEX is enough whatever the origin; without it, both an
        // integration date and origin "F" are needed. An empty number with a date and origin "D"
        // is therefore not imported. IsEmpty is tested first so that no field is read from a
        // missing row.
        const bool importado =
            !q.IsEmpty()
            && (!q.Fields(0).AsString().isEmpty()
                || (!q.Fields(1).IsNull() && q.Fields(2).AsString() == QLatin1String("F")));
        if (importado && !emConsulta)
            edita(DBEdit1, true);
    }
    // 20: the issuer of a loose title, when the installation names issuers.
    if (AdrockDBRadioGroup1->ItemIndex() == 0) {
        const bool emitente = ValorConfig(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
        // When issuers are in use but the window is in consultation, neither branch runs and the
        // field keeps the state it already had.
        if (emitente && !emConsulta) {
            liga(DBEdit14, true);
            // liga only enables the field; this call makes it editable as well.
            HabilitaEdicao(DBEdit14, true);
            b_emitente->setEnabled(true);
        } else if (!emitente) {
            liga(DBEdit14, false);
            b_emitente->setEnabled(false);
        }
    } else {
        liga(DBEdit14, false);
        b_emitente->setEnabled(false);
    }
    // 21-22
    const bool conta = ValorConfig(QStringLiteral("CONTA_CORRENTE_TITULO_RECEBER")).toInt() == 1;
    // The element type is spelled out because the list mixes widget classes, from which a bare
    // braced list could not deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_conta_corrente, DBText27, lbContaCorrente})
        w->setVisible(conta);
    const QVariant nacional = ValorConfig(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant indice = campo("CODIGO_INDICE");
    // The null test matters: a null converts to 0, so with a national currency of 1 a title
    // without an index would show these two labels as if it were foreign.
    const bool estrangeira = !indice.isNull() && indice.toDouble() != nacional.toDouble();
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    // 23: a title with receipts keeps its currency.
    if (b_indice->isEnabled()) {
        if (!Q_Baixa->IsEmpty()) {
            liga(DBEdit13, false);
            b_indice->setEnabled(false);
        } else if (!emConsulta) {
            liga(DBEdit13, true);
            b_indice->setEnabled(true);
        }
    }
    // 24-27
    AjustaLinhasMoeda();
    DBEdit30Exit();
    // Comes after HabilitaPorEstado, which may have opened the client. COUNT(*) returns one row
    // even when nothing matches, so the field can be read without an IsEmpty test.
    if (MainTable->State() == dsEdit) {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral("SELECT /*PRG #4050*/ COUNT(*) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
        q.Open();
        if (q.Fields(0).AsInteger() > 0) {
            edita(DBEdit2, false);
            b_cliente->setEnabled(false);
        }
    }
    old_banco = campo("CODIGO_BANCO");
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE");
    // 28: a new title is either loose or a forecast.
    const bool livre = campo("ORIGEM").toString() != QLatin1String("F") && novo;
    // Buttons gives null past the last button, which ends the loop. Only buttons 0 and 1 can be
    // enabled, and only on a new title whose origin is not "F"; otherwise the whole group is
    // disabled.
    for (int i = 0; QRadioButton* b = AdrockDBRadioGroup1->Buttons(i); ++i)
        b->setEnabled(livre && i < 2);
    // 29-30
    HabilitaEmpresaLocal(!ExisteInstrucaoCampo(QStringLiteral("L")));
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        FocaPrimeiroCampo();
    // 31-33
    qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(chave);
    qryTituloReceberBoleto->Open();
    const bool moedaEstrangeira = indice.toDouble() != nacional.toDouble();
    // The value and the updated value are in the title's currency: its symbol stands beside them.
    const QString cifraTitulo = BuscaCifraMoeda(indice);
    for (QLabel* l : {DBTextMoeda1, DBTextMoeda2}) {
        l->setText(cifraTitulo);
        l->setVisible(moedaEstrangeira);
    }
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("codigo_empresa")).setValue(campo("CODIGO_EMPRESA"));
    Q_ParametrosVenda->Open();
    // 34: the follow-up window lives with this one; made once.
    criaAcompanhamento();
    // 35: a title of a shipping list keeps its origin, client and companies.
    if (campo("SEQUENCIAL_ROMANEIO").toDouble() != 0) {
        AdrockDBRadioGroup1->setEnabled(false);
        liga(DBEdit2, false);
        botoes({b_cliente, DBEdit11, b_Local, DBEdit30, b_empresa}, false);
    }
    // 36
    AjustaDataEmissao();
    ConfiguraEnvioAprovacao();
    // 37-38: a manual title out of its pending edit is locked whatever the company asks.
    if (campo("MANUAL").toInt() == 1 && campo("ORIGEM").toString() == QLatin1String("D")
        && campo("SITUACAO_APROVACAO").toString() != QLatin1String("P")) {
        HabilitaCamposTitulo(false);
    } else if (!ConsultaParametrosCobranca) {
        RestringeBotoesBoleto();
    } else {
        BloqueiaComponentes(this);
        botoes({DBEdit11, b_Local, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar}, false);
        // The exit button belongs to the window that was just blocked as a whole, so it is enabled
        // again afterwards to let the user leave.
        B_Sair->setEnabled(true);
    }
    // 39
    Pnl_ComissaoConversao->setFixedHeight(0);
    // Must stay last: the steps above enable fields by their own rules, and a read-only window has
    // to override all of them.
    if (SomenteLeitura)
        travaVisualizacao();
}

// Looks up the employee row by the database user name. Any result other than the text "1", an
// empty one included, counts as not having the right.
bool TF_Titulo_Receber_Novo_Detalhe::UsuarioAlteraTitulo()
{
    return BuscaValor(QStringLiteral("KORVA_RH.FUNCIONARIO"), QStringLiteral("ALTERAR_TITULO"), QStringLiteral("USERNAME"),
                      {}, UsuarioBanco())
               .toString()
           == QLatin1String("1");
}

// Picks one case in order: a new title is opened, a consultation is left as it stands, origins "F"
// and "M" are mostly locked, and the others depend on being a forecast or on the user's right. It
// needs Q_Parametros already opened for the title's company.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaPorEstado()
{
    const std::initializer_list<QWidget*> datas{AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3};
    // With data replication on, the company may not be changed on an existing title. Both paths
    // for existing titles end with this rule, so it overrides what came before.
    const auto regraEmpresa = [this] {
        const bool replicacao = ValorConfig(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1;
        edita(DBEdit30, !replicacao);
        b_empresa->setEnabled(!replicacao);
    };
    if (MainTable->State() == dsInsert) {
        botoes({b_banco, b_Especie_Cobranca, b_empresa, B_Especie, b_representante, b_empenho, b_indice, b_objeto_custo},
               true);
        for (QWidget* w : {DBEdit8, DBEdit27, DBEdit5, DBEdit6, DBEdit7, DBEdit9, DBEdit30, DBEdit12, DBEdit1, DBEdit16,
                           DBEdit3, DBEdit15, DBEdit4, DBEdit13})
            edita(w, true);
        for (QWidget* w : datas)
            edita(w, true);
        edita(DBEdit2, !AdiantamentoFornecedorDetalhe);
        // edita greys a locked field; on a new title the client stays white even when
        // AdiantamentoFornecedorDetalhe locks it.
        DefineCorFundo(DBEdit2, kWindowColor);
        b_cliente->setEnabled(!AdiantamentoFornecedorDetalhe);
        return;
    }
    // Returns without locking anything either, so consultation relies on the state the widgets
    // already have.
    if (emConsulta)
        return;
    const QString origem = campo("ORIGEM").toString();
    if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
        for (QWidget* w : {DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit4})
            edita(w, false);
        // The bank stays editable for these origins, although the document data around it is
        // locked.
        edita(DBEdit27, true);
        liga(DBEdit13, false);
        for (QWidget* w : datas)
            edita(w, false);
        botoes({b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo}, false);
        if (numero(Q_Parametros, "CODIGO_ESPECIE_COBRANCA") == 0) {
            edita(DBEdit6, false);
            edita(DBEdit8, false);
            // Here the date and the record number must both be present, unlike the either-or test
            // in FormShow_Titulo. An "F" title with a date and number "55" gets client,
            // representative and species back; with an empty number it stays locked. The exception
            // applies only while the company's species code is 0.
            if (origem == QLatin1String("F") && !campo("DATA_INTEGRACAO").isNull()
                && !campo("NUMERO_RECNO_DATAFLEX").toString().isEmpty()) {
                for (QWidget* w : {DBEdit2, DBEdit16, DBEdit8, DBEdit6})
                    edita(w, true);
                botoes({b_cliente, b_representante, b_Especie_Cobranca}, true);
            }
        }
        regraEmpresa();
        return;
    }
    const bool previsao = origem == QLatin1String("P");
    // A forecast is decided first, so the lookup of the user's right runs only for the other
    // origins.
    if (previsao || UsuarioAlteraTitulo()) {
        for (QWidget* w : {DBEdit12, DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8})
            edita(w, true);
        for (QWidget* w : datas)
            edita(w, true);
        botoes({B_Especie, b_Especie_Cobranca, b_representante, b_empenho, b_indice, b_objeto_custo}, true);
        // A forecast keeps its client; another title may change it.
        edita(DBEdit2, !previsao);
        b_cliente->setEnabled(!previsao);
    } else {
        for (QWidget* w : {DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8})
            edita(w, false);
        for (QWidget* w : datas)
            edita(w, false);
        botoes({b_Especie_Cobranca, b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo}, false);
    }
    regraEmpresa();
}

// Lays out up to two foreign currency rows under the national one, from the symbols found for the
// two currencies FormShow_Titulo loaded. Each path sets visibility and absolute positions for both
// rows, so calling it again for another title does not add up offsets.
void TF_Titulo_Receber_Novo_Detalhe::AjustaLinhasMoeda()
{
    Query q(&DataBase());
    q.SQL.setText(s(Sql::kCifras));
    q.ParamByName(QStringLiteral("moeda_internacional1")).setValue(moeda_internacional1);
    q.ParamByName(QStringLiteral("moeda_internacional2")).setValue(moeda_internacional2);
    q.Open();
    // The foreign rows sit under the national one; "Em Aberto" under the last row shown.
    const auto posiciona = [this](int linhasEstrangeiras) {
        const int topo = 74 + 18 * linhasEstrangeiras;
        Label19->move(Label19->x(), topo + 2);
        for (DBText* t : {DBText8, DBText18, DBText39})
            t->move(t->x(), topo);
        Panel4->setFixedHeight(topo + 24);
        for (Panel* p : {pMoedaNacional, pCotacao, pMoedaEstrangeira})
            p->resize(p->width(), topo + 24);
    };
    const auto linha1 = [this](bool v) {
        for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, DBText29, DBText22})
            w->setVisible(v);
    };
    // ordem is the slot under the national row. In slot 1 the label is at 76 and the values at 74,
    // the place of the first foreign row; in slot 2 they are at 94 and 92.
    const auto linha2 = [this](bool v, int ordem) {
        for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira2, DBText30, DBText32}) {
            w->setVisible(v);
            w->move(w->x(), (w == LbEstrangeira2 ? 58 : 56) + 18 * ordem);
        }
    };
    LbEstrangeira1->move(LbEstrangeira1->x(), 58 + 18);
    for (DBText* t : {DBText29, DBText22})
        t->move(t->x(), 56 + 18);
    // Has to come before any symbol is read, since there is no row to read from. The captions and
    // currency panels keep their previous state on this path.
    if (q.IsEmpty()) {
        linha1(false);
        linha2(false, 2);
        posiciona(0);
        return;
    }
    const auto cifra = [&q](const char* c) { return q.FieldByName(QLatin1String(c)).AsString(); };
    lbMoedaNacional->setText(s("Moeda Nacional") + QStringLiteral(" (") + cifra("CIFRA_NACIONAL") + QStringLiteral(") "));
    // The symbol is taken from the title row when its query carries CIFRA, and is looked up by
    // currency code otherwise.
    Field* cifraTitulo = MainTable->FindField(QStringLiteral("CIFRA"));
    const QString simbolo = cifraTitulo ? cifraTitulo->AsString() : BuscaCifraMoeda(campo("CODIGO_INDICE"));
    lbMoedaEstrangeira->setText(simbolo);
    const QVariant nacional = ValorConfig(QStringLiteral("MOEDA_NACIONAL"));
    MostraPaineisMoeda(!campo("CODIGO_INDICE").isNull() && campo("CODIGO_INDICE").toDouble() != nacional.toDouble());
    const bool internacional1 = !q.FieldByName(QStringLiteral("CIFRA_INTERNACIONAL1")).IsNull();
    const bool internacional2 = !q.FieldByName(QStringLiteral("CIFRA_INTERNACIONAL2")).IsNull();
    const int conta = q.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger();
    // Nothing foreign was found by any of the four signs, so both rows are hidden and the open
    // amount moves up directly under the national row.
    if (q.FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).IsNull() && conta == 0 && !internacional1 && !internacional2) {
        linha1(false);
        linha2(false, 2);
        posiciona(0);
        return;
    }
    const auto legenda = [](const QString& c) { return s("Liquidado") + QStringLiteral(" (") + c + QStringLiteral(") "); };
    // Without international currencies, the rows show the two foreign symbols from the query
    // instead. Both are shown, so the open amount goes to 110.
    if (conta != 1 && !internacional1 && !internacional2) {
        linha1(true);
        linha2(true, 2);
        LbEstrangeira1->setText(legenda(cifra("CIFRA_ESTRANGEIRA1")));
        LbEstrangeira2->setText(legenda(cifra("CIFRA_ESTRANGEIRA2")));
        posiciona(2);
        return;
    }
    LbEstrangeira1->setText(legenda(cifra("CIFRA_INTERNACIONAL1")));
    LbEstrangeira2->setText(legenda(cifra("CIFRA_INTERNACIONAL2")));
    linha1(internacional1);
    // The second row moves up when the first is hidden. With only the second currency present, it
    // takes slot 1 at 76 and the open amount sits at 92, leaving no gap.
    linha2(internacional2, internacional1 ? 2 : 1);
    posiciona(int(internacional1) + int(internacional2));
}

// Writes the account name into the title and tells whether the account was found. The joins are
// inner, so an account without a matching branch and bank gives no row, and neither does a null
// key; the name is then left unchanged.
bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(const QVariant& sequencial_conta_corrente)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4050*/ C.NOME_CONTA nome_conta, B.codigo_banco, B.nome nome_banco, A.codigo_agencia, "
        "A.nome nome_agencia FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B "
        "WHERE C.sequencial_conta_corrente = :sequencial_conta_corrente AND A.CODIGO_BANCO = C.CODIGO_BANCO "
        "AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO"));
    q.ParamByName(QStringLiteral("sequencial_conta_corrente")).setValue(sequencial_conta_corrente);
    q.Open();
    if (q.IsEmpty())
        return false;
    escreve("NOME_CONTA_CORRENTE", q.FieldByName(QStringLiteral("nome_conta")).Value());
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber()
{
    RecarregaTituloReceber();
}

void TF_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(bool)
{
    // The row takes the database values as the register refreshes one row: nothing is written (no
    // marker row in the IN-clause table), nothing stays pending.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // The table's own SQL is passed along with CHAVE as the key column, so the row is read through
    // the same query that filled it.
    AtualizaLinhaDoBanco(*MainTable, MainTable->SQL.Text(), QStringLiteral("CHAVE"));
    // Returns the title to editing after the refresh, because the field handlers work only in that
    // state. A row already in edit or insert is left alone.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
}

// Disables the contents of each page rather than the page control itself, so this routine does not
// block switching between tabs to read them.
void TF_Titulo_Receber_Novo_Detalhe::travaVisualizacao()
{
    HabilitaControles(Panel1, false);
    for (int i = 0; TabSheet* aba = PageControl1->Pages(i); ++i)
        HabilitaControles(aba, false);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, B_Grava, b_parcela, B_EnviarAprovacao})
        w->setEnabled(false);
    // Comes after the loops so that the window can still be closed, whichever container holds the
    // button.
    B_Sair->setEnabled(true);
}
