#include "boleto-issuing/UDeDadosParaJSON.h"

#include "platform/db/DataSet.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Field.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

using T = TJSONTipoCampo;

TListaDeDadosParaJSON lista(std::initializer_list<TDeDadosParaJSON> itens)
{
    TListaDeDadosParaJSON l;
    for (const auto& i : itens)
        l.emplace_back(i.NomeColunaDataSet, i);
    return l;
}

// Fields named only by the service: empty column and key, listed under the service's name.
TListaDeDadosParaJSON nomes(std::initializer_list<std::pair<const char*, T>> campos)
{
    TListaDeDadosParaJSON l;
    for (const auto& [nome, tipo] : campos)
        l.emplace_back(QString::fromLatin1(nome), TDeDadosParaJSON({}, {}, tipo));
    return l;
}

bool ehReal(const Field& f)
{
    return f.DataType == FieldType::Float || f.DataType == FieldType::Currency;
}

bool ehInteiro(const Field& f)
{
    return f.DataType == FieldType::Integer;
}

enum class Variante { Registro, Impressao };

void escreveCampo(QJsonObject& o, const TDeDadosParaJSON& item, const Field* f, Variante v, const QVariant& montante)
{
    const QString& chave = item.NomeColunaAPI;
    if (!f) {
        switch (item.TipoDoCampoJSON) {
        case T::tpString: o.insert(chave, QString()); break;
        case T::tpBoolean: o.insert(chave, false); break;
        case T::tpDate:
        case T::tpDateTime: o.insert(chave, QJsonValue::Null); break;
        case T::tpMoney:
            if (v == Variante::Impressao)
                break;
            [[fallthrough]];
        case T::tpNumeric:
        case T::tpInteger: o.insert(chave, 0); break;
        }
        return;
    }
    switch (item.TipoDoCampoJSON) {
    case T::tpString:
        o.insert(chave, v == Variante::Registro ? f->AsString().replace(u'Á', u'A') : f->AsString());
        break;
    case T::tpNumeric:
        if (ehReal(*f)) {
            if (v == Variante::Registro)
                o.insert(chave, f->AsString());
            else
                o.insert(chave, f->AsFloat());
        } else if (ehInteiro(*f)) {
            o.insert(chave, f->AsInteger());
        }
        break;
    case T::tpInteger: o.insert(chave, f->AsInteger()); break;
    case T::tpBoolean: o.insert(chave, f->AsBoolean()); break;
    case T::tpDate:
        if (f->AsString().trimmed().isEmpty())
            o.insert(chave, QJsonValue::Null);
        else
            o.insert(chave, f->AsDateTime().toString(u"dd-MM-yyyy"_s));
        break;
    case T::tpDateTime:
        if (f->AsString().trimmed().isEmpty())
            o.insert(chave, QJsonValue::Null);
        else
            o.insert(chave, f->AsDateTime().toString(v == Variante::Registro ? u"dd-MM-yyyy'T'hh:mm:ss.zzz"_s
                                                                                : u"dd-MM-yyyy'T'hh:mm:ss:zzz"_s));
        break;
    case T::tpMoney:
        if (v == Variante::Registro && montante.isValid())
            o.insert(chave, DisplayFormat::formatFloat(u"#,##0.00"_s, montante.toDouble()));
        else if (v == Variante::Registro && ehReal(*f))
            o.insert(chave, DisplayFormat::formatFloat(u"#,##0.00"_s, f->AsFloat()));
        break;
    }
}

QJsonObject escreve(const DataSet& dados, const TListaDeDadosParaJSON& l, Variante v, const QVariantMap& montantes)
{
    QJsonObject o;
    for (const auto& [nome, item] : l) {
        const Field* f = item.NomeColunaDataSet.isEmpty() ? nullptr : dados.FindField(item.NomeColunaDataSet);
        escreveCampo(o, item, f, v, f ? montantes.value(item.NomeColunaDataSet.toUpper()) : QVariant());
    }
    return o;
}

QString escapaAlemAscii(const QByteArray& utf8)
{
    const QString texto = QString::fromUtf8(utf8);
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            r += c;
        else
            r += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    }
    return r;
}

} // namespace

const TListaDeDadosParaJSON& ListaCamposTitulo()
{
    static const TListaDeDadosParaJSON l = [] {
        TListaDeDadosParaJSON r = lista({
            {u"LOCAL_PAGAMENTO"_s, u"TituloLocalPagamento"_s, T::tpString},
            {u"CONTA_CORRENTE_DEFAULT"_s, u"CedenteContaNumero"_s, T::tpString},
            {u"DIGITO_CONTA_CORRENTE_DEFAULT"_s, u"CedenteContaNumeroDV"_s, T::tpString},
            {u"ID_ESPECIE_COBRANCA"_s, u"CedenteConvenioNumero"_s, T::tpString},
            {u"CODIGO_BANCO"_s, u"CedenteContaCodigoBanco"_s, T::tpString},
            {u"CNPJ_CLIENTE"_s, u"SacadoCPFCNPJ"_s, T::tpString},
            {u"EMAIL_FINANCEIRO"_s, u"SacadoEmail"_s, T::tpString},
            {u"ENDERECO_NUMERO_PLUGBOLETO"_s, u"SacadoEnderecoNumero"_s, T::tpString},
            {u"BAIRRO"_s, u"SacadoEnderecoBairro"_s, T::tpString},
            {u"CEP"_s, u"SacadoEnderecoCep"_s, T::tpString},
            {u"CIDADE"_s, u"SacadoEnderecoCidade"_s, T::tpString},
            {u"COMPLEMENTO_CEDENTE"_s, u"SacadoEnderecoComplemento"_s, T::tpString},
            {u"ENDERECO"_s, u"SacadoEnderecoLogradouro"_s, T::tpString},
            {u"SacadoEnderecoPais"_s, u"SacadoEnderecoPais"_s, T::tpString},
            {u"UF"_s, u"SacadoEnderecoUf"_s, T::tpString},
            {u"NOME_CLIENTE"_s, u"SacadoNome"_s, T::tpString},
            {u"SacadoTelefone"_s, u"SacadoTelefone"_s, T::tpString},
            {u"SacadoCelular"_s, u"SacadoCelular"_s, T::tpString},
            {u"DATA_EMISSAO"_s, u"TituloDataEmissao"_s, T::tpString},
            {u"DATA_VENCIMENTO"_s, u"TituloDataVencimento"_s, T::tpString},
            {u"NUMERO_TITULO_BANCO"_s, u"TituloNossoNumero"_s, T::tpString},
            {u"NUMERO_TITULO"_s, u"TituloNumeroDocumento"_s, T::tpString},
            {u"VALOR"_s, u"TituloValor"_s, T::tpMoney},
            {u"ACEITE_COBRANCA"_s, u"TituloAceite"_s, T::tpString},
            {u"TituloDocEspecie"_s, u"TituloDocEspecie"_s, T::tpString},
            {QString(), u"TituloCodDesconto"_s, T::tpString},
            {u"DATA_DESCONTO"_s, u"TituloDataDesconto"_s, T::tpString},
            {u"DESCONTO"_s, u"TituloValorDescontoTaxa"_s, T::tpString},
            {QString(), u"TituloCodDesconto2"_s, T::tpString},
            {QString(), u"TituloDataDesconto2"_s, T::tpString},
            {QString(), u"TituloValorDescontoTaxa2"_s, T::tpString},
            {QString(), u"TituloCodigoJuros"_s, T::tpString},
            {QString(), u"TituloDataJuros"_s, T::tpString},
            {QString(), u"TituloValorJuros"_s, T::tpString},
            {u"TituloCodigoMulta"_s, u"TituloCodigoMulta"_s, T::tpString},
            {u"TituloDataMulta"_s, u"TituloDataMulta"_s, T::tpString},
            {u"MULTA"_s, u"TituloValorMultaTaxa"_s, T::tpString},
            {u"TituloCodProtesto"_s, u"TituloCodProtesto"_s, T::tpString},
            {u"DIAS_PROTESTO"_s, u"TituloPrazoProtesto"_s, T::tpString},
        });
        for (const char* chave :
             {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco",
              "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF",
              "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
              "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes",
              "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia", "TituloTipoCobranca"})
            r.emplace_back(QString(), TDeDadosParaJSON({}, QString::fromLatin1(chave), T::tpString));
        return r;
    }();
    return l;
}

const TListaDeDadosParaJSON& ListaCamposImpressao()
{
    static const TListaDeDadosParaJSON l = lista({{u"TIPO_IMPRESSAO_PLUGBOLETO"_s, u"TipoImpressao"_s, T::tpInteger}});
    return l;
}

const TListaDeDadosParaJSON& ListaCamposCedente()
{
    static const TListaDeDadosParaJSON l =
        nomes({{"CedenteRazaoSocial", T::tpString}, {"CedenteNomeFantasia", T::tpString}, {"CedenteCPFCNPJ", T::tpString},
               {"CedenteEnderecoLogradouro", T::tpString}, {"CedenteEnderecoNumero", T::tpString},
               {"CedenteEnderecoComplemento", T::tpString}, {"CedenteEnderecoBairro", T::tpString},
               {"CedenteEnderecoCEP", T::tpString}, {"CedenteEnderecoCidadeIBGE", T::tpString},
               {"CedenteTelefone", T::tpString}, {"CedenteEmail", T::tpString}});
    return l;
}

const TListaDeDadosParaJSON& ListaCamposConta()
{
    static const TListaDeDadosParaJSON l =
        nomes({{"ContaCodigoBanco", T::tpString}, {"ContaAgencia", T::tpString}, {"ContaAgenciaDV", T::tpString},
               {"ContaNumero", T::tpString}, {"ContaNumeroDV", T::tpString}, {"ContaTipo", T::tpString},
               {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
               {"ContaValidacaoAtiva", T::tpBoolean}, {"ContaImpressaoAtualizada", T::tpBoolean}});
    return l;
}

const TListaDeDadosParaJSON& ListaCamposConvenio()
{
    static const TListaDeDadosParaJSON l =
        nomes({{"ConvenioNumero", T::tpString}, {"ConvenioDescricao", T::tpString}, {"ConvenioCarteira", T::tpString},
               {"ConvenioEspecie", T::tpString}, {"ConvenioPadraoCNAB", T::tpString},
               {"ConvenioReiniciarDiariamente", T::tpBoolean}, {"ConvenioNumeroRemessa", T::tpString},
               {"ConvenioUtilizaVan", T::tpBoolean}, {"Conta", T::tpInteger}, {"ConvenioDensidaDeRemessa", T::tpInteger},
               {"ConvenioApiId", T::tpString}, {"ConvenioApiKey", T::tpString}, {"ConvenioApiSecret", T::tpString},
               {"ConvenioEstacao", T::tpString}, {"ConvenioNossoNumeroBanco", T::tpBoolean}});
    return l;
}

QJsonObject JSONRegistroDeDados(const DataSet& dados, const TListaDeDadosParaJSON& lista, const QVariantMap& montantes)
{
    return escreve(dados, lista, Variante::Registro, montantes);
}

QJsonObject JSONImpressaoDeDados(const DataSet& dados, const TListaDeDadosParaJSON& lista, const QStringList& ids)
{
    QJsonObject o = escreve(dados, lista, Variante::Impressao, {});
    QJsonArray boletos;
    for (const QString& id : ids)
        boletos.append(id);
    o.insert(u"Boletos"_s, boletos);
    return o;
}

QString TextoJSON(const QJsonObject& objeto)
{
    return escapaAlemAscii(QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

QString TextoJSON(const QJsonArray& array)
{
    return escapaAlemAscii(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
