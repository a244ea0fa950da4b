// The offset of a liquidation against payable titles of the customer (kind CD) in the liquidation
// editor: the offer when the editor shows, the chosen payables (IN-clause key list 99) with their
// "Adiciona" and "Exclui", and the rule that sets the offset type's value from them.
//
// Decided: the payables are the customer's own code taken as supplier code; customers and suppliers
// are numbered alike.
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"

#include "framework/routines/ClausulaIn.h"
#include "host/LibraryGlobals.h"
#include "liquidation/TF_AdicionarTituloPagar.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSelecionados = R"(SELECT /*PRG #6025*/ T.SEQUENCIAL_ESPECIE_TITULO, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,
       T.DATA_EMISSAO, T.DATA_VENCIMENTO, F.RAZAO_SOCIAL FAVORECIDO,
       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :DATA_BASE, DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, 0)) VALOR,
       (SELECT COUNT(*) FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA) NOTA_DEVOLUCAO,
       SUM(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :DATA_BASE, DECODE(K.MOEDA_ESTRANGEIRA1, NULL, 1, 0))) OVER () TOTAL_TIT_PAGAR
  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F, KORVA.CONFIG_KORVA K
 WHERE F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR
   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 99)
 ORDER BY T.DATA_EMISSAO, T.SEQUENCIAL_TITULO_PAGAR)";

// Adds up what is open today (SYSDATE), while the chosen list values its payables at the
// settlement date, so the two can differ for the same titles. NVL and the aggregate give one row
// with 0 when nothing is open.
constexpr auto kTotalCompensar = R"(SELECT /*PRG #6025*/ NVL(SUM(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(R.SEQUENCIAL_TITULO_PAGAR, SYSDATE)), 0) TOTAL_COMPENSAR
  FROM KORVA_FIN.TITULO_PAGAR R, KORVA_FIN.ESPECIE_TITULO E, KORVA_VEN.ENTIDADE N
 WHERE E.SEQUENCIAL_ESPECIE_TITULO = R.SEQUENCIAL_ESPECIE_TITULO
   AND N.ID_ENTIDADE = R.CODIGO_FORNECEDOR
   AND N.ID_ENTIDADE = :codigo_cliente
   AND KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(R.SEQUENCIAL_TITULO_PAGAR, SYSDATE) > 0)";

// Both columns are needed: CLAUSULA_IN holds several lists told apart by CHAVE, and the same
// number may be in another one.
constexpr auto kExcluiClausula = "DELETE FROM KORVA.CLAUSULA_IN WHERE NUMERO = :SEQUENCIAL_PAGAR AND CHAVE = :CHAVE";

// Whole cents make the comparisons and the minimum below exact: 19.99 becomes 1999, and a
// remainder under half a cent counts as zero.
qint64 centavos(double valor)
{
    return std::llround(valor * 100);
}

SpeedButton* botao(const QString& caption, const QString& hint)
{
    auto* b = new SpeedButton(caption);
    b->setFixedSize(80, 24);
    b->setHint(hint);
    return b;
}

} // namespace

// Creates the query of the chosen payables, the grid and the two buttons, without opening the
// query. grpTitulosPagar must already have a QVBoxLayout, as the cast below is unchecked.
void TF_Liquidacao_Titulo_Detalhe::CriaPainelTitulosPagar()
{
    m_titulosPagar = std::make_unique<Query>(&DataBase());
    Query* q = Q_TitulosPagar_Selecionados = m_titulosPagar.get();
    q->Name = u"Q_TitulosPagar_Selecionados"_s;
    q->SQL.setText(QString::fromUtf8(kSelecionados));
    // The handler uses b_excluiPagar, which is created further down, so the query must not be
    // opened before this method has finished. It ties the button to the list at each opening:
    // enabled with rows, disabled without.
    q->AfterOpen = [this, q](DataSet&) {
        q->FieldByName(u"VALOR"_s).DisplayFormat = u"##,###,##0.00"_s;
        b_excluiPagar->setEnabled(!q->IsEmpty());
    };
    DS_TitulosPagar_Selecionados = new DataSource(q, this);

    auto* corpo = new QHBoxLayout;
    static_cast<QVBoxLayout*>(grpTitulosPagar->layout())->addLayout(corpo, 1);
    GridTitulosPagar = new DBGrid(grpTitulosPagar);
    GridTitulosPagar->setReadOnly(true);
    GridTitulosPagar->setShowFooter(true);
    GridTitulosPagar->setEmptyText(QString::fromUtf8("<Sem dados para Exibição>"));
    GridTitulosPagar->setDataSource(DS_TitulosPagar_Selecionados);
    GridTitulosPagar->addColumns({
        {.field = u"SEQUENCIAL_ESPECIE_TITULO"_s, .caption = u"Espécie"_s, .width = 50},
        {.field = u"SEQUENCIAL_TITULO_PAGAR"_s, .caption = u"Chave"_s, .width = 60},
        {.field = u"NUMERO_TITULO"_s, .caption = u"Título"_s, .width = 75},
        {.field = u"FAVORECIDO"_s, .caption = u"Favorecido"_s, .width = 200},
        {.field = u"VALOR"_s, .caption = u"Valor Aberto"_s, .width = 95, .displayFormat = u"##,###,##0.00"_s,
         .footer = GridSummary::Sum, .footerFormat = u"#,0.00;-#,0.00"_s},
    });
    corpo->addWidget(GridTitulosPagar, 1);
    auto* botoes = new QVBoxLayout;
    b_adicionaPagar = botao(u"Adiciona"_s, u"Adicionar Titulo(s) a Pagar"_s);
    b_excluiPagar = botao(u"Exclui"_s, u"Excluir Titulo a Pagar"_s);
    b_excluiPagar->setEnabled(false);
    botoes->addWidget(b_adicionaPagar);
    botoes->addWidget(b_excluiPagar);
    botoes->addStretch(1);
    corpo->addLayout(botoes);

    connect(b_adicionaPagar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_adicionaPagarClick));
    connect(b_excluiPagar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe::b_excluiPagarClick));
}

// Reads the chosen list again, valued at the settlement date, or with a null date when there is no
// liquidation row. Anything that changes list 99 has to call this before AplicaValorCompensacao,
// which takes its total from here.
void TF_Liquidacao_Titulo_Detalhe::AbreTitulosPagarSelecionados()
{
    Query& q = *Q_TitulosPagar_Selecionados;
    q.Close();
    q.ParamByName(u"DATA_BASE"_s).setValue(Q_Transacao_Liquidacao->Active() && !Q_Transacao_Liquidacao->IsEmpty()
                                              ? Q_Transacao_Liquidacao->FieldByName(u"DATA_BAIXA"_s).Value()
                                              : QVariant());
    q.Open();
}

// Takes the payable off the list of chosen ones; the title itself is not touched. The statement
// runs at once, outside any cached updates, and the open query does not show it until it is
// reopened.
void TF_Liquidacao_Titulo_Detalhe::ExcluiTituloPagarClausulaIn(int chave, const QVariant& sequencialPagar)
{
    Query exclui(&DataBase());
    exclui.SQL.setText(QString::fromUtf8(kExcluiClausula));
    exclui.ParamByName(u"SEQUENCIAL_PAGAR"_s).setValue(sequencialPagar);
    exclui.ParamByName(u"CHAVE"_s).setAsInteger(chave);
    exclui.ExecSQL();
}

// Walks the titles and stops at the first customer that differs from the first row's: 7, 7, 9
// gives false at the third. No titles counts as the same customer. Although const, it moves the
// shared dataset's cursor and so has to put it back.
bool TF_Liquidacao_Titulo_Detalhe::TitulosMesmoCliente() const
{
    Query& t = *Q_Transacao_Titulo_Receber;
    if (!t.Active() || t.IsEmpty())
        return true;
    const auto marca = t.GetBookmark();
    t.DisableControls();
    // A guard, because the loop can return early: the cursor goes back and the controls are
    // enabled on every way out. The row is restored before the controls are enabled, so the screen
    // does not show the walk.
    const auto volta = qScopeGuard([&t, marca] {
        if (t.BookmarkValid(marca))
            t.GotoBookmark(marca);
        t.EnableControls();
    });
    t.First();
    const QVariant primeiro = t.FieldByName(u"CODIGO_CLIENTE"_s).Value();
    for (t.Next(); !t.Eof(); t.Next())
        if (t.FieldByName(u"CODIGO_CLIENTE"_s).Value() != primeiro)
            return false;
    return true;
}

// Sets the value of the offset payment type from the chosen payables. It does nothing when there
// are no titles, when the title names no offset type, or when the liquidation has no row of that
// type; it does not create one.
void TF_Liquidacao_Titulo_Detalhe::AplicaValorCompensacao()
{
    Query& titulos = *Q_Transacao_Titulo_Receber;
    Query& tipos = *Q_Transacao_Tipo_Baixa;
    if (titulos.IsEmpty() || !tipos.Active())
        return;
    const QVariant tipo = titulos.FieldByName(u"TIPO_BAIXA_COMPEN_DEV_RECEBER"_s).Value();
    if (tipo.isNull() || tipo.toString().trimmed().isEmpty())
        return;
    // Locate moves the cursor, so a payment type still being edited is posted first.
    if (tipos.State() == dsEdit || tipos.State() == dsInsert)
        tipos.Post();
    // From here the cursor stays on the offset type's row; it is not taken back to the row the
    // user was on.
    if (!tipos.Locate(u"CODIGO_TIPO_BAIXA"_s, tipo))
        return;
    Query& pagar = *Q_TitulosPagar_Selecionados;
    // With no payables chosen the total is 0, so excluding the last one brings the offset's value
    // down to 0 instead of leaving the old one.
    const double totalPagar = pagar.Active() && !pagar.IsEmpty() ? pagar.FieldByName(u"TOTAL_TIT_PAGAR"_s).AsFloat() : 0;
    AtualizaTotalTitulos();
    const double totalTitulos = Q_Total_Transacao_Titulo_Receber->FieldByName(u"TOTAL"_s).AsFloat();
    // The offset never exceeds what the titles come to.
    const qint64 valor = std::min(centavos(totalPagar), centavos(totalTitulos));
    tipos.Edit();
    tipos.FieldByName(u"VALOR"_s).setAsFloat(double(valor) / 100);
    tipos.Post();
}

// Customer, company and currency for the dialog come from the title row the cursor is on, so
// callers must first make sure the titles agree on what matters to them.
void TF_Liquidacao_Titulo_Detalhe::abreAdicionarTituloPagar()
{
    Query& titulos = *Q_Transacao_Titulo_Receber;
    {
        // Whatever happens in the dialog, the chosen list is read again afterwards.
        const auto reabre = qScopeGuard([this] { AbreTitulosPagarSelecionados(); });
        TF_AdicionarTituloPagar dialogo(this);
        dialogo.setCodigoCliente(titulos.FieldByName(u"CODIGO_CLIENTE"_s).AsFloat());
        dialogo.setEmpresa(titulos.FieldByName(u"CODIGO_EMPRESA"_s).AsFloat());
        dialogo.setMoeda(titulos.FieldByName(u"CODIGO_INDICE"_s).AsFloat());
        dialogo.setDataBase(Q_Transacao_Liquidacao->FieldByName(u"DATA_BAIXA"_s).AsDateTime().date());
        dialogo.ShowModal();
    }
    AplicaValorCompensacao();
}

void TF_Liquidacao_Titulo_Detalhe::b_adicionaPagarClick()
{
    if (!b_adicionaPagar->isEnabled())
        return;
    // The dialog receives a single customer code, so titles of several customers are refused
    // before it opens.
    if (!TitulosMesmoCliente()) {
        MessageDlg(u"Não permitido os \"Títulos &Selecionados\" não são do mesmo Cliente"_s, DialogKind::Warning,
                   {DialogButton::Ok});
        Abort();
    }
    abreAdicionarTituloPagar();
}

void TF_Liquidacao_Titulo_Detalhe::b_excluiPagarClick()
{
    Query& pagar = *Q_TitulosPagar_Selecionados;
    if (!b_excluiPagar->isEnabled() || !pagar.Active() || pagar.IsEmpty())
        return;
    if (MessageDlg(u"Confirmar Exclusão do Titulo Selecionado?"_s, DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The order matters: remove from the list, read the list again, then recalculate. With titles
    // of 120.00 and payables of 100.00 and 50.00, excluding the 50.00 takes the offset from 120.00
    // to 100.00; recalculating before the reopening would keep 120.00.
    ExcluiTituloPagarClausulaIn(99, pagar.FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value());
    AbreTitulosPagarSelecionados();
    AplicaValorCompensacao();
}

// Looks for a customer worth asking about, asks once, and on Yes checks that the titles can be
// offset together before opening the dialog. It moves the titles' cursor and does not restore it.
void TF_Liquidacao_Titulo_Detalhe::OfereceCompensacao()
{
    Query& t = *Q_Transacao_Titulo_Receber;
    if (!t.Active() || t.IsEmpty())
        return;
    QVariant cliente;
    QString descricao;
    Query total(&DataBase());
    total.SQL.setText(QString::fromUtf8(kTotalCompensar));
    for (t.First(); !t.Eof(); t.Next()) {
        // Titles not marked for financial offset are passed over without querying their customer's
        // payables.
        if (t.FieldByName(u"UTILIZA_COMPENSACAO_FINANCEIRA"_s).AsInteger() != 1)
            continue;
        total.Close();
        total.ParamByName(u"codigo_cliente"_s).setValue(t.FieldByName(u"CODIGO_CLIENTE"_s).Value());
        total.Open();
        if (centavos(total.Fields(0).AsFloat()) > 0) {
            cliente = t.FieldByName(u"CODIGO_CLIENTE"_s).Value();
            descricao = t.FieldByName(u"DESCRICAO_TITULO"_s).AsString();
            // The first customer with something open is enough: one question is asked, and the
            // titles after it are not searched.
            break;
        }
    }
    if (cliente.isNull())
        return;
    if (MessageDlg(u"Identificamos que o Cliente "_s + cliente.toString() + u" - "_s + descricao
                       + u" possui Títulos a Pagar abertos. Deseja compensá-los?"_s,
                   DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    // The comparison covers all the selected titles, including those the search above skipped,
    // since the dialog takes one customer, company and currency for the whole selection.
    t.First();
    const QVariant primeiroCliente = t.FieldByName(u"CODIGO_CLIENTE"_s).Value();
    const QVariant primeiraEmpresa = t.FieldByName(u"CODIGO_EMPRESA"_s).Value();
    const QVariant primeiraMoeda = t.FieldByName(u"CODIGO_INDICE"_s).Value();
    for (t.Next(); !t.Eof(); t.Next()) {
        // Stays null while the title agrees with the first one. The tests run in the order
        // customer, company, currency, so a title that differs in more than one gets the first of
        // these messages.
        const char* recusa = nullptr;
        if (t.FieldByName(u"CODIGO_CLIENTE"_s).Value() != primeiroCliente)
            recusa = "Operação não permitida! Os Títulos selecionados não são do mesmo Cliente!";
        else if (t.FieldByName(u"CODIGO_EMPRESA"_s).Value() != primeiraEmpresa)
            recusa = "Operação não permitida! Os Títulos selecionados não são da mesma Empresa!";
        else if (t.FieldByName(u"CODIGO_INDICE"_s).Value() != primeiraMoeda)
            recusa = "Operação não permitida! Os Títulos selecionados não são da mesma Moeda!";
        if (recusa) {
            MessageDlg(QString::fromUtf8(recusa), DialogKind::Warning, {DialogButton::Ok});
            Abort();
        }
    }
    // The loop has left the cursor past the last title; abreAdicionarTituloPagar reads its codes
    // from the current row, so it goes back to the first.
    t.First();
    abreAdicionarTituloPagar();
}
