// One boleto: beneficiary, payer, guarantor, amounts, dates and instructions; its bank's rules
// give the our-number digit and the bar code.
#pragma once

#include "boleto/BoletoEnums.h"
#include "boleto/Currency.h"
#include "boleto/TkqCedente.h"
#include "boleto/TkqCobCodBar.h"
#include "boleto/TkqPessoa.h"
#include "boleto/SobDemanda.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>

class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;

class TkqTitulo : public QObject
{
public:
    /// The owner frees the title with itself, as components do; nullptr leaves it to the caller.
    explicit TkqTitulo(QObject* AOwner = nullptr);

    /// Copies everything a boleto is made of; DataJuliana, ChaveASBACE, the object name and
    /// Tag stay as they were (and, through the parts, what their own Assign leaves).
    void Assign(const TkqTitulo& ATitulo);

    /// The our-number check digit of the bank's rule class, as the rule returns it (two
    /// characters for 021, possibly "P" for the 237 family). Throws KorvaError when the
    /// when the bank has no class or the class no digit routine, and refuses an our-number
    /// wider than the bank's field (ConfereLarguraNossoNumero).
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

    /// A new bar code, computed afresh from the current properties. Also rewrites
    /// ChaveASBACE (the free field for bank 021, empty for any other). Throws KorvaError
    /// when the bank has no class or the class no free-field routine; the rule's own
    /// errors (a non-digit in a digit field) pass through. An our-number wider than the bank's
    /// field is refused (ConfereLarguraNossoNumero).
    TkqCobCodBar CodigoBarra() const;

    /// Throws KorvaError "O nosso número N tem D dígitos, mais do que os L que o banco B aceita."
    /// when the our-number, leading zeros aside, has more digits than its bank's field takes: the
    /// bank's rules would keep only its last digits, and two titles could share a bar code. A
    /// bank without a class, or whose class gives no width, is not checked.
    void ConfereLarguraNossoNumero() const;
    /// The same against a field of largura digits of a bank file's record.
    void ConfereLarguraNossoNumero(int largura) const;

    // --- the printed boleto --------------------------------------------------------------------
    /// Write this boleto into a freshly created layout; the caller renders and frees it. They
    /// raise "Nosso Número em branco ou Inválido (...)!" for an empty or zero our-number, the
    /// conversion error for one that is no number, and the errors of the bank's name, check
    /// digit and bar code; the layout is then partly filled.
    void MontaLayoutBoleto(TBoleto& layout) const;
    void MontaLayoutBoleto021(TBoleto021& layout) const;
    void MontaLayoutBoleto104(TBoleto104& layout) const;
    void MontaLayoutBoletoSemRegistro(TBoletoSemRegistro& layout) const;
    /// The boleto on its bank's layout in the preview window; returns when it is closed.
    void Visualizar() const;
    /// The boleto on its bank's layout, printed on the layout's printer.
    void Imprimir() const;
    /// Writes the boleto to a new file "Tit<our-number><document><date-time digits>.pdf" in Pasta
    /// (empty: the private temporary folder; a taken name gets a number, see CriaArquivoNovo) and
    /// returns its full path; Operacao "I..." also prints it, "V..." previews it.
    /// OrigemGeracao other than "A" selects a PDF printer for the layout first.
    /// MensagemInstrucao gets the instruction lines as printed. A fill error leaves no file.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao,
                     const QString& Pasta = QString()) const;
    /// Page 1 of the generic layout, whatever the bank, at 96 pixels per inch, one bit per pixel.
    QImage ImagemBoleto() const;
    /// The compensation section of ImagemBoleto: x 35 to 762 from y 720 down, H - 719 high.
    QImage ImagemFichaCompensacao() const;

    qintptr Tag = 0;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    Texto OcorrenciaOriginal;
    Texto MotivoRejeicaoComando;
    Texto LocalPagamento;
    TkqCedente Cedente;
    TkqPessoa Sacado;
    // Made when first written; a title without a guarantor reads an empty one.
    TkqPessoa& SacadoAvalista() { return m_sacadoAvalista.escrita(); }
    const TkqPessoa& SacadoAvalista() const { return m_sacadoAvalista.leitura(); }
    Texto SeuNumero;
    Texto NossoNumero;       // without its check digit
    Texto NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    // An invalid date-time is the "not given" date (day number 0).
    QDateTime DataProcessamento;
    QDateTime DataDocumento;
    QDateTime DataVencimento;
    QDateTime DataOcorrencia;
    QDateTime DataCredito;
    QDateTime DataAbatimento;
    QDateTime DataDesconto;
    QDateTime DataMoraJuros;
    QDateTime DataProtesto;
    QDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;    // a value: writing it copies the caller's lines
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    Texto Parcela;           // bank 756
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    Texto DataJuliana;       // bank 399, unregistered collection
    /// Written by every read of CodigoBarra, hence mutable.
    mutable Texto ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    /// The three texts read as numbers of the C locale and summed, in the shortest form.
    /// Throws ConversionError on a text that is not a number. Nothing calls it.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

private:
    SobDemanda<TkqPessoa> m_sacadoAvalista;
};
