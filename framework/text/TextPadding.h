// Fitting texts into fixed-width fields of bank files and printed forms.
#pragma once

#include <QString>

// "Blank" is the space character alone: tabs and other white space are ordinary characters.
// The padding routines count the filler from the text as given but place the trimmed text,
// so a text with outer blanks comes out shorter than the width. A negative count means no filler.

/// (largura - length) blanks, then the trimmed text; never cuts.
QString AlinhaDireita(const QString& texto, int largura);
/// The first largura characters of the trimmed text when it is longer, else AlinhaDireita.
QString AlinhaDireitaCorta(const QString& texto, int largura);
/// The trimmed text, then (largura - length) blanks; never cuts.
QString AlinhaEsquerda(const QString& texto, int largura);
/// The first largura characters of the trimmed text when it is longer, else AlinhaEsquerda.
QString AlinhaEsquerdaCorta(const QString& texto, int largura);
/// (largura - length) / 2 blanks (toward zero), then the trimmed text; nothing on the right.
QString Centraliza(const QString& texto, int largura);
/// (largura - length) zeros, then the trimmed text; never cuts.
QString ZerosEsquerda(const QString& texto, int largura);

QString TrimTotal(const QString& texto);
QString TrimEsquerda(const QString& texto);
QString TrimDireita(const QString& texto);

/// Empty for a quantidade of 0 or less.
QString ReplicaCaracter(QChar caractere, int quantidade);
QString ReplicaTexto(const QString& texto, int quantidade);
QString Espacos(int quantidade);

/// "0" on the left up to largura; the text is neither trimmed nor cut, so an overlong
/// value keeps its length and the written-file check catches the record.
QString CompletaZeros(const QString& texto, int largura);
/// Blanks on the right up to largura; never trims or cuts.
QString CompletaEspacos(const QString& texto, int largura);

QString TrocaCaracter(const QString& texto, QChar de, QChar para);
/// Removes quantidade characters from posicao (1-based) on; a position outside the text
/// or a quantidade of 0 or less leaves it unchanged.
QString ApagaTrecho(const QString& texto, int posicao, int quantidade);
