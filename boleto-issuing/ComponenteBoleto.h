// The optional third-party boleto component: a beneficiary account with its print and e-mail defaults
// and a list of collection documents, which prints the listed boletos itself. The engine reaches it
// only through this interface; the component is created through ComponenteBoleto::cria.
#pragma once

#include "platform/core/Errors.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ComponenteBoleto {

/// Creating the component failed: it is not installed on this computer.
class NaoInstalado : public KorvaError
{
public:
    using KorvaError::KorvaError;
};

struct TPadroesBoletoImpresso
{
    std::optional<QString> LayoutBoleto;
    std::optional<QString> HTMLReciboPersonalizado;
    std::optional<QString> CaminhoImagensCodigoBarras;
    std::optional<QString> ArquivoLogotipo;
    std::optional<int> MargemSuperior;
};

struct TSmtp
{
    std::optional<QString> Servidor;
    std::optional<int> Porta;
    std::optional<QString> Usuario;
    std::optional<QString> Senha;
};

struct TEmailFrom
{
    std::optional<QString> Endereco;
    std::optional<QString> Nome;
};

struct TPadroesEmail
{
    std::optional<QString> Assunto;
    TEmailFrom EmailFrom;
    std::optional<int> FormaEnvio;
};

struct TPadroesBoletoEmail
{
    TSmtp SMTP;
    std::optional<QString> URLImagensCodigoBarras;
    std::optional<QString> URLLogotipo;
    TPadroesEmail PadroesEmail;
};

struct TPadroesBoletoConta
{
    TPadroesBoletoImpresso PadroesBoletoImpresso;
    TPadroesBoletoEmail PadroesBoletoEmail;
};

struct TEnderecoEmailSacado
{
    std::optional<QString> Nome;
    std::optional<QString> Endereco;
};

struct TPadroesBoletoDocumento
{
    std::optional<QString> InstrucoesCaixa;
    std::optional<QString> Demonstrativo;
};

struct TControleProcessamentoDocumento
{
    std::optional<int> Imprime;
    std::optional<int> EnviaEmail;
    std::optional<int> GravaRemessa;
};

/// One collection document. A member never written stays unset (the component keeps its own value).
struct TDocumentoCobranca
{
    std::optional<QString> NumeroDocumento, NomeSacado, CPFSacado, CNPJSacado, EnderecoSacado, BairroSacado,
        CidadeSacado, EstadoSacado, CepSacado, DataDocumento, DataVencimento, DataProcessamento, NossoNumero;
    std::optional<double> ValorDocumento, ValorJurosDiaAtraso, PercentualJurosDiaAtraso, valorMultaAtraso,
        PercentualMultaAtraso, ValorDesconto, ValorOutrosAcrescimos;
    std::optional<bool> CalculaDacNossoNumero;
    TPadroesBoletoDocumento PadroesBoleto;
    std::vector<TEnderecoEmailSacado> EnderecosEmailSacado;
    TControleProcessamentoDocumento ControleProcessamentoDocumento;
};

class TDocumentosCobranca
{
public:
    virtual ~TDocumentosCobranca() = default;
    virtual void Clear() = 0;
    /// A new document at the end of the list; valid until the next Clear.
    virtual TDocumentoCobranca& Add() = 0;
};

/// The beneficiary account. Its text properties and defaults are written directly; the calls go to
/// the component.
class TContaCorrente
{
public:
    virtual ~TContaCorrente() = default;

    std::optional<QString> CodigoAgencia, NumeroContaCorrente, CodigoCedente, InicioNossoNumero, FimNossoNumero,
        ProximoNossoNumero;
    TPadroesBoletoConta PadroesBoleto;

    /// The component's our-number mask value.
    virtual QString MascaraNossoNumero() = 0;
    virtual TDocumentosCobranca& DocumentosCobranca() = 0;
    /// Prints the listed documents without preview.
    virtual void ImprimeBoletosSemPreview() = 0;
};

using Fabrica = std::function<std::unique_ptr<TContaCorrente>()>;

/// A new account object of the installed component. Raises NaoInstalado when there is none.
std::unique_ptr<TContaCorrente> cria();

/// Replaces the factory (tests, hostsim); an empty one restores the installed stand-in.
void setFabrica(Fabrica fabrica);

/// The message of a computer without the component.
QString mensagemNaoInstalado();

} // namespace ComponenteBoleto
