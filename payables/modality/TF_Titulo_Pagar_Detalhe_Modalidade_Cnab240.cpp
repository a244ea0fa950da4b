// The tabs of the CNAB 240 banks (Banco do Brasil, HSBC, Real, Unibanco, Citibank, Itaú, Santander,
// Bradesco CNAB 240) of the payment modality window.

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/Sessao.h"
#include "framework/shell/Workstation.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/banks/TF_Banco.h"
#include "payables/modality/ModalidadeControles.h"
#include "payables/modality/RegrasPix.h"
#include "payables/modality/SeparaCodigoBarras.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/CtrlGrid.h"
#include "platform/ui/CharCaseValidator.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBTimeEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/PackedGridLayout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include <QEvent>
#include <QTabBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <memory>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace modalidade_ui;

// What a member of the family carries beyond the common controls, and its radio groups' value lists.
struct Perfil240
{
    // One radio option: the caption shown and the text written to the field. Values stay text
    // because leading zeros count, as in "018" or "01", and they are converted as Latin-1, so they
    // should hold plain characters only.
    struct Item
    {
        const char* legenda;
        const char* valor;
    };
    using Lista = std::vector<Item>;
    // A null list means the group is not built and the matching pointer in the member is not
    // assigned. The lists are read only while criaMembro240 runs, but they are held by address, so
    // a profile must point at lists that live through that call.
    const Lista* compensacao = nullptr;
    const Lista* tipoConta = nullptr;
    const Lista* finalidadeCredito = nullptr;
    // Adds the branch line to the credit page. Its controls go into window members that exist
    // once, not into the Membro240, so just one bank may set this flag; a second would take over
    // the pointers.
    bool filialCiti = false;
    // Adds the INSS payment code line under the credit page. As with filialCiti, the controls land
    // in single window members, which AplicaFolhaHsbc later shows or hides.
    bool inssHsbc = false;
    const Lista* finalidadeLiquidacao = nullptr;
    bool fgts = false;
    // Doubles as the switch for the whole tax page: without it the page, its rows and
    // linhasTributo are not filled.
    const Lista* contribuinteTributo = nullptr;
    // Must be set whenever contribuinteTributo is, because the tax page dereferences it without a
    // null test.
    const Lista* finalidadeTributo = nullptr;
    // Adds the fee row and the payment code line to the tax page. The keys pnlHonorario and
    // pnlCodigoPagamento exist in linhasTributo only with this flag.
    bool codigoPagamento = false;
    // Gives the revenue code a search button and adds the document type row. Both sets of controls
    // are kept in the Unibanco members of the window, so it suits one bank only.
    bool tipoDocumento = false;
    // Doubles as the switch for the IPVA page.
    const Lista* contribuinteIpva = nullptr;
    // Only read when the IPVA page is built. Null does not drop the instalment; it turns the radio
    // group into a plain edit on the same field, as Santander has it.
    const Lista* parcelasIpva = nullptr;
    bool novoRenavam = false;
    // Creates the page but leaves it empty. The bank's own builder has to fill it after
    // criaMembro240 returns, as criaSantander and criaBradescoCnab240 do.
    bool contasTributos = false;
    // Doubles as the switch for the Pix page.
    const Lista* finalidadePix = nullptr;
    bool pagadorSacador = false;
    // Payment mode codes copied into the member at the end of criaMembro240. They are compared as
    // text, so "081" and "81" would be different codes.
    QStringList modalidadesCodBar;
};

using namespace Qt::StringLiterals;

namespace {

using Lista = Perfil240::Lista;

// The value stored for each caption.
// Taxpayer type as the CNAB 240 files write it (1 CPF, 2 CNPJ) on every tab.
const Lista kContribuinte = {{"CNPJ", "2"}, {"CPF", "1"}, {"NIT / PIS / PASEP", "3"}, {"CEI", "4"},
                             {"NB", "6"},   {"Nº do Título", "7"}, {"DEBCAD", "8"}, {"REFERÊNCIA", "9"}};
// CODIGO_COMPENSACAO has no coding common to the family: TED is stored as "018" with this list and
// as "7" with Unibanco's. A stored value can be read only together with the bank it was entered
// for.
const Lista kCompensacaoDocTed = {{"DOC", "700"}, {"TED", "018"}};
const Lista kCompensacaoUnb = {{"DOC", "5"}, {"TED", "7"}, {"TED Especial", "8"}};
const Lista kCompensacaoSantander = {{"TED CIP", "018"}, {"TED STR", "810"}, {"DOC", "700"}, {"TED CIP ou STR", "888"}};
const Lista kContaHsbc = {{"1 - Conta Corrente", "1"}, {"2 - Poupança", "2"}};
// The captions are the same as HSBC's but the stored text differs: a savings account is "PP" here
// and "2" there, both in TIPO_CONTA. The two lists cannot be merged.
const Lista kContaSantander = {{"1 - Conta Corrente", "CC"}, {"2 - Poupança", "PP"}};
// A third coding of TIPO_CONTA, used on the Pix page. Savings is "03" here, against "2" for HSBC
// and "PP" for Santander.
const Lista kContaPix = {{"Conta Corrente", "01"}, {"Conta Pagamento", "02"}, {"Conta Poupança", "03"}};
// The stored value is not the instalment number: from "Parcela Nº 1" on it is the number plus two,
// so instalment 4 is stored as "6". The DPVAT entry must stay first, because kParcelasReal is cut
// from this list by position.
const Lista kParcelas = {{"Pagamento de DPVAT", "0"}, {"Parcela Única com Desconto", "1"},
                         {"Parcela Única sem Desconto", "2"}, {"Parcela Nº 1", "3"}, {"Parcela Nº 2", "4"},
                         {"Parcela Nº 3", "5"}, {"Parcela Nº 4", "6"}, {"Parcela Nº 5", "7"}, {"Parcela Nº 6", "8"}};
// Copies kParcelas without its first entry, so Banco Real offers eight options instead of nine and
// has no DPVAT. It must be defined after kParcelas in this file, since globals are initialised
// from top to bottom.
const Lista kParcelasReal(kParcelas.begin() + 1, kParcelas.end());
// The order here is only the order on screen; what is stored is the second text of each pair. That
// is why "22" can stand last.
const Lista kFinalidadeBBCredito = {{"Pagamento Fornecedor", "20"},
                                    {"Pagamento Salários", "30"},
                                    {"Pagamento Sinistros Segurados", "50"},
                                    {"Pagamento Despesas Viajante em Trânsito", "60"},
                                    {"Pagamento Autorizado", "70"},
                                    {"Pagamento Credenciados", "75"},
                                    {"Pagto Representantes/Vendedores Autorizados", "80"},
                                    {"Pagamento Benefícios", "90"},
                                    {"Pagamento Diversos", "98"},
                                    {"Pagamento de Contas, Tributos e Impostos", "22"}};
// Shared by several banks: it serves the tax page of Banco do Brasil, Real, Unibanco and
// Santander, and the liquidation page of the first two. A change for one of them changes the
// others.
const Lista kFinalidadeTributos = {{"Consulta de Tributos a pagar", "14"},
                                   {"Pagamento de Contas, Tributos e Impostos", "22"},
                                   {"Pagamento Benefícios", "90"},
                                   {"Pagamentos Diversos", "98"}};
const Lista kFinalidadeRealCredito = {{"Bloqueto Eletrônico", "03"},
                                      {"Pagamento Dividendos", "10"},
                                      {"Consulta de Tributos a pagar", "14"},
                                      {"Pagamento Fornecedor", "20"},
                                      {"Pagamento de Contas, Tributos e Impostos", "22"},
                                      {"Alegação do Sacado", "29"},
                                      {"Pagamento Salários", "30"},
                                      {"Pagamento Sinistros Segurados", "50"},
                                      {"Pagamento Despesas Viajante em Trânsito", "60"},
                                      {"Pagamento Autorizado", "70"},
                                      {"Pagamento Credenciados", "75"},
                                      {"Pagamento Representantes/Vendedores Autorizados", "80"},
                                      {"Pagamento Benefícios", "90"},
                                      {"Pagamentos Diversos", "98"}};
// Close to Banco Real's list but without the salary code "30", which leaves thirteen entries.
// Santander uses it both on the credit page and on the liquidation page.
const Lista kFinalidadeSantander = {{"Bloqueto Eletrônico", "03"},
                                    {"Pagamento Dividendos", "10"},
                                    {"Consulta de Tributos a Pagar", "14"},
                                    {"Pagamento Fornecedor", "20"},
                                    {"Pagamento de Contas, Tributos e Impostos", "22"},
                                    {"Alegação do Sacado", "29"},
                                    {"Pagamento Sinistros Segurados", "50"},
                                    {"Pagamento Despesas Viajante em Trânsito", "60"},
                                    {"Pagamento Autorizado", "70"},
                                    {"Pagamento Credenciados", "75"},
                                    {"Pagamento Representantes/Vendedores", "80"},
                                    {"Pagamento Benefícios", "90"},
                                    {"Pagamentos Diversos", "98"}};
// Unibanco writes one-digit codes to the same FINALIDADE_DOC field in which the other banks keep
// two digits. Here salaries are "1", where Banco do Brasil stores "30".
const Lista kFinalidadeUnbCredito = {{"Pagamento Salários", "1"},      {"Pagamento de Fornecedores", "2"},
                                     {"Pagamento de Terceiros", "3"},  {"Seviços", "4"},
                                     {"Ordem de Pagamento", "7"},      {"Cheque Administrativo", "8"}};
const Lista kFinalidadeHsbc = {{"Pagamento de Dividendos", "10"},
                               {"Pagamento de Fornecedores", "20"},
                               {"Paramento de Tributos de Impostos", "22"},
                               {"Pagamento de Empréstimos", "34"},
                               {"Pagamento de Comissões", "36"},
                               {"Pagamento de Lojistas ", "40"},
                               {"Pagamento Despesas Viajante em Trânsito", "60"},
                               {"Pag. Adiantamento/Acerto despesa de Viagens", "61"},
                               {"Reembolso de Despesas", "62"},
                               {"Reembolso Autorizado", "70"},
                               {"Pagamento de Benefícios (Complementação Aposentaria/Pensão)", "90"},
                               {"Pagamento Assistência Médica/Odontológica", "91"},
                               {"Pagamento PIS/PASEP", "92"},
                               {"Pagamento da Guia da Previdência Social", "95"},
                               {"Pagamento Salário", "30"},
                               {"Pagamento Adiantamento Salário", "31"},
                               {"Pagamento Décimo Terceiro", "32"},
                               {"Pagamento de Férias", "33"},
                               {"Pagamento Aposentadoria/Outras", "39"}};
const Lista kFinalidadeItau = {{"Dividendos", "10"},
                               {"Debêntures ", "15"},
                               {"Fornecedores", "20"},
                               {"Tributos", "22"},
                               {"Salários", "30"},
                               {"Fundos De Investimentos", "40"},
                               {"Sinistros De Seguros", "50"},
                               {"Despesas Viajante Em Trânsito", "60"},
                               {"Representantes Autorizados", "80"},
                               {"Benefícios", "90"},
                               {"Diversos", "98"}};
const Lista kFinalidadeLiquidacaoItauBradesco = {
    {"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}};
const Lista kFinalidadeTributoItauBradesco = {
    {"Pagamento de Tributos", "22"}, {"Pagamento Benefícios", "90"}, {"Pagamentos Diversos", "98"}};
// The numbers overlap with the other banks' lists but mean something else: "10" is an
// international transfer here and dividends for Itaú, HSBC and Santander. Bradesco uses this list
// for both credit and Pix.
const Lista kFinalidadeBradesco = {{" Crédito em Conta", "01"},
                                   {"Pagamento de Aluguel/Condomínio", "02"},
                                   {"Pagamento de Duplicata/Títulos", "03"},
                                   {"Pagamento de Dividendos", "04"},
                                   {"Pagamento de Mensalidade Escolar", "05"},
                                   {"Pagamento de Salários", "06"},
                                   {"Pagamento a Fornecedores", "07"},
                                   {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
                                   {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
                                   {"Transferência Internacional em Real", "10"},
                                   {"DOC para Poupança", "11"},
                                   {"DOC para Depósito Judicial", "12"},
                                   {"Outros", "13"},
                                   {"Pagamento de bolsa auxílio", "16"},
                                   {"Remuneração à cooperado", "17"},
                                   {"Pagamento de honorários", "18"},
                                   {"Pagamento de prebenda (Remuneração a padres e sacerdotes)", "19"}};

const char* const kBarras = "Código de Barra";

// Splits the pairs into two lists filled in the same pass, so position i of the captions always
// belongs to position i of the values. The texts are copied, and nothing keeps the address of the
// source list afterwards.
DBRadioGroup* grupoLista(DataSource* ds, const char* titulo, const char* nomeCampo, const Lista& lista, int colunas)
{
    QStringList itens, valores;
    for (const Perfil240::Item& i : lista) {
        itens << s(i.legenda);
        valores << QString::fromLatin1(i.valor);
    }
    return grupoDe(ds, titulo, nomeCampo, itens, valores, colunas);
}

// Rows of label and control pairs, two pairs a row. Pairs the rules may hide (painel) are packed: a
// hidden one leaves no hole, the pairs after it move up.
class Formulario
{
public:
    // The object is only a builder and may live on the stack: the widget and its grid belong to
    // the destination layout's parent and stay when the Formulario goes out of scope.
    explicit Formulario(QVBoxLayout* destino)
    {
        auto* w = new QWidget;
        m_grade = new QGridLayout(w);
        m_grade->setContentsMargins(0, 0, 0, 0);
        m_grade->setHorizontalSpacing(6);
        m_grade->setVerticalSpacing(4);
        // Columns 0 to 3 hold the two label and control pairs. The empty fifth column takes the
        // spare width, which keeps the pairs together on the left.
        m_grade->setColumnStretch(4, 1);
        destino->addWidget(w);
    }
    // Fills left to right, then down: the first pair takes grid columns 0 and 1, the second 2 and
    // 3, and the third starts the next row.
    Formulario& par(const char* legenda, QWidget* controle)
    {
        // Ends the current block of packed panels. A panel added later opens a new block below
        // this pair; without the reset it would join the old block and appear above it.
        m_paineis = nullptr;
        m_grade->addWidget(rotulo(legenda), m_linha, m_coluna * 2);
        m_grade->addWidget(controle, m_linha, m_coluna * 2 + 1, Qt::AlignLeft);
        if (++m_coluna == 2) {
            m_coluna = 0;
            ++m_linha;
        }
        return *this;
    }
    Formulario& inteira(QWidget* controle)
    {
        m_paineis = nullptr;
        // A row with one pair is left half empty, so the wide control never shares it. On the
        // liquidation page three pairs fill row 0 and half of row 1, and the bar code entry then
        // goes to row 2.
        if (m_coluna) {
            m_coluna = 0;
            ++m_linha;
        }
        m_grade->addWidget(controle, m_linha++, 0, 1, 5);
        return *this;
    }
    /// A pair in a place of its own that can be hidden as one; its label is as wide as the widest one so
    /// the column stays aligned.
    QWidget* painel(const char* legenda, QWidget* controle, QLabel** rotuloCriado = nullptr)
    {
        // Wraps the single pair in a list of one, so that both overloads build and pack their
        // panels in the same way.
        return painel({{legenda, controle}}, rotuloCriado);
    }
    /// Pairs stacked in one place, shown and hidden together; rotuloCriado is the first one's label.
    QWidget* painel(std::initializer_list<std::pair<const char*, QWidget*>> pares, QLabel** rotuloCriado = nullptr)
    {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(m_grade->verticalSpacing());
        for (const auto& [legenda, controle] : pares) {
            auto* h = new QHBoxLayout;
            h->setSpacing(6);
            QLabel* l = rotulo(legenda);
            // Each panel has a layout of its own, so the grid cannot line up the labels across
            // panels. The common minimum width does it; with the initial 0 each label would keep
            // just its own width.
            l->setMinimumWidth(m_largura);
            h->addWidget(l);
            h->addWidget(controle);
            h->addStretch(1);
            v->addLayout(h);
            // Only the first label is handed back, and a null target is the sign that none has
            // been stored yet. The caller must therefore start its pointer at nullptr, or it will
            // keep the old value.
            if (rotuloCriado && !*rotuloCriado)
                *rotuloCriado = l;
        }
        // The packed block is made when the first panel of a run arrives, and the panels that
        // follow join it. The run lasts until par or inteira clears m_paineis.
        if (!m_paineis) {
            auto* bloco = new QWidget;
            m_paineis = new PackedGridLayout(2, bloco);
            m_paineis->setContentsMargins(0, 0, 0, 0);
            m_paineis->setHorizontalSpacing(m_grade->horizontalSpacing());
            m_paineis->setVerticalSpacing(m_grade->verticalSpacing());
            // Leaves a half-filled row of pairs before the block is placed, for the same reason as
            // in inteira: the block spans all five columns.
            if (m_coluna) {
                m_coluna = 0;
                ++m_linha;
            }
            m_grade->addWidget(bloco, m_linha++, 0, 1, 5);
        }
        m_paineis->addWidget(p);
        return p;
    }
    // Applies only to panels built after the call, because the width is read while each label is
    // created.
    void larguraDosRotulos(int largura) { m_largura = largura; }

private:
    QGridLayout* m_grade;
    // Non-null only while the latest addition was a panel; this is what decides between joining a
    // block and opening one.
    PackedGridLayout* m_paineis = nullptr;
    // The next free grid row. Together with m_coluna, which is 0 or 1 and counts pairs rather than
    // grid columns, it marks where the next pair goes.
    int m_linha = 0;
    int m_coluna = 0;
    int m_largura = 0;
};

/// A panel around one control, so the rules can show or hide it as the tab's designer grouped it.
Panel* emPainel(QWidget* controle)
{
    auto* p = new Panel;
    p->setFrameShape(QFrame::NoFrame);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(controle);
    return p;
}

QFont negrito(QFont f)
{
    f.setBold(true);
    return f;
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaMembro240(Membro240& m, const Perfil240& p)
{
    // The caller must already have set the bank and the tab in the member, and the mode combo if
    // it needs its own items or field. The method builds the tab from top to bottom and leaves
    // each control's pointer in the member. Pointers for parts the profile lacks are not assigned,
    // so code running over the whole family must expect them to be unset.
    DataSource* ds = DS_Titulo_Modalidade;
    auto* l = coluna(m.aba);
    l->setSpacing(3);
    // Top panel.
    if (!m.formaLancamento) {
        m.formaLancamento = new DBComboBox;
        m.formaLancamento->setDataSource(ds);
        m.formaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    }
    m.formaLancamento->setMinimumWidth(380);
    DBEdit* valor = novoDBEdit(ds, "VALOR", 110);
    if (m.banco == 341)
        edtValorItau = valor;
    // Kept by name because AplicaFolhaHsbc has to lift the read-only state from this edit.
    if (m.banco == 399)
        DBEditValorHSBC = valor;
    auto* topo = new Panel;
    auto* lt = new QHBoxLayout(topo);
    lt->setContentsMargins(4, 2, 4, 2);
    lt->addWidget(rotulo("Forma de Lançamento"));
    lt->addWidget(m.formaLancamento);
    lt->addSpacing(12);
    lt->addWidget(rotulo("Valor"));
    lt->addWidget(valor);
    lt->addStretch(1);
    l->addWidget(topo);

    // Favoured party (Itaú adds the payer and the drawer).
    auto pessoa = [&](const char* titulo, const char* nome, const char* tipo, const char* cnpj, DBEdit** eNome,
                      DBEdit** eCnpj, Panel** dados) {
        // Builds one line for a person and adds it to the tab at once, so the order of the calls
        // is the order on screen. The last three arguments are optional outputs: null means the
        // caller does not need that control.
        auto* pn = new Panel;
        auto* ln = new QHBoxLayout(pn);
        ln->setContentsMargins(4, 0, 4, 0);
        DBEdit* n = novoDBEdit(ds, nome, 330);
        DBEdit* c = novoDBEdit(ds, cnpj, 140);
        // The person type and the document sit in an inner panel, so they can be shown or hidden
        // while the name beside them stays.
        auto* pd = new Panel;
        auto* ld = new QHBoxLayout(pd);
        ld->setContentsMargins(0, 0, 0, 0);
        ld->addWidget(grupoDe(ds, "", tipo, {s("Física "), s("Jurídica")}, {QStringLiteral("F"), QStringLiteral("J")}, 2));
        ld->addWidget(rotulo("CNPJ/CPF"));
        ld->addWidget(c);
        auto* lb = rotulo(titulo);
        lb->setMinimumWidth(70);
        ln->addWidget(lb);
        ln->addWidget(n);
        ln->addWidget(pd);
        ln->addStretch(1);
        if (eNome)
            *eNome = n;
        if (eCnpj)
            *eCnpj = c;
        if (dados)
            *dados = pd;
        l->addWidget(pn);
        return pn;
    };
    m.pnlFavorecido = pessoa("Favorecido", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO",
                             &m.nomeFavorecido, &m.cnpjFavorecido, &m.pnlDadosFavorecido);
    // Only the outer panels are kept for these two, so each line can be handled just as a whole;
    // the edits are reached through their data fields.
    if (p.pagadorSacador) {
        pnlPagadorItau = pessoa("Pagador", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", nullptr,
                                nullptr, nullptr);
        pnlSacadorItau = pessoa("Sacador", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", nullptr,
                                nullptr, nullptr);
    }

    m.paginas = new PageControl;
    m.paginas->tabBar()->setFont(negrito(m.paginas->tabBar()->font()));

    // Credit in account.
    m.credito = m.paginas->addPage(s("Crédito em Conta Corrente"));
    {
        auto* c = coluna(m.credito);
        // The liquidation page has a second edit on this same field. Both work on one value of the
        // record, so a bank changed on one page is changed on the other too.
        m.bancoFavorecido = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
        m.psqBancoFavorecido = pesquisa("Pesquisa Banco");
        m.nomeBancoFavorecido = novoDBText(ds, "BANCO_CREDITO", 280);
        m.agencia = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
        m.digitoAgencia = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
        m.conta = novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
        m.digitoConta = novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30);
        Formulario f(c);
        f.par("Banco do Fornecedor", linha({m.bancoFavorecido, m.psqBancoFavorecido, m.nomeBancoFavorecido}));
        // The labels are kept in the member beside their edits, so a rule can change or hide a
        // label together with the control it names.
        m.rotuloAgencia = rotulo("Agência do Fornecedor");
        m.rotuloDigitoAgencia = rotulo("Dígito");
        m.rotuloConta = rotulo("C/C Fornecedor");
        m.rotuloDigitoConta = rotulo("Dígito");
        f.inteira(linha({m.rotuloAgencia, m.agencia, m.rotuloDigitoAgencia, m.digitoAgencia, m.rotuloConta, m.conta,
                         m.rotuloDigitoConta, m.digitoConta}));
        if (p.filialCiti) {
            dbeFilialCitiBank = novoDBEdit(ds, "CODIGO_FILIAL", 50);
            psqFilialCitiBank = pesquisa("Pesquisa Filial");
            // A plain label with no data field, unlike the favoured party's bank name. Nothing
            // refreshes it when the record changes; code has to set its text.
            lblFilialCitiBank = new QLabel;
            lblFilialCitiBank->setMinimumWidth(200);
            pnlFilialCCCtb =
                emPainel(linha({rotulo("Código Filial"), dbeFilialCitiBank, psqFilialCitiBank, lblFilialCitiBank}));
            f.inteira(pnlFilialCCCtb);
        }
        // Collects the groups this bank has, so they share one line. With neither of them, as for
        // Citibank, no empty row is added to the form.
        QList<QWidget*> grupos;
        if (p.compensacao) {
            // One column per option puts all choices on a single row: two for DOC and TED, four
            // for Santander.
            m.compensacao = grupoLista(ds, " Câmara de Compensação ", "CODIGO_COMPENSACAO", *p.compensacao,
                                       int(p.compensacao->size()));
            m.painelCompensacao = emPainel(m.compensacao);
            grupos << m.painelCompensacao;
        }
        if (p.tipoConta) {
            m.tipoConta = grupoLista(ds, " Tipo Conta ", "TIPO_CONTA", *p.tipoConta, 1);
            m.painelTipoConta = emPainel(m.tipoConta);
            grupos << m.painelTipoConta;
        }
        if (!grupos.isEmpty()) {
            auto* lg = new QWidget;
            auto* h = new QHBoxLayout(lg);
            h->setContentsMargins(0, 0, 0, 0);
            for (QWidget* g : grupos)
                h->addWidget(g);
            h->addStretch(1);
            f.inteira(lg);
        }
        if (p.finalidadeCredito) {
            // Long lists get a third column to limit the height. Itaú's eleven entries stay in two
            // columns, while Santander's thirteen and HSBC's nineteen take three.
            const int n = int(p.finalidadeCredito->size());
            m.finalidadeCredito = grupoLista(ds, " Tipo do Serviço / Tipo do Pagamento ", "FINALIDADE_DOC",
                                             *p.finalidadeCredito, n > 12 ? 3 : 2);
            m.painelFinalidade = emPainel(m.finalidadeCredito);
            f.inteira(m.painelFinalidade);
        }
        if (p.inssHsbc) {
            // The label and the text are kept as well as the edit and the button, because
            // AplicaFolhaHsbc switches the visibility of the four one by one.
            Label17 = rotulo("Código Pagamento INSS");
            DBEdit11 = novoDBEdit(ds, "CODIGO_PARAMETRO_PAG_INSS", 60);
            SpeedButton9 = pesquisa("Pesquisa Código Pagamento");
            DBText4 = novoDBText(ds, "DESCRICAO_PARAMETRO_PAG_INSS", 300);
            f.inteira(linha({Label17, DBEdit11, SpeedButton9, DBText4}));
        }
        c->addStretch(1);
    }

    // Title liquidation.
    m.liquidacao = m.paginas->addPage(s("Liquidação de Títulos em Carteira de Cobrança"));
    {
        auto* c = coluna(m.liquidacao);
        m.bancoTitulo = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
        m.psqBancoTitulo = pesquisa("Pesquisa Banco");
        m.cadBanco = new SpeedButton(QStringLiteral("+"));
        m.cadBanco->setFixedSize(24, 24);
        m.cadBanco->setHint(s("Cadastrar Bancos"));
        // The bank and bar code type names on this page are plain labels too, so their text has to
        // be set by code when the code beside them changes.
        m.lblBancoTitulo = new QLabel;
        m.lblBancoTitulo->setMinimumWidth(260);
        m.tipoCodBar = novoDBEdit(ds, "ID_TIPO_CODBAR", 50);
        m.psqTipoCodBar = pesquisa("Pesquisa Tipo Código Barra");
        m.lblTipoCodBar = new QLabel;
        m.lblTipoCodBar->setMinimumWidth(260);
        m.lampada = new Lamp;
        m.lblLampada = rotulo("Leitor CodBar desativado");
        // Every member has its own lamp on the one shared reader, so they all change together. The
        // connection is made to the object ComPortLeitor points at now, so the reader has to exist
        // before the tabs are built.
        connect(ComPortLeitor, &LeitorSerial::Conectado, m.lampada, &Lamp::setLigada);
        Formulario f(c);
        f.par("Banco", linha({m.bancoTitulo, m.psqBancoTitulo, m.cadBanco, m.lblBancoTitulo}));
        f.par("", linha({m.lampada, m.lblLampada}));
        f.par("Tipo Código Barra", linha({m.tipoCodBar, m.psqTipoCodBar, m.lblTipoCodBar}));
        m.leiaute = grupoLeiaute();
        m.leiaute->setTitle(s(" Tipo Lay-Out "));
        m.codBar = new QLineEdit;
        m.codBar->setMaxLength(47);
        m.codBar->setMinimumWidth(380);
        m.apagaCodBar = new SpeedButton(QStringLiteral("X"));
        m.apagaCodBar->setFixedSize(24, 24);
        m.apagaCodBar->setHint(s("Apagar o código de barras"));
        m.lblCodBar = rotulo(kBarras);
        auto* entrada = new QWidget;
        auto* le = new QVBoxLayout(entrada);
        le->setContentsMargins(0, 0, 0, 0);
        le->setSpacing(1);
        le->addWidget(m.lblCodBar);
        le->addWidget(linha({m.codBar, m.apagaCodBar}));
        f.inteira(linha({entrada, m.leiaute}));
        m.grade = new CtrlGrid;
        m.grade->setFields(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("VALOR_CAMPO"));
        // The grid does not read the payment record but a separate source, with one row per bar
        // code field: its description and its value. That is why an edit in it has to be passed on
        // by SetaValorCampoBoleto.
        m.grade->setDataSource(DS_Grid);
        connect(m.grade, &CtrlGrid::ValorEditado, this, guarded([this] { SetaValorCampoBoleto(false); }));
        // Gathers the grids of all members in one list, since they show the same DS_Grid and may
        // need to be treated together.
        gradesBoleto.push_back(m.grade);
        auto* baixo = new QHBoxLayout;
        baixo->addWidget(m.grade, 1);
        // The side column is created only when it has something to hold; otherwise the grid gets
        // the full width, as for HSBC, Unibanco and Citibank.
        if (p.finalidadeLiquidacao || p.fgts) {
            auto* lado = new QVBoxLayout;
            if (p.finalidadeLiquidacao) {
                m.finalidadeLiquidacao = grupoLista(ds, " Tipo do Serviço / Tipo do Pagamento ", "FINALIDADE_DOC",
                                                    *p.finalidadeLiquidacao, 1);
                lado->addWidget(m.finalidadeLiquidacao);
            }
            if (p.fgts) {
                m.pagamentoFgts = new DBCheckBox(s("Pagamento de FGTS"));
                // The field holds the texts "1" and "0", not a boolean, so both must be set for
                // the box to show and store its state properly.
                m.pagamentoFgts->ValueChecked = QStringLiteral("1");
                m.pagamentoFgts->ValueUnchecked = QStringLiteral("0");
                m.pagamentoFgts->setDataSource(ds);
                m.pagamentoFgts->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
                lado->addWidget(m.pagamentoFgts);
            }
            lado->addStretch(1);
            baixo->addLayout(lado);
        }
        c->addLayout(baixo, 1);
    }

    // Taxes.
    if (p.contribuinteTributo) {
        m.tributo = m.paginas->addPage(s("Tributo "));
        auto* c = coluna(m.tributo);
        // Eight columns match the eight entries of kContribuinte, which puts them on one row; a
        // ninth entry would need a wider row or a second one.
        m.contribuinteTributo = grupoLista(ds, " Tipo Contribuinte ", "TIPO_CONTRIBUINTE", *p.contribuinteTributo, 8);
        c->addWidget(m.contribuinteTributo);
        Formulario f(c);
        {
            // A throwaway label, built just to measure a long caption and deleted at the end of
            // the block. This has to come before the first panel, because each panel takes its
            // label width when it is built.
            std::unique_ptr<QLabel> maior(rotulo("Lacre Conectividade Social"));
            f.larguraDosRotulos(maior->sizeHint().width());
        }
        // Rows are registered by name so that rules can find them without a member for each. The
        // names are lookup keys: whoever reads the table must use exactly the same text, and must
        // allow for keys that depend on the profile, such as pnlTipoDocumentoTrib.
        auto& linhas = m.linhasTributo;
        DBEdit* receita = novoDBEdit(ds, "CODIGO_RECEITA_TRIBUTO", 70);
        if (p.tipoDocumento) {
            dbeCodPagGPSUnb = receita;
            psqCodPagGPSUnb = pesquisa("Pesquisa Código de Pagamento GPS");
            dbeTipoDocUnb = novoDBEdit(ds, "TIPO_DOCUMENTO", 40);
            psqTipoDocUnb = pesquisa("Pesquisa Tipo Documento");
            // Both codes are held to upper case. Each validator has its edit as parent and is
            // freed with it, so no separate clean-up is needed.
            for (DBEdit* e : {dbeCodPagGPSUnb, dbeTipoDocUnb})
                e->setValidator(new CharCaseValidator(CharCaseValidator::Upper, e));
            f.painel("Código Receita", linha({receita, psqCodPagGPSUnb}));
            linhas[u"pnlTipoDocumentoTrib"_s] = f.painel("Tipo Documento", linha({dbeTipoDocUnb, psqTipoDocUnb}));
        } else {
            f.painel("Código Receita", receita);
        }
        // The revenue code, the contributor's identification and the name are not registered in
        // linhasTributo, so they stay in place whatever rows the rules hide.
        f.painel("Identificação Contribuinte", novoDBEdit(ds, "ID_CONTRIBUINTE", 150));
        f.painel("Nome Contribuinte", novoDBEdit(ds, "NOME_CONTRIBUINTE", 260));
        // Must start as null: painel stores the label only in a pointer that is still empty.
        QLabel* rotuloReferencia = nullptr;
        DBEdit* referencia = novoDBEdit(ds, "NUMERO_REFERENCIA_TRIBUTO", 150);
        linhas[u"pnlNumReferencia"_s] = f.painel("Número Referência", referencia, &rotuloReferencia);
        // The label and the edit are registered next to their panel, so a rule can rename or
        // adjust the row as well as hide it.
        linhas[u"lblReferenciaTributo"_s] = rotuloReferencia;
        linhas[u"dbeReferenciaTributo"_s] = referencia;
        linhas[u"pnlIeTributo"_s] = f.painel("Inscrição Estadual", novoDBEdit(ds, "INSCRICAO_ESTADUAL", 150));
        // The FGTS identifier and its social-connectivity seal come and go together.
        linhas[u"pnlFGTS"_s] = f.painel({{"Identificador FGTS", novoDBEdit(ds, "ID_FGTS", 150)},
                                         {"Lacre Conectividade Social",
                                          linha({novoDBEdit(ds, "NUMERO_LACRE_CONECT_SOCIAL", 110), rotulo("Dígito"),
                                                 novoDBEdit(ds, "DIGITO_LACRE_CONECT_SOCIAL", 30)})}});
        QLabel* rotuloExercicio = nullptr;
        linhas[u"pnlDataExercicio"_s] = f.painel("Exercício", novoDBEdit(ds, "EXERCICIO", 90), &rotuloExercicio);
        linhas[u"lblExercicio"_s] = rotuloExercicio;
        linhas[u"pnlParcelaTributo"_s] = f.painel("Parcela/Notificação", novoDBEdit(ds, "NUMERO_PARCELA_NOTIFICACAO", 110));
        // DARF Simples' gross revenue.
        linhas[u"pnlReceitaTributo"_s] =
            f.painel("Receita Bruta Acumulada", novoDBEdit(ds, "VALOR_RECEITA_BRUTA_ACUMULADA", 110));
        linhas[u"pnlValorOutrasEntidades"_s] =
            f.painel("Valor Outras Entidades", novoDBEdit(ds, "VALOR_OUTRAS_ENTIDADES", 110));
        linhas[u"pnlDividaAtivaTributo"_s] = f.painel("Código Dívida Ativa", novoDBEdit(ds, "CODIGO_DIVIDA_ATIVA", 150));
        if (p.codigoPagamento) {
            linhas[u"pnlHonorario"_s] = f.painel("Valor Honorário", novoDBEdit(ds, "VALOR_HONORARIO", 110));
            m.codigoPagamento = novoDBEdit(ds, "CODIGO_PARAMETRO_PAG_INSS", 60);
            m.psqCodigoPagamento = pesquisa("Pesquisa Código Pagamento");
            // These four controls form one full-width line, so inteira places them below the
            // packed rows. The line is registered as a whole and is hidden or shown as one.
            QWidget* codigo = linha({rotulo("Código Pagamento"), m.codigoPagamento, m.psqCodigoPagamento,
                                     novoDBText(ds, "DESCRICAO_PARAMETRO_PAG_INSS", 360)});
            linhas[u"pnlCodigoPagamento"_s] = codigo;
            f.inteira(codigo);
        }
        // Reads finalidadeTributo without a test, which is why a profile must give both tax lists
        // or neither. One column per entry keeps the options on a single row.
        m.finalidadeTributo = grupoLista(ds, " Tipo do Serviço / Tipo do Pagamento ", "FINALIDADE_DOC",
                                         *p.finalidadeTributo, int(p.finalidadeTributo->size()));
        f.inteira(m.finalidadeTributo);
        linhas[u"pnlTipoServicoTributo"_s] = m.finalidadeTributo;
        c->addStretch(1);
    }

    // IPVA.
    if (p.contribuinteIpva) {
        m.ipva = m.paginas->addPage(QStringLiteral("Ipva"));
        auto* c = coluna(m.ipva);
        // This page edits the same record fields as the tax page: taxpayer type, revenue code,
        // identification, year and name. The two are views of one record, not separate data.
        m.contribuinteIpva = grupoLista(ds, " Tipo Contribuinte ", "TIPO_CONTRIBUINTE", *p.contribuinteIpva, 8);
        c->addWidget(m.contribuinteIpva);
        Formulario f(c);
        f.par("Código Receita", novoDBEdit(ds, "CODIGO_RECEITA_TRIBUTO", 70));
        f.par("Identificação Contribuinte", novoDBEdit(ds, "ID_CONTRIBUINTE", 150));
        f.par("Exercício/Ano Base (AAAA)", novoDBEdit(ds, "EXERCICIO", 50));
        f.par("RENAVAM", novoDBEdit(ds, "RENAVAM", 120));
        // Eight pairs without this one fill four rows exactly. With it there are nine, and for
        // Santander the instalment edit further down becomes the tenth and closes the fifth row.
        if (p.novoRenavam)
            f.par("Novo RENAVAM", novoDBEdit(ds, "NOVO_RENAVAM", 120));
        f.par("UF", novoDBEdit(ds, "UNIDADE_FEDERATIVA", 30));
        f.par("Código Município", novoDBEdit(ds, "CODIGO_MUNICIPIO", 70));
        f.par("Placa", novoDBEdit(ds, "PLACA", 80));
        f.par("Nome Contribuinte", novoDBEdit(ds, "NOME_CONTRIBUINTE", 260));
        if (p.parcelasIpva) {
            // The radio group is wrapped in a panel that the member keeps, so the instalment can
            // be hidden together with its frame.
            m.painelParcelaIpva =
                emPainel(grupoLista(ds, " Parcela / Notificação ", "NUMERO_PARCELA_NOTIFICACAO", *p.parcelasIpva, 3));
            f.inteira(m.painelParcelaIpva);
        }
        else
            f.par("Parcela/Notificação", novoDBEdit(ds, "NUMERO_PARCELA_NOTIFICACAO", 60));
        c->addStretch(1);
    }

    // Bills and taxes with a bar code (their panels are built apart).
    if (p.contasTributos)
        m.contasTributos = m.paginas->addPage(s("Contas e Tributos com Código de Barras"));

    // PIX.
    if (p.finalidadePix) {
        m.pix = m.paginas->addPage(QStringLiteral("Pix"));
        auto* c = coluna(m.pix);
        // The key types and their values come from lists shared with other parts of the window, so
        // the Pix coding is not repeated here.
        auto* tipo = grupoDe(ds, " Tipo Chave ", "TIPO_CHAVE", kTiposChave, kValoresChave, 4);
        auto* chave = memoDe(ds, "CHAVE_PIX", 44);
        auto* qr = memoDe(ds, "PIX_QRCODE", 60);
        c->addWidget(tipo);
        c->addWidget(rotulo("Chave Pix"));
        c->addWidget(chave);
        auto* grupos = new QWidget;
        auto* h = new QHBoxLayout(grupos);
        h->setContentsMargins(0, 0, 0, 0);
        // Writes TIPO_CONTA with the Pix codes. Itaú and Bradesco, the two banks with this page,
        // have no account type group on the credit page, so one tab never offers two codings for
        // the field.
        h->addWidget(grupoLista(ds, " Tipo Conta ", "TIPO_CONTA", kContaPix, 1));
        m.finalidadePix = grupoLista(ds, " Tipo do Serviço / Tipo do Pagamento ", "FINALIDADE_DOC",
                                     *p.finalidadePix, int(p.finalidadePix->size()) > 12 ? 3 : 2);
        h->addWidget(m.finalidadePix, 1);
        c->addWidget(grupos);
        c->addWidget(rotulo("Pix QRCode"));
        c->addWidget(qr);
        c->addStretch(1);
        m.pixQrCode = qr;
        // The window has one set of names for Itaú and one for the other Pix member, Bradesco. The
        // else branch does not check the bank, so a third bank with Pix would overwrite Bradesco's
        // pointers.
        if (m.banco == 341) {
            cxTipoChave = tipo;
            memoChave = chave;
        } else {
            cxDBRG_tipo_chave_pix = tipo;
            DBM_chave_pix = chave;
            DBM_pix_qrcode = qr;
        }
    }
    // The pages are added last and take all the height left by the lines above. Code that wants to
    // put something between them, as criaSantander does, must run after this.
    l->addWidget(m.paginas, 1);
    m.modalidadesCodBar = p.modalidadesCodBar;
}

namespace {
// Appends a member and returns a reference into the vector. The reference stays valid only while
// the vector does not grow past its reserved room; each bank is added once, which makes eight. A
// ninth would need a larger reserve, or references already held could dangle.
TF_Titulo_Pagar_Detalhe_Modalidade::Membro240& novoMembro(std::vector<TF_Titulo_Pagar_Detalhe_Modalidade::Membro240>& membros,
                                                          int banco, TabSheet* aba)
{
    // The handlers find their member by index; room for all eight is made once.
    membros.reserve(8);
    membros.push_back({});
    membros.back().banco = banco;
    membros.back().aba = aba;
    return membros.back();
}
} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::criaHsbc()
{
    Membro240& m = novoMembro(membros240, 399, TabHSBC);
    cbFormaLancamentoHSBC = new DBComboBox;
    // The combo lists the mode codes themselves and is bound to MODALIDADE_PAGAMENTO, so a choice
    // needs no translation. The codes must match those AplicaFolhaHsbc tests: six in its table,
    // plus "30" and "31".
    cbFormaLancamentoHSBC->setItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                     QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("30"),
                                     QStringLiteral("31"), QStringLiteral("34")});
    cbFormaLancamentoHSBC->setDataSource(DS_Titulo_Modalidade);
    cbFormaLancamentoHSBC->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    m.formaLancamento = cbFormaLancamentoHSBC;
    Perfil240 p;
    p.compensacao = &kCompensacaoDocTed;
    p.tipoConta = &kContaHsbc;
    p.finalidadeCredito = &kFinalidadeHsbc;
    p.inssHsbc = true;
    p.modalidadesCodBar = {QStringLiteral("31")};
    criaMembro240(m, p);
    // The older names are second pointers to the same controls, not copies. They can be set only
    // here, after criaMembro240 has filled the member.
    PageControl3 = m.paginas;
    TabSheet1 = m.credito;
    TabSheet2 = m.liquidacao;
    DBEdit6 = m.bancoFavorecido;
    SpeedButton8 = m.psqBancoFavorecido;
    SpeedButton2 = SpeedButton8; // the show step's name for the same search
    DBEdit7 = m.agencia;
    DBEdit9 = m.digitoAgencia;
    DBEdit8 = m.conta;
    DBEdit10 = m.digitoConta;
    AdrockDBRadioGroup12 = m.finalidadeCredito;
    AdrockDBRadioGroup6 = m.tipoConta;
    DBEdit4 = m.nomeFavorecido;
    DBEdit5 = m.cnpjFavorecido;
    DBEdit13 = m.bancoTitulo;
    SpeedButton10 = m.psqBancoTitulo;
    edtCodBarHSBC = m.codBar;
    rgTipoLayoutHSBC = m.leiaute;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBrasil()
{
    Membro240& m = novoMembro(membros240, 1, TabBrasil);
    DataSource* ds = DS_Titulo_Modalidade;
    dbFormaLancamento = new DBComboBox;
    // The position of each caption matters: AjustaModalidadeBB uses it as the index into its table
    // of codes and in its switch. Adding, removing or moving an item means changing both there as
    // well.
    dbFormaLancamento->setItems(
        {s("Crédito em Conta Corrente"), s("Crédito Administrativo"), s("DOC/TED - Documento de Crédito"),
         s("Cartão Salário"), s("Crédito em Conta Poupança"), s("OP à disposição"),
         s("Liquidação de Títulos do próprio Banco"), s("Pagamento de Títulos de outros Bancos"),
         s("Pagamento de Contas e Tributos com Código de Barras"), s("Tributo - DARF Normal"),
         s("Tributo - GPS (Guia da Previdência Social)"), s("Tributo - DARF Simples"), s("Tributo - DARJ"),
         s("Tributo - GARE-SP ICMS"), s("Tributo - GARE-SP DR"), s("Tributo - GARE-SP ITCMD")});
    dbFormaLancamento->setDataSource(ds);
    dbFormaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    // The activated signal comes only from a choice by the user, not from a change made by code,
    // so loading a record does not rewrite its fields. The fields are adjusted first, so that the
    // pages are chosen from the new mode.
    connect(dbFormaLancamento, &QComboBox::activated, this, guarded([this] {
                AjustaModalidadeBB();
                MostraTabModalidade();
            }));
    m.formaLancamento = dbFormaLancamento;
    Perfil240 p;
    p.compensacao = &kCompensacaoDocTed;
    p.finalidadeCredito = &kFinalidadeBBCredito;
    p.finalidadeLiquidacao = &kFinalidadeTributos;
    p.fgts = true;
    p.contribuinteTributo = &kContribuinte;
    p.finalidadeTributo = &kFinalidadeTributos;
    p.modalidadesCodBar = {QStringLiteral("30"), QStringLiteral("31")};
    criaMembro240(m, p);
    pnlFavorecidoBB = m.pnlFavorecido;
    pnlDadosFavorecidoBB = m.pnlDadosFavorecido;
    psqBancoBB1 = m.psqBancoFavorecido;
    edtCodBarBB = m.codBar;
    rgTipoLayoutBB = m.leiaute;
    ckPagFGTSBB = m.pagamentoFgts;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSimples(TabSheet* aba, SpeedButton*& pesquisaBanco, QLineEdit*& codigo,
                                                     RadioGroupBase*& leiaute)
{
    // Banco Real, Unibanco and Citibank.
    const int banco = aba == TabReal ? 356 : aba == TabUnibanco ? 409 : 745;
    // The tab alone decides the bank, and any tab other than Real's or Unibanco's is taken as
    // Citibank. The three reference arguments are outputs, which lets the caller choose which
    // window members receive the controls.
    Membro240& m = novoMembro(membros240, banco, aba);
    Perfil240 p;
    // The default for Real and Unibanco; the Citibank branch replaces the whole list.
    p.modalidadesCodBar = {QStringLiteral("30"), QStringLiteral("31")};
    switch (banco) {
    case 356:
        p.compensacao = &kCompensacaoDocTed;
        p.finalidadeCredito = &kFinalidadeRealCredito;
        p.finalidadeLiquidacao = &kFinalidadeTributos;
        p.fgts = true;
        p.contribuinteTributo = &kContribuinte;
        p.finalidadeTributo = &kFinalidadeTributos;
        p.contribuinteIpva = &kContribuinte;
        p.parcelasIpva = &kParcelasReal;
        // The combo is stored both under its own name and in the member. This has to happen before
        // criaMembro240, which makes a combo of its own when the member has none.
        m.formaLancamento = dbFormaLancamentoReal = new DBComboBox;
        break;
    case 409:
        // Unibanco has its own clearing and purpose codes for credit but uses the common list for
        // taxes. It sets no liquidation purpose and no FGTS box, so its grid has no side column.
        p.compensacao = &kCompensacaoUnb;
        p.finalidadeCredito = &kFinalidadeUnbCredito;
        p.contribuinteTributo = &kContribuinte;
        p.finalidadeTributo = &kFinalidadeTributos;
        p.tipoDocumento = true;
        m.formaLancamento = dbFormaLancamentoUnb = new DBComboBox;
        break;
    default:
        // Citibank has just the two pages every member gets, credit and liquidation, and its
        // credit page has the branch line instead of radio groups.
        p.filialCiti = true;
        p.modalidadesCodBar = {QStringLiteral("081")};
        m.formaLancamento = dbFormaLancamentoCtb = new DBComboBox;
        break;
    }
    m.formaLancamento->setDataSource(DS_Titulo_Modalidade);
    m.formaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    criaMembro240(m, p);
    // Read back only after the build, because these controls do not exist before it.
    pesquisaBanco = m.psqBancoFavorecido;
    codigo = m.codBar;
    leiaute = m.leiaute;
    // Of these three banks only Real sets fgts, so only its member has the check box.
    if (banco == 356)
        ckPagFGTSReal = m.pagamentoFgts;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaItau()
{
    Membro240& m = novoMembro(membros240, 341, TabItau);
    dbFormaLancamentoItau = new DBComboBox;
    // As with HSBC, the items are the codes and go straight to MODALIDADE_PAGAMENTO. This is why
    // the handler below only has to switch pages, where Banco do Brasil must first turn a caption
    // into a code.
    dbFormaLancamentoItau->setItems({QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                     QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17"),
                                     QStringLiteral("18"), QStringLiteral("30"), QStringLiteral("31"),
                                     QStringLiteral("41"), QStringLiteral("43"), QStringLiteral("45"),
                                     QStringLiteral("47")});
    dbFormaLancamentoItau->setDataSource(DS_Titulo_Modalidade);
    dbFormaLancamentoItau->setDataField(QStringLiteral("MODALIDADE_PAGAMENTO"));
    connect(dbFormaLancamentoItau, &QComboBox::activated, this, guarded([this] { MostraTabModalidade(); }));
    m.formaLancamento = dbFormaLancamentoItau;
    Perfil240 p;
    p.finalidadeCredito = &kFinalidadeItau;
    p.finalidadeLiquidacao = &kFinalidadeLiquidacaoItauBradesco;
    p.contribuinteTributo = &kContribuinte;
    p.finalidadeTributo = &kFinalidadeTributoItauBradesco;
    p.codigoPagamento = true;
    p.contribuinteIpva = &kContribuinte;
    p.parcelasIpva = &kParcelas;
    p.finalidadePix = &kFinalidadeItau;
    p.pagadorSacador = true;
    p.modalidadesCodBar = {QStringLiteral("13"), QStringLiteral("19"), QStringLiteral("28"), QStringLiteral("30"),
                           QStringLiteral("31")};
    criaMembro240(m, p);
    pgFormaLancItau = m.paginas;
    tabCreditoCCItau = m.credito;
    tabDupBancariaItau = m.liquidacao;
    tabPixItau = m.pix;
    pnlFavorecidoItau = m.pnlFavorecido;
    pnlDadosFavorecidoItau = m.pnlDadosFavorecido;
    psqBancoItau1 = m.psqBancoFavorecido;
    edtCodBarItau = m.codBar;
    rgTipoLayoutItau = m.leiaute;
    // Runs after criaMembro240 because both controls are created and assigned there, in the branch
    // for bank 341.
    ligaChavePix(cxTipoChave, memoChave, true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSantander()
{
    Membro240& m = novoMembro(membros240, 33, TabSantander);
    m.formaLancamento = dbFormaLancamentoSantander = new DBComboBox;
    m.formaLancamento->setDataSource(DS_Titulo_Modalidade);
    m.formaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    Perfil240 p;
    p.compensacao = &kCompensacaoSantander;
    p.tipoConta = &kContaSantander;
    p.finalidadeCredito = &kFinalidadeSantander;
    // The same list as on the credit page, so the two groups offer equal codes for the one
    // FINALIDADE_DOC field.
    p.finalidadeLiquidacao = &kFinalidadeSantander;
    p.contribuinteTributo = &kContribuinte;
    p.finalidadeTributo = &kFinalidadeTributos;
    p.contribuinteIpva = &kContribuinte;
    // There is no parcelasIpva here, so the instalment is typed into an edit. The extra RENAVAM
    // field belongs to this bank alone.
    p.novoRenavam = true;
    p.contasTributos = true;
    p.modalidadesCodBar = {QStringLiteral("11"), QStringLiteral("30"), QStringLiteral("31")};
    criaMembro240(m, p);
    // The title's electronic-payment observation, between the favoured party and the sheets.
    edmObservacaoSantander = new DBMemo;
    edmObservacaoSantander->setDataField(QStringLiteral("OBSERVACAO_PAGFOR"));
    edmObservacaoSantander->setReadOnly(true);
    edmObservacaoSantander->setFixedHeight(40);
    pnlObservacao = new Panel;
    {
        auto* lo = new QHBoxLayout(pnlObservacao);
        lo->setContentsMargins(4, 0, 4, 0);
        lo->addWidget(rotulo("Observação Pagamento Eletrônico"), 0, Qt::AlignTop);
        lo->addWidget(edmObservacaoSantander, 1);
        // The cast holds because criaMembro240 gave this tab the vertical layout it got from
        // coluna. Inserting at the index of the pages puts the panel just above them; if the pages
        // were not in the layout yet, the index would be -1 and the panel would go to the end.
        auto* lt = static_cast<QVBoxLayout*>(m.aba->layout());
        lt->insertWidget(lt->indexOf(m.paginas), pnlObservacao);
    }
    psqBancoSantander1 = m.psqBancoFavorecido;
    edtCodBarSantander = m.codBar;
    rgTipoLayoutSantander = m.leiaute;
    // Fills the page that contasTributos only created. These controls are separate from the bar
    // code entry on the liquidation page and are kept in the window, not in the member.
    auto* ct = coluna(m.contasTributos);
    rgTipoLayoutSantanderCtaTriComCodigoBarra = grupoLeiaute();
    edtCodBarraSantanderCtaTriComCodigoBarra = new QLineEdit;
    ct->addWidget(rgTipoLayoutSantanderCtaTriComCodigoBarra);
    ct->addWidget(linha({rotulo("Código de Barras"), edtCodBarraSantanderCtaTriComCodigoBarra}));
    ct->addStretch(1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBradescoCnab240()
{
    // This builder has to run after those of the other seven banks, since it ends by wiring the
    // handlers for the whole family.
    Membro240& m = novoMembro(membros240, 237, TabBradescoCNAB240);
    m.formaLancamento = DBCBFormaLancamentoBradesco = new DBComboBox;
    m.formaLancamento->setDataSource(DS_Titulo_Modalidade);
    m.formaLancamento->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
    Perfil240 p;
    p.finalidadeCredito = &kFinalidadeBradesco;
    p.finalidadeLiquidacao = &kFinalidadeLiquidacaoItauBradesco;
    p.contribuinteTributo = &kContribuinte;
    p.finalidadeTributo = &kFinalidadeTributoItauBradesco;
    p.codigoPagamento = true;
    p.contribuinteIpva = &kContribuinte;
    p.parcelasIpva = &kParcelas;
    p.contasTributos = true;
    p.finalidadePix = &kFinalidadeBradesco;
    p.modalidadesCodBar = {QStringLiteral("19"), QStringLiteral("30"), QStringLiteral("31")};
    criaMembro240(m, p);
    pgFormaLancBradesco = m.paginas;
    tabDupBancariaBradesco = m.liquidacao;
    TabPix = m.pix;
    psqBancoBradesco = m.psqBancoFavorecido;
    edtCodBarBradesco = m.codBar;
    rgTipoLayoutBradesco = m.leiaute;
    auto* ct = coluna(m.contasTributos);
    rgTipoLayoutBradescoCtaTriComCodigoBarra = grupoLeiaute();
    edtCodBarraBradescoCtaTriComCodigoBarra = new QLineEdit;
    ct->addWidget(rgTipoLayoutBradescoCtaTriComCodigoBarra);
    ct->addWidget(linha({rotulo("Código de Barras"), edtCodBarraBradescoCtaTriComCodigoBarra}));
    ct->addStretch(1);
    // Uses the Pix controls that criaMembro240 assigned in its branch for banks other than Itaú,
    // so it cannot be moved above that call.
    ligaChavePix(cxDBRG_tipo_chave_pix, DBM_chave_pix, false);
    // The whole family is built: its handlers are wired once.
    ligaFamilia240();
}

// Works from a table: the row for the current mode gives the caption and says which groups are
// open, so a new mode on the credit page needs only a new row. Modes "30" and "31" use the
// liquidation page and are handled after the loop.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFolhaHsbc()
{
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    struct Folha
    {
        // The mode code is the search key. Each code appears once, and the first match ends the
        // method.
        const char* mod;
        const char* legenda;
        bool agencia, conta, finalidade, inss;
        int valor; // 1 editable, 0 unchanged
    };
    // For example, "02" opens the agency and its digit, locks the account and its digit, and hides
    // the INSS line. "34" is the reverse: agency, account and purpose are locked and the INSS line
    // appears.
    static const Folha kFolhas[] = {
        {"01", "Crédito em Conta Corrente", true, true, true, false, 1},
        {"02", "Crédito Administrativo", true, false, true, false, 1},
        {"03", "DOC - Documento de Ordem de Crédito", true, true, true, false, 1},
        {"05", "Crédito em Conta Poupança", false, true, true, false, 1},
        {"07", "Emissão de Cheque Salário", false, false, true, false, 0},
        {"34", "Arrecadação de Tributos Federeais", false, false, false, true, 0},
    };
    PageControl3->setVisible(true);
    for (const Folha& f : kFolhas) {
        if (mod != QLatin1String(f.mod))
            continue;
        mostraSo(PageControl3, TabSheet1);
        TabSheet1->setCaption(s(f.legenda));
        for (DBEdit* e : {DBEdit7, DBEdit9})
            HabilitaEdicaoControle(e, f.agencia);
        for (DBEdit* e : {DBEdit8, DBEdit10})
            HabilitaEdicaoControle(e, f.conta);
        // The group is both made read-only and disabled, and both are set on every pass, so a mode
        // that allows the purpose also undoes what an earlier one locked.
        AdrockDBRadioGroup12->setReadOnly(!f.finalidade);
        AdrockDBRadioGroup12->setEnabled(f.finalidade);
        for (QWidget* w : std::initializer_list<QWidget*>{Label17, DBEdit11, DBText4, SpeedButton9})
            w->setVisible(f.inss);
        // Zero does not lock the edit: for "07" and "34" the value field keeps the state it had
        // before.
        if (f.valor)
            DBEditValorHSBC->setReadOnly(false);
        return;
    }
    // Reached only when no row matched. With any other code, an empty one included, the page
    // control is made visible but its sheets and captions stay as they were.
    if (mod == u"30" || mod == u"31") {
        mostraSo(PageControl3, TabSheet2);
        TabSheet2->setCaption(mod == u"30" ? s("Liquidação de Títulos em Carteira de Cobrança no HSBC")
                                           : s("Liquidação de Títulos em Carteira em outros Bancos"));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaModalidadeBB()
{
    // The table is tested first, so the field is not read when there is none. Bank 1 is the number
    // criaBrasil gives its member; for other banks the record is left alone.
    if (!MainTable || campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger() != 1)
        return;
    // Cleared on every pass, before the caption is looked up, so an INSS code from an earlier
    // choice does not stay with a different mode.
    limpa(MainTable, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
    // Most defaults are given only to a record being inserted; on an existing one they would
    // replace what had been stored.
    const bool novo = MainTable->State() == dsInsert;
    if (novo) {
        // First defaults for a new record. The switch may replace the purpose: the titles, bills
        // and taxes end with "98" and the salary card with "30".
        campo(MainTable, "TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
        campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
    }
    // Parallel to the sixteen captions set in criaBrasil: entry i is the code for item i. "OP à
    // disposição" is item 5 and gives "10"; "Tributo - DARF Simples" is item 11 and gives "18".
    static const char* const kCodigos[] = {"01", "02", "03", "04", "05", "10", "30", "31",
                                           "11", "16", "17", "18", "21", "22", "23", "24"};
    const int item = dbFormaLancamento->findText(campo(MainTable, "DESCRICAO_MODALIDADE").AsString());
    // A description that is not among the items, such as an empty one, gives -1. Leaving here
    // avoids reading outside the table and keeps the stored mode.
    if (item < 0)
        return;
    campo(MainTable, "MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(kCodigos[item]));
    auto contribuinte = [this] { limpa(MainTable, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); };
    switch (item) {
    case 0:
        // Credit in account forces the supplier's bank to 1, on new and existing records alike.
        campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
        contribuinte();
        break;
    case 1:
        // This mode drops the account and its digit but keeps the bank and agency.
        campo(MainTable, "CONTA_CORRENTE_FORNECEDOR").setAsString(QString());
        campo(MainTable, "DIGITO_CONTA_FORNECEDOR").setAsString(QString());
        contribuinte();
        break;
    case 2:
        contribuinte();
        break;
    case 3:
        // Set whatever the state of the record, so choosing this mode on an existing payment also
        // changes its purpose.
        campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("30"));
        contribuinte();
        break;
    case 4:
        if (novo)
            campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
        break;
    case 5:
        // Here the whole bank destination is emptied, the bank's name included, while
        // administrative credit above clears just the account.
        limpa(MainTable, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        break;
    default:
        // Covers items 6 to 15: titles, bills and taxes. Existing records only get the new mode
        // code from the table and keep their purpose.
        if (novo) {
            campo(MainTable, "FINALIDADE_DOC").setAsString(QStringLiteral("98"));
            // Item 11 is DARF Simples, which also starts with a revenue code and a gross revenue
            // of zero. The test goes by position, so it must follow any change in the order of the
            // captions.
            if (item == 11) {
                campo(MainTable, "CODIGO_RECEITA_TRIBUTO").setAsString(QStringLiteral("6106"));
                campo(MainTable, "VALOR_RECEITA_BRUTA_ACUMULADA").setAsFloat(0);
            }
        }
        break;
    }
}
