/*
 * Copies a material by value, though the copy points at the same texture.
 */
#include "platform/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
