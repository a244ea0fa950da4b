// Session values, sequences and company data.
#include "tests/framework_routines/RotinasTest.h"

#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "platform/core/Errors.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

using SessaoEmpresa = RotinasTest;

TEST_F(SessaoEmpresa, SessionValuesComeFromTheConnection)
{
    setUsuarioSessao(u"OPERADOR"_s);
    EXPECT_EQ(UsuarioBanco(), u"OPERADOR"_s);
    EXPECT_EQ(CodigoUsuarioBanco(), scalar(u"SELECT UID FROM DUAL"_s).toLongLong());

    // With no company set the value must be a null QVariant, not 0. After SET_EMPRESA(12) the type
    // is checked as well as the number, because toInt alone would also accept a double or a string
    // holding 12.
    EXPECT_TRUE(EmpresaAtual().isNull());
    exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(12); END;"_s);
    const QVariant empresa = EmpresaAtual();
    EXPECT_EQ(empresa.typeId(), QMetaType::Int);
    EXPECT_EQ(empresa.toInt(), 12);
}

TEST_F(SessaoEmpresa, ProximaSequenciaCountsAndNamesAMissingSequence)
{
    // Blanks around the name are dropped, so both spellings draw from one sequence and give 1,
    // then 2. The error text below also carries the name without its blanks.
    EXPECT_EQ(ProximaSequencia(u"  KORVA_FIN.SQ_TITULO_PAGAR "_s), 1.0);
    EXPECT_EQ(ProximaSequencia(u"KORVA_FIN.SQ_TITULO_PAGAR"_s), 2.0);

    try {
        ProximaSequencia(u" KORVA_FIN.SQ_NAO_EXISTE "_s);
        FAIL() << "no error";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Sequence KORVA_FIN.SQ_NAO_EXISTE não existe!"_s);
    }
    // Not connected at all: the same message in place of the library's own.
    setDataModule_Library(nullptr);
    // This sequence exists and was read above, so the message stands for a failed read of whatever
    // cause, not just for a missing sequence.
    try {
        ProximaSequencia(u"KORVA_FIN.SQ_TITULO_PAGAR"_s);
        FAIL() << "no error";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Sequence KORVA_FIN.SQ_TITULO_PAGAR não existe!"_s);
    }
}

TEST_F(SessaoEmpresa, CompanyNameAndLineOfBusiness)
{
    exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
         u"VALUES (3, 'Comércio Ávila Ltda', 'ESCO')"_s);
    // The name comes back in upper case, accented letters included, while the line of business is
    // returned as stored. An unknown code such as 4 gives an empty string from both functions
    // instead of an error.
    EXPECT_EQ(NomeEmpresaPorCodigo(3), u"COMÉRCIO ÁVILA LTDA"_s);
    EXPECT_EQ(NomeEmpresaPorCodigo(4), QString());
    EXPECT_EQ(RamoAtividadeEmpresa(3), u"ESCO"_s);
    EXPECT_EQ(RamoAtividadeEmpresa(4), QString());

    // "<Todas>" needs no database: without the data module any database access would raise.
    setDataModule_Library(nullptr);
    EXPECT_EQ(NomeEmpresaPorCodigo(0), u"<Todas>"_s);
    EXPECT_EQ(NomeEmpresaPorCodigo(-1), u"<Todas>"_s);
}

TEST_F(SessaoEmpresa, LogotipoEmpresaIsNothingOnEveryFailure)
{
    // PNG is lossless, so the size and the red pixel can be compared exactly after the trip
    // through the database.
    QImage original(4, 3, QImage::Format_RGB32);
    original.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(original.save(&buffer, "PNG"));

    // LogotipoEmpresa takes no argument: the session's company picks the row, so it has to be set
    // before the first call.
    exec(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
    EXPECT_FALSE(LogotipoEmpresa().has_value()) << "no company row";

    exec(u"INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (1, NULL)"_s);
    EXPECT_FALSE(LogotipoEmpresa().has_value()) << "null logo";

    exec(u"UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :img"_s, {{u"img"_s, QByteArray("not an image")}});
    EXPECT_FALSE(LogotipoEmpresa().has_value()) << "unreadable logo";

    exec(u"UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :img"_s, {{u"img"_s, png}});
    const auto logo = LogotipoEmpresa();
    // An assertion that stops the test is needed here, since the next lines dereference the
    // optional.
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(4, 3));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));

    setDataModule_Library(nullptr);
    EXPECT_FALSE(LogotipoEmpresa().has_value()) << "no database";
}

} // namespace
