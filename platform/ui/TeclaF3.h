// F3 in a field, the key that opens the field's search.
#pragma once

class QAction;
class QWidget;

/// An F3 shortcut of campo that fires only while campo has the focus; the caller connects what it does.
QAction* TeclaF3(QWidget* campo);
