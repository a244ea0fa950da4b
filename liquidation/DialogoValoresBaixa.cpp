/*
 * Edits the gross, net, additions and discounts of the single row a subclass supplies through
 * Linha(). CriaValores builds the controls and wires their exit signals; leaving an amount runs
 * Atualiza_Valor, which recomputes the net or the gross and then sets or clears the slots'
 * accounts. One index, 0 to 3, means the same slot in the name tables and in the widget arrays.
 * Controls must exist before AplicaParametros or Verifica_Opcao runs, and the default accounts
 * must be loaded before Atualiza_Valor copies them into the row.
 */
#include "liquidation/DialogoValoresBaixa.h"

#include "framework/routines/Consultas.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "platform/db/DataSource.h"
#include "host/LibraryGlobals.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

// The order is fixed: additions at 0 and 1, discounts at 2 and 3. These names also form the
// parameter columns, so slot 0 reads CONTA_ACRESCIMO1 and REC_ACRESCIMO1_PERMITE_VALOR.
const char* const DialogoValoresBaixa::kValores[4] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};
const char* const DialogoValoresBaixa::kContas[4] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const DialogoValoresBaixa::kDescricoes[4] = {"DESCRICAO_CONTA_CA1", "DESCRICAO_CONTA_CA2",
                                                         "DESCRICAO_CONTA_CD1", "DESCRICAO_CONTA_CD2"};

DialogoValoresBaixa::DialogoValoresBaixa(QWidget* parent) : TF_DetailGrid2(parent) {}

void DialogoValoresBaixa::pinta(QWidget* w, bool habilitado)
{
    w->setEnabled(habilitado);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

bool DialogoValoresBaixa::editando() const
{
    const Query& q = Linha();
    return q.State() == DataSetState::dsEdit || q.State() == DataSetState::dsInsert;
}

QWidget* DialogoValoresBaixa::lado(std::initializer_list<QWidget*> ws)
{
    return linhaDeControles(ws, 6);
}

// linha comes back as the next free row, so a subclass can go on from it: starting at 3, gross
// takes 3, net 4, the slots 5 to 8, and linha ends at 9.
void DialogoValoresBaixa::CriaValores(QGridLayout* g, int& linha, DataSource* ds)
{
    rbBruto = new QRadioButton(u"&Bruto"_s);
    rbBruto->setChecked(true);
    rbLiquido = new QRadioButton(QString::fromUtf8("&Líquido"));
    DBEdit1 = novoDBEdit(ds, "VALOR_BRUTO", 110);
    DBEdit6 = novoDBEdit(ds, "VALOR_LIQUIDO", 110);
    g->addWidget(rbBruto, linha, 0);
    g->addWidget(DBEdit1, linha++, 1);
    g->addWidget(rbLiquido, linha, 0);
    g->addWidget(DBEdit6, linha++, 1);

    const char* rotulos[] = {"Acréscimo", "Acréscimo", "Desconto", "Desconto"};
    // Addresses of the named members let one loop fill both the member and its array entry;
    // DBEdit7 and m_valor[0] are the same widget.
    DBEdit** valores[] = {&DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10};
    DBEdit** contas[] = {&DBEdit11, &DBEdit12, &DBEdit13, &DBEdit14};
    SpeedButton** botoes[] = {&b_ca1, &b_ca2, &b_cd1, &b_cd2};
    for (int i = 0; i < 4; ++i) {
        m_valor[i] = *valores[i] = novoDBEdit(ds, kValores[i], 110);
        m_conta[i] = *contas[i] = novoDBEdit(ds, kContas[i], 90);
        m_botao[i] = *botoes[i] = new SpeedButton(u"..."_s);
        m_botao[i]->setFixedSize(24, 22);
        m_descricao[i] = new DBText;
        m_descricao[i]->setDataSource(ds);
        m_descricao[i]->setDataField(QLatin1String(kDescricoes[i]));
        m_descricao[i]->setMinimumWidth(200);
        auto* conta = new QHBoxLayout;
        conta->addWidget(m_conta[i]);
        conta->addWidget(m_botao[i]);
        conta->addWidget(m_descricao[i], 1);
        g->addWidget(new QLabel(QString::fromUtf8(rotulos[i])), linha, 0);
        g->addWidget(m_valor[i], linha, 1);
        g->addLayout(conta, linha++, 2, 1, 2);
    }

    B_Novo->hide();
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    setTabOrder(rbBruto, DBEdit1);
    setTabOrder(DBEdit1, rbLiquido);
    setTabOrder(rbLiquido, DBEdit6);
    QWidget* anterior = DBEdit6;
    // Tab runs from a value to its account and on to the next value; the lookup buttons are not
    // placed in this chain.
    for (int i = 0; i < 4; ++i) {
        setTabOrder(anterior, m_valor[i]);
        setTabOrder(m_valor[i], m_conta[i]);
        anterior = m_conta[i];
    }

    // The net edit is not in this list because DBEdit6Exit calls Atualiza_Valor itself before
    // showing the suggestion.
    for (DBEdit* e : {DBEdit1, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        connect(e, &QLineEdit::editingFinished, this, guarded([this] { Atualiza_Valor(); }));
    connect(DBEdit6, &QLineEdit::editingFinished, this, guarded([this] { DBEdit6Exit(); }));
    for (int i = 0; i < 4; ++i) {
        connect(m_conta[i], &QLineEdit::editingFinished, this, guarded([this, i] { ContaExit(i); }));
        connect(m_botao[i], &SpeedButton::clicked, this, guarded([this, i] { ContaClick(i); }));
    }
    // clicked fires on a user's press but not on setChecked, so code that switches the mode must
    // call Verifica_Opcao itself.
    connect(rbBruto, &QRadioButton::clicked, this, guarded([this] { Verifica_Opcao(); }));
    connect(rbLiquido, &QRadioButton::clicked, this, guarded([this] { Verifica_Opcao(); }));
}

void DialogoValoresBaixa::Verifica_Opcao()
{
    // Changes only which amount can be typed; the row keeps its figures until the next
    // Atualiza_Valor. The two suggestion labels are not created by CriaValores and must exist by
    // now.
    const bool bruto = rbBruto->isChecked();
    pinta(DBEdit1, bruto);
    pinta(DBEdit6, !bruto);
    lblSugerido->setVisible(!bruto);
    Label2->setVisible(!bruto);
}

void DialogoValoresBaixa::Atualiza_Valor()
{
    if (!editando())
        return;
    Query& t = Linha();
    const auto v = [&t](const char* nome) -> long double { return t.FieldByName(QLatin1String(nome)).AsFloat(); };
    // With a gross of 100, an addition of 5 and a discount of 2, ajustes is 3 and the net becomes
    // 103; in net mode, 103 leads back to a gross of 100.
    const long double ajustes = v("ACRESCIMO1") + v("ACRESCIMO2") - v("DESCONTO1") - v("DESCONTO2");
    if (rbBruto->isChecked())
        t.FieldByName(u"VALOR_LIQUIDO"_s).setAsFloat(static_cast<double>(v("VALOR_BRUTO") + ajustes));
    else
        t.FieldByName(u"VALOR_BRUTO"_s).setAsFloat(static_cast<double>(v("VALOR_LIQUIDO") - ajustes));
    const double padroes[] = {v_conta_acrescimo1, v_conta_acrescimo2, v_conta_desconto1, v_conta_desconto2};
    for (int i = 0; i < 4; ++i) {
        Field& conta = t.FieldByName(QLatin1String(kContas[i]));
        if (t.FieldByName(QLatin1String(kValores[i])).AsFloat() != 0) {
            // Only an empty account takes the default, so one the user chose survives later
            // recalculations.
            if (conta.IsNull()) {
                conta.setAsFloat(padroes[i]);
                ContaExit(i);
            }
        } else {
            conta.Clear();
            t.FieldByName(QLatin1String(kDescricoes[i])).Clear();
        }
    }
}

void DialogoValoresBaixa::AplicaParametros(const QString& sql, bool podeHabilitar)
{
    Query par(&DataBase());
    par.SQL.setText(sql);
    par.ParamByName(u"empresa"_s).setAsInteger(EmpresaValores());
    par.Open();
    // Without a parameter row the defaults become 0 and every flag reads as 0, which disables all
    // four slots. When only podeHabilitar is false, the edits are disabled but the defaults are
    // still loaded.
    const bool tem = !par.IsEmpty();
    double* padroes[] = {&v_conta_acrescimo1, &v_conta_acrescimo2, &v_conta_desconto1, &v_conta_desconto2};
    for (int i = 0; i < 4; ++i) {
        const auto n = [&](const QString& nome) { return tem ? par.FieldByName(nome).AsInteger() : 0; };
        *padroes[i] = tem ? par.FieldByName(u"CONTA_"_s + QLatin1String(kValores[i])).AsFloat() : 0;
        const QString flag = u"REC_"_s + QLatin1String(kValores[i]);
        // Value and account have separate flags, so a company can allow the amount while keeping
        // its account out of the user's hands.
        pinta(m_valor[i], podeHabilitar && n(flag + u"_PERMITE_VALOR"_s) == 1);
        pinta(m_conta[i], podeHabilitar && n(flag + u"_PERMITE_CONTA"_s) == 1);
        m_botao[i]->setEnabled(podeHabilitar && n(flag + u"_PERMITE_CONTA"_s) == 1);
    }
}

void DialogoValoresBaixa::LeContasPadrao(const QString& sql)
{
    // Touches no widget, unlike AplicaParametros, so it can run before CriaValores.
    Query par(&DataBase());
    par.SQL.setText(sql);
    par.ParamByName(u"empresa"_s).setAsInteger(EmpresaValores());
    par.Open();
    double* padroes[] = {&v_conta_acrescimo1, &v_conta_acrescimo2, &v_conta_desconto1, &v_conta_desconto2};
    for (int i = 0; i < 4; ++i)
        *padroes[i] = par.IsEmpty() ? 0 : par.FieldByName(u"CONTA_"_s + QLatin1String(kValores[i])).AsFloat();
}

// An open value of 100 against a net of 90 suggests a discount of 10, and against a net of 105 an
// addition of 5. Nothing is written to the row.
void DialogoValoresBaixa::MostraSugestao()
{
    Query& t = Linha();
    const double aberto = t.FieldByName(u"VALOR_ABERTO"_s).AsFloat();
    const double liquido = t.FieldByName(u"VALOR_LIQUIDO"_s).AsFloat();
    if (aberto > liquido) {
        lblSugerido->setText(u"Desconto Sugerido"_s);
        Label2->setText(DisplayFormat::formatFloat(u"##,###,##0.00"_s, aberto - liquido));
    } else if (aberto < liquido) {
        lblSugerido->setText(QString::fromUtf8("Acréscimo Sugerido"));
        Label2->setText(DisplayFormat::formatFloat(u"##,###,##0.00"_s, liquido - aberto));
    } else {
        lblSugerido->clear();
        Label2->clear();
    }
}

void DialogoValoresBaixa::DBEdit6Exit()
{
    // Recalculation comes first because in gross mode it rewrites VALOR_LIQUIDO, which the
    // suggestion compares with the open value.
    Atualiza_Valor();
    MostraSugestao();
}

QVariant DialogoValoresBaixa::DescricaoConta(const QVariant& conta, bool soAtivas) const
{
    const QString e = QString::number(EmpresaValores());
    // The outer parentheses around both company alternatives make the Ativa condition apply to
    // each of them; without them it would bind only to the second.
    return BuscaValor(u"KORVA_FIS.Conta_Contabil"_s, u"Descricao"_s, u"Conta"_s,
                      u"(    (codigo_empresa = "_s + e
                          + u")  OR (codigo_empresa IN (SELECT e.codigo_empresa"
                            "                           FROM korva_fis.filial e"
                            "                          WHERE e.codigo_empresa_filial = "_s
                          + e + u")))"_s + (soAtivas ? u"AND Ativa = 1"_s : QString()),
                      conta);
}

void DialogoValoresBaixa::ContaClick(int slot)
{
    // If another edit has the focus, moving it here makes that edit emit editingFinished, so its
    // exit step runs before the search opens.
    m_conta[slot]->setFocus();
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal& dialogo = PesquisaGlobal(this, proprio);
    dialogo.Query.Close();
    dialogo.Query.SQL.setText(PesquisaConta());
    dialogo.Query.ParamByName(u"empresa"_s).setAsInteger(EmpresaValores());
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const QVariant escolhida = dialogo.Open();
    if (escolhida.isNull())
        return;
    Query& t = Linha();
    // The row enters edit mode only once an account is chosen, so a search that returns null
    // leaves its state as it was.
    if (!editando())
        t.Edit();
    t.FieldByName(QLatin1String(kContas[slot])).setValue(escolhida);
    // Setting the field from code emits no editingFinished, so the exit step is called directly.
    ContaExit(slot);
}
