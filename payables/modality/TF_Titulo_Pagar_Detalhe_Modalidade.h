// "Modalidade de Pagamento": one payment modality row of a payable title, edited on the detail window's
// dataset. A frame (paying bank, tool bar, reader) and one tab per paying bank; the bar-code field grid,
// the PIX key rules, the serial bar-code reader and the supplier update.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "payables/modality/AbaRegional.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <array>
#include <map>

#include <memory>
#include <vector>

namespace paineis {
struct Entrada;
struct Modelo;
}

class CtrlGrid;
class DBCheckBox;
class DBLookupComboBox;
class DataSource;
struct Perfil240;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class DBTimeEdit;
class Lamp;
class LeitorSerial;
class PageControl;
class Panel;
class QLabel;
class QLineEdit;
class RadioGroupBase;
class SpeedButton;
class TabSheet;
class UpdateSQL;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    /// The one instance, created with the detail window as its owner when first needed.
    static TF_Titulo_Pagar_Detalhe_Modalidade& instancia();

    QString leiaute_pagfor;
    QString V_ModalidadePagamento;
    double NovoCodBanco = 0;
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;

    DataSource* DS_Titulo_Modalidade = nullptr;
    Query* Q_Grid = nullptr;
    DataSource* DS_Grid = nullptr;
    Query* Q_ParametroPerifericos = nullptr;
    Query* Q_EmpresaLocal = nullptr;
    Query* Q_ModalidadePagFor = nullptr;
    Query* Q_FinalidadeDocPagto = nullptr;
    Query* Q_CompTipoServicoPagto = nullptr;
    Query* Q_FinalidadeTedPagto = nullptr;
    LeitorSerial* ComPortLeitor = nullptr;

    // Frame.
    SpeedButton* B_AtualizaCadForn = nullptr;
    SpeedButton* B_Leitor = nullptr;
    DBEdit* DBEdit2 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    DBText* DBText2 = nullptr;
    PageControl* PageControl1 = nullptr;
    TabSheet* TabBradesco = nullptr;
    TabSheet* TabHSBC = nullptr;
    TabSheet* TabBrasil = nullptr;
    TabSheet* TabReal = nullptr;
    TabSheet* TabUnibanco = nullptr;
    TabSheet* TabCitibank = nullptr;
    TabSheet* TabItau = nullptr;
    TabSheet* TabSantander = nullptr;
    TabSheet* TabBradescoCNAB240 = nullptr;
    TabSheet* TbSSicoob = nullptr;
    TabSheet* tabSofisa = nullptr;
    TabSheet* tabBanrisul = nullptr;
    TabSheet* tabSafra = nullptr;

    // Bradesco PAGFOR.
    DBComboBox* DBComboBox1 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    DBEdit* DBEdit19 = nullptr;
    DBText* DBText19 = nullptr;
    SpeedButton* SpeedButton29 = nullptr;
    PageControl* PageControl2 = nullptr;
    TabSheet* TabSheet_cc = nullptr;
    TabSheet* TabSheet_ChequeOp = nullptr;
    TabSheet* TabSheet_doc = nullptr;
    TabSheet* TabSheet_terceiro = nullptr;
    TabSheet* TabDDA = nullptr;
    DBEdit* edInstrucao = nullptr;
    DBRadioGroup* rgTipoDocumento = nullptr;
    DBRadioGroup* rgTipoDocTed = nullptr;
    DBRadioGroup* rgFinalidadeDoc = nullptr;
    QLabel* lblHoraConsultaSaldo = nullptr;
    DBTimeEdit* edHoraConsultaSaldo = nullptr;
    QLineEdit* ed_Codigo_Barra = nullptr;
    RadioGroupBase* rg_Linha_Barra = nullptr;

    // HSBC.
    DBComboBox* cbFormaLancamentoHSBC = nullptr;
    PageControl* PageControl3 = nullptr;
    TabSheet* TabSheet1 = nullptr;
    TabSheet* TabSheet2 = nullptr;
    DBEdit* DBEdit6 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    DBEdit* DBEdit7 = nullptr;
    DBEdit* DBEdit9 = nullptr;
    DBEdit* DBEdit8 = nullptr;
    DBEdit* DBEdit10 = nullptr;
    DBEdit* DBEditValorHSBC = nullptr;
    DBRadioGroup* AdrockDBRadioGroup12 = nullptr;
    QLabel* Label17 = nullptr;
    DBEdit* DBEdit11 = nullptr;
    DBText* DBText4 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    DBEdit* DBEdit13 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    QLineEdit* edtCodBarHSBC = nullptr;
    RadioGroupBase* rgTipoLayoutHSBC = nullptr;

    // Banco do Brasil.
    DBComboBox* dbFormaLancamento = nullptr;
    Panel* pnlFavorecidoBB = nullptr;
    Panel* pnlDadosFavorecidoBB = nullptr;
    SpeedButton* psqBancoBB1 = nullptr;
    QLineEdit* edtCodBarBB = nullptr;
    RadioGroupBase* rgTipoLayoutBB = nullptr;

    // Real, Unibanco, Citibank.
    SpeedButton* psqBancoReal1 = nullptr;
    QLineEdit* edtCodBarReal = nullptr;
    RadioGroupBase* rgTipoLayoutReal = nullptr;
    SpeedButton* psqBancoUnb1 = nullptr;
    QLineEdit* edtCodBarUnb = nullptr;
    RadioGroupBase* rgTipoLayoutUnb = nullptr;
    SpeedButton* psqBancoCtb1 = nullptr;
    QLineEdit* edtCodBarCtb = nullptr;
    RadioGroupBase* rgTipoLayoutCtb = nullptr;

    // Itaú.
    DBComboBox* dbFormaLancamentoItau = nullptr;
    PageControl* pgFormaLancItau = nullptr;
    TabSheet* tabCreditoCCItau = nullptr;
    TabSheet* tabDupBancariaItau = nullptr;
    TabSheet* tabPixItau = nullptr;
    Panel* pnlFavorecidoItau = nullptr;
    Panel* pnlDadosFavorecidoItau = nullptr;
    Panel* pnlPagadorItau = nullptr;
    SpeedButton* psqBancoItau1 = nullptr;
    DBEdit* edtValorItau = nullptr;
    QLineEdit* edtCodBarItau = nullptr;
    RadioGroupBase* rgTipoLayoutItau = nullptr;
    DBRadioGroup* cxTipoChave = nullptr;
    DBMemo* memoChave = nullptr;

    // Santander.
    SpeedButton* psqBancoSantander1 = nullptr;
    QLineEdit* edtCodBarSantander = nullptr;
    RadioGroupBase* rgTipoLayoutSantander = nullptr;
    QLineEdit* edtCodBarraSantanderCtaTriComCodigoBarra = nullptr;
    RadioGroupBase* rgTipoLayoutSantanderCtaTriComCodigoBarra = nullptr;

    // Bradesco CNAB 240.
    SpeedButton* psqBancoBradesco = nullptr;
    PageControl* pgFormaLancBradesco = nullptr;
    TabSheet* tabDupBancariaBradesco = nullptr;
    TabSheet* TabPix = nullptr;
    QLineEdit* edtCodBarBradesco = nullptr;
    RadioGroupBase* rgTipoLayoutBradesco = nullptr;
    QLineEdit* edtCodBarraBradescoCtaTriComCodigoBarra = nullptr;
    RadioGroupBase* rgTipoLayoutBradescoCtaTriComCodigoBarra = nullptr;
    DBRadioGroup* cxDBRG_tipo_chave_pix = nullptr;
    DBMemo* DBM_chave_pix = nullptr;
    DBMemo* DBM_pix_qrcode = nullptr;

    // Sicoob.
    QLineEdit* EdtCodBarraSicoob = nullptr;
    RadioGroupBase* RdGTipoLayoutSicoob = nullptr;
    QLineEdit* EdtCodBarraSicoobCtaTriComCodigoBarra = nullptr;
    RadioGroupBase* RdGTipoLayoutTributosSicoob = nullptr;
    Lamp* ComLedSicoob = nullptr;
    QLabel* lblLeitorSicoob = nullptr;

    // Sofisa.
    QLineEdit* edtSofisaCodBarraTT = nullptr;
    RadioGroupBase* rgpSofisaTipoLayout = nullptr;
    QLineEdit* EdtCodBarraSofisaCtaTriComCodigoBarra = nullptr;
    DBRadioGroup* ckb_Sofisa_tipo_chave_pix = nullptr;
    DBMemo* edt_Sofisa_chave_pix = nullptr;
    DBMemo* edt_sofisa_pix_qrcode = nullptr;

    // Banrisul.
    Panel* PnlBanrisulFavorecido = nullptr;
    Panel* pnlBanrisulPix = nullptr;
    DBRadioGroup* ckb_Banrisul_tipo_chave_pix = nullptr;
    DBMemo* edt_Banrisul_chave_pix = nullptr;
    DBRadioGroup* ckb_Banrisul_tipo_conta_pix = nullptr;
    DBRadioGroup* rgpBanrisulCamaraCompensacao = nullptr;
    QLineEdit* edtBanrisulCodBarraTT = nullptr;
    RadioGroupBase* rgpBanrisulTipoLayout = nullptr;
    QLineEdit* EdtCodBarraBanrisulCtaTriComCodigoBarra = nullptr;

    // Safra.
    QLineEdit* edtSafraCodBarraTT = nullptr;
    RadioGroupBase* rgpSafraTipoLayout = nullptr;
    DBRadioGroup* rgpSafraCamaraCompensacao = nullptr;

    // Banrisul, Safra, Sofisa and Sicoob: the tabs' controls by role, their launch-form combos, sheets
    // and the handler family they share; the new-row defaults of each bank.
    AbaRegional abaBanrisul, abaSafra, abaSofisa, abaSicoob;
    DataSource* DS_ModalidadePagFor = nullptr;
    DataSource* DS_FinalidadeDocPagto = nullptr;
    DataSource* DS_CompTipoServicoPagto = nullptr;
    DataSource* DS_FinalidadeTedPagto = nullptr;
    DBLookupComboBox* cmbBanrisulModalidade = nullptr;
    DBLookupComboBox* cmbSafraModalidade = nullptr;
    DBLookupComboBox* cmbSofisaModalidade = nullptr;
    DBLookupComboBox* DBLkC_ModalidadeSicoob = nullptr;
    PageControl* pgcBanrisulTipoDocumentos = nullptr;
    PageControl* pgcSafraTipoDocumentos = nullptr;
    PageControl* pgcSofisaTipoDocumentos = nullptr;
    PageControl* PgCSicoob = nullptr;
    TabSheet* tabBanrisulContaCorrente = nullptr;
    TabSheet* tabBanrisulTT = nullptr;
    TabSheet* tabBanrisulContasTributosComCodigoBarras = nullptr;
    TabSheet* tabBanrisulTributo = nullptr;
    TabSheet* tabSafraContaCorrente = nullptr;
    TabSheet* tabSafraTitulo = nullptr;
    TabSheet* tabSofisaContaCorrente = nullptr;
    TabSheet* tabSofisaTT = nullptr;
    TabSheet* tabSofisaContasTributosComCodigoBarras = nullptr;
    TabSheet* tabSofisaTributo = nullptr;
    TabSheet* tabSofisaPIX = nullptr;
    TabSheet* TbSCreditoCCSicoob = nullptr;
    TabSheet* TbSDupBancariaSicoob = nullptr;
    TabSheet* TbSContasTributosComCodigoBarrasSicoob = nullptr;
    TabSheet* TbSTributoSicoob = nullptr;
    Panel* PnlSafraFavorecido = nullptr;
    Panel* pnlSofisaFavorecido = nullptr;
    Panel* PnlFavorecidoSicoob = nullptr;
    Panel* PnlFavorecidoCPF_CNPJSicoob = nullptr;
    Panel* pnlSafraCamaraCompensacao = nullptr;
    DBRadioGroup* rgpSofisaCamaraCompensacao = nullptr;
    DBRadioGroup* cxDBRadioGroup28 = nullptr;
    DBRadioGroup* rgSafraTipoDocumento = nullptr;
    DBRadioGroup* rgSafraCodigoOcorrencia = nullptr;
    DBRadioGroup* rgSafraTipoDocumentoTT = nullptr;
    DBRadioGroup* rgSafraCodigoOcorrenciaTT = nullptr;
    DBRadioGroup* ckb_sofisa_tipo_do_pagamento = nullptr;
    RadioGroupBase* RdGTipoLayoutTributosBanrisul = nullptr;
    RadioGroupBase* RdGTipoLayoutTributosSofisa = nullptr;
    DBCheckBox* cxDBCheckBox2 = nullptr;
    DBCheckBox* cxDBCheckBox1 = nullptr;
    DBCheckBox* CkBPgtoFGTSSicoob = nullptr;
    Lamp* ComLedCtoSicoob = nullptr;
    QLabel* lblLeitorCtoSicoob = nullptr;
    void PreparaModalidadeBanrisul();
    void PreparaModalidadeSafra();
    void PreparaModalidadeSofisa();
    void PreparaModalidadeSicoob();
    /// The paying bank's Prepara step (none for the banks outside this family).
    void PreparaModalidadeRegional();
    void ModalidadeRegionalChange(AbaRegional& a);
    void BancoFornecedorExit(AbaRegional& a);
    void BancoFornecedorTTExit(AbaRegional& a);
    void TipoCodBarraTTExit(AbaRegional& a);
    void CodBarraTTExit(AbaRegional& a);
    void TipoLayoutClick(AbaRegional& a);
    void TributoCodPagamentoExit(AbaRegional& a);
    void PgtoFGTSChange();
    void CodBarraContasLimpaClick(AbaRegional& a);
    void LinhaDigitavelLimpaClick(AbaRegional& a);
    void PesquisaBancoFornecedor(AbaRegional& a, bool titulo);
    void PesquisaTipoCodigoBarra(AbaRegional& a);
    void PesquisaCodPagamento(AbaRegional& a);
    void CadastraBancosClick();
    void rgpBanrisulCamaraCompensacaoClick();
    void ckb_Banrisul_tipo_chave_pixClick();
    void DBM_pix_qrcode_Exit();
    /// The reader's port set-up dialog; what is chosen there lasts until the next show of the window.
    void B_LeitorClick();
    /// Empties the four tabs' bar-code edits and puts their layout groups back on "Código de Barra".
    void LimpaEntradasRegionais();
    /// The tab of the row's paying bank among the four (null for the other banks).
    AbaRegional* abaRegional();

    /// The bar-code field grid shown on each bank's title-liquidation sheet.
    std::vector<CtrlGrid*> gradesBoleto;

    // --- CNAB 240 tabs (Banco do Brasil, HSBC, Real, Unibanco, Citibank, Itaú, Santander, Bradesco CNAB 240) ---
    /// The controls one bank plays each role of the family with; the family's handlers take a member.
    struct Membro240
    {
        int banco = 0;
        TabSheet* aba = nullptr;
        DBComboBox* formaLancamento = nullptr;
        Panel* pnlFavorecido = nullptr;
        Panel* pnlDadosFavorecido = nullptr;
        DBEdit* nomeFavorecido = nullptr;
        DBEdit* cnpjFavorecido = nullptr;
        PageControl* paginas = nullptr;
        TabSheet* credito = nullptr;
        TabSheet* liquidacao = nullptr;
        TabSheet* tributo = nullptr;
        TabSheet* ipva = nullptr;
        TabSheet* contasTributos = nullptr;
        TabSheet* pix = nullptr;
        // Credit sub-tab.
        DBEdit* bancoFavorecido = nullptr;
        SpeedButton* psqBancoFavorecido = nullptr;
        DBText* nomeBancoFavorecido = nullptr;
        DBEdit* agencia = nullptr;
        DBEdit* digitoAgencia = nullptr;
        DBEdit* conta = nullptr;
        DBEdit* digitoConta = nullptr;
        QLabel* rotuloAgencia = nullptr;
        QLabel* rotuloDigitoAgencia = nullptr;
        QLabel* rotuloConta = nullptr;
        QLabel* rotuloDigitoConta = nullptr;
        DBRadioGroup* compensacao = nullptr;
        DBRadioGroup* finalidadeCredito = nullptr;
        DBRadioGroup* tipoConta = nullptr;
        /// The panels the rules show or hide around the clearing-house, account-type and service-type groups.
        Panel* painelCompensacao = nullptr;
        Panel* painelTipoConta = nullptr;
        Panel* painelFinalidade = nullptr;
        // Title-liquidation sub-tab.
        DBEdit* bancoTitulo = nullptr;
        SpeedButton* psqBancoTitulo = nullptr;
        QLabel* lblBancoTitulo = nullptr;
        SpeedButton* cadBanco = nullptr;
        DBEdit* tipoCodBar = nullptr;
        SpeedButton* psqTipoCodBar = nullptr;
        QLabel* lblTipoCodBar = nullptr;
        QLineEdit* codBar = nullptr;
        SpeedButton* apagaCodBar = nullptr;
        QLabel* lblCodBar = nullptr;
        RadioGroupBase* leiaute = nullptr;
        CtrlGrid* grade = nullptr;
        Lamp* lampada = nullptr;
        QLabel* lblLampada = nullptr;
        DBRadioGroup* finalidadeLiquidacao = nullptr;
        DBCheckBox* pagamentoFgts = nullptr;
        // Tax and IPVA sub-tabs.
        DBRadioGroup* contribuinteTributo = nullptr;
        DBRadioGroup* finalidadeTributo = nullptr;
        DBEdit* codigoPagamento = nullptr;
        SpeedButton* psqCodigoPagamento = nullptr;
        DBRadioGroup* contribuinteIpva = nullptr;
        /// The IPVA sheet's instalment choice, in a panel of its own.
        Panel* painelParcelaIpva = nullptr;
        // PIX sub-tab.
        DBRadioGroup* finalidadePix = nullptr;
        DBMemo* pixQrCode = nullptr;
        /// The launch forms whose bar-code entry is checked on exit.
        QStringList modalidadesCodBar;
        /// Tax-sheet rows and labels the panel rules show, hide or caption, by role ("pnlReceitaTributo",
        /// "lblExercicio", ...); the window names them with the bank's suffix.
        QHash<QString, QWidget*> linhasTributo;
    };
    std::vector<Membro240> membros240;
    /// The member showing the row's paying bank; null for the other banks.
    Membro240* membro240();
    Membro240* membro240(int banco);

    // Named controls of the family outside the role table.
    DBComboBox* dbFormaLancamentoReal = nullptr;
    DBComboBox* dbFormaLancamentoUnb = nullptr;
    DBComboBox* dbFormaLancamentoCtb = nullptr;
    DBComboBox* dbFormaLancamentoSantander = nullptr;
    DBComboBox* DBCBFormaLancamentoBradesco = nullptr;
    DBEdit* DBEdit4 = nullptr;
    DBEdit* DBEdit5 = nullptr;
    DBRadioGroup* AdrockDBRadioGroup6 = nullptr;
    SpeedButton* SpeedButton10 = nullptr;
    DBCheckBox* ckPagFGTSBB = nullptr;
    DBCheckBox* ckPagFGTSReal = nullptr;
    DBEdit* dbeCodPagGPSUnb = nullptr;
    SpeedButton* psqCodPagGPSUnb = nullptr;
    DBEdit* dbeTipoDocUnb = nullptr;
    SpeedButton* psqTipoDocUnb = nullptr;
    DBEdit* dbeFilialCitiBank = nullptr;
    SpeedButton* psqFilialCitiBank = nullptr;
    QLabel* lblFilialCitiBank = nullptr;
    Panel* pnlFilialCCCtb = nullptr;
    /// Santander: the title's electronic-payment observation, read-only, beside the credit forms.
    Panel* pnlObservacao = nullptr;
    DBMemo* edmObservacaoSantander = nullptr;
    Panel* pnlSacadorItau = nullptr;

    // The family's handlers (each on the member whose control raised it).
    void BancoFavorecidoExit(Membro240& m);
    void BancoFavorecidoPesquisa(Membro240& m);
    void BancoTituloExit(Membro240& m);
    void BancoTituloPesquisa(Membro240& m);
    void TipoCodBarExit(Membro240& m);
    void TipoCodBarPesquisa(Membro240& m);
    void CodBarExit(Membro240& m);
    void ApagaCodBar(Membro240& m);
    void TipoLayoutClick(Membro240& m);
    void LampadaChange(Membro240& m, bool ligada);
    void CodigoPagamentoExit(Membro240& m);
    void CodigoPagamentoPesquisa(Membro240& m);
    void DBEdit11Exit();
    void DBEdit4Exit();
    void DBEdit5Exit();
    void PagamentoFgtsChange();
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void psqFilialCitiBankClick();
    void dbeFilialCitiBankExit();
    /// The paying-bank search: banks that send payment files.
    void SpeedButton6Click();

    void Grava() override;
    void B_GravaClick() override;
    void DBEdit2Exit();
    void SpeedButton7Click();
    void MostraTabBanco();
    void MostraTabModalidade();
    void AbreListasModalidadeBanco();
    void AjustaModalidadeBB();
    void SetarCodBarraBoleto();
    void MontaCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    /// The PIX key check on the row's key and key type (message and abort when it fails).
    void DBM_chave_pixExit();
    void ConfiguraLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& pacote);
    void B_AtualizaCadFornClick();
    void AtualizaContaFornecedor();
    /// The bar-code edit of the paying bank and the layout group its split uses (null when none).
    QLineEdit* edicaoCodigoBarras() const;
    RadioGroupBase* leiauteDivisao() const;
    RadioGroupBase* leiauteGrade() const;
    /// Shows the window modally on the row as it stands (merchandise-return mode).
    void MostraModal();

    // Panels by bank and launch form; launch-form combos (TF_Titulo_Pagar_Detalhe_Modalidade_Paineis.cpp).
    /// Names the tabs' controls, fills the launch-form combos and connects their change handlers.
    void LigaFormasLancamento();
    /// The change handler of the launch-form combo named combo, item chosen (-1 none).
    void FormaLancamentoEscolhida(const QString& combo, int item);
    /// What the dispatch reads: the row, the title and the controls' current state.
    paineis::Entrada EntradaPaineis() const;
    /// Applies a model's steps in order to the controls and the row.
    void AplicaModelo(const paineis::Modelo& modelo);
    /// The control of that name (the window's own members by name, else by objectName); null when none.
    QWidget* controlePainel(const QString& nome) const;
    /// Handlers a model may name (exits, Prepara* steps, layouts ...), by name; each takes the step's argument.
    QHash<QString, std::function<void(const QVariant&)>> acoesPainel;

    // --- Bradesco PAGFOR sheets, and the bills and taxes sheets (bar code or typable line) ---
    Panel* Panel7 = nullptr;
    DBEdit* DBEdit32 = nullptr;
    DBEdit* DBEdit33 = nullptr;
    DBRadioGroup* AdrockDBRadioGroup2 = nullptr;
    DBText* DBText1 = nullptr;
    DBEdit* DBEdit22 = nullptr;
    DBEdit* DBEdit23 = nullptr;
    DBEdit* DBEdit24 = nullptr;
    DBEdit* DBEdit25 = nullptr;
    DBRadioGroup* AdrockDBRadioGroup3 = nullptr;
    QLabel* Label45 = nullptr;
    DBEdit* DBEdit26 = nullptr;
    SpeedButton* SpeedButton3 = nullptr;
    DBEdit* DBEdit27 = nullptr;
    DBEdit* DBEdit28 = nullptr;
    DBEdit* DBEdit29 = nullptr;
    DBEdit* DBEdit30 = nullptr;
    DBRadioGroup* AdrockRadioGroup4 = nullptr;
    DBRadioGroup* AdrockDBRadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    DBTimeEdit* AdrockDBDateTimeEdit4 = nullptr;
    DBEdit* edBanco = nullptr;
    SpeedButton* B_Banco_Pagfor = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    QLabel* lbbanco = nullptr;
    QLabel* lb_Linha_Barra = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    DBEdit* dbtTipoCodBar = nullptr;
    SpeedButton* psqTipoCodBar = nullptr;
    QLabel* lblTipoCodBar = nullptr;
    CtrlGrid* DBCtrlGrid1 = nullptr;
    Lamp* ComLed1 = nullptr;
    QLabel* lblCodBarBrd = nullptr;
    DBEdit* DBEdit18 = nullptr;
    DBEdit* DBEdit21 = nullptr;
    DBTimeEdit* cxDBTimeEdit1 = nullptr;
    DBEdit* DBEdit115 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    DBEdit* DBEdit116 = nullptr;
    DBEdit* DBEdit117 = nullptr;
    DBEdit* DBEdit118 = nullptr;
    DBEdit* DBEdit119 = nullptr;
    DBRadioGroup* cxDBRadioGroup10 = nullptr;
    DBRadioGroup* cxDBRadioGroup18 = nullptr;
    DBEdit* DBEdit120 = nullptr;
    Panel* Panel14 = nullptr;

    void DBComboBox1Change();
    /// The PAGFOR sheet of a launch form; the combo also shows the DDA sheet and defaults the TED type.
    void AplicaFolhaPagfor(const QString& modalidade, bool pelaCombo);
    void MostraBancoFavorecidoPagfor();
    void DBEdit19Exit();
    void DBEdit115Exit();
    void SpeedButton29Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void B_Banco_PagforClick();
    void AdrockRadioGroup2Click();
    void AdrockRadioGroup2Exit();
    void AdrockRadioGroup3Exit();
    void AdrockDBDateTimeEdit4Exit();
    void edBancoExit();
    void dbtTipoCodBarExit();
    void psqTipoCodBarClick();
    void rg_Linha_BarraClick();
    void SpeedButton1Click();
    void ed_Codigo_BarraExit();
    void cxDBRadioGroup10Exit();

    /// One bills and taxes sheet: the bar code or the four typable-line blocks, due date and amount.
    struct FolhaContasTributos
    {
        TabSheet* aba = nullptr;
        RadioGroupBase* leiaute = nullptr;
        QLineEdit* codigo = nullptr;
        std::array<DBEdit*, 4> blocos{};
        QLineEdit* vencimento = nullptr;
        QLineEdit* valor = nullptr;
        /// Santander keeps the document amount beside the amount.
        bool valorDocumento = false;
    };
    /// By paying bank; each bank tab that has such a sheet registers it here.
    std::map<int, FolhaContasTributos> folhasContasTributos;
    TabSheet* TabContasTributosComCodigoBarras = nullptr;
    TabSheet* TabContasTributosComCodigoBarrasSantander = nullptr;
    std::array<DBEdit*, 4> edtLinDigBradescoCtaTriComCodigoBarra{};
    std::array<DBEdit*, 4> edtLinDigSantanderCtaTriComCodigoBarra{};
    DBDateEdit* edtDataVencimentoCtaTriComCodigoBarra = nullptr;
    DBDateEdit* edtDataVencimentoSantanderCtaTriComCodigoBarra = nullptr;
    DBEdit* edtValorCtaTriComCodigoBarra = nullptr;
    DBEdit* edtValorSantanderCtaTriComCodigoBarra = nullptr;
    SpeedButton* SpeedButton27 = nullptr;
    SpeedButton* SpeedButton13 = nullptr;
    SpeedButton* SpeedButton24 = nullptr;
    SpeedButton* SpeedButton28 = nullptr;
    Lamp* ComLed10 = nullptr;
    Lamp* ComLed11 = nullptr;
    QLabel* Label263 = nullptr;
    QLabel* Label269 = nullptr;
    /// The title's electronic-payment observation, read-only on Santander's sheet.
    DBMemo* edmObservacaoSantanderCtaTri = nullptr;

    /// Builds the bills and taxes sheets of Bradesco CNAB 240 and Santander into their tabs.
    void CriaContasTributos();
    /// "B": the bar code is typed, otherwise the blocks; the due date is locked when the stored bar code
    /// carries one, the amount always.
    void AjustaLeiauteContasTributos(const QString& leiaute);
    /// Bar-code exit of the paying bank's sheet: blocks, amount and due date from the code.
    void CodBarraContasTributosExit();
    /// Exit of one typable-line block: its check digit, then the bar code once all four are typed.
    void LinDigContasTributosExit(DBEdit* bloco);
    void LimpaCodBarraContasTributos();
    void LimpaLinDigContasTributos();

protected:
    void DetailShow() override;
    /// The reader's port closes with the window: no other program can use it while it stays open.
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    QWidget* criaFrame();
    void criaBradesco();
    void criaHsbc();
    void criaBrasil();
    void criaSimples(TabSheet* aba, SpeedButton*& pesquisaBanco, QLineEdit*& codigo, RadioGroupBase*& leiaute);
    void criaItau();
    void criaSantander();
    void criaBradescoCnab240();
    void criaSicoob();
    void criaSofisa();
    void criaBanrisul();
    void criaSafra();
    void criaRegional(AbaRegional& a);
    void ligaRegional(AbaRegional& a);
    QWidget* favorecido(Panel** nome, Panel** dados, SpeedButton** pesquisa);
    QWidget* liquidacao(QLineEdit** codigo, RadioGroupBase** leiaute);
    void ligaChavePix(DBRadioGroup* tipo, DBMemo* chave, bool esvaziaAoTrocar);
    void AplicaFolhaBradesco();
    // PAGFOR tab helpers.
    void ligaBradesco();
    void mostraDetalheDda();
    bool pesquisaBancoFavorecido(QWidget* edicao);
    const FolhaContasTributos* folhaContasTributos() const;
    void AplicaFolhaHsbc();
    void ConstroiListasFixas();
    Query* consulta(const QString& sql);
    std::vector<std::unique_ptr<Query>> m_consultas;
    std::unique_ptr<UpdateSQL> m_updGrid;
    // Panels: controls found by name.
    mutable QHash<QString, QPointer<QWidget>> m_controlesPainel;

    // CNAB 240 tabs: building and wiring.
    void criaMembro240(Membro240& m, const Perfil240& perfil);
    void ligaMembro240(Membro240& m);
    void ligaFamilia240();
};

extern QPointer<TF_Titulo_Pagar_Detalhe_Modalidade> F_Titulo_Pagar_Detalhe_Modalidade;

/// The bank's standard bar-code type (CODIGO_BARRA_PADRAO = 1); 0 when it has none.
double BuscaTipoCodBarPadrao(double banco);
