// The detail window's amounts and currency, and what it lets the user change at show time.
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/Cotacao.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/ValorLiquidoTitulo.h"
#include "payables/NumeroTitulo.h"
#include "framework/routines/ConsultasNegocio.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/core/Centavos.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/core/Errors.h"

#include <QAction>
#include <QRadioButton>
#include <QLabel>

namespace {

// Messages hold accented text in UTF-8, so they are decoded as such. QLatin1String, used here for
// field names, would turn each accented letter into two wrong characters.
QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A null field becomes an invalid QDate, which callers test with isValid(). The time of day is
// dropped, so comparisons are by whole days.
QDate dia(const Field& f)
{
    return f.IsNull() ? QDate() : f.AsDateTime().date();
}

// Guards writes to the dataset: true only while a row is being changed or inserted, and false for
// a null pointer.
bool editando(const Query* t)
{
    return t && (t->State() == dsEdit || t->State() == dsInsert);
}

// Controls that are disabled or hidden are passed over, so a handler must enable a control before
// asking for its focus.
void foca(QWidget* w)
{
    if (w->isEnabled() && w->isVisible())
        w->setFocus();
}

} // namespace

// The leading :: is required: inside the class the plain name finds this member, which takes no
// arguments, and hides the free function that does the sum.
double TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoHoje()
{
    // The workstation's day, as the user sees it; the server functions keep the server's.
    return ::CalculaValorLiquidoHoje(ValoresDoTitulo(*MainTable), localClock().now().date());
}

// Common last step of the amount handlers. It reruns the server's query for the title on every
// call, then writes the results into the dataset only during an edit or insert.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido()
{
    Query& t = *MainTable;
    // Closed before the key is bound, so that Open runs the statement again for the current title.
    // Only the key is sent; amounts typed but not yet saved are not passed to the server.
    Q_ValorAtualizado->Close();
    Q_ValorAtualizado->ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        .setValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    Q_ValorAtualizado->Open();
    // A title only being looked at stops here: the query is fresh, the dataset is not touched.
    if (!editando(&t))
        return;
    // The server's figure is in the title's currency; the dataset's VALOR_ATUALIZADO is in the national
    // one, as the register reads it (VALOR_ATUALIZADO_DOLAR holds the title's).
    const QVariant atualizado = Q_ValorAtualizado->FieldByName(QStringLiteral("valor_atualizado")).Value();
    // A title without an index code counts as national, so no conversion is tried for it.
    const qint64 nacional = MoedaNacional();
    const Field& indice = t.FieldByName(QStringLiteral("CODIGO_INDICE"));
    const qint64 moeda = indice.IsNull() ? nacional : indice.AsInteger();
    if (moeda == nacional || atualizado.isNull()) {
        // A null figure also comes this way: it empties VALOR_ATUALIZADO and leaves
        // VALOR_ATUALIZADO_DOLAR as it was.
        t.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).setValue(atualizado);
    } else {
        t.FieldByName(QStringLiteral("VALOR_ATUALIZADO_DOLAR")).setValue(atualizado);
        // Shown, not posted: a day without a quotation shows no national figure, as the register does.
        QVariant naMoedaNacional;
        try {
            // With 100.00 in the title's currency and a factor of 5.25, the national figure is
            // 525.00. The factor is taken for the server's day, not the workstation's.
            naMoedaNacional = Centavos(atualizado.toDouble() * FatorCotacao(moeda, nacional, DataHoraServidor().date()));
        } catch (const KorvaError&) {
        }
        // Still a null QVariant when the conversion threw, which clears a national figure left
        // from an earlier calculation.
        t.FieldByName(QStringLiteral("VALOR_ATUALIZADO")).setValue(naMoedaNacional);
    }
    // Worked out from the dataset as it stands, so it sees values typed but not saved, unlike the
    // server's figure above.
    t.FieldByName(QStringLiteral("VALOR_LIQUIDO")).setAsFloat(CalculaValorLiquidoHoje());
}

// Gives the index's value on the server's current day. A missing or null quotation yields 1, so
// that a caller multiplying by it keeps the amount unchanged: 200.00 stays 200.00 instead of
// becoming zero.
double TF_Titulo_Pagar_Detalhe::CotacaoIndice(const QVariant& indice)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)) VALOR FROM DUAL"));
    q.ParamByName(QStringLiteral("CODIGO_INDICE")).setValue(indice);
    q.Open();
    if (q.IsEmpty())
        return 1;
    const Field& v = q.FieldByName(QStringLiteral("VALOR"));
    return v.IsNull() ? 1 : v.AsFloat();
}

// An unknown index code gives an empty string, so the label that shows the symbol is simply blank.
QString TF_Titulo_Pagar_Detalhe::CifraMoeda(const QVariant& indice)
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA"));
    q.ParamByName(QStringLiteral("CODIGO_MOEDA")).setValue(indice);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CIFRA")).AsString();
}

// Shows the exchange closing panel only when the title's index differs from the configured
// national currency, comparing the two codes as text. When the panel is hidden during an edit, the
// closing's date and value are removed from the dataset too.
void TF_Titulo_Pagar_Detalhe::AjustaPainelFechamentoCambio()
{
    Query& t = *MainTable;
    bool mostra = false;
    try {
        Query q(&DataBase());
        q.SQL.setText(QStringLiteral("SELECT /*PRG #4044*/ moeda_nacional FROM KORVA.CONFIG_KORVA"));
        q.Open();
        if (!q.IsEmpty())
            mostra = t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString()
                     != q.FieldByName(QStringLiteral("moeda_nacional")).AsString();
    } catch (...) {
        // An error while reading the configuration is treated like the national currency and does
        // not interrupt the user.
        mostra = false;
    }
    pnlFechamentoCambio->setVisible(mostra);
    // A title only looked at keeps what is stored: hiding the panel is all a look does.
    if (mostra || !editando(&t))
        return;
    // Only what holds a closing is cleared, so that a title opened for a change and left untouched
    // still has nothing to save.
    Field& data = t.FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO"));
    Field& valor = t.FieldByName(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    if (!data.IsNull())
        data.Clear();
    // A null value stays null; only a real, nonzero amount is set to zero.
    if (!valor.IsNull() && valor.AsFloat() != 0)
        valor.setAsFloat(0);
}

// Turns the fine's percentage into an amount: 2 percent on a VALOR of 1500.00 puts 30.00 in MULTA.
// A percentage of zero leaves MULTA alone, so an amount typed by hand survives.
void TF_Titulo_Pagar_Detalhe::dbMultaPercExit()
{
    Query& t = *MainTable;
    const double perc = t.FieldByName(QStringLiteral("JUROS_MULTA")).AsFloat();
    if (editando(&t) && perc > 0)
        t.FieldByName(QStringLiteral("MULTA")).setAsFloat(Centavos(perc * t.FieldByName(QStringLiteral("VALOR")).AsFloat() / 100));
    // Called outside the edit check because the callee makes its own and refreshes its query even
    // for a title only looked at.
    Calcula_Valor_Liquido();
}

// Derives the interest per day from its percentage, then lets it win over a fixed interest value.
// ValorExit calls this too, since the amount depends on VALOR.
void TF_Titulo_Pagar_Detalhe::dbMoraPercExit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    const double perc = t.FieldByName(QStringLiteral("JUROS_MORA")).AsFloat();
    // A rate of 0.05 on 1000.00 gives 0.50 per day. With no rate, a daily amount typed by hand is
    // kept and still takes part in the exclusion test below.
    if (perc > 0)
        t.FieldByName(QStringLiteral("MORA_DIARIA"))
            .setAsFloat(Centavos(perc * t.FieldByName(QStringLiteral("VALOR")).AsFloat() / 100));
    // Interest by day and a fixed interest value exclude each other.
    if (t.FieldByName(QStringLiteral("MORA_DIARIA")).AsFloat() != 0 && t.FieldByName(QStringLiteral("VALOR_JUROS")).AsFloat() != 0)
        t.FieldByName(QStringLiteral("VALOR_JUROS")).setAsFloat(0);
    Calcula_Valor_Liquido();
}

// Rejects a discount deadline later than the due date. Equal dates pass, and the test is skipped
// while either date is missing. The net value is recalculated in all cases, since this also serves
// as the exit handler of an amount field.
void TF_Titulo_Pagar_Detalhe::VerificaDataDesconto()
{
    Query& t = *MainTable;
    const QDate vencimento = dia(t.FieldByName(QStringLiteral("DATA_VENCIMENTO")));
    const QDate desconto = dia(t.FieldByName(QStringLiteral("DATA_DESCONTO")));
    if (vencimento.isValid() && desconto.isValid() && vencimento < desconto) {
        MessageDlg(s("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
                   DialogKind::Information, {DialogButton::Ok});
        // Clearing the date is a write, so the dataset must be in edit state first; this handler
        // can run while the title is only being viewed.
        if (!editando(&t))
            t.Edit();
        t.FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        foca(DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

// Counterpart of dbMoraPercExit: here the fixed interest value was the field just left, so it wins
// over the daily interest.
void TF_Titulo_Pagar_Detalhe::DBEdit12Exit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    if (t.FieldByName(QStringLiteral("VALOR_JUROS")).AsFloat() != 0 && t.FieldByName(QStringLiteral("MORA_DIARIA")).AsFloat() != 0) {
        t.FieldByName(QStringLiteral("MORA_DIARIA")).setAsFloat(0);
        // The percentage has to go along with the amount. Left in place, the next run of
        // dbMoraPercExit would compute MORA_DIARIA again and zero the fixed value.
        t.FieldByName(QStringLiteral("JUROS_MORA")).setAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

// Leaving the daily discount makes it the winner when both kinds are filled in. With a daily
// discount of zero the other discount is kept.
void TF_Titulo_Pagar_Detalhe::DBEdit16Exit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    // A discount up to a date and a discount per day exclude each other.
    if (t.FieldByName(QStringLiteral("DESCONTO_DIARIO")).AsFloat() > 0 && t.FieldByName(QStringLiteral("DESCONTO")).AsFloat() > 0) {
        t.FieldByName(QStringLiteral("DESCONTO")).setAsFloat(0);
        // The deadline belongs to the discount just zeroed and would mean nothing without it.
        t.FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
    }
    Calcula_Valor_Liquido();
}

// First step of the discount entry: a nonzero amount opens the type and the deadline and moves on
// to the type; zero closes both, drops the deadline and moves to the daily discount.
void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    if (t.FieldByName(QStringLiteral("DESCONTO")).AsFloat() != 0) {
        // Both controls are enabled before the focus call, because foca ignores a disabled one.
        DBDateEdit4->setEnabled(true);
        DBComboBox1->setEnabled(true);
        // An empty style sheet removes whatever style was set on the control itself, returning it
        // to its inherited look.
        DBComboBox1->setStyleSheet(QString());
        foca(DBComboBox1);
        // The amount just entered wins over a daily discount, the reverse of DBEdit16Exit. Testing
        // for nonzero first avoids a needless write.
        if (t.FieldByName(QStringLiteral("DESCONTO_DIARIO")).AsFloat() != 0)
            t.FieldByName(QStringLiteral("DESCONTO_DIARIO")).setAsFloat(0);
    } else {
        t.FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        DBDateEdit4->setEnabled(false);
        DBComboBox1->setEnabled(false);
        foca(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

// Second step of the discount entry, after AdrockDBCalcEdit4Exit: with a discount present the
// focus goes on to its deadline, otherwise the deadline is cleared and locked. The type control's
// own enabled state is not changed here.
void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit()
{
    Query& t = *MainTable;
    if (!editando(&t))
        return;
    if (t.FieldByName(QStringLiteral("DESCONTO")).AsFloat() != 0) {
        DBDateEdit4->setEnabled(true);
        foca(DBDateEdit4);
        if (t.FieldByName(QStringLiteral("DESCONTO_DIARIO")).AsFloat() != 0)
            t.FieldByName(QStringLiteral("DESCONTO_DIARIO")).setAsFloat(0);
    } else {
        t.FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        DBDateEdit4->setEnabled(false);
        foca(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit()
{
    if (editando(MainTable) && MainTable->FieldByName(QStringLiteral("TAXA_BOLETO")).AsFloat() != 0)
        Calcula_Valor_Liquido();
}

// Exit handler shared by two controls. The cost is generated first, then the fine and the interest
// are derived again from the new VALOR. For a title being inserted, it also fills in the totals
// and the exchange quotations.
void TF_Titulo_Pagar_Detalhe::ValorExit()
{
    Query& t = *MainTable;
    GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    // A title that already exists keeps its stored totals and quotations; the rest applies to an
    // insert only.
    if (t.State() != dsInsert)
        return;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // Bound from the dataset before anything below is written. For origin T the query hands back
    // the VALOR_CAMBIO bound here, so that rate survives; other origins receive the quotation.
    Q_Cotacao->Close();
    Q_Cotacao->ParamByName(QStringLiteral("ORIGEM")).setAsString(campo("ORIGEM").AsString());
    Q_Cotacao->ParamByName(QStringLiteral("VALOR")).setValue(campo("VALOR_CAMBIO").Value());
    // Despite the parameter's name, it carries the issue date, so both quotations returned are
    // those of the issue day.
    Q_Cotacao->ParamByName(QStringLiteral("HOJE")).setValue(dia(campo("DATA_EMISSAO")));
    Q_Cotacao->ParamByName(QStringLiteral("CODIGO_INDICE")).setValue(campo("CODIGO_INDICE").Value());
    Q_Cotacao->Open();
    const double valor = campo("VALOR").AsFloat();
    // This rate is for the server's current day, so it may differ from the issue day's quotations
    // in Q_Cotacao.
    const double k = CotacaoIndice(campo("CODIGO_INDICE").Value());
    // Index code 1 itself is the value's own currency, whatever the configuration names.
    if (campo("CODIGO_INDICE").AsInteger() != 1) {
        // With VALOR 100 and k 5, this branch gives VALOR_TOTAL 100 and VALOR_TITULO 500. Index
        // code 1 swaps them: VALOR_TOTAL 500 and VALOR_TITULO 100.
        campo("VALOR_TOTAL").setAsFloat(valor);
        campo("VALOR_TITULO").setAsFloat(valor * k);
    } else {
        campo("VALOR_TOTAL").setAsFloat(valor * k);
        campo("VALOR_TITULO").setAsFloat(valor);
    }
    // Replaces the figure that Calcula_Valor_Liquido wrote moments ago through the two handlers
    // called above, so this must stay after them.
    campo("VALOR_ATUALIZADO").setAsFloat(valor * k);
    campo("VALOR_ABERTO").setAsFloat(valor);
    campo("VALOR_CAMBIO").setValue(Q_Cotacao->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value());
    campo("COTACAO_HOJE").setValue(Q_Cotacao->FieldByName(QStringLiteral("COTACAO_HOJE")).Value());
}

// Reacts to the currency code. Field writes and the warning happen only during an edit or insert;
// the labels and the exchange panel are adjusted in any state, so they also fit a title that is
// only shown.
void TF_Titulo_Pagar_Detalhe::DBEdit4Exit()
{
    Query& t = *MainTable;
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    const QString texto = t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    if (editando(&t)) {
        if (!texto.isEmpty()) {
            t.FieldByName(QStringLiteral("DESCRICAO_INDICE"))
                .setValue(BuscaValor(QStringLiteral("KORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_INDICE"), QString(), indice));
        } else {
            // The warning does not end the handler: an empty code goes on to hide the currency
            // labels below.
            MessageDlg(s("Moeda Inválida"), DialogKind::Warning, {DialogButton::Ok});
            foca(DBEdit4);
        }
        // The other amounts take VALOR's display format, so that all of them show the same number
        // of decimals.
        const QString formato = t.FieldByName(QStringLiteral("VALOR")).DisplayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            t.FieldByName(QLatin1String(c)).DisplayFormat = formato;
    }
    const QString nacional = ValorConfig(QStringLiteral("MOEDA_NACIONAL")).toString();
    const QString estrangeira = ValorConfig(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    // The day's quotation is shown only for a third currency: not empty, not the national one and
    // not the first foreign one from the configuration.
    const bool cotacaoDia = !texto.isEmpty() && texto != nacional && texto != estrangeira;
    if (cotacaoDia && editando(&t)) {
        Query q(&DataBase());
        // The server builds the whole text, date first and rate with three decimals: a rate of
        // 5.25 reads 5,250 or 5.250, depending on the session's decimal mark.
        q.SQL.setText(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || "
                                     "TO_CHAR(KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE)), 'FM9990D000') "
                                     "COTACAO FROM DUAL"));
        q.ParamByName(QStringLiteral("CODIGO_INDICE")).setValue(indice);
        q.Open();
        t.FieldByName(QStringLiteral("COTACAO_DIA")).setAsString(q.FieldByName(QStringLiteral("COTACAO")).AsString());
    }
    Label45->setVisible(cotacaoDia);
    DBText28->setVisible(cotacaoDia);
    AjustaPainelFechamentoCambio();
    // Wider than cotacaoDia: the first foreign currency also counts here, so its symbol is shown
    // without the day's quotation.
    const bool estrangeiro = !texto.isEmpty() && texto != nacional;
    LbEstrangeira1->setVisible(estrangeiro);
    LbEstrangeira2->setVisible(estrangeiro);
    if (estrangeiro)
        LbEstrangeira1->setText(CifraMoeda(indice));
}

// Collects the facts the display rules depend on, from the dataset, the configuration, the
// employee's row and the register window. It changes no control; AtivaDesativaControle passes the
// result to the rules.
SituacaoExibicao TF_Titulo_Pagar_Detalhe::SituacaoParaExibir()
{
    SituacaoExibicao sit;
    const Query& t = *MainTable;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // Any state other than insert or edit, a closed dataset included, counts as consultation.
    sit.estado = t.State() == dsInsert ? SituacaoExibicao::Insercao
                 : t.State() == dsEdit ? SituacaoExibicao::Edicao
                                       : SituacaoExibicao::Consulta;
    sit.origem = campo("ORIGEM").AsString();
    sit.situacaoAprovacao = campo("SITUACAO_APROVACAO").AsString();
    sit.aprovacaoPagamento = ValorConfig(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    sit.replicacaoDados = ValorConfig(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    {
        // When the user has no employee row, alteraDistribuicao keeps the default of the
        // structure.
        Query f(&DataBase());
        f.SQL.setText(QStringLiteral("SELECT ALTERAR_DISTRIBUICAO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
        f.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
        f.Open();
        if (!f.IsEmpty())
            sit.alteraDistribuicao = f.Fields(0).AsInteger() != 0;
    }
    // Both marks are needed: an integration date alone, or a record number alone, does not make
    // the title integrated.
    sit.integradoDataflex = !campo("DATA_INTEGRACAO").IsNull() && campo("NUMERO_RECNO_DATAFLEX").AsInteger() != 0;
    sit.ativaOuDesativa = AtivaOuDesativa;
    // Any row of the payment history (invoice payments and reversals too) keeps the currency.
    sit.temPagamentos = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    sit.tributacaoEntrada = !campo("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull();
    // Without a register window these members keep their defaults.
    if (TF_Titulo_Pagar* r = registro()) {
        Query& bloqueio = *r->Q_BloqueiaAlteracaoTitulo;
        // Changing is allowed unless the query says otherwise: closed or empty gives true, and
        // only a zero in the first column of its row gives false.
        sit.alteraTituloPagar = !bloqueio.Active() || bloqueio.IsEmpty() || bloqueio.Fields(0).AsInteger() != 0;
        sit.registroNaTela = r->isVisible();
        sit.cadastroContrato = r->v_CadastroContrato;
        sit.devolucao = r->utiliza_devolucao == 1;
        sit.capitalGiro = r->vCapitalGiro;
        sit.habilitarDataEmissao = r->Regras && r->Regras->habilitarDataEmissao();
        sit.registroTitulo = r->titulo;
    }
    sit.itensOrigem = int(RG_Origem->Items().size());
    sit.planoContasUnificado = ValorConfig(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    sit.metodoC = ValorConfig(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
    // The extra query runs only for this calculation method; under others the stored values and
    // the day count keep their defaults.
    if (sit.metodoC) {
        // The stored title, and the days left to the original due date on screen by the server's date.
        Query a(&DataBase());
        // Selecting from DUAL with subqueries returns a row even when the title is not stored yet:
        // the first two columns are then null, while DIAS is still computed. A due date three days
        // ahead gives 3, one two days past gives -2.
        a.SQL.setText(QStringLiteral(
            "SELECT /*PRG #4044*/ (SELECT T.NUMERO_RECNO_DATAFLEX FROM KORVA_FIN.TITULO_PAGAR T "
            "WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE) NUMERO_RECNO_DATAFLEX, (SELECT T.SITUACAO_APROVACAO FROM "
            "KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE) SITUACAO_APROVACAO, "
            "TRUNC(:DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE) DIAS FROM DUAL"));
        a.ParamByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).setValue(campo("DATA_VENCIMENTO_ORIGINAL").Value());
        a.ParamByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").Value());
        a.Open();
        if (!a.IsEmpty()) {
            sit.recnoArmazenado = !a.Fields(0).AsString().isEmpty();
            sit.aprovacaoArmazenada = a.Fields(1).AsString();
            sit.diasAteVencimentoOriginal = a.Fields(2).AsInteger();
        }
    }
    // The collection place matters for origin M only, so it is not looked up for the others.
    if (sit.origem == QLatin1String("M"))
        sit.localCobranca = localCobranca().has_value();
    return sit;
}

// Carries out a decision already taken: each ControleTitulo value indexes an access mode in
// d.controles, which is applied to every widget behind that value. Nothing is decided here about
// the title itself.
void TF_Titulo_Pagar_Detalhe::AplicaRegrasExibicao(const DecisaoExibicao& d)
{
    using C = ControleTitulo;
    // Maps one logical control to its widgets, so that a field and its lookup button change
    // together. A new enum value needs a case here, or it falls through to an empty list and has
    // no effect.
    const auto controles = [this](C c) -> std::vector<QWidget*> {
        switch (c) {
        case C::Origem: return {RG_Origem};
        case C::Empresa: return {DBEdit20, b_Empresa};
        case C::EmpresaLocal: return {DBEdit13, B_Local};
        case C::Especie: return {DBEdit15, B_Especie};
        case C::Numero: return {DBEdit1};
        case C::Fornecedor: return {DBEdit2, b_Fornecedor};
        case C::Emissao: return {DBDateEdit1};
        case C::VencimentoOriginal: return {DBDateEdit2};
        case C::Vencimento: return {DBDateEdit3};
        case C::Moeda: return {DBEdit4, b_indice};
        case C::Valor: return {DBEdit7};
        case C::Desconto: return {AdrockDBCalcEdit4};
        case C::TipoDesconto: return {DBComboBox1};
        case C::DataDesconto: return {DBDateEdit4};
        case C::NumeroBanco: return {DBEdit11};
        case C::Encargos: return {dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12, DBEdit16, DBEdit10, b_Banco, DBEdit14,
                                  dbEdtTaxaBoleto};
        case C::Contrato: return {DBEdit18, B_Contrato};
        case C::Documento: return {dbdtDocumento, b_Matricula};
        case C::Observacao: return {edmObservacao};
        case C::ObservacaoPagEletronico: return {edmObservacaoPagEletronico};
        case C::CustoInclui: return {b_adiciona};
        case C::CustoAltera: return {b_modifica};
        case C::CustoExclui: return {b_exclui};
        // The cost menu consists of actions, not widgets, so its list is empty and it is handled
        // after the widget loop.
        case C::MenuCusto: return {};
        case C::Ocorrencias: return {b_add_ocorrencia, b_del_ocorrencia};
        case C::Anexos: return {static_cast<QWidget*>(DBGridAnexos)};
        case C::Parcela: return {b_parcela};
        case C::Novo: return {B_Novo};
        // The count of values, used as the loop's bound, so it is never passed in from below.
        case C::Quantidade: break;
        }
        return {};
    };
    for (int i = 0; i < int(C::Quantidade); ++i) {
        const AcessoControle a = d.controles[size_t(i)];
        // Skips the menu handling at the end of the loop as well, leaving the state set earlier by
        // other handlers.
        if (a == AcessoControle::Inalterado)
            continue;
        for (QWidget* w : controles(C(i))) {
            // A button has no text to protect, so the read-only mode disables it, while an edit
            // control goes through HabilitaEdicao.
            const bool botao = qobject_cast<SpeedButton*>(w) != nullptr;
            switch (a) {
            case AcessoControle::Livre:
                w->setEnabled(true);
                break;
            case AcessoControle::Travado:
                w->setEnabled(false);
                break;
            case AcessoControle::Editavel:
                w->setEnabled(true);
                // The radio group has its own read-only switch and stays out of HabilitaEdicao in
                // both directions.
                if (w == RG_Origem)
                    RG_Origem->setReadOnly(false);
                else if (!botao)
                    HabilitaEdicao(w, true);
                break;
            case AcessoControle::SomenteLeitura:
                if (w == RG_Origem)
                    RG_Origem->setReadOnly(true);
                else if (botao)
                    w->setEnabled(false);
                else
                    HabilitaEdicao(w, false);
                break;
            case AcessoControle::Inalterado:
                break;
            }
        }
        // The menu item copies the button's state, so it must come after the loop that sets the
        // button.
        if (C(i) == C::Novo)
            Novo1->setEnabled(B_Novo->isEnabled());
        // Free and editable both enable the cost actions; locked and read-only both disable them.
        if (C(i) == C::MenuCusto)
            for (QAction* item : {Adiciona1, Modifica1, Exclui1})
                item->setEnabled(a != AcessoControle::Travado && a != AcessoControle::SomenteLeitura);
    }
    // Bounded by both lists, since the decision may hold a different number of origins than the
    // radio group shows.
    for (int i = 0; i < int(RG_Origem->Items().size()) && i < int(d.itensOrigem.size()); ++i)
        if (d.itensOrigem[size_t(i)] != AcessoItem::Inalterado)
            RG_Origem->Buttons(i)->setEnabled(d.itensOrigem[size_t(i)] == AcessoItem::Habilitado);
}

// Gathers the situation, lets the rules fill the decision, then applies it. The current
// altera_distribuicao is put into the decision before the rules run.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    DecisaoExibicao d;
    d.alteraDistribuicao = altera_distribuicao;
    RegraAtivaDesativa(SituacaoParaExibir(), d);
    AplicaRegrasExibicao(d);
}

// Creates the two queries and connects the exit handlers. It has to run before any of the
// calculations, which use Q_ValorAtualizado and Q_Cotacao without checking them.
void TF_Titulo_Pagar_Detalhe::ligaValores()
{
    Q_ValorAtualizado = consulta(
        "Q_ValorAtualizado",
        QStringLiteral("SELECT /* PRG #4044 */ KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_PAGAR, "
                       "TRUNC(SYSDATE)) valor_atualizado FROM KORVA_FIN.TITULO_PAGAR "
                       "WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"));
    // DECODE returns the bound value when the origin is T and the index's quotation otherwise.
    // COTACAO_HOJE is the quotation for every origin.
    Q_Cotacao = consulta("Q_Cotacao",
                         QStringLiteral("SELECT DECODE(:ORIGEM, 'T', :VALOR, KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) "
                                        "VALOR_CAMBIO, KORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL"));
    const auto liga = [this](QWidget* w, void (TF_Titulo_Pagar_Detalhe::*saida)()) {
        // A focus lost while the window closes or goes away is no exit of the user's.
        LigaSaida(*this, w, [this, saida] {
            // The handlers dereference MainTable and read its fields without checking, so this is
            // the one place that makes sure there is an open dataset.
            if (isVisible() && MainTable && MainTable->Active())
                (this->*saida)();
        });
    };
    liga(dbMultaPerc, &TF_Titulo_Pagar_Detalhe::dbMultaPercExit);
    // Leaving this amount only needs the net value again, which the date check recalculates at its
    // end.
    liga(DBEdit8, &TF_Titulo_Pagar_Detalhe::VerificaDataDesconto);
    liga(DBDateEdit4, &TF_Titulo_Pagar_Detalhe::VerificaDataDesconto);
    liga(dbMoraPerc, &TF_Titulo_Pagar_Detalhe::dbMoraPercExit);
    liga(DBEdit9, &TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido);
    liga(DBEdit12, &TF_Titulo_Pagar_Detalhe::DBEdit12Exit);
    liga(DBEdit16, &TF_Titulo_Pagar_Detalhe::DBEdit16Exit);
    liga(AdrockDBCalcEdit4, &TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit);
    liga(DBComboBox1, &TF_Titulo_Pagar_Detalhe::DBComboBox1Exit);
    liga(dbEdtTaxaBoleto, &TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit);
    liga(DBEdit7, &TF_Titulo_Pagar_Detalhe::ValorExit);
    liga(DBEdit3, &TF_Titulo_Pagar_Detalhe::ValorExit);
    liga(DBEdit4, &TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
    liga(DBEdit1, &TF_Titulo_Pagar_Detalhe::DBEdit1Exit);
    liga(DBDateEdit3, &TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit);
    liga(DBEdit2, &TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
    liga(edtFavorecido, &TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
}

// The issue date opens only when the register exists, has rules and they allow it; if any of these
// is missing the field is locked. The colour is set last because it follows the enabled state.
void TF_Titulo_Pagar_Detalhe::ConfiguraDataEmissao()
{
    const bool habilita = registro() && registro()->Regras && registro()->Regras->habilitarDataEmissao();
    DBDateEdit1->setEnabled(habilita);
    CorPorHabilitacao(DBDateEdit1);
}

// Rewrites the title number in its normalised form. The dataset enters edit state only when the
// text really changes, so merely passing through the field does not start an edit.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit()
{
    Query& t = *MainTable;
    Field& numero = t.FieldByName(QStringLiteral("NUMERO_TITULO"));
    const QString normalizado = NormalizaNumeroTitulo(numero.AsString());
    if (normalizado != numero.AsString()) {
        if (!editando(&t))
            t.Edit();
        numero.setAsString(normalizado);
    }
}

// The due date is mandatory: without it the focus returns to the field and the handler is aborted.
void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit()
{
    Query& t = *MainTable;
    if (t.FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        MessageDlg(s("Atenção! Informe a data de vencimento! "), DialogKind::Information, {DialogButton::Ok});
        foca(DBDateEdit3);
        ::Abort();
    }
    const QDate vencimento = dia(t.FieldByName(QStringLiteral("DATA_VENCIMENTO")));
    const QDate desconto = dia(t.FieldByName(QStringLiteral("DATA_DESCONTO")));
    // The due date needs no validity test here, since a null one was turned away above.
    if (desconto.isValid() && vencimento < desconto) {
        MessageDlg(s("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!"),
                   DialogKind::Information, {DialogButton::Ok});
        // Unlike VerificaDataDesconto, this does not start an edit: a title only being viewed gets
        // the message but keeps its date.
        if (editando(&t))
            t.FieldByName(QStringLiteral("DATA_DESCONTO")).Clear();
        foca(DBDateEdit4);
    }
}

// Copies the supplier's name, tax number and person type into the title, then refuses an inactive
// entity or a blocked supplier. It does nothing without a supplier code or outside an edit or
// insert.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit()
{
    Query& t = *MainTable;
    if (!editando(&t) || t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).IsNull())
        return;
    Query f(&DataBase());
    // Only suppliers with situacao 'A' are found, so any other one is treated below like a code
    // that does not exist.
    f.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4044*/ razao_social, cgc, tipo_pessoa, id_entidade, "
        "KORVA_MAT.SITUACAO_FORNECEDOR(codigo_fornecedor) situacao_fornecedor FROM KORVA_MAT.FORNECEDOR "
        "WHERE codigo_fornecedor = :codigo_fornecedor AND situacao = 'A'"));
    f.ParamByName(QStringLiteral("codigo_fornecedor")).setValue(t.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).Value());
    f.Open();
    if (f.IsEmpty()) {
        // The post check refuses a title without the supplier's name.
        t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).Clear();
        return;
    }
    t.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(f.FieldByName(QStringLiteral("razao_social")).Value());
    t.FieldByName(QStringLiteral("CGC_FORNECEDOR")).setValue(f.FieldByName(QStringLiteral("cgc")).Value());
    t.FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR")).setValue(f.FieldByName(QStringLiteral("tipo_pessoa")).Value());
    const Field& entidade = f.FieldByName(QStringLiteral("id_entidade"));
    // A supplier without a linked entity skips this check.
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageDlg(s("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   DialogKind::Error, {DialogButton::Ok});
        ::Abort();
    }
    if (f.FieldByName(QStringLiteral("situacao_fornecedor")).AsString() == QLatin1String("B")) {
        MessageBox(s("Não é possível realizar esta operação com um fornecedor bloqueado"), s("Fornecedor bloqueado"), MB_OK + MB_ICONWARNING);
        foca(DBEdit2);
        ::Abort();
    }
}

// Returns true or aborts with a message; it never returns false. Users need the general
// distribution permission, and approved or endorsed titles may require a second one.
bool TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(int operacao)
{
    static const char* const kPalavras[] = {"adicionar", "alterar", "excluir"};
    // The operation indexes the table directly, so it must be 0, 1 or 2. It only chooses the verb
    // in the messages, not the permission tested.
    const QString palavra = QLatin1String(kPalavras[operacao]);
    Query f(&DataBase());
    f.SQL.setText(QStringLiteral("SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO "
                                 "FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
    f.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    f.Open();
    // A user without an employee row is refused just like one whose permission is zero.
    if (f.IsEmpty() || f.FieldByName(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN")).AsInteger() == 0) {
        MessageDlg(s("Usuário não possui permissão para ") + palavra + s(" a Distribuição Financeira !"),
                   DialogKind::Information, {DialogButton::Ok});
        ::Abort();
    }
    const Query& t = *MainTable;
    const QString situacao = t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    // The first permission is enough when payment approval is switched off, or when the title's
    // situation is neither A nor V.
    if (ValorConfig(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1
        || (situacao != QLatin1String("A") && situacao != QLatin1String("V")))
        return true;
    // Origin P is exempt from the second permission. With approval on and situation A, a user
    // whose ALTERAR_DISTRIBUICAO is 0 is refused for origin M but passes for origin P.
    if (t.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("P")
        && f.FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO")).AsInteger() == 0) {
        MessageDlg(s("Usuário não possui permissão para ") + palavra
                       + s(" a Distribuição Financeira de Títulos Aprovados ou Vistados !"),
                   DialogKind::Information, {DialogButton::Ok});
        ::Abort();
    }
    return true;
}

// Brings the title's stored row back to the screen, then reopens its costs and locks the
// identifying fields.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo()
{
    Query& t = *MainTable;
    // Kept as a lambda because it must run whether the reload works or throws, so that the costs
    // and locks match the title shown in both cases.
    const auto depois = [this, &t] {
        Q_Custo_Titulo_Pagar->Close();
        Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
            .setValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
        Q_Custo_Titulo_Pagar->Open();
        for (QWidget* w : std::initializer_list<QWidget*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                          DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                          b_Fornecedor})
            w->setEnabled(false);
        const QString origem = t.FieldByName(QStringLiteral("ORIGEM")).AsString();
        // Only origins M, T and A have the notes tab and its label.
        const bool notas = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
        Label32->setVisible(notas);
        TabSheet6->setTabVisible(notas);
    };
    try {
        // The stored row replaces the dataset's values without any write: an occurrence changed it on
        // the server.
        TF_Titulo_Pagar& r = *registro();
        // Remembers the dataset's present SQL only when no filter text was kept before, so an
        // earlier one is not overwritten.
        if (r.SQL_INICIAL_Filtro.isEmpty())
            r.SQL_INICIAL_Filtro = t.SQL.Text();
        r.AtualizaValueFields(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    } catch (...) {
        depois();
        // The error still reaches the caller, after the screen has been brought into order.
        throw;
    }
    depois();
}

// A title can be tied to notes in two ways, by its own entry note column or by rows in
// VENCIMENTOS_NOTA; either one is enough. COUNT always returns a row, so no empty check is needed,
// and an unsaved title gives 0.
bool TF_Titulo_Pagar_Detalhe::TemVinculosNotas()
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(
        "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE "
        "AND (T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL OR EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V "
        "WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"));
    q.ParamByName(QStringLiteral("CHAVE")).setValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value());
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// Adjusts the window to the chosen origin, where the first three items are the ones with notes.
// Leaving them for another origin asks for confirmation if the stored title has note links.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(int indice)
{
    Query& t = *MainTable;
    const bool notas = indice == 0 || indice == 1 || indice == 2;
    TabSheet6->setTabVisible(notas);
    DBEdit20->setEnabled(!notas);
    b_Empresa->setEnabled(!notas);
    if (indice == 0 && editando(&t))
        t.FieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("M"));
    // While editing, data replication alone decides whether the company may be changed, overriding
    // what the origin set just above.
    if (t.State() == dsEdit) {
        const bool replicacao = ValorConfig(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20->setEnabled(!replicacao);
        b_Empresa->setEnabled(!replicacao);
        HabilitaEdicao(DBEdit20, !replicacao);
    }
    // Whether supplier and company may be typed in shows in their colour.
    CorPorHabilitacao(DBEdit2);
    CorPorHabilitacao(DBEdit20);
    SugereLocalCobranca();
    // Once the user has agreed, the flag keeps the question from being asked again on further
    // changes of origin.
    if (indice > 2 && !m_excluiVinculosNotas && TemVinculosNotas()) {
        if (MessageDlg(s("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"), DialogKind::Warning,
                       {DialogButton::Yes, DialogButton::No})
            == DialogButton::Yes) {
            // The links go with the title's next save, in its transaction; a title not saved keeps them.
            m_excluiVinculosNotas = true;
        } else {
            // On refusal both the radio group and the ORIGEM field go back to the last accepted
            // origin; restoring just one would leave screen and dataset in disagreement.
            RG_Origem->setItemIndex(oldOrigem);
            if (editando(&t))
                t.FieldByName(QStringLiteral("ORIGEM")).setAsString(RG_Origem->valueOf(oldOrigem));
            foca(RG_Origem);
            return;
        }
    }
    // Updated only for an accepted choice, since the refusal above returns first and needs the
    // former index.
    oldOrigem = indice;
}

// Removes both kinds of link that TemVinculosNotas looks for. It neither tests
// m_excluiVinculosNotas nor commits: when to run it and in which transaction is up to the caller.
void TF_Titulo_Pagar_Detalhe::ExcluiVinculosNotas()
{
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    for (const char* sql : {"UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                            "DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"}) {
        Query q(&DataBase());
        q.SQL.setText(QLatin1String(sql));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
        q.ExecSQL();
    }
}

// Validates the favoured party's code and fills in its name and bank account. A code of zero means
// none was given and ends the handler without touching the dataset.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit()
{
    Query& t = *MainTable;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    if (campo("CODIGO_FAVORECIDO").AsInteger() == 0)
        return;
    // The favoured party must be a favoured account held by the title's supplier; both codes bound.
    Query q(&DataBase());
    // The inner joins return nothing unless the favoured party, the account and its bank all match
    // the title's supplier. ROWNUM keeps a single account without any ordering, so with several
    // matches no particular one is guaranteed.
    q.SQL.setText(QStringLiteral(
        "SELECT F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA, CCE.DIGITO_AGENCIA, "
        "CCE.CONTA, CCE.DIGITO_CONTA, B.NOME, CCE.TIPO_PESSOA_FAVORECIDO "
        "FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2, KORVA_FIN.BANCO B "
        "WHERE F.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO AND CCE.CODIGO_BANCO = B.CODIGO_BANCO "
        "AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE "
        "AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND ROWNUM = 1"));
    q.ParamByName(QStringLiteral("CODIGO_FAVORECIDO")).setValue(campo("CODIGO_FAVORECIDO").Value());
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(campo("CODIGO_FORNECEDOR").Value());
    q.Open();
    // Both outcomes below write to the title, the failure by clearing fields, so edit state is
    // needed before the result is examined.
    if (!editando(&t))
        t.Edit();
    if (q.IsEmpty()) {
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            campo(c).Clear();
        MessageDlg(s("Favorecido inválido, ou não ativo no Sistema!"), DialogKind::Warning, {DialogButton::Ok});
        ::Abort();
    }
    const auto col = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
    campo("RAZAO_FAVORECIDO").setAsString(col("RAZAO_SOCIAL"));
    campo("CGC_FAVORECIDO").setAsString(col("CGC"));
    // The display fields join two columns with a hyphen: agency 1234 with digit 5 is shown as
    // 1234-5.
    campo("BANCO_FAV").setAsString(col("CODIGO_BANCO") + QLatin1Char('-') + col("NOME"));
    campo("CODIGO_AGENCIA_FAV").setAsString(col("AGENCIA") + QLatin1Char('-') + col("DIGITO_AGENCIA"));
    campo("CONTA_CORRENTE_FAV").setAsString(col("CONTA") + QLatin1Char('-') + col("DIGITO_CONTA"));
    // The same account is also kept in separate columns, so code and digits need not be taken
    // apart from the display texts.
    campo("CODIGO_BANCO_FAVORECIDO_CCE").setValue(q.FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
    campo("TIPO_PESSOA_FAVORECIDO_CCE").setAsString(col("TIPO_PESSOA_FAVORECIDO"));
    campo("CONTA_FAVORECIDO_CCE").setAsString(col("CONTA"));
    campo("DIGITO_CONTA_FAVORECIDO_CCE").setAsString(col("DIGITO_CONTA"));
    campo("AGENCIA_FAVORECIDO_CCE").setValue(q.FieldByName(QStringLiteral("AGENCIA")).Value());
    campo("DIGITO_AGENCIA_CCE").setAsString(col("DIGITO_AGENCIA"));
    // The mask follows the person type recorded on the account, not the one in the supplier's own
    // row, which the query also returns.
    MascaraFavorecido(col("TIPO_PESSOA_FAVORECIDO"));
}
