// "&Grava" of the identification by title or cheque: one receipt (or cheque movement) per allocated
// credit with its share of the additions and discounts, linked to the credit, and the credits'
// identification dates; all of it in one transaction, so a failure leaves nothing written and the
// allocation as it was.
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"

#include "credit-identification/IdentificacaoPorTituloSql.h"
#include "credit-identification/RateioCreditos.h"
#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;
namespace Sql = IdentificacaoPorTituloSql;

namespace {

/// One allocated credit as the save reads it from the list.
struct CreditoAlocado
{
    // This key of the undefined credit goes to both inserts and picks the row that
    // AtualizaDataCredito updates.
    QVariant chave;
    QVariant movimento;
    QVariant tipoBaixa;
    QVariant data;
    // The credit's whole amount, against which AtualizaDataCredito tests the total identified.
    double valorCredito = 0;
    // The part of the credit used by this settlement; these parts must add up to the net value.
    double valor = 0;
};

/// One statement of the save, prepared once and run for every credit.
class Comando
{
public:
    // The query sits on DataBase(), the same connection the TransactionScope is opened on, so what
    // it writes stands or falls with the save.
    explicit Comando(const char* sql) : m_q(&DataBase()) { m_q.SQL.setText(QString::fromUtf8(sql)); }
    // Names the statement does not have are skipped, so one map can serve both the receipt or
    // movement insert and the link insert.
    void executa(const QVariantMap& valores)
    {
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (m_q.Params.FindParam(it.key()))
                m_q.ParamByName(it.key()).setValue(it.value());
        m_q.ExecSQL();
    }

private:
    Query m_q;
};

} // namespace

// Everything that can be refused from memory is checked first: something allocated, a title or
// cheque chosen, the sum, the apportionment. Then the transaction opens and each credit gets its
// movement, its link and its new state. The active page decides between title and cheque for the
// key, the net value, the statements and the messages.
void TF_Identificacao_Credito_Por_Titulo::SpeedButton3Click()
{
    postaAlocado();
    Query& a = *qryCredito;
    if (!a.Active() || a.IsEmpty())
        return;
    const bool cheque = PageControl1->ActivePage() == TabCheque;
    // Zero means nothing chosen; LimpaCampos puts both keys back to it after a save.
    const double chave = cheque ? vChequeSelecionado : vTituloSelecionado;
    if (chave == 0)
        Recusa(cheque ? "Informe o cheque a baixar." : "Informe o título a baixar.");

    std::vector<CreditoAlocado> creditos;
    std::vector<double> liquidos;
    double soma = 0;
    // Column positions are looked up once, and the rows are then read by number without moving the
    // list's current row.
    const auto coluna = [&a](const char* nome) { return a.FieldByName(QLatin1String(nome)).Index(); };
    const int cChave = coluna("ID_CREDITO_INDEFINIDO"), cMovimento = coluna("SEQUENCIAL_MOVIMENTO_BANCARIO"),
              cTipo = coluna("CODIGO_TIPO_BAIXA"), cData = coluna("DATA"), cCredito = coluna("VALOR_CREDITO"),
              cValor = coluna("VALOR_ABERTO");
    for (int linha = 0; linha < a.RecordCount(); ++linha) {
        CreditoAlocado c{a.ValueAt(linha, cChave), a.ValueAt(linha, cMovimento), a.ValueAt(linha, cTipo), a.ValueAt(linha, cData),
                         a.ValueAt(linha, cCredito).toDouble(), a.ValueAt(linha, cValor).toDouble()};
        soma += c.valor;
        // Filled in step with creditos, so that entry k of the apportionment belongs to credit k.
        liquidos.push_back(c.valor);
        creditos.push_back(c);
    }
    const double liquido = cheque ? valor_liquido_cheque : valor_liquido_titulo;
    // Comparing the two-decimal texts ignores binary residue: 0.10 + 0.20 adds up to slightly more
    // than 0.30 as a double, yet both sides read the same. A difference of a whole cent still
    // stops the save.
    if (DisplayFormat::formatFloat(u",0.00"_s, soma) != DisplayFormat::formatFloat(u",0.00"_s, liquido)) {
        MessageDlg(cheque ? u"A soma dos créditos excede ou é inferior ao valor líquido do cheque. Verifique!"_s
                          : u"A soma dos créditos excede ou é inferior ao valor líquido do título. Verifique!"_s,
                   DialogKind::Information, {DialogButton::Ok});
        return;
    }
    // An empty result means the additions do not fit in the credits. Recusa must not return here,
    // because the loop below dereferences parcelas.
    const auto parcelas = RateiaCreditos({acrescimo1, acrescimo2, desconto1, desconto2}, liquidos);
    if (!parcelas)
        Recusa("Os acréscimos são maiores que o valor dos créditos. Baixa não efetuada.");

    // The accounts are the same for every credit, so each pass starts from a copy of this map and
    // adds its own values.
    const QVariantMap contas{{u"CONTA_ACRESCIMO1"_s, conta_acrescimo1},
                             {u"CONTA_ACRESCIMO2"_s, conta_acrescimo2},
                             {u"CONTA_DESCONTO1"_s, conta_desconto1},
                             {u"CONTA_DESCONTO2"_s, conta_desconto2}};
    // Opened after the checks, so a refusal above starts no transaction. An exception in the loop
    // leaves before Commit.
    TransactionScope escopo(DataBase());
    Comando movimento(cheque ? Sql::kInsereMovimentoCheque : Sql::kInsereRecebimento);
    Comando link(cheque ? Sql::kInsereCreditoIdentificadoCheque : Sql::kInsereCreditoIdentificado);
    for (size_t k = 0; k < creditos.size(); ++k) {
        const CreditoAlocado& c = creditos[k];
        const ParcelaCredito& p = (*parcelas)[k];
        QVariantMap valores = contas;
        valores.insert({{u"ID_CREDITO_INDEFINIDO"_s, c.chave},
                        {u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s, c.movimento},
                        {u"CODIGO_TIPO_BAIXA"_s, c.tipoBaixa},
                        {u"DATA"_s, c.data},
                        {u"VALOR_BRUTO"_s, p.bruto},
                        {u"VALOR_LIQUIDO"_s, p.liquido},
                        {u"ACRESCIMO1"_s, p.ajustes.acrescimo1},
                        {u"ACRESCIMO2"_s, p.ajustes.acrescimo2},
                        {u"DESCONTO1"_s, p.ajustes.desconto1},
                        {u"DESCONTO2"_s, p.ajustes.desconto2}});
        if (cheque) {
            valores.insert(u"SEQUENCIAL_CHEQUE_PRE"_s, chave);
        } else {
            // The receipt key is drawn here, not inside the insert, because the link statement run
            // next needs the same number.
            valores.insert(u"ID_RECEBIMENTO_TITULO"_s, ProximaSequencia(u"KORVA_FIN.SQ_RECEB_TITULO"_s));
            valores.insert(u"SEQUENCIAL_TITULO_RECEBER"_s, chave);
        }
        // The movement goes in before the link that refers to it, and the credit's total is read
        // last, when both rows are already there.
        movimento.executa(valores);
        link.executa(valores);
        AtualizaDataCredito(c.chave, c.movimento, c.valorCredito);
    }
    escopo.Commit();

    // The screen is touched after the commit, so the register's refreshed list shows the saved
    // state and a failed save keeps the allocation for another try.
    m_registro.b_executa->Click();
    LimpaCampos();
    AtualizaTotalCreditos();
}

// Runs inside the save's transaction, once per credit, so a refusal here also undoes the credits
// handled before it.
void TF_Identificacao_Credito_Por_Titulo::AtualizaDataCredito(const QVariant& credito, const QVariant& movimento, double valorCredito)
{
    // Returns count as in the credit's own identification: money paid back is no longer pending.
    Query& t = *Q_TotalIdentificado;
    // The query is reused for each credit; it is closed first so that Open runs it again with the
    // new parameters.
    t.Close();
    t.ParamByName(u"SEQUENCIAL_MOVIMENTO_BANCARIO"_s).setValue(movimento);
    t.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(credito);
    t.Open();
    // The allocation was read before: what others identified on the credit since then counts too, and
    // the credit never pays for more than it holds.
    if (Centavos(t.Fields(0).AsFloat()) > Centavos(valorCredito))
        Recusa(u"O crédito "_s + QString::number(credito.toLongLong())
               + u" foi identificado em outro lançamento e não tem mais o valor alocado em aberto. Verifique!"_s);
    // A larger total was refused above, so a difference here means part of the credit is still
    // open. For a credit of 100.00, a total of 100.00 runs Q_Identificado and a total of 60.00
    // runs Q_Pendente.
    const bool completo = DisplayFormat::formatFloat(u",0.00"_s, t.Fields(0).AsFloat())
                          == DisplayFormat::formatFloat(u",0.00"_s, valorCredito);
    Query& atualiza = completo ? *Q_Identificado : *Q_Pendente;
    atualiza.ParamByName(u"ID_CREDITO_INDEFINIDO"_s).setValue(credito);
    atualiza.ExecSQL();
}

// Returns the window to its state before a choice. The page must still be the one that was saved,
// since it decides which search field and labels are cleared.
void TF_Identificacao_Credito_Por_Titulo::LimpaCampos()
{
    if (PageControl1->ActivePage() == TabCheque) {
        ePesqCheque->clear();
        ComboBox2->setFocus();
        for (QLabel* l : ValoresCheque)
            l->clear();
    } else {
        edPesquisa->clear();
        edPesquisa->setFocus();
        for (QLabel* l : ValoresTitulo)
            l->clear();
    }
    // Closing the allocation makes SpeedButton3Click return at its first test until credits are
    // allocated again.
    qryCredito->Close();
    qryCreditoIndefinido->Close();
    // The stored text replaces whatever the query held, before abreDisponiveis runs at the end.
    qryCreditoIndefinido->SQL.setText(m_sqlDisponiveis);
    for (Query* q : {Q_Titulo, Q_Cheque_Selecionado})
        if (q->Active()) {
            // Reopening reads the values as the save left them; a query that was never opened
            // stays closed.
            q->Close();
            q->Open();
        }
    vTituloSelecionado = 0;
    vChequeSelecionado = 0;
    SpeedButton3->setEnabled(false);
    abreDisponiveis();
}
