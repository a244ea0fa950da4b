// What each module registers at load, its order and names, as the service descriptions give them.
#include "WsTestSupport.h"

#include "webservices/ServiceCatalog.h"
#include "webservices/TInvokableClassRegistry.h"
#include "webservices/TRemotableTypeRegistry.h"
#include "webservices/WSCTe.h"
#include "webservices/WSCargas.h"
#include "webservices/WSIntegracaoRavex.h"
#include "webservices/WSNFe.h"
#include "webservices/WS_CEP.h"

#include <gtest/gtest.h>

using namespace wstest;

namespace {

// Checks what the modules leave in the two shared registries, RemTypeRegistry for classes and
// types and InvRegistry for interfaces and methods, and what their static descriptors contain.
// Tests that query a registry call loadModules first; those that read only descriptors or the
// module list can do without it. Load order is part of the contract, because a lookup by namespace
// and XML name returns the class registered first. Names, ordinals and field order are compared
// literally, since they decide what is written on the wire.
struct ModuleCounts {
    const char* module;
    int interfaces, actions, options, methods, params, enums, arrays, classes, propNames;
};

// Figures from the services' descriptions (-1: not stated there, not checked).
const ModuleCounts kCounts[] = {
    {.module = "WS_CEP", .interfaces = 1, .actions = 1, .options = 0, .methods = 0, .params = 0, .enums = 0, .arrays = 1, .classes = 1, .propNames = 0},
    {.module = "WSIntegracaoRavex", .interfaces = 3, .actions = 3, .options = 1, .methods = 0, .params = 0, .enums = 0, .arrays = 16, .classes = 35, .propNames = 6},
    {.module = "WSIntegracaoSafeTrace", .interfaces = 1, .actions = 1, .options = 1, .methods = 0, .params = 0, .enums = 0, .arrays = 0, .classes = 0, .propNames = 0},
    {.module = "WSCargas", .interfaces = 1, .actions = 1, .options = 1, .methods = 101, .params = -1, .enums = 91, .arrays = 89, .classes = 468, .propNames = 117},
    {.module = "WSNFe", .interfaces = 1, .actions = 1, .options = 1, .methods = 34, .params = 82, .enums = 50, .arrays = 30, .classes = 174, .propNames = 32},
    {.module = "WSCTe", .interfaces = 1, .actions = 1, .options = 1, .methods = 42, .params = 110, .enums = 62, .arrays = 49, .classes = 238, .propNames = 53},
    {.module = "WSMDFe", .interfaces = 1, .actions = 1, .options = 1, .methods = 11, .params = 28, .enums = 32, .arrays = 17, .classes = 94, .propNames = 21},
    {.module = "WS_MDE", .interfaces = 1, .actions = 1, .options = 0, .methods = 0, .params = 0, .enums = 0, .arrays = 1, .classes = 1, .propNames = 0},
    {.module = "U_RoterizacaoVisilogWS", .interfaces = 1, .actions = 1, .options = 1, .methods = 0, .params = 0, .enums = 0, .arrays = 0, .classes = 0, .propNames = 0},
    {.module = "WS_PamCard", .interfaces = 1, .actions = 1, .options = 1, .methods = 1, .params = 2, .enums = 0, .arrays = 1, .classes = 2, .propNames = 1},
    {.module = "U_AverbacaoSeguroATM", .interfaces = 1, .actions = 1, .options = 0, .methods = 0, .params = 0, .enums = 0, .arrays = 0, .classes = 0, .propNames = 0},
};

} // namespace

// Comparing whole lists catches a missing or extra module as well as a wrong order. The order has
// effects: WSCargas precedes WSNFe, WSCTe and WSMDFe, so its classes win when several modules
// register one XML name.
TEST(ServiceModules, LoadInTheLibrarysOrder)
{
    QStringList names;
    for (const ModuleInfo* m : serviceModules())
        names << QString::fromUtf8(m->name);
    EXPECT_EQ(names, QStringList({"WS_CEP", "WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WSCargas", "WSNFe", "WSCTe",
                                  "WSMDFe", "WS_MDE", "U_RoterizacaoVisilogWS", "WS_PamCard", "U_AverbacaoSeguroATM"}));
}

// Compares the calls recorded for a module, kind by kind, with its row in kCounts; a type added to
// or dropped from a module needs its row changed too.
TEST(ServiceModules, EachModuleMakesTheRegistrationsOfItsService)
{
    loadModules();
    for (const ModuleCounts& c : kCounts) {
        // Adds the module name to a failure message, which otherwise would show only two numbers
        // from somewhere in the loop.
        SCOPED_TRACE(c.module);
        const RegistrationCounts n = registrationCounts(QString::fromUtf8(c.module));
        EXPECT_EQ(n[RegCall::Interface], c.interfaces);
        EXPECT_EQ(n[RegCall::DefaultSoapAction], c.actions);
        EXPECT_EQ(n[RegCall::InvokeOptions], c.options);
        EXPECT_EQ(n[RegCall::MethodInfo], c.methods);
        // A negative figure means there is nothing to compare with, as for the parameters of
        // WSCargas.
        if (c.params >= 0) {
            EXPECT_EQ(n[RegCall::ParamInfo], c.params);
        }
        EXPECT_EQ(n[RegCall::XSInfoEnum], c.enums);
        EXPECT_EQ(n[RegCall::XSInfoArray], c.arrays);
        EXPECT_EQ(n[RegCall::XSClass], c.classes);
        EXPECT_EQ(n[RegCall::ExternalPropName], c.propNames);
    }
}

// Takes the sizes before, repeats loading and unloading in balanced pairs, and expects the same
// sizes after.
TEST(ServiceModules, ASecondInitialisationRegistersNothing)
{
    loadModules();
    const size_t classes = RemTypeRegistry().classes().size();
    const size_t types = RemTypeRegistry().types().size();
    const size_t interfaces = InvRegistry().interfaces().size();
    // Kept as a copy, so that later calls cannot change the figures compared below.
    const RegistrationCounts before = registrationCounts(QStringLiteral("WSCargas"));

    initializeServiceModules();
    finalizeServiceModules();   // back to one: unloading unregisters nothing either
    // The same rule for a single module: initialising one that is already loaded must not run its
    // registrations again.
    initializeModule(WSCargas::kModule);
    finalizeModule(WSCargas::kModule);

    EXPECT_EQ(RemTypeRegistry().classes().size(), classes);
    EXPECT_EQ(RemTypeRegistry().types().size(), types);
    EXPECT_EQ(InvRegistry().interfaces().size(), interfaces);
    // Registry sizes alone would miss a repeated call that merely replaced an entry, so the calls
    // themselves are compared as well.
    EXPECT_EQ(registrationCounts(QStringLiteral("WSCargas")).calls, before.calls);
    // This is the sum of the interfaces column in kCounts: three for WSIntegracaoRavex and one for
    // each of the ten other modules.
    EXPECT_EQ(interfaces, 13u);
}

// An XML name alone is ambiguous: "Carga" is Carga4 in one namespace and Carga3 in the one ending
// in ".Resumo". The lookup therefore needs both parts.
TEST(ServiceModules, OneXmlNameResolvesByNamespace)
{
    loadModules();
    struct Case {
        const char* ns;
        const char* xml;
        const char* typeClass;
    } cases[] = {
        {"Dominio.ObjetosDeValor.WebService.Carga", "Carga", "Carga4"},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", "Carga", "Carga3"},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo", "Veiculo4"},
        {"Dominio.ObjetosDeValor.WebService.Rest", "Veiculo", "Veiculo3"},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", "Protocolos", "Protocolos3"},
        {"Dominio.ObjetosDeValor.WebService.Carga", "Protocolos", "Protocolos4"},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento", "BlocoCarregamento3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The table holds only the tail of the namespace; kDc supplies the common beginning.
        const RegisteredClass* rc = RemTypeRegistry().typeClassFor(kDc + QLatin1String(c.ns), QLatin1String(c.xml));
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->module, QLatin1String("WSCargas"));   // the load service registers first
        EXPECT_EQ(rc->name, QLatin1String(c.typeClass));
    }
    // Each transport module registers the shared identity again, under its own class names.
    QStringList names;
    // Returns the matches in registration order: four modules with two classes each make eight
    // names. The first, Veiculo4, is the one the single lookup gave for this pair in the table
    // above.
    for (const RegisteredClass* rc : RemTypeRegistry().classesFor(kDc + "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"))
        names << rc->module + QLatin1Char('.') + rc->name;
    EXPECT_EQ(names, QStringList({"WSCargas.Veiculo4", "WSCargas.Veiculo2", "WSNFe.Veiculo2", "WSNFe.Veiculo",
                                  "WSCTe.Veiculo2", "WSCTe.Veiculo", "WSMDFe.Veiculo2", "WSMDFe.Veiculo"}));
    // Ravex's two unrelated classes share one XML name in one namespace.
    const QString ravexNs = QString::fromUtf8(WSIntegracaoRavex::kClass_ReturnDataset.ns);
    // Entries with the same namespace and name are kept side by side; a later one does not replace
    // the earlier.
    EXPECT_EQ(RemTypeRegistry().classesFor(ravexNs, QStringLiteral("ReturnDataset")).size(), 2u);
}

// The action is the interface's template with the operation name filled in, so
// "urn:U_SDM-ISDMCep#" is followed by "ConsultaCep". Where the expected text is empty, the
// interface has no action to send.
TEST(ServiceModules, SoapActionsFollowEachServicesTemplate)
{
    loadModules();
    struct Case {
        const char* iface;
        const char* op;
        const char* action;
    } cases[] = {
        {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios"},
        {"INFe", "EnvioNFeColeta", "http://tempuri.org/INFe/EnvioNFeColeta"},
        {"ICTe", "BuscarCTes", "http://tempuri.org/ICTe/BuscarCTes"},
        {"IMDFe", "BuscarMDFes", "http://tempuri.org/IMDFe/BuscarMDFes"},
        {"ISDMCep", "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep"},
        {"ISDM", "XmlArmazenado", "urn:U_SDM-ISDM#XmlArmazenado"},
        {"ATMWebSvrPortType", "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
        {"VisiLog_Rotas_PRO_WSSoap", "getRotas", "http://tempuri.org/getRotas"},
        {"LeitorCarnesWS", "xml", ""},
        {"WSTransacional", "execute", ""},
        {"SiviraFullWebServiceHttpGet", "Autenticar", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const RegisteredInterface* ri = InvRegistry().findByName(QLatin1String(c.iface));
        ASSERT_NE(ri, nullptr);
        // Looks the action up through the descriptor held by the registered interface, so one
        // table serves modules with different templates.
        EXPECT_EQ(InvRegistry().soapAction(*ri->info, QLatin1String(c.op)), QLatin1String(c.action));
    }
    const RegisteredInterface* soap = InvRegistry().findByName(QStringLiteral("SiviraFullWebServiceSoap"));
    // The bindings of one service differ: this one has an action, while
    // SiviraFullWebServiceHttpGet in the table above has none for the same operation.
    EXPECT_TRUE(InvRegistry().soapAction(*soap->info, "Autenticar").endsWith("/sivirafull/Service.asmx/Autenticar"));
    EXPECT_EQ(InvRegistry().findByName("ATMWebSvrPortType")->encoding, QLatin1String("ISO-8859-1"));
    // No encoding was given for this interface; Qt treats null and empty strings as equal, so
    // either form passes.
    EXPECT_EQ(InvRegistry().findByName("WSTransacional")->encoding, QString());
}

// Follows one method from its registration to its parameters, then checks how namespaces, flags
// and item names differ between operations.
TEST(ServiceModules, MethodAndParameterInfosOfTheLoadService)
{
    loadModules();
    const InterfaceInfo& iface = WSCargas::kIface_ICargas;
    const RegisteredMethod* m = InvRegistry().method(iface, QStringLiteral("averbarcarga"));   // any case
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->returnName, QLatin1String("AverbarCargaResult"));
    EXPECT_EQ(m->flags, Flag::Optional | Flag::Nillable);
    QStringList params;
    // Renders a parameter as name and raw flag value, where 4 stands for nillable and 0 for no
    // flag. The return value is in the list too, under its own name.
    for (const RegisteredParam& p : m->params)
        params << QStringLiteral("%1:%2").arg(p.name).arg(p.flags);
    // Text parameters nillable, the enumeration without flags, int32 and decimal not registered.
    EXPECT_EQ(params, QStringList({"numeroBooking:4", "numeroOrgemServico:4", "forma:0", "AverbarCargaResult:4"}));
    EXPECT_EQ(InvRegistry().param(iface, "AverbarCarga", "forma")->ns, kDc + "Dominio.Enumeradores");
    EXPECT_EQ(InvRegistry().param(iface, "AverbarCarga", "AverbarCargaResult")->ns, kDc + "DOZ.WebService");
    // Parameter data belongs to an operation, not to a name: faixaInicial is registered for this
    // operation and not for CriarFaixaTemperatura, where the lookup gives a null pointer.
    EXPECT_EQ(InvRegistry().param(iface, "AtualizarFaixaTemperatura", "faixaInicial")->flags, Flag::Nillable);
    EXPECT_EQ(InvRegistry().param(iface, "CriarFaixaTemperatura", "faixaInicial"), nullptr);
    const RegisteredParam* items = InvRegistry().param(iface, "AgruparCargas", "ProtocoloCargas");
    // A list of integers takes its item name from the serialization namespace for arrays, not from
    // the service's own.
    EXPECT_EQ(items->ns, QLatin1String("http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
    EXPECT_EQ(items->itemName, QLatin1String("int"));
    // The freight-payment card service: unqualified entries, a return named "return" with items "fields".
    const RegisteredMethod* exec = InvRegistry().method(*InvRegistry().findByName("WSTransacional")->info, "execute");
    EXPECT_EQ(exec->returnName, QLatin1String("return"));
    EXPECT_EQ(exec->flags, Flag::Optional | Flag::Unqualified);
    // The last parameter is the return value; kCounts gives this module two parameters in total.
    EXPECT_EQ(exec->params.back().itemName, QLatin1String("fields"));
}

// These spellings are the element names the services expect. Correcting one here or in a
// descriptor would change the message, not just tidy the code.
TEST(ServiceModules, WireNamesKeepTheirSpelling)
{
    loadModules();
    // Operations, parameters, fields and values as the services spell them, typing slips included.
    bool found = false;
    // Walks the static operation table instead of asking the registry, so it sees the name exactly
    // as declared, letter case included.
    for (const OperationInfo& op : WSCargas::kIface_ICargas.operations)
        found = found || QLatin1String(op.name) == QLatin1String("AtualizarPLPeObejtoPostalCorreios");
    EXPECT_TRUE(found);
    EXPECT_GE(WSCargas::kClass_RateioFreteProdutoComponentes2.props.size(), 3u);
    // The names are C strings, so EXPECT_STREQ is needed: it compares the text, where EXPECT_EQ
    // would compare addresses.
    EXPECT_STREQ(WSCargas::kClass_RateioFreteProdutoComponentes2.props[2].name, "ValorRateadoComponete");
    EXPECT_TRUE(fieldNames(WSCargas::kClass_BookingPortageRoutingInformation2).contains("PortOfoadingLocation"));
    EXPECT_TRUE(fieldNames(WSCargas::kClass_BookingPortageRoutingInformation2).contains("PortOfDischargLocation"));
    EXPECT_TRUE(fieldNames(WSCargas::kClass_Container2).contains("DencidadeProduto"));
    EXPECT_TRUE(fieldNames(WSCTe::kClass_DadosAverbacao2).contains("NummeroBooking"));
    EXPECT_TRUE(fieldNames(WSCargas::kClass_JustificativaCancelamento2).contains("CodigoIntegradao"));
    // The position in values is the ordinal, so index 0 here and the enumerator's value 0 checked
    // below must agree.
    EXPECT_STREQ(WSCTe::kEnum_SituacaoFatura.values[0], "EmAntamento");
    EXPECT_STREQ(WSCTe::kEnum_StatusTitulo.values[2], "Atrazada");
    EXPECT_EQ(int(WSCTe::SituacaoFatura::EmAntamento), 0);
}

// Positions in props carry meaning, because other code and tests address fields by index;
// inserting one in the middle shifts those after it.
TEST(ServiceModules, FieldsKeepTheirDeclarationOrder)
{
    EXPECT_EQ(fieldNames(WSCargas::kClass_Booking2),
              QStringList({"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                           "TypeOfTransport", "Status", "Portage", "Container"}));
    // Capitalised names come before lower-case ones here, so protocoloIntegracaoCarga follows
    // Remetente. The last field of Motorista6 below fits the same pattern.
    EXPECT_EQ(fieldNames(WSCargas::kClass_Protocolos4),
              QStringList({"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                           "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    EXPECT_EQ(fieldNames(WSCargas::kClass_Motorista6).last(), QLatin1String("tipoMotorista"));
    EXPECT_EQ(fieldNames(WS_CEP::kClass_CepStruct),
              QStringList({"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    // Flags as declared: required fields of the booking, optional and nillable of the load protocol.
    EXPECT_EQ(WSCargas::kClass_Booking2.props[3].flags, 0);
    EXPECT_EQ(WSCargas::kClass_Booking2.props[5].flags, Flag::Nillable);
    EXPECT_EQ(WSCargas::kClass_Protocolos4.props[0].flags, Flag::Optional | Flag::Nillable);
    // Index 4 is protocoloIntegracaoCarga: it may be left out but not sent as nil, unlike
    // Destinatario at index 0.
    EXPECT_EQ(WSCargas::kClass_Protocolos4.props[4].flags, Flag::Optional);
}

// A property that holds an array needs the name of its item elements; it is kept per class as a
// small option text under the property name.
TEST(ServiceModules, ArrayItemNamesAreRegisteredWithTheirClasses)
{
    loadModules();
    const RegisteredClass* carga = RemTypeRegistry().findClass("WSCargas", "CargaIntegracao2");
    ASSERT_NE(carga, nullptr);
    // This entry matches the DiaSemana elements that a written load shows. A missing key would
    // give an empty string and fail the comparison.
    EXPECT_EQ(carga->externalPropNames.value("DiasRestricaoEntrega"), QLatin1String("[ArrayItemName=\"DiaSemana\"]"));
    EXPECT_EQ(carga->externalPropNames.value("BlocosCarregamento"), QLatin1String("[ArrayItemName=\"BlocoCarregamento\"]"));
    EXPECT_EQ(carga->externalPropNames.value("ChavesCTes"), QLatin1String("[ArrayItemName=\"string\"]"));
    // Ravex registers six item names; the trip's deliveries have none.
    const RegisteredClass* viagem = RemTypeRegistry().findClass("WSIntegracaoRavex", "Viagem");
    EXPECT_TRUE(viagem->externalPropNames.isEmpty());
    EXPECT_EQ(RemTypeRegistry().findClass("WSIntegracaoRavex", "RoteiroViagem")->externalPropNames.value("Coordenadas"),
              QLatin1String("[ArrayItemName=\"CoordenadaRoteiro\"]"));
    // Element classes are registered after their type class, under the XML name.
    const RegisteredClass* element = RemTypeRegistry().findClass("WSCargas", "Pedido3");
    EXPECT_EQ(element->xmlName, QLatin1String("Pedido"));
    EXPECT_FALSE(element->isTypeClass());
    // Compares addresses: the class registered by WSNFe uses the very descriptor defined in
    // WSCargas, so a change to that descriptor reaches both modules.
    EXPECT_EQ(RemTypeRegistry().findClass("WSNFe", "NotaFiscal2")->info, &WSCargas::kClass_NotaFiscal2);
}

// Ordinals index the value tables, so a value inserted before Digibee would make it 42 and shift
// the later names with it.
TEST(ServiceModules, EnumerationsKeepOrdinalsAndUtf8Names)
{
    EXPECT_EQ(WSCargas::kEnum_TipoIntegracao.values.size(), 117u);
    EXPECT_EQ(int(WSCargas::TipoIntegracao::Digibee), 41);
    EXPECT_EQ(int(WSCargas::TipoIntegracao::NSTech), 113);
    EXPECT_EQ(int(WSCargas::TipoEmbarcacao::LancamentoDeLinhas), 50);
    // The two adjacent literals join into one string. The wire name has the cedilla, while the
    // enumerator is spelled without it.
    EXPECT_EQ(QString::fromUtf8(WSCargas::kEnum_TipoEmbarcacao.values[50]), QStringLiteral("Lançamento" "DeLinhas"));
    EXPECT_EQ(QString::fromUtf8(WSCargas::kEnum_TipoContaBanco.values[int(WSCargas::TipoContaBanco::Poupanca)]),
              QStringLiteral("Poupança"));
    EXPECT_EQ(int(WSCargas::StatusAverbacaoCTe::Todos), 7);
    EXPECT_EQ(int(WSCargas::TipoCTE::Todos), 0);
    // "UnidadeMedida" is the enumeration's XML name; the element class of the CT-e unit holds the bare name.
    EXPECT_STREQ(WSCargas::kEnum_UnidadeMedida2.xmlName, "UnidadeMedida");
}

// Checks the readable listing: tab-separated lines for interfaces and, for a class, numbered
// fields with type and flags.
TEST(ServiceModules, TheCatalogueListsInterfacesAndShowsAClassInOrder)
{
    loadModules();
    const QString list = describeInterfaces();
    EXPECT_TRUE(list.contains("WSCargas\tICargas\t101 operações\thttp://tempuri.org/\n"));
    EXPECT_TRUE(list.contains("WSIntegracaoRavex\tSiviraFullWebServiceHttpPost\t11 operações"));
    // One line break per interface, so the count equals the 13 registered interfaces and the last
    // line is terminated too.
    EXPECT_EQ(list.count(QLatin1Char('\n')), 13);

    const auto booking = describeClass("Dominio.ObjetosDeValor.WebService.Carga", "BookingContainerDetails");
    // The result may be empty, as for the unknown name at the end of this test, so it is checked
    // before being dereferenced.
    ASSERT_TRUE(booking);
    EXPECT_TRUE(booking->startsWith("WSCargas.BookingContainerDetails2 \"BookingContainerDetails\" em http://"));
    // The listing numbers fields from 1, while props is indexed from 0. A field without flags is
    // shown as "required".
    EXPECT_TRUE(booking->contains("  1. EmptyGate: date-time, required\n  2. TerminalName: text, nillable\n"));
    const auto pedido = describeClass("Dominio.ObjetosDeValor.Embarcador.Pedido", "BlocosPedidosCarregamento");
    EXPECT_TRUE(pedido->contains("1. BlocosCarregamento: ArrayOfBlocoCarregamento, items \"BlocoCarregamento\", optional, nillable"));
    EXPECT_FALSE(describeClass("Dominio.ObjetosDeValor.WebService.Carga", "Inexistente"));
}

// Adds up the properties of a module's type classes and compares the sum with the stated total,
// which catches a single lost field in a large module.
TEST(ServiceModules, TypeClassesPublishTheStatedNumberOfProperties)
{
    loadModules();
    struct Case {
        const char* module;
        int properties, nillable;   // -1: not stated for that service
    } cases[] = {{"WSNFe", 904, -1}, {"WSMDFe", 453, 313}, {"WSIntegracaoRavex", 346, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        int properties = 0, nillable = 0;
        for (const RegisteredClass* rc : RemTypeRegistry().classes()) {
            // Element classes are skipped: only type classes enter the stated totals.
            if (rc->module != QLatin1String(c.module) || !rc->isTypeClass())
                continue;
            for (const PropInfo& p : rc->info->props) {
                ++properties;
                nillable += hasFlag(p.flags, Flag::Nillable) ? 1 : 0;
            }
        }
        EXPECT_EQ(properties, c.properties);
        // For WSNFe only the number of properties is stated, so its nillable count is not
        // compared.
        if (c.nillable >= 0) {
            EXPECT_EQ(nillable, c.nillable);
        }
    }
}
