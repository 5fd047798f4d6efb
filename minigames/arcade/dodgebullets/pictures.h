#pragma once
// The pictures Dodge Bullets draws in code: the hand of the start hint.
#include <memory>

namespace engine {
class Texture;
}

std::shared_ptr<engine::Texture> DodgeBulletsHandPicture();
