#include "credit-identification/ParametrosDialogoSql.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Cheque_Detalhe.h"

#include "credit-identification/Recusa.h"
#include "credit-identification/TF_Identificacao_Credito_Por_Titulo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {


const char* const kChaves[] = {"CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"};
const char* const kFaltaConta[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                   "Falta Conta Desconto 2 !"};


} // namespace

TF_Identificacao_Credito_Por_Cheque_Detalhe::TF_Identificacao_Credito_Por_Cheque_Detalhe(TF_Identificacao_Credito_Por_Titulo& janela,
                                                                                       QWidget* parent)
    : DialogoValoresBaixa(parent), m_janela(janela)
{
    setObjectName(u"F_Identificacao_Credito_Por_Cheque_Detalhe"_s);
    CreateControls();
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::CreateControls()
{
    setCaption(u"Detalhes Identificação Crédito Cheques"_s);
    resize(640, 380);
    DataSource* ds = m_janela.DS_Cheque;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    int linha = 0;
    lblCheque = new QLabel;
    g->addWidget(new QLabel(u"Cheque"_s), linha, 0);
    g->addWidget(lblCheque, linha++, 1, 1, 3);
    g->addWidget(new QLabel(u"Vencimento"_s), linha, 0);
    g->addWidget(novoDBText(ds, "VENCIMENTO", 90), linha++, 1);
    g->addWidget(new QLabel(u"Valor"_s), linha, 0);
    g->addWidget(novoDBText(ds, "VALOR", 110), linha++, 1);
    g->addWidget(new QLabel(u"Valor em Aberto"_s), linha, 0);
    g->addWidget(lado({novoDBText(ds, "VALOR_ABERTO", 100), new QLabel(u"em"_s), novoDBText(ds, "DATA", 80),
                       new QLabel(u"  "_s), novoDBText(ds, "VALOR_ABERTO_DIA", 100), new QLabel(u"em"_s),
                       novoDBText(ds, "DATA_DIA", 80)}),
                 linha++, 1, 1, 3);
    lblSugerido = new QLabel;
    Label2 = new QLabel;
    g->addWidget(lado({lblSugerido, Label2}), linha++, 1, 1, 3);
    CriaValores(g, linha, ds);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);
    // The values first, the mode switch last.
    QWidget* anterior = DBEdit1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit6, DBEdit7, DBEdit11, DBEdit8, DBEdit12, DBEdit9, DBEdit13, DBEdit10,
                                                      DBEdit14, rbBruto, rbLiquido}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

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

qint64 TF_Identificacao_Credito_Por_Cheque_Detalhe::EmpresaValores() const
{
    return m_janela.EmpresaRegistro();
}

QString TF_Identificacao_Credito_Por_Cheque_Detalhe::PesquisaConta() const
{
    return ParametrosDialogoSql::pesquisaConta("6765", false);
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::DetailShow()
{
    Query& c = Linha();
    if (editando()) {
        c.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(m_janela.valor_bruto);
        c.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(m_janela.valor_liquido);
        const double ajustes[] = {m_janela.acrescimo1, m_janela.acrescimo2, m_janela.desconto1, m_janela.desconto2};
        for (int i = 0; i < 4; ++i) {
            c.FieldByName(QLatin1String(kValores[i])).setAsFloat(ajustes[i]);
            Field& conta = c.FieldByName(QLatin1String(kContas[i]));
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
    AplicaParametros(ParametrosDialogoSql::parametros("6765"), true);
    lblCheque->setText(c.FieldByName(u"NUMERO_CHEQUE"_s).AsString() + u"-"_s + c.FieldByName(u"CODIGO_ESPECIE"_s).AsString());
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::Verifica_Opcao()
{
    DialogoValoresBaixa::Verifica_Opcao();
    if (Linha().FieldByName(u"VALOR_ABERTO"_s).AsFloat() <= 0) {
        lblSugerido->clear();
        Label2->clear();
        return;
    }
    MostraSugestao();
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::DBEdit6Exit()
{
    Atualiza_Valor();
}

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
        if (c.FieldByName(QLatin1String(kValores[i])).AsFloat() > 0 && (conta.AsString().trimmed().isEmpty() || conta.AsFloat() == 0))
            Recusa(kFaltaConta[i]);
    }
    c.Post();
    m_janela.RecebeValores(c, true);
    m_janela.AtualizaDadosCheque();
    close();
}

void TF_Identificacao_Credito_Por_Cheque_Detalhe::closeEvent(QCloseEvent* event)
{
    // Nothing here is saved to the database: leaving asks nothing.
    Form::closeEvent(event);
}
