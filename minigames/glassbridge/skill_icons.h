#pragma once
// The skill icons, drawn in code, by skill index: a clock (time bonus), a drone, a scan of the path, a
// teleport portal. Made once and shared.
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace Game10 {

std::vector<std::shared_ptr<engine::Texture>> SkillIcons();

}  // namespace Game10
