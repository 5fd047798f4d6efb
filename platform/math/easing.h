#pragma once
// Easing functions for tweens: each maps progress t in [0, 1] to eased progress, starting at 0 and
// ending at 1. Back and elastic eases leave [0, 1] on the way; bounce stays inside it.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween uses when none is given.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t; t is clamped to [0, 1], so evaluate(e, 0) == 0 and evaluate(e, 1) == 1 exactly.
// An ease value outside the list is logged and treated as Linear.
float evaluate(Ease ease, float t);

}  // namespace engine
