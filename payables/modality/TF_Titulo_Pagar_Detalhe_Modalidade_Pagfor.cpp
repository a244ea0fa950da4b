// The Bradesco PAGFOR tab of the payment modality window: eight launch forms on five sheets (credit,
// DOC/TED, another party's boleto, cheque or payment order, DDA title tracking).

#include "payables/PesquisaSql.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/routines/Consultas.h"
#include "framework/text/BarCode.h"
#include "host/LibraryGlobals.h"
#include "payables/banks/SaidaCampo.h"
#include "payables/banks/TF_Banco.h"
#include "payables/modality/ModalidadeControles.h"
#include "platform/core/Errors.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/CtrlGrid.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBTimeEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TeclaF3.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

using namespace modalidade_ui;

namespace {

/// The launch forms by combo position: caption and the code written to MODALIDADE_PAGAMENTO.
struct FormaPagfor
{
    // UTF-8 text with accents, turned into a QString by s() when the combo is filled.
    const char* legenda;
    const char* codigo;
};
// The order matters: the combo is filled from this table and DBComboBox1Change uses the chosen
// position as an index into it. It is not numeric, since position 6 is "31" and position 7 is
// "30".
constexpr FormaPagfor kFormasPagfor[] = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

// As in the type search below, the code is the second column, which is the one the local pesquisa
// asks for.
constexpr auto kSqlPesquisaBanco = "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO "
                                   "WHERE NOME LIKE :WordSearch ORDER BY NOME";
constexpr auto kSqlPesquisaTipoCodBar =
    "SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\" FROM KORVA_FIN.TIPO_CODBAR "
    "WHERE CODIGO_BANCO = :CODIGO_BANCO AND descricao LIKE :WordSearch ORDER BY descricao";
// Matches type and bank together, so a type left over from another bank finds no description.
constexpr auto kSqlDescricaoTipoCodBar = "SELECT /*PRG #6018 */ descricao FROM KORVA_FIN.TIPO_CODBAR "
                                         "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND CODIGO_BANCO = :CODIGO_BANCO";

// Result 2 and the word search are fixed here, so a new statement passed to it needs its code in
// the second column and a :WordSearch parameter.
QVariant pesquisa(QWidget* dono, const char* sql, const QVariantMap& parametros = {})
{
    return PesquisaSql(dono, QString::fromUtf8(sql), 2, true, parametros);
}

// Database errors pass through to the callers, and each of them catches them to keep what was
// shown.
QVariant nomeBanco(const Field& codigo)
{
    return BuscaValor(QStringLiteral("KORVA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), {},
                      codigo.Value());
}

// The same handlers serve sheets that may be hidden or disabled, so the focus moves only to a
// control that can take it; a null pointer is accepted.
void foca(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

/// F3 in campo clicks botao (when enabled).
void f3(QWidget* campo, SpeedButton* botao)
{
    auto* acao = TeclaF3(campo);
    QObject::connect(acao, &QAction::triggered, botao, [botao] {
        // Tested when the key is pressed, not when it is wired, so a button disabled later stops
        // F3 too.
        if (botao->isEnabled())
            botao->Click();
    });
}

/// Runs saida when the focus leaves a radio group for a control outside it.
class SaidaGrupo : public QObject
{
public:
    SaidaGrupo(RadioGroupBase* grupo, std::function<void()> saida) : QObject(grupo), m_grupo(grupo), m_saida(std::move(saida))
    {
        // The focus sits on the buttons inside the group, not on the group, so each child is
        // watched. Children added after this point are not, so the group must already have its
        // items.
        for (QWidget* w : grupo->findChildren<QWidget*>())
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A group that is being hidden also loses the focus, and that does not count as leaving
        // it.
        if (e->type() == QEvent::FocusOut && m_grupo->isVisible()) {
            // Qt has already set the new focus widget when FocusOut arrives. Moving from one
            // option to another finds a child of the group and runs nothing; no widget at all, as
            // when the window loses activation, counts as leaving.
            QWidget* nova = QApplication::focusWidget();
            if (!nova || !m_grupo->isAncestorOf(nova))
                guarded(m_saida)();
        }
        // The event is only observed and still has to reach the button.
        return false;
    }

private:
    RadioGroupBase* m_grupo;
    std::function<void()> m_saida;
};

/// The combo takes no keys: the launch form is chosen with the mouse.
class SemTeclas : public QObject
{
public:
    using QObject::QObject;

protected:
    // Key releases are dropped along with presses, so the combo sees neither half of a keystroke.
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    }
};

} // namespace

// Builds the head first, then the five sheets, and wires the handlers last. Several sheets bind
// the same fields, such as the supplier's bank and branch, so a value typed on one sheet shows on
// the others and is kept when the launch form changes.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaBradesco()
{
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(TabBradesco);

    // Head: launch form, favoured party and amount.
    Panel7 = new Panel;
    auto* cab = new QGridLayout(Panel7);
    cab->setContentsMargins(4, 4, 4, 4);
    DBComboBox1 = new DBComboBox;
    QStringList legendas;
    for (const FormaPagfor& f : kFormasPagfor)
        legendas << s(f.legenda);
    // Filled from kFormasPagfor so that positions in the list and in the table agree.
    DBComboBox1->setItems(legendas);
    DBComboBox1->setDataSource(ds);
    // The bound field holds the caption. The code goes to MODALIDADE_PAGAMENTO separately, in
    // DBComboBox1Change.
    DBComboBox1->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    // The combo is the filter's parent and deletes it.
    DBComboBox1->installEventFilter(new SemTeclas(DBComboBox1));
    // activated is emitted for a choice by the user and not when code sets the index, so showing
    // another row does not rewrite its payment code.
    connect(DBComboBox1, &QComboBox::activated, this, guarded([this] { DBComboBox1Change(); }));
    DBEdit32 = novoDBEdit(ds, "RAZAO_SOCIAL_FAVORECIDO", 360);
    DBEdit32->setValidator(new CharCaseValidator(CharCaseValidator::Upper, DBEdit32));
    DBEdit33 = novoDBEdit(ds, "CNPJ_CPF_FAVORECIDO", 150);
    DBEdit1 = novoDBEdit(ds, "VALOR", 110);
    AdrockDBRadioGroup2 = grupoDe(ds, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {s("Física"), s("Jurídica")},
                                  {QStringLiteral("F"), QStringLiteral("J")}, 2);
    cab->addWidget(rotulo("Modalidade"), 0, 0);
    cab->addWidget(linha({DBComboBox1, rotulo("Valor"), DBEdit1}), 0, 1);
    cab->addWidget(rotulo("Favorecido"), 1, 0);
    cab->addWidget(linha({DBEdit32}), 1, 1);
    cab->addWidget(rotulo("CNPJ/CPF"), 2, 0);
    cab->addWidget(linha({DBEdit33, AdrockDBRadioGroup2}), 2, 1);
    l->addWidget(Panel7);

    PageControl2 = new PageControl;
    TabSheet_cc = PageControl2->addPage(s("Crédito em Conta Corrente"));
    TabSheet_doc = PageControl2->addPage(s("DOC - Documento de Ordem de Crédito"));
    TabSheet_terceiro = PageControl2->addPage(s("Título de Terceiro"));
    TabSheet_ChequeOp = PageControl2->addPage(QStringLiteral("Cheque OP"));
    TabDDA = PageControl2->addPage(s("Rastreamento de Títulos (DDA)"));
    // Captions and stored codes are paired by position, and both lists serve the credit and the
    // DDA sheet, so an entry must be added to both.
    const QStringList tiposDocumento = {s("01- Nota Fiscal / Fatura"), QStringLiteral("02 - Fatura"),
                                        QStringLiteral("03 - Nota Fiscal"), QStringLiteral("04 - Duplicata"),
                                        QStringLiteral("05 - Outros")};
    const QStringList codigosDocumento = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                          QStringLiteral("04"), QStringLiteral("05")};
    // These two sheets store the account type with one digit. The DOC sheet stores two digits in
    // the same field, which AdrockRadioGroup3Exit reconciles.
    const QStringList tiposConta = {QStringLiteral("1 - Conta Corrente"), s("2 - Poupança")};
    const QStringList codigosConta = {QStringLiteral("1"), QStringLiteral("2")};

    // Credit in account.
    auto* cc = coluna(TabSheet_cc);
    DBEdit19 = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    // The qualifier is needed: the plain name would also find the local pesquisa, which opens a
    // search instead of making a button.
    SpeedButton29 = modalidade_ui::pesquisa("Pesquisa Banco");
    DBText1 = novoDBText(ds, "BANCO_CREDITO", 260);
    DBEdit22 = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
    DBEdit24 = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    DBEdit23 = novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
    DBEdit25 = novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30);
    AdrockDBRadioGroup3 = grupoDe(ds, "Tipo Conta", "TIPO_CONTA", tiposConta, codigosConta, 2);
    Label45 = rotulo("Tipo de Documento");
    rgTipoDocumento = grupoDe(ds, "", "TIPO_DOCUMENTO", tiposDocumento, codigosDocumento, 5);
    lblHoraConsultaSaldo = rotulo("Hora Consulta Saldo");
    edHoraConsultaSaldo = new DBTimeEdit;
    edHoraConsultaSaldo->setDataSource(ds);
    edHoraConsultaSaldo->setDataField(QStringLiteral("HORA_CONSULTA_SALDO"));
    cc->addWidget(linha({rotulo("Banco"), DBEdit19, SpeedButton29, DBText1}));
    cc->addWidget(linha({rotulo("Agência"), DBEdit22, DBEdit24, rotulo("Conta Corrente"), DBEdit23, DBEdit25}));
    cc->addWidget(linha({AdrockDBRadioGroup3, lblHoraConsultaSaldo, edHoraConsultaSaldo}));
    cc->addWidget(Label45);
    cc->addWidget(rgTipoDocumento);
    cc->addStretch(1);

    // DOC and TED.
    auto* doc = coluna(TabSheet_doc);
    DBEdit26 = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    SpeedButton3 = modalidade_ui::pesquisa("Pesquisa Banco");
    DBEdit27 = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
    DBEdit29 = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    DBEdit28 = novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
    DBEdit30 = novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30);
    // The C or D choice is stored in CAMPO_LIVRE, a field the DDA sheet also edits as free text.
    // AdrockRadioGroup2Click depends on D being item 1.
    rgTipoDocTed = grupoDe(ds, "Tipo DOC/TED", "CAMPO_LIVRE", {QStringLiteral("C (Outra Titularidade)"),
                                                               QStringLiteral("D (Mesma Titularidade)")},
                           {QStringLiteral("C"), QStringLiteral("D")}, 2);
    // The full list of purposes, for type C. The codes run from 1 to 14 and then jump to 99, so an
    // item's position does not give its code.
    rgFinalidadeDoc = grupoDe(
        ds, "Finalidade", "FINALIDADE_DOC",
        {s("Crédito em Conta Corrente"), s("Pagamento de Aluguel/Condomínio"), s("Pagamento de Duplicata/Títulos"),
         s("Pagamento de Dividendos"), s("Pagamento de Mensalidade Escolar"), s("Pagamento de Salários"),
         s("Pagamento a Fornecedores"), s("Operações de Câmbios/Fundos/Bolsa de Valores"),
         s("Repasse de Arrecadação/Pagamento de Tributos"), s("Transferência Internacional em Real"),
         s("DOC para Poupança"), s("DOC para Depósito Judicial"), s("Pensão Alimentícia"),
         s("Restituição de Imposto de Renda"), s("Outros")},
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"}, 3);
    // A short list on the same field, with the two purposes offered for type D. The two groups
    // take turns on screen, and both use the codes "1" and "12" with the same meaning.
    AdrockRadioGroup4 = grupoDe(ds, "Finalidade", "FINALIDADE_DOC",
                                {s("Crédito em Conta Corrente"), s("DOC para Depósito Judicial")},
                                {QStringLiteral("1"), QStringLiteral("12")}, 2);
    // In these codes the first digit separates individual (0) from joint (1) accounts and the
    // second gives the kind: "02" is individual savings, "12" joint savings.
    AdrockDBRadioGroup1 = grupoDe(ds, "Tipo Conta", "TIPO_CONTA",
                                  {s("Conta Corrente Individual"), s("Poupança Individual"),
                                   s("Depósito Judicial Individual"), s("Conta Corrente Conjunta"),
                                   s("Poupança Conjunta"), s("Depósito Judicial Conjunta")},
                                  {"01", "02", "03", "11", "12", "13"}, 3);
    Label2 = rotulo("Hora Consulta Saldo");
    AdrockDBDateTimeEdit4 = new DBTimeEdit;
    AdrockDBDateTimeEdit4->setDataSource(ds);
    AdrockDBDateTimeEdit4->setDataField(QStringLiteral("HORA_CONSULTA_SALDO"));
    doc->addWidget(linha({rotulo("Banco"), DBEdit26, SpeedButton3, rotulo("Agência"), DBEdit27, DBEdit29,
                          rotulo("Conta Corrente"), DBEdit28, DBEdit30}));
    doc->addWidget(linha({rgTipoDocTed, Label2, AdrockDBDateTimeEdit4}));
    doc->addWidget(rgFinalidadeDoc);
    doc->addWidget(AdrockRadioGroup4);
    doc->addWidget(AdrockDBRadioGroup1);
    doc->addStretch(1);

    // Another party's boleto.
    auto* terc = coluna(TabSheet_terceiro);
    edBanco = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    B_Banco_Pagfor = modalidade_ui::pesquisa("Pesquisa Banco");
    SpeedButton5 = new SpeedButton(QStringLiteral("+"));
    SpeedButton5->setFixedSize(24, 24);
    SpeedButton5->setHint(s("Cadastrar Bancos"));
    // A plain label that is not bound to the row, so edBancoExit has to fill it each time.
    lbbanco = new QLabel;
    lbbanco->setMinimumWidth(260);
    rg_Linha_Barra = grupoLeiaute();
    rg_Linha_Barra->setTitle(QStringLiteral(" Tipo Lay-Out "));
    lb_Linha_Barra = rotulo("Código de Barra");
    // Not bound to a field: the text is checked on exit and then split into the boleto fields, not
    // stored as typed.
    ed_Codigo_Barra = new QLineEdit;
    // Sized for the typable line, the longer of the two forms. The shorter limit of a bar code is
    // checked when the box is left.
    ed_Codigo_Barra->setMaxLength(47);
    ed_Codigo_Barra->setMinimumWidth(380);
    SpeedButton1 = new SpeedButton(QStringLiteral("x"));
    SpeedButton1->setFixedSize(24, 24);
    SpeedButton1->setHint(s("Limpar"));
    dbtTipoCodBar = novoDBEdit(ds, "ID_TIPO_CODBAR", 50);
    psqTipoCodBar = modalidade_ui::pesquisa("Pesquisa Tipo Código de Barra");
    lblTipoCodBar = new QLabel;
    lblTipoCodBar->setMinimumWidth(260);
    DBCtrlGrid1 = new CtrlGrid;
    // Each grid row is one part of the boleto, a description with its value, taken from DS_Grid
    // rather than from the payment row.
    DBCtrlGrid1->setFields(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("VALOR_CAMPO"));
    DBCtrlGrid1->setDataSource(DS_Grid);
    // Editing a part by hand passes its value on through SetaValorCampoBoleto.
    connect(DBCtrlGrid1, &CtrlGrid::ValorEditado, this, guarded([this] { SetaValorCampoBoleto(false); }));
    // The grid joins a list shared by the window, so code that walks the boleto grids reaches this
    // one as well.
    gradesBoleto.push_back(DBCtrlGrid1);
    ComLed1 = new Lamp;
    lblCodBarBrd = rotulo("Leitor CodBar desativado");
    terc->addWidget(linha({rotulo("Banco"), edBanco, B_Banco_Pagfor, SpeedButton5, lbbanco}));
    terc->addWidget(linha({rotulo("Tipo Código Barra"), dbtTipoCodBar, psqTipoCodBar, lblTipoCodBar}));
    terc->addWidget(linha({rg_Linha_Barra, ComLed1, lblCodBarBrd}));
    terc->addWidget(lb_Linha_Barra);
    terc->addWidget(linha({ed_Codigo_Barra, SpeedButton1}));
    terc->addWidget(DBCtrlGrid1, 1);

    // Cheque or payment order.
    auto* op = coluna(TabSheet_ChequeOp);
    // Belongs to the cheque form: AplicaFolhaPagfor empties it when the row becomes a plain
    // account credit.
    edInstrucao = novoDBEdit(ds, "INSTRUCAO", 300);
    DBEdit18 = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
    DBEdit21 = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    cxDBTimeEdit1 = new DBTimeEdit;
    cxDBTimeEdit1->setDataSource(ds);
    // The same time field as on the credit and DOC sheets, so the hour typed there appears here.
    cxDBTimeEdit1->setDataField(QStringLiteral("HORA_CONSULTA_SALDO"));
    op->addWidget(linha({rotulo("Instrução"), edInstrucao}));
    op->addWidget(linha({rotulo("Agência"), DBEdit18, DBEdit21, rotulo("Hora"), cxDBTimeEdit1}));
    op->addStretch(1);

    // DDA title tracking.
    auto* dda = coluna(TabDDA);
    DBEdit115 = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
    SpeedButton4 = modalidade_ui::pesquisa("Pesquisa Banco");
    DBText19 = novoDBText(ds, "BANCO_CREDITO", 260);
    DBEdit116 = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
    DBEdit117 = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    DBEdit118 = novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
    DBEdit119 = novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30);
    cxDBRadioGroup10 = grupoDe(ds, "Tipo Conta", "TIPO_CONTA", tiposConta, codigosConta, 2);
    cxDBRadioGroup18 = grupoDe(ds, "Tipo de Documento", "TIPO_DOCUMENTO", tiposDocumento, codigosDocumento, 5);
    DBEdit120 = novoDBEdit(ds, "CODIGO_RASTREAMENTO", 200);
    // Holds the title details that mostraDetalheDda hides when there is no bank or the bank is
    // 237.
    Panel14 = new Panel;
    auto* p14 = new QHBoxLayout(Panel14);
    p14->setContentsMargins(0, 0, 0, 0);
    // Caption, field and maximum length of each detail; the length also sets the width of the
    // edit.
    const std::pair<const char*, std::pair<const char*, int>> detalhe[] = {
        {"Moeda", {"MOEDA", 1}},
        {"Campo Livre", {"CAMPO_LIVRE", 25}},
        {"DV", {"DIGITO_CODIGO_BARRA", 1}},
        {"Reconhecimento", {"RECONHECIMENTO_DIVIDA", 2}},
        {"Motivo", {"CODIGO_MOTIVO_ALEGACAO", 4}}};
    for (const auto& [legenda, campoTamanho] : detalhe) {
        // Ten pixels per character plus a margin of 14: one character gives 24, four give 54 and
        // twenty-five give 264.
        DBEdit* e = novoDBEdit(ds, campoTamanho.first, 14 + 10 * campoTamanho.second);
        e->setMaxLength(campoTamanho.second);
        p14->addWidget(rotulo(legenda));
        p14->addWidget(e);
    }
    p14->addStretch(1);
    dda->addWidget(linha({rotulo("Banco"), DBEdit115, SpeedButton4, DBText19}));
    dda->addWidget(linha({rotulo("Agência"), DBEdit116, DBEdit117, rotulo("Conta Corrente"), DBEdit118, DBEdit119}));
    dda->addWidget(linha({cxDBRadioGroup10, rotulo("Rastreamento"), DBEdit120}));
    dda->addWidget(cxDBRadioGroup18);
    dda->addWidget(Panel14);
    dda->addStretch(1);
    l->addWidget(PageControl2, 1);

    // Comes last because the wiring dereferences controls from every sheet.
    ligaBradesco();
}

// Connects exits, clicks and F3 keys once all controls exist. Handlers that read or write the row
// pass through ativo, while those that look only at the controls may skip it.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBradesco()
{
    // Wraps a method so that it runs only while the dataset is open. A focus change during closing
    // would otherwise reach for fields of a closed row.
    const auto ativo = [this](void (TF_Titulo_Pagar_Detalhe_Modalidade::*h)()) {
        return [this, h] {
            if (MainTable && MainTable->Active())
                (this->*h)();
        };
    };
    LigaSaida(*this, DBEdit19, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit));
    LigaSaida(*this, DBEdit115, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit115Exit));
    LigaSaida(*this, edBanco, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit));
    LigaSaida(*this, dbtTipoCodBar, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::dbtTipoCodBarExit));
    LigaSaida(*this, AdrockDBDateTimeEdit4, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit));
    LigaSaida(*this, ed_Codigo_Barra, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::ed_Codigo_BarraExit));
    // SaidaGrupo applies guarded by itself, so the handler is passed without it, unlike the clicks
    // below.
    new SaidaGrupo(rgTipoDocTed, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit));
    new SaidaGrupo(rgFinalidadeDoc, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit));
    new SaidaGrupo(cxDBRadioGroup10, ativo(&TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit));
    // Each search button is paired with its handler here; the "+" button uses the window's shared
    // SpeedButton7Click.
    const std::pair<SpeedButton*, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> cliques[] = {
        {SpeedButton29, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton29Click},
        {SpeedButton3, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton3Click},
        {SpeedButton4, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton4Click},
        {B_Banco_Pagfor, &TF_Titulo_Pagar_Detalhe_Modalidade::B_Banco_PagforClick},
        {psqTipoCodBar, &TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoCodBarClick},
        {SpeedButton5, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click},
        {SpeedButton1, &TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton1Click}};
    for (const auto& [botao, clique] : cliques)
        connect(botao, &SpeedButton::clicked, this, guarded(ativo(clique)));
    f3(DBEdit19, SpeedButton29);
    f3(DBEdit26, SpeedButton3);
    f3(DBEdit115, SpeedButton4);
    f3(edBanco, B_Banco_Pagfor);
    f3(dbtTipoCodBar, psqTipoCodBar);
    // This handler looks only at the selected item and sets visibility, so it needs no open
    // dataset.
    connect(rgTipoDocTed, &RadioGroupBase::itemClicked, this, guarded([this](int) { AdrockRadioGroup2Click(); }));
    // Here the handler reads the supplier's bank from the row, so a click with the dataset closed
    // is ignored.
    connect(rg_Linha_Barra, &RadioGroupBase::itemClicked, this, guarded([this](int) {
                if (MainTable && MainTable->Active())
                    rg_Linha_BarraClick();
            }));
}

// --- launch form -------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change()
{
    const int posicao = DBComboBox1->currentIndex();
    // No selection gives -1, which must not be used as an index into the table.
    if (posicao < 0 || posicao >= int(std::size(kFormasPagfor)))
        return;
    const QString codigo = QString::fromLatin1(kFormasPagfor[posicao].codigo);
    // Written before the sheet is applied, so handlers that read the payment code from the row
    // already see the new form.
    campo(MainTable, "MODALIDADE_PAGAMENTO").setAsString(codigo);
    // The true marks a choice made by the user, which allows defaults that must not be applied
    // when a stored row is merely shown.
    AplicaFolhaPagfor(codigo, true);
}

// Shows the sheet for the code already in the row. Passing false keeps the TED CIP default from
// being written and leaves the DDA sheet to the combo.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFolhaBradesco()
{
    AplicaFolhaPagfor(campo(MainTable, "MODALIDADE_PAGAMENTO").AsString(), false);
}

// Shows the sheet of a launch form, sets its controls and fills defaults on new rows. Several
// forms share a sheet and all share the amount box, so a branch must also undo what another may
// have set; a code that matches no branch leaves the sheets as they are.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFolhaPagfor(const QString& mod, bool pelaCombo)
{
    PageControl2->setVisible(true);
    // Defaults are written on a row being inserted, so opening a saved payment does not alter its
    // document type.
    const bool novo = MainTable->State() == dsInsert;
    // The label and the time edit are shown and hidden together, for the two forms that share the
    // credit sheet.
    auto horaCc = [this](bool v) {
        lblHoraConsultaSaldo->setVisible(v);
        edHoraConsultaSaldo->setVisible(v);
    };
    // DOC, TED CIP and TED STR share one sheet and differ in three things: caption, whether the
    // amount may be typed, and whether the hour is shown.
    auto folhaDoc = [&](const QString& legenda, bool valorSoLeitura, bool hora) {
        mostraSo(PageControl2, TabSheet_doc);
        TabSheet_doc->setCaption(legenda);
        rgTipoDocTed->setEnabled(true);
        // Called directly because no click happened: it picks the purpose group that suits the C
        // or D already selected.
        AdrockRadioGroup2Click();
        rgFinalidadeDoc->setEnabled(true);
        AdrockRadioGroup4->setEnabled(true);
        DBEdit1->setReadOnly(valorSoLeitura);
        Label2->setVisible(hora);
        AdrockDBDateTimeEdit4->setVisible(hora);
    };
    if (mod == u"01") {
        mostraSo(PageControl2, TabSheet_cc);
        TabSheet_cc->setCaption(s("Crédito em Conta Corrente"));
        // The instruction belongs to the cheque form, so it must not stay behind on an account
        // credit. The box is emptied in any state, the field only while the row can be written.
        edInstrucao->clear();
        if (emEdicao(MainTable))
            campo(MainTable, "INSTRUCAO").Clear();
        Label45->setVisible(true);
        rgTipoDocumento->setVisible(true);
        DBEdit1->setReadOnly(false);
        horaCc(false);
        // "05" is the "Outros" item of the document type group. It replaces whatever a new row
        // held, even if another form had set it.
        if (novo)
            campo(MainTable, "TIPO_DOCUMENTO").setAsString(QStringLiteral("05"));
    } else if (mod == u"02") {
        mostraSo(PageControl2, TabSheet_ChequeOp);
        // The amount is locked for the cheque, TED CIP and boleto forms and open for the two
        // credits, DOC and TED STR.
        DBEdit1->setReadOnly(true);
    } else if (mod == u"03") {
        folhaDoc(s("DOC - Documento de Ordem de Crédito"), false, false);
    } else if (mod == u"05") {
        mostraSo(PageControl2, TabSheet_cc);
        TabSheet_cc->setCaption(s("Crédito em Conta Corrente Real Time"));
        // The real-time credit reuses the credit sheet, but shows the hour in place of the
        // document type.
        Label45->setVisible(false);
        rgTipoDocumento->setVisible(false);
        DBEdit1->setReadOnly(false);
        horaCc(true);
    } else if (mod == u"07") {
        folhaDoc(QStringLiteral("TED CIP"), true, true);
        // C is suggested only when the user picks TED CIP on a new row, so a stored D is not
        // replaced when the row is displayed.
        if (pelaCombo && novo)
            campo(MainTable, "CAMPO_LIVRE").setAsString(QStringLiteral("C"));
    } else if (mod == u"08") {
        folhaDoc(QStringLiteral("TED STR"), false, true);
    } else if (mod == u"31") {
        mostraSo(PageControl2, TabSheet_terceiro);
        // Without a bank edBancoExit would end in a warning and Abort(), which would interrupt the
        // change of sheet before the amount is locked.
        if (campo(MainTable, "CODIGO_BANCO_FORNECEDOR").AsFloat() > 0)
            edBancoExit();
        DBEdit1->setReadOnly(true);
    } else if (mod == u"30" && pelaCombo) {
        mostraSo(PageControl2, TabDDA);
        TabDDA->setCaption(s("Rastreamento de Titulos (DDA)"));
        // The detail panel depends on the bank the row already has, so it is set as soon as the
        // sheet appears.
        mostraDetalheDda();
    }
}

// The details are asked for titles of other banks: bank 341 shows the panel, bank 237 or a blank
// one hides it.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraDetalheDda()
{
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    Panel14->setVisible(!banco.AsString().trimmed().isEmpty() && banco.AsInteger() != 237);
}

// --- favoured bank on the credit, DOC and DDA sheets ------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit()
{
    // A failed lookup leaves the old name in the row. A lookup that finds nothing writes null and
    // so removes it.
    try {
        campo(MainTable, "BANCO_CREDITO").setValue(nomeBanco(campo(MainTable, "CODIGO_BANCO_FORNECEDOR")));
    } catch (...) {
    }
}

// Does the same lookup as DBEdit19Exit and then updates the detail panel; if the lookup throws,
// the panel stays as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit115Exit()
{
    try {
        campo(MainTable, "BANCO_CREDITO").setValue(nomeBanco(campo(MainTable, "CODIGO_BANCO_FORNECEDOR")));
        mostraDetalheDda();
    } catch (...) {
    }
}

// Codes 45 and 47 are left out of the lookup, as is an empty bank. DBEdit19 is bound to the field
// the other sheets use, so its text and its handler serve them too.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraBancoFavorecidoPagfor()
{
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    if (mod != u"45" && mod != u"47" && !DBEdit19->text().isEmpty())
        DBEdit19Exit();
}

// Shared by the four bank searches. False means the user chose nothing, so callers skip the
// follow-up and the row keeps its bank.
bool TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaBancoFavorecido(QWidget* edicao)
{
    foca(edicao);
    const QVariant codigo = pesquisa(this, kSqlPesquisaBanco);
    if (codigo.isNull())
        return false;
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setValue(codigo);
    return true;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton29Click()
{
    if (pesquisaBancoFavorecido(DBEdit19))
        DBEdit19Exit();
}

// The DOC sheet shows no bank name of its own, yet the name in the row must follow the new code,
// so the credit sheet's handler is run.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton3Click()
{
    if (pesquisaBancoFavorecido(DBEdit26) && !DBEdit19->text().isEmpty())
        DBEdit19Exit();
}

// Ends in the DDA handler, not in the credit one, because the new bank may also show or hide the
// detail panel.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton4Click()
{
    if (pesquisaBancoFavorecido(DBEdit115))
        DBEdit115Exit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_Banco_PagforClick()
{
    if (pesquisaBancoFavorecido(edBanco))
        edBancoExit();
}

// --- DOC and TED groups ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click()
{
    // Item 1 is D. C or no selection counts as another holder, so the full list of purposes is
    // what appears by default.
    const bool mesmaTitularidade = rgTipoDocTed->ItemIndex() == 1;
    rgFinalidadeDoc->setVisible(!mesmaTitularidade);
    AdrockRadioGroup4->setVisible(mesmaTitularidade);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit()
{
    Field& finalidade = campo(MainTable, "FINALIDADE_DOC");
    // A purpose already chosen is kept, and the focus is then left where the user put it.
    if (!finalidade.IsNull())
        return;
    // "1" is an item of both purpose groups, so the default is visible whichever of them is on
    // screen.
    finalidade.setAsString(QStringLiteral("1"));
    // The focus goes to the group shown for the current type, since the other one is hidden.
    foca(rgFinalidadeDoc->isVisible() ? static_cast<QWidget*>(rgFinalidadeDoc) : AdrockRadioGroup4);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit()
{
    // The credit sheet stores the account type as "1" or "2", the DOC sheet as "01" or "02": the same
    // account keeps its type when the form changes.
    Field& conta = campo(MainTable, "TIPO_CONTA");
    // A null or "1" becomes "01" and "2" becomes "02". Values such as "01" or "13" already have
    // two digits, so they return with neither the field nor the focus changed.
    const QString tipo = conta.AsString();
    if (conta.IsNull() || tipo == u"1")
        conta.setAsString(QStringLiteral("01"));
    else if (tipo == u"2")
        conta.setAsString(QStringLiteral("02"));
    else
        return;
    foca(AdrockDBRadioGroup1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit()
{
    Field& tipo = campo(MainTable, "CAMPO_LIVRE");
    // The DDA sheet can leave free text in this field. Text other than C or D would select no item
    // in the group, so it is replaced by C.
    if (tipo.AsString() != u"C" && tipo.AsString() != u"D")
        tipo.setAsString(QStringLiteral("C"));
    foca(rgTipoDocTed);
}

// --- another party's boleto ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit()
{
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // The label is only a display, so a failed lookup keeps the old text and the code type is
    // still processed.
    try {
        lbbanco->setText(nomeBanco(banco).toString());
    } catch (...) {
    }
    const bool mudou = !edBanco->text().trimmed().isEmpty() && banco.AsFloat() != NovoCodBanco;
    // A type chosen by hand survives while the bank is the same. With NovoCodBanco at 341, code
    // 341 with type 7 goes straight to the description; a new code or a blank type leads to the
    // lookup below.
    if (!mudou && !campo(MainTable, "ID_TIPO_CODBAR").AsString().isEmpty()) {
        dbtTipoCodBarExit();
        return;
    }
    // NovoCodBanco is shared with the CNAB 240 tabs, so it holds the last bank handled by
    // whichever tab was in use.
    NovoCodBanco = banco.AsFloat();
    const double padrao = BuscaTipoCodBarPadrao(banco.AsFloat());
    // 0 means the bank has no standard type, and the current one is then left in place.
    if (padrao > 0)
        campo(MainTable, "ID_TIPO_CODBAR").setAsFloat(padrao);
    dbtTipoCodBarExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbtTipoCodBarExit()
{
    // Neither the description nor the boleto fields can be worked out without the bank, so the
    // handler warns and stops here. Callers that may run with no bank have to test for it first.
    if (campo(MainTable, "CODIGO_BANCO_FORNECEDOR").AsString().isEmpty()) {
        MessageBox(s("Informe o banco do fornecedor/pagamento para continuar!"), s(".:: Advertência ::."),
                   MB_ICONWARNING);
        foca(edBanco);
        Abort();
    }
    // The description is optional: an error keeps the old label and does not prevent the rebuild
    // of the boleto fields.
    try {
        lblTipoCodBar->setText(valorDe(kSqlDescricaoTipoCodBar,
                                       {{QStringLiteral("ID_TIPO_CODBAR"), campo(MainTable, "ID_TIPO_CODBAR").Value()},
                                        {QStringLiteral("CODIGO_BANCO"), campo(MainTable, "CODIGO_BANCO_FORNECEDOR").Value()}})
                                   .toString());
    } catch (...) {
    }
    MontaCamposBoleto();
}

// The list is limited to the types of the supplier's bank. The chosen type then goes through the
// exit handler, so the label and the boleto fields follow it.
void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoCodBarClick()
{
    foca(dbtTipoCodBar);
    const QVariant tipo = pesquisa(this, kSqlPesquisaTipoCodBar,
                                   {{QStringLiteral("CODIGO_BANCO"), campo(MainTable, "CODIGO_BANCO_FORNECEDOR").AsInteger()}});
    if (tipo.isNull())
        return;
    campo(MainTable, "ID_TIPO_CODBAR").setValue(tipo);
    dbtTipoCodBarExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick()
{
    lb_Linha_Barra->setText(rg_Linha_Barra->ItemIndex() == 1 ? s("Linha Digitável") : s("Código de Barra"));
    // With no bank the fields are rebuilt directly, because edBancoExit would end in the
    // missing-bank warning just for changing the layout.
    if (campo(MainTable, "CODIGO_BANCO_FORNECEDOR").IsNull())
        MontaCamposBoleto();
    else
        edBancoExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton1Click()
{
    // Empties the entry box without writing to the row; the new code can be typed or read at once.
    ed_Codigo_Barra->clear();
    foca(ed_Codigo_Barra);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ed_Codigo_BarraExit()
{
    const QString entrada = ed_Codigo_Barra->text();
    // Item 1 is the typable line, and any other state is read as a bar code, in line with the
    // caption set by rg_Linha_BarraClick.
    const bool linhaDigitavel = rg_Linha_Barra->ItemIndex() == 1;
    // The checks belong to the boleto form, code 31. An empty box passes, so the user can leave
    // the sheet without a code.
    if (campo(MainTable, "MODALIDADE_PAGAMENTO").AsString() == u"31" && !entrada.isEmpty()) {
        // A refusal returns the focus and relies on Abort() to leave the handler, so an invalid
        // line is never split.
        auto recusa = [this](const char* mensagem) {
            MessageDlg(s(mensagem), DialogKind::Error, {DialogButton::Ok});
            foca(ed_Codigo_Barra);
            Abort();
        };
        if (linhaDigitavel) {
            if (entrada.size() > 47)
                recusa("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
            if (!ValidaLinhaDigitavel(entrada))
                recusa("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        } else {
            // The box accepts up to 47 characters for the other layout, so an entry of 45 to 47
            // characters gets this far and has to be refused here.
            if (entrada.size() > 44)
                recusa("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
            if (!ValidaCodigoBarras(entrada))
                recusa("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
        }
    }
    // A typable line is split when the box is left, once it has passed the checks. A bar code is
    // not split by this handler.
    if (linhaDigitavel)
        SetarCodBarraBoleto();
}

// --- DDA --------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit()
{
    // The default concerns the document type group, so nothing is written while that group is not
    // on screen.
    if (!cxDBRadioGroup18->isVisible())
        return;
    Field& tipo = campo(MainTable, "TIPO_DOCUMENTO");
    // Only a null type is filled, with "01", the first item of the group, and the focus moves
    // there so the user can change it. A type already stored is kept.
    if (tipo.IsNull()) {
        tipo.setAsString(QStringLiteral("01"));
        foca(cxDBRadioGroup18);
    }
}
