#pragma once
// The pictures of the four skills, drawn in code: a clock (add time), a lightning bolt (speed boost), a
// shield, and a faded figure (invisibility). Index = skill index.
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace Game2 {

std::vector<std::shared_ptr<engine::Texture>> SkillIcons();

}  // namespace Game2
