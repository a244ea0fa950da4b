// The dot-matrix text printing component: a job of pages of lines and columns, filled with
// Imp/ImpF, handed to its destination (file, raw printer, Windows-style printer, preview) at Fechar.
#pragma once

#include "platform/textprint/TextDocument.h"

#include <functional>

class TRDprint
{
public:
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    LinesPerInch TamanhoQteLPP = LinesPerInch::Seis;
    Pitch FonteTamanhoPadrao = Pitch::S10cpp;
    QString Titulo;

    /// The print dialog: returns whether the user confirmed. Without one Setup confirms.
    std::function<bool(TRDprint&)> OnSetup;
    /// Receives the finished job at Fechar. Without one the job is only kept (documento()).
    std::function<void(const TextDocument&)> Destino;

    /// Begins a job with an empty first page, dropping any job still open.
    void Abrir();
    /// Text at a line and column (1-based) in the default font. Raises KorvaError when no job
    /// is open or the position is before line 1 or column 1.
    void Imp(int linha, int coluna, const QString& texto);
    /// The same in the given styles (negrito, comp12, comp17, comp20, ...).
    void ImpF(int linha, int coluna, const QString& texto, TextStyles estilos);
    void Novapagina();
    bool Setup();
    /// Ends the job and hands it to Destino.
    void Fechar();

    bool Aberto() const { return m_open; }
    /// 1-based page being filled; 0 when no job was opened.
    int PaginaAtual() const { return static_cast<int>(m_doc.pages.size()); }
    /// The open job, or the last one closed, with the current page settings.
    TextDocument documento() const;

private:
    TextDocument m_doc;
    bool m_open = false;
};
