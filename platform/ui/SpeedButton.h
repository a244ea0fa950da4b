// Tool-bar button (TSpeedButton): a flat button with a caption such as "&Novo" (Alt+N presses it),
// a hint and a Tag. It takes no focus, so before its click it writes what the user typed in the
// focused data-aware control, as posting would have collected it.
#pragma once

#include <QToolButton>

class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    int Tag = 0;
    /// The glyph stands above the caption (the newer tool bars) instead of beside it.
    void setGlyphAbove(bool above);
    /// Presses the button as a user would (nothing happens while it is disabled or hidden).
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void commitPendingEdit();
};
