#include "credit-identification/ParametrosDialogoSql.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo_Detalhe.h"

#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {


const char* const kChaves[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};


} // namespace

TF_Identificacao_Credito_Por_Titulo_Detalhe::TF_Identificacao_Credito_Por_Titulo_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela,
                                                                                       QWidget* parent)
    : DialogoValoresBaixa(parent), m_janela(janela)
{
    setObjectName(u"F_Identificacao_Credito_Por_Titulo_Detalhe"_s);
    CreateControls();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::CreateControls()
{
    setCaption(u"Detalhes Título"_s);
    resize(640, 380);
    DataSource* ds = m_janela.DS_Titulo;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    int linha = 0;
    lblTitulo = new QLabel;
    g->addWidget(new QLabel(u"Título"_s), linha, 0);
    g->addWidget(lblTitulo, linha++, 1, 1, 3);
    g->addWidget(new QLabel(u"Vencimento"_s), linha, 0);
    g->addWidget(novoDBText(ds, "DATA_VENCIMENTO", 90), linha++, 1);
    g->addWidget(new QLabel(u"Valor"_s), linha, 0);
    g->addWidget(novoDBText(ds, "VALOR", 110), linha++, 1);
    g->addWidget(new QLabel(u"Valor em Aberto"_s), linha, 0);
    g->addWidget(lado({novoDBText(ds, "VALOR_ABERTO", 100), new QLabel(u"em"_s), novoDBText(ds, "DATA_BASE", 80),
                       new QLabel(u"  "_s), novoDBText(ds, "VALOR_ABERTO_DIA", 100), new QLabel(u"em"_s),
                       novoDBText(ds, "DATA_DIA", 80)}),
                 linha++, 1, 1, 3);
    lblSugerido = new QLabel;
    lblAcresDesc = Label2 = new QLabel;
    g->addWidget(lado({lblSugerido, Label2}), linha++, 1, 1, 3);
    CriaValores(g, linha, ds);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);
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

qint64 TF_Identificacao_Credito_Por_Titulo_Detalhe::EmpresaValores() const
{
    return m_janela.EmpresaRegistro();
}

QString TF_Identificacao_Credito_Por_Titulo_Detalhe::PesquisaConta() const
{
    return ParametrosDialogoSql::pesquisaConta("6747", false);
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::DetailShow()
{
    Query& t = Linha();
    // The row shows what the window holds for the title: the computed values or the last ones saved.
    if (editando()) {
        t.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(m_janela.valor_bruto);
        t.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(m_janela.valor_liquido);
        const double ajustes[] = {m_janela.acrescimo1, m_janela.acrescimo2, m_janela.desconto1, m_janela.desconto2};
        for (int i = 0; i < 4; ++i) {
            t.FieldByName(QLatin1String(kValores[i])).setAsFloat(ajustes[i]);
            Field& conta = t.FieldByName(QLatin1String(kContas[i]));
            if (!conta.IsNull() && conta.AsFloat() == 0)
                conta.Clear();
        }
    }
    Verifica_Opcao();
    DBEdit6->setEnabled(true);
    FirstTabField = rbBruto->isChecked() ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    B_Novo->setEnabled(false);
    pinta(DBEdit1, rbBruto->isChecked());
    pinta(DBEdit6, !rbBruto->isChecked());
    AplicaParametros(ParametrosDialogoSql::parametros("6747"), true);
    lblTitulo->setText(t.FieldByName(u"CODIGO_ESPECIE"_s).AsString() + u"-"_s + t.FieldByName(u"NUMERO_TITULO"_s).AsString());
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::Verifica_Opcao()
{
    DialogoValoresBaixa::Verifica_Opcao();
    Sugestao();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::Sugestao()
{
    // The row's own open and net values, as the other settlement dialogs suggest.
    if (Linha().FieldByName(u"VALOR_ABERTO"_s).AsFloat() <= 0) {
        lblSugerido->clear();
        Label2->clear();
        return;
    }
    MostraSugestao();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::DBEdit6Exit()
{
    Atualiza_Valor();
    Sugestao();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::Edit1Exit()
{
    const Query& t = Linha();
    if (t.FieldByName(u"VALOR_ABERTO_DIA"_s).AsFloat() < t.FieldByName(u"VALOR_BRUTO"_s).AsFloat()) {
        Edit1->setFocus();
        Recusa("O valor bruto não pode ser maior que o valor em aberto do título.");
    }
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::ContaExit(int slot)
{
    Query& t = Linha();
    const Field& conta = t.FieldByName(QLatin1String(kContas[slot]));
    if (!editando() || conta.AsString().trimmed().isEmpty())
        return;
    t.FieldByName(QLatin1String(kDescricoes[slot])).setValue(DescricaoConta(conta.Value(), false));
    t.FieldByName(QLatin1String(kChaves[slot])).setValue(m_janela.CodigoConta(conta.Value()));
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    Atualiza_Valor();
    Query& t = Linha();
    if (editando())
        t.Post();
    m_janela.RecebeValores(t, false);
    m_janela.AtualizaDadosTitulo();
    close();
}

void TF_Identificacao_Credito_Por_Titulo_Detalhe::closeEvent(QCloseEvent* event)
{
    // Nothing here is saved to the database: leaving asks nothing.
    Form::closeEvent(event);
}
