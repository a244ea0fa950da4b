#include "merchandise-returns/TF_MotivoDevolucaoDetalhe.h"

#include "host/LibraryGlobals.h"
#include "merchandise-returns/TF_MotivoDevolucao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr auto kSqlSetor = "select t.id_setor_ocorrencia_devolucao\n,t.descricao\nfrom korva_ven.setor_ocorrencia_devolucao t\n"
                           "order by t.descricao";

DBCheckBox* caixa(const QString& texto, DataSource* ds, const char* campo)
{
    auto* c = new DBCheckBox(texto);
    c->setDataSource(ds);
    c->setDataField(QLatin1String(campo));
    c->ValueChecked = QStringLiteral("1");
    c->ValueUnchecked = QStringLiteral("0");
    return c;
}
} // namespace

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista) : TF_DetailGrid2(lista), m_lista(lista)
{
    setCaption(QStringLiteral("Motivo Devolução Detalhe"));
    resize(520, 250);
    DataSource* ds = lista->DS_MotivoDevolucao;
    m_setor = std::make_unique<Query>(&DataBase());
    Q_Setor = m_setor.get();
    Q_Setor->SQL.setText(QString::fromUtf8(kSqlSetor));
    DS_Setor = new DataSource(Q_Setor, this);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    DBText1 = new DBText;
    DBText1->setDataSource(ds);
    DBText1->setDataField(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    DBText1->setMinimumWidth(80);
    DBEdit1 = new DBEdit;
    DBEdit1->setDataSource(ds);
    DBEdit1->setDataField(QStringLiteral("DESCRICAO"));
    DBEdit1->setMinimumWidth(360);
    DBCheckBox1 = caixa(QStringLiteral("Quebra de Peso"), ds, "QUEBRA_PESO");
    DBCheckBox2 = caixa(QStringLiteral("Confirmar Motivo na Recepção Física"), ds, "CONFIRMAR_MOTIVO");
    DBCheckBox3 = caixa(QStringLiteral("Ativo"), ds, "ATIVO");
    DBLookupComboBox1 = new DBLookupComboBox;
    DBLookupComboBox1->setDataSource(ds);
    DBLookupComboBox1->setDataField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    DBLookupComboBox1->setKeyField(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"));
    DBLookupComboBox1->setListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->setListSource(DS_Setor);
    g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    g->addWidget(DBText1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição")), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(DBCheckBox1, 2, 1);
    g->addWidget(DBCheckBox2, 3, 1);
    g->addWidget(DBCheckBox3, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Setor Ocorrência")), 5, 0);
    g->addWidget(DBLookupComboBox1, 5, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    ClientLayout()->addWidget(corpo, 1);
    setTabOrder(DBEdit1, DBCheckBox1);
}

TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe()
{
    delete DBLookupComboBox1;
    delete DS_Setor;
}

void TF_MotivoDevolucaoDetalhe::DetailShow()
{
    FirstTabField = DBEdit1;
    TF_DetailGrid2::DetailShow();
    // A weight-loss reason stays one: its box is locked while editing, never while inserting.
    const bool quebraGravada = MainTable && MainTable->State() != dsInsert && MainTable->Active()
                               && !MainTable->IsEmpty()
                               && MainTable->FieldByName(QStringLiteral("QUEBRA_PESO")).AsInteger() == 1;
    DBCheckBox1->setReadOnly(quebraGravada);
    Q_Setor->Close();
    Q_Setor->Open();
}

void TF_MotivoDevolucaoDetalhe::closeEvent(QCloseEvent* event)
{
    TF_DetailGrid2::closeEvent(event);
    if (!event->isAccepted())
        return;
    Q_Setor->Close();
    m_lista->ReabreLista();
    if (m_lista->DBGrid1->isVisible())
        m_lista->DBGrid1->setFocus();
}
