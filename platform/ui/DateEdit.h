// Plain date edit (TcxDateEdit): "dd/MM/yyyy", empty for no date; eight digits typed become a date.
#pragma once

#include "platform/ui/CustomEdit.h"

#include <QDate>

class DateEdit : public CustomEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// The date typed; a null QDate when the text is empty or not a date.
    QDate Date() const;
    void setDate(const QDate& date);
    /// The text holds a date or nothing.
    bool hasValidText() const;

    /// "15032024" becomes "15/03/2024"; other texts come back trimmed.
    static QString normalizeDateText(const QString& text);

signals:
    void dateChanged(const QDate& date);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
