// libkorvafin.so loaded at run time, as the host loads it: dlopen, then its entry points by name.
#pragma once

#include <optional>

#include <QString>

struct sqlite3;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
class TF_Processar_Retorno;
class DataSet;
class TRDprint;
class TF_Nota_Saida;
struct KorvaRegistroJanelas;
struct KorvaPedidoBoletos;
struct KorvaPedidoLaser;
struct KorvaPedidoServicoBoleto;

class KorvaLibrary
{
public:
    /// Loads the library (running its start-up); raises when it or an entry point is missing.
    explicit KorvaLibrary(const QString& path = locate());
    /// Unloads it, calling LibExit first when the host has not (an error cut its run short).
    ~KorvaLibrary();
    KorvaLibrary(const KorvaLibrary&) = delete;
    KorvaLibrary& operator=(const KorvaLibrary&) = delete;

    const QString& path() const { return m_path; }
    void DBSync(sqlite3* handle);
    void LibExit();
    /// Calls ex_gera_pagamento_eletronico_<banco> with the host's window variable and password window.
    /// False when the run was cancelled (the library's silent abort); other errors are raised.
    bool GeraRemessa(const QString& banco, TF_Enviar_Pagamento_Banco** janela, TF_Enviar_Pagamento_Banco_Senha* senha);
    /// Calls ex_processar_retorno_<banco> with the host's variable holding its return window; raises
    /// when the library has no such entry point or the reading failed.
    void ProcessaRetorno(const QString& banco, TF_Processar_Retorno** janela);
    /// Calls an invoice-boleto entry point with the host's variables holding its titles and printer.
    void ImprimeBoletos(const QByteArray& name, DataSet** titulos, TRDprint** impressora);
    /// Calls a duplicata entry point with the host's variable holding its invoice window.
    void ImprimeDuplicata(const QByteArray& name, TF_Nota_Saida** janela);
    /// The library's window registry (outside the host contract); null when the library has none.
    const KorvaRegistroJanelas* registroJanelas() const;
    /// Draws a window of the library's registry off screen into the PNG; false when it is not drawn.
    bool desenhaJanela(const char* nome, const QString& png) const;
    /// Calls a window entry point (first argument unused, low byte of the second: modal); raises
    /// when the library does not export it.
    void chamaJanela(const QByteArray& entryPoint, bool modal);
    /// Runs the boleto engine as a caller does (outside the host contract). nullopt when the run was
    /// cancelled (the library's silent abort); other errors are raised.
    std::optional<bool> GeraBoletos(const KorvaPedidoBoletos& pedido);
    /// Clicks the boleto engine's hidden laser button as a caller does (outside the host contract).
    /// nullopt when the run was cancelled (the library's silent abort); other errors are raised.
    std::optional<bool> ImprimeLaser(const KorvaPedidoLaser& pedido);
    /// Registers and prints a title through the outside boleto service as the issue dialog does (outside
    /// the host contract). False when the run was cancelled (the library's silent abort).
    bool EmiteServicoBoleto(const KorvaPedidoServicoBoleto& pedido);
    /// Opens the library's receivable-title register hidden on a title (0: the first one charged by a
    /// bank), for the boleto windows of its registry (outside the host contract); returns the title's
    /// key, 0 when there is none. Raises for an unknown key.
    qint64 abreRegistroTituloReceber(qint64 titulo);
    /// Closes the register abreRegistroTituloReceber opened.
    void fechaRegistroTituloReceber();
    /// Whether the library exports the entry point.
    bool exporta(const QByteArray& name) const;

    /// KORVAFIN_LIBRARY when set, else libkorvafin.so beside the executable, else the build tree's copy.
    static QString locate();

private:
    void* symbol(const char* name);

    QString m_path;
    void* m_handle = nullptr;
    void (*m_dbSync)(void*, sqlite3*, void*) = nullptr;
    void (*m_libExit)() = nullptr;
    bool m_exited = false;
};
