// What every data-aware control offers: its link to the field, and writing what the user typed
// but has not yet left (the datasets have no hook that collects pending text before a Post).
#pragma once

class FieldDataLink;
class QWidget;

class DataAwareControl
{
public:
    virtual FieldDataLink& dataLink() = 0;
    /// Writes pending typed text to the field; raises what the field raises (invalid value, validation).
    virtual void UpdateRecord() = 0;

    /// Writes the pending text of the focused data-aware control of window, as leaving it would.
    /// Call it before posting from a handler that the user reached without leaving the control
    /// (speed buttons do it themselves; menu shortcuts do not). Raises what UpdateRecord raises.
    static void commitFocused(QWidget* window);

protected:
    ~DataAwareControl() = default;
};
