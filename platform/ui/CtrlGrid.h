// A control grid (TDBCtrlGrid) of label-and-edit rows, one per row of its dataset, five rows high: the
// label shows one field, the edit writes another field of that row.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class DataSource;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

class CtrlGrid : public QWidget
{
    Q_OBJECT
public:
    explicit CtrlGrid(QWidget* parent = nullptr);

    static constexpr int kLinhas = 5;

    void setDataSource(DataSource* source);
    void setFields(const QString& campoRotulo, const QString& campoValor);
    /// The rows shown: (label, value) of every dataset row, in order.
    int RowCount() const { return int(m_valores.size()); }
    QLineEdit* Editor(int linha) const { return m_valores.at(size_t(linha)); }
    QLabel* Rotulo(int linha) const { return m_rotulos.at(size_t(linha)); }

signals:
    /// An edit was left after the user changed its row's value.
    void ValorEditado(int linha);

private:
    void recarrega();
    void grava(int linha);

    QPointer<DataSource> m_fonte;
    QString m_rotulo;
    QString m_valor;
    QScrollArea* m_area = nullptr;
    QWidget* m_linhas = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::vector<QLabel*> m_rotulos;
    std::vector<QLineEdit*> m_valores;
    bool m_recarregando = false;
};
