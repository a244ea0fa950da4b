// The search bar of the filtered search dialogs: a column, an operator and a case option chosen for
// the typed text. The caller's statement runs inside the statement frame; the bar's filter and the
// title-click order replace the lines after the frame's markers.
#pragma once

#include "framework/search/SearchDialog.h"
#include "framework/search/SearchFilter.h"

#include <QVariantMap>

class QComboBox;
class QGridLayout;
class QRadioButton;

class ColumnSearchDialog : public SearchDialog
{
    Q_OBJECT
public:
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QAction* Localizar1 = nullptr;

    SearchCase searchCase() const;

protected:
    ColumnSearchDialog(QSize clientSize, const QStringList& operators, QWidget* parent = nullptr);

    /// Closes the query and writes the frame around sql with no filter; params are the values of the
    /// statement's own parameters.
    void writeFrame(const QStringList& frameLines, const QVariantMap& params);
    /// Rewrites the filter line from the search bar: the text typed is bound to a parameter whose
    /// name none of the statement's parameters uses.
    void writeFilter();
    /// Fills ComboBox1 with the query's column names.
    void listColumns();
    /// Selects entry index (0-based) of box when it exists.
    static void selectEntry(QComboBox* box, int index);
    /// The order line replaced by the clicked column (always ascending), and the query reopened.
    void orderByTitle(const QString& fieldName);

    QGridLayout* m_bar = nullptr;
};
