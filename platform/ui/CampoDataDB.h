// The data-bound date edit that the settlement and receipt dialogs lay out beside their edits: one maker,
// so every one of them is as wide and bound the same way.
#pragma once

class DataSource;
class DBDateEdit;

/// A date edit of field campo of ds, largura pixels wide.
DBDateEdit* novoDBDateEdit(DataSource* ds, const char* campo, int largura = 100);
