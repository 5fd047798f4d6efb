#include "shell/flow/singleton.h"

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/sequence.h"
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

namespace {

void MoveRootToKeptAlive(engine::Transform& member) {
    engine::Transform* root = member.root();
    if (root && root->gameObject()) engine::Engine::current().scenes().keepAlive(*root->gameObject());
}

engine::Sequence MoveRootAtEndOfFrame(engine::Ref<engine::Transform> member) {
    co_await engine::EndOfFrame();
    if (member) MoveRootToKeptAlive(*member);
}

}  // namespace

void KeepRootAlive(engine::Behaviour& member) {
    // Moved at the end of this frame: taking an object out of its scene while the scene is still switching
    // its objects on (a creation hook) would make it skip the next one.
    if (member.gameObject()->activeInHierarchy())
        member.startSequence(MoveRootAtEndOfFrame(member.transform()));
    else
        MoveRootToKeptAlive(*member.transform());
}

}  // namespace shell
