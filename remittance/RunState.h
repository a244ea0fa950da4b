// The state of the remittance run in progress, shared by every generator and the written-file check.
// It exists once, so one run at a time.
#pragma once

#include <QString>

struct RunState
{
    /// Path of the remittance file being written and then checked.
    QString ArquivoRemessa;
    /// Detail records written in the current file.
    double QtdeDetalhes = 0;
    /// 0 while nothing failed; 1 after the log stopped the run or the check rejected the file.
    int ErroRemessa = 0;
    bool emAndamento = false;
};

RunState& runState();
