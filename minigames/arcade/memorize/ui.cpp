/*
 * Turns the state of a round into labels and a row of marks. Init sets up a level: it resets the
 * wave label, makes sure enough marks exist, spaces them, empties them and hides the message.
 * After that the row grows no further, so later calls only recolour marks that exist and change
 * the two labels.
 */
#include "minigames/arcade/memorize/ui.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

std::string Memorize_UI::WaveText(int curWave, int wave) {
    return "<color=green>" + std::to_string(curWave) + "</color>/" + std::to_string(wave);
}

void Memorize_UI::Init(int wave, int lights) {
    SetCurrentWave(0, wave);
    // The row is laid out only when all `lights` marks exist, because LayOutMarks indexes the
    // vector without checking its size.
    if (EnsureMarks(lights)) LayOutMarks(lights);
    // The size test matters when copying failed: the marks that do exist are still emptied.
    for (int i = 0; i < lights && i < static_cast<int>(MemorizeUIItems.size()); ++i)
        SetMemorizeUIItem(i, kEmptyMark);
    SetMessage(false, 0);
}

void Memorize_UI::SetCurrentWave(int curWave, int wave) {
    if (WaveInfo) WaveInfo->text = WaveText(curWave, wave);
}

void Memorize_UI::SetMemorizeUIItem(int index, int val) {
    if (index < 0 || index >= static_cast<int>(MemorizeUIItems.size()) || !MemorizeUIItems[index]) {
        engine::log::warn("Memorize_UI: there is no mark " + std::to_string(index) + " to colour");
        return;
    }
    MemorizeUIItems[static_cast<size_t>(index)]->SetColor(ColorOf(val));
    MemorizeUIItems[static_cast<size_t>(index)]->SetSign(LampSign ? LampSign(val) : nullptr);
}

// The text is looked up even when hiding, so an index outside Messages logs a warning either way,
// yet the label and panel still follow `active`.
void Memorize_UI::SetMessage(bool active, int textIndex) {
    if (Message) {
        if (textIndex >= 0 && textIndex < static_cast<int>(Messages.size())) {
            Message->text = Messages[static_cast<size_t>(textIndex)];
        } else {
            engine::log::warn("Memorize_UI: there is no message " + std::to_string(textIndex) +
                              "; the label keeps its text");
        }
        Message->gameObject()->setActive(active);
    }
    if (MessagePanel) MessagePanel->setActive(active);
}

engine::Color Memorize_UI::ColorOf(int val) const {
    if (val >= 0 && val < static_cast<int>(Colors.size())) return Colors[static_cast<size_t>(val)];
    engine::log::warn("Memorize_UI: no colour for lamp " + std::to_string(val) + "; the mark shows white");
    return engine::Color::white();
}

bool Memorize_UI::EnsureMarks(int count) {
    if (static_cast<int>(MemorizeUIItems.size()) >= count) return true;
    if (MemorizeUIItems.empty() || !MemorizeUIItems.front()) {
        engine::log::error("Memorize_UI: the scene has no first mark to copy; the progress row stays empty");
        return false;
    }
    engine::GameObject& first = *MemorizeUIItems.front()->gameObject();
    while (static_cast<int>(MemorizeUIItems.size()) < count) {
        engine::GameObject* copy = engine::instantiate(first, first.transform()->parent());
        Memorize_UI_Item* mark = copy ? copy->getComponent<Memorize_UI_Item>() : nullptr;
        if (!mark) {
            engine::log::error("Memorize_UI: the first mark cannot be copied; the row stops at " +
                               std::to_string(MemorizeUIItems.size()) + " marks");
            return false;
        }
        // The size is read before the new mark is added, so the first copy is numbered 1.
        copy->setName(first.name() + " (" + std::to_string(MemorizeUIItems.size()) + ")");
        MemorizeUIItems.emplace_back(mark);
    }
    return true;
}

void Memorize_UI::LayOutMarks(int count) {
    if (count <= 0) return;
    // With the default sizes, 3 marks keep the spacing of 120 and sit at x = -120, 0 and 120. For
    // 10 marks the spacing drops to 1000 / 10 = 100, the scale to about 0.83, and the row runs
    // from -450 to 450.
    const float spacing = std::min(MarkSpacing, MarkRowWidth / static_cast<float>(count));
    // A MarkSpacing of zero must not be divided by; the marks then keep full scale.
    const float scale = MarkSpacing > 0 ? spacing / MarkSpacing : 1.0f;
    for (int i = 0; i < count; ++i) {
        Memorize_UI_Item* mark = MemorizeUIItems[static_cast<size_t>(i)].get();
        engine::RectTransform* rect = mark ? engine::RectTransform::of(*mark->gameObject()) : nullptr;
        if (!rect) continue;
        rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        mark->transform()->setLocalScale({scale, scale, 1});
    }
}
