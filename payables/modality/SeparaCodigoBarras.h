// Takes a boleto's bar code or typable line apart by a bar-code type's field map: which positions go to
// which modality column. A column named by several map rows takes the pieces one after the other.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

struct CampoMapaCodBar
{
    QString nome;    // modality column
    int posicao = 1; // first position, from 1
    int tamanho = 0;
    /// The column holds a floating-point number: a later piece is appended to its value written "0.##".
    bool real = false;
};

/// The map rows in processing order.
struct MapaCodBar
{
    explicit MapaCodBar(std::vector<CampoMapaCodBar> campos);
    std::vector<CampoMapaCodBar> campos;
    /// The distinct columns, in order of their first row.
    std::vector<QString> colunas;
    /// The last position any row reaches.
    int posicaoMaxima = 0;
    /// Per row, the index of its column in colunas.
    std::vector<int> indiceColuna;
};

struct SeparacaoCodBar
{
    /// One value per column of the map (null when cleared and not reached), in the order of colunas.
    std::vector<QVariant> valores;
    /// The text is shorter than the map needs: nothing is to be written.
    bool curto = false;
    /// A piece that should be an amount is not a number: the columns from that row on stay cleared.
    QString erro;
};

/// VALOR_DOCUMENTO takes its first piece as a number divided by 100.
SeparacaoCodBar SeparaCodigoBarras(QStringView texto, const MapaCodBar& mapa);
