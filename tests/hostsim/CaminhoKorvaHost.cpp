/*
 * Gives tests the korva-host path fixed at build time, read as UTF-8.
 */
#include "tests/hostsim/CaminhoKorvaHost.h"

QString caminhoKorvaHost()
{
    return QString::fromUtf8(KORVA_HOST_PATH);
}
