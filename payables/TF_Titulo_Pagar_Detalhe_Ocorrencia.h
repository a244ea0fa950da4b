// The record dialog of one occurrence of a payable title: its type (only those the user may use),
// a complement whose form the type decides, and an observation. It edits the current row of the
// detail window's occurrence history.
#pragma once

#include "framework/TF_DetailGrid2.h"

#include <QPointer>

class DataSource;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class MaskEdit;
class SpeedButton;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2
{
    Q_OBJECT
public:
    /// ds: the detail window's DS_HistoricoOcorrencia, which every control shows.
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(DataSource* ds, QWidget* parent = nullptr);

    DBDateEdit* DBDateEdit1 = nullptr;
    DBEdit* DBEdit1 = nullptr;
    SpeedButton* b_ocorrencia = nullptr;
    DBText* DBText1 = nullptr;
    MaskEdit* AdrockMaskEdit1 = nullptr;
    DBMemo* DBMemo1 = nullptr;

    void B_NovoClick() override;
    void b_ocorrenciaClick();
    /// Applies the occurrence type of the typed code: permission, then what the complement accepts.
    void DBEdit1Exit();
    void AdrockMaskEdit1Change();
    /// Focuses the type code when it can take the focus (the history's checks before post use it).
    void FocaOcorrencia();

protected:
    void DetailShow() override;

private:
    void CreateControls();
    /// Enabled in the window colour, or disabled in the colour given (RGB).
    void habilitaComplemento(bool habilitar, unsigned corDesabilitado = 0);
};

/// Created with the payable-title detail window, released with it.
extern QPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;

/// "Operação não permitida! Usuário: "USER", não tem permissão na oocorrencia a pagar: "DESC".  Por favor, verifique!"
QString MensagemOcorrenciaNaoPermitida(const QString& usuario, const QString& descricao);
