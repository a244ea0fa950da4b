// Data-aware label (TDBText): shows its field's display text and follows the dataset; never edits.
#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QLabel>

class DataSource;
class Field;

class DBText : public QLabel
{
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }

private:
    void reload();

    FieldDataLink m_link;
};
