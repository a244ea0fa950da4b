/*
 * Builds and runs the entry form for one destination title of a conversion, bound to the
 * conversion window's destination dataset. A code reaches its field either by typing, pushed in
 * when the edit is left, or by a search that writes the field itself; both ways end in the same
 * exit rule, which looks up the matching name. Some names go into dataset fields shown by bound
 * texts, others into plain labels that have to be filled again at every show. Entry and exit rules
 * on the dates and the discount also copy values, lock edits and steer the focus. The rules read
 * the dataset, not the edits, so a field must hold its new value before its rule runs.
 */
#include "framework/routines/Consultas.h"
#include "framework/search/EscolhaPesquisaGlobal.h"
#include "framework/search/SearchDialogs.h"
#include "framework/search/TF_PesquisaGlobal.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/AtalhoPesquisaF3.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/ControlesTituloReceber.h"
#include "receivables/TF_Recebimento_Titulo.h"
#include "receivables/TF_Recebimento_Titulo_Conversao.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>

using namespace ControlesTituloReceber;
using namespace Qt::StringLiterals;

namespace {

// The name comes first and the code second, so callers ask for result column 2. Only companies for
// which permissao_empresa returns 1 are offered.
constexpr auto kEmpresas = R"(SELECT /*PRG# 8004*/ razao_social "Empresa", codigo_empresa "Código"
  FROM korva_fis.empresa
 WHERE UPPER(razao_social) LIKE :WordSearch
   AND korva.permissao_empresa(codigo_empresa) = 1
 ORDER BY 1)";
// Has no :WordSearch parameter, so its caller passes false for palavras; kIndices is the other
// list of this kind.
constexpr auto kEspecies = R"(SELECT /*PRG# 8004*/ descricao "Descrição", Codigo_especie "Código"
  FROM korva_fin.especie_titulo
 ORDER BY 1)";
constexpr auto kRepresentantes = R"(SELECT /*PRG# 8004*/ razao_social "Razão Social", codigo_representante "Código"
  FROM korva_fin.representante
 WHERE UPPER(razao_social) LIKE :WordSearch
 ORDER BY 1)";
constexpr auto kEmpenhos = R"(SELECT /*PRG# 8004*/ e.descricao "Descrição", e.codigo_empenho "Código"
  FROM korva_ger.empenho e, korva_ger.grupo_empenho g
 WHERE g.codigo_grupo_empenho = e.codigo_grupo_empenho
   AND g.tipo IN ('R', 'I')
   AND UPPER(e.descricao) LIKE :WordSearch
%1 ORDER BY e.codigo_empenho)";
// Narrows the items to codes that are accounts of the title's company, or of a company that has
// the title's company among its branches. Accounts with children are left out, so only the lowest
// level can be chosen. The parameter :codigo_empresa appears twice but is bound once, by name.
constexpr auto kEmpenhosDoPlano = R"(   AND e.codigo_empenho IN (SELECT c.conta FROM korva_fis.conta_contabil c
                             WHERE (c.codigo_empresa = :codigo_empresa
                                    OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                                             WHERE f.codigo_empresa_filial = :codigo_empresa))
                               AND korva_fis.pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0)
)";
// Here the code is the first column and the description the second, the reverse of the other
// lists, which is why the caller asks for result column 1 and the sort is on column 2.
constexpr auto kEspeciesCobranca = R"(SELECT /*PRG# 8004*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição"
  FROM korva_fin.especie_cobranca
 WHERE UPPER(DESCRICAO) LIKE :WordSearch
 ORDER BY 2)";
constexpr auto kBancos = R"(SELECT /*PRG# 8004*/ Nome "Nome", codigo_banco "Código"
  FROM korva_fin.banco
 WHERE UPPER(Nome) LIKE :WordSearch
 ORDER BY 1)";
constexpr auto kIndices = R"(SELECT /*PRG# 8004*/ descricao "Descricao", codigo_indice "Código"
  FROM korva_fin.indice
 ORDER BY 1)";

/// Runs handler whenever the edit takes the focus.
class FiltroEntrada : public QObject
{
public:
    // The filter is made a child of the edit it watches, so Qt deletes the two together and nobody
    // has to keep a pointer to it.
    FiltroEntrada(QWidget* edit, std::function<void()> handler) : QObject(edit), m_handler(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            guarded(m_handler)();
        // Returning false lets the edit handle the event as well. The handler has already run by
        // then, since an event filter sees an event before its target does.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao& conversao,
                                                                                 QWidget* parent)
    : TF_DetailGrid2(parent), m_conversao(conversao)
{
    setObjectName(u"F_Recebimento_Titulo_Conversao_Detalhe"_s);
    // In goods-return mode a new title is a savepoint of the return's transaction.
    DentroDaTransacao = conversao.Recebimento().devolucao;
    // CreateControls binds the edits to the conversion window's DS_Titulo_Destino, so that data
    // source must exist before this dialog is constructed.
    CreateControls();
}

TF_Recebimento_Titulo_Conversao_Detalhe::~TF_Recebimento_Titulo_Conversao_Detalhe()
{
    // The focused edit loses the focus while the exit handlers can still see it is no user's exit.
    if (QWidget* foco = focusWidget())
        foco->clearFocus();
}

bool TF_Recebimento_Titulo_Conversao_Detalhe::editando() const
{
    // Guards the writes to fields: a dataset takes values only while a record is being edited or
    // inserted. Without a MainTable the answer is false.
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::CreateControls()
{
    setCaption(s("Detalhes Recebimento"));
    resize(780, 560);
    DBText1 = texto("SEQUENCIAL_TITULO_RECEBER", 90);
    DBEdit11 = edit("CODIGO_EMPRESA_LOCAL", 60);
    b_Local = pesquisa();
    DBText_Local = texto("RAZAO_SOCIAL_EMPRESA_ORIGEM", 300);
    DBEdit30 = edit("CODIGO_EMPRESA", 60);
    b_empresa = pesquisa();
    // A plain label, not a bound text: DBEdit30Exit fills it. Label30 and Label36 work the same
    // way, filled by DetailShow and DBEdit27Exit.
    Label42 = new QLabel;
    Label42->setMinimumWidth(300);
    DBEdit12 = edit("CODIGO_ESPECIE", 60);
    B_Especie = pesquisa();
    DBText_Especie = texto("DESCRICAO_ESPECIE_TITULO", 200);
    DBEdit1 = edit("NUMERO_TITULO", 150);
    DBEdit16 = edit("CODIGO_REPRESENTANTE", 60);
    b_representante = pesquisa();
    DBText_Representante = texto("RAZAO_SOCIAL_REPRESENTANTE", 300);
    DBEdit2 = edit("CODIGO_CLIENTE", 60);
    // The client is fixed for the whole conversion, so its code is only shown. That is also why
    // this edit has neither a search button nor an exit rule.
    DBEdit2->setReadOnly(true);
    Label30 = new QLabel;
    Label30->setMinimumWidth(300);
    DBEdit3 = edit("CODIGO_EMPENHO", 80);
    b_empenho = pesquisa();
    DBText_Empenho = texto("DESCRICAO_EMPENHO", 300);
    DBEdit8 = edit("ID_ESPECIE_COBRANCA", 60);
    b_Especie_Cobranca = pesquisa();
    DBText_Especie_Cobranca = texto("DESCRICAO_ESPECIE_COBRANCA", 300);
    DBEdit27 = edit("CODIGO_BANCO", 60);
    b_banco = pesquisa();
    Label36 = new QLabel;
    Label36->setMinimumWidth(300);
    DBDateEdit_Emissao = dataEdit("DATA_EMISSAO");
    AdrockDBDateTimeEdit2 = dataEdit("DATA_VENCIMENTO_ORIGINAL");
    AdrockDBDateTimeEdit3 = dataEdit("DATA_VENCIMENTO");
    DBEdit13 = edit("CODIGO_INDICE", 60);
    b_indice = pesquisa();
    DBText_Indice = texto("DESCRICAO_INDICE", 200);
    DBEdit_Valor = edit("VALOR", 120);
    DBEdit_Multa = edit("MULTA", 90);
    DBEdit_Mora = edit("MORA_DIARIA", 90);
    DBEdit7 = edit("DESCONTO", 70);
    DBDateEdit4 = dataEdit("DATA_DESCONTO");
    DBEdit_NumeroBanco = edit("NUMERO_TITULO_BANCO", 150);
    DBEdit9 = edit("DESPESAS", 90);
    DBMemo1 = new DBMemo;
    DBMemo1->setDataField(u"OBSERVACAO"_s);
    DBMemo1->MaxLength = 1024;
    DataSource* ds = m_conversao.DS_Titulo_Destino;
    for (DBText* c : {DBText1, DBText_Local, DBText_Especie, DBText_Representante, DBText_Empenho,
                      DBText_Especie_Cobranca, DBText_Indice})
        c->setDataSource(ds);
    // The list mixes DBEdit and DBDateEdit pointers, from which no common type can be deduced, so
    // the base class has to be named.
    for (DataLineEdit* c : std::initializer_list<DataLineEdit*>{
             DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit8, DBEdit27, DBDateEdit_Emissao,
             AdrockDBDateTimeEdit2, AdrockDBDateTimeEdit3, DBEdit13, DBEdit_Valor, DBEdit_Multa, DBEdit_Mora, DBEdit7,
             DBDateEdit4, DBEdit_NumeroBanco, DBEdit9})
        c->setDataSource(ds);
    DBMemo1->setDataSource(ds);
    // Kept as a member, unlike the other captions, because DetailShow changes its text according
    // to the configuration.
    Label_Empenho = new QLabel(s("Empenho"));

    // Captions and rows added to the grid become children of corpo, and corpo joins the dialog
    // through the client layout, so Qt's ownership deletes them.
    auto* corpo = new QWidget;
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    int r = 0;
    // Puts a caption and its content in the same grid row, then moves on: the row number advances
    // only in the second addWidget. The first call fills row 0 and leaves r at 1; after the
    // fourteen calls below r is 14.
    const auto poe = [&](QWidget* legenda, QWidget* conteudo) {
        g->addWidget(legenda, r, 0);
        g->addWidget(conteudo, r++, 1);
    };
    poe(rotulo("Chave"), linha({DBText1}));
    poe(rotulo("Local", DBEdit11), linha({DBEdit11, b_Local, DBText_Local}));
    poe(rotulo("Empresa", DBEdit30), linha({DBEdit30, b_empresa, Label42}));
    poe(rotulo("Espécie", DBEdit12), linha({DBEdit12, B_Especie, DBText_Especie, rotulo("Número", DBEdit1), DBEdit1}));
    poe(rotulo("Agente", DBEdit16), linha({DBEdit16, b_representante, DBText_Representante}));
    poe(rotulo("Cliente", DBEdit2), linha({DBEdit2, Label30}));
    poe(Label_Empenho, linha({DBEdit3, b_empenho, DBText_Empenho}));
    poe(rotulo("Espécie Cobrança", DBEdit8), linha({DBEdit8, b_Especie_Cobranca, DBText_Especie_Cobranca}));
    poe(rotulo("Banco", DBEdit27), linha({DBEdit27, b_banco, Label36}));
    poe(rotulo("Emissão", DBDateEdit_Emissao),
        linha({DBDateEdit_Emissao, rotulo("Vencimento Original", AdrockDBDateTimeEdit2), AdrockDBDateTimeEdit2,
               rotulo("Vencimento", AdrockDBDateTimeEdit3), AdrockDBDateTimeEdit3}));
    poe(rotulo("Moeda", DBEdit13), linha({DBEdit13, b_indice, DBText_Indice}));
    poe(rotulo("Valor", DBEdit_Valor), linha({DBEdit_Valor, rotulo("Multa", DBEdit_Multa), DBEdit_Multa,
                                              rotulo("Mora Diária", DBEdit_Mora), DBEdit_Mora}));
    poe(rotulo("Desconto", DBEdit7), linha({DBEdit7, rotulo("%  até", DBDateEdit4), DBDateEdit4,
                                            rotulo("Nº Título Banco", DBEdit_NumeroBanco), DBEdit_NumeroBanco}));
    poe(rotulo("Despesas", DBEdit9), linha({DBEdit9}));
    // The note goes into row 14 without poe, because its caption is aligned to the top and its row
    // takes the spare height.
    g->addWidget(rotulo("Observação", DBMemo1), r, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, r, 1);
    g->setRowStretch(r, 1);
    g->setColumnStretch(1, 1);
    ClientLayout()->addWidget(corpo, 1);

    using D = TF_Recebimento_Titulo_Conversao_Detalhe;
    // Only edits with a rule to run on leaving are listed; the others just store their value.
    const std::pair<QWidget*, void (D::*)()> saidas[] = {
        {DBEdit11, &D::DBEdit11Exit}, {DBEdit30, &D::DBEdit30Exit}, {DBEdit12, &D::DBEdit12Exit},
        {DBEdit16, &D::DBEdit16Exit}, {DBEdit3, &D::DBEdit3Exit},   {DBEdit8, &D::DBEdit8Exit},
        {DBEdit27, &D::DBEdit27Exit}, {DBEdit13, &D::DBEdit13Exit}, {AdrockDBDateTimeEdit2, &D::AdrockDBDateTimeEdit2Exit},
    };
    for (const auto& [controle, saida] : saidas)
        LigaSaida(*this, controle, [this, controle, saida] {
            // Focus is also lost while the dialog is hidden or being destroyed. Such an exit is
            // not the user's and must not look anything up or write to the dataset.
            if (!isVisible())
                return;
            // The typed text goes into the field before the rule runs. The other way round, the
            // rule would look up the name of the previous code.
            if (auto* e = qobject_cast<DataLineEdit*>(controle); e && editando())
                e->UpdateRecord();
            (this->*saida)();
        });
    DBEdit7->installEventFilter(new FiltroEntrada(DBEdit7, [this] { DBEdit7Enter(); }));
    DBDateEdit4->installEventFilter(new FiltroEntrada(DBDateEdit4, [this] { DBDateEdit4Enter(); }));

    const std::pair<SpeedButton*, void (D::*)()> botoes[] = {
        {b_Local, &D::b_LocalClick},         {b_empresa, &D::b_empresaClick},
        {B_Especie, &D::B_EspecieClick},     {b_representante, &D::b_representanteClick},
        {b_empenho, &D::b_empenhoClick},     {b_Especie_Cobranca, &D::b_Especie_CobrancaClick},
        {b_banco, &D::b_bancoClick},         {b_indice, &D::b_indiceClick},
    };
    // Holds the same eight edit and button pairs as the searches above, so a new searchable field
    // needs a row in both tables.
    const std::pair<QWidget*, SpeedButton*> f3s[] = {{DBEdit11, b_Local},   {DBEdit30, b_empresa},
                                                     {DBEdit12, B_Especie}, {DBEdit16, b_representante},
                                                     {DBEdit3, b_empenho},  {DBEdit8, b_Especie_Cobranca},
                                                     {DBEdit27, b_banco},   {DBEdit13, b_indice}};
    for (const auto& [b, clique] : botoes)
        connect(b, &SpeedButton::clicked, this, guarded(this, clique));
    for (const auto& [controle, b] : f3s)
        AtalhoPesquisaF3(controle, b);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DetailShow()
{
    FirstTabField = DBEdit11;
    // The dates the last title's rules locked open again for this one.
    AdrockDBDateTimeEdit3->setEnabled(true);
    DBDateEdit4->setEnabled(true);
    // The lookups follow the base class's own showing, because they read the current record
    // through MainTable.
    TF_DetailGrid2::DetailShow();
    Label30->setText(BuscaValor(u"korva_fin.cliente"_s, u"razao_social"_s, u"codigo_cliente"_s, QString(),
                                MainTable->FieldByName(u"CODIGO_CLIENTE"_s).Value())
                         .toString());
    // Read again at each show, and used later by b_empenhoClick to choose its list. A value that
    // is not a number becomes 0, which means the ordinary "Empenho" caption.
    plano_contas_unificado = ValorConfig(u"plano_contas_unificado"_s).toInt();
    Label_Empenho->setText(plano_contas_unificado == 1 ? s("Conta Contábil") : s("Empenho"));
    // Both rules write only to labels, not to fields, so they can be called here whatever state
    // the dataset is in.
    DBEdit30Exit();
    DBEdit27Exit();
}

// ---- field rules ----

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit()
{
    // The name is stored in the field that DBText_Local displays, so it can be written only while
    // the record is open for editing.
    if (editando())
        MainTable->FieldByName(u"RAZAO_SOCIAL_EMPRESA_ORIGEM"_s)
            .setValue(BuscaValor(u"KORVA_FIS.Empresa"_s, u"razao_social"_s, u"codigo_empresa"_s, QString(),
                                 MainTable->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit()
{
    // Needs no editing state, since the result goes to a label. This is what lets DetailShow call
    // it for a record that is only being looked at.
    Label42->setText(BuscaValor(u"KORVA_FIS.Empresa"_s, u"razao_social"_s, u"codigo_empresa"_s, QString(),
                                MainTable->FieldByName(u"CODIGO_EMPRESA"_s).Value())
                         .toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit()
{
    if (editando())
        MainTable->FieldByName(u"Descricao_Especie_Titulo"_s)
            .setValue(BuscaValor(u"korva_fin.especie_titulo"_s, u"descricao"_s, u"codigo_especie"_s, QString(),
                                 MainTable->FieldByName(u"CODIGO_ESPECIE"_s).Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit()
{
    if (editando())
        MainTable->FieldByName(u"razao_social_representante"_s)
            .setValue(BuscaValor(u"korva_fin.representante"_s, u"razao_social"_s, u"codigo_representante"_s, QString(),
                                 MainTable->FieldByName(u"CODIGO_REPRESENTANTE"_s).Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit3Exit()
{
    // The edit's text decides whether to look up, while the key itself comes from the field. A
    // blank edit causes no query.
    if (editando() && !DBEdit3->text().trimmed().isEmpty())
        MainTable->FieldByName(u"descricao_empenho"_s)
            .setValue(BuscaValor(u"KORVA_GER.EMPENHO"_s, u"descricao"_s, u"codigo_empenho"_s, QString(),
                                 MainTable->FieldByName(u"CODIGO_EMPENHO"_s).Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit()
{
    if (editando() && !DBEdit8->text().trimmed().isEmpty())
        MainTable->FieldByName(u"DESCRICAO_ESPECIE_COBRANCA"_s)
            .setValue(BuscaValor(u"korva_fin.especie_cobranca"_s, u"descricao"_s, u"id_especie_cobranca"_s, QString(),
                                 MainTable->FieldByName(u"ID_ESPECIE_COBRANCA"_s).Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit()
{
    // The label is cleared without a query only if the edit is blank and the field is null. If the
    // edit is still blank but the field already holds, say, 33, the lookup goes ahead with 33.
    if (DBEdit27->text().trimmed().isEmpty() && MainTable->FieldByName(u"CODIGO_BANCO"_s).IsNull()) {
        Label36->clear();
        return;
    }
    Label36->setText(BuscaValor(u"korva_fin.banco"_s, u"Nome"_s, u"codigo_banco"_s, QString(),
                                MainTable->FieldByName(u"CODIGO_BANCO"_s).Value())
                         .toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit()
{
    const QVariant indice = MainTable->FieldByName(u"CODIGO_INDICE"_s).Value();
    if (editando())
        MainTable->FieldByName(u"DESCRICAO_INDICE"_s)
            .setValue(BuscaValor(u"korva_fin.indice"_s, u"descricao"_s, u"codigo_indice"_s, QString(), indice));
    // The currency's mask sets how the amounts are displayed and changes no stored value, so it is
    // applied outside editing too, unlike the description above.
    const QString mascara =
        BuscaValor(u"korva_fin.indice"_s, u"mascara"_s, u"codigo_indice"_s, QString(), indice).toString();
    for (const char* campo : {"VALOR", "MULTA", "DESPESAS"})
        MainTable->FieldByName(QLatin1String(campo)).DisplayFormat = mascara;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::AdrockDBDateTimeEdit2Exit()
{
    // Only a new title gets its due date from the original one; on a saved title being modified,
    // leaving this edit changes nothing.
    if (!MainTable || MainTable->State() != dsInsert)
        return;
    // On each exit the copy replaces what the due date held: an original date of 10 March makes
    // the due date 10 March. The due date is then locked until the next DetailShow, and entry
    // continues at the currency.
    MainTable->FieldByName(u"DATA_VENCIMENTO"_s).setValue(MainTable->FieldByName(u"DATA_VENCIMENTO_ORIGINAL"_s).Value());
    AdrockDBDateTimeEdit3->setEnabled(false);
    DBEdit13->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit7Enter()
{
    // Undoes the lock set by DBDateEdit4Enter. A disabled edit cannot take the focus, so the date
    // cannot unlock itself; going back to the discount is the way to reach it again.
    DBDateEdit4->setEnabled(true);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit4Enter()
{
    // With a discount of 5 the method stops here and the date can be typed. With 0 the date has no
    // meaning, so it is emptied and skipped.
    if (!editando() || MainTable->FieldByName(u"DESCONTO"_s).AsFloat() != 0)
        return;
    MainTable->FieldByName(u"DATA_DESCONTO"_s).Clear();
    // The focus moves on before the date is disabled. Disabling the focused edit first would leave
    // Qt to pick the next widget.
    DBEdit9->setFocus();
    DBDateEdit4->setEnabled(false);
}

// ---- searches ----

void TF_Recebimento_Titulo_Conversao_Detalhe::abrePesquisa(QWidget* controle, const QString& sql, int resultado,
                                                       bool palavras, const char* campo,
                                                       void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)(),
                                                       const QVariantMap& parametros)
{
    // A null controle leaves the focus where it is, as b_representanteClick does.
    if (controle)
        controle->setFocus();
    // Runs the search and waits for its result, so the binder can hold parametros by reference. An
    // empty map binds nothing.
    const QVariant escolhido = EscolhePesquisaGlobal(this, sql, palavras, resultado, [&parametros](Query& q) {
        for (auto it = parametros.begin(); it != parametros.end(); ++it)
            q.ParamByName(it.key()).setValue(it.value());
    });
    // A null result means nothing was chosen; the record is left as it was and is not put into
    // edit state.
    if (escolhido.isNull() || !MainTable)
        return;
    // A search may be opened while the record is only being browsed, and the chosen value could
    // not be stored in that state.
    if (!editando())
        MainTable->Edit();
    // The field is set first because the exit rule reads its key from there. The rule is then
    // called directly, as changing a field moves no focus and would not trigger it.
    MainTable->FieldByName(QLatin1String(campo)).setValue(escolhido);
    (this->*saida)();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_LocalClick()
{
    abrePesquisa(DBEdit11, s(kEmpresas), 2, true, "CODIGO_EMPRESA_LOCAL", &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_empresaClick()
{
    abrePesquisa(DBEdit30, s(kEmpresas), 2, true, "CODIGO_EMPRESA", &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick()
{
    abrePesquisa(DBEdit12, s(kEspecies), 2, false, "CODIGO_ESPECIE", &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_representanteClick()
{
    abrePesquisa(nullptr, s(kRepresentantes), 2, true, "CODIGO_REPRESENTANTE",
             &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_empenhoClick()
{
    // With the setting at 1, %1 becomes the chart-of-accounts filter and the list depends on the
    // company now in the record; otherwise %1 becomes empty. The parameter is added only in the
    // first case, because without the filter the SQL has no :codigo_empresa to bind.
    const bool unificado = plano_contas_unificado == 1;
    QVariantMap parametros;
    if (unificado)
        parametros.insert(u"codigo_empresa"_s, MainTable->FieldByName(u"CODIGO_EMPRESA"_s).Value());
    abrePesquisa(DBEdit3, s(kEmpenhos).arg(unificado ? s(kEmpenhosDoPlano) : QString()), 2, true, "CODIGO_EMPENHO",
             &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit3Exit, parametros);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_Especie_CobrancaClick()
{
    // Column 1 is the code in this list; asking for 2, as the other searches do, would put the
    // description into ID_ESPECIE_COBRANCA.
    abrePesquisa(DBEdit8, s(kEspeciesCobranca), 1, true, "ID_ESPECIE_COBRANCA",
             &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_bancoClick()
{
    abrePesquisa(DBEdit27, s(kBancos), 2, true, "CODIGO_BANCO", &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_indiceClick()
{
    // The exit rule also applies the chosen currency's mask, so the amounts change their display
    // at once, without the edit being left.
    abrePesquisa(DBEdit13, s(kIndices), 2, false, "CODIGO_INDICE", &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit);
}
