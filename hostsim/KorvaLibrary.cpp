/*
 * Opens a shared library with dlopen and turns each host operation into a call through a symbol
 * found by name. DBSync and LibExit are resolved once, in the constructor; other entry points are
 * looked up at each use. The operations built on call() give the host an exception of its own when
 * the library raises, and some of them first catch the library's silent abort and report it as a
 * return value. m_exited links LibExit to the destructor, so that the exit routine has been called
 * before dlclose unmaps the code.
 */
#include "hostsim/KorvaLibrary.h"

#include "host/library/EntryPointsBoletos.h"
#include "host/library/EntryPointsServicoBoleto.h"
#include "host/library/EntryPointsJanelas.h"
#include "host/library/EntryPointsLaser.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstring>
#include <typeinfo>

#include <stdexcept>

#ifndef KORVAFIN_BUILD_PATH
#define KORVAFIN_BUILD_PATH ""
#endif

QString KorvaLibrary::locate()
{
    // A variable set to an empty text still counts as set; its value is returned without checking
    // that the file exists.
    if (qEnvironmentVariableIsSet("KORVAFIN_LIBRARY"))
        return qEnvironmentVariable("KORVAFIN_LIBRARY");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/libkorvafin.so");
    if (QFileInfo::exists(beside))
        return beside;
    return QString::fromUtf8(KORVAFIN_BUILD_PATH);
}

KorvaLibrary::KorvaLibrary(const QString& path) : m_path(path)
{
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // instead of a later call. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // afterwards.
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw std::runtime_error(std::string("não foi possível carregar a biblioteca: ") + dlerror());
    // The destructor does not run for an object whose constructor throws, so a missing symbol must
    // close the handle here.
    try {
        m_dbSync = reinterpret_cast<decltype(m_dbSync)>(symbol("DBSync"));
        m_libExit = reinterpret_cast<decltype(m_libExit)>(symbol("LibExit"));
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

KorvaLibrary::~KorvaLibrary()
{
    // The library's objects must go while its code is still mapped.
    if (!m_exited) {
        // An exception leaving a destructor would end the program, so a failing exit routine is
        // ignored and dlclose still runs.
        try {
            m_libExit();
        } catch (...) {
        }
    }
    dlclose(m_handle);
}

// The pointer is valid only until dlclose. The caller casts it to the entry point's signature, and
// no compiler check ties that cast to the exported function: both must be changed together.
void* KorvaLibrary::symbol(const char* name)
{
    void* p = dlsym(m_handle, name);
    if (!p)
        throw std::runtime_error(std::string("a biblioteca não exporta ") + name);
    return p;
}

namespace {
// An exception object of the library lives in its code: it is copied into one of the host's own
// before the library can be unloaded under it.
template <class F>
void call(F&& entryPoint)
{
    // Only the what() text survives the copy and the original type is lost, so a caller that must
    // recognise a type has to catch it inside the callable it passes in.
    try {
        entryPoint();
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    } catch (...) {
        throw std::runtime_error("exceção desconhecida na biblioteca");
    }
}
} // namespace

void KorvaLibrary::DBSync(sqlite3* handle)
{
    call([&] { m_dbSync(nullptr, handle, nullptr); });
}

bool KorvaLibrary::GeraRemessa(const QString& banco,
                               TF_Enviar_Pagamento_Banco** janela,
                               TF_Enviar_Pagamento_Banco_Senha* senha)
{
    // For banco "itau" the name is ex_gera_pagamento_eletronico_itau. The lookup stays outside
    // call() because symbol() already raises an exception of the host's own.
    const QByteArray name = "ex_gera_pagamento_eletronico_" + banco.toLatin1();
    using EntryPoint = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
    const auto entryPoint = reinterpret_cast<EntryPoint>(symbol(name.constData()));
    bool cancelled = false;
    call([&] {
        // This try has to be the inner one, as call() would turn the abort into a plain
        // runtime_error. The text compared is the mangled name: the length 11, then SilentAbort.
        // Moving the class into a namespace would change it and make a cancellation look like an
        // error.
        try {
            entryPoint(janela, senha);
        } catch (const std::exception& e) {
            // The library's silent abort is a type of its own code: it is known by its name.
            if (std::strcmp(typeid(e).name(), "11SilentAbort") != 0)
                throw;
            cancelled = true;
        }
    });
    return !cancelled;
}

void KorvaLibrary::ProcessaRetorno(const QString& banco, TF_Processar_Retorno** janela)
{
    const QByteArray name = "ex_processar_retorno_" + banco.toLatin1();
    using EntryPoint = void (*)(TF_Processar_Retorno**);
    const auto entryPoint = reinterpret_cast<EntryPoint>(symbol(name.constData()));
    call([&] { entryPoint(janela); });
}

void KorvaLibrary::ImprimeBoletos(const QByteArray& name, DataSet** titulos, TRDprint** impressora)
{
    using EntryPoint = void (*)(DataSet**, TRDprint**);
    const auto entryPoint = reinterpret_cast<EntryPoint>(symbol(name.constData()));
    call([&] { entryPoint(titulos, impressora); });
}

void KorvaLibrary::ImprimeDuplicata(const QByteArray& name, TF_Nota_Saida** janela)
{
    using EntryPoint = void (*)(TF_Nota_Saida**);
    const auto entryPoint = reinterpret_cast<EntryPoint>(symbol(name.constData()));
    call([&] { entryPoint(janela); });
}

std::optional<bool> KorvaLibrary::GeraBoletos(const KorvaPedidoBoletos& pedido)
{
    using Export = const KorvaGeracaoBoletos* (*)();
    // The export is a getter: it returns a table of functions, and gera is called through that
    // table.
    const auto geracao = reinterpret_cast<Export>(symbol("korva_geracao_boletos"));
    // Stays empty when the silent abort is caught, which keeps a cancelled run distinct from one
    // where gera returned false.
    std::optional<bool> resultado;
    call([&] {
        try {
            resultado = geracao()->gera(&pedido);
        } catch (const std::exception& e) {
            if (std::strcmp(typeid(e).name(), "11SilentAbort") != 0)
                throw;
        }
    });
    return resultado;
}

bool KorvaLibrary::EmiteServicoBoleto(const KorvaPedidoServicoBoleto& pedido)
{
    using Export = const KorvaServicoBoleto* (*)();
    const auto servico = reinterpret_cast<Export>(symbol("korva_servico_boleto"));
    bool feito = false;
    call([&] {
        try {
            servico()->emite(&pedido);
            // Reached only when emite returns normally, so a silent abort leaves the result false.
            feito = true;
        } catch (const std::exception& e) {
            if (std::strcmp(typeid(e).name(), "11SilentAbort") != 0)
                throw;
        }
    });
    return feito;
}

// Asks dlsym directly, since symbol() would raise where this has to answer false.
bool KorvaLibrary::exporta(const QByteArray& name) const
{
    return dlsym(m_handle, name.constData()) != nullptr;
}

qint64 KorvaLibrary::abreRegistroTituloReceber(qint64 titulo)
{
    using Export = long long (*)(long long);
    const auto abre = reinterpret_cast<Export>(symbol("korva_abre_registro_titulo_receber"));
    long long aberto = 0;
    call([&] { aberto = abre(titulo); });
    return aberto;
}

void KorvaLibrary::fechaRegistroTituloReceber()
{
    using Export = void (*)();
    const auto fecha = reinterpret_cast<Export>(symbol("korva_fecha_registro_titulo_receber"));
    call([&] { fecha(); });
}

void KorvaLibrary::LibExit()
{
    // Set before the call, so that an exit routine that raises is not run a second time by the
    // destructor.
    m_exited = true;
    call([&] { m_libExit(); });
}

const KorvaRegistroJanelas* KorvaLibrary::registroJanelas() const
{
    using Export = const KorvaRegistroJanelas* (*)();
    // The registry is optional, so a missing export gives null here instead of the exception
    // symbol() would raise.
    const auto registro = reinterpret_cast<Export>(dlsym(m_handle, "korva_registro_janelas"));
    return registro ? registro() : nullptr;
}

bool KorvaLibrary::desenhaJanela(const char* nome, const QString& png) const
{
    const KorvaRegistroJanelas* registro = registroJanelas();
    char legenda[256] = {};
    // A null registry stops the chain and gives false. The UTF-8 copy of the path is a temporary
    // that lives until the whole expression ends, long enough for abre to read it.
    return registro && registro->abre(nome, png.toUtf8().constData(), false, legenda, sizeof legenda);
}

void KorvaLibrary::chamaJanela(const QByteArray& entryPoint, bool modal)
{
    using EntryPoint = void (*)(void*, int);
    const auto janela = reinterpret_cast<EntryPoint>(symbol(entryPoint.constData()));
    call([&] { janela(nullptr, modal ? 1 : 0); });
}

std::optional<bool> KorvaLibrary::ImprimeLaser(const KorvaPedidoLaser& pedido)
{
    using Export = const KorvaImpressaoLaser* (*)();
    const auto laser = reinterpret_cast<Export>(symbol("korva_impressao_laser"));
    bool cancelado = false;
    call([&] {
        try {
            laser()->imprime(&pedido);
        } catch (const std::exception& e) {
            if (std::strcmp(typeid(e).name(), "11SilentAbort") != 0)
                throw;
            cancelado = true;
        }
    });
    // Holds true or nothing, never false: imprime's normal return counts as done.
    return cancelado ? std::nullopt : std::optional<bool>(true);
}
