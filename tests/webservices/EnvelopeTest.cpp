// One request and one response per module, written and read back, with the wire details that matter.
#include "WsTestSupport.h"

#include "webservices/SoapEnvelope.h"
#include "webservices/TInvokableClassRegistry.h"
#include "webservices/U_AverbacaoSeguroATM.h"
#include "webservices/U_RoterizacaoVisilogWS.h"
#include "webservices/WSCTe.h"
#include "webservices/WSCargas.h"
#include "webservices/WSIntegracaoRavex.h"
#include "webservices/WSIntegracaoSafeTrace.h"
#include "webservices/WSMDFe.h"
#include "webservices/WSNFe.h"
#include "webservices/WS_CEP.h"
#include "webservices/WS_MDE.h"
#include "webservices/WS_PamCard.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

using namespace wstest;
namespace C = korva::ws::WSCargas;

namespace {

// Drives SoapEnvelope in both directions: a test builds an argument list, writes a request, checks
// parts of the text, reads the bytes back and compares the values, then usually does the same for
// a response. Arguments are positional, so index i of the list read matches index i of the list
// written. Values travel in the WsValue variant, and objects inside it are raw pointers, so
// whoever reads a message must free what it got. The fixture loads the modules before a test body
// runs, because the class and interface descriptions come from them. The last test covers the
// error paths instead of a round trip.
class Envelopes : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so one run of the binary calls this many
    // times; repeated loading must leave the registrations as they were.
    void SetUp() override { loadModules(); }

    // Moves the raw pointer in the variant into a unique_ptr, so the object is freed when the test
    // ends. std::get throws if the value holds another alternative, but the static_cast is
    // unchecked: T must be the class the reader really created.
    template <class T> static std::unique_ptr<T> take(const WsValue& v)
    {
        return std::unique_ptr<T>(static_cast<T*>(std::get<TRemotable*>(v)));
    }
    /// The envelope without namespace prefixes, for comparing element text.
    static QString str(const QByteArray& xml)
    {
        // Drops a generated prefix only directly after "<" or "</": "<ns1:carga>" becomes
        // "<carga>" and "</ns1:carga>" becomes "</carga>". Declarations such as xmlns:ns1 and
        // attributes such as xsi:nil stay as written.
        static const QRegularExpression prefix(QStringLiteral("(</?)ns\\d+:"));
        return QString::fromUtf8(xml).replace(prefix, QStringLiteral("\\1"));
    }
};

} // namespace

// Covers the three states of an optional field on the wire: set to a value, set to null (sent as
// nil) and never set (left out), and checks that the reader restores the difference.
TEST_F(Envelopes, LoadServiceAddsALoadAndReadsTheProtocolsBack)
{
    auto carga = std::make_unique<C::CargaIntegracao2>();
    carga->SetNumeroCarga(QStringLiteral("C-77"));
    carga->SetDiasRestricaoEntrega({C::DiaSemana::Segunda, C::DiaSemana::Sabado});
    carga->SetProtocoloCotacao(5000000000LL);   // 64-bit: keeps every digit
    // Calling the setter counts as storing the field even for a null pointer, which is why
    // Destinatario appears as a nil element while the untouched DataColeta does not appear.
    carga->SetDestinatario(nullptr);
    carga->SetChavesCTes({QStringLiteral("3524")});
    const QByteArray xml = SoapEnvelope::writeRequest(C::kIface_ICargas, "AdicionarCarga", {obj(carga.get())});
    const QString s = str(xml);
    // Enumeration items go out by name, one element per item, in list order and with nothing
    // between them.
    EXPECT_TRUE(s.contains("<DiaSemana>Segunda</DiaSemana><DiaSemana>Sabado</DiaSemana>")) << qPrintable(s);
    EXPECT_TRUE(s.contains("Destinatario xsi:nil=\"true\""));
    EXPECT_FALSE(s.contains("DataColeta"));   // never set: not written
    EXPECT_TRUE(QString::fromUtf8(xml).contains("xmlns:ns1=\"http://tempuri.org/\""));
    EXPECT_TRUE(s.contains("<AdicionarCarga><cargaIntegracao>"));

    const QList<WsValue> back = SoapEnvelope::readRequest(C::kIface_ICargas, "AdicionarCarga", xml);
    ASSERT_EQ(back.size(), 1);
    auto read = take<C::CargaIntegracao2>(back[0]);
    // take() casts without a check, so this compares the namespace of the object read with that of
    // the class asked for.
    EXPECT_EQ(read->wsInfo().ns, C::kClass_CargaIntegracao2.ns);
    EXPECT_EQ(read->NumeroCarga(), QStringLiteral("C-77"));
    EXPECT_EQ(read->DiasRestricaoEntrega(), C::ArrayOfDiaSemana({C::DiaSemana::Segunda, C::DiaSemana::Sabado}));
    // The number is beyond 32 bits: cut down to them, 5000000000 would come back as 705032704.
    EXPECT_EQ(read->ProtocoloCotacao(), 5000000000LL);
    EXPECT_EQ(read->ChavesCTes(), QStringList({"3524"}));
    // A nil element still marks the field as stored when read; only a missing element leaves the
    // flag off.
    EXPECT_TRUE(read->IsDestinatarioStored());
    EXPECT_FALSE(read->IsDataColetaStored());

    C::RetornoOfProtocolosVQbIXuKl2 answer;
    // Allocated on the heap and not deleted here after SetObjeto, so its lifetime is left to the
    // answer object.
    auto* protocolo = new C::Protocolos4;
    protocolo->SetprotocoloIntegracaoCarga(91);
    answer.SetObjeto(protocolo);
    answer.SetStatus(true);
    const QByteArray resp = SoapEnvelope::writeResponse(C::kIface_ICargas, "AdicionarCarga", obj(&answer));
    EXPECT_TRUE(str(resp).contains("AdicionarCargaResult"));
    EXPECT_FALSE(str(resp).contains("Mensagem"));
    auto result = take<C::RetornoOfProtocolosVQbIXuKl2>(SoapEnvelope::readResponse(C::kIface_ICargas, "AdicionarCarga", resp));
    // A fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(result->Objeto(), nullptr);
    EXPECT_EQ(result->Objeto()->protocoloIntegracaoCarga(), 91);
    EXPECT_TRUE(result->Status());
    EXPECT_FALSE(result->IsMensagemStored());
    EXPECT_FALSE(result->IsCodigoMensagemStored());
}

// Mixes plain text, a decimal object and string lists in one call; the indexes used on the list
// read back follow the order of args.
TEST_F(Envelopes, NfeServiceSendsAnExactDecimalAndStringItems)
{
    namespace N = korva::ws::WSNFe;
    // The trailing zeros matter: a trip through a floating-point number would give 12345.6789 and
    // fail the text checks below.
    TXSDecimal tara(QStringLiteral("12345.678900"));
    // The alternative is named explicitly, and it holds only the address of tara, so tara has to
    // outlive the call to writeRequest.
    const QList<WsValue> args{text("OS-1"), text("ABCU1234567"), WsValue(std::in_place_type<TXSDecimal*>, &tara),
                              WsValue(QStringList{"L1", "L2"}), WsValue(QStringList())};
    const QByteArray xml = SoapEnvelope::writeRequest(N::kIface_INFe, "EnvioNFeColeta", args);
    const QString s = str(xml);
    EXPECT_TRUE(s.contains(">12345.678900<"));
    EXPECT_TRUE(s.contains("listaChaves xsi:nil=\"true\""));   // an empty array is no array
    EXPECT_TRUE(s.contains("Serialization/Arrays"));
    const QList<WsValue> back = SoapEnvelope::readRequest(N::kIface_INFe, "EnvioNFeColeta", xml);
    // The reader creates a new decimal object, separate from tara, and the caller has to free it.
    std::unique_ptr<TXSDecimal> readTara(std::get<TXSDecimal*>(back[2]));
    EXPECT_EQ(readTara->XSToNative(), QStringLiteral("12345.678900"));
    EXPECT_EQ(std::get<QStringList>(back[3]), QStringList({"L1", "L2"}));
    // Nil comes back as an empty list, so after a round trip an empty list and an absent one look
    // the same.
    EXPECT_TRUE(std::get<QStringList>(back[4]).isEmpty());

    N::RetornoOfboolean2 ok;
    ok.SetObjeto(false);   // set: written even though false
    const QByteArray resp = SoapEnvelope::writeResponse(N::kIface_INFe, "EnvioNFeColeta", obj(&ok));
    EXPECT_TRUE(str(resp).contains(">false</"));
    auto r = take<N::RetornoOfboolean2>(SoapEnvelope::readResponse(N::kIface_INFe, "EnvioNFeColeta", resp));
    // The stored flag, not the value, tells an explicit false from a field that never arrived, as
    // Status shows on the next line.
    EXPECT_TRUE(r->IsObjetoStored());
    EXPECT_FALSE(r->IsStatusStored());
}

// Checks an enumeration passed as a number and a result nested four levels deep: answer, page,
// CT-e and its remarks.
TEST_F(Envelopes, CteServiceSendsTheEnumerationAndReadsAPageOfCte)
{
    namespace T = korva::ws::WSCTe;
    T::Protocolos2 protocolo;
    protocolo.SetprotocoloIntegracaoCarga(5);
    // The enumerator is passed as its ordinal; the writer turns it into the name "Nenhum" that the
    // check below looks for.
    const QList<WsValue> args{obj(&protocolo), num(int(T::TipoDocumentoRetorno::Nenhum)), num(0), num(50)};
    const QByteArray xml = SoapEnvelope::writeRequest(T::kIface_ICTe, "BuscarCTes", args);
    EXPECT_TRUE(str(xml).contains(">Nenhum</"));
    const QList<WsValue> back = SoapEnvelope::readRequest(T::kIface_ICTe, "BuscarCTes", xml);
    auto p = take<T::Protocolos2>(back[0]);
    EXPECT_EQ(p->protocoloIntegracaoCarga(), 5);
    // Integers come back in the variant as qint64, whatever width they had when passed in, so
    // std::get must ask for that type.
    EXPECT_EQ(std::get<qint64>(back[3]), 50);

    T::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 answer;
    auto* page = new T::PaginacaoOfCTepIzbOyUQ2;
    auto* cte = new T::CTe4;
    cte->SetNumero(1234);
    // The item has no field set, yet it must still produce an element, since the list size is
    // compared after reading.
    cte->SetObservacoesContribuinte({new T::Observacao4});
    page->SetItens({cte});
    page->SetNumeroTotalDeRegistro(99);
    answer.SetObjeto(page);
    const QByteArray resp = SoapEnvelope::writeResponse(T::kIface_ICTe, "BuscarCTes", obj(&answer));
    // This prefix cannot match the enclosing ObservacoesContribuinte, whose name goes on with "o"
    // where the item's has "a".
    EXPECT_TRUE(str(resp).contains("<Observacao"));
    auto r = take<T::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2>(SoapEnvelope::readResponse(T::kIface_ICTe, "BuscarCTes", resp));
    ASSERT_EQ(r->Objeto()->Itens().size(), 1);
    EXPECT_EQ(r->Objeto()->Itens()[0]->Numero(), 1234);
    EXPECT_EQ(r->Objeto()->Itens()[0]->ObservacoesContribuinte().size(), 1);
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 99);
}

// Pairs a request carrying a date with a UTC offset with an answer whose payload is missing.
TEST_F(Envelopes, MdfeServiceStatusAnswerWithoutPayloadKeepsItsFlagOff)
{
    namespace M = korva::ws::WSMDFe;
    // The offset is given in seconds: -3 * 3600 is -10800, written as "-03:00" in the text checked
    // below.
    TXSDateTime when(QDateTime(QDate(2024, 3, 1), QTime(14, 30, 5), Qt::OffsetFromUTC, -3 * 3600));
    // The status enumeration comes from the WSCargas namespace although the call goes to the MDF-e
    // service.
    const QList<WsValue> args{text("3524"), num(int(C::StatusMDFe::Encerrado)), text("P1"),
                              WsValue(std::in_place_type<TXSDateTime*>, &when), text("ok"), text("fim")};
    const QByteArray xml = SoapEnvelope::writeRequest(M::kIface_IMDFe, "AtualizarSituacaoMDFeAquaviario", args);
    EXPECT_TRUE(str(xml).contains(">Encerrado<"));
    EXPECT_TRUE(str(xml).contains(">2024-03-01T14:30:05-03:00<"));
    const QList<WsValue> back = SoapEnvelope::readRequest(M::kIface_IMDFe, "AtualizarSituacaoMDFeAquaviario", xml);
    std::unique_ptr<TXSDateTime> date(std::get<TXSDateTime*>(back[3]));
    EXPECT_EQ(date->AsDateTime(), when.AsDateTime());

    M::RetornoOfStatusMDFeCgwIm_SdB2 answer;
    answer.SetStatus(true);
    const QByteArray resp = SoapEnvelope::writeResponse(M::kIface_IMDFe, "ConsultaStatusMDFePorChaveCTe", obj(&answer));
    auto r = take<M::RetornoOfStatusMDFeCgwIm_SdB2>(
        SoapEnvelope::readResponse(M::kIface_IMDFe, "ConsultaStatusMDFePorChaveCTe", resp));
    EXPECT_FALSE(r->IsObjetoStored());
    EXPECT_EQ(r->Objeto(), C::StatusMDFe::Todos);
}

// Contrasts fields that are written in any case, with 0, false or nil, with optional ones that are
// omitted until set.
TEST_F(Envelopes, FleetTrackingWritesRequiredFieldsAndNilObjects)
{
    namespace R = korva::ws::WSIntegracaoRavex;
    R::Viagem viagem;
    viagem.SetIdentificador(QStringLiteral("V1"));
    const QList<WsValue> args{text("login"), text("senha"), obj(&viagem)};
    const QByteArray xml = SoapEnvelope::writeRequest(R::kIface_SiviraFullWebServiceSoap, "ImportarViagem", args);
    const QString s = str(xml);
    EXPECT_TRUE(s.contains("<IdCliente>0</IdCliente>"));         // plain: always written
    EXPECT_TRUE(s.contains("Peso xsi:nil=\"true\""));              // nillable decimal without object
    EXPECT_TRUE(s.contains("<PossuiOrdemEspecial>false</PossuiOrdemEspecial>"));
    EXPECT_FALSE(s.contains("Entregas"));
    EXPECT_FALSE(s.contains("<Origem"));
    // The trip is the third argument, hence index 2. The list is a temporary, but it holds raw
    // pointers, so the object outlives it and take() owns it.
    auto back = take<R::Viagem>(SoapEnvelope::readRequest(R::kIface_SiviraFullWebServiceSoap, "ImportarViagem", xml)[2]);
    EXPECT_EQ(back->Identificador(), QStringLiteral("V1"));
    // Nil is read as a null pointer; no empty decimal object is made in its place.
    EXPECT_EQ(back->Peso(), nullptr);
    EXPECT_FALSE(back->IsEntregasStored());

    R::Retorno2 answer;
    answer.SetId(7);
    const QByteArray resp = SoapEnvelope::writeResponse(R::kIface_SiviraFullWebServiceSoap, "Autenticar", obj(&answer));
    auto r = take<R::Retorno2>(SoapEnvelope::readResponse(R::kIface_SiviraFullWebServiceSoap, "Autenticar", resp));
    EXPECT_EQ(r->Id(), 7);
    EXPECT_FALSE(r->IsMensagemStored());
}

// Checks the RPC style, where arguments carry an xsi:type, and results that come back through
// arguments beside the return value.
TEST_F(Envelopes, DataModuleServersUseRpcWithInOutArguments)
{
    namespace P = korva::ws::WS_CEP;
    const QByteArray xml = SoapEnvelope::writeRequest(P::kIface_ISDMCep, "ConsultaCep", {text("h"), text("01001000"), text("")});
    EXPECT_TRUE(str(xml).contains("encodingStyle"));
    EXPECT_TRUE(str(xml).contains("<cep xsi:type=\"xsd:string\">01001000</cep>"));   // unqualified, typed
    P::CepStructArray list{new P::CepStruct, new P::CepStruct};
    list[0]->Setcep(QStringLiteral("01001000"));
    list[1]->Setuf(QString());
    // Copies the pointers into a list of the base type; the structures themselves are shared with
    // list, so they may be deleted only after the write has finished.
    const QByteArray resp = SoapEnvelope::writeResponse(P::kIface_ISDMCep, "ConsultaCep", WsValue(ObjectList(list.begin(), list.end())));
    qDeleteAll(list);
    EXPECT_TRUE(str(resp).contains("<bairro"));   // plain fields go out even when empty
    const WsValue r = SoapEnvelope::readResponse(P::kIface_ISDMCep, "ConsultaCep", resp);
    const ObjectList read = std::get<ObjectList>(r);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(static_cast<P::CepStruct*>(read[0])->cep(), QStringLiteral("01001000"));
    // These are the objects the reader created, not those freed above.
    qDeleteAll(read);

    namespace D = korva::ws::WS_MDE;
    // The last two arguments are variants, so their wire type follows the value held: the integer
    // 5 goes out as xsd:int.
    const QList<WsValue> in{text("prov"), num(-1), num(0), text("select"), WsValue(QVariant(5)), WsValue(QVariant(QStringLiteral("x")))};
    const QByteArray req = SoapEnvelope::writeRequest(D::kIface_ISDM, "AS_GetRecords", in);
    EXPECT_TRUE(str(req).contains("<Params xsi:type=\"xsd:int\">5</Params>"));
    // RecsOut only travels back, so it must not show up in the request.
    EXPECT_FALSE(str(req).contains("RecsOut"));
    // The trailing list supplies the output arguments, which the reader hands back in the same
    // order: 6, "y", 3.
    const QByteArray out = SoapEnvelope::writeResponse(D::kIface_ISDM, "AS_GetRecords", WsValue(QVariant(QByteArray("pkt"))),
                                                       {WsValue(QVariant(6)), WsValue(QVariant(QStringLiteral("y"))), num(3)});
    QList<WsValue> outArgs;
    // Output arguments are delivered only through this extra pointer; the other tests leave it out
    // because they need just the return value.
    const WsValue records = SoapEnvelope::readResponse(D::kIface_ISDM, "AS_GetRecords", out, &outArgs);
    EXPECT_EQ(std::get<QVariant>(records).toByteArray(), QByteArray("pkt"));
    ASSERT_EQ(outArgs.size(), 3);
    EXPECT_EQ(std::get<QVariant>(outArgs[0]).toInt(), 6);
    EXPECT_EQ(std::get<qint64>(outArgs[2]), 3);
}

// Runs services that exchange only text through one loop; args must list the values in the
// operation's parameter order.
TEST_F(Envelopes, TextServicesRoundTrip)
{
    struct Case {
        const InterfaceInfo* iface;
        const char* op;
        QList<WsValue> args;
    };
    // Some arguments are XML themselves, one with a non-ASCII letter. They must travel as escaped
    // text and come back character for character, not as child elements of the message.
    const Case cases[] = {
        {&korva::ws::WSIntegracaoSafeTrace::kIface_LeitorCarnesWS, "xml", {text("<carne/>"), text("10"), text("s")}},
        {&korva::ws::U_RoterizacaoVisilogWS::kIface_VisiLog_Rotas_PRO_WSSoap, "getRotas",
         {text("aut"), text("L1"), text("A"), text("R9"), text("2024-01-01")}},
        {&korva::ws::U_AverbacaoSeguroATM::kIface_ATMWebSvrPortType, "averbaCTe",
         {text("u"), text("s"), text("c"), text("<cte>ç</cte>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const QByteArray xml = SoapEnvelope::writeRequest(*c.iface, c.op, c.args);
        const QList<WsValue> back = SoapEnvelope::readRequest(*c.iface, c.op, xml);
        // Must be fatal, since the loop below indexes both lists by the same i.
        ASSERT_EQ(back.size(), c.args.size());
        for (qsizetype i = 0; i < back.size(); ++i)
            EXPECT_EQ(std::get<QString>(back[i]), std::get<QString>(c.args[i]));
        const QByteArray resp = SoapEnvelope::writeResponse(*c.iface, c.op, text("<resposta/>"));
        EXPECT_EQ(std::get<QString>(SoapEnvelope::readResponse(*c.iface, c.op, resp)), QStringLiteral("<resposta/>"));
    }
}

// Shows a list whose items sit directly in the parent element, with no element around them, and
// unqualified names.
TEST_F(Envelopes, FreightCardPairsAreRepeatedWithoutAWrapper)
{
    namespace P = korva::ws::WS_PamCard;
    P::requestTO request;
    auto* a = new P::fieldTO;
    a->Setkey(QStringLiteral("viagem.id"));
    a->Setvalue(QStringLiteral("1"));
    // This pair gets a key but no value, so its value element must be missing from the text.
    auto* b = new P::fieldTO;
    b->Setkey(QStringLiteral("viagem.cpf"));
    request.Setfields({a, b});
    const QByteArray xml = SoapEnvelope::writeRequest(P::kIface_WSTransacional, "execute", {obj(&request)});
    const QString s = str(xml);
    // The unbroken string proves the point: both fields elements follow arg0 directly, with no
    // wrapper and no namespace prefix.
    EXPECT_TRUE(s.contains("<arg0><fields><key>viagem.id</key><value>1</value></fields><fields><key>viagem.cpf</key></fields></arg0>"))
        << qPrintable(s);
    EXPECT_FALSE(s.contains("context"));   // never set
    // Setting an empty string still stores the field, so the element appears in a second write.
    // The bytes in xml were made earlier and stay without it.
    request.Setcontext(QString());
    EXPECT_TRUE(str(SoapEnvelope::writeRequest(P::kIface_WSTransacional, "execute", {obj(&request)})).contains("<context>"));

    auto back = take<P::requestTO>(SoapEnvelope::readRequest(P::kIface_WSTransacional, "execute", xml)[0]);
    ASSERT_EQ(back->fields().size(), 2);
    EXPECT_EQ(back->fields()[1]->key(), QStringLiteral("viagem.cpf"));

    // Lends the same pair that request already holds; writing only reads it, so it is not deleted
    // here.
    const QByteArray resp = SoapEnvelope::writeResponse(P::kIface_WSTransacional, "execute", WsValue(ObjectList{a}));
    EXPECT_TRUE(str(resp).contains("<return><fields>"));
    const ObjectList answer = std::get<ObjectList>(SoapEnvelope::readResponse(P::kIface_WSTransacional, "execute", resp));
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(static_cast<P::fieldTO*>(answer[0])->value(), QStringLiteral("1"));
    qDeleteAll(answer);
}

// Separates the two kinds of failure: a bad answer raises std::runtime_error, a call to an unknown
// operation raises std::invalid_argument, which is a std::logic_error and is not caught by a
// handler for the first.
TEST_F(Envelopes, AFaultOrAForeignDocumentIsAnError)
{
    const QByteArray fault = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                             "<SOAP-ENV:Fault><faultcode>Server</faultcode><faultstring>Carga inexistente</faultstring>"
                             "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    EXPECT_THROW(SoapEnvelope::readResponse(C::kIface_ICargas, "BuscarCarga", fault), std::runtime_error);
    // Well-formed XML that is not a SOAP envelope must be refused too, not read as an empty
    // result.
    EXPECT_THROW(SoapEnvelope::readResponse(C::kIface_ICargas, "BuscarCarga", "<html/>"), std::runtime_error);
    EXPECT_THROW(SoapEnvelope::writeRequest(C::kIface_ICargas, "NaoExiste", {}), std::invalid_argument);
}
