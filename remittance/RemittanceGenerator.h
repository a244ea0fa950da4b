// What one bank's remittance generator adds to the shared run: its program number, file extension,
// switches, and two hooks (its own item checks and its records).
#pragma once

class RemittanceRun;

struct RemittanceGenerator
{
    /// Program number its statements carry ("/*PRG #7863*/").
    const char* programa = "7863";
    /// Extension of the file name.
    const char* extensao = ".REM";
    /// R2 empties the log table first.
    bool apagaLog = false;
    /// R4 checks the supplier's CPF or CNPJ when the configuration's validar_cnpj_cpf is 1.
    bool validaCpfCnpj = false;
    /// After R3, TotalPagar becomes the items' VALOR_TOTAL (first row; 0 without items).
    bool totalPagarDosItens = false;
    /// R6: a payment without items ends the run quietly, before any file is created.
    bool semItensSemArquivo = false;
    /// R4: the generator's own checks of the current item of Q_Arquivo, after the shared ones.
    void (*verificaItem)(RemittanceRun& run) = nullptr;
    /// R7: writes the records through run.escreve(); an exception stops the writing.
    void (*escreveRegistros)(RemittanceRun& run) = nullptr;
    /// R9: what follows the path in the closing message.
    const char* gerado = " gerado !";
};
