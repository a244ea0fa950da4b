// The invocation registry's rules (order, case, replace and add) and the value types on the wire.
#include "WsTestSupport.h"

#include "webservices/InfoText.h"
#include "webservices/SoapEnvelope.h"
#include "webservices/TInvokableClassRegistry.h"
#include "webservices/WSCargas.h"
#include "webservices/WSIntegracaoRavex.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wstest;

namespace {
// The operation declares no parameters, so the ones seen in the tests exist only through
// RegisterParamInfo.
const OperationInfo kOps[] = {{"Consulta", {}, true, {.kind = Kind::Text}}};
const InterfaceInfo kIface{"ITeste", "{00000000-0000-0000-0000-000000000001}", kOps};
} // namespace

TEST(InvocationRegistry, InformationBeforeTheInterfaceIsDropped)
{
    TInvokableClassRegistry reg;
    // Registered one step too early: RegisterInterface on the next line does not bring this
    // information back, so method() finds nothing.
    reg.RegisterMethodInfo(kIface, "Consulta", "", "[ReturnName=\"X\"]", Flag::Optional);
    reg.RegisterInterface(kIface, "urn:teste", "utf-8");
    EXPECT_EQ(reg.method(kIface, "Consulta"), nullptr);
}

TEST(InvocationRegistry, MethodsReplaceAndParametersAddWithoutRegardToCase)
{
    TInvokableClassRegistry reg;
    reg.RegisterInterface(kIface, "urn:teste", "utf-8");
    reg.RegisterParamInfo(kIface, "consulta", "Codigo", "", "[Namespace=\"urn:a\"]", Flag::Nillable);   // creates the operation
    reg.RegisterMethodInfo(kIface, "CONSULTA", "", "[ReturnName=\"ConsultaResult\"]", Flag::Optional | Flag::Nillable);
    // Replaces the previous record's name and flags: the name becomes Resposta and Nillable is
    // gone, because the flags of a method are not combined. The parameter registered before stays.
    reg.RegisterMethodInfo(kIface, "Consulta", "", "[ReturnName=\"Resposta\"]", Flag::Optional);
    // Finds Codigo despite the different case and adds to it, so one parameter remains with
    // Nillable and Unqualified; the empty info text leaves its namespace urn:a alone.
    reg.RegisterParamInfo(kIface, "Consulta", "codigo", "", "", Flag::Unqualified);
    const RegisteredMethod* m = reg.method(kIface, "consulta");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->returnName, QLatin1String("Resposta"));
    EXPECT_EQ(m->flags, Flag::Optional);
    ASSERT_EQ(m->params.size(), 1u);
    EXPECT_EQ(m->params[0].flags, Flag::Nillable | Flag::Unqualified);
    EXPECT_EQ(m->params[0].ns, QLatin1String("urn:a"));
    // The missing brackets make this info text malformed, whatever the setting inside says.
    EXPECT_THROW(reg.RegisterParamInfo(kIface, "Consulta", "x", "", "Namespace=\"urn:a\"", 0), std::invalid_argument);
    EXPECT_EQ(parseInfoText("[Namespace=\"urn:a\", ArrayItemName=\"int\"]").value("ArrayItemName"), QLatin1String("int"));
}

TEST(WireValues, DecimalsStayExactAndDatesKeepTheirOffset)
{
    // Outer blanks and the plus sign go, while leading and trailing zeros stay, because the digits
    // are kept as text.
    EXPECT_EQ(TXSDecimal::parse(" +0012.3400 "), QStringLiteral("0012.3400"));
    EXPECT_EQ(TXSDecimal::parse("-.5"), QStringLiteral("-0.5"));
    EXPECT_FALSE(TXSDecimal::parse("1e5"));
    EXPECT_FALSE(TXSDecimal::parse("12,5"));
    // Twenty integer digits and nine decimals exceed what a double or a 64-bit integer can hold,
    // so this fails if the value ever passes through one of them.
    EXPECT_EQ(TXSDecimal(QStringLiteral("99999999999999999999.000000001")).XSToNative(),
              QStringLiteral("99999999999999999999.000000001"));
    // 2024 is a leap year, so 29 February is valid here and refused for 2023 below. The fraction
    // .5 is 500 ms and is written back with three digits.
    const auto d = TXSDateTime::parse("2024-02-29T23:59:58.5Z");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->time().msec(), 500);
    EXPECT_EQ(TXSDateTime(*d).NativeToXS(), QStringLiteral("2024-02-29T23:59:58.500Z"));
    EXPECT_FALSE(TXSDateTime::parse("2023-02-29T00:00:00"));
}

TEST(WireValues, AccentedEnumerationValuesTravelInUtf8)
{
    // writeRequest looks the interface up in the shared registry and throws when it is not there.
    loadModules();
    namespace C = korva::ws::WSCargas;
    C::Motorista6 driver;
    auto* banco = new C::DadosBancarios2;
    banco->SetTipoContaBanco(C::TipoContaBanco::Poupanca);
    driver.SetDadosBancarios(banco);
    C::Carregamento3 carregamento;
    carregamento.SetMotorista(&driver);
    const QByteArray xml = SoapEnvelope::writeRequest(C::kIface_ICargas, "GerarCarregamento", {obj(&carregamento)});
    carregamento.SetMotorista(nullptr);   // the driver lives on the stack
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // final a would join \xA7.
    EXPECT_TRUE(xml.contains("Poupan\xC3\xA7" "a"));
    std::unique_ptr<C::Carregamento3> back(static_cast<C::Carregamento3*>(
        std::get<TRemotable*>(SoapEnvelope::readRequest(C::kIface_ICargas, "GerarCarregamento", xml)[0])));
    EXPECT_EQ(back->Motorista()->DadosBancarios()->TipoContaBanco(), C::TipoContaBanco::Poupanca);
    EXPECT_TRUE(back->Motorista()->IsDadosBancariosStored());
    // Never set on the driver above, so it must come back as not stored.
    EXPECT_FALSE(back->Motorista()->IstipoMotoristaStored());
}

TEST(WireValues, ASchemaDocumentIsHeldByReference)
{
    loadModules();
    namespace R = korva::ws::WSIntegracaoRavex;
    R::sgrAdicionarProgramacaoResult result;
    result.SetReturnID(3);
    auto* dataset = new R::ReturnDataset;
    dataset->Setschema(IXMLDocument::create(
        QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/>")));
    result.SetReturnDataset(dataset);
    const QByteArray xml = SoapEnvelope::writeResponse(R::kIface_SiviraFullWebServiceSoap, "sgrAdicionarProgramacao", obj(&result));
    EXPECT_TRUE(xml.contains(":schema"));
    EXPECT_TRUE(xml.contains("id=\"NewDataSet\""));
    // Declared outside the inner block so that it is still alive after back has been destroyed.
    IXMLDocument kept;
    {
        std::unique_ptr<R::sgrAdicionarProgramacaoResult> back(static_cast<R::sgrAdicionarProgramacaoResult*>(std::get<TRemotable*>(
            SoapEnvelope::readResponse(R::kIface_SiviraFullWebServiceSoap, "sgrAdicionarProgramacao", xml))));
        EXPECT_EQ(back->ReturnID(), 3);
        kept = back->ReturnDataset()->schema();
    }
    ASSERT_TRUE(kept);   // the document outlives the result that referenced it
    EXPECT_TRUE(kept->xml().contains(QStringLiteral("NewDataSet")));
}
