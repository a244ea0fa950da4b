// The remittance run that every generator follows: R1 entry, R2 preparation, R3 items, R4 checks
// into the inconsistency log, R5 stop on inconsistencies, R6 file name, R7 the bank's records,
// R8 close and written-file check, R9 marking the payment as sent. The file keeps a temporary name
// until the payment is marked, so that a file under the final name always belongs to a sent payment.
#pragma once

#include "remittance/RemittanceGenerator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class Database;
class Field;
class Query;
class Statement;
class StagedFile;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct RunState;

class RemittanceRun
{
public:
    /// janela is the address of the host's variable holding the send-to-bank window; it is read at
    /// every use. db is the shared connection the log and the marking are written on.
    RemittanceRun(TF_Enviar_Pagamento_Banco** janela,
                  TF_Enviar_Pagamento_Banco_Senha* senha,
                  Database& db,
                  const RemittanceGenerator& generator);
    ~RemittanceRun();
    RemittanceRun(const RemittanceRun&) = delete;
    RemittanceRun& operator=(const RemittanceRun&) = delete;

    /// Runs R1 to R9. Ends normally (the file generated and the payment marked, or the check
    /// rejected the file and it was removed), with SilentAbort (log rows, no directory, file dialog
    /// cancelled), or with the error that stopped it (the payment is then never marked and no file
    /// is left, unless only the final renaming failed).
    void execute();

    TF_Enviar_Pagamento_Banco& janela() const;
    TF_Enviar_Pagamento_Banco_Senha& senha() const { return *m_senha; }
    Database& db() const { return m_db; }
    RunState& state() const;
    const RemittanceGenerator& generator() const { return m_generator; }

    /// The statement with the generator's program number in place of the generic one.
    QString sql(const char* text) const;
    /// A column of the current item; name is a literal (its address is remembered).
    const Field& item(const char* name) const;
    /// Logs an inconsistency of the current item (its title key and supplier).
    void logItem(const QString& mensagem);
    /// Reopens Q_Arquivo from SQL_Arquivo with extra lines appended; setParams sets the extra
    /// parameters after the payment's key and date.
    void abreItens(const QStringList& filtro = {}, const std::function<void(Query&)>& setParams = {});
    /// Writes one record (Latin-1, CR LF); raises KorvaError when the device fails.
    void escreve(const QString& registro);

    /// The path as built and shown, and the pure name stored on the payment.
    const QString& caminho() const { return m_caminho; }
    const QString& nomePuro() const { return m_nomePuro; }

private:
    void preparacao();          // R2
    void totalPagarDosItens();  // R2, after R3
    void verificaItens();       // R4
    void paraSeHaInconsistencias(); // R5
    void abreArquivo();         // R6
    void escreveRegistros();    // R7
    void verificaArquivo();     // R8
    void marcaEnviado();        // R9
    void publicaArquivo();      // R9, after the commit: the final name and the closing message
    void verificaCpfCnpj();

    TF_Enviar_Pagamento_Banco** m_janela;
    TF_Enviar_Pagamento_Banco_Senha* m_senha;
    Database& m_db;
    const RemittanceGenerator& m_generator;
    QString m_caminho;
    QString m_nomePuro;
    std::unique_ptr<StagedFile> m_file;
    QByteArray m_linha; // the bytes of the record being written; their room serves the next
    std::unique_ptr<Statement> m_liquidado;
    bool m_validaCpfCnpj = false;
    // The checks and records read the same few dozen items' columns on every item: each literal's
    // field is remembered by the literal's address while it stays at its place in the items' fields.
    struct ItemSlot
    {
        const char* name = nullptr;
        const Query* query = nullptr;
        int index = -1;
        const Field* field = nullptr;
    };
    mutable std::array<ItemSlot, 256> m_itemSlots{};
};
