/*
 * Builds a print job in memory: Abrir starts it, ImpF fills the last page, Novapagina adds one,
 * and Fechar hands the job over. Page settings stay in the component's public fields until
 * documento copies them in, so changes made up to Fechar still count.
 */
#include "platform/textprint/TRDprint.h"

#include "platform/core/Errors.h"

void TRDprint::Abrir()
{
    m_doc = TextDocument();
    m_doc.pages.emplace_back();
    m_open = true;
}

void TRDprint::Imp(int linha, int coluna, const QString& texto)
{
    ImpF(linha, coluna, texto, {});
}

void TRDprint::ImpF(int linha, int coluna, const QString& texto, TextStyles estilos)
{
    if (!m_open)
        throw KorvaError(QStringLiteral("Impressão não iniciada."));
    if (linha < 1 || coluna < 1)
        throw KorvaError(QStringLiteral("Posição de impressão inválida: linha %1, coluna %2.").arg(linha).arg(coluna));
    m_doc.pages.back().segments.push_back({.linha = linha, .coluna = coluna, .texto = texto, .estilos = estilos});
}

void TRDprint::Novapagina()
{
    if (!m_open)
        throw KorvaError(QStringLiteral("Impressão não iniciada."));
    m_doc.pages.emplace_back();
}

bool TRDprint::Setup()
{
    return OnSetup ? OnSetup(*this) : true;
}

void TRDprint::Fechar()
{
    if (!m_open)
        return;
    // Closed before Destino runs, so an exception there leaves no open job; the pages stay
    // available through documento.
    m_open = false;
    if (Destino)
        Destino(documento());
}

TextDocument TRDprint::documento() const
{
    TextDocument doc = m_doc;
    doc.titulo = Titulo;
    doc.linhas = TamanhoQteLinhas;
    doc.colunas = TamanhoQteColunas;
    doc.lpp = TamanhoQteLPP;
    doc.pitch = FonteTamanhoPadrao;
    return doc;
}
