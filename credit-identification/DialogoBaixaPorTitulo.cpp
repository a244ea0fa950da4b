/*
 * Loads the amounts held by the identification window into the dialog's row before showing them.
 * The row is written only while it is being edited, and this must precede MostraValores, whose
 * suggestion and mode switch work on that row.
 */
#include "credit-identification/DialogoBaixaPorTitulo.h"

#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

const char* const DialogoBaixaPorTitulo::kChaves[4] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};

DialogoBaixaPorTitulo::DialogoBaixaPorTitulo(TF_Identificacao_Credito_Por_Titulo& janela, const char* prg, QWidget* parent)
    : DialogoBaixaDocumento(prg, false, parent), m_janela(janela)
{
}

void DialogoBaixaPorTitulo::MostraValoresDaJanela()
{
    Query& linha = Linha();
    if (editando()) {
        linha.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(m_janela.valor_bruto);
        linha.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(m_janela.valor_liquido);
        // Same slot order as kValores and kContas: additions 1 and 2, then discounts 1 and 2.
        const double ajustes[] = {m_janela.acrescimo1, m_janela.acrescimo2, m_janela.desconto1, m_janela.desconto2};
        for (int i = 0; i < 4; ++i) {
            linha.FieldByName(QLatin1String(kValores[i])).setAsFloat(ajustes[i]);
            Field& conta = linha.FieldByName(QLatin1String(kContas[i]));
            // Account 0 means no account and becomes null; a null or a real key stays untouched.
            if (!conta.IsNull() && conta.AsFloat() == 0)
                conta.Clear();
        }
    }
    MostraValores(true);
}

qint64 DialogoBaixaPorTitulo::EmpresaValores() const
{
    return m_janela.EmpresaRegistro();
}

void DialogoBaixaPorTitulo::closeEvent(QCloseEvent* event)
{
    // Calls Form directly, skipping the closing behaviour of the classes in between.
    Form::closeEvent(event);
}
