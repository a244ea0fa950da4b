#include "boleto/TkqPessoa.h"

void TkqPessoa::Assign(const TkqPessoa& APessoa)
{
    TipoInscricao = APessoa.TipoInscricao;
    NumeroCPFCGC = APessoa.NumeroCPFCGC;
    Nome = APessoa.Nome;
    EnderecoCedente = APessoa.EnderecoCedente;
    RazaoSocial = APessoa.RazaoSocial;
    m_endereco.copia(APessoa.m_endereco);
    m_contaBancaria.copia(APessoa.m_contaBancaria);
}
