// The number edit for keys, codes and numbers that are no amounts: whole, shown as typed ("9661",
// never "9.661"). One maker for every window that asks for one.
#pragma once

class TNumEdit;

/// A whole-number edit without thousands separators, largura pixels wide.
TNumEdit* novoCampoCodigo(int largura);
