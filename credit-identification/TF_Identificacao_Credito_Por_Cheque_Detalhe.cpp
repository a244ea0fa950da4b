/*
 * Lets the clerk correct the additions, discounts and accounts of one cheque, working directly on
 * the window's cheque row and not on a copy. Controls are bound to the window's data source when
 * the dialog is built, and Linha gives the handlers the same row. Leaving an account field fills
 * in its description and key. Saving adds up the totals, checks the accounts, posts the row and
 * then passes the values to the window.
 */
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"

#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Indexed by slot like kContas and kValores in B_GravaClick: additions 1 and 2, then discounts 1
// and 2.
const char* const kFaltaConta[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                   "Falta Conta Desconto 2 !"};

} // namespace

TF_Identificacao_Credito_Por_Cheque_Detalhe::TF_Identificacao_Credito_Por_Cheque_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela,
                                                                                       QWidget* parent)
    : DialogoBaixaPorTitulo(janela, "6765", parent)
{
    setObjectName(u"F_Identificacao_Credito_Por_Cheque_Detalhe"_s);
    CreateControls();
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::CreateControls()
{
    setCaption(u"Detalhes Identificação Crédito Cheques"_s);
    resize(640, 380);
    lblCheque = CriaCorpo({.rotulo = u"Cheque"_s, .vencimento = "VENCIMENTO", .dataAberto = "DATA", .emCaixas = true}, m_janela.DS_Cheque);
    // The values first, the mode switch last.
    QWidget* anterior = DBEdit1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit6, DBEdit7, DBEdit11, DBEdit8, DBEdit12, DBEdit9, DBEdit13, DBEdit10,
                                                      DBEdit14, rbBruto, rbLiquido}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// Expects the slot order addition 1, addition 2, discount 1, discount 2; the array reference
// accepts exactly four entries.
void TF_Identificacao_Credito_Por_Cheque_Detalhe::ContasPadrao(const double (&contas)[4])
{
    v_conta_acrescimo1 = contas[0];
    v_conta_acrescimo2 = contas[1];
    v_conta_desconto1 = contas[2];
    v_conta_desconto2 = contas[3];
}

Query& TF_Identificacao_Credito_Por_Cheque_Detalhe::Linha() const
{
    return *m_janela.Q_Cheque_Selecionado;
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::DetailShow()
{
    MostraValoresDaJanela();
    lblCheque->setText(NumeroCheque(Linha()));
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::DBEdit6Exit()
{
    Atualiza_Valor();
}

// Does nothing unless the row is being edited, so merely passing through the field changes no
// data. An account of blanks counts as empty and sets the description to null.
void TF_Identificacao_Credito_Por_Cheque_Detalhe::ContaExit(int slot)
{
    Query& c = Linha();
    if (!editando())
        return;
    const Field& conta = c.FieldByName(QLatin1String(kContas[slot]));
    const bool vazia = conta.AsString().trimmed().isEmpty();
    c.FieldByName(QLatin1String(kDescricoes[slot])).setValue(vazia ? QVariant() : DescricaoConta(conta.Value(), false));
    // The save hands the window the keys of the accounts entered; a number of no account leaves none.
    if (!vazia)
        c.FieldByName(QLatin1String(kChaves[slot])).setValue(m_janela.CodigoConta(conta.Value()));
}

// The order matters: the totals and the account check need the final values, and the window reads
// the row after it is posted.
void TF_Identificacao_Credito_Por_Cheque_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    Atualiza_Valor();
    Query& c = Linha();
    if (!editando())
        c.Edit();
    const auto v = [&c](const char* nome) { return c.FieldByName(QLatin1String(nome)).AsFloat(); };
    c.FieldByName(u"ACRESCIMOS"_s).setAsFloat(v("ACRESCIMO1") + v("ACRESCIMO2"));
    c.FieldByName(u"DESCONTOS"_s).setAsFloat(v("DESCONTO1") + v("DESCONTO2"));
    // A company without a default account leaves 0 in the slot: that is no account either.
    for (int i = 0; i < 4; ++i) {
        const Field& conta = c.FieldByName(QLatin1String(kContas[i]));
        // Amounts of zero or less need no account. With ACRESCIMO1 = 10 and account "0", slot 0 is
        // refused with the first message.
        if (c.FieldByName(QLatin1String(kValores[i])).AsFloat() > 0 && (conta.AsString().trimmed().isEmpty() || conta.AsFloat() == 0))
            Recusa(kFaltaConta[i]);
    }
    c.Post();
    // Comes after Post because the window's BeforePost handler resolves the account keys that
    // RecebeValores reads; true stores the net value as the cheque's.
    m_janela.RecebeValores(c, true);
    m_janela.AtualizaDadosCheque();
    close();
}
