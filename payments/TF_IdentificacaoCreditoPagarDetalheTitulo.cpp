/*
 * Edits one settlement of a supplier credit in place: the controls are bound to the credit
 * window's own Q_Titulo, so the dialog keeps no copy of the row. The two additions and two
 * discounts are handled as four slots, where one index picks the amount, account, description,
 * permission and default account. Leaving an amount recomputes the net and then fills or clears
 * the slot accounts; leaving an account looks up its description. DetailShow reads the company's
 * parameters for the default accounts and for what may be edited. Saves and deletes pass through
 * OnCommit, which writes the link where one is due and then updates the credit's identification.
 */
#include "payments/TF_IdentificacaoCreditoPagarDetalheTitulo.h"

#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "payments/TF_IdentificacaoCreditoPagarDetalhe.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The link takes its own key from the sequence, so only the credit and the payment row are bound;
// the payment's id must be known by the time this runs.
constexpr auto kSqlVinculo = R"(INSERT INTO /*PRG # 7156*/ korva_fin.credito_pagar_identificado (id_credito_pagar_identificado,
       id_credito_pagar, id_pagamento_fatura)
VALUES (korva_fin.sq_credito_pagar_identificado.NEXTVAL, :id_credito_pagar, :id_pagamento_fatura))";

// Offers accounts of the credit's company or of a company that has it as a branch, and only those
// for which possui_filhos gives 0. ContaClick binds :empresa, used twice here, and leaves
// :wordsearch to the search dialog.
constexpr auto kSqlPesquisaConta = R"(SELECT /*PRG # 7156*/ Descricao "Descrição", Conta "Conta Contábil" FROM KORVA_FIS.Conta_Contabil
 WHERE descricao like :wordsearch 
   AND (codigo_empresa = :empresa OR codigo_empresa IN (SELECT codigo_empresa FROM KORVA_FIS.FILIAL
                                                         WHERE codigo_empresa_filial = :empresa))
   AND korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 )";

// The tables from here to kPadroes share one slot order, which the control arrays and the default
// account arrays follow too. Slot 2, for instance, ties DESCONTO1 to CONTA_CD1 and PAG_DESCONTO1,
// so a reordering has to be made in all of them together.
const char* const kValores[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const kContas[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kDescricoes[] = {"DESCRICAO_CONTA_CA1", "DESCRICAO_CONTA_CA2", "DESCRICAO_CONTA_CD1",
                                   "DESCRICAO_CONTA_CD2"};
// A permission column grants only with the value 1; another value, or no parameter row for the
// company, denies it.
const char* const kPermiteConta[] = {"PAG_ACRESCIMO1_PERMITE_CONTA", "PAG_ACRESCIMO2_PERMITE_CONTA",
                                     "PAG_DESCONTO1_PERMITE_CONTA", "PAG_DESCONTO2_PERMITE_CONTA"};
const char* const kPermiteValor[] = {"PAG_ACRESCIMO1_PERMITE_VALOR", "PAG_ACRESCIMO2_PERMITE_VALOR",
                                     "PAG_DESCONTO1_PERMITE_VALOR", "PAG_DESCONTO2_PERMITE_VALOR"};
const char* const kPadroes[] = {"PAG_ACRESCIMO1", "PAG_ACRESCIMO2", "PAG_DESCONTO1", "PAG_DESCONTO2"};

void pinta(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    DefineCorFundo(w, habilitado ? kWindowColor : kBtnFaceColor);
}

double num(const Query& q, const char* nome)
{
    return q.FieldByName(QLatin1String(nome)).AsFloat();
}

// Guards the field writes below: an exit event that fires while the row is merely being browsed
// changes nothing.
bool editando(const Query& q)
{
    return q.State() == dsEdit || q.State() == dsInsert;
}

} // namespace

// The window's DS_Titulo must exist already, because CreateControls reads that pointer once and
// binds the field controls to it. The window is kept by reference and has to outlive the dialog.
TF_IdentificacaoCreditoPagarDetalheTitulo::TF_IdentificacaoCreditoPagarDetalheTitulo(TF_IdentificacaoCreditoPagarDetalhe& janela,
                                                                                     QWidget* parent)
    : TF_DetailGrid2(parent), m_janela(janela)
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagarDetalheTitulo"));
    CreateControls();
    // A delete runs the hook too, even when the dialog was never shown.
    OnCommit = [this](bool excluindo) { GravaIdentificacaoCredito(excluindo); };
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::CreateControls()
{
    setCaption(QStringLiteral("Detalhes Pagamento"));
    resize(620, 400);
    DataSource* ds = m_janela.DS_Titulo;
    const auto texto = [ds](const char* campo, int largura) { return novoDBText(ds, campo, largura); };
    const auto valor = [ds](const char* campo) {
        DBText* t = novoDBText(ds, campo, 110);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return t;
    };
    const auto edit = [ds](const char* campo, int largura) { return novoDBEdit(ds, campo, largura); };
    const auto rotulo = [](const QString& t) { return new QLabel(t); };

    lbEspecie = texto("CODIGO_ESPECIE", 50);
    lbNumero = texto("NUMERO_TITULO", 150);
    lbVencimento = texto("DATA_VENCIMENTO", 90);
    lbValor = valor("VALOR");
    lbValorAberto = valor("VALOR_ABERTO");
    lbDataBase = texto("DATA_BASE", 90);
    lbValorAbertoDia = valor("VALOR_ABERTO_DIA");
    lbDataDia = texto("DATA_DIA", 90);
    DBEdit1 = edit("VALOR_BRUTO", 110);
    // Tables of pointers to the named members, so the loop can store each widget both under its
    // own name and in the slot arrays.
    DBEdit** valores[] = {&DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10};
    DBEdit** contas[] = {&DBEdit11, &DBEdit12, &DBEdit13, &DBEdit14};
    SpeedButton** botoes[] = {&b_ca1, &b_ca2, &b_cd1, &b_cd2};
    DBText** descricoes[] = {&lbContaCA1, &lbContaCA2, &lbContaCD1, &lbContaCD2};
    for (int i = 0; i < 4; ++i) {
        *valores[i] = m_valor[i] = edit(kValores[i], 110);
        *contas[i] = m_conta[i] = edit(kContas[i], 90);
        *botoes[i] = m_busca[i] = new SpeedButton(QStringLiteral("..."));
        m_busca[i]->setFixedSize(24, 22);
        *descricoes[i] = texto(kDescricoes[i], 240);
    }
    lbLiquido = valor("VALOR_LIQUIDO");

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    int r = 0;
    g->addWidget(rotulo(QStringLiteral("Título")), r, 0);
    g->addWidget(linhaDeControles({lbEspecie, rotulo(QStringLiteral("-")), lbNumero}), r++, 1);
    g->addWidget(rotulo(QStringLiteral("Vencimento")), r, 0);
    g->addWidget(linhaDeControles({lbVencimento, rotulo(QStringLiteral("Valor")), lbValor}), r++, 1);
    g->addWidget(rotulo(QStringLiteral("Valor em Aberto")), r, 0);
    g->addWidget(linhaDeControles({lbValorAberto, rotulo(QStringLiteral("em")), lbDataBase}), r++, 1);
    g->addWidget(linhaDeControles({lbValorAbertoDia, rotulo(QStringLiteral("em")), lbDataDia}), r++, 1);
    g->addWidget(rotulo(QStringLiteral("Bruto")), r, 0);
    g->addWidget(linhaDeControles({DBEdit1}), r++, 1);
    for (int i = 0; i < 4; ++i) {
        // Only the first row of each pair is labelled: slots 0 and 2 get the text, slots 1 and 3
        // an empty label.
        g->addWidget(rotulo(i == 0 ? QStringLiteral("Acréscimo") : i == 2 ? QStringLiteral("Desconto") : QString()), r, 0);
        g->addWidget(linhaDeControles({m_valor[i], m_conta[i], m_busca[i], *descricoes[i]}), r++, 1);
    }
    g->addWidget(rotulo(QStringLiteral("Líquido")), r, 0);
    g->addWidget(linhaDeControles({lbLiquido}), r++, 1);
    // After the last r++ this is the first unused row; giving it the stretch keeps the rows above
    // packed at the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    // Registered both in OnExit, for the form's own exit handling, and on editingFinished. Running
    // twice does no harm, since the net is computed afresh from the other fields each time.
    OnExit.insert(DBEdit1, [this](QWidget*) { Atualiza_Valor(); });
    connect(DBEdit1, &QLineEdit::editingFinished, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalheTitulo::Atualiza_Valor));
    for (int i = 0; i < 4; ++i) {
        OnExit.insert(m_valor[i], [this](QWidget*) { Atualiza_Valor(); });
        OnExit.insert(m_conta[i], [this, i](QWidget*) { ContaExit(i); });
        connect(m_valor[i], &QLineEdit::editingFinished, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalheTitulo::Atualiza_Valor));
        connect(m_conta[i], &QLineEdit::editingFinished, this, guarded([this, i] { ContaExit(i); }));
        connect(m_busca[i], &SpeedButton::clicked, this, guarded([this, i] { ContaClick(i); }));
        AtalhoPesquisaF3(m_conta[i], m_busca[i]);
    }
    // Removes the connections the base class made from this button to the dialog, so that a click
    // runs SairClick alone and the form does not close before the recalculation.
    disconnect(B_Sair, nullptr, this, nullptr);
    connect(B_Sair, &SpeedButton::clicked, this, guarded(this, &TF_IdentificacaoCreditoPagarDetalheTitulo::SairClick));
}

// Read-only is independent of the enabled state set by pinta: an amount disabled by DetailShow
// stays disabled when this makes it writable. The account edits and search buttons are left alone.
void TF_IdentificacaoCreditoPagarDetalheTitulo::ValoresEditaveis(bool editaveis)
{
    for (DBEdit* e : {DBEdit1, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) {
        e->setReadOnly(!editaveis);
        DefineCorFundo(e, editaveis ? kWindowColor : kBtnFaceColor);
    }
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::DetailShow()
{
    OnCommit = [this](bool excluindo) { GravaIdentificacaoCredito(excluindo); };
    FirstTabField = DBEdit1;
    TF_DetailGrid2::DetailShow();
    // Settlements are started from the credit window, so both ways of starting a new row here are
    // closed, after the base class has done its own setup.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    pinta(DBEdit1, Tag == 0);

    Query& par = *m_janela.Q_Parametros;
    // Reopened on every showing, because the current credit may belong to another company than the
    // last one shown.
    par.Close();
    par.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(m_janela.EmpresaCredito());
    par.Open();
    const bool tem = !par.IsEmpty();
    double* padroes[] = {&v_conta_acrescimo1, &v_conta_acrescimo2, &v_conta_desconto1, &v_conta_desconto2};
    // Without a parameter row the defaults become 0 and the accounts, amounts and search buttons
    // of all four slots are disabled.
    for (int i = 0; i < 4; ++i) {
        *padroes[i] = tem ? num(par, kPadroes[i]) : 0;
        const bool conta = tem && par.FieldByName(QLatin1String(kPermiteConta[i])).AsInteger() == 1;
        const bool valor = tem && par.FieldByName(QLatin1String(kPermiteValor[i])).AsInteger() == 1;
        // A denied permission disables whatever the Tag, but a granted one enables only when Tag
        // is 0. With Tag 1 and a granted account, the edit and its button keep the state they had.
        if (!conta) {
            pinta(m_conta[i], false);
            m_busca[i]->setEnabled(false);
        } else if (Tag == 0) {
            pinta(m_conta[i], true);
            m_busca[i]->setEnabled(true);
        }
        if (!valor)
            pinta(m_valor[i], false);
        else if (Tag == 0)
            pinta(m_valor[i], true);
    }
}

// Net is gross plus additions minus discounts: gross 1000, additions 20 and 5, discounts 30 and 0
// give 995. The accounts are then revisited, since an amount may have just become zero or stopped
// being zero.
void TF_IdentificacaoCreditoPagarDetalheTitulo::Atualiza_Valor()
{
    Query& q = *m_janela.Q_Titulo;
    if (!editando(q))
        return;
    q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))
        .setAsFloat(num(q, "VALOR_BRUTO") + num(q, "ACRESCIMO1") + num(q, "ACRESCIMO2") - num(q, "DESCONTO1") - num(q, "DESCONTO2"));
    const double padroes[] = {v_conta_acrescimo1, v_conta_acrescimo2, v_conta_desconto1, v_conta_desconto2};
    for (int i = 0; i < 4; ++i)
        AplicaContaPadrao(i, padroes[i]);
}

// Keeps account and amount in step. A non-zero amount with a blank account takes the default, if
// there is one, while an account already filled in is kept. A zero amount clears account and
// description: a discount of 15 with default 4120 gets "4120", and loses it when set back to 0.
void TF_IdentificacaoCreditoPagarDetalheTitulo::AplicaContaPadrao(int slot, double padrao)
{
    Query& q = *m_janela.Q_Titulo;
    if (!editando(q))
        return;
    Field& conta = q.FieldByName(QLatin1String(kContas[slot]));
    if (num(q, kValores[slot]) != 0) {
        if (conta.AsString().trimmed().isEmpty() && padrao != 0) {
            // Converted to an integer first because QString::number on a double keeps six
            // significant digits: 1234567 would become "1.23457e+06".
            conta.setAsString(QString::number(static_cast<qint64>(padrao)));
            // Setting the field from code causes no focus exit, so the description is looked up
            // explicitly.
            ContaExit(slot);
        }
        return;
    }
    conta.Clear();
    q.FieldByName(QLatin1String(kDescricoes[slot])).Clear();
}

// Refreshes the slot's description from the account number on the row; a blank number gives a null
// value, which empties the description. The company condition is the same as in the search query,
// so accounts of a parent company are found too.
void TF_IdentificacaoCreditoPagarDetalheTitulo::ContaExit(int slot)
{
    Query& q = *m_janela.Q_Titulo;
    if (!editando(q))
        return;
    const QString numero = q.FieldByName(QLatin1String(kContas[slot])).AsString().trimmed();
    const QString e = QString::number(m_janela.EmpresaCredito());
    const QVariant descricao =
        numero.isEmpty() ? QVariant()
                         : BuscaValor(QStringLiteral("KORVA_FIS.Conta_Contabil"), QStringLiteral("Descricao"), QStringLiteral("Conta"),
                                      QStringLiteral("(codigo_empresa = ") + e
                                          + QStringLiteral(" or codigo_empresa in (select codigo_empresa from korva_fis.filial "
                                                           "where codigo_empresa_filial = ")
                                          + e + QStringLiteral("))"),
                                      numero);
    q.FieldByName(QLatin1String(kDescricoes[slot])).setValue(descricao);
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::ContaClick(int slot)
{
    // If an amount edit still has the focus, losing it can fire editingFinished, so its
    // recalculation comes before the search.
    m_conta[slot]->setFocus();
    // Declared here so that a dialog handed over through it lives until the function ends, as
    // dialogo is used up to the search result.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal* dialogo = &PesquisaGlobal(this, proprio);
    dialogo->Query.Close();
    dialogo->Query.SQL.setText(QString::fromUtf8(kSqlPesquisaConta));
    dialogo->Query.ParamByName(QStringLiteral("empresa")).setAsInteger(m_janela.EmpresaCredito());
    // The second column of the query, the account number, is what comes back; the description is
    // only there for choosing.
    dialogo->ResultField = 2;
    dialogo->WordSearch = true;
    const QVariant escolhida = dialogo->Open();
    if (escolhida.isNull())
        return;
    Query& q = *m_janela.Q_Titulo;
    // The search can be used on a row that is only being browsed; without this, ContaExit would
    // return early and leave the old description.
    if (!editando(q))
        q.Edit();
    q.FieldByName(QLatin1String(kContas[slot])).setAsString(escolhida.toString());
    ContaExit(slot);
}

// A click on a tool button need not move the focus, so the exit handling is run by hand first,
// then the net is recomputed from the resulting amounts, and only then does the form close.
void TF_IdentificacaoCreditoPagarDetalheTitulo::SairClick()
{
    ExecutaOnExit();
    Atualiza_Valor();
    close();
}

void TF_IdentificacaoCreditoPagarDetalheTitulo::GravaIdentificacaoCredito(bool excluindo)
{
    // Only a save with Tag 0 writes a link; a delete, or a save with Tag 1, goes straight to the
    // identification. The link comes first because the identification is worked out from the
    // linked nets.
    if (!excluindo && Tag == 0)
        m_janela.InsereVinculo(QString::fromUtf8(kSqlVinculo));
    // The credit's state commits or rolls back with the settlement that changed it.
    m_janela.AtualizaDataIdentificacao();
}
