// What the receivable-title detail reads of the goods-return wizard: whether the title being made comes
// from a return. The wizard itself lives with merchandise returns, above this folder, and derives from
// this; the detail makes its own, only created, whose flag reads false.
#pragma once

class AssistenteDevolucao
{
public:
    virtual ~AssistenteDevolucao() = default;
    /// The title is being made by a goods return.
    bool titulo_devolucao = false;
};
