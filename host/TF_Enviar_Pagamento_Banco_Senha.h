// The host's password window of the send-to-bank run, as the remittance generators see it: the file
// dialog that offers another name, the CPF and CNPJ checkers, and the four running numbers that the
// generators keep and the written-file check compares. Its own password function stays with the host.
#pragma once

#include "framework/text/TCheckCGC.h"
#include "framework/text/TCheckCPF.h"
#include "platform/ui/FileDialog.h"

#include <QWidget>

class TF_Enviar_Pagamento_Banco_Senha : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco_Senha() override;

    /// Asks for another path when the remittance file exists; default extension "REM".
    FileDialog* OpenDialog1 = nullptr;
    TCheckCGC* CheckCGC1 = nullptr;
    TCheckCPF* CheckCPF1 = nullptr;

    /// Sum of the amounts written to the file.
    double TotalGerado = 0;
    /// The total the file should carry.
    double TotalPagar = 0;
    /// Header and trailer records written (CNAB 240).
    double QtdeGerada = 0;
    /// Records of every kind written (CNAB 240); the file trailer carries it.
    double QtdeEnviar = 0;
};
