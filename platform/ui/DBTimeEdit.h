// Data-aware time edit: hours and minutes of a date-time field (the date part is kept).
#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QTimeEdit>

class DataSource;
class Field;

class DBTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit DBTimeEdit(QWidget* parent = nullptr);

    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }

private:
    void reload();
    void write();

    FieldDataLink m_link;
    bool m_loading = false;
};
