// The record dialog of one attachment of a payable title: the file chosen and its description. It
// edits the current row of the detail window's attachment list; the file's content is read before
// the row is posted and stored with it in the save's transaction.
#pragma once

#include "framework/TF_DetailGrid5.h"
#include "platform/ui/FileDialog.h"

#include <QByteArray>
#include <QPointer>

class DataSource;
class DBEdit;
class SpeedButton;

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5
{
    Q_OBJECT
public:
    /// ds: the detail window's attachment list, which both edits show.
    explicit TF_Titulo_Pagar_Detalhe_Anexos(DataSource* ds, QWidget* parent = nullptr);

    /// Full path of the file chosen in this showing; empty when none was chosen.
    QString arquivoAnexado;

    DBEdit* edtArquivo = nullptr;
    SpeedButton* B_Anexo = nullptr;
    FileDialog OpenDialogAnexo;
    DBEdit* edtDescricao = nullptr;

    void FormShow() override;
    void B_AnexoClick();
    void B_NovoClick();
    /// Reads the chosen file (before the row is posted); raises when it cannot be read.
    void LeArquivoAnexado();

private:
    void CreateControls();
    /// The content read for arquivoAnexado, written after the row in the save's transaction.
    QByteArray m_conteudo;
    bool m_conteudoLido = false;
};

/// Created with the payable-title detail window, released with it.
extern QPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;
