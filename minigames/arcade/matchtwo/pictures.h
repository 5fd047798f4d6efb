#pragma once
// The pictures of the Match Two board, drawn in code: distinct shapes in distinct colours (circle, square,
// triangle, star, heart, diamond, cross, ring, hexagon, moon, arrow, bolt, clover, drop) on light cards, and
// the pattern on the back of the lids. Each is drawn once per run and shared by every board.
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

inline constexpr int kMatchTwoPictureCount = 14;

// The board's pictures, kMatchTwoPictureCount of them, each `kMatchTwoPictureSize` pixels square.
inline constexpr int kMatchTwoPictureSize = 128;
const std::vector<std::shared_ptr<engine::Texture>>& MatchTwoPictures();
// The top of a lid: a card back with a question mark.
std::shared_ptr<engine::Texture> MatchTwoLidPicture();
// A white pill `aspect` times as wide as it is high, for the labels' backgrounds (tinted by the image).
std::shared_ptr<engine::Texture> MatchTwoPanelPicture(float aspect);
