// The origin group's show-time limits: a loose or forecast title shown from the register may only
// become "Outras Despesas"; a forecast under approval reopens while it is edited.
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"

#include <QRadioButton>

#include <algorithm>

namespace {
// Items 0..6 are limited; the eighth item, when there is one, keeps its state.
constexpr int kItensLimitados = 7;
constexpr int kOutrasDespesas = 3;

void limitaAOutrasDespesas(DBRadioGroup* grupo)
{
    const int n = std::min<int>(kItensLimitados, static_cast<int>(grupo->Items().size()));
    for (int i = 0; i < n; ++i)
        grupo->Buttons(i)->setEnabled(i == kOutrasDespesas);
}
} // namespace

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    TF_Titulo_Pagar* r = registro();
    if (!r || !r->isVisible() || !MainTable || !MainTable->Active())
        return;
    const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString();
    if (origem == QLatin1String("D") || origem == QLatin1String("P"))
        limitaAOutrasDespesas(RG_Origem);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    TF_Titulo_Pagar* r = registro();
    if (!r || !r->Q_TituloPagar || r->Q_TituloPagar->State() != dsEdit)
        return;
    Query& t = *r->Q_TituloPagar;
    if (t.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("P"))
        return;
    const QString aprovacao = t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    // Only a forecast not yet approved ("N" pending, "V" seen) opens again.
    if (aprovacao != QLatin1String("N") && aprovacao != QLatin1String("V"))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        w->setEnabled(true);
        HabilitaEdicao(w, true);
    }
    B_Especie->setEnabled(true);
    RG_Origem->setEnabled(true);
    limitaAOutrasDespesas(RG_Origem);
    if (r->v_CadastroContrato) {
        RG_Origem->Buttons(0)->setEnabled(true);
        RG_Origem->Buttons(1)->setEnabled(true);
    }
}
