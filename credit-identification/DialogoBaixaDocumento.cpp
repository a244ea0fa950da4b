/*
 * Lays out and shows the settlement values of one title or cheque on top of the general values
 * dialog. CriaCorpo has to run first, since it creates the labels that Sugestao writes to.
 * MostraValores goes through the virtual Verifica_Opcao, so a subclass can change what the
 * gross/net switch does, and applies the parameter row last. The program tag given at construction
 * selects both that row and the account search.
 */
#include "credit-identification/DialogoBaixaDocumento.h"

#include "liquidation/ParametrosDialogoSql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;

// prg is kept as a pointer, not copied, so the text must outlive the dialog, as a string literal
// does.
DialogoBaixaDocumento::DialogoBaixaDocumento(const char* prg, bool soAtivas, QWidget* parent)
    : DialogoValoresBaixa(parent), m_prg(prg), m_soAtivas(soAtivas)
{
}

QString DialogoBaixaDocumento::NumeroCheque(const Query& linha)
{
    const QString numero = linha.FieldByName(u"NUMERO_CHEQUE"_s).AsString();
    const QString especie = linha.FieldByName(u"CODIGO_ESPECIE"_s).AsString();
    // Number 1234 with species CH gives "1234-CH"; the test keeps a cheque without species from
    // ending in a bare hyphen.
    return especie.isEmpty() ? numero : numero + u"-"_s + especie;
}

QString DialogoBaixaDocumento::NumeroTitulo(const Query& linha)
{
    return linha.FieldByName(u"CODIGO_ESPECIE"_s).AsString() + u"-"_s + linha.FieldByName(u"NUMERO_TITULO"_s).AsString();
}

QLabel* DialogoBaixaDocumento::CriaCorpo(const Documento& d, DataSource* ds)
{
    // Without boxes the width asked for is dropped: 0 is passed with no frame.
    const auto texto = [&d, ds](const char* campo, int largura) {
        return d.emCaixas ? novoDBText(ds, campo, largura) : novoDBText(ds, campo, 0, QFrame::NoFrame);
    };
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    int linha = 0;
    auto* numero = new QLabel;
    g->addWidget(new QLabel(d.rotulo), linha, 0);
    g->addWidget(numero, linha++, 1, 1, 3);
    if (d.cliente) {
        g->addWidget(new QLabel(u"Cliente"_s), linha, 0);
        g->addWidget(texto("CLIENTE", 0), linha++, 1, 1, 3);
    }
    g->addWidget(new QLabel(u"Vencimento"_s), linha, 0);
    g->addWidget(texto(d.vencimento, 90), linha++, 1);
    g->addWidget(new QLabel(u"Valor"_s), linha, 0);
    g->addWidget(texto("VALOR", 110), linha, 1);
    // The row counter is still on the value's row here, so the optional widget lands in columns 2
    // and 3; only the ++linha below closes the row.
    if (d.aoLadoDoValor)
        g->addWidget(d.aoLadoDoValor, linha, 2, 1, 2);
    ++linha;
    g->addWidget(new QLabel(u"Valor em Aberto"_s), linha, 0);
    g->addWidget(lado({texto("VALOR_ABERTO", 100), new QLabel(u"em"_s), texto(d.dataAberto, 80), new QLabel(u"  "_s),
                       texto("VALOR_ABERTO_DIA", 100), new QLabel(u"em"_s), texto("DATA_DIA", 80)}),
                 linha++, 1, 1, 3);
    lblSugerido = new QLabel;
    Label2 = new QLabel;
    g->addWidget(lado({lblSugerido, Label2}), linha++, 1, 1, 3);
    CriaValores(g, linha, ds);
    g->setColumnStretch(3, 1);
    g->setRowStretch(linha, 1);
    ClientLayout()->addWidget(corpo, 1);
    return numero;
}

void DialogoBaixaDocumento::Verifica_Opcao()
{
    DialogoValoresBaixa::Verifica_Opcao();
    Sugestao();
}

void DialogoBaixaDocumento::Sugestao()
{
    // Both labels are emptied, or the suggestion of a row shown earlier would stay on screen.
    if (Linha().FieldByName(u"VALOR_ABERTO"_s).AsFloat() <= 0) {
        lblSugerido->clear();
        Label2->clear();
        return;
    }
    MostraSugestao();
}

void DialogoBaixaDocumento::MostraValores(bool podeHabilitar)
{
    Verifica_Opcao();
    // A subclass's mode switch may have just disabled the net edit, so it is enabled again before
    // the showing; pinta and AplicaParametros then settle the final state.
    DBEdit6->setEnabled(true);
    FirstTabField = rbBruto->isChecked() ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit6);
    TF_DetailGrid2::DetailShow();
    B_Novo->setEnabled(false);
    if (podeHabilitar) {
        pinta(DBEdit1, rbBruto->isChecked());
        pinta(DBEdit6, !rbBruto->isChecked());
    }
    AplicaParametros(Parametros(), podeHabilitar);
}

QString DialogoBaixaDocumento::PesquisaConta() const
{
    return ParametrosDialogoSql::pesquisaConta(m_prg, m_soAtivas);
}

QString DialogoBaixaDocumento::Parametros() const
{
    return ParametrosDialogoSql::parametros(m_prg);
}
