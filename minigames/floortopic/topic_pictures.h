#pragma once
// The floor game's pictures, drawn in code: eight topics that differ in shape and colour at a glance (apple,
// sun, fish, tree, star, heart, house, moon) on light cards, the "?" card a cell shows before the pictures
// are dealt, and the marker over the player. Each is drawn once per run.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace Game1 {

inline constexpr int kTopicPictureSize = 128;  // pixels per side

struct TopicPicture {
    std::string Name;
    std::shared_ptr<engine::Texture> Texture;
};

// The eight topics, in their order of ID.
const std::vector<TopicPicture>& TopicPictures();
// The "?" card.
std::shared_ptr<engine::Texture> DefaultTopicPicture();
// A downward arrow with a ring: the marker over the player.
std::shared_ptr<engine::Texture> PlayerMarkerPicture();

}  // namespace Game1
