/*
 * Edits the gross value, additions, discounts and ledger accounts of the title chosen in the main
 * window, directly on the row of its Q_Titulo. The base dialog builds the controls and keeps the
 * slots; this class supplies the row, the limit on the gross value and the account lookup. Saving
 * posts the row in memory and passes its figures to the window, which then refreshes its own
 * labels.
 */
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"

#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"

#include <QLabel>

using namespace Qt::StringLiterals;

TF_Identificacao_Credito_Por_Titulo_Detalhe::TF_Identificacao_Credito_Por_Titulo_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela,
                                                                                       QWidget* parent)
    : DialogoBaixaPorTitulo(janela, "6747", parent)
{
    setObjectName(u"F_Identificacao_Credito_Por_Titulo_Detalhe"_s);
    CreateControls();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::CreateControls()
{
    setCaption(u"Detalhes Título"_s);
    resize(640, 380);
    lblTitulo = CriaCorpo({.rotulo = u"Título"_s, .vencimento = "DATA_VENCIMENTO", .dataAberto = "DATA_BASE", .emCaixas = true},
                          m_janela.DS_Titulo);
    // These names are second pointers to controls that CriaCorpo creates, so the assignments must
    // come after it.
    lblAcresDesc = Label2;
    Edit1 = DBEdit1;
    Edit2 = DBEdit6;
    Edit3 = DBEdit7;
    Edit5 = DBEdit8;
    Edit7 = DBEdit9;
    Edit9 = DBEdit10;
    Edit4 = DBEdit11;
    Edit6 = DBEdit12;
    Edit8 = DBEdit13;
    Edit10 = DBEdit14;
    connect(Edit1, &QLineEdit::editingFinished, this, guarded([this] { Edit1Exit(); }));
}

Query& TF_Identificacao_Credito_Por_Titulo_Detalhe::Linha() const
{
    return *m_janela.Q_Titulo;
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::DetailShow()
{
    MostraValoresDaJanela();
    lblTitulo->setText(NumeroTitulo(Linha()));
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::DBEdit6Exit()
{
    Atualiza_Valor();
    Sugestao();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::Edit1Exit()
{
    const Query& t = Linha();
    // A gross value equal to the open value at the base date passes: with 500.00 open, 500.00 is
    // accepted and 500.01 refused.
    if (t.FieldByName(u"VALOR_ABERTO_DIA"_s).AsFloat() < t.FieldByName(u"VALOR_BRUTO"_s).AsFloat()) {
        Edit1->setFocus();
        Recusa("O valor bruto não pode ser maior que o valor em aberto do título.");
    }
}

// The slot picks the same position in kContas, kDescricoes and kChaves, so the three arrays must
// stay aligned. An account number not found stores a null key.
void TF_Identificacao_Credito_Por_Titulo_Detalhe::ContaExit(int slot)
{
    Query& t = Linha();
    const Field& conta = t.FieldByName(QLatin1String(kContas[slot]));
    if (!editando() || conta.AsString().trimmed().isEmpty())
        return;
    t.FieldByName(QLatin1String(kDescricoes[slot])).setValue(DescricaoConta(conta.Value(), false));
    t.FieldByName(QLatin1String(kChaves[slot])).setValue(m_janela.CodigoConta(conta.Value()));
}

// Pending field exits run first, so a value still being typed is checked and counted before the
// row is posted; a refusal there keeps the dialog open.
void TF_Identificacao_Credito_Por_Titulo_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    Atualiza_Valor();
    Query& t = Linha();
    if (editando())
        t.Post();
    // False selects the title side, so the net value goes to valor_liquido_titulo. The window must
    // receive the figures before AtualizaDadosTitulo shows them.
    m_janela.RecebeValores(t, false);
    m_janela.AtualizaDadosTitulo();
    close();
}
