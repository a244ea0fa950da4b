/*
 * Turns what an engine run wrote into the recorder into one text record, and puts the recorder in
 * place as the component's factory. The account members, the print and mail defaults and then each
 * added document pass through a single Escritor, which collects lines in call order. Tests compare
 * that text whole with a golden file, so the names, their order and the number formats here are
 * part of the expected data. The installing guard has to live as long as the engine run, because
 * its destructor takes the factory away again.
 */
#include "tests/boleto_issuing/ComponenteBoletoGravador.h"

using namespace Qt::StringLiterals;

namespace {

// A member never written shows as "<não escrito>".
struct Escritor
{
    QStringList linhas;
    const QString nada = QStringLiteral("<não escrito>");
    // The declared type of the member picks the overload and with it the format. A string written
    // as empty gives "name=", which stays distinct from one never written.
    void operator()(const QString& nome, const std::optional<QString>& v)
    {
        linhas << nome + u"="_s + (v ? *v : nada);
    }
    void operator()(const QString& nome, const std::optional<int>& v)
    {
        linhas << nome + u"="_s + (v ? QString::number(*v) : nada);
    }
    // Fixed at two decimals with a point in any locale: 12.5 is written as "12.50". A difference
    // beyond the second decimal can't show in the record.
    void operator()(const QString& nome, const std::optional<double>& v)
    {
        linhas << nome + u"="_s + (v ? QString::number(*v, 'f', 2) : nada);
    }
    // The outer test asks whether the member was written, the inner one for its value, so a
    // written false is not taken for an unwritten member.
    void operator()(const QString& nome, const std::optional<bool>& v)
    {
        linhas << nome + u"="_s + (v ? (*v ? u"true"_s : u"false"_s) : nada);
    }
};

} // namespace

QString ComponenteBoletoGravador::registro() const
{
    Escritor w;
    w(u"CodigoAgencia"_s, CodigoAgencia);
    w(u"NumeroContaCorrente"_s, NumeroContaCorrente);
    w(u"CodigoCedente"_s, CodigoCedente);
    w(u"InicioNossoNumero"_s, InicioNossoNumero);
    w(u"FimNossoNumero"_s, FimNossoNumero);
    w(u"ProximoNossoNumero"_s, ProximoNossoNumero);
    const auto& i = PadroesBoleto.PadroesBoletoImpresso;
    w(u"Impresso.LayoutBoleto"_s, i.LayoutBoleto);
    w(u"Impresso.HTMLReciboPersonalizado"_s, i.HTMLReciboPersonalizado);
    w(u"Impresso.CaminhoImagensCodigoBarras"_s, i.CaminhoImagensCodigoBarras);
    w(u"Impresso.ArquivoLogotipo"_s, i.ArquivoLogotipo);
    w(u"Impresso.MargemSuperior"_s, i.MargemSuperior);
    const auto& e = PadroesBoleto.PadroesBoletoEmail;
    w(u"Email.SMTP.Servidor"_s, e.SMTP.Servidor);
    w(u"Email.SMTP.Porta"_s, e.SMTP.Porta);
    w(u"Email.SMTP.Usuario"_s, e.SMTP.Usuario);
    w(u"Email.SMTP.Senha"_s, e.SMTP.Senha);
    w(u"Email.URLImagensCodigoBarras"_s, e.URLImagensCodigoBarras);
    w(u"Email.URLLogotipo"_s, e.URLLogotipo);
    w(u"Email.Assunto"_s, e.PadroesEmail.Assunto);
    w(u"Email.EmailFrom.Endereco"_s, e.PadroesEmail.EmailFrom.Endereco);
    w(u"Email.EmailFrom.Nome"_s, e.PadroesEmail.EmailFrom.Nome);
    w(u"Email.FormaEnvio"_s, e.PadroesEmail.FormaEnvio);
    // Documents come in the order of Add. Their member names repeat, so a bare "Documento" line
    // marks where each begins.
    for (const auto& d : m_documentos) {
        w.linhas << u"Documento"_s;
        w(u"NumeroDocumento"_s, d->NumeroDocumento);
        w(u"NomeSacado"_s, d->NomeSacado);
        w(u"CPFSacado"_s, d->CPFSacado);
        w(u"CNPJSacado"_s, d->CNPJSacado);
        w(u"EnderecoSacado"_s, d->EnderecoSacado);
        w(u"BairroSacado"_s, d->BairroSacado);
        w(u"CidadeSacado"_s, d->CidadeSacado);
        w(u"EstadoSacado"_s, d->EstadoSacado);
        w(u"CepSacado"_s, d->CepSacado);
        w(u"DataDocumento"_s, d->DataDocumento);
        w(u"DataVencimento"_s, d->DataVencimento);
        w(u"DataProcessamento"_s, d->DataProcessamento);
        w(u"NossoNumero"_s, d->NossoNumero);
        w(u"ValorDocumento"_s, d->ValorDocumento);
        w(u"ValorJurosDiaAtraso"_s, d->ValorJurosDiaAtraso);
        w(u"PercentualJurosDiaAtraso"_s, d->PercentualJurosDiaAtraso);
        w(u"valorMultaAtraso"_s, d->valorMultaAtraso);
        w(u"PercentualMultaAtraso"_s, d->PercentualMultaAtraso);
        w(u"ValorDesconto"_s, d->ValorDesconto);
        w(u"ValorOutrosAcrescimos"_s, d->ValorOutrosAcrescimos);
        w(u"CalculaDacNossoNumero"_s, d->CalculaDacNossoNumero);
        w(u"InstrucoesCaixa"_s, d->PadroesBoleto.InstrucoesCaixa);
        w(u"Demonstrativo"_s, d->PadroesBoleto.Demonstrativo);
        // With no addresses this leaves no line at all, unlike a single member, which leaves its
        // marker.
        for (const auto& en : d->EnderecosEmailSacado) {
            w(u"EnderecosEmailSacado.Nome"_s, en.Nome);
            w(u"EnderecosEmailSacado.Endereco"_s, en.Endereco);
        }
        w(u"Controle.Imprime"_s, d->ControleProcessamentoDocumento.Imprime);
        w(u"Controle.EnviaEmail"_s, d->ControleProcessamentoDocumento.EnviaEmail);
        w(u"Controle.GravaRemessa"_s, d->ControleProcessamentoDocumento.GravaRemessa);
    }
    return w.linhas.join(u'\n') + u'\n';
}

ComponenteBoletoGravador::Instalado::Instalado(std::shared_ptr<GravacaoComponente> g)
{
    // The lambda holds its own share of g, so each recorder it makes reports to the same object,
    // and the test can read that object after the recorder is gone.
    ComponenteBoleto::setFabrica([g] { return std::make_unique<ComponenteBoletoGravador>(g); });
}

ComponenteBoletoGravador::Instalado::~Instalado()
{
    // This clears the factory instead of putting back an earlier one, so a guard nested in another
    // would end the outer one's effect too.
    ComponenteBoleto::setFabrica({});
}
