// The origin of a title: the items that may still be chosen, what the value shows (notes, contract,
// enrolment), the local company of collection of goods-receipt titles and the notes the title pays.
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include "host/LibraryGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QLabel>

namespace {

// Both user names are compared in upper case, so the case in which the parameter was stored does
// not matter. localCobranca reads the two columns by position, so their order must stay: code
// first, then name.
constexpr auto kSqlLocalCobranca =
    "SELECT /*PRG #4044*/ P.codigo_empresa_local, E.razao_social FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P, "
    "KORVA_FIS.EMPRESA E WHERE P.codigo_empresa = :codigo_empresa AND upper(P.usuario) = upper(USER) "
    "AND E.codigo_empresa = P.codigo_empresa_local";

bool editando(const Query* t)
{
    return t && (t->State() == dsEdit || t->State() == dsInsert);
}

} // namespace

// The rule only fills in a decision, and AplicaRegrasExibicao carries it out on the controls.
// Nothing happens until a title is open.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    if (!MainTable || !MainTable->Active())
        return;
    DecisaoExibicao d;
    RegraOrigemAvulso(SituacaoParaExibir(), d);
    AplicaRegrasExibicao(d);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    // This guard looks at the title window's query instead of MainTable, and a missing window or a
    // closed query ends the method.
    TF_Titulo_Pagar* r = registro();
    if (!r || !r->Q_TituloPagar || !r->Q_TituloPagar->Active())
        return;
    DecisaoExibicao d;
    RegraOrigemPrevisao(SituacaoParaExibir(), d);
    AplicaRegrasExibicao(d);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter()
{
    oldOrigem = RG_Origem->ItemIndex();
}

// Goes by the item selected in the group, not by the stored ORIGEM. T shows the notes, and the
// contract too while CONTRATO_CAMBIO is 0; P shows the contract only if v_CadastroContrato is also
// set; M and A show only the notes; C shows only the enrolment.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange()
{
    const QString origem = RG_Origem->valueOf(RG_Origem->ItemIndex());
    const bool notas = origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
    Label32->setVisible(notas);
    TabSheet6->setTabVisible(notas);
    const bool semContratoCambio =
        MainTable && MainTable->Active() && MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0;
    const bool cadastroContrato = registro() && registro()->v_CadastroContrato;
    const bool contrato = (origem == QLatin1String("T") || (origem == QLatin1String("P") && cadastroContrato))
                          && semContratoCambio;
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(contrato);
    const bool academico = origem == QLatin1String("C");
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(academico);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit()
{
    if (!MainTable || !MainTable->Active())
        return;
    // Unlike RG_OrigemChange, this reads the stored origin. The focus moves on to the contract
    // only if that field can take it.
    if (MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("T")
        && MainTable->FieldByName(QStringLiteral("CONTRATO_CAMBIO")).AsInteger() == 0 && DBEdit18->isVisible()
        && DBEdit18->isEnabled())
        DBEdit18->setFocus();
}

// The caller must have MainTable open, as the title's company is read from it. An empty optional
// means the user has no local company set for that company.
std::optional<std::pair<QVariant, QVariant>> TF_Titulo_Pagar_Detalhe::localCobranca()
{
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlLocalCobranca));
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value());
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return std::pair{q.Fields(0).Value(), q.Fields(1).Value()};
}

void TF_Titulo_Pagar_Detalhe::SugereLocalCobranca()
{
    Query* t = MainTable;
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("M"))
        return;
    const auto local = localCobranca();
    // A new title takes the suggestion even over a code already there; one being edited takes it
    // only while its code reads as 0. With a stored code of 5, an edited title keeps 5.
    if (local) {
        // A title only looked at shows what is stored: only one being written takes the suggestion.
        if (editando(t)
            && (t->State() == dsInsert || t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsInteger() == 0)) {
            t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).setValue(local->first);
            t->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL")).setValue(local->second);
        }
    }
    // A configured local company locks the field and its search even when nothing was written
    // above; without one, both are open to the user.
    DBEdit13->setEnabled(!local);
    B_Local->setEnabled(!local);
}

void TF_Titulo_Pagar_Detalhe::AbreNotasEntrada()
{
    // Without an open title the key is a null QVariant, and the query is still reopened so that
    // the notes of the title shown before do not stay on screen.
    const QVariant chave = MainTable && MainTable->Active()
                               ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value()
                               : QVariant();
    Q_NotaEntrada->Close();
    Q_NotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(chave);
    Q_NotaEntrada->Open();
    // The formats are set after Open, when the result's fields can be looked up by name.
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
        Q_NotaEntrada->FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral(",0.00");
    // Attachments belong to a note, so the button needs at least one row.
    B_AnexosNotaEntrada->setEnabled(!Q_NotaEntrada->IsEmpty());
}
