// Formatting a bare value with the edit-mask syntax of the masked edit control
// ("!000\.000\.000\-00;0; ": mask; 0 = literals are not part of the value; blank character).
#pragma once

#include <QString>
#include <QStringView>

/// Inserts the mask's literal characters among the characters of value. With "!" the value
/// fills the mask from the right (missing characters become blanks on the left), otherwise
/// from the left. A mask whose second field is not "0" says the value already holds its
/// literals; the value is then returned as it is. Digits are not checked, as the control's
/// own formatting does not check them.
QString FormatMaskText(QStringView mask, QStringView value);
