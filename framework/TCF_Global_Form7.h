// Root of the third generation of windows: the top tool bar, Enter acting as Tab, and the routines
// that mark a dataset's key and updatable fields.
#pragma once

#include "framework/Form.h"

#include <QStringList>

class DataSet;
class EnterAsTab;
class Panel;
class QFrame;
class ToolBar;

class TCF_Global_Form7 : public Form
{
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);

    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    Panel* Panel_Separator_1 = nullptr;
    QWidget* Template_Separator1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

    /// Gives each named field exactly Flags (ProviderFlag values) and clears its Required, in list
    /// order; a name the dataset lacks raises its field-not-found error (fields before it keep the change).
    static void SetFlagField(DataSet& dataSet, const QStringList& FieldNames, unsigned Flags);
    /// Fields named in KeyNames (exact case) get exactly pfInUpdate, pfInWhere and pfInKey; every
    /// other field loses pfInWhere and keeps its other flags.
    static void SetFlagKey(DataSet& dataSet, const QStringList& KeyNames);

protected:
    /// Enter moves to the next control; in a data grid to the next column. A memo gets no new line.
    EnterAsTab* KeyPreview = nullptr;

private:
    void CreateControls();
};
