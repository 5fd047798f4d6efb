#include "shell/flow/singleton.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace shell {

void RetireDuplicate(engine::Behaviour& newcomer, std::string_view className) {
    engine::log::debug(std::string(className) + ": an instance already lives; the copy on '" +
                       newcomer.name() + "' removes itself");
    newcomer.setEnabled(false);
    engine::Ref<engine::GameObject> object = newcomer.gameObject();
    newcomer.invoke("RetireDuplicate", 0.0f, [object] {
        if (object) engine::destroy(object.get());
    });
}

void KeepRootAlive(engine::Behaviour& member) {
    engine::Transform* root = member.transform()->root();
    if (root && root->gameObject()) engine::Engine::current().scenes().keepAlive(*root->gameObject());
}

}  // namespace shell
