/*
 * Runs a Bullet simulation for the scene and keeps it in step with the transforms of the objects.
 * Registered components are turned into Body records of three kinds: one per rigidbody, holding
 * its solid colliders as parts, one per trigger under a rigidbody, and one per collider that has
 * no rigidbody. Component changes mostly just mark structureDirty or needsRebuild, and the marks
 * are worked off by prepare at the next step or ray cast. A step then copies poses in, makes
 * waiting joints, simulates, writes poses back and reports contacts, in that order. Components and
 * records point at one another, so whatever frees a record must first clear the pointer held by
 * its component.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/bullet.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_reporter.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_builder.h"
#include "platform/physics/world_impl.h"
#include "platform/physics/world_taps.h"

namespace engine {

using physics_detail::Body;
using physics_detail::fromBt;
using physics_detail::JointRecord;
using physics_detail::Part;
using physics_detail::toBt;

namespace {

// A kinematic body that jumps further than this in one step was put somewhere, not moved there: it arrives
// without the speed such a jump would give it.
constexpr float kKinematicTeleportDistance = 2.0f;
// Rays longer than this lose precision and are cut short.
constexpr float kMaxRayLength = 1e5f;
// Size of the sphere that stands in as the shape of a rigidbody with no solid parts. The library
// needs some shape to derive inertia from, even though this one pairs with nothing.
constexpr float kPlaceholderRadius = 0.05f;

// Collision groups: statics never pair with statics; a rigid body without solid parts pairs with nothing.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
// Serves as a label; what really keeps such a body from pairing is the mask of 0 that addToWorld
// gives along with it.
constexpr int kGroupNothing = btBroadphaseProxy::DebrisFilter;

// Per-step factor (1 / (1 + drag × step)) expressed as the library's damping, which works per second.
float dampingFor(float drag, float step) {
    if (drag <= 0) return 0;
    // The library multiplies velocity by (1 - damping)^step, so the per-step factor is raised to 1
    // / step here. With drag 1 and a step of 0.02: 1 / 1.02 = 0.9804, to the 50th power 0.371,
    // giving a damping of about 0.629.
    const float perStep = 1.0f / (1.0f + drag * step);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

// Counts the ancestors, so a root object has depth 0. writeBack sorts by this to write parents
// before their children.
int depthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The result always lies in 0..31, so callers can shift by it and index the layer matrix without a
// check of their own.
int validLayer(const Collider& collider) {
    const int layer = collider.gameObject()->layer();
    if (layer >= 0 && layer < kLayerCount) return layer;
    // Once a run: a wrong layer is usually set on a whole prefab.
    if (log::firstOccurrence("physics: a layer outside 0..31"))
        log::warn("physics: '" + collider.name() + "' is on layer " + std::to_string(layer) +
                  ", outside 0..31; it collides as layer 0");
    return 0;
}

// One sum checks several numbers at once: a NaN or an infinity in any term survives the addition,
// and two opposite infinities add up to NaN.
bool finitePose(Vec3 p, Quat q) {
    return std::isfinite(p.x + p.y + p.z) && std::isfinite(q.w + q.x + q.y + q.z);
}

// Keeps compound parts on layers that do not collide apart (the whole-body test passes them through when
// any of their parts could meet).
bool partsMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* tagA = static_cast<const physics_detail::ShapeTag*>(a->getUserPointer());
    const auto* tagB = static_cast<const physics_detail::ShapeTag*>(b->getUserPointer());
    // Shapes without a tag, or with a tag that has no world yet, are let through and left to the
    // library's own tests.
    if (!tagA || !tagB || !tagA->world) return true;
    return tagA->world->layersCollide(tagA->layer, tagB->layer);
}

// Deleting the algorithm also gives up the contacts it holds. Its memory came from the dispatcher,
// hence the explicit destructor call followed by handing the block back. The pointer must end up
// null, so that the pair gets a fresh algorithm if it is tested again.
void freeAlgorithm(btBroadphasePair& pair, btDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// True when two simulated objects never touch: their layers do not collide, or both belong to one rigidbody.
bool keptApart(const btCollisionObject* a, const btCollisionObject* b) {
    const auto* bodyA = static_cast<const Body*>(a->getUserPointer());
    const auto* bodyB = static_cast<const Body*>(b->getUserPointer());
    // Objects that carry no Body are not ours to judge and keep the library's default behaviour.
    if (!bodyA || !bodyB) return false;
    // The null test matters: two bodies without a rigidbody both hold null and would otherwise
    // count as one. A sensor carries its owner's rigidbody, so it does not report the solid parts
    // of the object it hangs on.
    const bool sameBody = bodyA->rigidbody && bodyA->rigidbody == bodyB->rigidbody;
    return sameBody || !bodyA->world->layerMasksCollide(bodyA->layerBits, bodyB->layerBits);
}

// Runs for every overlapping pair in every step: a pair kept apart loses its contacts at once and is not
// tested.
void filteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    if (keptApart(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                  static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject))) {
        // Contacts from before the pair was kept apart would otherwise stay in the dispatcher and
        // still be solved and reported.
        freeAlgorithm(pair, dispatcher);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The swept tests of fast bodies (which stop a body short of what it would pass through, and add the
// contacts that catch it next step) ask the dispatcher which objects count: pairs kept apart do not, so a
// thrown limb neither stops at nor bounces off a body its layers never touch.
class LayerDispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Our test can only take pairs away; what it lets through must still pass the library's
        // own rules.
        return !keptApart(a, b) && btCollisionDispatcher::needsCollision(a, b);
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return !keptApart(a, b) && btCollisionDispatcher::needsResponse(a, b);
    }
};

// The library's filter of compound parts is process-wide: it is ours only while one of our worlds steps,
// and what was there before comes back after, so no world (ours or not) finds it changed.
class CompoundFilterDuringStep {
  public:
    CompoundFilterDuringStep()
        : single_(gCompoundChildShapePairCallback),
          pairOfCompounds_(gCompoundCompoundChildShapePairCallback) {
        // The members have already saved the previous callbacks by now, since initialisers run
        // before the constructor body.
        gCompoundChildShapePairCallback = partsMayCollide;
        gCompoundCompoundChildShapePairCallback = partsMayCollide;
    }
    ~CompoundFilterDuringStep() {
        gCompoundChildShapePairCallback = single_;
        gCompoundCompoundChildShapePairCallback = pairOfCompounds_;
    }
    // A copy would put the old callbacks back a second time, possibly in the middle of another
    // step.
    CompoundFilterDuringStep(const CompoundFilterDuringStep&) = delete;
    CompoundFilterDuringStep& operator=(const CompoundFilterDuringStep&) = delete;

  private:
    btShapePairCallback single_;
    btShapePairCallback pairOfCompounds_;
};

// Empties the pairs without removing them: the overlaps remain known, and their contacts are
// worked out afresh in the next step.
struct CleanPairs : btOverlapCallback {
    explicit CleanPairs(btDispatcher& d) : dispatcher(d) {}
    bool processOverlap(btBroadphasePair& pair) override {
        freeAlgorithm(pair, dispatcher);
        // Returning true would make the pair cache delete the pair itself, and it would not come
        // back while the two boxes go on overlapping.
        return false;
    }
    btDispatcher& dispatcher;
};

// Gathers every hit along a ray that names a collider on a wanted layer.
struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(Vec3 origin, float length, uint32_t mask, bool nearestOnly)
        : origin(origin), length(length), mask(mask), nearestOnly(nearestOnly) {
        m_flags |=
            btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact to a fraction of a millimetre
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* body = static_cast<const Body*>(result.m_collisionObject->getUserPointer());
        // Returning the closest fraction unchanged tells the library to carry on as if this object
        // had not been hit. The two rejections below work the same way.
        if (!body) return m_closestHitFraction;
        // For a compound the library reports the child's index in the triangle field. Children are
        // added in the order of the parts, so that index leads to the part that was hit.
        const int child =
            body->compound && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        const Part* part = body->partAt(child);
        if (!part || !part->collider->isActiveAndEnabled()) return m_closestHitFraction;
        if ((mask & (1u << validLayer(*part->collider))) == 0) return m_closestHitFraction;

        btVector3 normal = result.m_hitNormalLocal;
        // Some shapes report the normal in their own space; only the rotation is applied, as a
        // normal has no position.
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        // The fraction runs from 0 at the origin to 1 at the far end: 0.25 on a ray of length 40
        // is a distance of 10.
        const float distance = result.m_hitFraction * length;
        RaycastHit hit;
        hit.collider = part->collider;
        hit.distance = distance;
        // A normal of zero length is passed on as zero, since normalising it would divide by zero.
        hit.normal = normal.length2() > 0 ? fromBt(normal.normalized()) : Vec3(0);
        hits.push_back({hit, result.m_hitFraction});
        m_collisionObject = result.m_collisionObject;
        // Shortening the ray makes the library skip whatever lies beyond this hit. Without it the
        // closest fraction stays at its starting value and farther hits are gathered too.
        if (nearestOnly) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    struct Hit {
        RaycastHit hit;
        float fraction;
    };
    Vec3 origin;
    float length;
    uint32_t mask;
    bool nearestOnly;
    std::vector<Hit> hits;
};

}  // namespace

Transform* Body::followed() const {
    if (kind == Kind::Rigid) return rigidbody->transform();
    // Static and sensor bodies are made around one collider and destroyed with it, so there is a
    // first part to follow.
    return parts.front().collider->transform();
}

// Tells who moves the body: a free one is moved by the simulation and written back to its
// transform, while the others follow their transforms.
bool Body::isFree() const {
    return kind == Kind::Rigid && !rigidbody->isKinematic();
}

const Part* Body::partAt(int childIndex) const {
    // A lone part is simulated without a compound, so the index says nothing about it and is
    // ignored. With no parts at all, the range test below fails for every index and gives null.
    if (parts.size() == 1) return &parts.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return nullptr;
    return &parts[static_cast<size_t>(childIndex)];
}

// ---- The simulation and its records --------------------------------------------------------------

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        dispatcher.setNearCallback(filteredNearCallback);
        // Reads the owner's gravity, so the Impl may be built only once the owner's plain members
        // are initialised.
        world.setGravity(toBt(owner.gravity_));
    }
    // The bodies are declared after the world and so are destroyed before it. Clearing first takes
    // them out while both still exist.
    ~Impl() { clear(); }

    void clear();
    void prepare();
    void resolveStructure();
    void pollScalesAndLayers();
    void rebuild(Body& body);
    void applyMode(Body& body);
    void addToWorld(Body& body);
    void removeFromWorld(Body& body);
    void destroyBody(Body* body);
    void detach(Collider& collider);
    Body& makeOwnBody(Collider& collider, Rigidbody* owner);
    void syncFromTransforms(bool stepping, float dt);
    void placeAt(Body& body, Vec3 position, Quat rotation, bool keepMotion);
    void writeBack();
    void makeJoints();
    void makeJoint(Joint& joint);
    void dropJoint(JointRecord& record);
    void dropJointsOf(const Body& body, bool breakConnected);
    void cleanAllPairs();

    // The library's default pools hold 4,096 contact manifolds and algorithms (some 3.5 MB) up front; a
    // scene of ours touches a few hundred pairs at most, and past its pools the library allocates as it goes.
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    // Declaration order is construction order here: the dispatcher needs the configuration, and
    // the world needs the four objects above it.
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration{smallPools()};
    LayerDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Collider*> colliders;  // enabled, in the order they were enabled
    std::vector<Rigidbody*> rigidbodies;
    std::vector<Joint*> joints;
    // Held by pointer so that a Body keeps its address while the vector grows; colliders,
    // rigidbodies, joint records and the library's user pointers all refer to it.
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<JointRecord>> jointRecords;
    std::vector<Body*> writeOrder;  // free-able bodies, parents before children
    bool structureDirty = false;
    bool orderDirty = true;
    physics_detail::ContactReporter contacts;
};

void PhysicsWorld::Impl::clear() {
    while (!jointRecords.empty()) dropJoint(*jointRecords.back());
    // The joints went first because a constraint refers to the bodies it ties. What remains is to
    // take each body out of the world and clear the components' pointers to it before the records
    // are freed.
    for (auto& body : bodies) {
        removeFromWorld(*body);
        for (Part& part : body->parts) part.collider->body_ = nullptr;
        if (body->kind == Body::Kind::Rigid) body->rigidbody->body_ = nullptr;
    }
    bodies.clear();
    writeOrder.clear();
    contacts.clear();
}

void PhysicsWorld::Impl::addToWorld(Body& body) {
    if (body.inWorld) return;
    int group = kGroupStatic;
    int mask = btBroadphaseProxy::AllFilter ^ kGroupStatic;
    // Sensors and kinematic bodies also pair with statics, which statics among themselves do not.
    // That is how a moving trigger can notice a motionless collider.
    if (body.kind == Body::Kind::Sensor ||
        (body.kind == Body::Kind::Rigid && body.rigidbody->isKinematic())) {
        group = kGroupKinematic;
        mask = btBroadphaseProxy::AllFilter;
    } else if (body.kind == Body::Kind::Rigid) {
        group = kGroupDynamic;
        mask = btBroadphaseProxy::AllFilter;
    }
    // Overrides the choice above: without solid parts there is just the placeholder sphere, which
    // must not touch anything. The body still moves and can still be tied by joints.
    if (body.parts.empty()) {
        group = kGroupNothing;
        mask = 0;
    }
    // The library reads the static and kinematic flags when a body is added, so applyMode has to
    // run before this.
    world.addRigidBody(body.bt.get(), group, mask);
    // The world puts bodies it thinks are static to sleep; keep kinematic ones awake so they meet statics.
    if (body.bt->isKinematicObject()) body.bt->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

// Takes the body out of the simulation without freeing it: the library body keeps its velocity and
// carries on from there when it is added again.
void PhysicsWorld::Impl::removeFromWorld(Body& body) {
    if (!body.inWorld) return;
    world.removeRigidBody(body.bt.get());
    body.inWorld = false;
}

void PhysicsWorld::Impl::dropJoint(JointRecord& record) {
    // The world holds a bare pointer to the constraint, which has to go before the record that
    // owns it is erased.
    if (record.constraint) world.removeConstraint(record.constraint.get());
    // With this pointer null, makeJoints makes the joint again in a later step, unless it was
    // marked broken or has been removed.
    if (record.joint) record.joint->record_ = nullptr;
    // Frees the record, so the caller's reference is dead from here on.
    std::erase_if(jointRecords, [&](const auto& r) { return r.get() == &record; });
}

void PhysicsWorld::Impl::dropJointsOf(const Body& body, bool breakConnected) {
    // Runs backwards because dropJoint erases the entry at i; the entries that then shift down
    // have already been looked at.
    for (size_t i = jointRecords.size(); i-- > 0;) {
        JointRecord& record = *jointRecords[i];
        if (record.a != &body && record.b != &body) continue;
        // Only the loss of the connected body breaks a joint. When its own body goes, the joint
        // simply waits until that body is simulated again.
        if (breakConnected && record.b == &body && record.joint) record.joint->broken_ = true;
        dropJoint(record);
    }
}

// Frees the body, so the pointer must not be used afterwards. Joints, the world, the components
// and writeOrder all let go of it first, since each holds a bare pointer to it.
void PhysicsWorld::Impl::destroyBody(Body* body) {
    dropJointsOf(*body, true);
    removeFromWorld(*body);
    for (Part& part : body->parts) part.collider->body_ = nullptr;
    if (body->kind == Body::Kind::Rigid) body->rigidbody->body_ = nullptr;
    std::erase(writeOrder, body);
    std::erase_if(bodies, [&](const auto& b) { return b.get() == body; });
}

// Takes a collider out of whatever body holds it.
void PhysicsWorld::Impl::detach(Collider& collider) {
    Body* body = collider.body_;
    if (!body) return;
    // Static and sensor bodies hold this one collider and nothing else, so the whole body goes
    // with it.
    if (body->kind != Body::Kind::Rigid) {
        destroyBody(body);
        return;
    }
    // The body's shape still uses the part: take the body out of the simulation until it is rebuilt.
    removeFromWorld(*body);
    std::erase_if(body->parts, [&](const Part& p) { return p.collider == &collider; });
    // The compound lists the shape just freed, so it cannot be kept; rebuild makes a new one from
    // the parts that are left.
    body->compound.reset();
    body->needsRebuild = true;
    collider.body_ = nullptr;
}

Body& PhysicsWorld::Impl::makeOwnBody(Collider& collider, Rigidbody* owner) {
    auto body = std::make_unique<Body>();
    // The owner decides the kind: a trigger under a rigidbody becomes a sensor that follows it,
    // and a collider without one, solid or trigger, becomes a static.
    body->kind = owner ? Body::Kind::Sensor : Body::Kind::Static;
    // The parameter named owner hides the member of that name, which is why this-> is needed to
    // reach the world.
    body->world = &this->owner;
    body->rigidbody = owner;
    body->parts.push_back(Part{&collider, nullptr, nullptr, Vec3(1)});
    collider.body_ = body.get();
    bodies.push_back(std::move(body));
    return *bodies.back();
}

// Works out which body each collider belongs to after colliders or rigidbodies came or went.
void PhysicsWorld::Impl::resolveStructure() {
    structureDirty = false;
    // First the wanted place of each collider is noted, then misplaced ones are taken out, then
    // homeless ones are put in. Colliders already in the right place are left alone and cost no
    // rebuild.
    struct Placement {
        Collider* collider;
        Rigidbody* owner;
        bool solidPart;
    };
    std::vector<Placement> wanted;
    wanted.reserve(colliders.size());
    for (Collider* c : colliders) {
        Rigidbody* owner = c->attachedRigidbody();
        // A rigidbody that has no body in this world cannot hold parts, so the collider is treated
        // as if it had none.
        if (owner && !owner->body_) owner = nullptr;
        wanted.push_back({c, owner, owner && !c->isTrigger()});
    }
    // Take out every collider that is in the wrong place.
    for (const Placement& p : wanted) {
        Body* body = p.collider->body_;
        if (!body) continue;
        // A solid part must sit in its owner's own body. Others need a body of their own with the
        // same owner, null for statics. For example, a trigger switched to solid is found in its
        // sensor, which is destroyed here; the next loop then adds the collider to the rigidbody.
        const bool right = p.solidPart ? body == p.owner->body_
                                       : body->kind != Body::Kind::Rigid && body->rigidbody == p.owner;
        if (!right) detach(*p.collider);
    }
    // Put the rest where they belong.
    for (const Placement& p : wanted) {
        if (p.collider->body_) continue;
        if (p.solidPart) {
            Body* body = p.owner->body_;
            // The old shape no longer matches the list of parts, so the body stays out of the
            // simulation until prepare rebuilds it.
            removeFromWorld(*body);
            body->parts.push_back(Part{p.collider, nullptr, nullptr, Vec3(1)});
            body->compound.reset();
            body->needsRebuild = true;
            p.collider->body_ = body;
        } else {
            makeOwnBody(*p.collider, p.owner);
        }
    }
}

void PhysicsWorld::Impl::pollScalesAndLayers() {
    for (auto& owned : bodies) {
        Body& body = *owned;
        uint32_t bits = 0;
        bool partLayerMoved = false;
        for (Part& part : body.parts) {
            // Shapes are built with the scale baked in, so a changed scale means building them
            // again.
            if (!body.needsRebuild && part.collider->transform()->lossyScale() != part.builtScale)
                body.needsRebuild = true;
            const int layer = validLayer(*part.collider);
            // The tag is what partsMayCollide reads during the step. It does not exist before the
            // first rebuild, which then fills in the layer itself.
            if (part.tag && part.tag->layer != layer) {
                part.tag->layer = layer;
                partLayerMoved = true;
            }
            // One bit per layer in use: parts on layers 0 and 3 give 1 + 8 = 9.
            bits |= 1u << layer;
        }
        // The bits alone can miss a change: when two parts swap layers 1 and 2 the mask stays 6,
        // though each part now meets different things.
        if (bits != body.layerBits || partLayerMoved) {
            body.layerBits = bits;
            // Contacts made under the old layers are dropped and found again under the new ones.
            if (body.inWorld && body.bt->getBroadphaseHandle())
                broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.bt->getBroadphaseHandle(),
                                                                          &dispatcher);
        }
    }
}

void PhysicsWorld::Impl::rebuild(Body& body) {
    removeFromWorld(body);
    // Joint frames are relative to the simulated frame, which may move when the parts change. The
    // joints are not marked broken, so makeJoints ties them again at the current poses.
    dropJointsOf(body, false);
    const Transform* followed = body.followed();
    const Vec3 origin = followed->position();
    const Quat inverseRotation = glm::inverse(followed->rotation());

    struct Placed {
        physics_detail::ScaledShape shape;
        Vec3 position;
        Quat rotation;
    };
    std::vector<Placed> placed;
    for (Part& part : body.parts) {
        const Transform* t = part.collider->transform();
        part.builtScale = t->lossyScale();
        Placed p{physics_detail::scaleShape(part.collider->shape(), part.builtScale), Vec3(0),
                 Quat(1, 0, 0, 0)};
        if (body.kind == Body::Kind::Rigid) {
            // Puts the part into the rigidbody's unscaled space. With an unrotated body at x = 1
            // and a part centred at x = 3 in the world, the part sits at x = 2.
            const Vec3 worldCentre = t->position() + t->rotation() * p.shape.center;
            p.position = inverseRotation * (worldCentre - origin);
            p.rotation = inverseRotation * t->rotation();
        } else {
            // This body follows the collider's own transform, so only the shape's offset is left
            // to apply.
            p.position = p.shape.center;
        }
        part.shape = physics_detail::makeShape(p.shape);
        if (!part.tag) part.tag = std::make_unique<physics_detail::ShapeTag>();
        part.tag->world = &owner;
        part.tag->layer = validLayer(*part.collider);
        // The tag lives on the heap and is kept across rebuilds, so this pointer stays good when
        // the parts vector moves its elements.
        part.shape->setUserPointer(part.tag.get());
        placed.push_back(p);
    }

    btCollisionShape* shape = nullptr;
    body.compound.reset();
    if (placed.empty()) {
        if (!body.placeholder) body.placeholder = std::make_unique<btSphereShape>(kPlaceholderRadius);
        body.localFrame.setIdentity();
        shape = body.placeholder.get();
    } else if (placed.size() == 1) {
        // One part: the simulated frame sits on the part itself, so no compound is needed.
        body.localFrame = toBt(placed[0].position, placed[0].rotation);
        shape = body.parts[0].shape.get();
    } else {
        // The library takes a compound's origin as its centre of mass, so the origin is put at the
        // mean of the part centres weighted by volume. Volumes 1 and 3 at x = 0 and x = 4 give 12
        // / 4 = 3.
        Vec3 centre{0, 0, 0};
        float volume = 0;
        for (const Placed& p : placed) {
            // The small floor keeps the division below valid when the shapes have no volume.
            const float v = std::max(physics_detail::shapeVolume(p.shape), 1e-9f);
            centre += p.position * v;
            volume += v;
        }
        centre /= volume;
        body.localFrame = toBt(centre, Quat(1, 0, 0, 0));
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(placed.size()));
        // Children must be added in the order of the parts, because partAt turns a child index
        // straight into a part index.
        for (size_t i = 0; i < placed.size(); ++i)
            body.compound->addChildShape(toBt(placed[i].position - centre, placed[i].rotation),
                                         body.parts[i].shape.get());
        shape = body.compound.get();
    }

    if (!body.bt) {
        // Mass 0 is just a start, as applyMode sets the real mass below. No motion state is given,
        // because syncFromTransforms and writeBack carry the poses.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        body.bt = std::make_unique<btRigidBody>(info);
        body.bt->setUserPointer(&body);
        if (body.kind == Body::Kind::Rigid) {
            // Uses the velocities stored on the component, among them those removeRigidbody saved,
            // so a body that is taken away and added again moves on as before.
            body.bt->setLinearVelocity(toBt(body.rigidbody->pendingVelocity_));
            body.bt->setAngularVelocity(toBt(body.rigidbody->pendingAngularVelocity_));
        }
    } else {
        // The library body is reused, which preserves its velocity through a change of shape.
        body.bt->setCollisionShape(shape);
    }
    body.depth = depthOf(followed);
    body.layerBits = 0;
    for (const Part& part : body.parts) body.layerBits |= 1u << part.tag->layer;
    // Makes the placeAt below a fresh placement, so that a moved centre is not mistaken for motion
    // of a kinematic body.
    body.placed = false;
    body.needsRebuild = false;
    // Must come after the shape is set, as the inertia and the sweep size are computed from it.
    applyMode(body);
    placeAt(body, origin, followed->rotation(), true);
    addToWorld(body);
    // The depth may have changed, so the order for writing back has to be sorted again.
    orderDirty = true;
}

void PhysicsWorld::Impl::applyMode(Body& body) {
    btRigidBody& bt = *body.bt;
    // Starts from a clean slate for the three flags chosen here, so a body that changes mode does
    // not carry an old one along.
    int flags = bt.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btVector3 zero(0, 0, 0);
    if (body.kind == Body::Kind::Static) {
        bt.setMassProps(0, zero);
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // A body without contact response still yields contacts to report but pushes nothing,
        // which is what makes it a trigger.
        if (body.parts.front().collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        bt.setCollisionFlags(flags);
        return;
    }
    if (body.kind == Body::Kind::Sensor) {
        // Given a mass of 0, the library marks the body static by itself. Setting the flags
        // afterwards replaces that mark, so the two calls must stay in this order; the kinematic
        // case below relies on it too.
        bt.setMassProps(0, zero);
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Without this flag the world may hand its own gravity to the body, for instance when it
        // is added.
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(zero);
        return;
    }

    const Rigidbody& rb = *body.rigidbody;
    if (rb.isKinematic()) {
        bt.setMassProps(0, zero);
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setLinearVelocity(zero);
        bt.setAngularVelocity(zero);
    } else {
        btVector3 inertia(0, 0, 0);
        bt.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        bt.setMassProps(rb.mass(), inertia);
        bt.setCollisionFlags(flags);
        // A body that was kinematic still has the state that forbids sleeping, which addToWorld
        // gave it. The library's ordinary setter refuses to leave that state, so it has to be
        // forced.
        if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
        bt.activate(true);
        // Fast small bodies (balls, thrown limbs) are swept so they do not pass through thin walls.
        btVector3 min, max;
        bt.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // Half the thinnest side is how far the body may move in one step before it is swept.
        // Bounds of 0.2 by 0.4 by 0.4 give a threshold of 0.1 and a swept sphere of radius 0.08.
        const float smallest = std::max(0.0f, std::min({size.x(), size.y(), size.z()}) * 0.5f);
        bt.setCcdMotionThreshold(smallest);
        bt.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    bt.updateInertiaTensor();

    const float step = static_cast<float>(Clock::kFixedStep);
    // The conversion is made for the fixed step length, so the drag comes out exact when the world
    // is stepped by that amount.
    bt.setDamping(dampingFor(rb.drag(), step), dampingFor(rb.angularDrag(), step));
    const RigidbodyConstraints c = rb.constraints();
    // A factor of 0 cancels the effect of forces and impulses along that world axis, and 1 leaves
    // it alone.
    bt.setLinearFactor(btVector3(hasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 hasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 hasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    bt.setAngularFactor(btVector3(hasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  hasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  hasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    if (rb.isKinematic() || !rb.useGravity()) {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(zero);
    } else {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // The library stores gravity as a force, multiplied by the mass, so this has to follow
        // setMassProps.
        bt.setGravity(toBt(owner.gravity_));
    }
}

void PhysicsWorld::Impl::placeAt(Body& body, Vec3 position, Quat rotation, bool keepMotion) {
    // The simulated frame differs from the object's by localFrame, for example when it sits at the
    // centre of several parts. writeBack applies the inverse.
    const btTransform target = toBt(position, rotation) * body.localFrame;
    const bool kinematic = !body.isFree() && body.kind != Body::Kind::Static;
    // Moving from x = 0 to x = 0.1 in a step of 0.02 is a glide and gives a speed of 5. A move of
    // 3 is beyond the limit, so both poses are set to the target and the speed is 0.
    const bool glide = kinematic && body.placed && keepMotion &&
                       glm::distance(position, body.lastPosition) <= kKinematicTeleportDistance;
    body.bt->setWorldTransform(target);
    // A kinematic body keeps its previous pose as the start of this step's motion, which gives its speed.
    if (!glide) body.bt->setInterpolationWorldTransform(target);
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.placed = true;
}

// Copies changed transforms into the simulation. A ray cast calls it with stepping false: poses
// are refreshed, but the velocities are left alone and dt is not used.
void PhysicsWorld::Impl::syncFromTransforms(bool stepping, float dt) {
    for (auto& owned : bodies) {
        Body& body = *owned;
        if (!body.inWorld) continue;
        const Transform* t = body.followed();
        const Vec3 position = t->position();
        const Quat rotation = t->rotation();
        if (!finitePose(position, rotation)) {
            // A broken pose would poison the whole simulation: the body stays where it was.
            if (!body.warnedPose)
                log::warn("physics: '" + t->name() +
                          "' has no finite position or rotation; its body stays put");
            body.warnedPose = true;
            continue;
        }
        // Exact comparison works because writeBack stores the values as the transform returns
        // them. A body moved by the simulation itself therefore does not look as if a script had
        // moved it.
        if (!body.placed || position != body.lastPosition || rotation != body.lastRotation) {
            placeAt(body, position, rotation, true);
            if (body.isFree()) body.bt->activate(true);  // a script put it here: a teleport
            // A step refreshes the bounding boxes by itself. A ray cast has no step, and the ray
            // would be tested against the old box.
            if (!stepping) world.updateSingleAabb(body.bt.get());
        }
        if (!stepping) continue;
        if (body.isFree()) {
            // Taken before the solver runs, because afterwards the velocity already contains the
            // outcome of the collisions.
            body.velocityBefore = fromBt(body.bt->getLinearVelocity());
        } else {
            // Bodies that follow a transform have their speed worked out from the distance between
            // the previous pose and the new one. It is zero for a body that was just placed or did
            // not move.
            const btVector3 moved = body.bt->getWorldTransform().getOrigin() -
                                    body.bt->getInterpolationWorldTransform().getOrigin();
            body.velocityBefore = fromBt(moved) / dt;
        }
    }
}

void PhysicsWorld::Impl::writeBack() {
    if (orderDirty) {
        writeOrder.clear();
        for (auto& b : bodies)
            if (b->kind == Body::Kind::Rigid) writeOrder.push_back(b.get());
        // A stable sort keeps bodies of equal depth in the order they were made, so the result is
        // the same from run to run.
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const Body* a, const Body* b) { return a->depth < b->depth; });
        orderDirty = false;
    }
    // Parents first, so writing a child is not undone by moving its parent afterwards.
    for (Body* body : writeOrder) {
        // Kinematic bodies are skipped because their transform is the source of the pose, and
        // sleeping ones because the simulation did not move them.
        if (!body->inWorld || !body->isFree() || !body->bt->isActive()) continue;
        // Undoes the localFrame that placeAt applied, which turns the simulated pose back into the
        // object's pose.
        const btTransform pose = body->bt->getWorldTransform() * body->localFrame.inverse();
        const Quat rotation = glm::normalize(fromBt(pose.getRotation()));
        const Vec3 position = fromBt(pose.getOrigin());
        if (finitePose(position, rotation)) body->followed()->setPositionAndRotation(position, rotation);
    }
    // A separate pass, since writing one object also moves the objects below it. The final values
    // are read from the transforms, rounding included, so that the next sync finds them unchanged.
    for (Body* body : writeOrder) {
        if (!body->inWorld || !body->isFree()) continue;
        body->lastPosition = body->followed()->position();
        body->lastRotation = body->followed()->rotation();
    }
}

void PhysicsWorld::Impl::makeJoints() {
    for (Joint* joint : joints)
        if (!joint->record_ && !joint->broken_) makeJoint(*joint);
}

void PhysicsWorld::Impl::makeJoint(Joint& joint) {
    Rigidbody* own = joint.gameObject()->getComponent<Rigidbody>();
    // Leaving without a record is how a joint waits: makeJoints tries again in each step until
    // both bodies are in the world.
    if (!own || !own->body_ || !own->body_->inWorld) return;  // waits until its body is simulated
    Body* a = own->body_;
    Body* b = nullptr;
    if (Rigidbody* connected = joint.connectedBody.get()) {
        if (!connected->body_ || !connected->body_->inWorld) return;
        b = connected->body_;
        if (b == a) return;
    }
    const Transform* t = joint.transform();
    const Vec3 anchor = t->transformPoint(joint.anchor);
    Vec3 axis = t->transformDirection(joint.axis);
    // An axis too short to have a direction falls back to the object's right.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : t->right();
    // The library twists cone joints about the frame's x axis and turns hinges about its z axis.
    const Vec3 frameAxis = joint.type == JointType::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Quat turn = fromToRotation(frameAxis, axis);
    const btTransform frame = toBt(anchor, turn);
    // The same world frame is expressed in the space of each body, so the two agree at this moment
    // and the current pose becomes the rest pose.
    const btTransform inA = a->bt->getWorldTransform().inverse() * frame;
    // An empty connectedBody ties the joint to the library's fixed body. That body sits at the
    // world's origin, so the world frame can be used for its side as it is.
    btRigidBody& rbB = b ? *b->bt : btTypedConstraint::getFixedBody();
    const btTransform inB = b ? b->bt->getWorldTransform().inverse() * frame : frame;
    const float rad = 3.14159265f / 180.0f;

    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->a = a;
    record->b = b;
    switch (joint.type) {
        case JointType::ConeTwist: {
            auto c = std::make_unique<btConeTwistConstraint>(*a->bt, rbB, inA, inB);
            c->setLimit(joint.swingLimit1 * rad, joint.swingLimit2 * rad, joint.twistLimit * rad);
            record->constraint = std::move(c);
            break;
        }
        case JointType::Hinge: {
            auto c = std::make_unique<btHingeConstraint>(*a->bt, rbB, inA, inB);
            // Sorted so that the limits may be given in either order; the library treats a lower
            // limit above the upper one as no limit at all.
            c->setLimit(std::min(joint.lowerLimit, joint.upperLimit) * rad,
                        std::max(joint.lowerLimit, joint.upperLimit) * rad);
            record->constraint = std::move(c);
            break;
        }
        case JointType::Fixed:
            record->constraint = std::make_unique<btFixedConstraint>(*a->bt, rbB, inA, inB);
            break;
    }
    // The true argument turns off collisions between the two tied bodies.
    world.addConstraint(record->constraint.get(), true);
    // Marks the joint as made, so makeJoints leaves it alone until dropJoint clears the pointer.
    joint.record_ = record.get();
    jointRecords.push_back(std::move(record));
}

void PhysicsWorld::Impl::cleanAllPairs() {
    CleanPairs clean(dispatcher);
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&clean, &dispatcher);
    // Sleeping bodies are woken because contacts that held them up may be gone, or new ones may
    // now be due.
    for (auto& b : bodies)
        if (b->inWorld && b->isFree()) b->bt->activate(true);
}

void PhysicsWorld::Impl::prepare() {
    // This has to come first, as regrouping makes new bodies and marks others for the rebuild at
    // the end. The scale poll in between may mark more.
    if (structureDirty) resolveStructure();
    pollScalesAndLayers();
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->needsRebuild) rebuild(*bodies[i]);
}

// ---- PhysicsWorld ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // At first all layers collide with one another; setLayerCollision then takes single pairs out.
    layerMatrix_.fill(kAllLayers);
    impl_ = std::make_unique<Impl>(*this);
    physics_detail::installWorldTaps(*this);
}

// Defined here because the unique_ptr needs the complete Impl type to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

// Creates the world on first use and needs a current engine. find below creates nothing and
// returns null when there is no engine or no world, which suits code that may run during teardown.
PhysicsWorld& PhysicsWorld::get() {
    return Engine::current().ensureSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::fixedStep(float dt) {
    // Also protects the division by dt in syncFromTransforms.
    if (dt <= 0) return;
    impl_->prepare();
    impl_->syncFromTransforms(true, dt);
    // Runs after the sync because joint frames are taken from the simulated poses, which have to
    // match the transforms by then.
    impl_->makeJoints();
    {
        const CompoundFilterDuringStep filter;
        // With 0 substeps the library makes a single step of exactly dt, without gathering
        // left-over time or interpolating poses.
        impl_->world.stepSimulation(dt, 0, dt);
    }
    impl_->writeBack();
    ++steps_;
    // The poses are already written back, so code called from deliver sees the objects where this
    // step left them.
    impl_->contacts.collect(impl_->dispatcher);
    impl_->contacts.deliver();
}

void PhysicsWorld::shutdown() {
    // Releases the records while the components they point to still exist. The clear in the Impl's
    // destructor then has nothing left to do, unless something was registered in between.
    impl_->clear();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(toBt(gravity));
    // The library passes new gravity on to bodies that are awake. applyMode sets it on each rigid
    // body and also wakes the free ones, so a sleeping body starts to respond. Bodies not built
    // yet get it in rebuild.
    for (auto& b : impl_->bodies)
        if (b->kind == Body::Kind::Rigid && b->bt) impl_->applyMode(*b);
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        log::warn("physics: there is no layer pair (" + std::to_string(layerA) + ", " +
                  std::to_string(layerB) + "); layers run from 0 to 31");
        return;
    }
    // Both halves of the matrix are written, so the answer does not depend on the order of the
    // layers. For layers 2 and 5 the bits are 4 and 32: row 2 changes bit 32 and row 5 changes bit
    // 4.
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    const bool before = layersCollide(layerA, layerB);
    if (collide) {
        layerMatrix_[layerA] |= bitB;
        layerMatrix_[layerB] |= bitA;
    } else {
        layerMatrix_[layerA] &= ~bitB;
        layerMatrix_[layerB] &= ~bitA;
    }
    // Throwing away contacts and waking bodies is costly, so it is skipped when the setting was
    // already as wished.
    if (before != collide) impl_->cleanAllPairs();
}

void PhysicsWorld::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) {
        log::warn("physics: cannot name layer " + std::to_string(layer) + " '" + name +
                  "'; layers run from 0 to 31 and need a name");
        return;
    }
    layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsWorld::nameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    // When two layers share a name, the lower number is returned.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layerNames_[static_cast<size_t>(layer)] == name) return layer;
    return -1;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    // Layers out of range collide with nothing. The test also keeps the index and the shift below
    // valid.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (layerMatrix_[layerA] & (1u << layerB)) != 0;
}

// Clearing the lowest set bit each time visits just the layers present: maskA 10 looks at layer 1,
// becomes 8, looks at layer 3, becomes 0. One side is enough because the matrix is symmetric. An
// empty mask collides with nothing.
bool PhysicsWorld::layerMasksCollide(uint32_t maskA, uint32_t maskB) const {
    // Asked for every pair near each other in every step: only the layers in maskA are looked at.
    for (uint32_t rest = maskA; rest != 0; rest &= rest - 1)
        if (layerMatrix_[static_cast<size_t>(std::countr_zero(rest))] & maskB) return true;
    return false;
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& out, uint32_t layerMask) {
    std::vector<RaycastHit> hits = raycastAll(ray, maxDistance, layerMask);
    // On a miss, out is left as the caller had it.
    if (hits.empty()) return false;
    out = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const float length = std::min(maxDistance, kMaxRayLength);
    const float directionLength = glm::length(ray.direction);
    // The comparisons are written in the negative so that a NaN length or direction is turned away
    // as well.
    if (!(length > 0) || !(directionLength > 1e-6f) ||
        !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z))
        return {};
    // Poses moved since the last step (this frame's scripts and tweens) are taken into account.
    impl_->prepare();
    // Follows prepare so that bodies rebuilt just now are included. Nothing is simulated here, so
    // no time passes and no contacts are reported.
    impl_->syncFromTransforms(false, 0);

    const Vec3 direction = ray.direction / directionLength;
    const Vec3 to = ray.origin + direction * length;
    RayHits hits(ray.origin, length, layerMask, false);
    impl_->world.rayTest(toBt(ray.origin), toBt(to), hits);
    // The library reports hits in no useful order. Sorting by fraction puts the nearest first,
    // which raycast relies on.
    std::stable_sort(hits.hits.begin(), hits.hits.end(),
                     [](const RayHits::Hit& a, const RayHits::Hit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(hits.hits.size());
    for (auto& h : hits.hits) {
        // The direction has length 1, so the distance can be used directly to walk from the origin
        // to the hit.
        h.hit.point = ray.origin + direction * h.hit.distance;
        out.push_back(h.hit);
    }
    return out;
}

// Adding the same collider twice has no effect. It gets no body yet; the mark makes the next
// prepare find its place.
void PhysicsWorld::addCollider(Collider& collider) {
    if (std::find(impl_->colliders.begin(), impl_->colliders.end(), &collider) != impl_->colliders.end())
        return;
    impl_->colliders.push_back(&collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    std::erase(impl_->colliders, &collider);
    // Done at once rather than at the next step, because the collider may be about to be destroyed
    // and no part may go on pointing at it.
    impl_->detach(collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    Body* body = collider.body_;
    // A collider without a body needs no mark here: adding it has already asked for a regrouping,
    // which will read its current settings.
    if (!body) return;
    // A trigger switch can move the collider to another body; a size change only reshapes this one.
    impl_->structureDirty = true;
    body->needsRebuild = true;
}

// Makes just the record; the library body follows in rebuild. The regrouping lets colliders that
// stood alone, or belonged to a rigidbody further up, move to this one.
void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    if (rb.body_) return;
    impl_->rigidbodies.push_back(&rb);
    auto body = std::make_unique<Body>();
    body->kind = Body::Kind::Rigid;
    body->world = this;
    body->rigidbody = &rb;
    rb.body_ = body.get();
    impl_->bodies.push_back(std::move(body));
    impl_->structureDirty = true;
    impl_->orderDirty = true;
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    std::erase(impl_->rigidbodies, &rb);
    Body* body = rb.body_;
    if (!body) return;
    if (body->bt) {
        // Saved on the component so that rebuild can restore the motion if the rigidbody is added
        // again.
        rb.pendingVelocity_ = fromBt(body->bt->getLinearVelocity());
        rb.pendingAngularVelocity_ = fromBt(body->bt->getAngularVelocity());
    }
    // Its sensors go with it; its colliders become static (or join a body further up) at the next step.
    for (size_t i = impl_->bodies.size(); i-- > 0;) {
        Body* b = impl_->bodies[i].get();
        if (b->kind == Body::Kind::Sensor && b->rigidbody == &rb) impl_->destroyBody(b);
    }
    impl_->destroyBody(body);
    impl_->structureDirty = true;
    impl_->orderDirty = true;
}

void PhysicsWorld::rigidbodyModeChanged(Rigidbody& rb) {
    Body* body = rb.body_;
    if (!body || !body->bt || body->needsRebuild) return;  // applied when the body is (re)built
    // Has to be read before applyMode replaces the flags.
    const bool wasKinematic = body->bt->isKinematicObject();
    // The collision group and mask are chosen when a body is added, so a change of mode takes
    // effect there only after removing it and adding it again.
    impl_->removeFromWorld(*body);
    impl_->applyMode(*body);
    if (wasKinematic && !rb.isKinematic()) {
        // It starts free from wherever its object is now, at rest.
        const Transform* t = body->followed();
        // Forces a fresh placement, so no earlier kinematic motion is carried over as speed.
        body->placed = false;
        impl_->placeAt(*body, t->position(), t->rotation(), false);
        body->bt->setLinearVelocity(btVector3(0, 0, 0));
        body->bt->setAngularVelocity(btVector3(0, 0, 0));
    }
    impl_->addToWorld(*body);
}

void PhysicsWorld::addJoint(Joint& joint) {
    if (std::find(impl_->joints.begin(), impl_->joints.end(), &joint) == impl_->joints.end())
        impl_->joints.push_back(&joint);
}

void PhysicsWorld::removeJoint(Joint& joint) {
    std::erase(impl_->joints, &joint);
    // Drops the tie straight away, since the record would otherwise keep pointing at a joint that
    // may be about to go.
    if (joint.record_) impl_->dropJoint(*joint.record_);
}

}  // namespace engine
