/*
 * Computes each cell's place from its child index, on creation and again every late update,
 * overwriting the cell's anchors, pivot, size and position.
 */
#include "shell/menu/card_grid.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"

void CardGrid::Arrange() {
    const int columns = std::max(1, Columns);
    engine::Transform* grid = transform();
    const float rowWidth =
        static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * Spacing.x;
    for (int i = 0; i < grid->childCount(); ++i) {
        engine::RectTransform* cell = engine::RectTransform::of(*grid->child(i)->gameObject());
        if (!cell) continue;
        const int row = i / columns, col = i % columns;
        cell->anchorMin = cell->anchorMax = cell->pivot = {0.5f, 1.0f};
        cell->sizeDelta = CellSize;
        // Offsets run from the parent's top centre: with the defaults a row is 1038 wide, columns
        // sit at -354, 0 and 354, and row 1 at -478.
        cell->anchoredPosition = {
            -rowWidth / 2 + CellSize.x / 2 + static_cast<float>(col) * (CellSize.x + Spacing.x),
            -static_cast<float>(row) * (CellSize.y + Spacing.y)};
    }
}
