// The warning that a bank account's range of our-numbers has run out or is about to.
#pragma once

#include "framework/TF_Single_Form5.h"

#include <QVariant>

#include <functional>

class QLabel;

class TF_MensagemNossoNumero : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* parent = nullptr);

    QLabel* lblMensagem = nullptr;
    QLabel* Label1 = nullptr;
    QVariant SeqNumeroConta;

private:
    void CreateControls();
};

/// The application's current warning window while it is shown; null otherwise.
extern TF_MensagemNossoNumero* F_MensagemNossoNumero;

/// Shows texto in the warning window, modally, and releases it (also when showing fails).
/// Console dialogs (korva-host) print the text as a warning instead of opening the window.
void MostraMensagemNossoNumero(const QString& texto, const QVariant& conta);

/// Replaces how the window is shown (tests record it instead of waiting for a person); an empty
/// function restores the modal window.
void setMostraMensagemNossoNumeroParaTeste(std::function<void(TF_MensagemNossoNumero&)> mostra);
