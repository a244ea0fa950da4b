#pragma once

// The controls of one Banrisul, Safra, Sofisa or Sicoob tab by role. The four tabs are built by one
// routine and served by one family of handlers; a control a bank's tab lacks stays null.

#include <QStringList>

#include <array>

class CtrlGrid;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class PageControl;
class Panel;
class QLabel;
class QLineEdit;
class RadioGroupBase;
class SpeedButton;
class TabSheet;

struct AbaRegional
{
    int banco = 0;
    TabSheet* aba = nullptr;
    /// The launch forms whose bar code the title sheet checks on leaving its edit.
    QStringList formasBoleto;

    // Header.
    DBLookupComboBox* modalidade = nullptr;
    DBEdit* razaoSocial = nullptr;
    Panel* favorecido = nullptr;
    /// The favoured party's person type and document (its own panel only on Sicoob).
    Panel* documento = nullptr;
    PageControl* folhas = nullptr;
    TabSheet* credito = nullptr;
    TabSheet* titulo = nullptr;
    TabSheet* contas = nullptr;
    TabSheet* tributo = nullptr;
    TabSheet* pix = nullptr;

    // "Crédito em Conta Corrente".
    DBEdit* bancoCredito = nullptr;
    SpeedButton* pesquisaBancoCredito = nullptr;
    DBText* nomeBancoCredito = nullptr;
    DBEdit* agencia = nullptr;
    DBEdit* digitoAgencia = nullptr;
    DBEdit* conta = nullptr;
    DBEdit* digitoConta = nullptr;
    Panel* painelCamara = nullptr;
    DBRadioGroup* camara = nullptr;
    DBLookupComboBox* finalidadeDoc = nullptr;
    DBLookupComboBox* compTipoServico = nullptr;
    DBLookupComboBox* finalidadeTed = nullptr;
    DBRadioGroup* formaPagamento = nullptr;
    DBRadioGroup* tipoDocumento = nullptr;

    // "Liquidação de Títulos em Carteira de Cobrança".
    DBEdit* bancoTitulo = nullptr;
    SpeedButton* pesquisaBancoTitulo = nullptr;
    QLabel* nomeBancoTitulo = nullptr;
    DBEdit* tipoCodBar = nullptr;
    SpeedButton* pesquisaTipo = nullptr;
    QLabel* descricaoTipo = nullptr;
    RadioGroupBase* leiaute = nullptr;
    QLabel* rotuloCodBarra = nullptr;
    QLineEdit* codBarra = nullptr;
    SpeedButton* limpaCodBarra = nullptr;
    CtrlGrid* grade = nullptr;
    SpeedButton* cadastraBancos = nullptr;
    DBLookupComboBox* finalidadeDocTitulo = nullptr;
    DBRadioGroup* tipoDocumentoTitulo = nullptr;
    DBRadioGroup* formaPagamentoTitulo = nullptr;

    // "Contas e Tributos com Código de Barras".
    RadioGroupBase* leiauteContas = nullptr;
    QLineEdit* codBarraContas = nullptr;
    SpeedButton* limpaCodBarraContas = nullptr;
    std::array<DBEdit*, 4> blocos{};
    SpeedButton* limpaLinha = nullptr;
    DBDateEdit* vencimento = nullptr;
    DBCheckBox* fgts = nullptr;

    // "Tributo".
    QLabel* rotuloCodPagamento = nullptr;
    DBEdit* codPagamento = nullptr;
    SpeedButton* pesquisaCodPagamento = nullptr;
    DBText* descricaoCodPagamento = nullptr;
    QLabel* rotuloReferencia = nullptr;
    DBEdit* referencia = nullptr;
    QLabel* rotuloExercicio = nullptr;
    DBEdit* exercicio = nullptr;
    DBRadioGroup* tipoContribuinte = nullptr;

    // "PIX" (Sofisa).
    DBRadioGroup* tipoChave = nullptr;
    DBMemo* chave = nullptr;
    DBMemo* qrcode = nullptr;
    DBRadioGroup* finalidadePix = nullptr;
};
