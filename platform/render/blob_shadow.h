#pragma once
// A soft round shadow on the ground under a figure or a small prop, so it stands on the floor instead of
// floating over it. Cheap: one see-through disc per caster, no shadow map.
//
// The disc is a child object ("Shadow") of the caster. Each frame after the animation it lies flat under
// `follow` (the caster itself when unset): on the ground height `groundHeight` when given, otherwise at the
// height of the caster's own object (a figure's root stands at its feet). It shrinks and fades as `follow`
// rises above the ground, and is gone `fadeHeight` metres up.
#include <memory>
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;
class Material;
class Transform;

class BlobShadow final : public Behaviour {
  public:
    float radius = 0.45f;               // metres, on the ground
    float opacity = 0.38f;              // darkness right under the caster
    float fadeHeight = 3.0f;            // metres above the ground where it has faded away
    float restHeight = 0.0f;            // `follow`'s height over the ground when standing (no fading there)
    std::optional<float> groundHeight;  // world height of the ground; unset: the caster's own height
    Ref<Transform> follow;              // whose position it lies under; empty: the caster

    void onCreate() override;
    void onLateUpdate() override;

  private:
    Ref<Transform> disc_;
    std::shared_ptr<Material> material_;
};

// Gives `caster` a blob shadow of `radius` metres (on the ground at `groundHeight` when given) and returns
// it.
BlobShadow* addBlobShadow(GameObject& caster, float radius, std::optional<float> groundHeight = {});

}  // namespace engine
