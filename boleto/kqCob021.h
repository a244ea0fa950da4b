// The ASBACE key digits of bank 021 (the free field's closing pair).
#pragma once

#include <QString>
#include <QStringView>

/// Weights 2, 1 from the right, a product above 9 counts as product - 9; 10 - sum mod 10, 0 for 10.
int DigitoMod10Asbace(QStringView s);
/// The modulo-11 digit (weights up to 7) of s + d1. A remainder of 1 raises d1 by one (10 becomes
/// 0) and computes again, so d1 may come back changed.
int SegundoDigitoAsbace(QStringView s, int& d1);
/// d1 followed by d2, two digits.
QString DuploDigitoAsbace(QStringView s);
