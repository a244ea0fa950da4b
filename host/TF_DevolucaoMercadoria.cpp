/*
 * Builds the goods-return window: named queries without statements, the option groups and a
 * company list fed by Q_Empresa through DS_Empresa. Data goes from query to data source to combo
 * box, so they are created in that order and destroyed in reverse.
 */
#include "host/TF_DevolucaoMercadoria.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(Database* db, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    setWindowTitle(QStringLiteral("Devolução de Mercadoria"));
    const auto make = [db](const char* name) {
        auto* q = new Query(db);
        q->Name = QString::fromLatin1(name);
        return q;
    };
    Q_Empresa = make("Q_Empresa");
    Q_WorkItemPedido = make("Q_WorkItemPedido");
    Q_InstrucaoTitulo = make("Q_InstrucaoTitulo");
    Q_Parametros = make("Q_Parametros");
    Q_Representante = make("Q_Representante");
    DS_Empresa = new DataSource(Q_Empresa, this);

    AdrockRadioGroup1 = new RadioGroup(QStringLiteral("Tipo"), this);
    // The position in this list is the number of the return kind: "Devolução" is 0 and "Devolução
    // com Título a Pagar" is 7. Inserting or moving an entry renumbers those after it, so new
    // kinds belong at the end.
    AdrockRadioGroup1->setItems({QStringLiteral("Devolução"), QStringLiteral("Refaturamento"), QStringLiteral("Instruções"),
                                 QStringLiteral("Bonificação"), QStringLiteral("Retorno de Bonificação"),
                                 QStringLiteral("Devolução Rejeitada"), QStringLiteral("Classificação"),
                                 QStringLiteral("Devolução com Título a Pagar"),
                                 QStringLiteral("Devolução com Abatimento Outra Venda")});
    AdrockRadioGroup1->setItemIndex(0);
    AdrockRadioGroup2 = new RadioGroup(QStringLiteral("Devolução"), this);
    AdrockRadioGroup2->setItems({QStringLiteral("Parcial"), QStringLiteral("Integral")});
    AdrockRadioGroup2->setItemIndex(0);
    CheckBox1 = new QCheckBox(QStringLiteral("Quebra de Peso"), this);
    DBLookupComboBox1 = new DBLookupComboBox(this);
    // The combo box identifies a company by CODIGO_EMPRESA and shows RAZAO_SOCIAL, so the
    // statement given to Q_Empresa must return both columns.
    DBLookupComboBox1->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->setListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setListSource(DS_Empresa);
    SpeedButton4 = new SpeedButton(QStringLiteral("Retira Item"), this);
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria()
{
    // The controls bound to the datasets go first.
    delete DBLookupComboBox1;
    // Deleted by hand although it was created with this window as parent: children left to the
    // QWidget destructor go after this body, when Q_Empresa would already be freed.
    delete DS_Empresa;
    delete Q_Representante;
    delete Q_Parametros;
    delete Q_InstrucaoTitulo;
    delete Q_WorkItemPedido;
    delete Q_Empresa;
}
