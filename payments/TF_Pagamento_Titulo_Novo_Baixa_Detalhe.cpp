/*
 * Edits one line of the host window's title payment query: gross value, two surcharges, two
 * discounts and the account behind each, with the net kept in step. The widgets are bound to the
 * host's data source, so edits land directly in the host's current record. DetailShow prepares
 * permissions and defaults each time the dialog opens. Leaving the criterion field searches for an
 * open title, puts it through a chain of checks and, if it passes, fills the line from it. Tag
 * carries the state between these steps: 8 while a search is unresolved, 9 once a title was taken,
 * 1 after saving and 0 after leaving.
 */
#include "payments/TF_Pagamento_Titulo_Novo_Baixa_Detalhe.h"

#include "framework/TNumEdit.h"
#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "payments/PagamentoTituloSql.h"
#include "payments/TF_Pagamento_Titulo_Novo.h"
#include "payments/ValoresLinhaTitulo.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

namespace {

// The arrays below share one slot order: 0 and 1 are the surcharges, 2 and 3 the discounts.
// Widgets, default accounts and the CONTA, PC and PV columns follow the same order, so an entry
// moved in one place must be moved in all of them.
const char* const kContas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kValores[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const kDescricoes[] = {"DESCRICAO_CONTA_CA1", "DESCRICAO_CONTA_CA2", "DESCRICAO_CONTA_CD1",
                                   "DESCRICAO_CONTA_CD2"};
// Held as plain UTF-8 bytes, which is why B_GravaClick converts them with QString::fromUtf8 before
// showing them.
const char* const kFaltaConta[] = {"Falta Conta Acréscimo 1 !", "Falta Conta Acréscimo 2 !", "Falta Conta Desconto 1 !",
                                   "Falta Conta Desconto 2 !"};
// Must stay equal to kValores: the edits are bound through that array, while the account rules and
// the save check read the amounts through this one.
const char* const kSlot[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};

// The label is created without a parent; the layout it is added to hands it to the panel, which
// then owns and deletes it.
QLabel* rotulo(const QString& texto)
{
    return new QLabel(texto);
}

// Both states set the Base colour explicitly, because the palette written by an earlier call stays
// on the widget. A field locked on one opening and allowed on the next would otherwise keep the
// grey background.
void pinta(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

double num(const Query& q, const char* nome)
{
    return q.FieldByName(QLatin1String(nome)).AsFloat();
}

// Kinds passed to rejeita. Erro is also the fallback there: a value that is neither Aviso nor
// Informacao is shown as an error.
enum { Erro = 0, Aviso = 1, Informacao = 2 };

} // namespace

// The host is kept by reference and must outlive the dialog. Its DS_Pagamento_Titulo has to be set
// before construction, since CreateControls binds the editors to it at once.
TF_Pagamento_Titulo_Novo_Baixa_Detalhe::TF_Pagamento_Titulo_Novo_Baixa_Detalhe(TF_Pagamento_Titulo_Novo& janela, QWidget* parent)
    : TF_DetailGrid2(parent), m_janela(janela)
{
    CreateControls();
}

// Builds the criterion panel and the title grid once and wires the editors. Values, permissions
// and default accounts are left to DetailShow, because they can differ from one opening to the
// next.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::CreateControls()
{
    setCaption(QStringLiteral("Detalhes Pagamento Título"));
    resize(640, 520);
    DataSource* ds = m_janela.DS_Pagamento_Titulo;

    Pn_Criterio = new Panel(this);
    auto* criterio = new QHBoxLayout(Pn_Criterio);
    criterio->setContentsMargins(8, 2, 8, 2);
    CBox_Criterio = new QComboBox;
    CBox_Criterio->addItems({QStringLiteral("Chave"), QStringLiteral("Número Título")});
    CBox_Criterio->setFixedWidth(140);
    Edt_Criterio = new QLineEdit;
    Edt_Criterio->setFixedWidth(180);
    criterio->addWidget(rotulo(QStringLiteral("Critério")));
    criterio->addWidget(CBox_Criterio);
    criterio->addWidget(Edt_Criterio);
    criterio->addStretch(1);
    ClientLayout()->addWidget(Pn_Criterio);
    // The criterion panel starts hidden, so the dialog edits the host's current line unless
    // MostraCriterio(true) is called to offer the search.
    MostraCriterio(false);

    Lbl_Titulo = rotulo(QStringLiteral("Título"));
    QFont negrito = Lbl_Titulo->font();
    negrito.setBold(true);
    Lbl_Titulo->setFont(negrito);
    Lbl_Titulo->setContentsMargins(8, 4, 8, 0);
    ClientLayout()->addWidget(Lbl_Titulo);

    Pn_Titulo = new Panel(this);
    auto* g = new QGridLayout(Pn_Titulo);
    g->setContentsMargins(8, 4, 8, 8);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Running grid row. The last widget added to a row does the increment, so a new row needs
    // exactly one linha++ or the rows after it overlap or leave a gap.
    int linha = 0;
    Lbl_Vencimento = rotulo(QString());
    Lbl_Favorecido = rotulo(QString());
    g->addWidget(rotulo(QStringLiteral("Vencimento")), linha, 0);
    g->addWidget(Lbl_Vencimento, linha++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Favorecido")), linha, 0);
    g->addWidget(Lbl_Favorecido, linha++, 1, 1, 3);
    DBEdit4 = novoDBEdit(ds, "VALOR", 110);
    DBEdit4->setReadOnly(true);
    g->addWidget(rotulo(QStringLiteral("Valor")), linha, 0);
    g->addWidget(DBEdit4, linha, 1);
    Label45 = rotulo(QStringLiteral("Cotação Dia"));
    Label1 = rotulo(QString());
    g->addWidget(Label45, linha, 2);
    g->addWidget(Label1, linha++, 3);
    DBEdit5 = novoDBEdit(ds, "VALOR_ABERTO", 110);
    DBEdit5->setReadOnly(true);
    g->addWidget(rotulo(QStringLiteral("Valor em Aberto")), linha, 0);
    g->addWidget(DBEdit5, linha++, 1);
    DBEdit1 = novoDBEdit(ds, "NUMERO_RECIBO", 110);
    g->addWidget(rotulo(QStringLiteral("Documento")), linha, 0);
    g->addWidget(DBEdit1, linha++, 1);
    AdrockDBDateTimeEdit1 = novoDBDateEdit(ds, "DATA", 110);
    AdrockDBDateTimeEdit1->setEnabled(false);
    g->addWidget(rotulo(QStringLiteral("Data")), linha, 0);
    g->addWidget(AdrockDBDateTimeEdit1, linha++, 1);
    DBEdit6 = novoDBEdit(ds, "VALOR_BRUTO", 110);
    g->addWidget(rotulo(QStringLiteral("Bruto")), linha, 0);
    g->addWidget(DBEdit6, linha++, 1);
    // Arrays of pointers to the members, so the loop can create the named widgets slot by slot.
    // They are also copied into m_valor, m_conta and m_descricao, which the later code indexes by
    // slot.
    DBEdit** valores[] = {&DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10};
    DBEdit** contas[] = {&DBEdit11, &DBEdit12, &DBEdit13, &DBEdit14};
    SpeedButton** botoes[] = {&b_ca1, &b_ca2, &b_cd1, &b_cd2};
    QLabel** descricoes[] = {&Lbl_CA1, &Lbl_CA2, &Lbl_CD1, &Lbl_CD2};
    for (int i = 0; i < 4; ++i) {
        *valores[i] = novoDBEdit(ds, kValores[i], 110);
        *contas[i] = novoDBEdit(ds, kContas[i], 90);
        *botoes[i] = new SpeedButton(QStringLiteral("..."));
        (*botoes[i])->setFixedSize(24, 22);
        *descricoes[i] = new QLabel;
        (*descricoes[i])->setMinimumWidth(220);
        m_valor[i] = *valores[i];
        m_conta[i] = *contas[i];
        m_descricao[i] = *descricoes[i];
        auto* contaLinha = new QHBoxLayout;
        contaLinha->addWidget(*contas[i]);
        contaLinha->addWidget(*botoes[i]);
        contaLinha->addWidget(*descricoes[i], 1);
        // Only the first row of each pair carries a caption: slot 0 reads Acréscimo, slot 2 reads
        // Desconto, and slots 1 and 3 get an empty label.
        g->addWidget(rotulo(i == 0 ? QStringLiteral("Acréscimo") : i == 2 ? QStringLiteral("Desconto") : QString()), linha, 0);
        g->addWidget(*valores[i], linha, 1);
        g->addLayout(contaLinha, linha++, 2, 1, 2);
        // Leaving an amount recalculates the net and revisits all four accounts, while leaving an
        // account only looks up its own description. The lambdas below capture i by value, so each
        // handler keeps its own slot after the loop ends.
        connect(*valores[i], &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Detalhe::Atualiza_Valor));
        connect(*contas[i], &QLineEdit::editingFinished, this, guarded([this, i] { ContaExit(i); }));
        connect(*botoes[i], &SpeedButton::clicked, this, guarded([this, i] { ContaClick(i); }));
    }
    DBEdit19 = novoDBEdit(ds, "VALOR_LIQUIDO", 110);
    DBEdit19->setReadOnly(true);
    g->addWidget(rotulo(QStringLiteral("Líquido")), linha, 0);
    g->addWidget(DBEdit19, linha++, 1);
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->setDataSource(ds);
    DBMemo1->MaxLength = 128;
    DBMemo1->setFixedHeight(56);
    g->addWidget(rotulo(QStringLiteral("Observações")), linha, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, linha++, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(Pn_Titulo, 1);

    connect(DBEdit6, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Detalhe::DBEdit6Exit));
    // The document number shares the gross value's handler, so leaving it also refreshes
    // VALOR_LIQUIDO and VALOR_BRUTO2.
    connect(DBEdit1, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Detalhe::DBEdit6Exit));
    // activated fires only on a choice made by the user. DetailShow can therefore reset the index
    // to -1 without CBox_CriterioChange clearing the fields of the line being opened.
    connect(CBox_Criterio, QOverload<int>::of(&QComboBox::activated), this,
            guarded([this](int) { CBox_CriterioChange(); }));
    connect(Edt_Criterio, &QLineEdit::editingFinished, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Detalhe::Edt_CriterioExit));
    // With "Chave" only digits reach the text.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // currentIndexChanged also fires for changes made by code, so the reset to -1 in DetailShow
    // removes the validator too.
    connect(CBox_Criterio, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, digitos](int i) { Edt_Criterio->setValidator(i == 0 ? digitos : nullptr); });
    // Drops the connections from B_Sair to this dialog that the base class made. Without this a
    // click would run the inherited handler as well as SairClick, which has to recalculate the net
    // and reset Tag.
    disconnect(B_Sair, nullptr, this, nullptr);
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_Pagamento_Titulo_Novo_Baixa_Detalhe::SairClick));
}

void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::MostraCriterio(bool mostrar)
{
    Pn_Criterio->setVisible(mostrar);
    Pn_Criterio->setFixedHeight(mostrar ? 31 : 6);
}

// Runs on each opening: resets the criterion, lets the base class show the line, then applies the
// company's parameters to the slots and fills the labels that are not bound to a field. The host's
// query is expected to be positioned on the line to edit.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::DetailShow()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    DBEdit6->setEnabled(true);
    Edt_Criterio->clear();
    CBox_Criterio->setCurrentIndex(-1);
    // Focus starts on the first enabled editor of document, date and gross value. Gross value is
    // enabled just above, so the last choice can take focus. The choice is made before the base
    // DetailShow runs.
    FirstTabField = DBEdit1->isEnabled() ? static_cast<QWidget*>(DBEdit1)
                    : AdrockDBDateTimeEdit1->isEnabled() ? static_cast<QWidget*>(AdrockDBDateTimeEdit1)
                                                         : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    // Disabled after the base call so that this state is the final one; the dialog works on one
    // existing line and offers no new record.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    if (Tag == 9 && (q.State() == dsEdit || q.State() == dsInsert))
        q.FieldByName(QStringLiteral("CODIGO_INDICE")).setAsInteger(v_Indice_titulo);

    // The outer joins keep the parameter row even when an account is not configured; an inner join
    // would lose the permissions of all four slots because of one missing account.
    std::unique_ptr<Query> p;
    Query& par = AbreConsultaSQL(p, QStringLiteral(R"(SELECT CA1.CONTA CONTA1, CA2.CONTA CONTA2, CD1.CONTA CONTA3, CD2.CONTA CONTA4,
       P.PAG_ACRESCIMO1_PERMITE_CONTA PC1, P.PAG_ACRESCIMO2_PERMITE_CONTA PC2, P.PAG_DESCONTO1_PERMITE_CONTA PC3,
       P.PAG_DESCONTO2_PERMITE_CONTA PC4, P.PAG_ACRESCIMO1_PERMITE_VALOR PV1, P.PAG_ACRESCIMO2_PERMITE_VALOR PV2,
       P.PAG_DESCONTO1_PERMITE_VALOR PV3, P.PAG_DESCONTO2_PERMITE_VALOR PV4
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2,
       KORVA_FIS.CONTA_CONTABIL CD1, KORVA_FIS.CONTA_CONTABIL CD2
 WHERE P.CODIGO_EMPRESA = )") + QString::number(static_cast<qint64>(m_janela.empresa)) + QStringLiteral(R"(
   AND P.PAG_ACRESCIMO1 = CA1.CODIGO_CONTA_CONTABIL(+) AND P.PAG_ACRESCIMO2 = CA2.CODIGO_CONTA_CONTABIL(+)
   AND P.PAG_DESCONTO1 = CD1.CODIGO_CONTA_CONTABIL(+) AND P.PAG_DESCONTO2 = CD2.CODIGO_CONTA_CONTABIL(+))"));
    double* padroes[] = {&v_conta_acrescimo1, &v_conta_acrescimo2, &v_conta_desconto1, &v_conta_desconto2};
    SpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    // The aliases count from 1 while the slots count from 0: slot 2, the first discount, reads
    // CONTA3, PC3 and PV3. Permission to type an account and permission to type an amount are
    // separate, and the search button follows the account. With no parameter row the defaults
    // become 0 and all four slots are locked.
    for (int i = 0; i < 4; ++i) {
        const bool tem = !par.IsEmpty();
        *padroes[i] = tem ? par.FieldByName(QStringLiteral("CONTA%1").arg(i + 1)).AsFloat() : 0;
        const bool conta = tem && par.FieldByName(QStringLiteral("PC%1").arg(i + 1)).AsInteger() == 1;
        const bool valor = tem && par.FieldByName(QStringLiteral("PV%1").arg(i + 1)).AsInteger() == 1;
        pinta(m_conta[i], conta);
        botoes[i]->setEnabled(conta);
        pinta(m_valor[i], valor);
    }
    // For this country code a discount already present in DESCONTOS is copied to the first
    // discount slot and its amount is locked. The block has to follow the loop above, which would
    // otherwise unlock DBEdit9 again whenever PV3 is 1. The line is put in edit mode first,
    // because the field is written here.
    if (ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860 && q.Active()
        && q.FieldByName(QStringLiteral("DESCONTOS")).AsFloat() > 0) {
        if (q.State() != dsEdit && q.State() != dsInsert)
            q.Edit();
        q.FieldByName(QStringLiteral("DESCONTO1")).setAsFloat(q.FieldByName(QStringLiteral("DESCONTOS")).AsFloat());
        pinta(DBEdit9, false);
    }
    // The exchange closing columns are tested with FindField because the host's query may have
    // been opened with a select that lacks them. A missing rate is passed as 0, which
    // rotulosCotacao treats as no contracted rate.
    if (q.Active() && !q.IsEmpty())
        rotulosCotacao(static_cast<int>(q.FieldByName(QStringLiteral("CODIGO_INDICE")).AsInteger()),
                       q.FindField(QStringLiteral("VALOR_FECHAMENTO_CAMBIO")) ? num(q, "VALOR_FECHAMENTO_CAMBIO") : 0,
                       q.FindField(QStringLiteral("DATA_FECHAMENTO_CAMBIO"))
                           ? q.FieldByName(QStringLiteral("DATA_FECHAMENTO_CAMBIO")).AsDateTime().date()
                           : QDate());
    // Runs the exit handler for each slot to show the descriptions of the accounts already stored
    // in the line, as if the user had just left those fields.
    for (int i = 0; i < 4; ++i)
        ContaExit(i);
    mostraTitulo();
}

// These labels are not data-bound, so this has to be called again whenever the line takes another
// title. A null due date gives an empty label instead of a formatted empty date.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::mostraTitulo()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    Lbl_Titulo->setText(QStringLiteral("Título  ") + q.FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString()
                        + QStringLiteral(" - ") + q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString());
    const Field& vencimento = q.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    Lbl_Vencimento->setText(vencimento.IsNull() ? QString()
                                                : DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento.AsDateTime()));
    Lbl_Favorecido->setText(q.FieldByName(QStringLiteral("DESCRICAO_TITULO")).AsString());
}

// Rate from the given index to the paying account's index on the host's base date. The conversion
// can raise KorvaError; Edt_CriterioExit catches it and turns it into a refusal of the title.
double TF_Pagamento_Titulo_Novo_Baixa_Detalhe::fator(int indice)
{
    return m_janela.ConversaoMoedas(indice, m_janela.indice_conta_default, QDateTime(m_janela.DateEdit3->Date(), QTime()));
}

// Shows the rate next to the title value. The host account's currency decides the case: an account
// in national currency shows the day's rate with the national symbol, and any other shows the
// foreign symbol with four decimals, using the contracted rate when it is above zero and the day's
// rate otherwise.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::rotulosCotacao(int indiceTitulo, double contratada, const QDate& contrato)
{
    const int conta = m_janela.indice_conta_default;
    // With title and account in the same index, or no index set for the account, there is no
    // conversion to show. Both labels are hidden, since an earlier title may have left them
    // visible.
    if (indiceTitulo == conta || conta == 0) {
        Label45->setVisible(false);
        Label1->setVisible(false);
        return;
    }
    Query& q = *m_janela.Q_Pagamento_Titulo;
    // The rate is looked up for the line's own DATA, so that field must be filled before this
    // method is called.
    const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
    Query r(&DataBase());
    r.SQL.setText(QStringLiteral("SELECT korva_fin.conversao_moedas(:indice_titulo, decode(:indice_conta,0,1,:indice_conta),"
                                 ":data_base,'P') valor_indice  FROM dual"));
    r.ParamByName(QStringLiteral("indice_titulo")).setAsInteger(indiceTitulo);
    r.ParamByName(QStringLiteral("indice_conta")).setAsInteger(conta);
    r.ParamByName(QStringLiteral("data_base")).setAsDate(data);
    r.Open();
    const double taxa = r.FieldByName(QStringLiteral("valor_indice")).AsFloat();
    const QString dataTexto = DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(data, QTime()));
    const QString base = DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(m_janela.DateEdit3->Date(), QTime()));
    if (conta == m_janela.moeda_nacional) {
        Label1->setText(dataTexto + QStringLiteral(" - ") + m_janela.cifra_nacional + QStringLiteral(" ") + DisplayFormat::floatToStr(taxa));
        Label45->setText(QStringLiteral("Cotação Dia(") + base + QStringLiteral(")"));
    } else if (contratada <= 0) {
        Label1->setText(dataTexto + QStringLiteral(" - ") + m_janela.cifra_estrangeira1 + QStringLiteral(" ")
                        + DisplayFormat::formatFloat(QStringLiteral(",0.0000"), taxa));
        Label45->setText(QStringLiteral("Cotação Dia(") + base + QStringLiteral(")"));
    } else {
        Label1->setText(dataTexto + QStringLiteral(" - ") + m_janela.cifra_estrangeira1 + QStringLiteral(" ")
                        + DisplayFormat::formatFloat(QStringLiteral(",0.0000"), contratada));
        Label45->setText(QStringLiteral("Fechamento Câmbio(")
                         + DisplayFormat::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(contrato, QTime())) + QStringLiteral(")"));
    }
    Label45->setVisible(true);
    Label1->setVisible(true);
}

// Net is gross plus both surcharges minus both discounts: 1000 with surcharges 20 and 5 and a
// discount of 10 gives 1015. It does nothing outside edit or insert, so the handlers can call it
// freely without opening an edit on a line that is only being viewed.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::recalculaLiquido()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))
        .setAsFloat(num(q, "VALOR_BRUTO") + num(q, "ACRESCIMO1") + num(q, "ACRESCIMO2") - (num(q, "DESCONTO1") + num(q, "DESCONTO2")));
}

// The net comes first, then each account is brought in line with its amount, so that a slot just
// filled gets its default account and a slot just zeroed loses the one it had.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::Atualiza_Valor()
{
    recalculaLiquido();
    const double padroes[] = {v_conta_acrescimo1, v_conta_acrescimo2, v_conta_desconto1, v_conta_desconto2};
    for (int i = 0; i < 4; ++i)
        AplicaContaPadrao(i, padroes[i]);
}

// Keeps an account only where there is an amount. With ACRESCIMO1 at 15, no account and a default
// of 4101, the slot receives "4101" and its description; an account already typed is left alone.
// With the amount at 0, the account, its description field and its label are all cleared.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::AplicaContaPadrao(int slot, double padrao)
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    Field& conta = q.FieldByName(QLatin1String(kContas[slot]));
    if (num(q, kSlot[slot]) != 0) {
        if (conta.IsNull() || conta.AsString().isEmpty()) {
            conta.setAsString(QString::number(static_cast<qint64>(padrao)));
            // Setting the field from code does not make the editor emit editingFinished, so the
            // description lookup is called directly.
            ContaExit(slot);
        }
        return;
    }
    conta.Clear();
    q.FieldByName(QLatin1String(kDescricoes[slot])).Clear();
    m_descricao[slot]->clear();
}

// Stores VALOR_BRUTO2 beside the gross value. If the gross differs from the open value it is
// copied as typed: 80 against 100 stores 80. If both are equal, the open value is converted with
// the rate of INDICE_VLR_ABERTO: 100 at a rate of 5 stores 500.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::DBEdit6Exit()
{
    recalculaLiquido();
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    const double bruto = num(q, "VALOR_BRUTO");
    const double aberto = num(q, "VALOR_ABERTO");
    if (bruto != aberto)
        q.FieldByName(QStringLiteral("VALOR_BRUTO2")).setAsFloat(bruto);
    else
        q.FieldByName(QStringLiteral("VALOR_BRUTO2"))
            .setAsFloat(aberto * fator(static_cast<int>(q.FieldByName(QStringLiteral("INDICE_VLR_ABERTO")).AsInteger())));
}

// Looks up the description of the slot's account among the active accounts of the host's company
// and of the companies it is registered under as a branch. An empty or unknown account gives a
// null result, which blanks the label and, while editing, the description field, so no text of an
// earlier account remains.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::ContaExit(int slot)
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (!q.Active())
        return;
    const QString numero = q.FieldByName(QLatin1String(kContas[slot])).AsString().trimmed();
    const QString e = QString::number(static_cast<qint64>(m_janela.empresa));
    const QVariant descricao =
        numero.isEmpty() ? QVariant()
                         : BuscaValor(QStringLiteral("KORVA_FIS.Conta_Contabil"), QStringLiteral("Descricao"), QStringLiteral("Conta"),
                                      QStringLiteral("(codigo_empresa = ") + e
                                          + QStringLiteral(" or codigo_empresa in (select codigo_empresa from korva_fis.filial "
                                                           "where codigo_empresa_filial = ")
                                          + e + QStringLiteral(")) and Ativa = 1"),
                                      numero);
    m_descricao[slot]->setText(descricao.toString());
    // Outside edit mode only the label changes, which lets DetailShow call this on a line that is
    // just being viewed. The field test covers a query without the description column.
    if ((q.State() == dsEdit || q.State() == dsInsert) && q.FindField(QLatin1String(kDescricoes[slot])))
        q.FieldByName(QLatin1String(kDescricoes[slot])).setValue(descricao);
}

// Lets the user pick an account by its description, confirms that it belongs to the company, and
// writes it to the line. A cancelled search returns before anything is changed.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::ContaClick(int slot)
{
    // Moving the focus makes the line edit that had it emit editingFinished, so a pending amount
    // or account is handled before the search opens.
    m_conta[slot]->setFocus();
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* dialogo = &PesquisaGlobal(this, proprio);
    dialogo->Query.Close();
    dialogo->Query.SQL.setText(QStringLiteral(
        "SELECT Descricao \"Descrição\", Conta \"Conta Contábil\" FROM KORVA_FIS.Conta_Contabil\n"
        " WHERE descricao like :wordsearch \n"
        "   AND (codigo_empresa = :empresa OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL WHERE codigo_empresa_filial = :empresa))\n"
        "   AND Ativa = 1\n   AND korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 "));
    dialogo->Query.ParamByName(QStringLiteral("empresa")).setAsFloat(m_janela.empresa);
    // The second column, the account number, is what the dialog returns; the query below and the
    // CONTA fields work with that number and not with the description.
    dialogo->ResultField = 2;
    dialogo->WordSearch = true;
    const QVariant escolhida = dialogo->Open();
    if (escolhida.isNull())
        return;
    // The chosen number is checked again for this company before it is written. Abort leaves the
    // method, so the line stays as it was when no row is found.
    Query c(&DataBase());
    c.SQL.setText(QStringLiteral("SELECT codigo_conta_contabil FROM KORVA_FIS.CONTA_CONTABIL WHERE conta = :conta AND "
                                 "(codigo_empresa = :empresa OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL "
                                 "WHERE codigo_empresa_filial = :empresa))"));
    c.ParamByName(QStringLiteral("conta")).setAsString(escolhida.toString());
    c.ParamByName(QStringLiteral("empresa")).setAsFloat(m_janela.empresa);
    c.Open();
    if (c.IsEmpty()) {
        MessageDlg(QStringLiteral("Conta inexistente para esta empresa !"), DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // The line goes into edit mode only now, once there is a confirmed account to store; a
    // cancelled or refused pick does not open an edit.
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() != dsEdit && q.State() != dsInsert)
        q.Edit();
    q.FieldByName(QLatin1String(kContas[slot])).setAsString(escolhida.toString());
    ContaExit(slot);
}

// Recalculates the net, requires an account for every amount above zero, and only then saves.
// Abort on the first missing account keeps the dialog open with the line unsaved.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::B_GravaClick()
{
    Query& q = *m_janela.Q_Pagamento_Titulo;
    recalculaLiquido();
    for (int i = 0; i < 4; ++i)
        if (num(q, kSlot[i]) > 0 && q.FieldByName(QLatin1String(kContas[i])).AsString().trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8(kFaltaConta[i]), DialogKind::Error, {DialogButton::Ok});
            Abort();
        }
    // Tag is still 8 when a search was started but no title was accepted. The changes that search
    // left on the line are cancelled and the line is put back in edit before Grava runs.
    if (Tag == 8) {
        if (q.State() == dsEdit || q.State() == dsInsert)
            q.CancelUpdates();
        if (!q.IsEmpty())
            q.Edit();
    }
    Grava();
    // After a title was taken through the criterion, the host's query is reopened with its earlier
    // select plus the filter built in Edt_CriterioExit. It must come after Grava, as closing the
    // query ends the current edit. The earlier select has to end where an AND condition can
    // follow.
    if (Tag == 9) {
        q.Close();
        q.SQL.setText(sql_anterior + v_titulo_pagar);
        q.Open();
        if (!q.IsEmpty())
            q.Edit();
    }
    Tag = 1;
    close();
}

// Tag is reset only after close() returns, so whatever runs during closing still sees the state in
// which the dialog was left.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::SairClick()
{
    recalculaLiquido();
    close();
    Tag = 0;
}

// ---- Criterion panel ----

void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::LimpaCamposTitulo()
{
    // Clears what a title brings into the line, so values of a rejected title do not stay under
    // the next one. Due date and payee are not in the list; CBox_CriterioChange clears those
    // itself. Nothing happens outside edit or insert.
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() != dsEdit && q.State() != dsInsert)
        return;
    for (const char* nome : {"VALOR", "VALOR_ABERTO", "NUMERO_RECIBO", "DATA", "VALOR_BRUTO", "ACRESCIMO1", "CONTA_CA1",
                             "ACRESCIMO2", "CONTA_CA2", "DESCONTO1", "CONTA_CD1", "DESCONTO2", "CONTA_CD2", "VALOR_LIQUIDO",
                             "OBSERVACAO"})
        q.FieldByName(QLatin1String(nome)).Clear();
    DBEdit4->clear();
}

void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::CBox_CriterioChange()
{
    Edt_Criterio->clear();
    LimpaCamposTitulo();
    Query& q = *m_janela.Q_Pagamento_Titulo;
    if (q.State() == dsEdit || q.State() == dsInsert) {
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).Clear();
        q.FieldByName(QStringLiteral("DESCRICAO_TITULO")).Clear();
    }
}

// Shows the message, clears the title's values and raises Abort, so it does not return. The checks
// in Edt_CriterioExit rely on this: they have no return after the call, and anything that must
// still happen, such as moving the focus, has to come before it.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::rejeita(const QString& mensagem, int tipo)
{
    MessageDlg(mensagem, tipo == Aviso ? DialogKind::Warning : tipo == Informacao ? DialogKind::Information : DialogKind::Error,
               {DialogButton::Ok});
    LimpaCamposTitulo();
    Abort();
}

// Finds the title in two stages: a light query locates open titles by key or number, then the full
// title query loads one of them with its values on the base date. The checks follow, and the
// amounts are written only after the last one. Empty text leaves the line untouched.
void TF_Pagamento_Titulo_Novo_Baixa_Detalhe::Edt_CriterioExit()
{
    if (CBox_Criterio->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Critério deve ser informado."), DialogKind::Warning, {DialogButton::Ok});
        Abort();
    }
    const QString texto = Edt_Criterio->text().trimmed();
    if (texto.isEmpty())
        return;
    TF_Pagamento_Titulo_Novo& w = m_janela;
    Query& linha = *w.Q_Pagamento_Titulo;
    // The host's select is saved for the reopening in B_GravaClick, and the filter of an earlier
    // search is dropped. Tag becomes 8 before the first check, so a rejection at any later point
    // leaves it there.
    sql_anterior = w.v_sql_anterior_titulo;
    v_titulo_pagar.clear();
    Tag = 8;
    // The parameters are opened once and reused by later searches while they stay active; the
    // company parameter is therefore read only on the first opening.
    if (!w.Q_ParametrosFinanceiro->Active()) {
        w.Q_ParametrosFinanceiro->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(w.EmpresaEscolhida());
        w.Q_ParametrosFinanceiro->Open();
    }
    const bool liberacao = !w.Q_ParametrosFinanceiro->IsEmpty()
                           && w.Q_ParametrosFinanceiro->FieldByName(QStringLiteral("UTILIZA_LIBERACAO_PAGAMENTO")).AsInteger() == 1;
    const QString naoEncontrado =
        QStringLiteral("Título pagar inexistente nesta empresa !\r")
        + (liberacao ? QStringLiteral(" Já liquidado, ou não autorizado para pagamento!")
                     : QStringLiteral(" Já liquidado, ou já enviado para pagamento eletrônico!"));
    // A key of 0, or a text that is no number, names no title: it is not found rather than every
    // open title of the company.
    qint64 chave = 0;
    QString numero = QStringLiteral("0");
    if (CBox_Criterio->currentIndex() == 0) {
        bool ok = false;
        // A number too large for 64 bits also comes back as not ok, so it ends as not found, like
        // other text that cannot be a key.
        chave = texto.toLongLong(&ok);
        if (!ok || chave == 0) {
            Edt_Criterio->setFocus();
            rejeita(naoEncontrado, Erro);
        }
    } else {
        numero = texto;
    }
    // A key of 0 or a number of '0' switches that condition off. Searching for key 123 sends 123
    // and '0', so only the key filters; searching for number A-10 sends 0 and 'A-10', so only the
    // number does. With release control on, the title must also be in an electronic payment dated
    // on the base date, with type C and status A.
    Query loc(&DataBase());
    loc.SQL.setText(QStringLiteral(R"(SELECT /*PRG# 3739*/ t.sequencial_titulo_pagar, t.origem, t.data_aprovacao_pagto FROM korva_fin.titulo_pagar t
 WHERE (t.sequencial_titulo_pagar = :sequencial_titulo_pagar OR :sequencial_titulo_pagar = 0)
   AND (t.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND t.codigo_empresa_local = :local
   AND (t.numero_titulo = :numero_titulo OR :numero_titulo = '0')
   AND t.data_baixa IS NULL
   AND (:liberacao = 0
        OR EXISTS (SELECT 1 FROM korva_fin.item_pagamento_eletronico i, korva_fin.pagamento_eletronico p
                    WHERE i.sequencial_pagamento = p.sequencial_pagamento AND i.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                      AND TRUNC(p.data_pagamento) = :data_base AND p.tipo = 'C' AND p.situacao = 'A')))"));
    loc.ParamByName(QStringLiteral("sequencial_titulo_pagar")).setAsInteger(chave);
    loc.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(w.EmpresaEscolhida());
    loc.ParamByName(QStringLiteral("local")).setAsInteger(w.LocalEscolhido());
    loc.ParamByName(QStringLiteral("numero_titulo")).setAsString(numero);
    loc.ParamByName(QStringLiteral("liberacao")).setAsInteger(liberacao ? 1 : 0);
    loc.ParamByName(QStringLiteral("data_base")).setAsDate(w.DateEdit3->Date());
    loc.Open();
    if (loc.IsEmpty()) {
        Edt_Criterio->setFocus();
        rejeita(naoEncontrado, Erro);
    }
    // When acceptance is mandatory, a title without an approval date is refused unless its origin
    // is T, A, D or C; those four are exempt from the check.
    if (ValorConfig(QStringLiteral("obrigatorio_aceite_pagamento")).toInt() == 1) {
        const QString origem = loc.FieldByName(QStringLiteral("origem")).AsString();
        if (origem != QLatin1String("T") && origem != QLatin1String("A") && origem != QLatin1String("D")
            && origem != QLatin1String("C") && loc.FieldByName(QStringLiteral("data_aprovacao_pagto")).IsNull())
            rejeita(QStringLiteral("Este título deve passar pelo processo de aceite !"), Erro);
    }
    Query t(&DataBase());
    t.SQL.setText(PagamentoTituloSql::Titulo());
    bool achou = false;
    // One number can match several titles, so the candidates are tried in turn until the full
    // query returns a row. The query is closed before its parameters change. loc has already moved
    // on when the loop ends, so everything below reads the title from t.
    for (loc.First(); !loc.Eof() && !achou; loc.Next()) {
        t.Close();
        t.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(w.EmpresaEscolhida());
        t.ParamByName(QStringLiteral("LOCAL")).setAsInteger(w.LocalEscolhido());
        t.ParamByName(QStringLiteral("UTILIZA_EMPRESA_LOCAL_CC")).setAsInteger(0);
        t.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsInteger(0);
        t.ParamByName(QStringLiteral("DATA_BASE")).setAsDate(w.DateEdit3->Date());
        t.ParamByName(QStringLiteral("CODIGO_INDICE")).setAsInteger(static_cast<qint64>(w.edtIndice->Value()));
        t.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setValue(loc.FieldByName(QStringLiteral("sequencial_titulo_pagar")).Value());
        t.Open();
        achou = !t.IsEmpty();
    }
    if (!achou)
        rejeita(QStringLiteral("Título pagar inexistente nesta empresa !\r Já liquidado, ou não autorizado para pagamento!"),
                Informacao);
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    const double titulo = campo("SEQUENCIAL_TITULO_PAGAR").AsFloat();
    w.AtualizaMoeda(campo("CODIGO_INDICE").AsFloat(), titulo);
    w.indice_titulo = static_cast<int>(campo("CODIGO_INDICE").AsInteger());

    std::unique_ptr<Query> p;
    // Unlike DetailShow, which only locks the slots when the parameters are missing, the search
    // stops here: without them there is no rule for spreading interest, fines and discounts over
    // the slots.
    Query& par = AbreConsultaSQL(p, QStringLiteral(R"(Select /*PRG# 3739*/ CA1.CONTA C1, CA2.CONTA C2, CD1.CONTA C3, CD2.CONTA C4,
       P.PAG_ACRESCIMO1_MULTA, P.PAG_ACRESCIMO1_MORA, P.PAG_ACRESCIMO1_OUTROS, P.PAG_DESCONTO1_DESCONTO_ATE,
       P.PAG_DESCONTO1_ABATIMENTO, P.PAG_DESCONTO1_DESCONTO_DIARIO, P.PAG_ACRESCIMO2_MULTA, P.PAG_ACRESCIMO2_MORA,
       P.PAG_ACRESCIMO2_OUTROS, P.PAG_DESCONTO2_DESCONTO_ATE, P.PAG_DESCONTO2_ABATIMENTO, P.PAG_DESCONTO2_DESCONTO_DIARIO,
       P.AGRUPAR_FORNECEDOR_LIQUIDACAO
  FROM KORVA_FIN.PARAMETROS P, KORVA_FIS.CONTA_CONTABIL CA1, KORVA_FIS.CONTA_CONTABIL CA2,
       KORVA_FIS.CONTA_CONTABIL CD1, KORVA_FIS.CONTA_CONTABIL CD2
 WHERE P.CODIGO_EMPRESA = )") + QString::number(w.LocalEscolhido()) + QStringLiteral(R"(
   AND P.PAG_ACRESCIMO1 = CA1.CODIGO_CONTA_CONTABIL(+) AND P.PAG_ACRESCIMO2 = CA2.CODIGO_CONTA_CONTABIL(+)
   AND P.PAG_DESCONTO1 = CD1.CODIGO_CONTA_CONTABIL(+) AND P.PAG_DESCONTO2 = CD2.CODIGO_CONTA_CONTABIL(+))"));
    if (par.IsEmpty())
        rejeita(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), Aviso);
    const auto flag = [&par](const char* nome) { return static_cast<int>(par.FieldByName(QLatin1String(nome)).AsInteger()); };
    // These flags go to the host before SlotsDistribuicao is called below, and the four default
    // accounts are replaced before AplicaContaPadrao uses them.
    w.multa1 = flag("PAG_ACRESCIMO1_MULTA");
    w.mora1 = flag("PAG_ACRESCIMO1_MORA");
    w.outros1 = flag("PAG_ACRESCIMO1_OUTROS");
    w.desconto_ate1 = flag("PAG_DESCONTO1_DESCONTO_ATE");
    w.abatimento1 = flag("PAG_DESCONTO1_ABATIMENTO");
    w.desconto_diario1 = flag("PAG_DESCONTO1_DESCONTO_DIARIO");
    w.multa2 = flag("PAG_ACRESCIMO2_MULTA");
    w.mora2 = flag("PAG_ACRESCIMO2_MORA");
    w.outros2 = flag("PAG_ACRESCIMO2_OUTROS");
    w.desconto_ate2 = flag("PAG_DESCONTO2_DESCONTO_ATE");
    w.abatimento2 = flag("PAG_DESCONTO2_ABATIMENTO");
    w.desconto_diario2 = flag("PAG_DESCONTO2_DESCONTO_DIARIO");
    w.Agrupa = flag("AGRUPAR_FORNECEDOR_LIQUIDACAO");
    v_conta_acrescimo1 = par.FieldByName(QStringLiteral("C1")).AsFloat();
    v_conta_acrescimo2 = par.FieldByName(QStringLiteral("C2")).AsFloat();
    v_conta_desconto1 = par.FieldByName(QStringLiteral("C3")).AsFloat();
    v_conta_desconto2 = par.FieldByName(QStringLiteral("C4")).AsFloat();

    if (linha.State() != dsEdit && linha.State() != dsInsert)
        linha.Edit();
    linha.FieldByName(QStringLiteral("DESCRICAO_TITULO")).setValue(campo("DESCRICAO").Value());
    linha.FieldByName(QStringLiteral("DATA_VENCIMENTO")).setValue(campo("DATA_VENCIMENTO").Value());

    // The same title may appear only once in a payment transaction. The test covers the host's
    // current transaction; the title's presence under another transaction id does not block it.
    Query dup(&DataBase());
    dup.SQL.setText(QStringLiteral("SELECT T.ID_TRANSACAO_TITULO_PAGAR, T.ID_TRANSACAO_PAGAMENTO FROM KORVA_FIN.TEMP_TRANSACAO_TITULO_PAGAR T "
                                   "WHERE T.SEQUENCIAL_TITULO_PAGAR > 0 AND T.SEQUENCIAL_TITULO_PAGAR = :titulo "
                                   "AND T.ID_TRANSACAO_PAGAMENTO = :transacao"));
    dup.ParamByName(QStringLiteral("titulo")).setAsFloat(titulo);
    dup.ParamByName(QStringLiteral("transacao")).setAsFloat(w.seqTransacaoPag);
    dup.Open();
    if (!dup.IsEmpty())
        rejeita(QStringLiteral("O Título Nº ") + campo("NUMERO_TITULO").AsString() + QStringLiteral(" para o Favorecido ")
                    + campo("DESCRICAO").AsString() + QStringLiteral(" já existe nesta Liquidação! "),
                Erro);
    // For this country code all titles of one payment must share the supplier and the index. The
    // values compared with are members holding what was set before this search.
    const bool pais5860 = ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
    if (pais5860 && campo("CGC_FORNECEDOR").AsString() != v_cgc_fornecedor)
        rejeita(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que pertencem a mais de um fornecedor. Por favor selecione "
                               "apenas títulos do mesmo fornecedor!\""),
                Aviso);
    w.codigo_fornecedor = campo("CODIGO_FORNECEDOR").AsFloat();
    if (pais5860 && campo("CODIGO_INDICE").AsFloat() != v_codigo_indice)
        rejeita(QStringLiteral("ATENÇÃO: Exístem títulos selecionados que contém índices diferentes. Por favor selecione apenas "
                               "títulos que contenham o mesmo indice!\""),
                Aviso);
    // A settlement type starting with A uses up the supplier's advances. The title must not be an
    // advance itself, must belong to the same supplier as before, and the supplier must have an
    // advance to use. The advances query stays open when rows are found and is closed before a
    // refusal.
    if (w.Q_Tipo_Baixa->Active() && !w.Q_Tipo_Baixa->IsEmpty()
        && w.Q_Tipo_Baixa->FieldByName(QStringLiteral("TIPO")).AsString().startsWith(u'A')) {
        if (campo("ORIGEM").AsString().startsWith(u'A'))
            rejeita(QStringLiteral("ATENÇÃO! Não é permitido realizar a baixa de um título de Adiantamento\r\nutilizando o tipo de "
                                   "Baixa \"Compensação Adiantamento\". Por favor verifique."),
                    Aviso);
        if (campo("CODIGO_FORNECEDOR").AsFloat() != v_codigoFornecedorAnterior)
            rejeita(QStringLiteral("ATENÇÃO! Para Baixa do Tipo \"Adiantamento Fornecedor\" os títulos selecionados devem \r\n"
                                   "pertencer ao mesmo fornecedor. Por favor verifique."),
                    Aviso);
        Query& adiantamentos = *w.Q_TitulosAdiantamento;
        adiantamentos.Close();
        adiantamentos.ParamByName(QStringLiteral("CGC_FORNECEDOR")).setAsString(campo("CGC_FORNECEDOR").AsString());
        adiantamentos.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA").Value());
        adiantamentos.Open();
        if (adiantamentos.IsEmpty()) {
            adiantamentos.Close();
            rejeita(QStringLiteral("ATENÇÃO! Não será possível realizar a baixa do(s) títulos(s) selecionado(s) utilizando o tipo\r\n"
                                   "de baixa \"Compensação de Adiantamentos\", pois o fornecedor não possue saldo de Adiantamento.\r\n"
                                   "Por favor verifique."),
                    Aviso);
        }
    }
    // Applies only when the setting makes a bearer bank mandatory: a title for which the host's
    // bank query returns no row is refused.
    if (ValorConfig(QStringLiteral("obrigatorio_banco_pagar")).toInt() == 1) {
        w.Q_Verifica_Banco->Close();
        w.Q_Verifica_Banco->ParamByName(QStringLiteral("titulo")).setAsFloat(titulo);
        w.Q_Verifica_Banco->Open();
        if (w.Q_Verifica_Banco->IsEmpty())
            rejeita(QStringLiteral("Título ") + campo("NUMERO_TITULO").AsString()
                        + QStringLiteral(", não possui banco portador, processamento cancelado !"),
                    Informacao);
    }
    // The base date's rates before the line takes anything: a day without a quotation refuses the title.
    const int indiceAberto = static_cast<int>(campo("INDICE_VLR_ABERTO").AsInteger());
    const int indiceTitulo = static_cast<int>(campo("CODIGO_INDICE").AsInteger());
    // taxa converts from the index of the open value and taxaValor from the index of the title
    // itself; the two can differ. A KorvaError from either becomes a normal refusal, so the line
    // is cleared and the user sees the reason.
    double taxa = 1, taxaValor = 1;
    try {
        taxa = fator(indiceAberto);
        taxaValor = fator(indiceTitulo);
    } catch (const KorvaError& e) {
        rejeita(e.message(), Aviso);
    }
    // The prefix holds the titles already chosen and must be empty or end with a comma. With "10,
    // 11, " and title 12 the filter reads IN ( 10, 11, 12 ), so the reopened query shows the
    // earlier titles together with the new one.
    v_titulo_pagar = QStringLiteral(" AND TTP.SEQUENCIAL_TITULO_PAGAR IN ( ") + v_filtro_titulo_pagar
                     + QString::number(static_cast<qint64>(titulo)) + QStringLiteral(" )");
    linha.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsFloat(titulo);
    linha.FieldByName(QStringLiteral("NUMERO_TITULO")).setValue(campo("NUMERO_TITULO").Value());
    linha.FieldByName(QStringLiteral("CODIGO_ESPECIE")).setValue(campo("CODIGO_ESPECIE").Value());
    linha.FieldByName(QStringLiteral("VALOR")).setValue(campo("VALOR").Value());
    linha.FieldByName(QStringLiteral("MASCARA")).setValue(campo("MASCARA").Value());

    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new value has to be inserted at its declared position.
    ValoresLinhaTitulo::Titulo valores{
        .valor = campo("VALOR").AsFloat(), .valorAberto = campo("VALOR_ABERTO").AsFloat(),
        .despesas = campo("DESPESAS").AsFloat(), .juros = campo("VALOR_JUROS").AsFloat(), .multa = campo("MULTA").AsFloat(),
        .mora = campo("VALOR_MORA").AsFloat(), .abatimento = campo("ABATIMENTO").AsFloat(),
        .descontoDiario = campo("DESCONTO_DIARIO").AsFloat(), .taxaBoleto = campo("TAXA_BOLETO").AsFloat(),
        .diasAtraso = static_cast<int>(campo("DIAS_ATRASO").AsInteger()), .desconto = campo("DESCONTO").AsFloat(),
        .tipoDesconto = campo("TIPO_DESCONTO").AsString(), .dataDesconto = campo("DATA_DESCONTO").AsDateTime().date(),
        .vencimentoOriginal = campo("DATA_VENCIMENTO_ORIGINAL").AsDateTime().date()};
    const std::array<ValoresLinhaTitulo::Slot, 2> slotsLinha = w.SlotsDistribuicao();
    // Calcula receives the title's parts, the slot rules and both rates, and returns the amounts
    // ready for the line. In its result, index 0 is the first surcharge or discount and index 1
    // the second.
    const ValoresLinhaTitulo::Valores v = ValoresLinhaTitulo::Calcula(
        valores, slotsLinha,
        {.taxa = taxa, .taxaValor = taxaValor, .referencia = w.DateEdit3->Date()});
    linha.FieldByName(QStringLiteral("VALOR_BRUTO")).setAsFloat(v.bruto);
    linha.FieldByName(QStringLiteral("VALOR_BRUTO2")).setAsFloat(v.bruto2);
    linha.FieldByName(QStringLiteral("ACRESCIMO1")).setAsFloat(v.acrescimo[0]);
    linha.FieldByName(QStringLiteral("ACRESCIMO2")).setAsFloat(v.acrescimo[1]);
    linha.FieldByName(QStringLiteral("DESCONTO1")).setAsFloat(v.desconto[0]);
    linha.FieldByName(QStringLiteral("DESCONTO2")).setAsFloat(v.desconto[1]);
    linha.FieldByName(QStringLiteral("VALOR_LIQUIDO")).setAsFloat(v.liquido);
    // Runs after the amounts are set, because each amount decides whether its slot gets an
    // account, and before Post, because AplicaContaPadrao does nothing on a line that is not being
    // edited.
    const double padroes[] = {v_conta_acrescimo1, v_conta_acrescimo2, v_conta_desconto1, v_conta_desconto2};
    for (int i = 0; i < 4; ++i)
        AplicaContaPadrao(i, padroes[i]);
    // With no settlement type selected the field is set to null, which also removes the type an
    // earlier title may have left.
    linha.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))
        .setValue(w.Q_Tipo_Baixa->Active() && !w.Q_Tipo_Baixa->IsEmpty()
                      ? w.Q_Tipo_Baixa->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).Value()
                      : QVariant());
    linha.FieldByName(QStringLiteral("DATA")).setAsDate(w.DateEdit3->Date());
    linha.FieldByName(QStringLiteral("MOEDA_PAGAMENTO")).setAsInteger(w.indice_conta_default);
    linha.FieldByName(QStringLiteral("VALOR_COTACAO")).setAsFloat(taxaValor);
    // The open value starts equal to the gross value just calculated, so a difference found later
    // by DBEdit6Exit means the user changed the gross.
    linha.FieldByName(QStringLiteral("VALOR_ABERTO")).setAsFloat(v.bruto);
    // Tag moves to 9 only once the line is posted. If Post fails, Tag stays at 8 and B_GravaClick
    // does not reopen the host's query with the new filter.
    linha.Post();
    Tag = 9;
    mostraTitulo(); // the heading follows the title just found, not the line the dialog opened on
    // Called after DATA was set above, since the rate is looked up for the date in the line.
    rotulosCotacao(indiceTitulo, campo("VALOR_FECHAMENTO_CAMBIO").AsFloat(),
                   campo("DATA_FECHAMENTO_CAMBIO").AsDateTime().date());
    // Post ended the edit, so the line is opened again for the user to adjust the amounts; the
    // recalculation handlers do nothing otherwise.
    linha.Edit();
}
