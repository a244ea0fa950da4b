// A cheque received in a liquidation: one row of the editor's cheque dataset, typed or taken from its
// CMC-7 line (a serial reader, a reader that types into "Código Barra", or the line typed by hand).
// Saving and the checks of the row are the record dialog's and the editor's.
#pragma once

#include "framework/TF_DetailGrid2.h"
#include "receivables/TF_Recebimento_Titulo_Cheque_Leitor.h"

#include <QString>

class DBDateEdit;
class DBEdit;
class DBText;
class LeitorCheque;
class QLabel;
class SpeedButton;
class TF_Liquidacao_Titulo_Detalhe;

class TF_Liquidacao_Titulo_Detalhe_Cheque : public TF_DetailGrid2
{
    Q_OBJECT
public:
    explicit TF_Liquidacao_Titulo_Detalhe_Cheque(TF_Liquidacao_Titulo_Detalhe& editor);
    ~TF_Liquidacao_Titulo_Detalhe_Cheque() override;

    /// "S" serial, "L" typing reader, empty: none (as the workstation's parameter row says).
    QString Tipo_Leitor;
    int utiliza_leitor_cheque = 0;

    DBEdit* dbBanco = nullptr;
    SpeedButton* b_banco = nullptr;
    DBText* dbNomeBanco = nullptr;
    DBEdit* dbAgencia = nullptr;
    DBEdit* dbConta = nullptr;
    DBEdit* dbEspecie = nullptr;
    SpeedButton* b_especie = nullptr;
    DBText* dbDescricaoEspecie = nullptr;
    DBEdit* dbCheque = nullptr;
    DBEdit* dbObjetoCusto = nullptr;
    SpeedButton* b_objetoCusto = nullptr;
    DBText* dbDescricaoObjetoCusto = nullptr;
    DBDateEdit* dbEmissao = nullptr;
    DBEdit* dbCodigoBarra = nullptr;
    SpeedButton* b_codigoBarra = nullptr;
    DBDateEdit* dbVencimentoOriginal = nullptr;
    DBDateEdit* dbVencimento = nullptr;
    DBEdit* dbPortador = nullptr;
    DBEdit* dbEmitente = nullptr;
    SpeedButton* b_emitente = nullptr;
    DBText* dbRazaoSocialEmitente = nullptr;
    DBEdit* dbValor = nullptr;
    DBText* dbMoeda = nullptr;
    SpeedButton* B_Configurar = nullptr;
    LeitorCheque* Leitor = nullptr;

    /// A reading (from the port, or the bar-code field's text): the CMC-7 line cut into bank, agency,
    /// cheque and account. Acts only while this dialog is the active window, unless forced by the
    /// field's exit.
    void ComDataPacket1Packet(const QString& texto);
    void ConfiguraLeitor();
    void B_ConfigurarClick();
    void b_codigoBarraClick();
    void dbCodigoBarraExit();
    void dbBancoExit();
    void dbEspecieExit();
    void dbObjetoCustoExit();
    void dbEmitenteExit();
    void dbVencimentoOriginalExit();
    void b_bancoClick();
    void b_especieClick();
    void b_objetoCustoClick();
    void b_emitenteClick();

protected:
    void DetailShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    bool editando() const;
    void edita();
    TF_Liquidacao_Titulo_Detalhe& m_editor;
    bool m_saindoCodigo = false;
    ControlesLeitorCheque m_controlesLeitor;
};
