#pragma once
// One GL texture the interface's small pictures (text, panels, icons) are packed into, so a screen of
// labels draws in a few runs instead of one draw per picture. Each picture sits with a one-pixel border
// copied from its edge, so smooth sampling at its edges reads what clamping would. Pictures are packed in
// rows as they are first drawn and again when their pixels change; when the atlas is full the ones that
// do not fit draw on their own and the atlas starts afresh at the next frame. Needs a current context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/types.h"
#include "platform/render/texture.h"

namespace engine {

class GlUiAtlas {
  public:
    static constexpr int kSize = 1024;  // pixels a side

    GlUiAtlas() = default;
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;
    ~GlUiAtlas();

    // Call once a frame before place(): drops the pictures that are gone, starts afresh when it filled up.
    void beginFrame();
    // Where `texture` sits in the atlas, as texture coordinates: uv' = uv * xy + zw. False when it is not
    // packed (see uiSharesAtlas) or there is no room left this frame.
    bool place(const std::shared_ptr<Texture>& texture, Vec4& uvTransform);
    unsigned int texture() const { return id_; }

  private:
    struct Slot {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        int x = 0, y = 0, width = 0, height = 0;  // the picture, inside its border
    };
    bool allocate(int width, int height, int& x, int& y);
    void upload(const Texture& texture, const Slot& slot);

    unsigned int id_ = 0;
    std::unordered_map<const Texture*, Slot> slots_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine
