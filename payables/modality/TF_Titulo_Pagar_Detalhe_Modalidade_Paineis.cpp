// Which sheet, panels and captions a bank tab shows for the row's launch form, and the launch-form
// combos of the CNAB 240 tabs: the window reads its row and controls, the pure rules decide
// (PaineisModalidade), and the window applies their steps in order.

#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/modality/ModalidadeControles.h"
#include "payables/modality/PaineisModalidade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/HabilitaControles.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroupBase.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TabSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

using namespace modalidade_ui;
using namespace Qt::StringLiterals;

namespace {

// The supplier's own bank: the one stored in this modality row, else the supplier's, else the bank of
// the supplier entity's first active account.
constexpr auto kSqlBancoFornecedor = R"(SELECT /*PRG #6018 */ NVL((SELECT M.CODIGO_BANCO_FORNECEDOR
              FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M
             WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),
       NVL(F.CODIGO_BANCO,
           (SELECT CE.CODIGO_BANCO FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CE
             WHERE CE.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)
                                                      FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C2
                                                     WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)))) CODIGO_BANCO
  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F
 WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND T.SEQUENCIAL_TITULO_PAGAR = :titulo)";
constexpr auto kSqlNomeBanco = "SELECT /*PRG #6018 */ NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO";
// The selected names match the modality row's own columns, so the ChavePixDoFornecedor action can
// copy them with one list of names for both sides.
constexpr auto kSqlChavePix =
    "SELECT /*PRG #6018 */ CHAVE_PIX, TIPO_CHAVE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

// Copies the named columns of the query's current row into a map, so the rules get plain values
// and not a live query. A null or closed query gives an empty map.
QVariantMap colunas(Query* q, const QStringList& nomes)
{
    QVariantMap m;
    if (!q || !q->Active())
        return m;
    // A column the query does not have gets no key at all, while a column that exists but holds no
    // value still gets one. Code reading the map must therefore allow for a missing key.
    for (const QString& n : nomes)
        if (const Field* f = q->FindField(n))
            m.insert(n, f->Value());
    return m;
}

// Reduces the dataset state to the three the rules know. Whatever is neither insert nor edit
// becomes Navegacao, a closed dataset included. The query is dereferenced at once, so callers must
// have checked it for null.
paineis::EstadoLinha estadoDe(const Query* q)
{
    if (q->State() == dsInsert)
        return paineis::EstadoLinha::Insercao;
    if (q->State() == dsEdit)
        return paineis::EstadoLinha::Edicao;
    return paineis::EstadoLinha::Navegacao;
}

} // namespace

// Resolves a control by the name the rules use. Names entered by LigaFormasLancamento win; any
// other name is searched once among the child widgets and then remembered.
QWidget* TF_Titulo_Pagar_Detalhe_Modalidade::controlePainel(const QString& nome) const
{
    const auto it = m_controlesPainel.constFind(nome);
    if (it != m_controlesPainel.cend())
        return it->data();
    QWidget* w = findChild<QWidget*>(nome);
    // A failed search is stored too, as a null entry. That spares repeated tree searches, but a
    // control created later under that name stays unfound until it is registered.
    m_controlesPainel.insert(nome, w);
    return w;
}

// Prepares what the rules refer to by name, in three stages: controls, then actions, then the
// launch-form combos, which are themselves looked up through the names just entered. The controls,
// membros240 and the regional tabs must be filled in beforehand, because a pointer that is still
// null here is skipped.
void TF_Titulo_Pagar_Detalhe_Modalidade::LigaFormasLancamento()
{
    // Members whose names are not the ones the rules use, or that carry no object name yet.
    const std::pair<const char*, QWidget*> nomes[] = {
        {"TabBrasil", TabBrasil}, {"TabSantander", TabSantander}, {"tabBanrisul", tabBanrisul},
        {"TabBradesco", TabBradesco}, {"TabBradescoCNAB240", TabBradescoCNAB240}, {"TabItau", TabItau},
        {"TabReal", TabReal}, {"TabHSBC", TabHSBC}, {"TabUnibanco", TabUnibanco}, {"TabCitibank", TabCitibank},
        {"tabSofisa", tabSofisa}, {"TbSSicoob", TbSSicoob}, {"tabSafra", tabSafra},
        {"PageControl2", PageControl2}, {"TabSheet_cc", TabSheet_cc}, {"TabSheet_ChequeOp", TabSheet_ChequeOp},
        {"TabSheet_doc", TabSheet_doc}, {"TabSheet_terceiro", TabSheet_terceiro}, {"TabDDA", TabDDA},
        {"DBComboBox2", cbFormaLancamentoHSBC}, {"PageControl3", PageControl3}, {"TabSheet1", TabSheet1},
        {"TabSheet2", TabSheet2}, {"DBEdit3", DBEditValorHSBC}, {"DBEdit6", DBEdit6}, {"DBEdit7", DBEdit7},
        {"DBEdit8", DBEdit8}, {"DBEdit9", DBEdit9}, {"DBEdit10", DBEdit10}, {"DBEdit11", DBEdit11},
        {"DBEdit13", DBEdit13}, {"AdrockDBRadioGroup12", AdrockDBRadioGroup12}, {"Label17", Label17},
        {"DBText4", DBText4}, {"SpeedButton9", SpeedButton9},
        {"dbFormaLancamento", dbFormaLancamento}, {"pnlFavorecidoBB", pnlFavorecidoBB},
        {"pnlDadosFavorecidoBB", pnlDadosFavorecidoBB}, {"psqBancoBB1", psqBancoBB1},
        {"psqBancoReal1", psqBancoReal1}, {"psqBancoUnb1", psqBancoUnb1}, {"psqBancoCtb1", psqBancoCtb1},
        {"dbFormaLancamentoItau", dbFormaLancamentoItau}, {"pgFormaLancItau", pgFormaLancItau},
        {"TabCreditoCCItau", tabCreditoCCItau}, {"TabDupBancariaItau", tabDupBancariaItau}, {"tbPIX", tabPixItau},
        {"pnlFavorecidoItau", pnlFavorecidoItau}, {"pnlDadosFavorecidoItau", pnlDadosFavorecidoItau},
        {"pnlPagadorItau", pnlPagadorItau}, {"psqBancoItau1", psqBancoItau1}, {"cxTipoChave", cxTipoChave},
        {"memoChave", memoChave}, {"psqBancoSantander1", psqBancoSantander1},
        {"psqBancoBradesco", psqBancoBradesco}, {"pgFormaLancBradesco", pgFormaLancBradesco},
        {"TabDupBancariaBradesco", tabDupBancariaBradesco}, {"TabPix", TabPix},
        {"cxDBRG_tipo_chave_pix", cxDBRG_tipo_chave_pix}, {"DBM_chave_pix", DBM_chave_pix},
        {"DBM_pix_qrcode", DBM_pix_qrcode}, {"ckb_Sofisa_tipo_chave_pix", ckb_Sofisa_tipo_chave_pix},
        {"edt_Sofisa_chave_pix", edt_Sofisa_chave_pix}, {"edt_sofisa_pix_qrcode", edt_sofisa_pix_qrcode},
        {"PnlBanrisulFavorecido", PnlBanrisulFavorecido}, {"pnlBanrisulPix", pnlBanrisulPix},
        {"ckb_Banrisul_tipo_chave_pix", ckb_Banrisul_tipo_chave_pix},
        {"edt_Banrisul_chave_pix", edt_Banrisul_chave_pix},
        {"ckb_Banrisul_tipo_conta_pix", ckb_Banrisul_tipo_conta_pix},
        {"rgpBanrisulCamaraCompensacao", rgpBanrisulCamaraCompensacao},
        {"rgpSafraCamaraCompensacao", rgpSafraCamaraCompensacao},
        {"RdGTipoLayoutTributosSicoob", RdGTipoLayoutTributosSicoob},
        {"TabContasTributosComCodigoBarras", TabContasTributosComCodigoBarras},
        {"TabContasTributosComCodigoBarrasSantander", TabContasTributosComCodigoBarrasSantander},
        {"Panel14", Panel14}, {"pnlFilialCCCtb", pnlFilialCCCtb}, {"pnlObservacao", pnlObservacao}};
    // Enters one control under a rule name. The same name may be entered twice, as pnlFavorecidoBB
    // is by the table above and by the bank loop below; the later non-null control then replaces
    // the earlier one.
    auto registra = [this](const QString& nome, QWidget* w) {
        // Returning before the insert keeps null out of the cache, so controlePainel can still
        // search the child widgets for that name.
        if (!w)
            return;
        // Only an unnamed control receives the name. One that already has a different name keeps
        // it and is reachable here under an alias, as cbFormaLancamentoHSBC may be through
        // "DBComboBox2".
        if (w->objectName().isEmpty())
            w->setObjectName(nome);
        m_controlesPainel.insert(nome, w);
    };
    for (const auto& [nome, w] : nomes)
        registra(QString::fromLatin1(nome), w);
    const std::pair<const char*, QWidget*> outros[] = {
        {"DBCBFormaLancamentoBradesco", DBCBFormaLancamentoBradesco}, {"dbFormaLancamentoReal", dbFormaLancamentoReal},
        {"dbFormaLancamentoUnb", dbFormaLancamentoUnb}, {"dbFormaLancamentoCtb", dbFormaLancamentoCtb},
        {"dbFormaLancamentoSantander", dbFormaLancamentoSantander}, {"ckPagFGTSBB", ckPagFGTSBB},
        {"ckPagFGTSReal", ckPagFGTSReal}, {"psqCodPagGPSUnb", psqCodPagGPSUnb}};
    for (const auto& [nome, w] : outros)
        registra(QString::fromLatin1(nome), w);

    // The CNAB 240 members by role: the rules name them by role and bank suffix.
    for (Membro240& m : membros240) {
        // The suffix is joined to a role name to give the full control name: for bank 341 the
        // credit sheet is entered as "TabCreditoCC" + "Itau" = "TabCreditoCCItau". A bank added to
        // membros240 needs an entry here, or none of its controls are registered by this loop.
        static const QHash<int, QString> sufixos = {{1, u"BB"_s},    {33, u"Santander"_s}, {341, u"Itau"_s},
                                                    {356, u"Real"_s}, {409, u"Unb"_s},      {745, u"Ctb"_s},
                                                    {237, u"Bradesco"_s}};
        const auto sfx = sufixos.constFind(m.banco);
        if (sfx == sufixos.cend())
            continue; // HSBC's controls keep their own names (table above)
        const QString& b = *sfx;
        registra(u"TabCreditoCC"_s + b, m.credito);
        registra(u"TabDupBancaria"_s + b, m.liquidacao);
        registra(u"TabTributo"_s + b, m.tributo);
        // Bradesco's IPVA sheet has always been named so.
        registra(m.banco == 237 ? u"TabIpvaBradeco"_s : u"TabIpva"_s + b, m.ipva);
        registra(u"pnlFavorecido"_s + b, m.pnlFavorecido);
        registra(u"pnlDadosFavorecido"_s + b, m.pnlDadosFavorecido);
        // Banco do Brasil's credit bank edit carries no suffix.
        registra(m.banco == 1 ? u"dbeCodBancoForn"_s : u"dbeCodBancoForn"_s + b, m.bancoFavorecido);
        registra(u"dbAgForn"_s + b, m.agencia);
        registra(u"dbDigAgForn"_s + b, m.digitoAgencia);
        registra(u"dbCcForn"_s + b, m.conta);
        registra(u"dbDigCcForn"_s + b, m.digitoConta);
        registra(u"lblAgForn"_s + b, m.rotuloAgencia);
        registra(u"lblDigAgForn"_s + b, m.rotuloDigitoAgencia);
        registra(u"lblContaForn"_s + b, m.rotuloConta);
        registra(u"lblDigContaForn"_s + b, m.rotuloDigitoConta);
        registra(u"pnlCamaraCompensacao"_s + b, m.painelCompensacao);
        registra(u"pnlTipoConta"_s + b, m.painelTipoConta);
        // Banco do Brasil's service-type panel has always been named so.
        registra(m.banco == 1 ? u"pnlTipoServPagBB"_s : u"pnlTipoServico"_s + b, m.painelFinalidade);
        registra(u"pnlParcelaIpva"_s + b, m.painelParcelaIpva);
        // The PIX sheets' service-type groups and Itaú's QR-code memo keep their designer names.
        if (m.banco == 341) {
            registra(u"cxDBRG_itau_pix"_s, m.finalidadePix);
            registra(u"memoQRCode"_s, m.pixQrCode);
        } else if (m.banco == 237) {
            registra(u"cxDBRG_tipo_do_pagamento"_s, m.finalidadePix);
        }
        registra(u"rgCamaraCompensacao"_s + b, m.compensacao);
        registra(u"rgTipoServico"_s + b, m.finalidadeCredito);
        registra(u"rgTipoServicoDup"_s + b, m.finalidadeLiquidacao);
        // Tax-sheet rows: Real's exercise and reference, and Itau's payment code, carry no suffix.
        static const QSet<QString> semSufixoReal = {u"pnlDataExercicio"_s, u"lblExercicio"_s,
                                                    u"lblReferenciaTributo"_s, u"dbeReferenciaTributo"_s};
        // Each key is a base name that normally takes the bank suffix. A key "lblExercicio"
        // becomes "lblExercicioItau" for bank 341 but stays "lblExercicio" for 356, whose
        // exceptions are in the set above. Leaving out an exception would register the control
        // under a name the rules do not use.
        for (auto it = m.linhasTributo.cbegin(); it != m.linhasTributo.cend(); ++it) {
            const bool semSufixo = (m.banco == 356 && semSufixoReal.contains(it.key()))
                                   || (m.banco == 341 && it.key() == u"pnlCodigoPagamento"_s);
            registra(semSufixo ? it.key() : it.key() + b, it.value());
        }
    }

    // Banrisul, Safra and Sofisa by role and bank; Sicoob's controls kept their designer names.
    for (AbaRegional* a : {&abaBanrisul, &abaSafra, &abaSofisa}) {
        // The name part is chosen by comparing addresses, and Sofisa is the fallback. Another tab
        // added to this list would be registered under Sofisa's names unless it gets its own
        // branch.
        const QString b = a == &abaBanrisul ? u"Banrisul"_s : a == &abaSafra ? u"Safra"_s : u"Sofisa"_s;
        registra(u"pgc"_s + b + u"TipoDocumentos"_s, a->folhas);
        registra(u"tab"_s + b + u"ContaCorrente"_s, a->credito);
        // Safra breaks the pattern here: its sheet is "tabSafraTitulo", where the others are
        // "tabBanrisulTT" and "tabSofisaTT".
        registra(a == &abaSafra ? u"tabSafraTitulo"_s : u"tab"_s + b + u"TT"_s, a->titulo);
        registra(u"tab"_s + b + u"ContasTributosComCodigoBarras"_s, a->contas);
        registra(u"tab"_s + b + u"Tributo"_s, a->tributo);
        registra(u"tab"_s + b + u"PIX"_s, a->pix);
        // Names are matched with their case, so Sofisa's lower-case "pnl" has to be kept apart
        // from "PnlBanrisulFavorecido" and "PnlSafraFavorecido".
        registra(a == &abaSofisa ? u"pnlSofisaFavorecido"_s : u"Pnl"_s + b + u"Favorecido"_s, a->favorecido);
        registra(u"edt"_s + b + u"BancoFornecedor"_s, a->bancoCredito);
        registra(u"btn"_s + b + u"BancoFornecedor"_s, a->pesquisaBancoCredito);
        registra(u"edt"_s + b + u"AgenciaFornecedor"_s, a->agencia);
        registra(u"edt"_s + b + u"DigitoAgenciaFornecedor"_s, a->digitoAgencia);
        registra(u"edt"_s + b + u"ContaCorrenteFornecedor"_s, a->conta);
        registra(u"edt"_s + b + u"DigitoContaCorrenteFornecedor"_s, a->digitoConta);
        registra(u"edt"_s + b + u"BancoFornecedorTT"_s, a->bancoTitulo);
        registra(u"pnl"_s + b + u"CamaraCompensacao"_s, a->painelCamara);
        registra(u"rgp"_s + b + u"CamaraCompensacao"_s, a->camara);
        registra(u"RdGTipoLayoutTributos"_s + b, a->leiauteContas);
        registra(u"lbl"_s + b + u"TributoNumeroReferencia"_s, a->rotuloReferencia);
        registra(u"edt"_s + b + u"TributoNumeroReferencia"_s, a->referencia);
        registra(u"lbl"_s + b + u"TributoCodPagamento"_s, a->rotuloCodPagamento);
        registra(u"edt"_s + b + u"TributoCodPagamento"_s, a->codPagamento);
        registra(u"btn"_s + b + u"TributoCodPagamento"_s, a->pesquisaCodPagamento);
        registra(u"ett"_s + b + u"TributoCodPagamento"_s, a->descricaoCodPagamento);
        registra(u"LblExercicio"_s + b, a->rotuloExercicio);
        registra(u"edtExercicio"_s + b, a->exercicio);
    }
    registra(u"rgSafraTipoDocumento"_s, abaSafra.tipoDocumento);
    registra(u"rgSafraCodigoOcorrencia"_s, abaSafra.formaPagamento);
    registra(u"rgSafraTipoDocumentoTT"_s, abaSafra.tipoDocumentoTitulo);
    registra(u"rgSafraCodigoOcorrenciaTT"_s, abaSafra.formaPagamentoTitulo);
    registra(u"ckb_sofisa_tipo_do_pagamento"_s, abaSofisa.finalidadePix);
    {
        const AbaRegional& a = abaSicoob;
        const std::pair<const char*, QWidget*> sicoob[] = {
            {"PgCSicoob", a.folhas}, {"TbSCreditoCCSicoob", a.credito}, {"TbSDupBancariaSicoob", a.titulo},
            {"TbSContasTributosComCodigoBarrasSicoob", a.contas}, {"TbSTributoSicoob", a.tributo},
            {"PnlFavorecidoSicoob", a.favorecido}, {"PnlFavorecidoCPF_CNPJSicoob", a.documento},
            {"DBEdit156", a.bancoCredito}, {"DBEdtCodBancoFornSicoob", a.bancoTitulo}, {"cxDBRadioGroup28", a.camara},
            {"RdGTipoLayoutTributosSicoob", a.leiauteContas}, {"Label310", a.rotuloReferencia},
            {"DBEdit189", a.referencia}, {"Label320", a.rotuloCodPagamento}, {"Edt_CodigoPagamentoSicoob", a.codPagamento},
            {"SpBCodigoPagamentoSicoob", a.pesquisaCodPagamento}, {"DBText25", a.descricaoCodPagamento},
            {"LblExercicioSicoob", a.rotuloExercicio}, {"DBEditExercicioSicoob", a.exercicio}};
        for (const auto& [nome, w] : sicoob)
            registra(QString::fromLatin1(nome), w);
    }

    // From here on acoesPainel is filled with the actions that a Chamada step can run by name.
    // This one re-enters the rules: when a step calls it, a new snapshot is taken and its steps
    // are all applied before the outer list goes on.
    acoesPainel.insert(QStringLiteral("MostraTabModalidade"), [this](const QVariant&) { MostraTabModalidade(); });
    acoesPainel.insert(QStringLiteral("MontaCamposBoleto"), [this](const QVariant&) { MontaCamposBoleto(); });
    const std::pair<const char*, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> handlers[] = {
        {"PreparaModalidadeBanrisul", &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeBanrisul},
        {"PreparaModalidadeSafra", &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSafra},
        {"PreparaModalidadeSofisa", &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSofisa},
        {"PreparaModalidadeSicoob", &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaModalidadeSicoob},
        {"ckb_Banrisul_tipo_chave_pixClick", &TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick},
        {"dbeFilialCitiBankExit", &TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit}};
    // The method pointer is captured by value because the loop variable is gone by the time the
    // action runs.
    for (const auto& [nome, metodo] : handlers)
        acoesPainel.insert(QString::fromLatin1(nome), [this, metodo](const QVariant&) { (this->*metodo)(); });
    // Bank exits the rules run by their designer names: the family handlers on the member or tab.
    acoesPainel.insert(QStringLiteral("DBEdit6Exit"), [this](const QVariant&) {
        // The member is looked up when the step runs and not when the action is stored. If there
        // is no member for bank 399, the step does nothing.
        if (Membro240* m = membro240(399))
            BancoFavorecidoExit(*m);
    });
    acoesPainel.insert(QStringLiteral("DBEdit13Exit"), [this](const QVariant&) {
        if (Membro240* m = membro240(399))
            BancoTituloExit(*m);
    });
    const std::pair<const char*, AbaRegional*> bancoFornecedor[] = {
        {"edtBanrisulBancoFornecedor", &abaBanrisul}, {"edtSafraBancoFornecedor", &abaSafra},
        {"edtSofisaBancoFornecedor", &abaSofisa}, {"DBEdit156", &abaSicoob}};
    // The key is the edit's name plus "Exit", so a step calling "edtSafraBancoFornecedorExit" runs
    // BancoFornecedorExit on abaSafra. Each lambda holds a pointer to the tab structure, not a
    // copy, and so works on its current controls.
    for (const auto& [nome, aba] : bancoFornecedor)
        acoesPainel.insert(QString::fromLatin1(nome) + u"Exit"_s,
                           [this, aba](const QVariant&) { BancoFornecedorExit(*aba); });
    const std::pair<const char*, AbaRegional*> bancoTitulo[] = {
        {"edtBanrisulBancoFornecedorTT", &abaBanrisul}, {"edtSafraBancoFornecedorTT", &abaSafra},
        {"edtSofisaBancoFornecedorTT", &abaSofisa}, {"DBEdtCodBancoFornSicoob", &abaSicoob}};
    // Same scheme for the title sheets, but with BancoFornecedorTTExit. The two lists must stay
    // apart because the handler is chosen by list, not by anything in the name.
    for (const auto& [nome, aba] : bancoTitulo)
        acoesPainel.insert(QString::fromLatin1(nome) + u"Exit"_s,
                           [this, aba](const QVariant&) { BancoFornecedorTTExit(*aba); });
    // The one action that uses the step's value: the rules pass the layout in it as text. The
    // other actions ignore their argument.
    acoesPainel.insert(QStringLiteral("AjustaLeiauteContasTributos"),
                       [this](const QVariant& leiaute) { AjustaLeiauteContasTributos(leiaute.toString()); });
    // Santander: the supplier's own bank comes back after "Crédito em Conta Corrente" forced 33.
    acoesPainel.insert(QStringLiteral("BancoDoFornecedor"), [this](const QVariant&) {
        // The query reads the modality row as stored in the database, so a bank code changed on
        // screen but not yet saved does not affect the answer. A row with no stored record matches
        // nothing in the first subquery and falls through to the supplier's bank.
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlBancoFornecedor));
        q.ParamByName(QStringLiteral("titulo")).setValue(campo(MainTable, "SEQUENCIAL_TITULO_PAGAR").Value());
        q.ParamByName(QStringLiteral("titulo_modalidade")).setValue(campo(MainTable, "ID_TITULO_PAGAR_MODALIDADE").Value());
        q.Open();
        // When no bank is found, both columns keep what they have. Going on would overwrite the
        // code with null and look up a name for it.
        if (q.IsEmpty() || q.Fields(0).IsNull())
            return;
        // The code and the bank name are written together so that the pair shown on the tab refers
        // to the same bank.
        campo(MainTable, "CODIGO_BANCO_FORNECEDOR").setValue(q.Fields(0).Value());
        campo(MainTable, "BANCO_CREDITO").setValue(valorDe(kSqlNomeBanco, {{QStringLiteral("CODIGO_BANCO"), q.Fields(0).Value()}}));
    });
    acoesPainel.insert(QStringLiteral("ChavePixDoFornecedor"), [this](const QVariant&) {
        TF_Titulo_Pagar* registro = F_Titulo_Pagar;
        // The supplier code comes from the title window's query, so without that window there is
        // nothing to bind.
        if (!registro)
            return;
        Query q(&DataBase());
        q.SQL.setText(QString::fromUtf8(kSqlChavePix));
        q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
            .setValue(campo(registro->Q_TituloPagar, "CODIGO_FORNECEDOR").Value());
        q.Open();
        if (q.IsEmpty())
            return;
        // Each column is tested by itself and filled only when empty, so a key already typed on
        // the row is never replaced by the supplier's registered one.
        for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"})
            if (campo(MainTable, c).AsString().isEmpty())
                campo(MainTable, c).setValue(campo(&q, c).Value());
    });

    for (const paineis::TabelaFormas& t : paineis::TabelasFormas()) {
        // A combo that is absent, or is not a DBComboBox, is passed over and the remaining tables
        // are still wired.
        auto* combo = qobject_cast<DBComboBox*>(controlePainel(t.combo));
        if (!combo)
            continue;
        // The captions are collected in table order, so a combo index is also the position in
        // t.itens. FormaLancamentoEscolhida hands that index to the rules together with the table;
        // sorting or filtering the captions here would make it point to another form.
        QStringList legendas;
        for (const paineis::ItemForma& i : t.itens)
            legendas << i.legenda;
        combo->setDataSource(DS_Titulo_Modalidade);
        combo->setDataField(QStringLiteral("DESCRICAO_MODALIDADE"));
        combo->setItems(legendas);
        // Tells the combo which item stands for the current row, using the description together
        // with the MODALIDADE_PAGAMENTO code. With the dataset closed the code is passed as an
        // empty string. The callback keeps a pointer to the table, so the list returned by
        // TabelasFormas must outlive the combo.
        combo->setEscolhaDoItem([this, tabela = &t](const QString& descricao) {
            const Field* codigo =
                MainTable && MainTable->Active() ? MainTable->FindField(QStringLiteral("MODALIDADE_PAGAMENTO")) : nullptr;
            return tabela->indice(descricao, codigo ? codigo->AsString() : QString());
        });
        // One handler per combo: any earlier connection to this window is replaced.
        disconnect(combo, &QComboBox::activated, this, nullptr);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The
        // handler can therefore correct the combo's index without calling itself again.
        connect(combo, &QComboBox::activated, this,
                guarded([this, nome = t.combo](int item) { FormaLancamentoEscolhida(nome, item); }));
    }
}

// Handles a choice in any launch-form combo. It finds the combo's table, passes the item, the row
// state and the row and title values to the rules, and carries out the steps they return. An
// unknown combo or a closed dataset ends it with nothing changed.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoEscolhida(const QString& combo, int item)
{
    const paineis::TabelaFormas* t = paineis::TabelaDoCombo(combo);
    if (!t || !MainTable || !MainTable->Active())
        return;
    // The payment code is added to the columns because here it travels inside the row map, whereas
    // EntradaPaineis hands it over as a separate field.
    QStringList lidas = paineis::ColunasLidas();
    lidas << QStringLiteral("MODALIDADE_PAGAMENTO");
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    const paineis::Modelo m =
        paineis::FormaLancamentoEscolhida(*t, item, estadoDe(MainTable), colunas(MainTable, lidas),
                                          colunas(registro ? registro->Q_TituloPagar : nullptr, paineis::ColunasTitulo()));
    // The steps run before the index is compared, so a change they cause in the combo is corrected
    // as well.
    AplicaModelo(m);
    // The combo follows the row, whatever chose the item.
    if (auto* c = qobject_cast<QComboBox*>(controlePainel(combo)); c && c->currentIndex() != item)
        c->setCurrentIndex(item);
}

// Takes the snapshot from which the rules decide: row and title values, plus the visibility, radio
// index and text of the controls they ask about. MainTable must be non-null and should be open;
// MostraTabModalidade checks both before calling.
paineis::Entrada TF_Titulo_Pagar_Detalhe_Modalidade::EntradaPaineis() const
{
    paineis::Entrada e;
    e.banco = int(campo(MainTable, "CODIGO_BANCO_MODALIDADE").AsInteger());
    e.leiaute = leiaute_pagfor;
    e.modalidade = campo(MainTable, "MODALIDADE_PAGAMENTO").AsString();
    e.estado = estadoDe(MainTable);
    // Only the value 1 counts as an FGTS payment; any other number gives false.
    e.fgts = campo(MainTable, "PAGAMENTO_FGTS").AsInteger() == 1;
    e.linha = colunas(MainTable, paineis::ColunasLidas());
    TF_Titulo_Pagar* registro = F_Titulo_Pagar;
    e.titulo = colunas(registro ? registro->Q_TituloPagar : nullptr, paineis::ColunasTitulo());
    for (const QString& nome : paineis::ControlesLidos()) {
        QWidget* w = controlePainel(nome);
        // A missing control leaves no entry in any of the maps, so it is not reported as hidden or
        // empty.
        if (!w)
            continue;
        // A sheet behind another one is hidden by its page control even though its tab is shown,
        // so the tab flag is read for sheets. For other controls isHidden reports only an explicit
        // hide. A panel on an inactive sheet thus still counts as visible, which isVisible would
        // deny.
        if (auto* folha = qobject_cast<TabSheet*>(w))
            e.visivel.insert(nome, folha->TabVisible());
        else
            e.visivel.insert(nome, !w->isHidden());
        // Radio groups give their index, line edits and combos their text. Other kinds of control
        // contribute only their visibility.
        if (auto* g = qobject_cast<RadioGroupBase*>(w))
            e.itens.insert(nome, g->ItemIndex());
        else if (auto* l = qobject_cast<QLineEdit*>(w))
            e.textos.insert(nome, l->text());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            e.textos.insert(nome, c->currentText());
    }
    // The company is fetched only if the rules ask for it, so most of the input stays plain data
    // while this query runs on demand. The lambda captures the window, so an Entrada must not be
    // used after the window is destroyed.
    e.empresaLocal = [this](const QVariant& empresa) -> std::optional<QVariantMap> {
        // The shared query is closed first so that reopening it runs with the new company code and
        // does not keep the previous company's row.
        Q_EmpresaLocal->Close();
        Q_EmpresaLocal->ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        Q_EmpresaLocal->Open();
        if (Q_EmpresaLocal->IsEmpty())
            return std::nullopt;
        return colunas(Q_EmpresaLocal, {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("TIPO_PESSOA"), QStringLiteral("CGC")});
    };
    return e;
}

// Carries out the steps strictly in order, each one seeing the effects of those before it. Steps
// that name an unknown control or action are skipped, so one list of rules can serve windows where
// some controls do not exist.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaModelo(const paineis::Modelo& modelo)
{
    using paineis::Passo;
    for (const Passo& p : modelo.passos) {
        switch (p.tipo) {
        case Passo::Coluna: {
            // Column steps take effect only while the row is being edited. Browsing to a row can
            // then rearrange the panels without changing its data, since the visual steps in the
            // same list still run.
            if (!emEdicao(MainTable))
                break;
            Field& f = MainTable->FieldByName(p.controle);
            // A null value means "empty this column", which is kept distinct from writing a zero
            // or an empty string.
            if (p.valor.isNull())
                f.Clear();
            else
                f.setValue(p.valor);
            break;
        }
        case Passo::Chamada: {
            // The step's controle holds the action name here, and its valor is passed on as the
            // argument.
            const auto acao = acoesPainel.constFind(p.controle);
            if (acao != acoesPainel.cend())
                (*acao)(p.valor);
            break;
        }
        case Passo::Mensagem:
            // For an information message the step's controle field carries the box title and valor
            // the text. The warning form uses only the text.
            if (p.item == paineis::AvisoInformacao)
                MessageBox(p.valor.toString(), p.controle, MB_ICONINFORMATION);
            else
                MessageDlg(p.valor.toString(), DialogKind::Warning, {DialogButton::Ok});
            break;
        default: {
            QWidget* w = controlePainel(p.controle);
            if (!w)
                break;
            auto* folha = qobject_cast<TabSheet*>(w);
            // A step may name either a sheet or the page control itself. SemAbas accepts both,
            // while Ativa and SoAba need a sheet because they must know which page is meant.
            PageControl* paginas = folha ? folha->pageControl() : qobject_cast<PageControl*>(w);
            auto* grupo = qobject_cast<RadioGroupBase*>(w);
            switch (p.tipo) {
            case Passo::Visivel: w->setVisible(p.valor.toBool()); break;
            // Shows or hides the sheet's tab, unlike Visivel, which acts on the widget itself.
            // EntradaPaineis reads the same tab flag back for sheets.
            case Passo::Aba:
                if (folha)
                    folha->setTabVisible(p.valor.toBool());
                break;
            case Passo::Ativa:
                if (folha && paginas)
                    paginas->setActivePage(folha);
                break;
            case Passo::SoAba:
                // Leaves one tab showing among its siblings. With four pages and the second one
                // named, Pages(1) gets true and pages 0, 2 and 3 get false, whatever they showed
                // before.
                if (folha && paginas)
                    for (int i = 0; i < paginas->PageCount(); ++i)
                        paginas->Pages(i)->setTabVisible(paginas->Pages(i) == folha);
                break;
            case Passo::SemAbas:
                if (paginas)
                    for (int i = 0; i < paginas->PageCount(); ++i)
                        paginas->Pages(i)->setTabVisible(false);
                break;
            case Passo::Legenda:
                // Each kind of widget keeps its caption behind a different setter, so the type is
                // tried in turn. A control of none of these kinds is left as it is.
                if (folha)
                    folha->setCaption(p.valor.toString());
                else if (auto* l = qobject_cast<QLabel*>(w))
                    l->setText(p.valor.toString());
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    g->setTitle(p.valor.toString());
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    b->setText(p.valor.toString());
                break;
            case Passo::Habilitado: w->setEnabled(p.valor.toBool()); break;
            case Passo::SomenteLeitura:
                // A radio group has its own read-only flag. Other controls go through
                // HabilitaEdicaoControle, whose argument has the opposite sense: a step value of
                // true is passed as false.
                if (grupo)
                    grupo->setReadOnly(p.valor.toBool());
                else
                    HabilitaEdicaoControle(w, !p.valor.toBool());
                break;
            case Passo::Item: {
                // A bound group writes its value, as a choice of the user would.
                auto* db = qobject_cast<DBRadioGroup*>(w);
                // valueOf turns the item index into the value stored in the column. If the group
                // is unbound or the row is not in edit, the index is set on the group instead.
                if (db && db->field() && emEdicao(MainTable))
                    db->field()->setAsString(db->valueOf(p.valor.toInt()));
                else if (grupo)
                    grupo->setItemIndex(p.valor.toInt());
                break;
            }
            case Passo::ItemHabilitado:
                // The step's controle names the group, item the button within it and valor the new
                // state. An index with no button is ignored.
                if (grupo && grupo->Buttons(p.item))
                    grupo->Buttons(p.item)->setEnabled(p.valor.toBool());
                break;
            case Passo::TamanhoMaximo:
                // DBMemo is not a QLineEdit and keeps its limit in its own MaxLength member, so it
                // needs a separate branch.
                if (auto* l = qobject_cast<QLineEdit*>(w))
                    l->setMaxLength(p.valor.toInt());
                else if (auto* memo = qobject_cast<DBMemo*>(w))
                    memo->MaxLength = p.valor.toInt();
                break;
            default: break;
            }
        }
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabModalidade()
{
    // EntradaPaineis and estadoDe dereference MainTable without a check, so this test has to come
    // first.
    if (!MainTable || !MainTable->Active())
        return;
    // The snapshot is complete before the first step runs. The rules therefore decide on the
    // controls as they were, not on a half-changed tab.
    AplicaModelo(paineis::MostraTabModalidade(EntradaPaineis()));
}
