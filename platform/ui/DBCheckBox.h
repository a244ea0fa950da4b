// Data-aware check box (TDBCheckBox, TcxDBCheckBox): checked when the field holds ValueChecked; a
// click writes ValueChecked or ValueUnchecked at once (boolean fields take true and false).
#pragma once

#include "platform/ui/FieldDataLink.h"

#include <QCheckBox>

class DataSource;
class Field;

class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr) : DBCheckBox(QString(), parent) {}
    explicit DBCheckBox(const QString& caption, QWidget* parent = nullptr);

    ::DataSource* DataSource() const { return m_link.DataSource(); }
    void setDataSource(::DataSource* source) { m_link.setDataSource(source); }
    QString DataField() const { return m_link.DataField(); }
    void setDataField(const QString& name) { m_link.setDataField(name); }
    Field* field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }

    /// Compared without case; several accepted texts may be given separated by ';' (the first is written).
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");
    /// The control's own read-only flag: clicks change nothing.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    /// Shows the field again (after changing ValueChecked or ValueUnchecked).
    void reload();

protected:
    void nextCheckState() override;

private:
    FieldDataLink m_link;
    bool m_readOnly = false;
};
