/*
 * Reads single columns of the company table. The two text lookups share textoDaEmpresa and let
 * database errors through, while the logo is chosen by the session's company instead of a code and
 * turns each failure into an empty optional.
 */
#include "framework/routines/Empresa.h"

#include "framework/routines/ConsultaRotina.h"

using namespace Rotinas;

namespace {
constexpr auto kSqlRazaoSocial = "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
constexpr auto kSqlLogotipo =
    "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA";
constexpr auto kSqlRamoAtividade =
    "SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// sql must name the parameter :CODIGO_EMPRESA and select the wanted column first. A missing row
// and a null column both end as an empty text.
QString textoDaEmpresa(const char* sql, double codigo)
{
    auto consulta = novaConsulta(QString::fromLatin1(sql));
    consulta->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigo);
    return primeiroValor(*consulta).toString();
}
} // namespace

QString NomeEmpresaPorCodigo(double codigo)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    return textoDaEmpresa(kSqlRazaoSocial, codigo).toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        auto consulta = novaConsulta(QString::fromLatin1(kSqlLogotipo));
        consulta->Open();
        if (consulta->IsEmpty() || consulta->Fields(0).IsNull())
            return std::nullopt;
        QImage imagem;
        // No format is passed, so QImage recognises it from the bytes and returns false when it
        // cannot decode them.
        if (!imagem.loadFromData(consulta->Fields(0).AsBlob()))
            return std::nullopt;
        return imagem;
    } catch (...) {
        // A missing logo only leaves the report without it.
        return std::nullopt;
    }
}

QString RamoAtividadeEmpresa(double codigo)
{
    return textoDaEmpresa(kSqlRamoAtividade, codigo);
}
