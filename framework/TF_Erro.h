// The error window: every exception that escapes a window's handler ends in Translate, which shows
// the database's readable text for it and keeps the raw message for support. An online accounting
// posting's failure ("CTB_ONLINE") lists the accounting inconsistencies instead.
#pragma once

#include "framework/Form.h"

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class SpeedButton;

class TF_Erro : public Form
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;
    /// The raw message of the last exception shown.
    QString sMensagemTecnica;

    /// The application-wide exception handler. Failures of its own (the message query, the
    /// accounting blocks) leave it; the rows of the inconsistency list are cleared in any case.
    void Translate(QObject* Sender, std::exception_ptr E);
    /// "&OK" and "Fechar": closes with the result OK.
    void SpeedButton1Click();
    /// Puts the shown and the raw message on the clipboard.
    void Copiarinformaestcnicas1Click();

private:
    void CreateControls();
    void MostraMensagem(const QString& message);
    void ProcessaInconsistenciasContabeis();
    void ZeraInconsistencias();
};

/// The error window created at load; null before load and after LibExit.
TF_Erro* F_Erro();
/// The caller keeps ownership.
void setF_Erro(TF_Erro* window);
