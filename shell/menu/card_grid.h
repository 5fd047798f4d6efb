#pragma once
// Lays the menu cards out in rows by their sibling order, so an entry moved by the remote menu order shows
// at its new place at once.
#include "platform/core/behaviour.h"
#include "platform/math/types.h"

class CardGrid : public engine::Behaviour {
  public:
    int Columns = 3;
    engine::Vec2 CellSize{330, 450};
    engine::Vec2 Spacing{24, 28};

    // Places every child (in sibling order) in its cell, filling rows from the top left.
    void Arrange();

    void onCreate() override { Arrange(); }
    void onLateUpdate() override { Arrange(); }
};
