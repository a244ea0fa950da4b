/*
 * Turns a document species into the text two banks use for it, with one table behind both public
 * functions. A species with no row gives a null QString, while a row with a blank column gives an
 * empty one that is not null; isEmpty() holds for both.
 */
#include "boleto/SiglasDocumento.h"

#include <QStringView>

namespace {

struct Especie
{
    TEspecieDocumento especie;
    QStringView banco104;
    QStringView banco347;
};

constexpr Especie kEspecies[] = {
    {edApoliceSeguro, u"AP", u""},
    {edCheque, u"CH", u""},
    {edDuplicataMercantil, u"DM", u"01"},
    {edDuplicataMercantialIndicacao, u"DMI", u"01"},
    {edDuplicataRural, u"DR", u""},
    {edDuplicataServico, u"DS", u"08"},
    {edDuplicataServicoIndicacao, u"DSI", u"08"},
    {edFatura, u"FAT", u""},
    {edLetraCambio, u"LC", u""},
    {edMensalidadeEscolar, u"ME", u""},
    {edNotaCreditoComercial, u"NCC", u""},
    {edNotaCreditoExportacao, u"NCE", u""},
    {edNotaCreditoIndustrial, u"NCI", u""},
    {edNotaCreditoRural, u"NCR", u""},
    {edNotaDebito, u"ND", u""},
    {edNotaPromissoria, u"NP", u""},
    {edNotaPromissoriaRural, u"NPR", u""},
    {edNotaSeguro, u"NS", u"03"},
    {edParcelaConsorcio, u"PC", u""},
    {edRecibo, u"RC", u"05"},
    {edTriplicataMercantil, u"TM", u""},
    {edTriplicataServico, u"TS", u""},
};

// The first match wins, and the pointer leads into the static table, so callers never free it.
const Especie* find(TEspecieDocumento especie)
{
    for (const Especie& e : kEspecies)
        if (e.especie == especie)
            return &e;
    return nullptr;
}

} // namespace

QString EspecieDocumento104(TEspecieDocumento especie)
{
    const Especie* e = find(especie);
    return e ? e->banco104.toString() : QString();
}

// Two species can share a text: edDuplicataServico and edDuplicataServicoIndicacao both give "08".
QString EspecieDocumento347(TEspecieDocumento especie)
{
    const Especie* e = find(especie);
    return e ? e->banco347.toString() : QString();
}
