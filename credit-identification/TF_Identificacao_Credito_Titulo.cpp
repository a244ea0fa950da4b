/*
 * Shows and edits the settlement values of the title row that is current in the identification
 * window. The dialog has no data of its own: Linha returns the window's Q_Titulo, and the controls
 * are bound to its data source. DetailShow fills the labels and records the starting gross value,
 * and leaving an edit recomputes the row and then the suggestion. When the settlement is saved,
 * InsereLink ties the receipt to the credit.
 */
#include "credit-identification/TF_Identificacao_Credito_Titulo.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"
#include "host/LibraryGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBText.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// Points to the dialog constructed last and turns null by itself when that dialog is destroyed.
QPointer<TF_Identificacao_Credito_Titulo> F_Identificacao_Credito_Titulo;

namespace {

constexpr auto kInsereLink = R"(INSERT INTO /*PRG # 6362*/ korva_fin.credito_identificado (id_credito_identificado,
       id_credito_indefinido, id_recebimento_titulo)
VALUES (korva_fin.sq_credito_identificado.NEXTVAL, :id_credito_indefinido, :id_recebimento_titulo))";


} // namespace

TF_Identificacao_Credito_Titulo::TF_Identificacao_Credito_Titulo(TF_Identificacao_Credito_Detalhe& janela, QWidget* parent)
    : DialogoBaixaIdentificacao(janela, "6362", parent)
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
    lblCotacao = new QLabel(u"Cotação Dia"_s);
    // Built before the body because CriaCorpo places the label and the quotation beside the value.
    dbCotacao = novoDBText(m_janela.DS_Titulo, "VALOR_COTACAO", 0, QFrame::NoFrame);
    lblTitulo = CriaCorpo({.rotulo = u"Título"_s,
                           .vencimento = "DATA_VENCIMENTO",
                           .dataAberto = "DATA_BASE",
                           .cliente = true,
                           .aoLadoDoValor = lado({lblCotacao, dbCotacao})},
                          m_janela.DS_Titulo);
}

Query& TF_Identificacao_Credito_Titulo::Linha() const
{
    return *m_janela.Q_Titulo;
}

void TF_Identificacao_Credito_Titulo::DetailShow()
{
    MostraValoresIdentificacao();
    const Query& t = Linha();
    lblTitulo->setText(NumeroTitulo(t));
    // The quotation matters when title and credit have different index codes; with equal codes
    // both controls are hidden.
    const bool outraMoeda = t.FieldByName(u"CODIGO_INDICE"_s).AsInteger()
                            != m_janela.Credito().FieldByName(u"CODIGO_INDICE"_s).AsInteger();
    lblCotacao->setVisible(outraMoeda);
    dbCotacao->setVisible(outraMoeda);
    // Both start equal, so growth is measured from the moment of showing.
    New_ValorBruto = Old_ValorBruto = t.FieldByName(u"VALOR_BRUTO"_s).AsFloat();
}

// The base class recomputes the row first and the gross is read back afterwards. Old_ValorBruto is
// left alone: shown at 100 and recomputed to 105, the pair reads 100 and 105.
void TF_Identificacao_Credito_Titulo::Atualiza_Valor()
{
    DialogoValoresBaixa::Atualiza_Valor();
    New_ValorBruto = Linha().FieldByName(u"VALOR_BRUTO"_s).AsFloat();
}

void TF_Identificacao_Credito_Titulo::DBEdit6Exit()
{
    // The suggestion comes second so that it works on the recomputed row.
    Atualiza_Valor();
    Sugestao();
}

// A deletion or a nonzero Tag adds no link. Otherwise the title row must already hold its receipt
// key, which is read from it here. Nothing is committed in this method.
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
