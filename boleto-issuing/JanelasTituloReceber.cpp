/*
 * Keeps one plain pointer, null at start; replacing it deletes nothing.
 */
#include "boleto-issuing/JanelasTituloReceber.h"

namespace {
JanelasTituloReceber* g_janelas = nullptr;
}

JanelasTituloReceber* janelasTituloReceber()
{
    return g_janelas;
}

void setJanelasTituloReceber(JanelasTituloReceber* janelas)
{
    g_janelas = janelas;
}
