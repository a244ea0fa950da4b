// A lamp (TComLed): a small round light, on or off, that follows a connection state.
#pragma once

#include <QWidget>

class Lamp : public QWidget
{
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    bool Ligada() const { return m_ligada; }
    void setLigada(bool ligada);
    QSize sizeHint() const override { return {16, 16}; }

signals:
    /// The state changed (OnChange).
    void Change(bool ligada);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_ligada = false;
};
