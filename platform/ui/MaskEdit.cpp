#include "platform/ui/MaskEdit.h"

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskEdit::setEditMask(const QString& mask)
{
    m_mask = mask;
    m_posicoes.clear();
    if (mask.isEmpty()) {
        setInputMask(QString());
        m_salvaLiterais = true;
        return;
    }
    const QStringList partes = mask.split(QLatin1Char(';'));
    m_salvaLiterais = partes.size() < 2 || partes[1] != QLatin1String("0");
    m_branco = partes.size() >= 3 && !partes[2].isEmpty() ? partes[2].at(0) : QLatin1Char('_');
    QString qt;
    for (const QChar c : partes[0]) {
        // Digits are the other way round in Qt: '9' required, '0' optional.
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('0')) {
            qt += QLatin1Char('9');
            m_posicoes += QLatin1Char('x');
        } else if (c == QLatin1Char('9')) {
            qt += QLatin1Char('0');
            m_posicoes += QLatin1Char('x');
        } else {
            qt += QLatin1Char('\\');
            qt += c;
            m_posicoes += QLatin1Char('l');
        }
    }
    setInputMask(qt + QLatin1Char(';') + m_branco);
}

QString MaskEdit::Text() const
{
    if (m_mask.isEmpty())
        return text();
    const QString mostrado = displayText();
    QString valor;
    for (qsizetype i = 0; i < mostrado.size() && i < m_posicoes.size(); ++i) {
        const QChar c = mostrado.at(i);
        if (m_posicoes.at(i) == QLatin1Char('l')) {
            if (m_salvaLiterais)
                valor += c;
        } else if (c != m_branco && c != QLatin1Char(' ')) {
            valor += c;
        }
    }
    return valor;
}
