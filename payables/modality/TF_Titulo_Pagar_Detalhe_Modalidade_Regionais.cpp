// The Banrisul, Safra, Sofisa and Sicoob tabs of the payment modality window.

#include "payables/PesquisaSql.h"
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
#include "framework/TF_Configura_Porta_Serial.h"
#include "framework/text/BarCode.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/serial/LeitorSerial.h"
#include "platform/ui/CtrlGrid.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DBTimeEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/Lamp.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/ToolBar.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace modalidade_ui;
using namespace Qt::StringLiterals;

namespace {

// Builds and runs the four bank tabs from one shared recipe. A cria method sets the bank number
// and tab in its AbaRegional, criaRegional builds the controls that bank needs, the pointers are
// copied into the window's named members, and ligaRegional connects the events last, when the
// controls exist. The data edits work on the one current row of MainTable, so pages that repeat a
// field show the same value. The Prepara methods give a new row the defaults of its launch form,
// driven by a RegraPreparo table for three banks and by separate code for Safra. The exit and
// search handlers then look up names, check bar codes and refresh the boleto fields, stopping with
// Abort() when an entry cannot stand.
constexpr auto kSqlNomeBanco = "SELECT /*PRG #6018 */ NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO";
// The type is keyed by id and bank together, so an id that belongs to another bank finds no
// description.
constexpr auto kSqlDescricaoTipo =
    "SELECT /*PRG #6018 */ DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR "
    "AND CODIGO_BANCO = :CODIGO_BANCO";
// TributoCodPagamentoExit reads these two columns by position, id first and description second, so
// their order must not change.
constexpr auto kSqlParametroInss =
    "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS "
    "WHERE CODIGO = :CODIGO";
// The code is the second column here and the caller asks for result 2; kSqlPesquisaInss has its
// code first and its caller asks for 1. Moving a column means changing the number passed to
// pesquisaPalavras as well.
constexpr auto kSqlPesquisaBanco =
    "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO "
    "WHERE NOME LIKE :WordSearch ORDER BY NOME";
// Besides the words typed in the search, this needs CODIGO_BANCO, which PesquisaTipoCodigoBarra
// passes from the row; it therefore refuses to search before a bank is known.
constexpr auto kSqlPesquisaTipo =
    "SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM KORVA_FIN.TIPO_CODBAR "
    "WHERE CODIGO_BANCO = :CODIGO_BANCO AND DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO";
// The list shows the first 250 characters, but LIKE tests the whole description, so a row can
// match on words that are not visible in the list.
constexpr auto kSqlPesquisaInss =
    "SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
    "FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS WHERE DESCRICAO LIKE :WordSearch ORDER BY DESCRICAO";

const QString kAdvertencia = QString::fromUtf8(".:: Advertência ::.");
const QString kInformeBanco = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");

// What each kind of launch form does not use; cleared in this order on a new row.
constexpr const char* kSemCredito[] = {
    "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
    "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "ID_FGTS",
    "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "INDICATIVO_FORMA_PAGAMENTO", "CODIGO_RECEITA_TRIBUTO",
    "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO",
    "VALOR_OUTRAS_ENTIDADES", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
    "ID_PARAMETRO_PAGAMENTO_INSS", "VALOR_DOCUMENTO"};
// ID_TIPO_CODBAR and VALOR_DOCUMENTO are left out on purpose of this set: a title row still uses
// its bar-code type and document amount, while kSemTributo clears both.
constexpr const char* kSemTitulo[] = {
    "CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO", "ID_FGTS",
    "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
    "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES",
    "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "CODIGO_BARRA_BOLETO",
    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
    "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};
// The contributor, reference and FGTS fields are absent here because tax rows use them. The
// payment code and reference are cleared separately in preparaFamilia for tax forms other than 16.
constexpr const char* kSemTributo[] = {
    "CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO", "CODIGO_BARRA_BOLETO",
    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
    "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "ID_TIPO_CODBAR", "VALOR_DOCUMENTO"};
// Holds the account and the key together, since a PIX row may pay by either. For Banrisul the key
// fields are filled again from the supplier straight after clearing, so the clearing has to come
// first.
constexpr const char* kContaEPix[] = {"CODIGO_BANCO_FORNECEDOR",  "BANCO_CREDITO",
                                      "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                      "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                      "TIPO_CHAVE",               "CHAVE_PIX"};
constexpr const char* kPixSemBoleto[] = {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                                         "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                                         "DATA_PAGAMENTO_BOLETO"};

// The array length is deduced from the argument, so a set can grow without touching the callers.
// The name in exceto is compared by its text, not its address, because two equal literals need not
// share one pointer. Safra uses it to keep INDICATIVO_FORMA_PAGAMENTO, which it has already
// filled.
template <size_t N>
void limpaConjunto(Query* q, const char* const (&nomes)[N], const char* exceto = nullptr)
{
    for (const char* n : nomes)
        if (!exceto || qstrcmp(n, exceto) != 0)
            campo(q, n).Clear();
}

/// Whether a launch form is one of the comma-separated codes ("4" is not in "41, 43").
bool naLista(const QString& forma, const char* lista)
{
    // A row with no launch form chosen belongs to no family, so the Prepara methods skip their
    // branches for it.
    if (forma.isEmpty())
        return false;
    // The lists are written with a space after the comma, so "01, 03" splits into "01" and " 03"
    // and each part is trimmed before comparing. The form itself is not trimmed: it has to match a
    // code exactly.
    for (const QString& c : QString::fromLatin1(lista).split(u','))
        if (c.trimmed() == forma)
            return true;
    return false;
}

// Blank text counts as empty, but a "0" does not. That is why preparaInicio turns a zero bank code
// into null before other code asks whether a bank is present.
bool vazio(const Field& f)
{
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

// Fills a default without overwriting what the row already holds. The value goes through Latin-1,
// which suits the plain digit codes passed here.
void escreveSeVazio(Query* q, const char* nome, const char* valor)
{
    if (vazio(campo(q, nome)))
        campo(q, nome).setAsString(QString::fromLatin1(valor));
}

/// Runs a handler when the edit is left (after a data edit wrote its text), and F3 clicks a button.
class EventosEdicao : public QObject
{
public:
    // The edit becomes the parent of this object, so the filter is deleted along with it and
    // callers can drop the pointer returned by new. Either action can be left out: an empty aoSair
    // or a null f3 turns that part off.
    EventosEdicao(QWidget* edit, std::function<void()> aoSair, SpeedButton* f3, std::function<bool()> f3Ativo)
        : QObject(edit), m_aoSair(std::move(aoSair)), m_f3(f3), m_f3Ativo(std::move(f3Ativo))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // When a button is attached, F3 is consumed even if f3Ativo refuses the click, so the key
        // goes no further. An empty f3Ativo means there is no condition. Without a button, F3
        // passes through to the edit as usual.
        if (e->type() == QEvent::KeyPress && m_f3 && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            if (!m_f3Ativo || m_f3Ativo())
                m_f3->click();
            return true;
        }
        // The edit is the context object of the queued call, so a call still waiting when the edit
        // is destroyed is dropped. The handler is copied into the lambda and does not depend on
        // this filter still existing.
        if (e->type() == QEvent::FocusOut && m_aoSair) {
            // Data edits write their text on leaving: the handler runs once that is done.
            QMetaObject::invokeMethod(
                o, [f = m_aoSair] { guarded(f)(); }, Qt::QueuedConnection);
        }
        // Returning false lets the edit process its own focus loss; swallowing the event here
        // would stop the very write the queued handler waits for.
        return false;
    }

private:
    std::function<void()> m_aoSair;
    SpeedButton* m_f3;
    std::function<bool()> m_f3Ativo;
};

Panel* painel()
{
    auto* p = new Panel;
    p->setCaption(QString());
    p->setFrameShape(QFrame::NoFrame);
    return p;
}

QGridLayout* grade(QWidget* w)
{
    auto* g = new QGridLayout(w);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    return g;
}

// Two sources meet in this control: ds and campoDados say where the chosen key is stored in the
// payment row, while lista, chave and mostrado say where the options come from and which column
// the user reads.
DBLookupComboBox* listaDe(DataSource* ds, const char* campoDados, DataSource* lista, const char* chave,
                          const char* mostrado, int largura)
{
    auto* c = new DBLookupComboBox;
    c->setDataSource(ds);
    c->setDataField(s(campoDados));
    c->setListSource(lista);
    c->setKeyField(s(chave));
    c->setListField(s(mostrado));
    c->setFixedWidth(largura);
    return c;
}

DBDateEdit* dataDe(DataSource* ds, const char* campoDados)
{
    auto* d = new DBDateEdit;
    d->setDataSource(ds);
    d->setDataField(s(campoDados));
    d->setFixedWidth(100);
    return d;
}

// Lets accented labels be written as plain literals and turned into QString by s() in one place.
// The result is paired by position with the list of stored values, so both lists must keep the
// same length and order.
QStringList lista(std::initializer_list<const char*> itens)
{
    QStringList l;
    for (const char* i : itens)
        l << s(i);
    return l;
}

} // namespace

// --- building --------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::criaRegional(AbaRegional& a)
{
    // The caller must have set a.banco and a.aba already, because the bank number decides which
    // controls exist. Some members are therefore not filled for some banks: Safra gets no contas,
    // tributo or codBarraContas, and later code tests those pointers before using them.
    DataSource* ds = DS_Titulo_Modalidade;
    // The lookup sources are shared by the four tabs and made by whichever is built first. One
    // pointer is tested on behalf of all four, so they have to be created together.
    if (!DS_ModalidadePagFor) {
        DS_ModalidadePagFor = new DataSource(Q_ModalidadePagFor, this);
        DS_FinalidadeDocPagto = new DataSource(Q_FinalidadeDocPagto, this);
        DS_CompTipoServicoPagto = new DataSource(Q_CompTipoServicoPagto, this);
        DS_FinalidadeTedPagto = new DataSource(Q_FinalidadeTedPagto, this);
    }
    const bool safra = a.banco == 422;
    const bool sofisaOuSicoob = a.banco == 637 || a.banco == 756;
    // Makes a new combo at every call, since one widget cannot sit on several pages. The copies on
    // the credit, title and tax pages write the same FINALIDADE_DOC field.
    auto finalidadeDoc = [&] {
        return listaDe(ds, "FINALIDADE_DOC", DS_FinalidadeDocPagto, "FINALIDADE_DOC", "DESCRICAO_FINALIDADE_DOC", 300);
    };
    auto* l = coluna(a.aba);

    // Header: amount, launch form, favoured party.
    auto* cab = new QWidget;
    auto* g = grade(cab);
    g->setContentsMargins(0, 0, 0, 0);
    a.modalidade = listaDe(ds, "MODALIDADE_PAGAMENTO", DS_ModalidadePagFor, "MODALIDADE_PAGAMENTO",
                           "DESCRICAO_MODALIDADE", 380);
    g->addWidget(rotulo("Valor"), 0, 0);
    g->addWidget(linha({novoDBEdit(ds, "VALOR", 110), rotulo("Forma de Lançamento"), a.modalidade}), 0, 1);
    a.favorecido = painel();
    auto* lf = new QHBoxLayout(a.favorecido);
    lf->setContentsMargins(0, 0, 0, 0);
    a.razaoSocial = novoDBEdit(ds, "RAZAO_SOCIAL_FAVORECIDO", 330);
    lf->addWidget(rotulo("Favorecido"));
    lf->addWidget(a.razaoSocial);
    // For three banks the document panel is the favoured-party panel itself, so hiding or
    // disabling one does the same to the other. Sicoob gets a separate inner panel, which allows
    // the person type and CNPJ/CPF to be handled apart from the name.
    a.documento = a.favorecido;
    QWidget* destinoDocumento = a.favorecido;
    if (a.banco == 756) {
        a.documento = painel();
        destinoDocumento = a.documento;
        lf->addWidget(a.documento);
    }
    // A Qt widget accepts a single layout. The favoured-party panel already has lf, so that one is
    // reused, and a new layout is made only for Sicoob's inner panel.
    auto* ld = a.banco == 756 ? new QHBoxLayout(destinoDocumento) : lf;
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(grupoDe(ds, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {s("Física"), s("Jurídica")},
                          {QStringLiteral("F"), QStringLiteral("J")}, 2));
    ld->addWidget(rotulo("CNPJ/CPF"));
    ld->addWidget(novoDBEdit(ds, "CNPJ_CPF_FAVORECIDO", 140));
    lf->addStretch(1);
    g->addWidget(a.favorecido, 1, 0, 1, 2);
    l->addWidget(cab);

    a.folhas = new PageControl;
    l->addWidget(a.folhas, 1);

    // Credit in account.
    a.credito = a.folhas->addPage(s("Crédito em Conta Corrente"));
    {
        auto* gc = grade(a.credito);
        // Bound to the same field as bancoTitulo on the title page, so a bank typed on one page
        // also appears on the other.
        a.bancoCredito = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
        a.pesquisaBancoCredito = pesquisa("Pesquisa Banco");
        a.nomeBancoCredito = novoDBText(ds, "BANCO_CREDITO", 280);
        a.agencia = novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70);
        a.digitoAgencia = novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
        a.conta = novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110);
        a.digitoConta = novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30);
        gc->addWidget(rotulo("Banco Favorecido"), 0, 0);
        gc->addWidget(linha({a.bancoCredito, a.pesquisaBancoCredito, a.nomeBancoCredito}), 0, 1);
        gc->addWidget(rotulo("Agência"), 1, 0);
        gc->addWidget(linha({a.agencia, a.digitoAgencia, rotulo("Conta Corrente"), a.conta, a.digitoConta}), 1, 1);
        a.painelCamara = painel();
        auto* lc = new QHBoxLayout(a.painelCamara);
        lc->setContentsMargins(0, 0, 0, 0);
        // Kept in a named variable because constData() points into this array, which must outlive
        // the grupoDe call chosen below.
        const QByteArray camara = s("Câmara de Compensação").toUtf8();
        // Labels and stored codes are paired by position, and the codes depend on the bank: DOC is
        // stored as 01 for Safra but as 700 for the others. PIX must stay third in Banrisul's
        // group, because rgpBanrisulCamaraCompensacaoClick recognises it by index 2.
        a.camara = safra ? grupoDe(ds, camara.constData(), "CODIGO_COMPENSACAO",
                                   {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CC")},
                                   {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}, 3)
                         : a.banco == 41
                             ? grupoDe(ds, camara.constData(), "CODIGO_COMPENSACAO",
                                       {QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("PIX")},
                                       {QStringLiteral("700"), QStringLiteral("018"), QStringLiteral("009")}, 3)
                             : grupoDe(ds, camara.constData(), "CODIGO_COMPENSACAO",
                                       {QStringLiteral("DOC"), QStringLiteral("TED")},
                                       {QStringLiteral("700"), QStringLiteral("018")}, 2);
        lc->addWidget(a.camara);
        // Next free grid row. The groups that follow depend on the bank, so rows are counted
        // instead of fixed; a new group should take its row with r++ as well.
        int r = 2;
        if (safra) {
            a.formaPagamento = grupoDe(ds, "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                                       lista({"Inclusão", "Alteração", "Exclusão", "Autorização", "Bloqueio",
                                              "Desbloqueio"}),
                                       {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s}, 3);
            lc->addWidget(a.formaPagamento);
        }
        lc->addStretch(1);
        gc->addWidget(a.painelCamara, r++, 0, 1, 2);
        if (safra) {
            a.tipoDocumento = grupoDe(ds, "Tipo de Documento", "TIPO_DOCUMENTO",
                                      lista({"Duplicata", "Nota Fiscal", "Recibo", "NFF", "Bloqueto", "Outros",
                                             "Nota Promissória"}),
                                      {u"DUP"_s, u"NF"_s, u"REC"_s, u"NFF"_s, u"BLQ"_s, u"OUT"_s, u"NP"_s}, 4);
            gc->addWidget(a.tipoDocumento, r++, 0, 1, 2);
        } else {
            a.finalidadeDoc = finalidadeDoc();
            a.compTipoServico = listaDe(ds, "COMP_TIPO_SERVICO", DS_CompTipoServicoPagto, "COMP_TIPO_SERVICO",
                                        "DESCRICAO_COMP_TIPO_SERVICO", 300);
            a.finalidadeTed = listaDe(ds, "FINALIDADE_TED", DS_FinalidadeTedPagto, "FINALIDADE_TED",
                                      "DESCRICAO_FINALIDADE_TED", 300);
            gc->addWidget(rotulo("Finalidade DOC"), r, 0);
            gc->addWidget(linha({a.finalidadeDoc}), r++, 1);
            gc->addWidget(rotulo("Compl. Tipo Serviço"), r, 0);
            gc->addWidget(linha({a.compTipoServico}), r++, 1);
            gc->addWidget(rotulo("Finalidade TED"), r, 0);
            gc->addWidget(linha({a.finalidadeTed}), r++, 1);
        }
        if (sofisaOuSicoob) {
            // The same column holds Safra's occurrence code, so a value means different things by
            // bank: 01 is "Inclusão" on the Safra tab and "Débito em Conta Corrente" here.
            // Banrisul shows no control for it, yet preparaFamilia still writes 01 on its new
            // credit rows.
            a.formaPagamento = grupoDe(ds, "Forma de Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
                                       lista({"Débito em Conta Corrente", "Débito Empréstimo/Financiamento",
                                              "Débito Cartão de Crédito"}),
                                       {u"01"_s, u"02"_s, u"03"_s}, 3);
            gc->addWidget(a.formaPagamento, r++, 0, 1, 2);
        }
        if (a.banco == 41) {
            pnlBanrisulPix = new Panel;
            pnlBanrisulPix->setCaption(QString());
            auto* lp = grade(pnlBanrisulPix);
            // "Dados Bancários" is appended after the common key types and stored as 05. The
            // handlers recognise it as index 4, so an extra entry in kTiposChave would shift it
            // and break the tests in preparaFamilia and ckb_Banrisul_tipo_chave_pixClick.
            ckb_Banrisul_tipo_chave_pix =
                grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave + QStringList{s("Dados Bancários")},
                        kValoresChave + QStringList{QStringLiteral("05")}, 5);
            edt_Banrisul_chave_pix = memoDe(ds, "CHAVE_PIX", 40);
            ckb_Banrisul_tipo_conta_pix =
                grupoDe(ds, "Tipo Conta", "TIPO_CONTA", lista({"Conta Corrente", "Conta Pagamento", "Conta Poupança"}),
                        {u"01"_s, u"02"_s, u"03"_s}, 3);
            lp->addWidget(ckb_Banrisul_tipo_chave_pix, 0, 0, 1, 2);
            lp->addWidget(rotulo("Chave PIX"), 1, 0);
            lp->addWidget(edt_Banrisul_chave_pix, 1, 1);
            lp->addWidget(ckb_Banrisul_tipo_conta_pix, 2, 0, 1, 2);
            gc->addWidget(pnlBanrisulPix, r++, 0, 1, 2);
        }
        gc->setRowStretch(r, 1);
        gc->setColumnStretch(1, 1);
    }

    // Title liquidation by boleto.
    a.titulo = a.folhas->addPage(s("Liquidação de Títulos em Carteira de Cobrança"));
    {
        auto* gt = grade(a.titulo);
        a.bancoTitulo = novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50);
        a.pesquisaBancoTitulo = pesquisa("Pesquisa Banco");
        // A plain label, not tied to the row as nomeBancoCredito is. It keeps its old text until
        // BancoFornecedorTTExit sets it or a Prepara method clears it; the same goes for
        // descricaoTipo below.
        a.nomeBancoTitulo = new QLabel;
        a.nomeBancoTitulo->setMinimumWidth(250);
        a.cadastraBancos = new SpeedButton(QStringLiteral("+"));
        a.cadastraBancos->setFixedSize(24, 24);
        a.cadastraBancos->setHint(s("Cadastrar Bancos"));
        a.tipoCodBar = novoDBEdit(ds, "ID_TIPO_CODBAR", 50);
        a.pesquisaTipo = pesquisa("Pesquisa Tipo de Código de Barras");
        a.descricaoTipo = new QLabel;
        a.descricaoTipo->setMinimumWidth(250);
        gt->addWidget(rotulo("Banco Favorecido"), 0, 0);
        gt->addWidget(linha({a.bancoTitulo, a.pesquisaBancoTitulo, a.cadastraBancos, a.nomeBancoTitulo}), 0, 1);
        gt->addWidget(rotulo("Tipo Cód. Barras"), 1, 0);
        gt->addWidget(linha({a.tipoCodBar, a.pesquisaTipo, a.descricaoTipo}), 1, 1);
        a.leiaute = grupoLeiaute();
        a.rotuloCodBarra = rotulo("Código de Barra");
        // Not bound to any field, so the text survives a change of row or launch form until code
        // clears it. LimpaEntradasRegionais and the Prepara methods do that.
        a.codBarra = new QLineEdit;
        a.codBarra->setMinimumWidth(380);
        a.limpaCodBarra = new SpeedButton(QStringLiteral("X"));
        a.limpaCodBarra->setFixedSize(24, 24);
        a.limpaCodBarra->setHint(s("Limpar Código de Barras"));
        gt->addWidget(a.leiaute, 2, 0, 1, 2);
        gt->addWidget(a.rotuloCodBarra, 3, 0);
        gt->addWidget(linha({a.codBarra, a.limpaCodBarra}), 3, 1);
        // Shows the boleto fields as name and value rows. The grids of the four tabs read the same
        // DS_Grid, so they show one set of fields, and closing or rebuilding it affects them
        // together.
        a.grade = new CtrlGrid;
        a.grade->setFields(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("VALOR_CAMPO"));
        a.grade->setDataSource(DS_Grid);
        gradesBoleto.push_back(a.grade);
        gt->addWidget(a.grade, 4, 0, 1, 2);
        int r = 5;
        if (safra) {
            // Repeats the two groups of Safra's credit page over the same fields, so a choice made
            // on one page carries over to the other. Both copies must keep identical value lists,
            // or a stored code would match nothing on one page.
            a.tipoDocumentoTitulo = grupoDe(ds, "Tipo de Documento", "TIPO_DOCUMENTO",
                                            lista({"Duplicata", "Nota Fiscal", "Recibo", "NFF", "Bloqueto", "Outros",
                                                   "Nota Promissória"}),
                                            {u"DUP"_s, u"NF"_s, u"REC"_s, u"NFF"_s, u"BLQ"_s, u"OUT"_s, u"NP"_s},
                                            4);
            a.formaPagamentoTitulo = grupoDe(ds, "Código de Ocorrência", "INDICATIVO_FORMA_PAGAMENTO",
                                             lista({"Inclusão", "Alteração", "Exclusão", "Autorização", "Bloqueio",
                                                    "Desbloqueio"}),
                                             {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s}, 3);
            gt->addWidget(linha({a.tipoDocumentoTitulo, a.formaPagamentoTitulo}), r++, 0, 1, 2);
        } else {
            a.finalidadeDocTitulo = finalidadeDoc();
            gt->addWidget(rotulo("Finalidade DOC"), r, 0);
            gt->addWidget(linha({a.finalidadeDocTitulo}), r++, 1);
        }
        // Row 4 holds the boleto grid, which takes the spare height while the rows around it keep
        // their size.
        gt->setRowStretch(4, 1);
        gt->setColumnStretch(1, 1);
    }
    // Safra ends here with two pages. Its contas, tributo and pix members are not set, which is
    // what the pointer tests in ligaRegional rely on.
    if (safra)
        return;

    // Bills and taxes with a bar code.
    a.contas = a.folhas->addPage(s("Contas e Tributos com Código de Barras"));
    {
        auto* gb = grade(a.contas);
        a.leiauteContas = grupoLeiaute();
        a.codBarraContas = new QLineEdit;
        a.codBarraContas->setMinimumWidth(380);
        a.limpaCodBarraContas = new SpeedButton(QStringLiteral("X"));
        a.limpaCodBarraContas->setFixedSize(24, 24);
        a.limpaCodBarraContas->setHint(s("Limpar Código de Barras"));
        // The field names count from 1 and the array from 0, so blocos[0] edits
        // LINHA_DIGITAVEL_BLOCO1 and blocos[3] edits LINHA_DIGITAVEL_BLOCO4.
        for (int i = 0; i < 4; ++i)
            a.blocos[size_t(i)] = novoDBEdit(ds, QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1).toLatin1().constData(), 110);
        a.limpaLinha = new SpeedButton(QStringLiteral("X"));
        a.limpaLinha->setFixedSize(24, 24);
        a.limpaLinha->setHint(s("Limpar Linha Digitável"));
        a.vencimento = dataDe(ds, "DATA_VENCIMENTO_BOLETO");
        a.fgts = new DBCheckBox(s("Pagamento de FGTS"));
        a.fgts->setDataSource(ds);
        a.fgts->setDataField(QStringLiteral("PAGAMENTO_FGTS"));
        // Stored as text digits; PgtoFGTSChange reads the same field as an integer and compares it
        // with 1.
        a.fgts->ValueChecked = QStringLiteral("1");
        a.fgts->ValueUnchecked = QStringLiteral("0");
        gb->addWidget(a.leiauteContas, 0, 0, 1, 2);
        gb->addWidget(rotulo("Código de Barras"), 1, 0);
        gb->addWidget(linha({a.codBarraContas, a.limpaCodBarraContas}), 1, 1);
        gb->addWidget(rotulo("Linha Digitável"), 2, 0);
        gb->addWidget(linha({a.blocos[0], a.blocos[1], a.blocos[2], a.blocos[3], a.limpaLinha}), 2, 1);
        gb->addWidget(rotulo("Vencimento"), 3, 0);
        gb->addWidget(linha({a.vencimento, rotulo("Pagamento"), dataDe(ds, "DATA_PAGAMENTO_BOLETO"), rotulo("Valor"),
                             novoDBEdit(ds, "VALOR", 110)}),
                      3, 1);
        gb->addWidget(a.fgts, 4, 0, 1, 2);
        gb->addWidget(rotulo("Identificador FGTS"), 5, 0);
        gb->addWidget(linha({novoDBEdit(ds, "ID_FGTS", 160), rotulo("Lacre Conectividade Social"),
                             novoDBEdit(ds, "NUMERO_LACRE_CONECT_SOCIAL", 110), novoDBEdit(ds, "DIGITO_LACRE_CONECT_SOCIAL", 30)}),
                      5, 1);
        int r = 6;
        if (a.banco == 756) {
            ComLedCtoSicoob = new Lamp;
            lblLeitorCtoSicoob = rotulo("Leitor CodBar desativado");
            // The reader drives the lamp and the lamp drives the label, so the text agrees with
            // the lamp whatever switches it. Sicoob has a second pair on its title page, wired the
            // same way in criaSicoob.
            connect(ComPortLeitor, &LeitorSerial::Conectado, ComLedCtoSicoob, &Lamp::setLigada);
            connect(ComLedCtoSicoob, &Lamp::Change, this, [this](bool ligada) {
                lblLeitorCtoSicoob->setText(ligada ? s("Leitor CodBar ativado") : s("Leitor CodBar desativado"));
            });
            gb->addWidget(linha({ComLedCtoSicoob, lblLeitorCtoSicoob}), r++, 0, 1, 2);
        }
        gb->setRowStretch(r, 1);
        gb->setColumnStretch(1, 1);
    }

    // Tax payments without a bar code.
    a.tributo = a.folhas->addPage(a.banco == 756 ? QStringLiteral("Tributo ") : QStringLiteral("Tributo"));
    {
        auto* gx = grade(a.tributo);
        a.rotuloCodPagamento = rotulo("Código Pagamento");
        a.codPagamento = novoDBEdit(ds, "CODIGO_PARAMETRO_PAG_INSS", 70);
        a.pesquisaCodPagamento = pesquisa("Pesquisa Código de Pagamento");
        a.descricaoCodPagamento = novoDBText(ds, "DESCRICAO_PARAMETRO_PAG_INSS", 380);
        a.rotuloReferencia = rotulo("Nº Referência (Tributo)");
        a.referencia = novoDBEdit(ds, "NUMERO_REFERENCIA_TRIBUTO", 170);
        a.rotuloExercicio = rotulo("Exercício (MMAAAA)");
        a.exercicio = novoDBEdit(ds, "EXERCICIO", 90);
        // The stored values do not follow the order of the labels: CNPJ is stored as 2, CPF as 1,
        // and 5 is not used. The value 2 written by preparaInicio and PgtoFGTSChange therefore
        // selects CNPJ.
        a.tipoContribuinte = grupoDe(ds, "Tipo Contribuinte", "TIPO_CONTRIBUINTE",
                                     lista({"CNPJ", "CPF", "NIT / PIS / PASEP", "CEI", "NB", "Nº do Título", "DEBCAD",
                                            "REFERÊNCIA"}),
                                     {u"2"_s, u"1"_s, u"3"_s, u"4"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}, 4);
        gx->addWidget(a.rotuloCodPagamento, 0, 0);
        gx->addWidget(linha({a.codPagamento, a.pesquisaCodPagamento, a.descricaoCodPagamento}), 0, 1);
        gx->addWidget(rotulo("Código Receita"), 1, 0);
        gx->addWidget(linha({novoDBEdit(ds, "CODIGO_RECEITA_TRIBUTO", 70), a.rotuloReferencia, a.referencia}), 1, 1);
        gx->addWidget(a.tipoContribuinte, 2, 0, 1, 2);
        gx->addWidget(rotulo("Contribuinte"), 3, 0);
        gx->addWidget(linha({novoDBEdit(ds, "ID_CONTRIBUINTE", 150), novoDBEdit(ds, "NOME_CONTRIBUINTE", 300)}), 3, 1);
        gx->addWidget(rotulo("Identificador FGTS"), 4, 0);
        gx->addWidget(linha({novoDBEdit(ds, "ID_FGTS", 160), rotulo("Lacre Conectividade Social"),
                             novoDBEdit(ds, "NUMERO_LACRE_CONECT_SOCIAL", 110), novoDBEdit(ds, "DIGITO_LACRE_CONECT_SOCIAL", 30)}),
                      4, 1);
        gx->addWidget(a.rotuloExercicio, 5, 0);
        gx->addWidget(linha({a.exercicio, rotulo("Valor Outras Entidades"), novoDBEdit(ds, "VALOR_OUTRAS_ENTIDADES", 110)}),
                      5, 1);
        gx->addWidget(rotulo("Finalidade DOC"), 6, 0);
        gx->addWidget(linha({finalidadeDoc()}), 6, 1);
        gx->setRowStretch(7, 1);
        gx->setColumnStretch(1, 1);
    }

    if (a.banco == 637) {
        a.pix = a.folhas->addPage(QStringLiteral("PIX"));
        auto* gp = grade(a.pix);
        // Another view of FINALIDADE_DOC, the field behind the combos of the other pages. The
        // codes skip 14 and 15, so label and code part after the thirteenth entry: "Outros" is 13,
        // but the fourteenth, "Pagamento de bolsa auxílio", is 16.
        a.finalidadePix = grupoDe(
            ds, "Finalidade do Pagamento", "FINALIDADE_DOC",
            lista({" Crédito em Conta", "Pagamento de Aluguel/Condomínio", "Pagamento de Duplicata/Títulos",
                   "Pagamento de Dividendos", "Pagamento de Mensalidade Escolar", "Pagamento de Salários",
                   "Pagamento a Fornecedores", "Operações de Câmbios/Fundos/Bolsa de Valores",
                   "Repasse de Arrecadação/Pagamento de Tributos", "Transferência Internacional em Real",
                   "DOC para Poupança", "DOC para Depósito Judicial", "Outros", "Pagamento de bolsa auxílio",
                   "Remuneração à cooperado", "Pagamento de honorários",
                   "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}),
            {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s, u"08"_s, u"09"_s, u"10"_s,
             u"11"_s, u"12"_s, u"13"_s, u"16"_s, u"17"_s, u"18"_s, u"19"_s},
            3);
        // Unlike Banrisul's group this has no "Dados Bancários" entry, so a row storing 05 would
        // select nothing here.
        a.tipoChave = grupoDe(ds, "Tipo Chave", "TIPO_CHAVE", kTiposChave, kValoresChave, 4);
        a.chave = memoDe(ds, "CHAVE_PIX", 40);
        a.qrcode = memoDe(ds, "PIX_QRCODE", 50);
        gp->addWidget(a.finalidadePix, 0, 0, 1, 2);
        gp->addWidget(grupoDe(ds, "Tipo Conta", "TIPO_CONTA", lista({"Conta Corrente", "Conta Pagamento", "Conta Poupança"}),
                              {u"01"_s, u"02"_s, u"03"_s}, 3),
                      1, 0, 1, 2);
        gp->addWidget(a.tipoChave, 2, 0, 1, 2);
        gp->addWidget(rotulo("Chave PIX"), 3, 0);
        gp->addWidget(a.chave, 3, 1);
        gp->addWidget(rotulo("QR-Code"), 4, 0);
        gp->addWidget(a.qrcode, 4, 1);
        gp->setRowStretch(5, 1);
        gp->setColumnStretch(1, 1);
    }
}

// Connects the controls criaRegional has built, so it must run after it. The lambdas keep the
// address of a, which therefore has to live as long as the window; the callers pass members of the
// window, and a local AbaRegional would leave the pointer dangling.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaRegional(AbaRegional& a)
{
    AbaRegional* p = &a;
    // Registers a handler twice: an event filter runs it, guarded, when focus really leaves the
    // edit, and the OnExit map lets other code run it directly for that widget. The map entry
    // calls the handler without guarded(), so anything it throws reaches whoever called it.
    auto sai = [this](QWidget* w, std::function<void()> f, SpeedButton* f3 = nullptr,
                      std::function<bool()> f3Ativo = {}) {
        new EventosEdicao(w, f, f3, std::move(f3Ativo));
        OnExit.insert(w, [f](QWidget*) { f(); });
    };
    // Qt sends activated when the user picks an entry, not when code changes the selection, so
    // loading another row into the combo does not trigger the handler.
    connect(a.modalidade, &QComboBox::activated, this, guarded([this, p] { ModalidadeRegionalChange(*p); }));
    sai(a.bancoCredito, [this, p] { BancoFornecedorExit(*p); }, a.pesquisaBancoCredito);
    connect(a.pesquisaBancoCredito, &QAbstractButton::clicked, this, guarded([this, p] { PesquisaBancoFornecedor(*p, false); }));
    sai(a.bancoTitulo, [this, p] { BancoFornecedorTTExit(*p); }, a.pesquisaBancoTitulo);
    connect(a.pesquisaBancoTitulo, &QAbstractButton::clicked, this, guarded([this, p] { PesquisaBancoFornecedor(*p, true); }));
    // Sicoob's type edit has no F3 key.
    sai(a.tipoCodBar, [this, p] { TipoCodBarraTTExit(*p); }, a.banco == 756 ? nullptr : a.pesquisaTipo,
        [p] { return p->pesquisaTipo->isVisible(); });
    connect(a.pesquisaTipo, &QAbstractButton::clicked, this, guarded([this, p] { PesquisaTipoCodigoBarra(*p); }));
    // Wired through the event filter alone, so this edit has no entry in OnExit, unlike those
    // passed to sai.
    new EventosEdicao(a.codBarra, [this, p] { CodBarraTTExit(*p); }, nullptr, {});
    connect(a.limpaCodBarra, &QAbstractButton::clicked, this, [p] {
        p->codBarra->clear();
        p->codBarra->setFocus();
    });
    connect(a.leiaute, &RadioGroupBase::itemClicked, this, guarded([this, p] { TipoLayoutClick(*p); }));
    connect(a.grade, &CtrlGrid::ValorEditado, this, guarded([this] { SetaValorCampoBoleto(false); }));
    connect(a.cadastraBancos, &QAbstractButton::clicked, this, guarded([this] { CadastraBancosClick(); }));
    if (a.contas) {
        connect(a.limpaCodBarraContas, &QAbstractButton::clicked, this, guarded([this, p] { CodBarraContasLimpaClick(*p); }));
        connect(a.limpaLinha, &QAbstractButton::clicked, this, guarded([this, p] { LinhaDigitavelLimpaClick(*p); }));
        connect(a.fgts, &QCheckBox::clicked, this, guarded([this] { PgtoFGTSChange(); }));
    }
    if (a.tributo) {
        // F3 follows the state of the search button: while the button is hidden or disabled the
        // key does nothing, so it cannot open a search the current tax form does not offer.
        sai(a.codPagamento, [this, p] { TributoCodPagamentoExit(*p); }, a.pesquisaCodPagamento,
            [p] { return p->pesquisaCodPagamento->isEnabled() && p->pesquisaCodPagamento->isVisible(); });
        connect(a.pesquisaCodPagamento, &QAbstractButton::clicked, this, guarded([this, p] { PesquisaCodPagamento(*p); }));
    }
}

// The named members assigned below point to the same controls as abaSicoob, so code may reach them
// by either route. They are valid only after criaRegional has run.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaSicoob()
{
    AbaRegional& a = abaSicoob;
    a.banco = 756;
    a.aba = TbSSicoob;
    // Launch forms whose typed code CodBarraTTExit must verify. For any other form the text is
    // accepted unchecked.
    a.formasBoleto = {QStringLiteral("30"), QStringLiteral("31")};
    criaRegional(a);
    ComLedSicoob = new Lamp;
    lblLeitorSicoob = rotulo("Leitor CodBar desativado");
    connect(ComPortLeitor, &LeitorSerial::Conectado, ComLedSicoob, &Lamp::setLigada);
    connect(ComLedSicoob, &Lamp::Change, this, [this](bool ligada) {
        lblLeitorSicoob->setText(ligada ? s("Leitor CodBar ativado") : s("Leitor CodBar desativado"));
    });
    // Row 6 is the first free one on the title page: criaRegional starts its counter at 5 and the
    // Finalidade DOC line takes that row. Adding a row there means moving the lamp too.
    static_cast<QGridLayout*>(a.titulo->layout())->addWidget(linha({ComLedSicoob, lblLeitorSicoob}), 6, 0, 1, 2);
    DBLkC_ModalidadeSicoob = a.modalidade;
    PgCSicoob = a.folhas;
    TbSCreditoCCSicoob = a.credito;
    TbSDupBancariaSicoob = a.titulo;
    TbSContasTributosComCodigoBarrasSicoob = a.contas;
    TbSTributoSicoob = a.tributo;
    PnlFavorecidoSicoob = a.favorecido;
    PnlFavorecidoCPF_CNPJSicoob = a.documento;
    cxDBRadioGroup28 = a.camara;
    EdtCodBarraSicoob = a.codBarra;
    RdGTipoLayoutSicoob = a.leiaute;
    EdtCodBarraSicoobCtaTriComCodigoBarra = a.codBarraContas;
    RdGTipoLayoutTributosSicoob = a.leiauteContas;
    CkBPgtoFGTSSicoob = a.fgts;
    ligaRegional(a);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaSofisa()
{
    AbaRegional& a = abaSofisa;
    a.banco = 637;
    a.aba = tabSofisa;
    a.formasBoleto = {QStringLiteral("30"), QStringLiteral("31")};
    criaRegional(a);
    cmbSofisaModalidade = a.modalidade;
    pgcSofisaTipoDocumentos = a.folhas;
    tabSofisaContaCorrente = a.credito;
    tabSofisaTT = a.titulo;
    tabSofisaContasTributosComCodigoBarras = a.contas;
    tabSofisaTributo = a.tributo;
    tabSofisaPIX = a.pix;
    pnlSofisaFavorecido = a.favorecido;
    rgpSofisaCamaraCompensacao = a.camara;
    edtSofisaCodBarraTT = a.codBarra;
    rgpSofisaTipoLayout = a.leiaute;
    EdtCodBarraSofisaCtaTriComCodigoBarra = a.codBarraContas;
    RdGTipoLayoutTributosSofisa = a.leiauteContas;
    cxDBCheckBox1 = a.fgts;
    ckb_Sofisa_tipo_chave_pix = a.tipoChave;
    edt_Sofisa_chave_pix = a.chave;
    edt_sofisa_pix_qrcode = a.qrcode;
    ckb_sofisa_tipo_do_pagamento = a.finalidadePix;
    ligaChavePix(ckb_Sofisa_tipo_chave_pix, edt_Sofisa_chave_pix, false);
    // This memo is not one of the controls built by criaRegional, and edt_sofisa_pix_qrcode above
    // is a different one. The filter is installed on it at once, so it must exist before this
    // method is called.
    new EventosEdicao(DBM_pix_qrcode, [this] { DBM_pix_qrcode_Exit(); }, nullptr, {});
    ligaRegional(a);
}

// The PIX panel controls are set by criaRegional directly as window members, not through the
// AbaRegional, which is why they can be connected below without being copied first.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaBanrisul()
{
    AbaRegional& a = abaBanrisul;
    a.banco = 41;
    a.aba = tabBanrisul;
    a.formasBoleto = {QStringLiteral("30"), QStringLiteral("31")};
    criaRegional(a);
    cmbBanrisulModalidade = a.modalidade;
    pgcBanrisulTipoDocumentos = a.folhas;
    tabBanrisulContaCorrente = a.credito;
    tabBanrisulTT = a.titulo;
    tabBanrisulContasTributosComCodigoBarras = a.contas;
    tabBanrisulTributo = a.tributo;
    PnlBanrisulFavorecido = a.favorecido;
    rgpBanrisulCamaraCompensacao = a.camara;
    edtBanrisulCodBarraTT = a.codBarra;
    rgpBanrisulTipoLayout = a.leiaute;
    EdtCodBarraBanrisulCtaTriComCodigoBarra = a.codBarraContas;
    RdGTipoLayoutTributosBanrisul = a.leiauteContas;
    cxDBCheckBox2 = a.fgts;
    ligaChavePix(ckb_Banrisul_tipo_chave_pix, edt_Banrisul_chave_pix, false);
    // The click covers choices made by the user; when preparaFamilia changes the key type from
    // code it calls the handler itself.
    connect(ckb_Banrisul_tipo_chave_pix, &RadioGroupBase::itemClicked, this,
            guarded([this] { ckb_Banrisul_tipo_chave_pixClick(); }));
    connect(rgpBanrisulCamaraCompensacao, &RadioGroupBase::itemClicked, this,
            guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));
    ligaRegional(a);
}

// Safra names its launch forms with letters where the other three use numbers, so its lists cannot
// be shared with them, and it has its own Prepara method.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaSafra()
{
    AbaRegional& a = abaSafra;
    a.banco = 422;
    a.aba = tabSafra;
    a.formasBoleto = {QStringLiteral("CAB"), QStringLiteral("COB")};
    criaRegional(a);
    cmbSafraModalidade = a.modalidade;
    pgcSafraTipoDocumentos = a.folhas;
    tabSafraContaCorrente = a.credito;
    tabSafraTitulo = a.titulo;
    PnlSafraFavorecido = a.favorecido;
    pnlSafraCamaraCompensacao = a.painelCamara;
    rgpSafraCamaraCompensacao = a.camara;
    rgSafraTipoDocumento = a.tipoDocumento;
    rgSafraCodigoOcorrencia = a.formaPagamento;
    rgSafraTipoDocumentoTT = a.tipoDocumentoTitulo;
    rgSafraCodigoOcorrenciaTT = a.formaPagamentoTitulo;
    edtSafraCodBarraTT = a.codBarra;
    rgpSafraTipoLayout = a.leiaute;
    // Safra's clearing-house group runs Banrisul's handler (it never shows "PIX").
    connect(rgpSafraCamaraCompensacao, &RadioGroupBase::itemClicked, this,
            guarded([this] { rgpBanrisulCamaraCompensacaoClick(); }));
    ligaRegional(a);
}

// Gives the tab of the bank that pays the current row, or null for a bank outside these four, so
// the result must be tested before use.
AbaRegional* TF_Titulo_Pagar_Detalhe_Modalidade::abaRegional()
{
    switch (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) {
    case 41: return &abaBanrisul;
    case 422: return &abaSafra;
    case 637: return &abaSofisa;
    case 756: return &abaSicoob;
    default: return nullptr;
    }
}

// --- new-row defaults ------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeRegional()
{
    // Rows of other banks pass through unchanged. The bank is read from the row, not from the
    // visible tab.
    switch (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) {
    case 41: PreparaModalidadeBanrisul(); break;
    case 422: PreparaModalidadeSafra(); break;
    case 637: PreparaModalidadeSofisa(); break;
    case 756: PreparaModalidadeSicoob(); break;
    default: break;
    }
}

namespace {

/// How one bank's member of the new-row family differs from Banrisul's.
struct RegraPreparo
{
    // The tables below fill this struct by position, so reordering its fields would silently swap
    // the text lists. This one holds the forms treated as account credit.
    const char* credito;
    // Forms that count as credit when they were the previous choice, held in
    // V_ModalidadePagamento. It need not equal credito: Sofisa leaves out 04, 50 and 70, so going
    // from 04 to 01 clears the bar-code type, while going from 03 to 01 keeps it.
    const char* creditoAnterior;
    // Credit forms that fix the clearing house by themselves: 03 means DOC and the others listed
    // mean TED. The group is disabled for them so the user cannot contradict the form.
    const char* docTed;
    // True overwrites the two purposes and the service type at every preparation; false fills only
    // those still empty, so a value the user chose remains.
    bool padroesSempre;
    const char* titulo;
    const char* tributo;
};

// The order of codes inside a list has no effect, since naLista looks for membership. Form 45 sits
// among the credit forms because Banrisul enters PIX on the credit page.
constexpr RegraPreparo kBanrisul{"01, 03, 10, 41, 43, 45", "01, 10, 03, 41, 43, 45", "03, 41, 43, 10", false,
                                 "20, 30, 31", "16, 17, 18"};
// Forms 45 and 47 are absent from these lists: preparaFamilia handles Sofisa's PIX in a last
// branch of its own.
constexpr RegraPreparo kSofisa{"01, 03, 04, 05, 41, 43, 44, 50, 70", "01, 03, 05, 41, 43, 44", "03, 41, 43, 44", true,
                               "30, 31", "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27"};
constexpr RegraPreparo kSicoob{"01, 03, 05, 41, 43", "01, 03, 05, 41, 43", "03, 41, 43", true, "30, 31",
                               "16, 17, 18"};

} // namespace

// Steps every member shares; false when the row is not new (nothing else happens then).
static bool preparaInicio(Query* m)
{
    if (m->State() != dsInsert)
        return false;
    campo(m, "TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
    campo(m, "TIPO_CONTRIBUINTE").setAsInteger(2);
    // A bank of zero or blanks is made null, because later tests such as IsNull and vazio would
    // take a "0" for a real bank.
    Field& banco = campo(m, "CODIGO_BANCO_FORNECEDOR");
    if (!banco.IsNull() && (banco.AsString().trimmed().isEmpty() || banco.AsFloat() == 0))
        banco.Clear();
    return true;
}

// Applies the first family that contains the launch form: credit, title, tax, then Sofisa's PIX.
// Within a branch the unused fields are cleared before the defaults are written, since some
// fields, such as INDICATIVO_FORMA_PAGAMENTO, appear in both steps. A form in no list keeps just
// the defaults set by preparaInicio.
static void preparaFamilia(TF_Titulo_Pagar_Detalhe_Modalidade& w, AbaRegional& a, const RegraPreparo& r)
{
    Query* m = w.MainTable;
    if (!preparaInicio(m))
        return;
    const QString forma = campo(m, "MODALIDADE_PAGAMENTO").AsString();
    if (naLista(forma, r.credito)) {
        // Enabled first because the previous form may have disabled it; the docTed test below
        // disables it again where needed.
        a.camara->setEnabled(true);
        limpaConjunto(m, kSemCredito);
        a.codBarra->clear();
        // A row that was a title or tax row loses its bar-code type.
        if (!w.V_ModalidadePagamento.isEmpty() && !naLista(w.V_ModalidadePagamento, r.creditoAnterior)) {
            campo(m, "ID_TIPO_CODBAR").Clear();
            a.nomeBancoTitulo->clear();
            a.descricaoTipo->clear();
        }
        w.Q_Grid->Close();
        if (r.padroesSempre) {
            campo(m, "FINALIDADE_TED").setAsString(QStringLiteral("5"));
            campo(m, "FINALIDADE_DOC").setAsString(QStringLiteral("20"));
            campo(m, "COMP_TIPO_SERVICO").setAsString(QStringLiteral("01"));
        } else {
            escreveSeVazio(m, "FINALIDADE_TED", "5");
            escreveSeVazio(m, "FINALIDADE_DOC", "20");
            escreveSeVazio(m, "COMP_TIPO_SERVICO", "01");
        }
        // kSemCredito has just cleared this field, so on a credit row it ends up as 01 whatever it
        // held before.
        escreveSeVazio(m, "INDICATIVO_FORMA_PAGAMENTO", "01");
        // With Sofisa, form 03 stores 700 (DOC) and form 41 stores 018 (TED), both with the group
        // locked. Form 01 is not in docTed, so the code is cleared and the group stays open for
        // the user to choose.
        if (naLista(forma, r.docTed)) {
            a.camara->setEnabled(false);
            campo(m, "CODIGO_COMPENSACAO").setAsString(forma == u"03" ? QStringLiteral("700") : QStringLiteral("018"));
        } else {
            campo(m, "CODIGO_COMPENSACAO").Clear();
        }
        // Remembered for the next change of form, so it must come after the creditoAnterior test
        // above, which still needs the earlier value.
        w.V_ModalidadePagamento = forma;
        // Form 45 is not in docTed, so the code cleared just above is now set to 009, the PIX
        // entry. With no key type selected the index is -1, which also counts as below 4 and
        // clears the account fields.
        if (a.banco == 41 && forma == u"45") {
            campo(m, "CODIGO_COMPENSACAO").setAsString(QStringLiteral("009"));
            // "Dados Bancários" pays to the account: it stays.
            if (w.ckb_Banrisul_tipo_chave_pix->ItemIndex() < 4)
                limpaConjunto(m, kContaEPix);
            limpaConjunto(m, kPixSemBoleto);
            // The supplier comes from the title window, which may not be open; the value passed to
            // the lookup is then an invalid QVariant. Only fields still empty are looked up, so a
            // "Dados Bancários" choice is not replaced by the supplier's key type.
            const QVariant fornecedor =
                F_Titulo_Pagar ? campo(F_Titulo_Pagar->Q_TituloPagar, "CODIGO_FORNECEDOR").Value() : QVariant();
            for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
                if (vazio(campo(m, c)))
                    campo(m, c).setValue(BuscaValor(QStringLiteral("KORVA_MAT.Fornecedor"), QString::fromLatin1(c),
                                                    QStringLiteral("Codigo_Fornecedor"), {}, fornecedor));
            // Called last, because it reads the key type just written to open or lock the account
            // edits, and a change made from code produces no click.
            w.ckb_Banrisul_tipo_chave_pixClick();
        }
    } else if (naLista(forma, r.titulo)) {
        // The bank and bar-code type stay, so changing between two title forms does not force the
        // user to enter them again.
        limpaConjunto(m, kSemTitulo);
        campo(m, "FINALIDADE_DOC").setAsString(QStringLiteral("3"));
        w.V_ModalidadePagamento = forma;
    } else if (naLista(forma, r.tributo)) {
        limpaConjunto(m, kSemTributo);
        a.codBarra->clear();
        a.nomeBancoTitulo->clear();
        a.descricaoTipo->clear();
        w.Q_Grid->Close();
        // Form 16 alone keeps the reference number and payment code; 17 or 18, for example, start
        // without them.
        if (forma != u"16")
            limpa(m, {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS",
                      "DESCRICAO_PARAMETRO_PAG_INSS"});
        campo(m, "FINALIDADE_DOC").setAsString(QStringLiteral("3"));
        w.V_ModalidadePagamento = forma;
    } else if (a.banco == 637 && naLista(forma, "45, 47")) {
        // PIX rows of Sofisa are only cleared: no default is written and V_ModalidadePagamento
        // keeps the last form recorded by another branch.
        limpaConjunto(m, kContaEPix);
        limpaConjunto(m, kPixSemBoleto);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeBanrisul()
{
    preparaFamilia(*this, abaBanrisul, kBanrisul);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSofisa()
{
    preparaFamilia(*this, abaSofisa, kSofisa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSicoob()
{
    preparaFamilia(*this, abaSicoob, kSicoob);
}

// Same idea as preparaFamilia but with the occurrence code and document type written before the
// clearing, which is why both limpaConjunto calls must spare INDICATIVO_FORMA_PAGAMENTO. Without
// that exception the 01 would be wiped at once. The two defaults are rewritten each time this runs
// on a new row.
void TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSafra()
{
    Query* m = MainTable;
    if (!preparaInicio(m))
        return;
    campo(m, "INDICATIVO_FORMA_PAGAMENTO").setAsString(QStringLiteral("01"));
    campo(m, "TIPO_DOCUMENTO").setAsString(QStringLiteral("OUT"));
    const QString forma = campo(m, "MODALIDADE_PAGAMENTO").AsString();
    if (naLista(forma, "CC, DOC, TED, CHQ")) {
        limpaConjunto(m, kSemCredito, "INDICATIVO_FORMA_PAGAMENTO");
        abaSafra.codBarra->clear();
        // Safra's pages have no control for this field, so a value left here could not be seen or
        // corrected by the user.
        campo(m, "FINALIDADE_DOC").Clear();
        Q_Grid->Close();
        V_ModalidadePagamento = forma;
    } else if (naLista(forma, "CAB, COB")) {
        limpaConjunto(m, kSemTitulo, "INDICATIVO_FORMA_PAGAMENTO");
        limpa(m, {"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        abaSafra.nomeBancoTitulo->clear();
        abaSafra.descricaoTipo->clear();
        V_ModalidadePagamento = forma;
    }
}

// --- handlers --------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeRegionalChange(AbaRegional& a)
{
    // The row carries its own copy of the description, taken from the text on screen, so it is
    // updated with the code. When the row is only being viewed nothing is written, but the pages
    // are still refreshed.
    if (emEdicao(MainTable))
        campo(MainTable, "DESCRICAO_MODALIDADE").setAsString(a.modalidade->currentText());
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(AbaRegional& a)
{
    // An empty bank is accepted, so the user can leave the edit without filling it. The lookup
    // below uses the field instead of the text, which works because this handler runs after the
    // edit has stored its value.
    if (a.bancoCredito->text().trimmed().isEmpty())
        return;
    const QVariant nome =
        valorDe(kSqlNomeBanco, {{QStringLiteral("CODIGO_BANCO"), campo(MainTable, "CODIGO_BANCO_FORNECEDOR").Value()}});
    // An unknown bank removes the old name, returns the focus and aborts. The abort also keeps the
    // lines below from writing the null name, and stops whoever called this handler directly.
    if (nome.isNull()) {
        MessageDlg(s("Banco do Fornecedor não Localizado! Por favor, verifique!"), DialogKind::Error, {DialogButton::Ok});
        if (emEdicao(MainTable))
            campo(MainTable, "BANCO_CREDITO").Clear();
        a.bancoCredito->setFocus();
        Abort();
    }
    if (emEdicao(MainTable))
        campo(MainTable, "BANCO_CREDITO").setValue(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorTTExit(AbaRegional& a)
{
    // Unlike BancoFornecedorExit, an unknown or missing bank gives no message here: the label
    // simply goes blank. A missing bank is reported by TipoCodBarraTTExit, called at the end.
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    const QVariant nome = banco.IsNull() ? QVariant() : valorDe(kSqlNomeBanco, {{QStringLiteral("CODIGO_BANCO"), banco.Value()}});
    a.nomeBancoTitulo->setText(nome.toString());
    // A new favoured bank brings its standard bar-code type; the same bank keeps the type chosen.
    if ((!a.bancoTitulo->text().trimmed().isEmpty() && banco.AsFloat() != NovoCodBanco)
        || vazio(campo(MainTable, "ID_TIPO_CODBAR"))) {
        // If NovoCodBanco is 41 and the user types 422, the standard type of 422 is fetched;
        // leaving the edit again finds 422 equal and keeps whatever type was chosen since. An
        // empty type triggers the lookup even for the same bank, and a result of zero or less
        // leaves the field alone.
        const double tipo = BuscaTipoCodBarPadrao(banco.AsFloat());
        NovoCodBanco = banco.AsFloat();
        if (tipo > 0) {
            campo(MainTable, "ID_TIPO_CODBAR").setAsFloat(tipo);
            TipoCodBarraTTExit(a);
        }
    }
    TipoCodBarraTTExit(a);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarraTTExit(AbaRegional& a)
{
    // The type has meaning only together with a bank, so without one the user is sent back to the
    // bank edit and the boleto fields are not rebuilt.
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    if (vazio(banco)) {
        MessageBox(kInformeBanco, kAdvertencia, MB_ICONWARNING);
        a.bancoTitulo->setFocus();
        Abort();
    }
    // A failed query counts as no description: the label goes blank and the boleto fields are
    // still built.
    QVariant descricao;
    try {
        descricao = valorDe(kSqlDescricaoTipo, {{QStringLiteral("ID_TIPO_CODBAR"), campo(MainTable, "ID_TIPO_CODBAR").Value()},
                                                {QStringLiteral("CODIGO_BANCO"), banco.Value()}});
    } catch (const KorvaError&) {
    }
    a.descricaoTipo->setText(descricao.toString());
    MontaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraTTExit(AbaRegional& a)
{
    // An empty code passes without complaint, so the user can move through the page. A code with
    // no bank is refused for any launch form, before its digits are looked at.
    const QString texto = a.codBarra->text();
    if (a.bancoTitulo->text().trimmed().isEmpty() && !texto.isEmpty()) {
        MessageBox(kInformeBanco, kAdvertencia, MB_ICONWARNING);
        a.bancoTitulo->setFocus();
        Abort();
    }
    // Index 1 is the typed line and anything else is read as a bar code, the same convention
    // TipoLayoutClick uses for the label.
    const bool linhaDigitavel = a.leiaute->ItemIndex() == 1;
    if (a.formasBoleto.contains(campo(MainTable, "MODALIDADE_PAGAMENTO").AsString()) && !texto.isEmpty()) {
        QString erro;
        // An entry too short or not numeric has no check digit to agree with.
        auto confere = [](auto valida, const QString& t) {
            try {
                return valida(t);
            } catch (const std::exception&) {
                return false;
            }
        };
        // The length counts every character, dots and spaces included. A typed line of 48 or more
        // is refused for its size, and 47 or fewer goes to the check digits; a bar code is refused
        // above 44. Shorter entries have no size message and fail, if at all, in the validation.
        if (linhaDigitavel) {
            if (texto.size() >= 48)
                erro = s("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
            else if (!confere([](const QString& t) { return ValidaLinhaDigitavel(t); }, texto))
                erro = s("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        } else {
            if (texto.size() > 44)
                erro = s("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
            else if (!confere([](const QString& t) { return ValidaCodigoBarras(t); }, texto))
                erro = s("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
        }
        // Abort() keeps a rejected line from reaching SetarCodBarraBoleto below.
        if (!erro.isEmpty()) {
            MessageDlg(erro, DialogKind::Error, {DialogButton::Ok});
            a.codBarra->setFocus();
            Abort();
        }
    }
    // Runs for any launch form, and also when the text is empty. A bar code is left as typed by
    // this handler.
    if (linhaDigitavel)
        SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(AbaRegional& a)
{
    a.rotuloCodBarra->setText(a.leiaute->ItemIndex() == 1 ? s("Linha Digitável") : s("Código de Barra"));
    MontaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TributoCodPagamentoExit(AbaRegional&)
{
    // Null and zero both mean no code, and leave the id and description as they are.
    const Field& codigo = campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS");
    if (codigo.IsNull() || codigo.AsFloat() == 0)
        return;
    Query q(&DataBase());
    try {
        q.SQL.setText(QString::fromUtf8(kSqlParametroInss));
        q.ParamByName(QStringLiteral("CODIGO")).setValue(codigo.Value());
        q.Open();
    } catch (const KorvaError&) {
        return;
    }
    if (!q.IsEmpty()) {
        campo(MainTable, "ID_PARAMETRO_PAGAMENTO_INSS").setValue(q.Fields(0).Value());
        campo(MainTable, "DESCRICAO_PARAMETRO_PAG_INSS").setValue(q.Fields(1).Value());
        return;
    }
    // The typed code stays so the user can correct it, while the id and description of the earlier
    // code are removed. There is no Abort here, so the user may leave the edit.
    MessageDlg(s("Atenção! \rCódigo de Pagamento não localizado!"), DialogKind::Error, {DialogButton::Ok});
    limpa(MainTable, {"ID_PARAMETRO_PAGAMENTO_INSS", "DESCRICAO_PARAMETRO_PAG_INSS"});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PgtoFGTSChange()
{
    // On a new row, ticking FGTS selects CNPJ as contributor type. An existing row keeps its type,
    // and in both cases the pages are refreshed for the new setting.
    if (!emEdicao(MainTable))
        return;
    if (MainTable->State() == dsInsert && campo(MainTable, "PAGAMENTO_FGTS").AsInteger() == 1)
        campo(MainTable, "TIPO_CONTRIBUINTE").setAsInteger(2);
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraContasLimpaClick(AbaRegional& a)
{
    // This edit is not bound to the row, so the field has to be cleared as well. Outside editing
    // only the text on screen goes.
    a.codBarraContas->clear();
    a.codBarraContas->setFocus();
    if (emEdicao(MainTable))
        campo(MainTable, "CODIGO_BARRA_BOLETO").Clear();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelLimpaClick(AbaRegional& a)
{
    // Clears the whole line LINHA_DIGITAVEL_BOLETO along with its four blocks, so no complete copy
    // remains after the parts are gone.
    for (DBEdit* b : a.blocos)
        b->clear();
    if (emEdicao(MainTable))
        limpa(MainTable, {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                          "LINHA_DIGITAVEL_BLOCO4", "LINHA_DIGITAVEL_BOLETO"});
}

namespace {

// resultado is the position, counted from 1, of the column whose value is returned. Callers treat
// a null result as nothing chosen and leave the row untouched.
QVariant pesquisaPalavras(QWidget* dono, const char* sql, int resultado, const QVariantMap& parametros = {})
{
    return PesquisaSql(dono, QString::fromUtf8(sql), resultado, true, parametros);
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(AbaRegional& a, bool titulo)
{
    // The focus moves to the edit first, then the field is written, and the exit handler is called
    // by hand, because setting a field from code causes no focus loss. The handler reads the
    // field, so it must come after the write.
    const QVariant banco = pesquisaPalavras(this, kSqlPesquisaBanco, 2);
    if (banco.isNull())
        return;
    DBEdit* edit = titulo ? a.bancoTitulo : a.bancoCredito;
    edit->setFocus();
    campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setValue(banco);
    if (titulo)
        BancoFornecedorTTExit(a);
    else
        BancoFornecedorExit(a);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodigoBarra(AbaRegional& a)
{
    const Field& banco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
    // No message is shown here: the focus alone points to the bank that the search needs as its
    // filter.
    if (vazio(banco)) {
        a.bancoTitulo->setFocus();
        return;
    }
    const QVariant tipo = pesquisaPalavras(this, kSqlPesquisaTipo, 2, {{QStringLiteral("CODIGO_BANCO"), banco.Value()}});
    if (tipo.isNull())
        return;
    a.tipoCodBar->setFocus();
    campo(MainTable, "ID_TIPO_CODBAR").setValue(tipo);
    TipoCodBarraTTExit(a);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodPagamento(AbaRegional& a)
{
    const QVariant codigo = pesquisaPalavras(this, kSqlPesquisaInss, 1);
    if (codigo.isNull())
        return;
    a.codPagamento->setFocus();
    campo(MainTable, "CODIGO_PARAMETRO_PAG_INSS").setValue(codigo);
    TributoCodPagamentoExit(a);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancosClick()
{
    SpeedButton7Click();
}

// Opens the PIX controls only for index 2. While the group is disabled the form has fixed the
// clearing house, so they keep their state. Any form other than 45 loses its key and key type, and
// choosing PIX with such a form ends in a message and Abort().
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    DBRadioGroup* g = rgpBanrisulCamaraCompensacao;
    const bool pix = g->ItemIndex() == 2;
    if (g->isEnabled()) {
        for (QWidget* w : std::initializer_list<QWidget*>{pnlBanrisulPix, ckb_Banrisul_tipo_chave_pix, ckb_Banrisul_tipo_conta_pix})
            w->setEnabled(pix);
        edt_Banrisul_chave_pix->setReadOnly(!pix);
    }
    const QString forma = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    if (forma != u"45" && emEdicao(MainTable))
        limpa(MainTable, {"CHAVE_PIX", "TIPO_CHAVE"});
    if (pix && forma != u"45") {
        MessageBox(s("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                   s(".:: Opção Não Disponível ::."), MB_ICONINFORMATION);
        Abort();
    }
}

// Indexes 0 to 3 pay by key and lock the account edits and the bank search. Index 4, no selection,
// or a disabled group opens them. preparaFamilia calls this after filling the key type from the
// supplier.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    DBRadioGroup* g = ckb_Banrisul_tipo_chave_pix;
    // Paying by key leaves the account to the key; "Dados Bancários" pays to the account typed here.
    const bool conta = !g->isEnabled() || g->ItemIndex() < 0 || g->ItemIndex() == 4;
    for (DBEdit* e : {abaBanrisul.bancoCredito, abaBanrisul.agencia, abaBanrisul.digitoAgencia, abaBanrisul.conta,
                      abaBanrisul.digitoConta})
        HabilitaEdicaoControle(e, conta);
    abaBanrisul.pesquisaBancoCredito->setEnabled(conta);
}

// Writes only when the text differs from the field, so merely passing through the memo leaves the
// row alone. Nothing is trimmed or changed in case.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_pix_qrcode_Exit()
{
    // The payload is stored as entered: it is case-sensitive and ends in a CRC over its own text.
    if (emEdicao(MainTable) && campo(MainTable, "PIX_QRCODE").AsString() != DBM_pix_qrcode->toPlainText())
        campo(MainTable, "PIX_QRCODE").setAsString(DBM_pix_qrcode->toPlainText());
}

// --- reader set-up ---------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick()
{
    try {
        // The port is closed before the dialog so that new settings are not applied to an open
        // connection. It is opened again afterwards even if the user cancels, and then still uses
        // the former settings.
        if (ComPortLeitor->Aberto())
            ComPortLeitor->Fecha();
        TF_Configura_Porta_Serial dialogo(ComPortLeitor->configuracao, this);
        if (dialogo.ShowModal() == QDialog::Accepted)
            ComPortLeitor->configuracao = dialogo.configuracao();
        if (!ComPortLeitor->Aberto())
            ComPortLeitor->Abre();
    } catch (...) {
        // A port that does not open leaves the window without the reader, as on showing it.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaEntradasRegionais()
{
    // A code left from the previous row would be split into this one by the next Enter.
    for (AbaRegional* a : {&abaBanrisul, &abaSafra, &abaSofisa, &abaSicoob}) {
        // These edits and layout groups are not tied to the row, so they do not change with it.
        // The label is reset by hand because TipoLayoutClick, which normally sets it, runs on a
        // user's click.
        a->codBarra->clear();
        a->leiaute->setItemIndex(0);
        a->rotuloCodBarra->setText(s("Código de Barra"));
        // Safra has no bills page, so its pointer is empty and must be skipped.
        if (a->codBarraContas) {
            a->codBarraContas->clear();
            a->leiauteContas->setItemIndex(0);
        }
    }
}
