// The liquidation's list of advance credits shows one credit through the credit identification
// windows; this sets that viewer (liquidation cannot reach this subsystem, which builds on it).
#pragma once

/// Sets the liquidation's viewer of one advance credit: the register, never shown, lists that credit
/// alone and its identification window shows it read-only; both are released afterwards.
void RegistraVisualizadorAdiantamento();
