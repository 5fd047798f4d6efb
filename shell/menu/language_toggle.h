#pragma once
// The menu's language control: each tap switches between Chinese and English and keeps the choice.
#include "platform/core/behaviour.h"

class LanguageToggle : public engine::Behaviour {
  public:
    void OnClickToggle();
};
