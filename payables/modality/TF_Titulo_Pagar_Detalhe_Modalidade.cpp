/*
 * Edits one payment-modality row of a payable title in a window whose tabs depend on the bank.
 * DetailShow binds the controls to the title's modality dataset and prepares the screen; the row's
 * bank code and leiaute_pagfor then choose the tab, the bar-code entry and the layout group, so
 * both must be current before MostraTabBanco or the bar-code methods run. A code typed or read by
 * the serial reader lands in an entry, SetarCodBarraBoleto splits it into columns of the row,
 * MontaCamposBoleto shows those columns in the grid, and SetaValorCampoBoleto carries grid edits
 * back. Saving first checks the PIX key and the rules of bank 41, and a separate button copies the
 * key or the account to the supplier's record.
 */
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

// Set by the constructor. Being a QPointer it turns null when the window is destroyed, which
// instancia() relies on to build a new one.
QPointer<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// A bank without REMESSA_PAGAMENTO_ELETRONICO gives no row here, so DBEdit2Exit treats it exactly
// like a bank code that does not exist.
constexpr auto kSqlBancoModalidade =
    "SELECT /*PRG #6018 */ NOME, LEIAUTE_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO "
    "AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL";
// The favoured bank is taken from the modality row, else from the supplier, else from the active
// account with the lowest id: with the first two null and active accounts 7 and 12, account 7
// decides. The LEFT JOIN keeps the result for a modality row that is not stored yet.
constexpr auto kSqlBancoFavorecido = R"(SELECT /*PRG #6018 */ NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO,
       (SELECT CE.CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CE
         WHERE CE.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)
                                                  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C2
                                                 WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)))) CODIGO_BANCO
  FROM KORVA_FIN.TITULO_PAGAR T
  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN KORVA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :ID_TITULO_PAGAR_MODALIDADE
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)";
constexpr auto kSqlNomeBanco = "SELECT /*PRG #6018 */ NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO";
// The order counts: a column named by several rows is put together from its pieces in this
// sequence.
constexpr auto kSqlMapa =
    "SELECT /*PRG #6018 */ NOME_CAMPO, POSICAO, TAMANHO FROM KORVA_FIN.V_CONFIG_BOLETO "
    "WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = :TIPO ORDER BY ORDEM";
// DISTINCT shows a column once when several map rows feed it under the same description. Unlike
// the map query, this one also matches map rows without a bar-code type, when the type given is 0.
constexpr auto kSqlPares =
    "SELECT /*PRG #6018 */ DISTINCT DESCRICAO, NOME_CAMPO FROM KORVA_FIN.V_CONFIG_BOLETO "
    "WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO";
// ConfiguraLeitorCodBar reads these columns by position, 0 to 5, so their order here must not
// change alone.
constexpr auto kSqlParametroLeitor =
    "SELECT /*PRG #6018 */ porta_leitor, bits_segundos_leitor, bits_dados_leitor, Bits_Parada_leitor, "
    "Paridade_leitor, Controle_Fluxo_leitor FROM KORVA_PCP.PARAMETRO_BALANCA "
    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO";
// Used for PIX rows of some banks; the account columns of the supplier stay as they are.
constexpr auto kSqlAtualizaChave =
    "UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = :CHAVE_PIX "
    "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
// Replaces all five account columns together, so an empty account on the modality row would blank
// the supplier's. AtualizaContaFornecedor guards against that for PIX rows.
constexpr auto kSqlAtualizaConta =
    "UPDATE /*PRG #6018 */ KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA, "
    "DIGITO_AGENCIA = :DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR = :CONTA_CORRENTE_FORNECEDOR, "
    "DIGITO_CONTA_CORRENTE = :DIGITO_CONTA_CORRENTE WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
// %1 is the column list, %2 the view and %3 the sort column, because names cannot be bound as
// parameters. The bank is bound each time the lists are opened.
constexpr auto kSqlLista = "SELECT /*PRG #6018 */ %1 FROM KORVA_FIN.%2 WHERE CODIGO_BANCO = :codigo_banco ORDER BY %3";
constexpr auto kSqlEmpresaLocal =
    "SELECT /*PRG #6018 */ CGC, RAZAO_SOCIAL, TIPO_PESSOA FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :codigo_empresa";

// The GPS payment codes by document type (the identifier the form carries).
struct CodigoGps
{
    const char* codigo;
    const char* descricao;
    // Becomes the third column of the search list, the one the list is sorted by.
    char tipo;
};
// Turned into SQL text by ConstroiListasFixas, so the list needs no table in the database.
constexpr CodigoGps kGps[] = {
    {"1201", "Contribuinte Individual - Débito Cadastral (DEBCAD)", '1'},
    {"3204", "Débito Cadastral - DEBCAD", '1'},
    {"4006", "Pagamento de Parcelamento DEBCAD", '1'},
    {"6440", "Reclamatória Trabalhista - DEBCAD", '1'},
    {"6009", "Referência - Recolhimento mensal", '2'}, {"6106", "Referência - Recolhimento trimestral", '2'},
    {"6203", "Referência - Complementação", '2'}, {"6300", "Referência - Atualização monetária", '2'},
    {"8001", "Referência - Parcelamento", '2'}, {"8109", "Referência - Parcelamento (2)", '2'},
    {"8133", "Referência - Parcelamento (3)", '2'}, {"8141", "Referência - Parcelamento (4)", '2'},
    {"8150", "Referência - Parcelamento (5)", '2'}, {"8168", "Referência - Parcelamento (6)", '2'},
    {"8176", "Referência - Parcelamento (7)", '2'}, {"8206", "Referência - Parcelamento (8)", '2'},
    {"8257", "Referência - Parcelamento (9)", '2'},
    {"2003", "Simples - CNPJ", '3'}, {"2011", "Simples - Recolhimento em Atraso CNPJ", '3'},
    {"2020", "Simples - Outras entidades CNPJ", '3'}, {"2100", "Empresas em Geral CNPJ", '3'},
    {"2119", "Empresas em Geral - Recolhimento em Atraso CNPJ", '3'}, {"2305", "Entidades Filantrópicas CNPJ", '3'},
    {"2402", "Órgãos do Poder Público CNPJ", '3'}, {"2437", "Órgãos do Poder Público - Recolhimento em Atraso CNPJ", '3'},
    {"2445", "Órgãos do Poder Público - 13º Salário CNPJ", '3'}, {"2500", "Receita de Espetáculo Desportivo CNPJ", '3'},
    {"2607", "Comercialização da Produção Rural CNPJ", '3'},
    {"2615", "Comercialização da Produção Rural - Recolhimento em Atraso CNPJ", '3'},
    {"2631", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ", '3'},
    {"2640", "Contribuição retida sobre NF/Fatura - Órgão do Poder Público CNPJ", '3'},
    {"2909", "Reclamatória Trabalhista CNPJ", '3'}, {"2917", "Reclamatória Trabalhista - Outras entidades CNPJ", '3'},
    {"3000", "ACAL CNPJ", '3'}, {"4103", "Parcelamento CNPJ", '3'}, {"4316", "Parcelamento - Outras entidades CNPJ", '3'},
    {"5037", "Parcelamento Especial CNPJ", '3'}, {"5045", "Parcelamento Especial (2) CNPJ", '3'},
    {"5053", "Parcelamento Especial (3) CNPJ", '3'}, {"5061", "Parcelamento Especial (4) CNPJ", '3'},
    {"5088", "Parcelamento Especial (5) CNPJ", '3'}, {"5096", "Parcelamento Especial (6) CNPJ", '3'},
    {"5100", "Parcelamento Especial (7) CNPJ", '3'}, {"5118", "Parcelamento Especial (8) CNPJ", '3'},
    {"5126", "Parcelamento Especial (9) CNPJ", '3'}, {"5134", "Parcelamento Especial (10) CNPJ", '3'},
    {"6408", "Débito Contencioso CNPJ", '3'},
    {"2208", "Empresas em Geral CEI", '6'}, {"2216", "Empresas em Geral - Recolhimento em Atraso CEI", '6'},
    {"2321", "Entidades Filantrópicas CEI", '6'}, {"2429", "Órgãos do Poder Público CEI", '6'},
    {"2658", "Contribuição retida sobre NF/Fatura CEI", '6'}, {"2682", "Contribuição retida - Órgão Público CEI", '6'},
    {"2704", "Comercialização da Produção Rural CEI", '6'}, {"2712", "Comercialização da Produção Rural (2) CEI", '6'},
    {"2801", "Reclamatória Trabalhista CEI", '6'}, {"2810", "Reclamatória Trabalhista (2) CEI", '6'},
    {"3107", "ACAL CEI", '6'}, {"6432", "Débito Contencioso CEI", '6'},
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {"1120", "Contribuinte Individual - Complementação Mensal - NIT/PIS/PASEP", '7'},
    {"1147", "Contribuinte Individual - Complementação Trimestral - NIT/PIS/PASEP", '7'},
    {"1406", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {"1457", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", '7'},
    {"6467", "Débito Contencioso - NIT/PIS/PASEP", '7'},
    {"6459", "Débito Contencioso - NB", '8'},
    {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", '8'},
    {"9016", "Devolução de Benefício NB (2)", '8'},
    {"4200", "Pagamento de Título de Cobrança", '9'}, {"4308", "Pagamento de Título de Cobrança (2)", '9'},
};
// Catches a row lost or doubled while editing the table; the number has to be changed together
// with the rows.
static_assert(std::size(kGps) == 76);

struct FilialCiti
{
    // Kept as text so that the leading zeros stay, as in "001".
    const char* codigo;
    const char* cidade;
};
constexpr FilialCiti kFiliais[] = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"}, {"006", "RECIFE"},
    {"007", "SALVADOR"}, {"008", "BRASILIA"}, {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

/// Runs the check of a key memo on leaving it and keeps the focus there when it fails.
class FiltroChavePix : public QObject
{
public:
    // The memo is the parent and so deletes the filter along with itself. The type comes from a
    // function rather than a value because the user may change it while the memo exists.
    FiltroChavePix(DBMemo* memo, std::function<QString()> tipo) : QObject(memo), m_memo(memo), m_tipo(std::move(tipo))
    {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The key is judged before the memo sees it: returning true swallows it, returning false
        // lets the memo insert it.
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString tipo = m_tipo();
            // Arrows, Tab and similar keys carry no text or no character to judge, and Backspace
            // must stay usable whatever the key type accepts.
            if (k->text().isEmpty() || k->key() == Qt::Key_Backspace)
                return false;
            if (!RegrasPix::TeclaAceita(tipo, k->text().at(0)))
                return true;
            // The prefix is put in before the pressed character is inserted. Moving the cursor to
            // the end makes that character land after the prefix and not at the start, where
            // setPlainText leaves the cursor.
            const QString antes = m_memo->toPlainText();
            const QString depois = RegrasPix::PrefixaTelefone(tipo, antes);
            if (depois != antes) {
                m_memo->setPlainText(depois);
                m_memo->moveCursor(QTextCursor::End);
            }
        } else if (e->type() == QEvent::FocusOut) {
            // An exception must not leave a Qt event handler, so it is reported here instead of
            // being passed on.
            try {
                const QString tipo = m_tipo();
                // The text is checked as it stands in the memo, not as stored in the dataset;
                // DBM_chave_pixExit does the same check on the stored value when saving.
                if (const auto erro = RegrasPix::ErroChave(tipo, m_memo->toPlainText())) {
                    MessageDlg(*erro, DialogKind::Error, {DialogButton::Ok});
                    m_memo->setFocus();
                    return true;
                }
                // The key is stored in the form the rules give it. The memo is written only when
                // that differs, so an unchanged key is not touched.
                const QString guardada = RegrasPix::ChaveAoSair(tipo, m_memo->toPlainText());
                if (guardada != m_memo->toPlainText())
                    m_memo->setPlainText(guardada);
            } catch (...) {
                handleApplicationException(std::current_exception());
            }
        }
        return false;
    }

private:
    DBMemo* m_memo;
    std::function<QString()> m_tipo;
};

} // namespace

// The global is set last, when the controls exist, so code that reaches the window through it
// finds them built.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent) : TF_DetailGrid2(parent)
{
    CreateControls();
    ConstroiListasFixas();
    F_Titulo_Pagar_Detalhe_Modalidade = this;
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() = default;

// The result of new is not kept here because the constructor stores itself in the global. The
// detail window as parent owns the object.
TF_Titulo_Pagar_Detalhe_Modalidade& TF_Titulo_Pagar_Detalhe_Modalidade::instancia()
{
    if (!F_Titulo_Pagar_Detalhe_Modalidade)
        new TF_Titulo_Pagar_Detalhe_Modalidade(F_Titulo_Pagar_Detalhe);
    return *F_Titulo_Pagar_Detalhe_Modalidade;
}

// The window owns every query made here and callers must not delete the pointer. It stays valid
// when the vector grows, since only the unique_ptr moves and not the Query.
Query* TF_Titulo_Pagar_Detalhe_Modalidade::consulta(const QString& sql)
{
    m_consultas.push_back(std::make_unique<Query>(&DataBase()));
    m_consultas.back()->SQL.setText(sql);
    return m_consultas.back().get();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConstroiListasFixas()
{
    // Each table row becomes one SELECT from DUAL, joined by UNION ALL, so that a constant list
    // can be opened like any other query.
    QStringList gps;
    for (const CodigoGps& c : kGps)
        gps << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM DUAL")
                   .arg(aspas(QString::fromLatin1(c.codigo)), aspas(s(c.descricao)), aspas(QString(QChar::fromLatin1(c.tipo))));
    // Column 3 is the document type, which groups the codes of one type together.
    SQL_TipoDocUnb = QStringLiteral("SELECT /*PRG #6018 */ * FROM (%1) ORDER BY 3").arg(gps.join(u" UNION ALL "));
    QStringList filiais;
    for (const FilialCiti& f : kFiliais)
        filiais << QStringLiteral("SELECT %1 \"Código\", %2 \"Filial\" FROM DUAL")
                       .arg(aspas(QString::fromLatin1(f.codigo)), aspas(s(f.cidade)));
    SQL_FilialCitiBank = QStringLiteral("SELECT /*PRG #6018 */ * FROM (%1)").arg(filiais.join(u" UNION ALL "));
    // A template for one grid row. MontaCamposBoleto replaces each marker, quotes included, by a
    // bind name, so the marker texts must stay identical in both places.
    SQL_Boleto = QStringLiteral("SELECT '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
                                "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL");
}

// Builds queries, reader, toolbar and tabs in that order. The signal connections at the end take
// the entries by pointer, so the tab builders have to run before them.
void TF_Titulo_Pagar_Detalhe_Modalidade::CreateControls()
{
    setCaption(s("Modalidade de Pagamento"));
    resize(860, 600);
    // Stays without a dataset until DetailShow gives it the title's modality query; the bound
    // controls made below need only the DataSource.
    DS_Titulo_Modalidade = new DataSource(nullptr, this);
    Q_Grid = consulta(SQL_Boleto);
    // The rows come from SELECTs over DUAL and have no table behind them. With cached updates an
    // edit stays in the dataset, from where SetaValorCampoBoleto copies it to the modality row.
    Q_Grid->CachedUpdates = true;
    m_updGrid = std::make_unique<UpdateSQL>();
    Q_Grid->UpdateObject = m_updGrid.get();
    // The rows stand for the columns of the bar-code map, so the user may change a value but not
    // add a row.
    Q_Grid->BeforeInsert = [](DataSet&) { Abort(); };
    DS_Grid = new DataSource(Q_Grid, this);
    Q_ParametroPerifericos = consulta(s(kSqlParametroLeitor));
    Q_EmpresaLocal = consulta(s(kSqlEmpresaLocal));
    // This list and the three after it depend on the bank. They are only prepared here and get
    // opened by AbreListasModalidadeBanco.
    Q_ModalidadePagFor = consulta(QString::fromLatin1(kSqlLista).arg(
        QStringLiteral("MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO"),
        QStringLiteral("V_DESCRICAO_MODALIDADE_PAGTO"), QStringLiteral("DESCRICAO_MODALIDADE")));
    Q_FinalidadeDocPagto = consulta(QString::fromLatin1(kSqlLista).arg(
        QStringLiteral("FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC"), QStringLiteral("V_FINALIDADE_DOC_PAGTO"),
        QStringLiteral("FINALIDADE_DOC")));
    Q_CompTipoServicoPagto = consulta(QString::fromLatin1(kSqlLista).arg(
        QStringLiteral("COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO"), QStringLiteral("V_COMP_TIPO_SERVICO_PAGTO"),
        QStringLiteral("COMP_TIPO_SERVICO")));
    Q_FinalidadeTedPagto = consulta(QString::fromLatin1(kSqlLista).arg(
        QStringLiteral("FINALIDADE_TED, DESCRICAO_FINALIDADE_TED"), QStringLiteral("V_FINALIDADE_TED_PAGTO"),
        QStringLiteral("FINALIDADE_TED")));
    // The port is not opened here but each time the window is shown, when the station's settings
    // are read.
    ComPortLeitor = new LeitorSerial(this);
    connect(ComPortLeitor, &LeitorSerial::Pacote, this,
            guarded([this](const QString& p) { ComDataPacketLeitorPacket(p); }));

    B_AtualizaCadForn = new SpeedButton(s("&Atualizar Fornecedor"));
    B_AtualizaCadForn->setHint(s("Atualizar dados de conta corrente no cadastro do fornecedor"));
    B_Leitor = new SpeedButton(s("&Leitor"));
    B_Leitor->setHint(s("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"));
    for (SpeedButton* b : {B_AtualizaCadForn, B_Leitor}) {
        // The width follows the caption and the height follows an existing button, so the two fit
        // in with the inherited toolbar.
        b->setFixedSize(b->sizeHint().width() + 12, B_Novo->height());
        ToolBar1->addControl(b);
    }
    ToolBar1->arrange();
    connect(B_AtualizaCadForn, &QAbstractButton::clicked, this, guarded([this] { B_AtualizaCadFornClick(); }));
    connect(B_Leitor, &QAbstractButton::clicked, this, guarded([this] { B_LeitorClick(); }));

    ClientLayout()->addWidget(criaFrame());
    PageControl1 = new PageControl;
    // Two pages carry this same caption, one for each layout of bank 237. MostraTabBanco never
    // shows both at once.
    TabBradesco = PageControl1->addPage(QStringLiteral("Bradesco"));
    TabHSBC = PageControl1->addPage(QStringLiteral("HSBC"));
    TabBrasil = PageControl1->addPage(QStringLiteral("Banco do Brasil"));
    TabReal = PageControl1->addPage(QStringLiteral("Banco Real"));
    TabUnibanco = PageControl1->addPage(QStringLiteral("Unibanco"));
    TabCitibank = PageControl1->addPage(QStringLiteral("CitiBank"));
    TabItau = PageControl1->addPage(s("Itaú"));
    TabSantander = PageControl1->addPage(QStringLiteral("Santander"));
    TabBradescoCNAB240 = PageControl1->addPage(QStringLiteral("Bradesco"));
    TbSSicoob = PageControl1->addPage(QStringLiteral("SICOOB"));
    tabSofisa = PageControl1->addPage(QStringLiteral("Sofisa"));
    tabBanrisul = PageControl1->addPage(QStringLiteral("Banrisul"));
    tabSafra = PageControl1->addPage(QStringLiteral("Safra"));
    criaBradesco();
    criaHsbc();
    criaBrasil();
    // The three banks built by criaSimples differ only in the page and in the controls handed back
    // through the arguments.
    criaSimples(TabReal, psqBancoReal1, edtCodBarReal, rgTipoLayoutReal);
    criaSimples(TabUnibanco, psqBancoUnb1, edtCodBarUnb, rgTipoLayoutUnb);
    criaSimples(TabCitibank, psqBancoCtb1, edtCodBarCtb, rgTipoLayoutCtb);
    criaItau();
    criaSantander();
    criaBradescoCnab240();
    criaSicoob();
    criaSofisa();
    criaBanrisul();
    criaSafra();
    ClientLayout()->addWidget(PageControl1, 1);
    connect(PageControl1, &PageControl::Change, this, guarded([this] { MostraTabModalidade(); }));
    // Return in an entry starts the split. SetarCodBarraBoleto finds the entry by the row's bank
    // and not by the sender, so one handler serves the whole list.
    for (QLineEdit* e : {ed_Codigo_Barra, edtCodBarHSBC, edtCodBarBB, edtCodBarReal, edtCodBarUnb, edtCodBarCtb,
                         edtCodBarItau, edtCodBarSantander, edtCodBarBradesco, EdtCodBarraSicoob, edtSofisaCodBarraTT,
                         edtBanrisulCodBarraTT, edtSafraCodBarraTT})
        connect(e, &QLineEdit::returnPressed, this, guarded([this] { SetarCodBarraBoleto(); }));
    OnExit.insert(DBEdit2, [this](QWidget*) { DBEdit2Exit(); });
    CriaContasTributos();
    LigaFormasLancamento();
}

// The strip above the tabs: the bank typed here decides which tab appears below.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::criaFrame()
{
    auto* p = new Panel;
    p->setCaption(QString());
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(8, 6, 8, 6);
    DBEdit2 = new DBEdit;
    DBEdit2->setDataSource(DS_Titulo_Modalidade);
    DBEdit2->setDataField(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    DBEdit2->setFixedWidth(60);
    SpeedButton6 = pesquisa("Pesquisa Banco");
    SpeedButton7 = new SpeedButton(QStringLiteral("+"));
    SpeedButton7->setFixedSize(24, 24);
    SpeedButton7->setHint(s("Cadastrar Bancos"));
    DBText2 = new DBText;
    DBText2->setDataSource(DS_Titulo_Modalidade);
    DBText2->setDataField(QStringLiteral("BANCO_MODALIDADE"));
    DBText2->setMinimumWidth(320);
    DBText2->setFrameShape(QFrame::StyledPanel);
    l->addWidget(rotulo("Banco"));
    l->addWidget(DBEdit2);
    l->addWidget(SpeedButton6);
    l->addWidget(SpeedButton7);
    l->addWidget(DBText2, 1);
    connect(SpeedButton7, &QAbstractButton::clicked, this, guarded([this] { SpeedButton7Click(); }));
    // Qt emits editingFinished both on Return and on loss of focus. The modified flag lets the
    // check run once per change, and it is reset before the call because DBEdit2Exit may leave
    // through Abort.
    connect(DBEdit2, &QLineEdit::editingFinished, this, guarded([this] {
                if (DBEdit2->isModified()) {
                    DBEdit2->setModified(false);
                    DBEdit2Exit();
                }
            }));
    return p;
}

/// The favoured party's account and name, shared by most tabs.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::favorecido(Panel** nome, Panel** dados, SpeedButton** pesquisaBanco)
{
    // Every call makes new controls bound to the same columns, so the tabs show one account and
    // need no copying between them.
    DataSource* ds = DS_Titulo_Modalidade;
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    SpeedButton* b = pesquisa("Pesquisa Banco");
    // The three out-pointers are optional: a tab that never hides or disables a part passes null
    // for it.
    if (pesquisaBanco)
        *pesquisaBanco = b;
    g->addWidget(rotulo("Banco Favorecido"), 0, 0);
    g->addWidget(linha({novoDBEdit(ds, "CODIGO_BANCO_FORNECEDOR", 50), b, novoDBText(ds, "BANCO_CREDITO", 260)}), 0, 1);
    g->addWidget(rotulo("Agência"), 1, 0);
    g->addWidget(linha({novoDBEdit(ds, "CODIGO_AGENCIA_FORNECEDOR", 70), novoDBEdit(ds, "DIGITO_AGENCIA_FORNECEDOR", 30),
                        rotulo("Conta Corrente"), novoDBEdit(ds, "CONTA_CORRENTE_FORNECEDOR", 110),
                        novoDBEdit(ds, "DIGITO_CONTA_FORNECEDOR", 30)}),
                 1, 1);
    auto* pn = new Panel;
    auto* ln = new QVBoxLayout(pn);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(linha({rotulo("Favorecido"), novoDBEdit(ds, "RAZAO_SOCIAL_FAVORECIDO", 360)}));
    auto* pd = new Panel;
    auto* ld = new QHBoxLayout(pd);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(grupoDe(ds, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO", {s("Física"), s("Jurídica")},
                          {QStringLiteral("F"), QStringLiteral("J")}, 2));
    ld->addWidget(rotulo("CNPJ/CPF"));
    ld->addWidget(novoDBEdit(ds, "CNPJ_CPF_FAVORECIDO", 150));
    ld->addStretch(1);
    // The person-type and document panel sits inside the name panel, so hiding the panel returned
    // in nome hides the one returned in dados too.
    ln->addWidget(pd);
    g->addWidget(pn, 2, 0, 1, 2);
    if (nome)
        *nome = pn;
    if (dados)
        *dados = pd;
    return w;
}

// Builds the layout group, the code entry and the field grid for a tab. The first two are handed
// back because the bar-code methods pick them by bank.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::liquidacao(QLineEdit** codigo, RadioGroupBase** leiaute)
{
    auto* w = new QWidget;
    auto* l = coluna(w);
    *leiaute = grupoLeiaute();
    *codigo = new QLineEdit;
    (*codigo)->setMinimumWidth(380);
    l->addWidget(*leiaute);
    l->addWidget(linha({rotulo("Código de Barras"), *codigo}));
    auto* grade = new CtrlGrid;
    grade->setFields(QStringLiteral("DESCRICAO_CAMPO"), QStringLiteral("VALOR_CAMPO"));
    // The grids of all tabs share one dataset, which holds the fields of the current row's bank
    // only.
    grade->setDataSource(DS_Grid);
    // An edit in the grid copies just the current grid row to the modality row.
    connect(grade, &CtrlGrid::ValorEditado, this, guarded([this] { SetaValorCampoBoleto(false); }));
    // Remembered so that the grids of all tabs can be reached together.
    gradesBoleto.push_back(grade);
    l->addWidget(grade);
    return w;
}

// Joins a key-type group to its memo: the filter checks typing and leaving, the click handler
// adjusts the length allowed.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaChavePix(DBRadioGroup* tipo, DBMemo* chave, bool esvaziaAoTrocar)
{
    // Not stored, since the memo owns it. With no open table the type is empty.
    new FiltroChavePix(chave, [this] {
        return MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("TIPO_CHAVE")).AsString()
                                                : QString();
    });
    connect(tipo, &RadioGroupBase::itemClicked, this, guarded([this, chave, esvaziaAoTrocar](int indice) {
                // Options 0 to 4 stand for the stored types "01" to "05", so option 2 gives "03".
                // An index outside that range gives an empty type.
                const QString t = indice >= 0 && indice < 5 ? QStringLiteral("0%1").arg(indice + 1) : QString();
                chave->MaxLength = RegrasPix::TamanhoMaximoChave(t);
                // A key typed for one type seldom fits another, so tabs that ask for it drop the
                // key on a change. Outside insert or edit the row is left alone.
                if (esvaziaAoTrocar && emEdicao(MainTable))
                    MainTable->FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
            }));
}

// --- showing ---------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraModal()
{
    mostraModal();
}

// Prepares the window for the current row. The order matters: dataset, layout and tab come first,
// then the entries are emptied, then supplier defaults fill a new row, and only after that does a
// PIX row lose the account fields.
void TF_Titulo_Pagar_Detalhe_Modalidade::DetailShow()
{
    if (F_Titulo_Pagar_Detalhe)
        MainTable = F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade;
    DS_Titulo_Modalidade->setDataSet(MainTable);
    FirstTabField = DBEdit2;
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    // While the title uses a return, no new modality may be started from here.
    B_Novo->setEnabled(!registro || registro->utiliza_devolucao == 0);
    // A stored row brings its own layout, needed by MostraTabBanco just below to choose between
    // the two tabs of bank 237. For a new row the layout is read when the bank is entered.
    if (MainTable->State() == dsEdit)
        leiaute_pagfor = campo(MainTable, "LEIAUTE_PAGFOR").AsString();
    pnlPagadorItau->setVisible(false);
    // The observation is the title's: its register may come after this window.
    if (registro)
        edmObservacaoSantander->setDataSource(registro->DS_TituloPagar);
    MostraTabBanco();
    // A failure in the base class does not stop the steps below, which still set up tabs, entries
    // and reader.
    try {
        TF_DetailGrid2::DetailShow();
    } catch (...) {
    }
    // Drops the field list of the row shown before; the grid fills again after a split.
    Q_Grid->Close();
    MostraBancoFavorecidoPagfor();
    // Read before the supplier defaults are filled in; the clearing further down goes by this
    // value.
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    // The entries are not bound to the dataset, so the code typed for an earlier row would
    // otherwise still stand there.
    for (QLineEdit* e : {ed_Codigo_Barra, edtCodBarHSBC, edtCodBarBB, edtCodBarReal, edtCodBarUnb, edtCodBarCtb,
                         edtCodBarItau, edtCodBarSantander, edtCodBarBradesco})
        e->clear();
    // Setting the index by code puts each layout group on its first option, whatever was chosen
    // for the row before.
    for (RadioGroupBase* g : {rg_Linha_Barra, rgTipoLayoutHSBC, rgTipoLayoutBB, rgTipoLayoutReal, rgTipoLayoutUnb,
                              rgTipoLayoutCtb, rgTipoLayoutItau, rgTipoLayoutSantander, rgTipoLayoutBradesco,
                              RdGTipoLayoutSicoob, RdGTipoLayoutTributosSicoob, rgTipoLayoutSantanderCtaTriComCodigoBarra,
                              rgTipoLayoutBradescoCtaTriComCodigoBarra})
        g->setItemIndex(0);
    LimpaEntradasRegionais();
    if (TabBradesco->TabVisible() && leiaute_pagfor != u"CNAB 240")
        AplicaFolhaBradesco();
    else if (TabHSBC->TabVisible())
        AplicaFolhaHsbc();
    TabPix->setTabVisible(false);
    AjustaModalidadeBB();
    MostraTabModalidade();
    // Only a new row is filled from the supplier. A stored row keeps its own account even where it
    // differs from the supplier's current one.
    if (MainTable->State() == dsInsert && registro) {
        const QVariant fornecedor = campo(registro->Q_TituloPagar, "CODIGO_FORNECEDOR").Value();
        const std::pair<const char*, const char*> padroes[] = {
            {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"}, {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR"},
            {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"}, {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
            {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}};
        // Each column is handled alone: one already filled is kept, and a failed lookup skips that
        // column while the others are still filled.
        for (const auto& [coluna, origem] : padroes) {
            try {
                if (campo(MainTable, coluna).AsString().isEmpty())
                    campo(MainTable, coluna)
                        .setValue(BuscaValor(QStringLiteral("KORVA_MAT.FORNECEDOR"), QString::fromLatin1(origem),
                                             QStringLiteral("CODIGO_FORNECEDOR"), {}, fornecedor));
            } catch (...) {
            }
        }
    }
    // A PIX row carries no account. Type "45" goes by key, so the QR code is cleared too, in any
    // state; type "47" goes by QR code, so type and key are cleared, but only in edit. Placed
    // before the defaults above, this would be undone by them.
    if (mod == u"45" || (mod == u"47" && MainTable->State() == dsEdit)) {
        limpa(MainTable, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        if (mod == u"45")
            limpa(MainTable, {"PIX_QRCODE"});
        else
            limpa(MainTable, {"TIPO_CHAVE", "CHAVE_PIX"});
    }
    // A title with its own favoured party pays someone other than the supplier, so its account
    // must not be written to the supplier's record.
    const double favorecido = registro ? campo(registro->Q_TituloPagar, "CODIGO_FAVORECIDO").AsFloat() : 0;
    B_AtualizaCadForn->setEnabled(favorecido == 0);
    ConfiguraLeitorCodBar();
    // The account then belongs to that favoured party, so search buttons and account fields are
    // locked on this row.
    if (favorecido > 0) {
        for (SpeedButton* b : {SpeedButton29, SpeedButton2, SpeedButton8, psqBancoBB1, psqBancoReal1, psqBancoUnb1,
                               psqBancoCtb1, psqBancoItau1, psqBancoSantander1, psqBancoBradesco})
            b->setEnabled(false);
        static const QStringList kContas = {
            QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
            QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
            QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
            QStringLiteral("CNPJ_CPF_FAVORECIDO")};
        // Searching by bound column reaches the copies on every tab, so a tab added later with
        // these columns is locked as well.
        for (DBEdit* e : findChildren<DBEdit*>())
            if (kContas.contains(e->DataField()))
                HabilitaEdicaoControle(e, false);
        for (DBRadioGroup* g : findChildren<DBRadioGroup*>())
            if (g->DataField() == u"TIPO_PESSOA_FAVORECIDO")
                g->setReadOnly(true);
    }
    // Taken at the end, after defaults and clearing, so that it holds the bank the user actually
    // starts from.
    NovoCodBanco = campo(MainTable, "CODIGO_BANCO_FORNECEDOR").AsFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::hideEvent(QHideEvent* event)
{
    // Releases the serial port as long as the window is hidden. The next DetailShow opens it again
    // through ConfiguraLeitorCodBar.
    ComPortLeitor->Fecha();
    TF_DetailGrid2::hideEvent(event);
}

// Shows the one tab that fits the row's bank and hides the rest. It runs on showing and again
// after each bank entry.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco()
{
    const bool aberto = MainTable && MainTable->Active();
    // With no open row the bank is -1, which matches no tab, so all of them are hidden.
    const int banco = aberto ? int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) : -1;
    const bool cnab240 = leiaute_pagfor == u"CNAB 240";
    const std::pair<TabSheet*, bool> abas[] = {
        {TabBrasil, banco == 1},      {TabSantander, banco == 33},        {tabBanrisul, banco == 41},
        {TabBradesco, banco == 237 && !cnab240}, {TabBradescoCNAB240, banco == 237 && cnab240},
        {TabItau, banco == 341},      {TabReal, banco == 356},            {TabHSBC, banco == 399},
        {TabUnibanco, banco == 409},  {TabCitibank, banco == 745},        {tabSofisa, banco == 637},
        {TbSSicoob, banco == 756},    {tabSafra, banco == 422}};
    // The conditions exclude each other, so at most one tab is made active. Bank 237 with layout
    // "CNAB 240" gets TabBradescoCNAB240, with any other layout TabBradesco; bank 104 is not in
    // the list and gets none.
    for (const auto& [aba, mostra] : abas) {
        aba->setTabVisible(mostra);
        if (mostra)
            PageControl1->setActivePage(aba);
    }
    // Cleared before MostraTabModalidade runs, so no value of the former bank is carried over.
    V_ModalidadePagamento.clear();
    // These are the banks whose modality, purpose and service lists are reopened for the bank on
    // each pass.
    if (banco == 41 || banco == 422 || banco == 637 || banco == 756)
        AbreListasModalidadeBanco();
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasModalidadeBanco()
{
    for (Query* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        // Closed first so that Open runs the query again for the new bank instead of keeping the
        // old rows.
        q->Close();
        q->ParamByName(QStringLiteral("codigo_banco")).setValue(campo(MainTable, "CODIGO_BANCO_MODALIDADE").Value());
        q->Open();
    }
}

// Reacts to the bank code in two steps: propose the favoured party's bank, then look up the paying
// bank's name and layout. The layout must be stored before MostraTabBanco at the end, which
// chooses the tab by it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit()
{
    const Field& banco = campo(MainTable, "CODIGO_BANCO_MODALIDADE");
    // An empty or zero bank skips both steps and goes straight to MostraTabBanco, which then hides
    // every tab.
    if (!banco.IsNull() && banco.AsInteger() != 0) {
        if (emEdicao(MainTable)) {
            const QVariant favorecido =
                valorDe(kSqlBancoFavorecido,
                        {{QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), campo(MainTable, "ID_TITULO_PAGAR_MODALIDADE").Value()},
                         {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), campo(MainTable, "SEQUENCIAL_TITULO_PAGAR").Value()}});
            Field& f = campo(MainTable, "CODIGO_BANCO_FORNECEDOR");
            if (!favorecido.isNull()) {
                // In edit the bank found replaces the one in the field. In insert it fills an
                // empty field only, so a bank already typed stays.
                if (MainTable->State() == dsEdit || f.AsString().isEmpty())
                    f.setValue(favorecido);
                // The name is looked up for the field's final value, which need not be the bank
                // found: a new row that kept its typed 1 shows the name of bank 1.
                campo(MainTable, "BANCO_CREDITO")
                    .setValue(valorDe(kSqlNomeBanco, {{QStringLiteral("CODIGO_BANCO"), f.Value()}}));
            }
        }
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlBancoModalidade));
        q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(banco.Value());
        q.Open();
        // The name is emptied when nothing is found, so that the previous bank's name does not
        // stand beside the new code.
        campo(MainTable, "BANCO_MODALIDADE").setValue(q.IsEmpty() ? QVariant() : campo(&q, "NOME").Value());
        leiaute_pagfor = q.IsEmpty() ? QString() : campo(&q, "LEIAUTE_PAGFOR").AsString();
        // An unknown bank and a bank without a layout end alike: no tab, the focus back on the
        // code, and Abort, which also skips the MostraTabBanco call below.
        if (leiaute_pagfor.trimmed().isEmpty()) {
            MessageDlg(s("Banco não Localizado! Por favor, verifique!"), DialogKind::Error, {DialogButton::Ok});
            for (int i = 0; i < PageControl1->PageCount(); ++i)
                static_cast<TabSheet*>(PageControl1->widget(i))->setTabVisible(false);
            DBEdit2->setFocus();
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click()
{
    TF_Banco banco(this);
    banco.ShowModal();
}

// --- saving ----------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava()
{
    // Rules of bank 41 only. They run before the inherited save, and each Abort leaves the row
    // unsaved and open for correction.
    if (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger() == 41) {
        const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
        const QString titulo = s(".:: Opção Não Disponível ::.");
        // The third clearing option is the PIX one and goes only with modality "45".
        if (rgpBanrisulCamaraCompensacao->ItemIndex() == 2 && mod != u"45") {
            MessageBox(s("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""), titulo,
                       MB_ICONINFORMATION);
            Abort();
        }
        if (mod == u"45") {
            // -1 means that no key type is chosen.
            const int tipo = ckb_Banrisul_tipo_chave_pix->ItemIndex();
            if (tipo < 0) {
                MessageBox(s("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                             "\"Tipo PIX\" prenchido! Por favor verifique"),
                           titulo, MB_ICONINFORMATION);
                Abort();
            }
            // Options 0 to 3 need a key. Option 4 may be saved without one.
            if (tipo < 4 && edt_Banrisul_chave_pix->toPlainText().trimmed().isEmpty()) {
                MessageBox(s("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo "
                             "\"CHAVE PIX\" prenchido! Por favor verifique"),
                           titulo, MB_ICONINFORMATION);
                Abort();
            }
        }
    }
    TF_DetailGrid2::Grava();
}

// Checks the key held in the dataset, whatever the memo shows. On an error it aborts, which also
// stops the save or supplier update that called it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit()
{
    const QString tipo = campo(MainTable, "TIPO_CHAVE").AsString();
    const QString chave = campo(MainTable, "CHAVE_PIX").AsString();
    if (const auto erro = RegrasPix::ErroChave(tipo, chave)) {
        MessageDlg(*erro, DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    const QString guardada = RegrasPix::ChaveAoSair(tipo, chave);
    // The stored form is written only while the row can be edited; otherwise the key remains as it
    // was.
    if (guardada != chave && emEdicao(MainTable))
        campo(MainTable, "CHAVE_PIX").setAsString(guardada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick()
{
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    const bool devolucao = registro && registro->utiliza_devolucao != 0;
    // Must come before either way of saving, since both would store the key as it stands. A return
    // is checked whatever its modality.
    if (campo(MainTable, "MODALIDADE_PAGAMENTO").AsString() == u"45" || devolucao)
        DBM_chave_pixExit();
    if (!devolucao) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    try {
        // A return is posted and applied here directly instead of through the inherited save. Each
        // step runs only if the one before it succeeded.
        MainTable->Post();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } catch (...) {
        // After a failure the row goes back to edit, so the user can correct it and try again. The
        // error is passed on and the window stays open, since close() is not reached.
        MainTable->Edit();
        throw;
    }
    close();
}

// --- bar code --------------------------------------------------------------------------------------

QLineEdit* TF_Titulo_Pagar_Detalhe_Modalidade::edicaoCodigoBarras() const
{
    // Must cover the same banks as leiauteDivisao and split bank 237 by the same layout test, or
    // an entry would be read with another tab's layout. For other banks it is null and nothing is
    // split.
    switch (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) {
    case 1: return edtCodBarBB;
    case 33: return edtCodBarSantander;
    case 41: return edtBanrisulCodBarraTT;
    case 237: return leiaute_pagfor == u"CNAB 240" ? edtCodBarBradesco : ed_Codigo_Barra;
    case 341: return edtCodBarItau;
    case 356: return edtCodBarReal;
    case 399: return edtCodBarHSBC;
    case 409: return edtCodBarUnb;
    case 422: return edtSafraCodBarraTT;
    case 637: return edtSofisaCodBarraTT;
    case 745: return edtCodBarCtb;
    case 756: return EdtCodBarraSicoob;
    default: return nullptr;
    }
}

RadioGroupBase* TF_Titulo_Pagar_Detalhe_Modalidade::leiauteDivisao() const
{
    // The index of the chosen group is used as TIPO in the map query, so the order of its options
    // is part of the configuration.
    switch (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) {
    case 1: return rgTipoLayoutBB;
    case 33: return rgTipoLayoutSantander;
    case 41: return rgpBanrisulTipoLayout;
    case 237: return leiaute_pagfor == u"CNAB 240" ? rgTipoLayoutBradesco : rg_Linha_Barra;
    case 341: return rgTipoLayoutItau;
    case 356: return rgTipoLayoutReal;
    case 399: return rgTipoLayoutHSBC;
    case 409: return rgTipoLayoutUnb;
    case 422: return rgpSafraTipoLayout;
    case 637: return rgpSofisaTipoLayout;
    case 745: return rgTipoLayoutCtb;
    case 756: return RdGTipoLayoutSicoob;
    default: return nullptr;
    }
}

RadioGroupBase* TF_Titulo_Pagar_Detalhe_Modalidade::leiauteGrade() const
{
    // The Bradesco CNAB 240 split reads its own group, its grid the PAGFOR tab's one.
    if (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger() == 237)
        return rg_Linha_Barra;
    // For the other banks split and grid read the same group, so the grid lists just the columns
    // that were split.
    return leiauteDivisao();
}

// Splits the entered code into columns of the modality row. The map rows are read and converted
// first, and the row is changed only once the text is known to be long enough.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    QLineEdit* edicao = edicaoCodigoBarras();
    RadioGroupBase* leiaute = leiauteDivisao();
    if (!edicao || !leiaute)
        return;
    // Citibank's entry is trimmed before it is tested.
    const QString testado = edicao == edtCodBarCtb ? edicao->text().trimmed() : edicao->text();
    // A lone "!" counts as no entry, so columns filled earlier are left alone.
    if (testado.isEmpty() || testado == u"!")
        return;
    // The destructor rebuilds the grid on every way out from here on, also when Abort or an error
    // leaves the method. The returns above leave the grid as it is.
    struct Grade
    {
        TF_Titulo_Pagar_Detalhe_Modalidade* w;
        ~Grade() { w->MontaCamposBoleto(); }
    } sempre{this};
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlMapa));
    q.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(campo(MainTable, "ID_TIPO_CODBAR").Value());
    q.ParamByName(QStringLiteral("TIPO")).setValue(leiaute->ItemIndex());
    q.Open();
    std::vector<CampoMapaCodBar> campos;
    for (q.First(); !q.Eof(); q.Next()) {
        // The name serves as column name and as the key by which pieces of one column are
        // gathered, so blanks and letter case must not make two of it.
        const QString nome = campo(&q, "NOME_CAMPO").AsString().trimmed().toUpper();
        Field& destino = MainTable->FieldByName(nome);
        // Whether a column is a number is taken from the dataset's field type, because the map
        // does not say so.
        campos.push_back({.nome = nome,
                          .posicao = int(campo(&q, "POSICAO").AsInteger()),
                          .tamanho = int(campo(&q, "TAMANHO").AsInteger()),
                          .real = destino.DataType == FieldType::Float});
    }
    const MapaCodBar mapa(std::move(campos));
    const QString texto = edicao->text();
    const SeparacaoCodBar r = SeparaCodigoBarras(texto, mapa);
    // A row with POSICAO 10 and TAMANHO 2 reaches position 11 (10 + 2 - 1), so a text of 10
    // characters is too short. Abort comes before the first write, so the modality row keeps its
    // earlier values.
    if (r.curto) {
        MessageDlg(s("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                     "banco!\rExistem campos parametrizados que vão até a posição ")
                       + QString::number(mapa.posicaoMaxima) + s(" e o código de barras informado possui apenas ")
                       + QString::number(texto.size()) + s(" posições."),
                   DialogKind::Error, {DialogButton::Ok});
        Abort();
    }
    // Every column of the map is written, and null clears it, so nothing from an earlier code
    // survives beside the new one.
    for (size_t i = 0; i < mapa.colunas.size(); ++i) {
        Field& f = MainTable->FieldByName(mapa.colunas[i]);
        if (r.valores[i].isNull())
            f.Clear();
        else
            f.setAsString(r.valores[i].toString());
    }
    // Raised only after the columns are written: pieces split before the failing row are kept, the
    // others are cleared, and the rebuilt grid shows that state.
    if (!r.erro.isEmpty())
        throw KorvaError(r.erro);
}

// Rebuilds the grid from the values now in the modality row, as one SELECT per mapped column.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaCamposBoleto()
{
    RadioGroupBase* leiaute = leiauteGrade();
    if (!leiaute || campo(MainTable, "ID_TIPO_CODBAR").IsNull())
        return;
    Query pares(&DataBase());
    pares.SQL.setText(QString::fromUtf8(kSqlPares));
    pares.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(campo(MainTable, "ID_TIPO_CODBAR").Value());
    pares.ParamByName(QStringLiteral("TIPO")).setValue(leiaute->ItemIndex());
    pares.Open();
    // Closed before the test for pairs, so a layout without map rows leaves an empty grid and not
    // the previous one.
    Q_Grid->Close();
    if (pares.IsEmpty())
        return;
    QStringList linhas;
    QVariantMap valores;
    int n = 0;
    for (pares.First(); !pares.Eof(); pares.Next(), ++n) {
        const QString nome = campo(&pares, "NOME_CAMPO").AsString().trimmed().toUpper();
        const Field& f = MainTable->FieldByName(nome);
        QString valor;
        if (f.DataType == FieldType::Float) {
            // Two decimals, then trailing zeros and a bare point are cut: 1500 goes from "1500.00"
            // to "1500", and 12.5 from "12.50" to "12.5". The test for the point protects the
            // zeros of the whole part.
            valor = QString::number(f.AsFloat(), 'f', 2);
            while (valor.contains(u'.') && (valor.endsWith(u'0') || valor.endsWith(u'.')))
                valor.chop(1);
        } else {
            // Oracle treats an empty string as null, so an empty column is sent as one blank.
            valor = f.AsString().isEmpty() ? QStringLiteral(" ") : f.AsString();
        }
        // The row number makes the bind names unique: row 0 uses :D0, :V0 and :N0, row 1 uses :D1,
        // :V1 and :N1. Binding also keeps quotes in a description or value from breaking the SQL.
        QString linha = SQL_Boleto;
        linha.replace(QStringLiteral("'/*DESCRICAO_CAMPO*/'"), QStringLiteral(":D%1").arg(n))
            .replace(QStringLiteral("'/*VALOR_CAMPO*/'"), QStringLiteral(":V%1").arg(n))
            .replace(QStringLiteral("'/*NOME_CAMPO*/'"), QStringLiteral(":N%1").arg(n));
        linhas << linha;
        valores.insert(QStringLiteral("D%1").arg(n), campo(&pares, "DESCRICAO").AsString());
        valores.insert(QStringLiteral("V%1").arg(n), valor);
        valores.insert(QStringLiteral("N%1").arg(n), nome);
    }
    // The text must be complete before the values are bound, since the parameters belong to the
    // finished statement; this is why they are collected in a map first.
    Q_Grid->SQL.setText(linhas.join(QStringLiteral(" UNION ALL ")));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        Q_Grid->ParamByName(it.key()).setValue(it.value());
    Q_Grid->Open();
}

// Copies values from the grid back to the modality row. Nothing happens unless that row is in
// insert or edit and the grid is open with rows.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!emEdicao(MainTable) || !Q_Grid->Active() || Q_Grid->IsEmpty())
        return;
    // NOME_CAMPO, carried in each grid row, tells which column the value belongs to.
    auto copia = [this] {
        const QString nome = campo(Q_Grid, "NOME_CAMPO").AsString();
        if (!nome.isEmpty())
            MainTable->FieldByName(nome).setAsString(campo(Q_Grid, "VALOR_CAMPO").AsString());
    };
    if (!todosCampos) {
        copia();
        return;
    }
    // Walks the whole grid and leaves its cursor at the end, so the single-row way above is the
    // one used during editing.
    for (Q_Grid->First(); !Q_Grid->Eof(); Q_Grid->Next())
        copia();
}

// --- reader ----------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitorCodBar()
{
    // A failure only brings a message: without a reader the window still works and codes can be
    // typed.
    try {
        // Closed before the settings are read, so a port opened with older ones does not stay in
        // use.
        ComPortLeitor->Fecha();
        Query& p = *Q_ParametroPerifericos;
        p.Close();
        p.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
        // The station name is compared in upper case, so ESTACAO has to be stored that way to
        // match.
        p.ParamByName(QStringLiteral("ESTACAO")).setValue(NomeEstacao().toUpper());
        p.Open();
        // A station without a parameter row has no reader; the port stays closed and no message
        // appears.
        if (p.IsEmpty())
            return;
        // Starts from the current configuration and lays the six values over it, in the order of
        // the SELECT.
        ComPortLeitor->configuracao = ConfiguracaoDosParametros(
            ComPortLeitor->configuracao, p.Fields(0).AsString(), int(p.Fields(1).AsInteger()),
            int(p.Fields(2).AsInteger()), p.Fields(3).AsFloat(), p.Fields(4).AsString(), p.Fields(5).AsString());
        // The reader ends each code with carriage return and line feed. They have to be set before
        // the port opens, so that the first code is already cut in the right place.
        ComPortLeitor->fimPacote = QByteArrayLiteral("\r\n");
        ComPortLeitor->Abre();
    } catch (...) {
        MessageDlg(s("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                     "parâmetros ou no botão \"Leitor\" desta Tela!"),
                   DialogKind::Error, {DialogButton::Ok});
    }
}

// Puts a scanned code into the entry of the row's bank. Without an open row there is no bank to go
// by and the code is dropped.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote)
{
    if (!MainTable || !MainTable->Active())
        return;
    // Modality "11" has its own entry on some tabs: bank 237 with layout "CNAB 240" then fills
    // edtCodBarraBradescoCtaTriComCodigoBarra instead of edtCodBarBradesco. Banks without such an
    // entry use the ordinary one.
    const bool contas = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString() == u"11";
    QLineEdit* destino = nullptr;
    switch (campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger()) {
    case 1: destino = edtCodBarBB; break;
    case 33: destino = contas ? edtCodBarraSantanderCtaTriComCodigoBarra : edtCodBarSantander; break;
    case 41: destino = contas ? EdtCodBarraBanrisulCtaTriComCodigoBarra : edtBanrisulCodBarraTT; break;
    case 237:
        destino = leiaute_pagfor != u"CNAB 240" ? ed_Codigo_Barra
                  : contas                      ? edtCodBarraBradescoCtaTriComCodigoBarra
                                                : edtCodBarBradesco;
        break;
    case 341: destino = edtCodBarItau; break;
    case 356: destino = edtCodBarReal; break;
    case 399: destino = edtCodBarHSBC; break;
    case 409: destino = edtCodBarUnb; break;
    case 422: destino = edtSafraCodBarraTT; break;
    case 637: destino = contas ? EdtCodBarraSofisaCtaTriComCodigoBarra : edtSofisaCodBarraTT; break;
    case 745: destino = edtCodBarCtb; break;
    case 756: destino = contas ? EdtCodBarraSicoobCtaTriComCodigoBarra : EdtCodBarraSicoob; break;
    default: break;
    }
    if (!destino) {
        MessageDlg(s("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"), DialogKind::Error, {DialogButton::Ok});
        return;
    }
    // setText does not emit returnPressed, so the code is only shown here and the split starts
    // when Return is pressed in the entry.
    destino->setText(pacote.trimmed());
}

// --- supplier update -------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick()
{
    // The change reaches the supplier's record and so later titles too, hence the question first;
    // any answer but yes ends here.
    if (MessageDlg(s("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do "
                     "fornecedor?"),
                   DialogKind::Information, {DialogButton::Yes, DialogButton::No})
        != DialogButton::Yes)
        return;
    const int banco = int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger());
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    // Without an open title register the code is null, and an UPDATE comparing with null matches
    // no supplier.
    const QVariant fornecedor = F_Titulo_Pagar ? campo(F_Titulo_Pagar->Q_TituloPagar, "CODIGO_FORNECEDOR").Value()
                                               : QVariant();
    try {
        // For these banks a PIX row updates the supplier's key. The same modality at another bank,
        // such as "45" at bank 1, goes to the account update, which refuses it when no account is
        // filled in.
        if ((banco == 341 || banco == 237 || banco == 41 || banco == 637) && (mod == u"45" || mod == u"47")) {
            // The key is checked and brought to its stored form before it is read into the
            // parameters below.
            DBM_chave_pixExit();
            Query q(&DataBase());
            q.SQL.setText(QString::fromUtf8(kSqlAtualizaChave));
            q.ParamByName(QStringLiteral("TIPO_CHAVE")).setValue(campo(MainTable, "TIPO_CHAVE").Value());
            q.ParamByName(QStringLiteral("CHAVE_PIX")).setValue(campo(MainTable, "CHAVE_PIX").Value());
            q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(fornecedor);
            q.ExecSQL();
        } else {
            AtualizaContaFornecedor();
        }
    } catch (...) {
        // Every failure ends in this one message, including the Abort of the key check and the
        // refusal of a PIX row without account. The final Abort then ends the click without a
        // second error.
        MessageDlg(s("Não foi possível atualizar os dados no cad. do forncedor!"), DialogKind::Warning,
                   {DialogButton::Ok});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor()
{
    // A PIX row shows no account (showing clears it): it would blank the supplier's bank data.
    const QString mod = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    // Only the empty account is refused: a PIX row with an account filled in may still update the
    // supplier.
    if ((mod == u"45" || mod == u"47") && campo(MainTable, "CONTA_CORRENTE_FORNECEDOR").AsString().isEmpty())
        throw KorvaError(s("Linha PIX sem conta corrente"));
    Query q(&DataBase());
    q.SQL.setText(QString::fromUtf8(kSqlAtualizaConta));
    q.ParamByName(QStringLiteral("CODIGO_BANCO")).setValue(campo(MainTable, "CODIGO_BANCO_FORNECEDOR").Value());
    // Branch and account go as whole numbers but their check digits as text, so a letter such as X
    // can be stored as a digit.
    q.ParamByName(QStringLiteral("CODIGO_AGENCIA")).setValue(campo(MainTable, "CODIGO_AGENCIA_FORNECEDOR").AsInteger());
    q.ParamByName(QStringLiteral("DIGITO_AGENCIA")).setValue(campo(MainTable, "DIGITO_AGENCIA_FORNECEDOR").AsString());
    q.ParamByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR"))
        .setValue(campo(MainTable, "CONTA_CORRENTE_FORNECEDOR").AsInteger());
    q.ParamByName(QStringLiteral("DIGITO_CONTA_CORRENTE")).setValue(campo(MainTable, "DIGITO_CONTA_FORNECEDOR").AsString());
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(F_Titulo_Pagar ? campo(F_Titulo_Pagar->Q_TituloPagar, "CODIGO_FORNECEDOR").Value() : QVariant());
    q.ExecSQL();
    // Reached only when the UPDATE raised no error. The key update in B_AtualizaCadFornClick ends
    // without this message.
    MessageDlg(s("Dados atualizados!"), DialogKind::Warning, {DialogButton::Ok});
}
