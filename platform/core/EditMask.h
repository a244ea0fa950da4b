// Formatting a bare value with the edit-mask syntax of the masked edit control
// ("!000\.000\.000\-00;0; ": mask; 0 = literals are not part of the value; blank character).
#pragma once

#include <QString>
#include <QStringView>
#include <QList>

/// Inserts the mask's literal characters among the characters of value. With "!" the value
/// fills the mask from the right (missing characters become blanks on the left), otherwise
/// from the left. A mask whose second field is not "0" says the value already holds its
/// literals; the value is then returned as it is. Digits are not checked, as the control's
/// own formatting does not check them.
QString FormatMaskText(QStringView mask, QStringView value);

/// A mask turned into what a line edit takes: Qt's input mask, which display positions are typed
/// (not literals), the blank character and whether the stored value keeps the literals.
struct EditMaskInput
{
    QString inputMask;
    QString positions;   // per displayed position: 'x' typed, 'l' literal
    QChar blank = u'_';
    bool saveLiterals = true;
};

/// Empty mask gives an empty input mask (any text). Only '0', '9', '!' and literals are read, as the
/// windows' masks use nothing else.
EditMaskInput ParseEditMask(QStringView mask);

/// The value to store from the text a masked edit shows: blanks dropped, literals kept only when the
/// mask says so. With nothing typed the value is empty even when literals are saved.
QString ValueFromMaskedText(const EditMaskInput& mask, QStringView shown);
