/*
 * Builds and drives the form that edits one cheque of a settlement, with its fields bound to the
 * editor's cheque data source. A code can be typed, picked in a search dialog or read from the
 * cheque; it is stored in MainTable, and the exit method for that field then looks up the
 * description shown beside it. Each showing of the form reads the configuration again and keeps
 * the reader choice in utiliza_leitor_cheque, which later decides how the bar code is processed
 * and whether the port is closed. Writing to a field needs the record in edit or insert state, so
 * the handlers either check for that or open the record first.
 */
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Cheque.h"

#include "framework/FormToolBar.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "framework/text/TextFilters.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "payments/LeitorCheque.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "receivables/ControlesRecebimento.h"
#include "receivables/TF_Recebimento_Titulo_Cheque_Leitor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using ControlesRecebimento::linha;
using ControlesRecebimento::pesquisa;
using ControlesRecebimento::rotulo;

namespace {

// Decodes as UTF-8 because the captions and the SQL column aliases carry accented letters.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Read-only applies just to line edits, while the colour is set on whatever widget is given. The
// cor argument counts only when the field is locked; an editable one gets kWindowColor.
void pinta(QWidget* w, bool editavel, unsigned cor = kBtnFaceColor)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(!editavel);
    DefineCorFundo(w, editavel ? kWindowColor : cor);
}

// The search statements of the lookups (the bank's and the issuer's by a word of the name).
constexpr auto kPesquisaBanco = R"(Select nome "Banco", codigo_banco "Código" FROM KORVA_FIN.Banco WHERE nome like :wordsearch)";
// Has no :wordsearch parameter, unlike the other three, so b_especieClick passes false where they
// pass true.
constexpr auto kPesquisaEspecie = R"(SELECT descricao "Descrição", Codigo_especie "Código"  FROM korva_fin.especie_titulo ORDER BY descricao)";
constexpr auto kPesquisaEmitente =
    R"(Select razao_social "Razão Social", codigo_cliente "Código" FROM KORVA_FIN.Cliente WHERE razao_social like :wordsearch)";
// Returns the code as column 1, where the other searches have it as column 2. The last argument of
// EscolhePesquisaGlobal follows this order, so swapping columns here means changing that number in
// b_objetoCustoClick too. Rows whose ativo is not 1 are not offered.
constexpr auto kPesquisaObjetoCusto = R"( select codigo_objeto_custo "Código",  descricao "Descrição"    from korva_ger.objeto_custo   where ativo = 1 AND descricao like :wordsearch order by descricao)";

} // namespace

// The editor is both the parent and a reference kept for the form's whole life. It has to be
// stored before CreateControls runs, which takes the data sources from it.
TF_Liquidacao_Titulo_Detalhe_Cheque::TF_Liquidacao_Titulo_Detalhe_Cheque(TF_Liquidacao_Titulo_Detalhe& editor)
    : TF_DetailGrid2(&editor), m_editor(editor)
{
    setObjectName(u"F_Liquidacao_Titulo_Detalhe_Cheque"_s);
    CreateControls();
}

TF_Liquidacao_Titulo_Detalhe_Cheque::~TF_Liquidacao_Titulo_Detalhe_Cheque() = default;

// The order matters: the reader and the fields are created first, then gathered in
// m_controlesLeitor and laid out, and the signals are connected last.
void TF_Liquidacao_Titulo_Detalhe_Cheque::CreateControls()
{
    setCaption(u"Detalhes do Cheque"_s);
    resize(660, 430);
    DataSource* ds = m_editor.DS_Transacao_Recebimento_Cheque;
    B_Configurar = addToolButton(ToolBar1, FormGeneration::Second, u"Configurar"_s, s("Configura o leitor de cheques"), 80);
    ToolBar1->arrange();
    Leitor = new LeitorCheque(this);

    dbBanco = novoDBEdit(ds, "CODIGO_BANCO", 50);
    b_banco = pesquisa();
    dbNomeBanco = novoDBText(ds, "NOME_BANCO", 240);
    dbAgencia = novoDBEdit(ds, "CODIGO_AGENCIA", 60);
    dbConta = novoDBEdit(ds, "NUMERO_CONTA", 110);
    dbEspecie = novoDBEdit(ds, "CODIGO_ESPECIE", 60);
    b_especie = pesquisa();
    dbDescricaoEspecie = novoDBText(ds, "DESCRICAO_ESPECIE", 220);
    dbCheque = novoDBEdit(ds, "NUMERO_CHEQUE", 90);
    dbObjetoCusto = novoDBEdit(ds, "CODIGO_OBJETO_CUSTO", 60);
    b_objetoCusto = pesquisa();
    dbDescricaoObjetoCusto = novoDBText(ds, "DESCRICAO_OBJETO_CUSTO", 220);
    dbEmissao = novoDBDateEdit(ds, "DATA_EMISSAO");
    dbCodigoBarra = novoDBEdit(ds, "CODIGO_BARRA", 290);
    b_codigoBarra = new SpeedButton(s("Código Barra"));
    b_codigoBarra->setFixedSize(96, 22);
    dbVencimentoOriginal = novoDBDateEdit(ds, "DATA_VENCIMENTO_ORIGINAL");
    dbVencimento = novoDBDateEdit(ds, "DATA_VENCIMENTO");
    dbPortador = novoDBEdit(ds, "PORTADOR", 290);
    dbEmitente = novoDBEdit(ds, "CODIGO_CLIENTE_EMITENTE", 70);
    b_emitente = pesquisa();
    dbRazaoSocialEmitente = novoDBText(ds, "RAZAO_SOCIAL_EMITENTE", 240);
    dbValor = novoDBEdit(ds, "VALOR", 110);
    // The currency comes from the settlement's data source, not from the cheque's as with the
    // other fields.
    dbMoeda = novoDBText(m_editor.DS_Transacao_Liquidacao, "DESCRICAO_INDICE", 140);
    // Holds plain pointers to widgets, so it must be filled after they exist. The same set is
    // handed over when the form is shown and when the bar code entry is opened or finished.
    m_controlesLeitor = {.doLeitor = {B_Configurar, Leitor->ComLed1}, .lidos = {dbBanco, dbAgencia, dbConta, dbCheque},
                         .pesquisaBanco = b_banco, .codigoBarra = dbCodigoBarra, .botaoCodigoBarra = b_codigoBarra};
    for (DBText* t : {dbNomeBanco, dbDescricaoEspecie, dbDescricaoObjetoCusto, dbRazaoSocialEmitente, dbMoeda})
        t->setFixedHeight(22);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    int r = 0;
    // Adds one line of the grid. The label and its widgets share row r, which is raised only in
    // the second call; after the eleven calls below r is 11, the first free row.
    const auto fila = [&](const char* legenda, std::initializer_list<QWidget*> ws) {
        g->addWidget(rotulo(s(legenda)), r, 0);
        g->addWidget(linha(ws), r++, 1);
    };
    fila("Banco", {dbBanco, b_banco, dbNomeBanco});
    fila("Agência", {dbAgencia, rotulo(u"Conta"_s), dbConta});
    fila("Espécie", {dbEspecie, b_especie, dbDescricaoEspecie});
    fila("Cheque", {dbCheque});
    fila("Objeto de Custo", {dbObjetoCusto, b_objetoCusto, dbDescricaoObjetoCusto});
    fila("Emissão", {dbEmissao});
    fila("Código Barra", {dbCodigoBarra, b_codigoBarra, Leitor->ComLed1});
    fila("Vencimento Original", {dbVencimentoOriginal, rotulo(u"Vencimento"_s), dbVencimento});
    fila("Portador", {dbPortador});
    fila("Emitente", {dbEmitente, b_emitente, dbRazaoSocialEmitente});
    fila("Valor", {dbValor, rotulo(u"Moeda"_s), dbMoeda});
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    connect(Leitor, &LeitorCheque::Pacote, this, guarded([this](const QString& p) { ComDataPacket1Packet(p); }));
    connect(B_Configurar, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe_Cheque::B_ConfigurarClick));
    connect(b_codigoBarra, &SpeedButton::clicked, this, guarded(this, &TF_Liquidacao_Titulo_Detalhe_Cheque::b_codigoBarraClick));
    using Self = TF_Liquidacao_Titulo_Detalhe_Cheque;
    // Wires a code field to its search button and its exit method. The inner lambda copies e and
    // saida because it runs long after busca has gone out of scope.
    const auto busca = [this](DBEdit* e, SpeedButton* b, void (Self::*clique)(), void (Self::*saida)()) {
        connect(b, &SpeedButton::clicked, this, guarded(this, clique));
        AtalhoPesquisaF3(e, b);
        connect(e, &QLineEdit::editingFinished, this, guarded([this, e, saida] {
                    // Leaving a field while the form is hidden or the record is merely being
                    // browsed must not write anything, as the exit methods set fields of
                    // MainTable.
                    if (isVisible() && editando()) {
                        // Moves the typed text into the record first; the exit method reads the
                        // code from the field, not from the widget, and would otherwise look up
                        // the old one.
                        e->UpdateRecord();
                        (this->*saida)();
                    }
                }));
    };
    busca(dbBanco, b_banco, &Self::b_bancoClick, &Self::dbBancoExit);
    busca(dbEspecie, b_especie, &Self::b_especieClick, &Self::dbEspecieExit);
    busca(dbObjetoCusto, b_objetoCusto, &Self::b_objetoCustoClick, &Self::dbObjetoCustoExit);
    busca(dbEmitente, b_emitente, &Self::b_emitenteClick, &Self::dbEmitenteExit);
    connect(dbCodigoBarra, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible() && editando()) {
                    dbCodigoBarra->UpdateRecord();
                    dbCodigoBarraExit();
                }
            }));
    // UpdateRecord is not called here because the exit method does it itself, after checking that
    // the record is new.
    connect(dbVencimentoOriginal, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible() && editando())
                    dbVencimentoOriginalExit();
            }));
}

// A missing MainTable counts as not editing, so the signal handlers can call this without a check
// of their own.
bool TF_Liquidacao_Titulo_Detalhe_Cheque::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Leaves an open edit or insert as it is. MainTable must be set, since editando() also answers
// false for null; the callers test it beforehand.
void TF_Liquidacao_Titulo_Detalhe_Cheque::edita()
{
    if (!editando())
        MainTable->Edit();
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::DetailShow()
{
    FirstTabField = dbBanco;
    TF_DetailGrid2::DetailShow();
    utiliza_leitor_cheque = ValorConfig(u"UTILIZA_LEITOR_CHEQUE"_s).toInt();
    const bool leitor = utiliza_leitor_cheque == 1;
    // The callback configures the reader first and then returns Tipo_Leitor, which ConfiguraLeitor
    // has just refreshed.
    MostraLeitorCheque(m_controlesLeitor, leitor, [this] {
        ConfiguraLeitor();
        return Tipo_Leitor;
    });
    if (!leitor)
        dbBanco->setFocus();
    // The issue date can be changed only when the configuration value is 1; otherwise it is
    // read-only and shown in the menu colour.
    pinta(dbEmissao, ValorConfig(u"ALTERAR_EMISSAO_CHEQUE"_s).toInt() == 1, kMenuColor);
}

// The type is read after the configuration for the current company has been applied, and kept for
// DetailShow.
void TF_Liquidacao_Titulo_Detalhe_Cheque::ConfiguraLeitor()
{
    Leitor->ConfiguraLeitor(EmpresaAtual());
    Tipo_Leitor = Leitor->TipoLeitor();
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::B_ConfigurarClick()
{
    Leitor->B_PortaClick();
}

// Serves both packets from the reader and text typed in the bar code field. The bank lookup is
// passed along because values written by code do not raise editingFinished, so the name would stay
// out of step with the code.
void TF_Liquidacao_Titulo_Detalhe_Cheque::ComDataPacket1Packet(const QString& texto)
{
    LeituraCmc7(MainTable, texto, [this] { dbBancoExit(); }, dbVencimentoOriginal);
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::b_codigoBarraClick()
{
    AbreCodigoBarra(m_controlesLeitor);
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::dbCodigoBarraExit()
{
    // Reading the line moves the focus on, which would leave the field a second time.
    if (m_saindoCodigo || !MainTable)
        return;
    m_saindoCodigo = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, later exits from
    // the field would be ignored.
    const auto fim = qScopeGuard([this] { m_saindoCodigo = false; });
    Query& c = *MainTable;
    Field& codigo = c.FieldByName(u"CODIGO_BARRA"_s);
    if (utiliza_leitor_cheque == 1) {
        // The reading gets the text as entered; RemoveCaracteres is applied to the stored code
        // only afterwards.
        if (!dbCodigoBarra->isReadOnly() && !codigo.AsString().isEmpty())
            ComDataPacket1Packet(codigo.AsString());
        if (!codigo.AsString().isEmpty()) {
            edita();
            codigo.setAsString(RemoveCaracteres(codigo.AsString()));
        }
    }
    ConfereCodigoBarra(codigo.AsString(), dbCodigoBarra);
    FechaCodigoBarra(m_controlesLeitor);
}

// Looks up the bank's name by the code now in the record and writes it to NOME_BANCO. Like the
// other lookups below, it needs MainTable set and open for editing.
void TF_Liquidacao_Titulo_Detalhe_Cheque::dbBancoExit()
{
    Query& c = *MainTable;
    c.FieldByName(u"NOME_BANCO"_s)
        .setValue(BuscaValor(u"KORVA_FIN.BANCO"_s, u"NOME"_s, u"CODIGO_BANCO"_s, QString(), c.FieldByName(u"CODIGO_BANCO"_s).Value()));
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::dbEspecieExit()
{
    Query& c = *MainTable;
    c.FieldByName(u"DESCRICAO_ESPECIE"_s)
        .setValue(BuscaValor(u"korva_fin.especie_titulo"_s, u"Descricao"_s, u"Codigo_Especie"_s, QString(),
                             c.FieldByName(u"CODIGO_ESPECIE"_s).AsString()));
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::dbObjetoCustoExit()
{
    Query& c = *MainTable;
    c.FieldByName(u"DESCRICAO_OBJETO_CUSTO"_s)
        .setValue(BuscaValor(u"korva_ger.objeto_custo"_s, u"Descricao"_s, u"codigo_objeto_custo"_s, QString(),
                             c.FieldByName(u"CODIGO_OBJETO_CUSTO"_s).AsString()));
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::dbEmitenteExit()
{
    Query& c = *MainTable;
    c.FieldByName(u"RAZAO_SOCIAL_EMITENTE"_s)
        .setValue(BuscaValor(u"KORVA_FIN.Cliente"_s, u"Razao_Social"_s, u"codigo_cliente"_s, QString(),
                             c.FieldByName(u"CODIGO_CLIENTE_EMITENTE"_s).Value()));
}

// Copies the original due date to the due date only while the record is being inserted, replacing
// one already entered. In an existing cheque the two may differ, and the due date is left alone.
void TF_Liquidacao_Titulo_Detalhe_Cheque::dbVencimentoOriginalExit()
{
    Query& c = *MainTable;
    if (c.State() != dsInsert)
        return;
    dbVencimentoOriginal->UpdateRecord();
    c.FieldByName(u"DATA_VENCIMENTO"_s).setValue(c.FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).Value());
}

// A null choice leaves the record untouched. Otherwise the record is opened before the code is
// set, and the exit method is called directly, as setting a field by code does not signal that the
// edit was left.
void TF_Liquidacao_Titulo_Detalhe_Cheque::b_bancoClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(this, s(kPesquisaBanco), true, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    edita();
    MainTable->FieldByName(u"CODIGO_BANCO"_s).setValue(escolhido);
    dbBancoExit();
    dbBanco->setFocus();
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::b_especieClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(this, s(kPesquisaEspecie), false, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    edita();
    MainTable->FieldByName(u"CODIGO_ESPECIE"_s).setValue(escolhido);
    dbEspecieExit();
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::b_objetoCustoClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(this, s(kPesquisaObjetoCusto), true, 1);
    if (escolhido.isNull() || !MainTable)
        return;
    edita();
    MainTable->FieldByName(u"CODIGO_OBJETO_CUSTO"_s).setValue(escolhido);
    dbObjetoCustoExit();
}

void TF_Liquidacao_Titulo_Detalhe_Cheque::b_emitenteClick()
{
    const QVariant escolhido = EscolhePesquisaGlobal(this, s(kPesquisaEmitente), true, 2);
    if (escolhido.isNull() || !MainTable)
        return;
    edita();
    MainTable->FieldByName(u"CODIGO_CLIENTE_EMITENTE"_s).setValue(escolhido);
    dbEmitenteExit();
}

// The base class decides first, and if it refuses to close, the port stays open for further
// reading. An error while closing the port is swallowed so that it neither keeps the form open nor
// escapes from a Qt event handler.
void TF_Liquidacao_Titulo_Detalhe_Cheque::closeEvent(QCloseEvent* event)
{
    TF_DetailGrid2::closeEvent(event);
    if (event->isAccepted() && utiliza_leitor_cheque == 1) {
        try {
            Leitor->ComPort->Fecha();
        } catch (...) {
        }
    }
}
