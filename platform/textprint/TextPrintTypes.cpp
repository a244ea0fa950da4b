/*
 * Works out character density from the page's pitch and lets a text's styles override it.
 */
#include "platform/textprint/TextPrintTypes.h"

double charactersPerInch(Pitch pitch)
{
    return pitch == Pitch::S17cpp ? 120.0 / 7.0 : static_cast<double>(pitch);
}

double charactersPerInch(Pitch defaultPitch, TextStyles styles)
{
    // When several condensed styles are set together, the densest one wins.
    double cpi = charactersPerInch(defaultPitch);
    if (styles & TextStyle::comp20)
        cpi = 20;
    else if (styles & TextStyle::comp17)
        cpi = charactersPerInch(Pitch::S17cpp);
    else if (styles & TextStyle::comp12)
        cpi = 12;
    // Halving comes last, whatever set the density: comp20 with expandido gives 10.
    return styles & TextStyle::expandido ? cpi / 2 : cpi;
}
