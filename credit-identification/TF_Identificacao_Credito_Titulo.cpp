#include "credit-identification/ParametrosDialogoSql.h"
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

QPointer<TF_Identificacao_Credito_Titulo> F_Identificacao_Credito_Titulo;

namespace {

constexpr auto kInsereLink = R"(INSERT INTO /*PRG # 6362*/ korva_fin.credito_identificado (id_credito_identificado,
       id_credito_indefinido, id_recebimento_titulo)
VALUES (korva_fin.sq_credito_identificado.NEXTVAL, :id_credito_indefinido, :id_recebimento_titulo))";


} // namespace

TF_Identificacao_Credito_Titulo::TF_Identificacao_Credito_Titulo(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent)
    : DialogoValoresBaixa(parent), m_janela(janela)
{
    setObjectName(u"F_Identificacao_Credito_Titulo"_s);
    CreateControls();
    F_Identificacao_Credito_Titulo = this;
}

TF_Identificacao_Credito_Titulo::~TF_Identificacao_Credito_Titulo() = default;

void TF_Identificacao_Credito_Titulo::CreateControls()
{
    setCaption(u"Detalhes Identificação Crédito"_s);
    resize(640, 400);
    DataSource* ds = m_janela.DS_Titulo;
    const auto texto = [ds](const char* campo) { return novoDBText(ds, campo, 0, QFrame::NoFrame); };
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    int linha = 0;
    lblTitulo = new QLabel;
    g->addWidget(new QLabel(u"Título"_s), linha, 0);
    g->addWidget(lblTitulo, linha++, 1, 1, 3);
    g->addWidget(new QLabel(u"Cliente"_s), linha, 0);
    g->addWidget(texto("CLIENTE"), linha++, 1, 1, 3);
    g->addWidget(new QLabel(u"Vencimento"_s), linha, 0);
    g->addWidget(texto("DATA_VENCIMENTO"), linha++, 1);
    lblCotacao = new QLabel(u"Cotação Dia"_s);
    dbCotacao = texto("VALOR_COTACAO");
    g->addWidget(new QLabel(u"Valor"_s), linha, 0);
    g->addWidget(texto("VALOR"), linha, 1);
    g->addWidget(lado({lblCotacao, dbCotacao}), linha++, 2, 1, 2);
    g->addWidget(new QLabel(u"Valor em Aberto"_s), linha, 0);
    g->addWidget(lado({texto("VALOR_ABERTO"), new QLabel(u"em"_s), texto("DATA_BASE"), new QLabel(u"  "_s),
                       texto("VALOR_ABERTO_DIA"), new QLabel(u"em"_s), texto("DATA_DIA")}),
                 linha++, 1, 1, 3);
    lblSugerido = new QLabel;
    Label2 = new QLabel;
    g->addWidget(lado({lblSugerido, Label2}), linha++, 1, 1, 3);
    CriaValores(g, linha, ds);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);
}

Query& TF_Identificacao_Credito_Titulo::Linha() const
{
    return *m_janela.Q_Titulo;
}

qint64 TF_Identificacao_Credito_Titulo::EmpresaValores() const
{
    return m_janela.Registro().EmpresaSelecionada().toLongLong();
}

QString TF_Identificacao_Credito_Titulo::PesquisaConta() const
{
    return ParametrosDialogoSql::pesquisaConta("6362", true);
}

void TF_Identificacao_Credito_Titulo::DetailShow()
{
    OnCommit = [this](bool exclusao) { InsereLink(exclusao); };
    Verifica_Opcao();
    Query& t = Linha();
    DBEdit6->setEnabled(true);
    FirstTabField = rbBruto->isChecked() ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    B_Novo->setEnabled(false);
    if (Tag == 0) {
        pinta(DBEdit1, rbBruto->isChecked());
        pinta(DBEdit6, !rbBruto->isChecked());
    }
    AplicaParametros(ParametrosDialogoSql::parametros("6362"), Tag == 0);
    lblTitulo->setText(t.FieldByName(u"CODIGO_ESPECIE"_s).AsString() + u"-"_s + t.FieldByName(u"NUMERO_TITULO"_s).AsString());
    const bool outraMoeda = t.FieldByName(u"CODIGO_INDICE"_s).AsInteger()
                            != m_janela.Credito().FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    lblCotacao->setVisible(outraMoeda);
    dbCotacao->setVisible(outraMoeda);
    New_ValorBruto = Old_ValorBruto = t.FieldByName(u"VALOR_BRUTO"_s).AsFloat();
}

void TF_Identificacao_Credito_Titulo::Verifica_Opcao()
{
    const bool bruto = rbBruto->isChecked();
    if (Tag == 0) {
        pinta(DBEdit1, bruto);
        pinta(DBEdit6, !bruto);
    } else {
        DBEdit1->setEnabled(bruto);
        DBEdit6->setEnabled(!bruto);
    }
    lblSugerido->setVisible(!bruto);
    Label2->setVisible(!bruto);
    Sugestao();
}

void TF_Identificacao_Credito_Titulo::Sugestao()
{
    if (Linha().FieldByName(u"VALOR_ABERTO"_s).AsFloat() <= 0) {
        lblSugerido->clear();
        Label2->clear();
        return;
    }
    MostraSugestao();
}

void TF_Identificacao_Credito_Titulo::Atualiza_Valor()
{
    DialogoValoresBaixa::Atualiza_Valor();
    New_ValorBruto = Linha().FieldByName(u"VALOR_BRUTO"_s).AsFloat();
}

void TF_Identificacao_Credito_Titulo::DBEdit6Exit()
{
    Atualiza_Valor();
    Sugestao();
}

void TF_Identificacao_Credito_Titulo::ContaExit(int slot)
{
    if (!editando())
        return;
    Query& t = Linha();
    const Field& conta = t.FieldByName(QLatin1String(kContas[slot]));
    t.FieldByName(QLatin1String(kDescricoes[slot]))
        .setValue(conta.AsString().trimmed().isEmpty() ? QVariant() : DescricaoConta(conta.Value(), false));
}

void TF_Identificacao_Credito_Titulo::InsereLink(bool exclusao)
{
    if (exclusao || Tag != 0)
        return;
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kInsereLink));
    q.ParamByName(u"id_credito_indefinido"_s).setValue(m_janela.Credito().FieldByName(u"ID_CREDITO_INDEFINIDO"_s).Value());
    q.ParamByName(u"id_recebimento_titulo"_s).setValue(Linha().FieldByName(u"ID_RECEBIMENTO_TITULO"_s).Value());
    q.ExecSQL();
}
