/*
 * Shows one title in the detail window of a temporary register. The module-wide pointers are
 * saved, a new register is created and its query opened on the key, then the detail window is
 * locked down and run modally. On return the register is destroyed and the pointers are put back.
 */
#include "payables/VisualizaTituloPagar.h"

#include "framework/routines/Sessao.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCalcEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>

#include <memory>

void VisualizaTituloPagar(const QVariant& empresa, const QVariant& chave)
{
    // A register the user has open stays the module-wide one once this look is over.
    struct Restaura
    {
        QPointer<TF_Titulo_Pagar> registro = F_Titulo_Pagar;
        QPointer<TF_Titulo_Pagar_Detalhe> detalhe = F_Titulo_Pagar_Detalhe;
        ~Restaura()
        {
            F_Titulo_Pagar = registro;
            F_Titulo_Pagar_Detalhe = detalhe;
        }
    } restaura;
    // Declared after restaura, so it is destroyed first and the old pointers return only once the
    // temporary register is gone, also when an exception leaves the function.
    auto registro = std::make_unique<TF_Titulo_Pagar>();
    F_Titulo_Pagar = registro.get();
    Query& t = *registro->Q_TituloPagar;
    t.Close();
    t.ParamByName(QStringLiteral("EMPRESA")).setValue(empresa);
    t.ParamByName(QStringLiteral("USUARIO")).setAsString(UsuarioBanco());
    t.ParamByName(QStringLiteral("CHAVE")).setValue(chave);
    for (const char* estado : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.ParamByName(QLatin1String(estado)).setAsString(QStringLiteral("S"));
    t.Open();

    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    HabilitaControles(&detalhe, false);
    // Must follow the blanket disabling above, which would otherwise switch the button off again.
    detalhe.B_Sair->setEnabled(true);
    detalhe.Novo1->setVisible(false);
    detalhe.Grava1->setVisible(false);
    detalhe.AdrockDBCalcEdit4->setReadOnly(true);
    detalhe.edmObservacao->setReadOnly(true);
    detalhe.edmObservacaoPagEletronico->setReadOnly(true);
    const bool aprovadoEVisto = t.FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsInteger() > 0
                                && t.FieldByName(QStringLiteral("EXISTE_VISTO")).AsInteger() > 0;
    // False only when both counts are above zero; with 2 approvals and 0 vistos it stays true.
    detalhe.AtivaOuDesativa = !aprovadoEVisto;
    detalhe.ShowModal();
}
