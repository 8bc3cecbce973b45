/*
 * Mirrors the scene's colliders in a Bullet world, steps that world, and answers raycasts and
 * trigger reports from it. A registered collider gets a PhysicsBody whose Bullet object points
 * back at it, so callbacks can get from Bullet to the scene. A step refreshes settings and owners,
 * applies the pending moves, copies placements into Bullet, simulates if a dynamic body exists,
 * and writes the results back to the transforms. Trigger overlaps are then measured and reported
 * in a separate pass. Raycasts first bring bodies up to date, guarded by a change flag and epoch
 * counters that spare the work when nothing has changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kMaxRayLength = 1.0e5f;    ///< Stands for an unlimited ray. [world units]
constexpr float kPoseTolerance = 1.0e-6f;  ///< Placements closer than this are the same.
constexpr float kDynamicMass = 1.0f;       ///< Every non-kinematic body weighs the same. [kg]
// Every body gets this same group and mask whatever its mode. Left to choose, Bullet files static
// and kinematic bodies so that they never pair with each other, and a resting trigger would then
// miss a resting collider. Layers are judged later, through LayerMatrix.
constexpr int kCollisionGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kCollisionMask = btBroadphaseProxy::AllFilter;
/// Contacts and pair algorithms Bullet keeps ready in pools. Its default of 4096 each means
/// some 4 MB written through as the world is made, a large part of the frame that makes it; an
/// arena's solid pairs number tens, and past the pools Bullet allocates each one on its own.
constexpr int kPooledContacts = 256;

btDefaultCollisionConstructionInfo PoolsForTheGame() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledContacts;
    return info;
}

// The centre is scaled first, then rotated, then added to the position. With position (5,0,0), no
// rotation, scale 2 and centre (1,0,0), the collider sits at (7,0,0). A zero centre skips the
// scale lookup, since the offset would be zero anyway.
Pose ColliderPose(const Collider& collider) {
    const Transform& transform = collider.transform();
    const Quat rotation = transform.Rotation();
    const Vec3& center = collider.Center();
    if (center == Vec3(0)) {
        return {transform.Position(), rotation};
    }
    return {transform.Position() + rotation * (center * transform.LossyScale()), rotation};
}

Pose ObjectPose(const Transform& transform) {
    return {transform.Position(), transform.Rotation()};
}

// Distances are compared squared, which spares a square root. The absolute value is needed because
// q and -q are the same rotation. The dot product is the cosine of half the angle between them, so
// turns below roughly 0.16 degrees count as no turn.
bool SamePose(const Pose& a, const Pose& b) {
    const Vec3 moved = a.position - b.position;
    return glm::dot(moved, moved) <= kPoseTolerance * kPoseTolerance &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - kPoseTolerance;
}

// The calls inside are qualified because this overload hides the header's ToBullet overloads from
// plain lookup within the unnamed namespace. The same holds for FromBullet below.
btTransform ToBullet(const Pose& pose) {
    return btTransform(engine::ToBullet(pose.rotation), engine::ToBullet(pose.position));
}

Pose FromBullet(const btTransform& transform) {
    return {engine::FromBullet(transform.getOrigin()), engine::FromBullet(transform.getRotation())};
}

// Relies on Add having stored the PhysicsBody as the user pointer. The result may belong to a
// removed collider, so callers check that before using it.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

/// Which pairs of collision layers meet: bit b of entry a is set when layers a and b do.
class LayerMatrix {
  public:
    // All bits set: until told otherwise, every layer meets every other, itself included.
    LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

    // A layer outside 0 to kMaxLayers - 1 meets nothing; the range check also keeps the array
    // index in bounds.
    bool Meet(int a, int b) const {
        return Valid(a) && Valid(b) && (rows_[Index(a)] & Layers::MaskOf(b)) != 0;
    }
    // Reads the layers from the game objects as they are now, not from PhysicsBody::layer. Both
    // colliders must be non-null, so callers rule out removed bodies first.
    bool Meet(const PhysicsBody& a, const PhysicsBody& b) const {
        return Meet(a.collider->gameObject().Layer(), b.collider->gameObject().Layer());
    }
    // Writes both halves of the matrix so that Meet(a, b) equals Meet(b, a). Set(2, 5, false)
    // clears bit 5 of row 2 and bit 2 of row 5. Layers out of range are ignored.
    void Set(int a, int b, bool meet) {
        if (Valid(a) && Valid(b)) {
            SetBit(a, b, meet);
            SetBit(b, a, meet);
        }
    }

  private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers::kMaxLayers; }
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }
    void SetBit(int row, int column, bool meet) {
        rows_[Index(row)] = meet ? (rows_[Index(row)] | Layers::MaskOf(column))
                                 : (rows_[Index(row)] & ~Layers::MaskOf(column));
    }

    std::array<std::uint32_t, Layers::kMaxLayers> rows_;
};

/// Contacts are made only between solid colliders whose layers meet; trigger overlaps are
/// measured apart.
class SolidContactDispatcher : public btCollisionDispatcher {
  public:
    SolidContactDispatcher(btCollisionConfiguration* configuration, const LayerMatrix& layers)
        : btCollisionDispatcher(configuration), layers_(layers) {}

    // A trigger on either side refuses the pair, so Bullet makes no contacts for it; FindOverlaps
    // still finds it, because the broadphase pair itself remains. The null checks must come before
    // Meet, which dereferences both colliders. Bullet's own test still has the last word.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const PhysicsBody* bodyA = BodyOf(a);
        const PhysicsBody* bodyB = BodyOf(b);
        return bodyA && bodyB && bodyA->collider && bodyB->collider && !bodyA->trigger &&
               !bodyB->trigger && layers_.Meet(*bodyA, *bodyB) &&
               btCollisionDispatcher::needsCollision(a, b);
    }

  private:
    const LayerMatrix& layers_;
};

/// Colliders of one object, or of one rigid body, never touch each other.
class SameBodyFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        // An installed filter callback replaces Bullet's group and mask test instead of adding to
        // it, so the test is repeated here.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        const PhysicsBody* a = BodyOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody* b = BodyOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (!a || !b || !a->collider || !b->collider) {
            return false;
        }
        if (&a->collider->gameObject() == &b->collider->gameObject()) {
            return false;
        }
        // Two colliders without a rigid body both have a null attached pointer, and that must not
        // count as sharing one. Only equal, non-null pointers refuse the pair.
        return !a->attached || a->attached != b->attached;
    }
};

/// The closest collider on a layer mask that a segment enters, skipping colliders that left
/// the world. Bullet's broadphase hands over the colliders whose bounds the segment crosses;
/// each is then met exactly.
class ClosestEntryCallback : public btBroadphaseRayCallback {
  public:
    // The base class leaves these fields for the derived class to fill, and the broadphase reads
    // them to cull bounds. The two ends must differ, since the direction is normalised. A segment
    // from (0,0,0) to (0,0,10) gives an inverse of large, large, 1 and a maximum of 10; the large
    // value stands in for a division by zero.
    ClosestEntryCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                         QueryTriggers triggers)
        : from_(from), to_(to), layerMask_(layerMask), triggers_(triggers) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    // Candidates do not come sorted by distance, so each one is tested and the smallest fraction
    // kept. closest_ starts at fraction 1, so a volume entered exactly at the far end is not a
    // hit, and of two equal entries the first one handed over wins.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Sees(BodyOf(object))) {
            return true;
        }
        if (const std::optional<SegmentEntry> entry = EnterVolume(*object, from_, to_);
            entry && entry->fraction < closest_.fraction) {
            closest_ = *entry;
            hit_ = object;
        }
        return true;
    }

    /// The collider met first, or null.
    const btCollisionObject* Hit() const { return hit_; }
    const SegmentEntry& Entry() const { return closest_; }

  private:
    // The removed and null checks come first because the layer is read through the collider. The
    // layer is the object's current one, so a layer change affects rays without waiting for a
    // refresh.
    bool Sees(const PhysicsBody* body) const {
        if (!body || body->removed || !body->collider) {
            return false;
        }
        if (triggers_ == QueryTriggers::Ignore && body->trigger) {
            return false;
        }
        return (Layers::MaskOf(body->collider->gameObject().Layer()) & layerMask_) != 0;
    }

    btVector3 from_;
    btVector3 to_;
    std::uint32_t layerMask_;
    QueryTriggers triggers_;
    SegmentEntry closest_;
    const btCollisionObject* hit_ = nullptr;
};

}  // namespace

struct PhysicsWorld::Impl {
    // The order of these members matters. The dispatcher takes the configuration and the layers,
    // and the world takes the addresses of all that precede it, so each must be constructed before
    // its users and destroyed after them.
    btDefaultCollisionConfiguration configuration{PoolsForTheGame()};
    LayerMatrix layers;
    SolidContactDispatcher dispatcher{&configuration, layers};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SameBodyFilter filter;

    /// A live rigid body and its body, found when the bodies were last given their owners.
    struct Mover {
        Rigidbody* rigidbody = nullptr;
        // Null when the rigid body's object has no solid registered collider. The pointer can
        // outlive its body after a removal, but Remove raises settingsChanged, so RefreshBodies
        // reassigns it before ApplyMoves reads it.
        PhysicsBody* body = nullptr;
    };
    /// What one round of trigger reports works with, kept between steps so that a step
    /// allocates nothing once warm. One set per nesting depth of the reports.
    struct ReportBuffers {
        std::vector<PhysicsBody*> triggers;
        std::vector<std::uint64_t> now;
        std::vector<std::uint64_t> before;
        std::vector<Ref<Component>> receivers;
    };

    std::vector<std::unique_ptr<PhysicsBody>> bodies;  ///< In registration order.
    // Overlap lists hold serials and look them up here, so a collider that has left is simply not
    // found, where a stored pointer would dangle.
    std::unordered_map<std::uint64_t, PhysicsBody*> bySerial;
    std::vector<Mover> movers;  ///< Live rigid bodies, in registration order.
    std::uint64_t nextSerial = 1;
    int delivering = 0;  ///< Trigger reports are running: removed bodies stay until they end.
    // A deque, because a report that steps the world again appends a set here while the outer
    // round still holds a reference to its own; appending to a deque leaves references to its
    // elements valid.
    std::deque<ReportBuffers> reportBuffers;
    /// Colliders or rigid bodies came, went or changed since the owners were last assigned.
    bool settingsChanged = true;
    /// Transform::ChangeEpoch() when queries last brought the colliders up to date.
    std::uint64_t queryEpoch = 0;
    /// The scene's StructureEpoch() when each body's attached rigid body was last looked up:
    /// the search up the hierarchy is the dearest part of a step, and its answer only changes
    /// with the hierarchy or the components.
    std::uint64_t attachedEpoch = 0;

    // Bullet's default gravity pulls downwards, so it is zeroed before bodies are added. The
    // filter must also be in place by then, as adding a body can already form pairs.
    Impl() {
        world.setGravity(btVector3(0, 0, 0));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    // bodies is declared after world and so is destroyed before it. Taking each body out here
    // keeps the world from reaching freed objects in its own destructor.
    ~Impl() {
        for (const auto& body : bodies) {
            RemoveFromWorld(*body);
        }
    }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Compact();
    void RemoveFromWorld(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void Configure(PhysicsBody& body, BodyMode mode, bool trigger, const ColliderShape& shape);
    void ForgetContacts(PhysicsBody& body);
    void AssignOwners();
    void RefreshBodies(std::uint64_t structureEpoch);
    void PrepareQueries(std::uint64_t structureEpoch);
    std::optional<RaycastHit> Cast(const RaycastQuery& query);
    void ApplyMoves(float deltaTime);
    bool Sync(bool allowSweep, bool updateBounds);
    bool HasDynamicBodies() const;
    void WriteBackDynamic();
    void FindOverlaps();
    void DeliverTriggerReports();
    void Deliver(PhysicsBody& trigger, PhysicsBody& other, bool entered,
                 std::vector<Ref<Component>>& receivers);
};

// Expects a collider without a body, which Register checks. The body starts static with mass 0;
// the next RefreshBodies decides whether a rigid body owns it and switches its mode.
void PhysicsWorld::Impl::Add(Collider& collider) {
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &collider;
    body->serial = nextSerial++;
    body->shape = collider.WorldShape(collider.transform().LossyScale());
    body->bulletShape = MakeBulletShape(body->shape);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->bulletShape.get());
    body->object = std::make_unique<btRigidBody>(info);
    body->object->setUserPointer(body.get());
    // With friction and restitution at zero, contacts act only along their normal: bodies slide
    // along what they touch and do not bounce off it.
    body->object->setFriction(0);
    body->object->setRestitution(0);
    body->synced = ColliderPose(collider);
    body->object->setWorldTransform(ToBullet(body->synced));
    body->object->setInterpolationWorldTransform(body->object->getWorldTransform());
    body->written = ObjectPose(collider.transform());
    body->layer = collider.gameObject().Layer();
    body->attached = collider.AttachedRigidbody();
    collider.body_ = body.get();
    bySerial.emplace(body->serial, body.get());
    // This call puts the body into the world, where the pair filter may read it at once. The user
    // pointer, collider and attached rigid body must therefore be set before it.
    Configure(*body, BodyMode::Static, collider.IsTrigger(), body->shape);
    bodies.push_back(std::move(body));
    settingsChanged = true;
}

// Clearing body_ first makes a second call harmless. While reports run, the PhysicsBody is only
// marked as removed, because the loops in DeliverTriggerReports and Deliver still hold raw
// pointers to it; the outermost round frees it at its end.
void PhysicsWorld::Impl::Remove(Collider& collider) {
    PhysicsBody* body = collider.body_;
    collider.body_ = nullptr;
    if (!body) {
        return;
    }
    RemoveFromWorld(*body);
    body->removed = true;
    body->collider = nullptr;
    bySerial.erase(body->serial);
    settingsChanged = true;
    if (delivering == 0) {
        Compact();
    }
}

void PhysicsWorld::Impl::Compact() {
    std::erase_if(bodies, [](const std::unique_ptr<PhysicsBody>& body) { return body->removed; });
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
    if (body.inWorld) {
        world.removeRigidBody(body.object.get());
        body.inWorld = false;
    }
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
    // The activation state has to be forced after the add, since Bullet puts static bodies to
    // sleep as it adds them.
    world.addRigidBody(body.object.get(), kCollisionGroup, kCollisionMask);
    // Every body stays awake, so that resting colliders and triggers still meet each other.
    body.object->forceActivationState(DISABLE_DEACTIVATION);
    body.inWorld = true;
}

// Runs for each live body on every refresh, so the unchanged case returns at once. Otherwise the
// body leaves the world and is added again, because Bullet sorts bodies into static and moving
// ones when they are added. Leaving also drops the body's pairs and contacts, and its speed is
// reset to zero.
void PhysicsWorld::Impl::Configure(PhysicsBody& body, BodyMode mode, bool trigger,
                                   const ColliderShape& shape) {
    if (body.inWorld && body.mode == mode && body.trigger == trigger && body.shape == shape) {
        return;
    }
    RemoveFromWorld(body);
    btRigidBody& object = *body.object;
    // The body is out of the world here, so nothing reads the old shape between its release and
    // the switch to the new one.
    if (!(body.shape == shape)) {
        body.bulletShape = MakeBulletShape(shape);
        object.setCollisionShape(body.bulletShape.get());
        body.shape = shape;
    }
    // All three flags are cleared before the wanted ones are set, so nothing of the previous mode
    // or trigger state lingers.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (mode == BodyMode::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (mode == BodyMode::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    if (mode == BodyMode::Dynamic) {
        btVector3 inertia(0, 0, 0);
        body.bulletShape->calculateLocalInertia(kDynamicMass, inertia);
        object.setMassProps(kDynamicMass, inertia);
        object.setAngularFactor(0);  // bodies turn only when the game turns them
    } else {
        object.setMassProps(0, btVector3(0, 0, 0));
    }
    object.updateInertiaTensor();
    object.setLinearVelocity(btVector3(0, 0, 0));
    object.setAngularVelocity(btVector3(0, 0, 0));
    // body.mode still holds the old mode here, so this test has to come before the assignment
    // below. Both records are renewed together with the Bullet transform; otherwise the next Sync
    // would compare against placements from before the change.
    if (mode != body.mode && body.collider) {
        // A body that changes how it moves starts from where its object is.
        body.synced = ColliderPose(*body.collider);
        const btTransform placed = ToBullet(body.synced);
        object.setWorldTransform(placed);
        object.setInterpolationWorldTransform(placed);
        body.written = ObjectPose(body.collider->transform());
    }
    body.mode = mode;
    body.trigger = trigger;
    AddToWorld(body);
}

// The first solid registered collider on a rigid body's object becomes its body; the object's
// other colliders keep a null owner and stay static, following the object through Sync. Owners are
// cleared first, because an earlier one may have been unregistered since.
void PhysicsWorld::Impl::AssignOwners() {
    for (const auto& body : bodies) {
        body->owner = nullptr;
    }
    for (Mover& mover : movers) {
        mover.body = nullptr;
        for (Collider* collider : mover.rigidbody->gameObject().GetComponents<Collider>()) {
            if (collider->body_ && !collider->IsTrigger()) {
                collider->body_->owner = mover.rigidbody;
                mover.body = collider->body_;
                break;
            }
        }
    }
}

void PhysicsWorld::Impl::RefreshBodies(std::uint64_t structureEpoch) {
    // Decided before settingsChanged and attachedEpoch are overwritten below, since both feed the
    // answer.
    const bool lookUpAttached = settingsChanged || structureEpoch != attachedEpoch;
    attachedEpoch = structureEpoch;
    if (settingsChanged) {
        AssignOwners();
        settingsChanged = false;
    }
    for (const auto& body : bodies) {
        if (body->removed) {
            continue;
        }
        Collider& collider = *body->collider;
        if (lookUpAttached) {
            body->attached = collider.AttachedRigidbody();
        }
        BodyMode mode = BodyMode::Static;
        if (body->owner) {
            mode = body->owner->IsKinematic() ? BodyMode::Kinematic : BodyMode::Dynamic;
        }
        // The shape is worked out anew from the current scale each time, so a rescaled object gets
        // a new Bullet shape without anyone raising settingsChanged.
        Configure(*body, mode, collider.IsTrigger(),
                  collider.WorldShape(collider.transform().LossyScale()));
        if (body->layer != collider.gameObject().Layer()) {
            body->layer = collider.gameObject().Layer();
            ForgetContacts(*body);
        }
    }
}

// Raycasts see objects where their transforms are now: moves still pending on a rigid body are not
// applied here. Bounds are updated body by body, because the broadphase culls rays by them.
void PhysicsWorld::Impl::PrepareQueries(std::uint64_t structureEpoch) {
    if (!settingsChanged && Transform::ChangeEpoch() == queryEpoch) {
        return;  // nothing moved or changed since the colliders were last placed
    }
    RefreshBodies(structureEpoch);
    Sync(false, true);
    queryEpoch = Transform::ChangeEpoch();
}

void PhysicsWorld::Impl::ForgetContacts(PhysicsBody& body) {
    // Contacts made under the old layers must not push any more; new ones follow the new.
    if (body.inWorld && body.object->getBroadphaseHandle()) {
        // Only the contact data of the pairs is dropped; the pairs stay in the cache, so
        // FindOverlaps still sees them as candidates.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(
            body.object->getBroadphaseHandle(), &dispatcher);
    }
}

// Needs current owners and modes, so RefreshBodies runs first, and a positive deltaTime, since a
// speed is derived from it. A rotation is applied to the transform at once in all modes; only the
// position of a dynamic body is left for Bullet to reach.
void PhysicsWorld::Impl::ApplyMoves(float deltaTime) {
    for (const auto& body : bodies) {
        body->sweep = false;
    }
    for (const Mover& mover : movers) {
        Rigidbody* rigidbody = mover.rigidbody;
        if (!rigidbody->pendingPosition_ && !rigidbody->pendingRotation_) {
            continue;
        }
        Transform& transform = rigidbody->transform();
        PhysicsBody* body = mover.body;
        if (rigidbody->pendingRotation_) {
            transform.SetRotation(*rigidbody->pendingRotation_);
        }
        if (body && body->mode == BodyMode::Dynamic) {
            // Travel there within the step, so that solid colliders in the way stop the body.
            const Vec3 to = rigidbody->pendingPosition_.value_or(transform.Position());
            // The speed covers the whole distance in one step: 0.1 units in 0.02 s gives 5 units
            // per second. With only a rotation pending, the target is the current position and the
            // speed is zero. Recording synced and written here matters: Sync would otherwise take
            // the new rotation for a placement by the game and cancel the speed.
            body->synced = ColliderPose(*body->collider);
            body->object->setWorldTransform(ToBullet(body->synced));
            body->object->setLinearVelocity(
                engine::ToBullet((to - transform.Position()) / deltaTime));
            body->written = ObjectPose(transform);
        } else {
            if (rigidbody->pendingPosition_) {
                transform.SetPosition(*rigidbody->pendingPosition_);
            }
            if (body) {
                body->sweep = true;
            }
        }
        rigidbody->pendingPosition_.reset();
        rigidbody->pendingRotation_.reset();
    }
}

// Copies scene placements into Bullet for bodies whose placement has changed. A dynamic body is
// left alone unless its object differs from what was last written, which means something other
// than the simulation moved it. With updateBounds false, the caller must see to the broadphase
// bounds itself.
bool PhysicsWorld::Impl::Sync(bool allowSweep, bool updateBounds) {
    bool anyDynamic = false;
    for (const auto& body : bodies) {
        if (body->removed) {
            continue;
        }
        btRigidBody& object = *body->object;
        if (body->mode == BodyMode::Dynamic) {
            anyDynamic = true;
            // The game placed the object itself: the body jumps there, with no speed.
            const Pose now = ObjectPose(body->collider->transform());
            if (SamePose(now, body->written)) {
                continue;
            }
            body->written = now;
            object.setLinearVelocity(btVector3(0, 0, 0));
        }
        const Pose target = ColliderPose(*body->collider);
        // synced changes only when a placement is passed on, so slow drift adds up instead of
        // being lost. Near the origin, a creep of 0.0000004 per step is skipped twice and passed
        // on the third time, at 0.0000012.
        if (SamePose(target, body->synced)) {
            continue;
        }
        body->synced = target;
        object.setWorldTransform(ToBullet(target));
        // A sweep keeps the last placement, from which Bullet takes the body's speed.
        if (!(allowSweep && body->sweep)) {
            object.setInterpolationWorldTransform(object.getWorldTransform());
        }
        if (updateBounds) {
            world.updateSingleAabb(&object);
        }
    }
    return anyDynamic;
}

bool PhysicsWorld::Impl::HasDynamicBodies() const {
    return std::any_of(bodies.begin(), bodies.end(), [](const auto& body) {
        return !body->removed && body->mode == BodyMode::Dynamic;
    });
}

// Bullet's position is the collider's centre, so the centre's offset is taken off to place the
// object. With centre (0,1,0), scale 1 and no rotation, a body at (3,1,0) puts its object at
// (3,0,0). The rotation is set first because the offset depends on it.
void PhysicsWorld::Impl::WriteBackDynamic() {
    for (const auto& body : bodies) {
        if (body->removed || body->mode != BodyMode::Dynamic) {
            continue;
        }
        btRigidBody& object = *body->object;
        const Pose pose = FromBullet(object.getWorldTransform());
        Transform& transform = body->collider->transform();
        transform.SetRotation(pose.rotation);
        const Vec3 offset =
            transform.TransformPoint(body->collider->Center()) - transform.Position();
        transform.SetPosition(pose.position - offset);
        // Read back from the transform rather than copied from the pose, so that rounding on the
        // way through it does not look like a move by the game in the next Sync.
        body->written = ObjectPose(transform);
        body->synced = pose;
        // No speed is kept between steps: a body moves only when moved or pushed.
        object.setLinearVelocity(btVector3(0, 0, 0));
        object.setAngularVelocity(btVector3(0, 0, 0));
    }
}

// Fills each trigger's overlapping list with the serials it overlaps now. The broadphase pairs
// only say that bounds meet, and those bounds must already be up to date; VolumesOverlap then
// gives the exact answer.
void PhysicsWorld::Impl::FindOverlaps() {
    world.computeOverlappingPairs();
    for (const auto& body : bodies) {
        body->overlapping.clear();
    }
    const btBroadphasePairArray& candidates =
        broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < candidates.size(); ++i) {
        const auto* objectA =
            static_cast<btCollisionObject*>(candidates[i].m_pProxy0->m_clientObject);
        const auto* objectB =
            static_cast<btCollisionObject*>(candidates[i].m_pProxy1->m_clientObject);
        PhysicsBody* a = BodyOf(objectA);
        PhysicsBody* b = BodyOf(objectB);
        // The removed checks come before Meet, which reads both colliders, and the costly volume
        // test comes last. When both are triggers, each one lists the other.
        if (!a || !b || a->removed || b->removed || (!a->trigger && !b->trigger) ||
            !layers.Meet(*a, *b) || !VolumesOverlap(*objectA, *objectB)) {
            continue;
        }
        if (a->trigger) {
            a->overlapping.push_back(b->serial);
        }
        if (b->trigger) {
            b->overlapping.push_back(a->serial);
        }
    }
    for (const auto& body : bodies) {
        std::vector<std::uint64_t>& others = body->overlapping;
        // DeliverTriggerReports searches these lists by bisection once they have become the
        // previous step's, so they must be sorted.
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
    }
}

// Reports each overlap as an enter or a stay by comparing it with the previous round. If a trigger
// touched serials 3 and 7 before and overlaps 3 and 9 now, 3 is a stay, 9 an enter, and 7 drops
// out without a call.
void PhysicsWorld::Impl::DeliverTriggerReports() {
    if (reportBuffers.size() <= static_cast<std::size_t>(delivering)) {
        reportBuffers.emplace_back();
    }
    ReportBuffers& buffers = reportBuffers[static_cast<std::size_t>(delivering)];
    FindOverlaps();
    buffers.triggers.clear();
    // The triggers are copied out because a report may register colliders and so grow bodies under
    // a loop over it. Bodies that are no longer triggers forget what they touched, so if they
    // become triggers again they begin with enters.
    for (const auto& body : bodies) {
        if (body->trigger && !body->removed) {
            buffers.triggers.push_back(body.get());
        } else {
            body->touching.clear();
        }
    }
    ++delivering;
    for (PhysicsBody* trigger : buffers.triggers) {
        // Taken out of the body, so that nothing a report does can change them under the loop.
        std::vector<std::uint64_t>& now = buffers.now;
        now.swap(trigger->overlapping);
        trigger->overlapping.clear();
        std::vector<std::uint64_t>& before = buffers.before;
        before.swap(trigger->touching);
        trigger->touching.clear();
        for (std::uint64_t serial : now) {
            // A serial that is not found belongs to a collider that left after the overlaps were
            // measured, perhaps through an earlier report in this round, and is skipped.
            const auto other = bySerial.find(serial);
            if (trigger->removed) {
                break;
            }
            if (other != bySerial.end()) {
                Deliver(*trigger, *other->second,
                        !std::binary_search(before.begin(), before.end(), serial),
                        buffers.receivers);
            }
        }
        if (!trigger->removed) {
            // Stored only after the loop. Serials of colliders that have gone may be among them,
            // but serials are not reused, so a collider that is enabled again counts as an enter.
            trigger->touching.assign(now.begin(), now.end());
        }
    }
    --delivering;
    if (delivering == 0) {
        Compact();
    }
}

// Calls the components on the trigger's own object; the other collider's object hears of it only
// if that collider is a trigger with its own turn. Neither body may be removed on entry. The
// receivers are copied as Refs because a handler may add or destroy components.
void PhysicsWorld::Impl::Deliver(PhysicsBody& trigger, PhysicsBody& other, bool entered,
                                 std::vector<Ref<Component>>& receivers) {
    receivers.clear();
    for (const auto& component : trigger.collider->gameObject().Components()) {
        receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& receiver : receivers) {
        // A report stops as soon as either collider leaves the world (disabled, hidden, gone).
        if (trigger.removed || other.removed) {
            return;
        }
        Component* component = receiver.Get();
        if (!component || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (entered) {
            component->OnTriggerEnter(*other.collider);
        } else {
            component->OnTriggerStay(*other.collider);
        }
    }
}

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    // Simulation and reports are separate frame hooks, so other frame work, raycasts included, can
    // run between the two.
    hookId_ = scene_.AddFrameHook(FrameStep::PhysicsWorld,
                                  [this] { Simulate(scene_.Clock().FixedDeltaTime()); });
    reportHookId_ =
        scene_.AddFrameHook(FrameStep::TriggerReports, [this] { impl_->DeliverTriggerReports(); });
}

PhysicsWorld::~PhysicsWorld() {
    scene_.RemoveFrameHook(hookId_);
    scene_.RemoveFrameHook(reportHookId_);
    // Colliders may outlive this world, so their pointers into it are cleared before the bodies
    // are freed. Removed bodies have no collider left to clear.
    for (const auto& body : impl_->bodies) {
        if (body->collider) {
            body->collider->body_ = nullptr;
        }
    }
}

void PhysicsWorld::Register(Collider& collider) {
    if (!collider.body_) {
        impl_->Add(collider);
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    impl_->Remove(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    auto& movers = impl_->movers;
    // A rigid body is listed once, however often it registers. Its body stays null until the next
    // refresh assigns it.
    if (std::none_of(movers.begin(), movers.end(),
                     [&](const Impl::Mover& mover) { return mover.rigidbody == &body; })) {
        movers.push_back(Impl::Mover{&body, nullptr});
        impl_->settingsChanged = true;
    }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase_if(impl_->movers,
                  [&](const Impl::Mover& mover) { return mover.rigidbody == &body; });
    // Bodies may still name this rigid body as their owner; the flag makes the next refresh clear
    // that before owners are read.
    impl_->settingsChanged = true;
}

void PhysicsWorld::SettingsChanged() {
    impl_->settingsChanged = true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->layers.Set(layerA, layerB, !ignore);
    // Contacts of all bodies are dropped, not just those on the two layers; Bullet makes the
    // permitted ones again in its next step.
    for (const auto& body : impl_->bodies) {
        impl_->ForgetContacts(*body);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !impl_->layers.Meet(layerA, layerB);
}

// Leaves out bodies that were removed during a report and await release, whereas CountHeld counts
// them, as they still take up memory.
std::size_t PhysicsWorld::ColliderCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                                  [](const auto& body) { return !body->removed; }));
}

void PhysicsWorld::CountHeld(SceneCensus& census) const {
    census["physicsBodies"] = impl_->bodies.size();
    census["rigidBodies"] = impl_->movers.size();
}

void PhysicsWorld::Step(float deltaTime) {
    // Written as a negation so that NaN is refused along with zero and negative times.
    if (!(deltaTime > 0)) {
        return;
    }
    Simulate(deltaTime);
    impl_->DeliverTriggerReports();
}

// The order is binding: ApplyMoves needs the owners and modes from RefreshBodies, and Sync needs
// the sweep marks from ApplyMoves. Sweeps are allowed only when Bullet will really step, as
// otherwise the previous placement kept for deriving speed would be left stale.
void PhysicsWorld::Simulate(float deltaTime) {
    Impl& impl = *impl_;
    impl.RefreshBodies(scene_.StructureEpoch());
    impl.ApplyMoves(deltaTime);
    const bool dynamics = impl.HasDynamicBodies();
    impl.Sync(dynamics, false);
    if (dynamics) {
        // Zero substeps makes Bullet take one step of exactly deltaTime instead of its fixed 1/60
        // s steps. The speeds set by ApplyMoves rely on this to land unhindered bodies on their
        // targets.
        impl.world.stepSimulation(deltaTime, 0);
        impl.WriteBackDynamic();
        // Colliders below moved bodies follow them before the overlaps are measured.
        impl.Sync(false, false);
    }
    // Bounds follow the placements at once, so that rays cast before the trigger reports see
    // the colliders where the step left them.
    impl.world.updateAabbs();
}

// Expects PrepareQueries to have run. The direction need not have unit length: with (0,0,2) and a
// maximum of 10, the reach is 10, and an entry at fraction 0.25 gives a distance of 2.5. Zero, NaN
// and infinite directions give no hit, while an infinite maximum is cut to kMaxRayLength.
std::optional<RaycastHit> PhysicsWorld::Impl::Cast(const RaycastQuery& query) {
    const float length = glm::length(query.direction);
    if (!(length > 1e-6f) || !(query.maxDistance > 0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    const Vec3 unit = query.direction / length;
    const float reach = std::min(query.maxDistance, kMaxRayLength);
    const btVector3 from = engine::ToBullet(query.origin);
    const btVector3 to = engine::ToBullet(query.origin + unit * reach);
    ClosestEntryCallback callback(from, to, query.layerMask, query.triggers);
    broadphase.rayTest(from, to, callback);
    const PhysicsBody* body = BodyOf(callback.Hit());
    if (!body || !body->collider) {
        return std::nullopt;
    }
    const SegmentEntry& entry = callback.Entry();
    RaycastHit hit;
    hit.collider = Ref<Collider>(body->collider);
    hit.gameObject = Ref<GameObject>(&body->collider->gameObject());
    hit.point = engine::FromBullet(from.lerp(to, entry.fraction));
    const Vec3 normal = engine::FromBullet(entry.normal);
    // A normal too short to normalise is replaced by one that faces back along the ray, so the
    // caller still gets a unit vector.
    hit.normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : -unit;
    hit.distance = entry.fraction * reach;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const RaycastQuery& query) {
    impl_->PrepareQueries(scene_.StructureEpoch());
    return impl_->Cast(query);
}

// Bodies are brought up to date once for the whole batch. hits[i] answers queries[i], with an
// empty entry for a miss, and the vector's capacity is reused between calls.
void PhysicsWorld::RaycastBatch(std::span<const RaycastQuery> queries,
                                std::vector<std::optional<RaycastHit>>& hits) {
    impl_->PrepareQueries(scene_.StructureEpoch());
    hits.clear();
    hits.reserve(queries.size());
    for (const RaycastQuery& query : queries) {
        hits.push_back(impl_->Cast(query));
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    return Raycast(RaycastQuery{origin, direction, maxDistance, layerMask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::RaycastFromScreen(const Vec2& screenPoint,
                                                          float maxDistance,
                                                          std::uint32_t layerMask,
                                                          QueryTriggers triggers) {
    const Camera* camera = Camera::Main(scene_);
    // Without a main camera there is no ray to cast, which the caller sees as a miss.
    if (!camera) {
        return std::nullopt;
    }
    return Raycast(camera->ScreenPointToRay(screenPoint), maxDistance, layerMask, triggers);
}

}  // namespace engine
