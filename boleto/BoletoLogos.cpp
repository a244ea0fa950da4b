/*
 * Draws a bank's mark as white text on a rounded coloured box and keeps each picture for the life
 * of the process. LogoBanco looks in its cache first and calls desenha only for a code of kMarcas
 * that it has not met yet. One mutex covers lookup, drawing and insertion, so concurrent callers
 * wait for each other.
 */
#include "boleto/BoletoLogos.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace {

struct Marca
{
    const char16_t* codigo;
    const char16_t* texto;
    QRgb cor;
};

// Short names in the bank's house colour; the code is printed in its own box beside the mark.
constexpr Marca kMarcas[] = {
    {u"021", u"BANESTES", 0xff1b4f8a},   {u"033", u"Santander", 0xffc8102e}, {u"094", u"Finaxis", 0xff23395d},
    {u"104", u"CAIXA", 0xff005ca9},      {u"212", u"Original", 0xff2e8b57},  {u"224", u"Fibra", 0xff4b3b8f},
    {u"246", u"ABC", 0xff0d3b66},        {u"329", u"QI", 0xff111111},        {u"341", u"Itaú", 0xff003399},
    {u"356", u"Real", 0xff00573f},       {u"399", u"HSBC", 0xffb0001e},      {u"457", u"UY3", 0xff222244},
    {u"604", u"Industrial", 0xff3a3a3a}, {u"643", u"Pine", 0xff1f5f3f},      {u"653", u"Voiter", 0xff5a2d82},
    {u"707", u"Daycoval", 0xff00205b},   {u"748", u"Sicredi", 0xff3a8a2a},   {u"756", u"Sicoob", 0xff00625f},
};

// Image pixels per layout pixel: the 136 x 30 mark becomes an image of 544 x 120.
constexpr int kEscala = 4;

QImage desenha(const Marca& m)
{
    QImage img(136 * kEscala, 30 * kEscala, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF caixa(2 * kEscala, 2 * kEscala, 132 * kEscala, 26 * kEscala);
    QPainterPath moldura;
    moldura.addRoundedRect(caixa, 5 * kEscala, 5 * kEscala);
    p.fillPath(moldura, QColor(m.cor));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // Starts at 68 px and drops 4 px a step until the text fits in 488 px (528 less 40) or the
    // size is down to 32 px, so a very long name can still end up wider than that.
    f.setPixelSize(17 * kEscala);
    const QString texto = QString::fromUtf16(m.texto);
    // Long names are narrowed to stay inside the box.
    while (f.pixelSize() > 8 * kEscala && QFontMetricsF(f).horizontalAdvance(texto) > caixa.width() - 10 * kEscala)
        f.setPixelSize(f.pixelSize() - kEscala);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(caixa, Qt::AlignCenter, texto);
    p.end();
    return img;
}

} // namespace

QImage LogoBanco(QStringView codigo)
{
    static QMutex trava;
    static QHash<QString, QImage> cache;
    const QMutexLocker guarda(&trava);
    const QString chave = codigo.toString();
    if (auto it = cache.constFind(chave); it != cache.constEnd())
        return *it;
    // A code without an entry leaves this picture null, and the null picture is cached like the
    // others, so the table is not searched again for it.
    QImage img;
    for (const Marca& m : kMarcas)
        if (codigo == QStringView(m.codigo))
            img = desenha(m);
    cache.insert(chave, img);
    return img;
}
