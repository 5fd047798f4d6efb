#pragma once
// Memorize's own interface: the wave label ("<color=green>1</color>/3": waves repeated, in green, of the
// level's waves), the row of progress marks (one per lamp of the sequence, filled in the lamps' colours as
// the player repeats them) and the message label ("remember" while a sequence is drawn and flashed, "your
// turn" when the player's turn begins).
//
// The marks are laid out in a centred row under their parent; marks missing for a longer sequence are
// copies of the first one. A label, mark, colour or text missing from the scene is logged and skipped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/ui_item.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace engine {
class GameObject;
class Text;
class Texture;
}  // namespace engine

class Memorize_UI : public engine::Behaviour {
  public:
    static constexpr int kEmptyMark = 0;  // index of the empty mark's colour in Colors

    engine::Ref<engine::Text> WaveInfo;                          // the wave count
    std::vector<engine::Ref<Memorize_UI_Item>> MemorizeUIItems;  // the marks; the first is the template
    std::vector<engine::Color> Colors;                           // 0: empty mark; 1 to 3: the lamp colours
    // The sign of lamp number `val` shown over its marks (null: none); unset, the marks show colour only.
    std::function<std::shared_ptr<engine::Texture>(int val)> LampSign;
    engine::Ref<engine::Text> Message;             // the message label
    engine::Ref<engine::GameObject> MessagePanel;  // optional backdrop shown with the message
    std::vector<std::string> Messages;  // 0: while a sequence is drawn and flashed; 1: the player's turn
    float MarkSpacing = 120;            // canvas units from one mark's centre to the next
    float MarkRowWidth = 1000;          // a longer row is shrunk to fit this width

    // A new level: the wave label at 0 of `wave`, `lights` marks (copies of the first added as needed) all
    // empty and laid out in a row, the message hidden. Marks beyond `lights` are left as they are.
    void Init(int wave, int lights);
    // The wave label: `curWave` (in green) of `wave`.
    void SetCurrentWave(int curWave, int wave);
    // Mark `index` takes Colors[val] and the lamp's sign.
    void SetMemorizeUIItem(int index, int val);
    // Shows or hides the message, with the text Messages[textIndex].
    void SetMessage(bool active, int textIndex);

    // What the wave label shows: "<color=green>" curWave "</color>/" wave.
    static std::string WaveText(int curWave, int wave);
    // The colour of lamp number `val` (0: empty), or white with a log line when Colors lacks it.
    engine::Color ColorOf(int val) const;

  private:
    // Adds copies of the first mark until there are `count`; false (logged) when it cannot.
    bool EnsureMarks(int count);
    void LayOutMarks(int count);
};
