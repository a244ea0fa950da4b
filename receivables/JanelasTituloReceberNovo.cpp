#include "receivables/JanelasTituloReceberNovo.h"

#include "framework/RegistroJanelas.h"

void RegistraJanelasTituloReceberNovo()
{
}
