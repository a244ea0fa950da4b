/*
 * Connects the settlement dialog to the window that identifies one credit. Tag decides the path:
 * at zero the inherited mode switch runs and the values may be enabled, otherwise only a reduced
 * switch runs here. Saving reaches the subclass through InsereLink.
 */
#include "credit-identification/DialogoBaixaIdentificacao.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QRadioButton>

DialogoBaixaIdentificacao::DialogoBaixaIdentificacao(TF_Identificacao_Credito_Detalhe& janela, const char* prg, QWidget* parent)
    : DialogoBaixaDocumento(prg, true, parent), m_janela(janela)
{
}

void DialogoBaixaIdentificacao::MostraValoresIdentificacao()
{
    OnCommit = [this](bool exclusao) { InsereLink(exclusao); };
    MostraValores(Tag == 0);
}

qint64 DialogoBaixaIdentificacao::EmpresaValores() const
{
    return m_janela.Registro().EmpresaSelecionada().toLongLong();
}

void DialogoBaixaIdentificacao::Verifica_Opcao()
{
    // A non-zero Tag bypasses the inherited switch: gross mode enables DBEdit1 and hides the
    // suggestion, net mode enables DBEdit6 and shows it.
    if (Tag == 0) {
        DialogoBaixaDocumento::Verifica_Opcao();
        return;
    }
    const bool bruto = rbBruto->isChecked();
    DBEdit1->setEnabled(bruto);
    DBEdit6->setEnabled(!bruto);
    lblSugerido->setVisible(!bruto);
    Label2->setVisible(!bruto);
    Sugestao();
}

void DialogoBaixaIdentificacao::ContaExit(int slot)
{
    if (!editando())
        return;
    Query& t = Linha();
    const Field& conta = t.FieldByName(QLatin1String(kContas[slot]));
    // A blank account stores a null description, so the previous account's name does not linger.
    t.FieldByName(QLatin1String(kDescricoes[slot]))
        .setValue(conta.AsString().trimmed().isEmpty() ? QVariant() : DescricaoConta(conta.Value(), false));
}
