/*
 * Prints the register's credit list in one of two layouts, to the preview or straight to the
 * printer. Both reports are built once over the register's own query, so they show the rows it
 * holds at that moment and run no search themselves. Their header comes from a callback that reads
 * the register's controls when a report asks for it. Because printing moves through the shared
 * list, the click handler freezes the grid and restores the row afterwards.
 */
#include "credit-identification/TF_Rel_Identificacao_credito.h"

#include "credit-identification/TF_Identificacao_Credito.h"
#include "framework/reports/TF_Preview.h"
#include "framework/routines/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Takes the texts as they stand on the screen, so a filter edited after the last search shows up
// in the header too.
CabecalhoIdentificacaoCredito CabecalhoDoRegistro(const TF_Identificacao_Credito& r)
{
    const Query& empresa = *r.Q_Empresa;
    CabecalhoIdentificacaoCredito c;
    // With the company query closed or empty the name stays blank, and no field is read from a
    // missing row.
    c.empresa = empresa.Active() && !empresa.IsEmpty() ? empresa.FieldByName(u"RAZAO_SOCIAL"_s).AsString() : QString();
    c.conta = r.Edit2->text() + u" - "_s + r.lbNomeConta->text();
    c.banco = r.lbCodigoBanco->text() + u" - "_s + r.lbNomeBanco->text();
    c.agencia = r.lbCodigoAgencia->text() + u" - "_s + r.lbNomeAgencia->text();
    c.periodo = r.AdrockDateTimeEdit1->text() + u" à "_s + r.AdrockDateTimeEdit2->text();
    c.usuario = u"Usuário: "_s + UsuarioBanco();
    return c;
}

// The header callback captures this dialog, which owns both reports, so the reports do not outlive
// what they read.
TF_Rel_Identificacao_credito::TF_Rel_Identificacao_credito(TF_Identificacao_Credito& registro)
    : TF_Print_Form(&registro), m_registro(registro)
{
    setCaption(u"Relatório Identificação de Crédito"_s);
    CreateControls();
    Query& lista = *registro.Q_Identificao_Credito;
    m_analitico = std::make_unique<RelatorioIdentificacaoCredito>(lista, RelatorioIdentificacaoCredito::Tipo::Analitico);
    m_sintetico = std::make_unique<RelatorioIdentificacaoCredito>(lista, RelatorioIdentificacaoCredito::Tipo::Sintetico);
    // ppReport1BeforePrint and ppReport2BeforePrint: both take their header from the register.
    for (RelatorioIdentificacaoCredito* r : {m_analitico.get(), m_sintetico.get()})
        r->Cabecalho = [this] { return CabecalhoDoRegistro(m_registro); };
}

TF_Rel_Identificacao_credito::~TF_Rel_Identificacao_credito() = default;

void TF_Rel_Identificacao_credito::CreateControls()
{
    auto* grupo = new QGroupBox(u"Relatório"_s);
    auto* linha = new QHBoxLayout(grupo);
    RbAnalitico = new QRadioButton(u"Analítico"_s);
    RbSintetico = new QRadioButton(u"Sintético"_s);
    RbSintetico->setChecked(true);
    linha->addWidget(RbAnalitico);
    linha->addWidget(RbSintetico);
    linha->addStretch(1);
    optionsLayout()->addWidget(grupo);
    optionsLayout()->setContentsMargins(8, 8, 8, 8);
    resize(380, 130);
}

// Both buttons arrive here, as B_ImprimeClick passes its Sender on; a Sender other than B_Imprime
// leads to the preview.
void TF_Rel_Identificacao_credito::B_VisualizaClick(QObject* Sender)
{
    TF_Print_Form::B_VisualizaClick(Sender);
    RelatorioIdentificacaoCredito& relatorio = RbAnalitico->isChecked() ? *m_analitico : *m_sintetico;
    Query& lista = *m_registro.Q_Identificao_Credito;
    // Printing walks the list: the register's grid does not follow every row, and the clerk's
    // current credit is put back afterwards.
    const int atual = lista.Active() ? lista.RecNo() : 0;
    lista.DisableControls();
    // A local object does the restoring, so it happens on the early return after printing, at the
    // normal end and when an exception passes through.
    struct Volta
    {
        Query& lista;
        // Zero stands for a list that was closed, with no row to go back to.
        int linha;
        ~Volta()
        {
            // The row is set while the controls are still disabled, so the grid is spared the
            // jump; EnableControls must come last.
            if (lista.Active() && linha > 0)
                lista.setRecNo(linha);
            lista.EnableControls();
        }
    } volta{lista, atual};
    if (Sender == B_Imprime) {
        relatorio.Print(Printer());
        return;
    }
    // Declared after volta, so the preview is destroyed before the list goes back to its row.
    TF_Preview preview(this);
    preview.Execute(relatorio);
}
