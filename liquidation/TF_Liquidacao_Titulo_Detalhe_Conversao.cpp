/*
 * Builds and drives the panel that edits one planned-title row. The code edits share a table of
 * rules (Regra) that says which column each edits, how it is searched and how its description is
 * looked up. A picked code goes through Pesquisar into the dataset and on to SaiCodigo, and a
 * typed one is pushed to the dataset and reaches SaiCodigo as well, so both end in the same
 * description lookup. DetailShow replays SaiCodigo over the codes when the panel is shown. The
 * state of MainTable (editing, inserting or neither) decides whether results go to the row or just
 * to the screen.
 */
#include "liquidation/TF_Liquidacao_Titulo_Detalhe_Conversao.h"

#include "framework/routines/Consultas.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "liquidation/TF_Liquidacao_Titulo_Detalhe.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/CampoDataDB.h"
#include "platform/ui/CamposDB.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/SpeedButton.h"
#include "receivables/ControlesRecebimento.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;
using ControlesRecebimento::linha;
using ControlesRecebimento::pesquisa;
using ControlesRecebimento::rotulo;

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

/// When a code edit's description is filled on leaving it.
enum class Quando { Editando, EditandoNaoVazio, NaoVazio, Sempre };

/// A code edit's search and description.
struct Regra
{
    // Dataset column bound to the edit; Pesquisar also writes the chosen value here.
    const char* campo;
    const char* descricao;
    const char* pesquisa;
    // True for the searches whose SQL has :wordsearch. The flag and the SQL have to be changed
    // together.
    bool palavra;
    // Position, counted from 1, of the search column holding the code: 2 where the description is
    // listed first, 1 where the code is.
    int resultado;
    // Table, description column and key column that SaiCodigo hands to BuscaValor; they are
    // independent of the search SQL above.
    const char* tabela;
    const char* colunaDescricao;
    const char* chave;
    Quando quando;
};

// Shared by the Local and Empresa edits; it offers the companies for which permissao_empresa
// returns 1.
constexpr auto kEmpresas = R"(SELECT /*PRG# 6027*/ razao_social "Empresa", codigo_empresa "Código" FROM korva_fis.empresa
 WHERE korva.permissao_empresa(codigo_empresa) = 1 AND razao_social like :wordsearch ORDER BY razao_social)";

const Regra kLocal{"CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_LOCAL", kEmpresas, true, 2, "korva_fis.empresa",
                   "Razao_Social", "codigo_empresa", Quando::Editando};
const Regra kEmpresa{"CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", kEmpresas, true, 2, "korva_fis.empresa", "Razao_Social",
                     "codigo_empresa", Quando::Editando};
// The list is short of a :wordsearch condition, hence palavra is false here.
const Regra kEspecie{"CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
                     R"(SELECT /*PRG# 6027*/ descricao "Descrição", codigo_especie "Código" FROM korva_fin.especie_titulo ORDER BY descricao)",
                     false, 2, "korva_fin.especie_titulo", "Descricao", "codigo_especie", Quando::Editando};
const Regra kAgente{"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE",
                    R"(SELECT /*PRG# 6027*/ razao_social "Razão Social", codigo_representante "Código" FROM korva_fin.representante
 WHERE razao_social like :wordsearch ORDER BY razao_social)",
                    true, 2, "korva_fin.representante", "razao_social", "codigo_representante", Quando::Editando};
// With the unified chart only budget items that are an active last-level account of the row's company
// (or of a company it is a branch of) are offered.
constexpr auto kPesquisaEmpenho = R"(SELECT /*PRG# 6027*/ e.descricao "Descrição", e.codigo_empenho "Código"
  FROM korva_ger.empenho e, korva_ger.grupo_empenho g
 WHERE g.codigo_grupo_empenho = e.codigo_grupo_empenho
   AND g.tipo IN ('R', 'I')
   AND e.descricao like :wordsearch
   AND (:unificado <> 1
        OR e.codigo_empenho IN (SELECT c.conta FROM korva_fis.conta_contabil c
                                 WHERE c.ativa = 1
                                   AND korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0
                                   AND (c.codigo_empresa = :empresa
                                        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                                                 WHERE f.codigo_empresa_filial = :empresa))))
 ORDER BY e.codigo_empenho)";
// An empty budget item skips the lookup, unlike the rules marked Editando, which look up even an
// empty code while the row is being edited.
const Regra kEmpenho{"CODIGO_EMPENHO", "DESCRICAO_EMPENHO", kPesquisaEmpenho, true, 2, "korva_ger.empenho", "descricao",
                     "codigo_empenho", Quando::EditandoNaoVazio};
// The code is the first column of this search, so resultado is 1 where the other rules have 2.
const Regra kEspecieCobranca{"ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA",
                             R"(SELECT /*PRG# 6027*/ id_especie_cobranca "Código", descricao "Descrição" FROM korva_fin.especie_cobranca
 WHERE descricao like :wordsearch ORDER BY descricao)",
                             true, 1, "korva_fin.especie_cobranca", "Descricao", "id_especie_cobranca", Quando::NaoVazio};
// Sempre looks the name up whatever the state of the row, so it also appears on a row that is just
// being viewed.
const Regra kBanco{"CODIGO_BANCO_PORTADOR", "NOME_BANCO_PORTADOR",
                   R"(SELECT /*PRG# 6027*/ nome "Nome", codigo_banco "Código" FROM korva_fin.banco WHERE nome like :wordsearch ORDER BY nome)",
                   true, 2, "korva_fin.banco", "Nome", "codigo_banco", Quando::Sempre};
const Regra kMoeda{"CODIGO_INDICE", "DESCRICAO_INDICE",
                   R"(SELECT /*PRG# 6027*/ descricao "Descricao", codigo_indice "Código" FROM korva_fin.indice ORDER BY descricao)",
                   false, 2, "korva_fin.indice", "Descricao", "codigo_indice", Quando::Editando};
const Regra kEmitente{"CODIGO_CLIENTE_EMITENTE", "RAZAO_SOCIAL_EMITENTE",
                      R"(SELECT /*PRG# 6027*/ razao_social "Razão Social", codigo_cliente "Código" FROM korva_fin.cliente
 WHERE razao_social like :wordsearch ORDER BY razao_social)",
                      true, 2, "korva_fin.cliente", "Razao_Social", "codigo_cliente", Quando::Sempre};

} // namespace

namespace {
// Finds the rule by comparing the codigo pointers, so a copy of a Pesquisa finds the same rule as
// the member itself. It gives nullptr when nothing matches, and both callers then return without
// acting. It is meaningful once CreateControls has filled the pointers.
const Regra* regraDe(const TF_Liquidacao_Titulo_Detalhe_Conversao& d, const TF_Liquidacao_Titulo_Detalhe_Conversao::Pesquisa& p)
{
    // A new code edit needs a pair here, a codigo() call and a row in CreateControls, and a place
    // in the loops of CreateControls and DetailShow; without the pair its search and description
    // do nothing.
    const std::pair<const TF_Liquidacao_Titulo_Detalhe_Conversao::Pesquisa*, const Regra*> regras[] = {
        {&d.Local, &kLocal},     {&d.Empresa, &kEmpresa}, {&d.Especie, &kEspecie},
        {&d.Agente, &kAgente},   {&d.Empenho, &kEmpenho}, {&d.EspecieCobranca, &kEspecieCobranca},
        {&d.Banco, &kBanco},     {&d.Moeda, &kMoeda},     {&d.Emitente, &kEmitente}};
    for (const auto& [pesquisa, regra] : regras)
        if (pesquisa->codigo == p.codigo)
            return regra;
    return nullptr;
}
} // namespace

TF_Liquidacao_Titulo_Detalhe_Conversao::TF_Liquidacao_Titulo_Detalhe_Conversao(TF_Liquidacao_Titulo_Detalhe& editor)
    : TF_DetailGrid2(&editor), m_editor(editor)
{
    setObjectName(u"F_Liquidacao_Titulo_Detalhe_Conversao"_s);
    // Runs after m_editor is bound in the initializer list, because the controls take their data
    // source from the editor, which must have created it by then.
    CreateControls();
}

TF_Liquidacao_Titulo_Detalhe_Conversao::~TF_Liquidacao_Titulo_Detalhe_Conversao() = default;

void TF_Liquidacao_Titulo_Detalhe_Conversao::CreateControls()
{
    setCaption(s("Detalhes do Título de Conversão"));
    resize(720, 560);
    DataSource* ds = m_editor.DS_Transacao_Recebimento_Conversao;
    // Fills the three widgets of a Pesquisa from its rule. The description is bound to a dataset
    // column too, which is why SaiCodigo can fill it by writing the field.
    const auto codigo = [&](Pesquisa& p, const Regra& r, int largura) {
        p.codigo = novoDBEdit(ds, r.campo, largura);
        p.botao = pesquisa();
        p.descricao = novoDBText(ds, r.descricao, 240);
        p.descricao->setFixedHeight(22);
    };
    codigo(Local, kLocal, 50);
    codigo(Empresa, kEmpresa, 50);
    codigo(Especie, kEspecie, 50);
    codigo(Agente, kAgente, 70);
    codigo(Empenho, kEmpenho, 70);
    codigo(EspecieCobranca, kEspecieCobranca, 50);
    codigo(Banco, kBanco, 50);
    codigo(Moeda, kMoeda, 50);
    codigo(Emitente, kEmitente, 70);
    lblEmpenho = rotulo(u"Empenho"_s);
    dbNumero = novoDBEdit(ds, "NUMERO_TITULO", 120);
    dbEmissao = novoDBDateEdit(ds, "DATA_EMISSAO");
    dbEmissao->setEnabled(false);
    dbVencimentoOriginal = novoDBDateEdit(ds, "DATA_VENCIMENTO_ORIGINAL");
    dbVencimento = novoDBDateEdit(ds, "DATA_VENCIMENTO");
    dbValor = novoDBEdit(ds, "VALOR", 110);
    dbMulta = novoDBEdit(ds, "MULTA", 80);
    dbMoraDiaria = novoDBEdit(ds, "MORA_DIARIA", 80);
    dbDesconto = novoDBEdit(ds, "DESCONTO", 60);
    dbDataDesconto = novoDBDateEdit(ds, "DATA_DESCONTO");
    dbDespesas = novoDBEdit(ds, "DESPESAS", 80);
    dbNumeroTituloBanco = novoDBEdit(ds, "NUMERO_TITULO_BANCO", 150);
    dbObservacao = new DBMemo;
    dbObservacao->setDataSource(ds);
    dbObservacao->setDataField(u"OBSERVACAO"_s);
    dbObservacao->MaxLength = 1024;
    dbObservacao->setFixedHeight(54);
    dbChave = novoDBEdit(ds, "SEQUENCIAL_TITULO_RECEBER", 100);
    // The key is shown for reference; the button-face colour marks it as not editable.
    dbChave->setReadOnly(true);
    DefineCorFundo(dbChave, kBtnFaceColor);
    rgOrigem = new DBRadioGroup(u"Origem"_s);
    rgOrigem->setItems({u"Diversos"_s, s("Previsões"), u"Faturamento"_s});
    // Runs parallel to the captions above, by position: "D" is stored for Diversos, "P" for
    // Previsões and "F" for Faturamento. Reordering one list without the other would show the
    // wrong origin.
    rgOrigem->setValues({u"D"_s, u"P"_s, u"F"_s});
    rgOrigem->setColumns(3);
    rgOrigem->setDataSource(ds);
    rgOrigem->setDataField(u"ORIGEM"_s);
    rgOrigem->setReadOnly(true);

    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 8, 12, 8);
    g->setVerticalSpacing(5);
    int r = 0;
    // Puts a caption in column 0 and its widgets in column 1 of the same grid row, then moves r
    // on. The increment sits in the second call so that both calls use the same row.
    const auto fila = [&](QWidget* legenda, std::initializer_list<QWidget*> ws) {
        g->addWidget(legenda, r, 0);
        g->addWidget(linha(ws), r++, 1);
    };
    const auto pesquisaFila = [&](QWidget* legenda, const Pesquisa& p) { fila(legenda, {p.codigo, p.botao, p.descricao}); };
    pesquisaFila(rotulo(u"Local"_s), Local);
    pesquisaFila(rotulo(u"Empresa"_s), Empresa);
    fila(rotulo(s("Número")), {dbNumero, rotulo(u"Chave"_s), dbChave});
    pesquisaFila(rotulo(s("Espécie")), Especie);
    pesquisaFila(rotulo(u"Agente"_s), Agente);
    pesquisaFila(lblEmpenho, Empenho);
    pesquisaFila(rotulo(s("Espécie Cobrança")), EspecieCobranca);
    pesquisaFila(rotulo(u"Banco"_s), Banco);
    pesquisaFila(rotulo(u"Moeda"_s), Moeda);
    pesquisaFila(rotulo(u"Emitente"_s), Emitente);
    fila(rotulo(s("Emissão")), {dbEmissao, rotulo(u"Vencimento Original"_s), dbVencimentoOriginal, rotulo(u"Vencimento"_s), dbVencimento});
    fila(rotulo(u"Valor"_s), {dbValor, rotulo(u"Multa"_s), dbMulta, rotulo(s("Mora Diária")), dbMoraDiaria});
    fila(rotulo(u"Desconto"_s), {dbDesconto, rotulo(s("%  até")), dbDataDesconto, rotulo(u"Despesas"_s), dbDespesas});
    fila(rotulo(s("Nº Título Banco")), {dbNumeroTituloBanco});
    g->addWidget(rotulo(s("Observação")), r, 0, Qt::AlignTop);
    g->addWidget(dbObservacao, r++, 1);
    g->addWidget(rgOrigem, r++, 1);
    // Here r is one past the last row used (rows 0 to 15 are filled, so r is 16). Stretching that
    // empty row collects the spare height and keeps the fields together at the top.
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    // The lambdas capture p by value, a pointer to a member of this panel, so it stays valid as
    // long as the connections, which have the panel as their context.
    for (Pesquisa* p : {&Local, &Empresa, &Especie, &Agente, &Empenho, &EspecieCobranca, &Banco, &Moeda, &Emitente}) {
        DBEdit* e = p->codigo;
        SpeedButton* b = p->botao;
        connect(b, &SpeedButton::clicked, this, guarded([this, p] { Pesquisar(*p); }));
        AtalhoPesquisaF3(e, b);
        connect(e, &QLineEdit::editingFinished, this, guarded([this, p] {
                    // editingFinished comes with Enter as well as with loss of focus, and can
                    // arrive when the panel is hidden or has no dataset; there is nothing to look
                    // up then.
                    if (!isVisible() || !MainTable)
                        return;
                    // Moves the typed text into the field first, because SaiCodigo reads the code
                    // from the dataset and not from the edit; without this it would describe the
                    // previous code.
                    if (editando())
                        p->codigo->UpdateRecord();
                    SaiCodigo(*p);
                }));
    }
    connect(dbVencimentoOriginal, &QLineEdit::editingFinished, this, guarded([this] {
                if (isVisible())
                    dbVencimentoOriginalExit();
            }));
    // Entering these two edits has to be noticed, and QLineEdit has no signal for gaining focus,
    // so eventFilter watches for it.
    dbDesconto->installEventFilter(this);
    dbDataDesconto->installEventFilter(this);
}

// Runs the enter handlers on FocusIn and then passes the event to the base class, whose answer is
// returned, so the edits still receive their focus event.
bool TF_Liquidacao_Titulo_Detalhe_Conversao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == dbDesconto)
            guarded(this, &TF_Liquidacao_Titulo_Detalhe_Conversao::dbDescontoEnter)();
        else if (watched == dbDataDesconto)
            guarded(this, &TF_Liquidacao_Titulo_Detalhe_Conversao::dbDataDescontoEnter)();
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// False as well when there is no dataset, so callers may use it without checking MainTable first.
bool TF_Liquidacao_Titulo_Detalhe_Conversao::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// On a row that is not being edited, the SaiCodigo pass looks up just the rules NaoVazio and
// Sempre (charge type, bank, issuer); the other descriptions stay as the dataset holds them. The
// pass also reaches the currency, which sets the money masks for the row.
void TF_Liquidacao_Titulo_Detalhe_Conversao::DetailShow()
{
    FirstTabField = Local.codigo;
    TF_DetailGrid2::DetailShow();
    // The codes a new title brings show their descriptions, as if each edit had been left.
    if (MainTable)
        for (const Pesquisa* p : {&Local, &Empresa, &Especie, &Agente, &Empenho, &EspecieCobranca, &Banco, &Moeda, &Emitente})
            SaiCodigo(*p);
    // The currency is read-only but not disabled, so it can still take the focus that
    // dbVencimentoOriginalExit gives it. Disabling the button also turns off F3 for this edit.
    Moeda.codigo->setReadOnly(true);
    DefineCorFundo(Moeda.codigo, kMenuColor);
    Moeda.botao->setEnabled(false);
    // With the unified chart of accounts, kPesquisaEmpenho offers ledger accounts, so the caption
    // changes with the same setting that the search reads.
    lblEmpenho->setText(ValorConfig(u"PLANO_CONTAS_UNIFICADO"_s).toInt() == 1 ? s("Conta Contábil") : u"Empenho"_s);
}

// Opens the search of the edit's rule, writes the chosen code to the row and finishes with
// SaiCodigo, as if the code had been typed.
void TF_Liquidacao_Titulo_Detalhe_Conversao::Pesquisar(const Pesquisa& p)
{
    const Regra* r = regraDe(*this, p);
    if (!r || !MainTable)
        return;
    p.codigo->setFocus();
    const QVariant escolhido = EscolhePesquisaGlobal(this, s(r->pesquisa), r->palavra, r->resultado, [this, r](Query& q) {
        if (r == &kEmpenho) {
            // A value other than 1 makes ":unificado <> 1" true, which switches the account
            // condition off and offers each item whose group is of type R or I. With 1, the item
            // must also be an active account without children, of the row's company or a company
            // it is a branch of.
            q.ParamByName(u"unificado"_s).setAsInteger(ValorConfig(u"PLANO_CONTAS_UNIFICADO"_s).toInt());
            q.ParamByName(u"empresa"_s).setValue(MainTable->FieldByName(u"CODIGO_EMPRESA"_s).Value());
        }
    });
    if (escolhido.isNull())
        return;
    // Editing starts after a choice has been made, so cancelling the search leaves a viewed row
    // untouched.
    if (!editando())
        MainTable->Edit();
    MainTable->FieldByName(QLatin1String(r->campo)).setValue(escolhido);
    SaiCodigo(p);
}

// Decides from the rule and the row's state whether to refresh the description, then looks it up
// by the code now in the dataset. It needs the field to be current, which is why the leave handler
// calls UpdateRecord first.
void TF_Liquidacao_Titulo_Detalhe_Conversao::SaiCodigo(const Pesquisa& p)
{
    const Regra* r = regraDe(*this, p);
    if (!r || !MainTable)
        return;
    Query& c = *MainTable;
    const Field& codigo = c.FieldByName(QLatin1String(r->campo));
    // A code of blanks counts as empty, but "0" counts as filled.
    const bool vazio = codigo.IsNull() || codigo.AsString().trimmed().isEmpty();
    bool preenche = false;
    // For example, on a viewed row with bank 5 and company 3, the bank name is looked up (Sempre)
    // and the company name is not (Editando).
    switch (r->quando) {
    case Quando::Editando: preenche = editando(); break;
    case Quando::EditandoNaoVazio: preenche = editando() && !vazio; break;
    case Quando::NaoVazio: preenche = !vazio; break;
    case Quando::Sempre: preenche = true; break;
    }
    if (preenche) {
        const QVariant descricao = BuscaValor(s(r->tabela), s(r->colunaDescricao), s(r->chave), QString(), codigo.Value());
        // The description is shown only: setting it must not start editing a saved row.
        if (editando())
            c.FieldByName(QLatin1String(r->descricao)).setValue(descricao);
        else
            p.descricao->setText(descricao.toString());
    }
    // Outside the test above, so the masks are set even when the currency description is not
    // refreshed, as on a viewed row.
    if (r == &kMoeda)
        mascaraMoeda();
}

// Gives the amounts of the row the display mask of its currency. It uses MainTable unchecked;
// SaiCodigo has already made sure there is one.
void TF_Liquidacao_Titulo_Detalhe_Conversao::mascaraMoeda()
{
    Query& c = *MainTable;
    const QString mascara = BuscaValor(u"korva_fin.indice"_s, u"mascara"_s, u"codigo_indice"_s, QString(),
                                       c.FieldByName(u"CODIGO_INDICE"_s).Value())
                                .toString()
                                .trimmed();
    // A currency whose mask is empty or blank falls back to two decimals.
    for (const char* campo : {"VALOR", "MULTA", "DESPESAS"})
        c.FieldByName(QLatin1String(campo)).DisplayFormat = mascara.isEmpty() ? u",0.00"_s : mascara;
}

// On a new title the due date starts equal to the original one: typing 10 March as the original
// date also sets the due date to 10 March. A row in plain edit state keeps its own due date.
void TF_Liquidacao_Titulo_Detalhe_Conversao::dbVencimentoOriginalExit()
{
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    // The field must hold the typed date before it is copied on the next line.
    dbVencimentoOriginal->UpdateRecord();
    MainTable->FieldByName(u"DATA_VENCIMENTO"_s).setValue(MainTable->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).Value());
    dbVencimento->setEnabled(false);
    Moeda.codigo->setFocus();
}

void TF_Liquidacao_Titulo_Detalhe_Conversao::dbDescontoEnter()
{
    // A disabled edit cannot take focus, so the date could not enable itself again after
    // dbDataDescontoEnter closed it; returning to the discount is what reopens it.
    dbDataDesconto->setEnabled(true);
}

// A discount date has meaning only with a discount. With a discount of 2.5 the date can be typed;
// with 0 it is cleared, disabled and passed over to the expenses.
void TF_Liquidacao_Titulo_Detalhe_Conversao::dbDataDescontoEnter()
{
    if (!MainTable || MainTable->FieldByName(u"DESCONTO"_s).AsFloat() != 0)
        return;
    // The field can be written only while the row is being edited; on a viewed row the date is
    // just skipped.
    if (editando())
        MainTable->FieldByName(u"DATA_DESCONTO"_s).Clear();
    dbDataDesconto->setEnabled(false);
    dbDespesas->setFocus();
}
