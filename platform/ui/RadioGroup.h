// Plain radio group (TRadioGroup, TcxRadioGroup).
#pragma once

#include "platform/ui/RadioGroupBase.h"

class RadioGroup : public RadioGroupBase
{
    Q_OBJECT
public:
    using RadioGroupBase::RadioGroupBase;
};
