// Single-line number edit. Focused, it shows the plain number ("1234,50") and lets only a well-formed
// number be typed; unfocused, it paints the value with thousands separators ("1.234,50"). Leaving
// it checks an optional range and keeps the focus when the value is outside.
#pragma once

#include "platform/ui/CustomEdit.h"

#include <functional>

class TNumEdit : public CustomEdit
{
    Q_OBJECT
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    explicit TNumEdit(QWidget* parent = nullptr);

    /// Read from the text on every call; the text is the only store of the value.
    double Value() const { return LeValor(); }
    void setValue(double value) { AtribuiValor(value); }
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals) { AtribuiDecimais(decimals); }
    TAlignment Alignment() const { return m_alignment; }
    bool ShowSeparator() const { return m_showSeparator; }
    /// Both 0: no range.
    double MinValue = 0;
    double MaxValue = 0;
    /// Runs when the value is outside the range on leaving; without it the control beeps.
    std::function<void(TNumEdit& Sender)> OnOutOfRange;

    double LeValor() const;
    /// Writes the value in fixed notation with Decimals places and no thousands separator.
    void AtribuiValor(double value);
    void AtribuiDecimais(int decimals);
    void AtribuiAlinhamento(TAlignment alignment);
    void AtribuiSeparador(bool show);

    /// The digits and the first decimal separator of text as a number, negative when text starts with "-".
    static double TextoParaValor(const QString& text);
    /// True without a range or with the value inside it; otherwise reports, selects the text and takes
    /// the focus back.
    bool ValidaFaixa();
    /// The text painted while the control has no focus.
    QString TextoExibido() const;
    /// The process-wide decimal separator.
    static QChar DecimalSeparator() { return QLatin1Char(','); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// The key as the control treats it; a null QChar when it is refused.
    QChar FiltraTecla(QChar key) const;
    void TrocaSinal();
    /// False when the separator key is to be discarded.
    bool TrataSeparadorDecimal();
    /// False when the digit is refused.
    bool LimitaDecimais();
    bool wholeTextSelected() const;
    QString fixedText(double value) const;

    int m_decimals = 2;
    TAlignment m_alignment = taRightJustify;
    bool m_showSeparator = true;
    bool m_selectOnClick = false;
};
