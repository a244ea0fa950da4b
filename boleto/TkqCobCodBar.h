// The 44-digit collection bar code of a boleto, its typable line and its picture.
#pragma once

#include <QImage>
#include <QString>

class TkqCobCodBar
{
public:
    TkqCobCodBar() = default;
    explicit TkqCobCodBar(QString codigo) : Codigo(std::move(codigo)) {}

    QString Codigo;

    /// "BBBMC.CCCCD CCCCC.CCCCCD CCCCC.CCCCCD G FFFFVVVVVVVVVV" (54 characters), built from
    /// Codigo on each read. Throws ConversionError when a position it reads is not a digit.
    QString LinhaDigitavel() const;
    /// The interleaved 2 of 5 elements of Codigo (1 wide, 0 narrow) with start and stop
    /// patterns; "Erro" when Codigo holds a non-digit. An odd count gets a leading 0.
    QString PadraoBarras() const;
    static QString PadraoBarras(QStringView codigo);
    /// A new picture, 50 pixels high: narrow elements 1 pixel, wide 3, bars black from the
    /// left. For an invalid code the picture shows the text "Erro" instead.
    QImage Imagem() const;
};
