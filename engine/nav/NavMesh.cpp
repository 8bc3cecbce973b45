#include "engine/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMinCrowdCapacity = 64;
constexpr float kMaxAgentRadius = 2.0f;      ///< Larger agents are kept apart as this. [m]
constexpr float kPlacementReach = 2.0f;      ///< An agent this far from the mesh is off it. [m]
constexpr float kTargetReach = 4.0f;         ///< Destinations are looked for this far. [m]
constexpr float kTargetNearReach = 0.5f;     ///< Sideways reach of the first, cheap look. [m]
constexpr float kFollowTolerance = 1.0e-3f;  ///< Smaller moves of the object are the agent's own.
constexpr float kTurnMinSpeed = 0.05f;       ///< Slower agents do not turn. [m/s]
constexpr int kMaxCorners = 32;
constexpr float kSlideReach = 2.0f;  ///< A destination moved less than this keeps its path. [m]
constexpr float kSlideSlop = 0.01f;  ///< How near the slid path end must come. [m]

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

const float* Raw(const Vec3& v) {
    return &v.x;
}

/// The turn about the up axis that faces an object's forward (+z) along a direction on the
/// ground (x, z), not zero: the half-angle's cosine and sine come from the direction itself,
/// with no angle worked out and turned back into a rotation.
Quat FacingAlong(const Vec2& direction) {
    const float length = glm::length(direction);
    const float sine = direction.x / length;
    const float cosine = direction.y / length;
    // Each half-angle term from the formula that keeps its precision there, the other from
    // sin h = 2 sin(h/2) cos(h/2); the half-angle's cosine is never negative.
    if (cosine >= 0.0f) {
        const float halfCosine = std::sqrt(0.5f * (1.0f + cosine));
        return Quat(halfCosine, 0.0f, sine / (2.0f * halfCosine), 0.0f);
    }
    const float halfSine = std::copysign(std::sqrt(0.5f * (1.0f - cosine)), sine);
    return Quat(sine / (2.0f * halfSine), 0.0f, halfSine, 0.0f);
}

Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

bool IsGoingAway(const GameObject& object) {
    for (const GameObject* each = &object; each; each = each->Parent()) {
        if (each->IsPendingDestroy() || each->IsDestroyed()) {
            return true;
        }
    }
    return false;
}

}  // namespace

/// The crowd side of one registered agent.
struct NavAgentState {
    NavMeshAgent* agent = nullptr;
    int index = -1;          ///< Slot in the crowd; -1 while off the mesh.
    Vec3 written{0, 0, 0};   ///< Object position the crowd wrote last.
    bool hasTarget = false;  ///< A destination was asked for and not dropped.
    Vec3 target{0, 0, 0};    ///< The destination, on the mesh.
    dtPolyRef targetPoly = 0;
    int triedVersion = -1;  ///< Mesh version of the last failed placement.
    Vec3 triedAt{0, 0, 0};  ///< Where that placement was tried.
};

struct NavMesh::Impl {
    DetourMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int crowdCapacity = 0;
    int version = 0;  ///< Grows with every build or clear.
    dtQueryFilter filter;
    std::vector<std::unique_ptr<NavAgentState>> agents;  ///< In registration order.

    Impl() {
        filter.setIncludeFlags(kWalkablePolyFlag);
        filter.setExcludeFlags(0);
    }

    ~Impl() {
        crowd.reset();
        query.reset();
        mesh.reset();
    }

    dtPolyRef Nearest(const Vec3& point, const Vec3& reach, Vec3& onMesh) const;
    dtPolyRef NearestTarget(const Vec3& point, Vec3& onMesh) const;
    dtCrowdAgentParams Params(const NavMeshAgent& agent, bool hold) const;
    bool CreateCrowd(int capacity);
    void TakeOff(NavAgentState& state);
    bool Place(NavAgentState& state, const Vec3& position);
    void RequestTarget(NavAgentState& state);
    bool SlideTarget(NavAgentState& state, dtPolyRef poly, const Vec3& onMesh);
    bool SlideToward(NavAgentState& state, const Vec3& target);
    void Follow(NavAgentState& state);
    bool Holds(NavAgentState& state);
    void Hold(NavAgentState& state, bool hold);
    void WriteBack(NavAgentState& state, float deltaTime);
    float Remaining(NavAgentState& state);
    dtCrowdAgent* AgentOf(const NavAgentState& state) const;
};

dtPolyRef NavMesh::Impl::Nearest(const Vec3& point, const Vec3& reach, Vec3& onMesh) const {
    if (!query) {
        return 0;
    }
    dtPolyRef poly = 0;
    float nearest[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(query->findNearestPoly(Raw(point), Raw(reach), &filter, &poly, nearest))) {
        return 0;
    }
    onMesh = ToVec3(nearest);
    return poly;
}

dtPolyRef NavMesh::Impl::NearestTarget(const Vec3& point, Vec3& onMesh) const {
    // Destinations are set every frame and usually lie on the mesh: a narrow box holds a few
    // polygons where the full reach holds dozens. Whenever the point found is within the narrow
    // reach, every polygon nearer than it lies in the narrow box too, so the answer is the
    // same as the full search's.
    const Vec3 narrow(kTargetNearReach, kTargetReach, kTargetNearReach);
    const dtPolyRef poly = Nearest(point, narrow, onMesh);
    if (poly && glm::length(onMesh - point) <= kTargetNearReach) {
        return poly;
    }
    return Nearest(point, Vec3(kTargetReach), onMesh);
}

dtCrowdAgentParams NavMesh::Impl::Params(const NavMeshAgent& agent, bool hold) const {
    dtCrowdAgentParams params{};
    params.radius = std::clamp(agent.Radius(), 0.01f, kMaxAgentRadius);
    params.height = std::max(agent.Height(), 0.01f);
    params.maxAcceleration = agent.Acceleration();
    // A held agent has no speed and steers nowhere; it keeps its path.
    params.maxSpeed = hold ? 0.0f : agent.Speed();
    // Neighbours within four metres for a person-sized walker: the crowd keeps only the six
    // nearest and gathers at most 32 candidates, which a crowd this dense fills well inside it.
    params.collisionQueryRange = params.radius * 8.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 0;
    params.updateFlags = hold ? 0
                              : (DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                 DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE);
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

dtCrowdAgent* NavMesh::Impl::AgentOf(const NavAgentState& state) const {
    if (!crowd || state.index < 0) {
        return nullptr;
    }
    dtCrowdAgent* agent = crowd->getEditableAgent(state.index);
    return agent && agent->active ? agent : nullptr;
}

bool NavMesh::Impl::CreateCrowd(int capacity) {
    for (const auto& state : agents) {
        state->index = -1;
    }
    crowd.reset(dtAllocCrowd());
    crowdCapacity = 0;
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, mesh.get())) {
        crowd.reset();
        return false;
    }
    *crowd->getEditableFilter(0) = filter;
    // Medium avoidance quality: crowds of a few hundred stay cheap to update.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowdCapacity = capacity;
    return true;
}

void NavMesh::Impl::TakeOff(NavAgentState& state) {
    if (crowd && state.index >= 0) {
        crowd->removeAgent(state.index);
    }
    state.index = -1;
}

bool NavMesh::Impl::Place(NavAgentState& state, const Vec3& position) {
    TakeOff(state);
    Vec3 onMesh;
    if (!crowd || !Nearest(position, Vec3(kPlacementReach), onMesh)) {
        state.triedVersion = version;
        state.triedAt = position;
        return false;
    }
    const dtCrowdAgentParams params = Params(*state.agent, state.agent->IsStopped());
    state.index = crowd->addAgent(Raw(onMesh), &params);
    if (state.index < 0) {
        // The crowd is full: a larger one takes every agent back, this one included.
        const int capacity = std::max(kMinCrowdCapacity, crowdCapacity * 2);
        std::vector<std::pair<NavAgentState*, Vec3>> placed;
        for (const auto& each : agents) {
            if (const dtCrowdAgent* agent = AgentOf(*each)) {
                placed.emplace_back(each.get(), ToVec3(agent->npos));
            }
        }
        if (!CreateCrowd(capacity)) {
            return false;
        }
        for (const auto& [each, where] : placed) {
            Place(*each, where);
        }
        return Place(state, position);
    }
    state.agent->transform().SetPosition(onMesh);
    state.written = state.agent->transform().Position();
    RequestTarget(state);
    return true;
}

void NavMesh::Impl::RequestTarget(NavAgentState& state) {
    if (!state.hasTarget || !AgentOf(state)) {
        return;
    }
    Vec3 onMesh;
    state.targetPoly = NearestTarget(state.target, onMesh);
    if (state.targetPoly) {
        state.target = onMesh;
        crowd->requestMoveTarget(state.index, state.targetPoly, Raw(state.target));
    }
}

bool NavMesh::Impl::SlideTarget(NavAgentState& state, dtPolyRef poly, const Vec3& onMesh) {
    dtCrowdAgent* walker = AgentOf(state);
    if (!walker || !state.hasTarget || glm::length(onMesh - state.target) > kSlideReach) {
        return false;
    }
    const auto flatGap = [&onMesh](const float* point) {
        return glm::length(Vec2(point[0] - onMesh.x, point[2] - onMesh.z));
    };
    switch (walker->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            // Slide the end of the path over the mesh instead of planning it afresh.
            if (!walker->corridor.moveTargetPosition(Raw(onMesh), query.get(), &filter) ||
                flatGap(walker->corridor.getTarget()) > kSlideSlop) {
                return false;
            }
            walker->targetRef = walker->corridor.getLastPoly();
            std::copy_n(walker->corridor.getTarget(), 3, walker->targetPos);
            return true;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            // Not started yet: it will plan to the new point.
            walker->targetRef = poly;
            std::copy_n(Raw(onMesh), 3, walker->targetPos);
            return true;
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return true;  // the path being planned ends near enough; the next call slides it
        default:
            return false;
    }
}

bool NavMesh::Impl::SlideToward(NavAgentState& state, const Vec3& target) {
    // A walking agent's path end slides over the mesh to a near destination; when it gets
    // there, the destination was on the mesh and no nearest-point search is needed.
    const dtCrowdAgent* walker = AgentOf(state);
    if (!walker || walker->targetState != DT_CROWDAGENT_TARGET_VALID ||
        !SlideTarget(state, walker->targetRef, target)) {
        return false;
    }
    state.target = ToVec3(walker->targetPos);
    state.targetPoly = walker->targetRef;
    return true;
}

void NavMesh::Impl::Follow(NavAgentState& state) {
    const Vec3 position = state.agent->transform().Position();
    if (AgentOf(state)) {
        if (glm::length(position - state.written) > kFollowTolerance) {
            // The game moved the object itself: the agent goes with it.
            Place(state, position);
        }
        return;
    }
    if (crowd && (state.triedVersion != version ||
                  glm::length(position - state.triedAt) > kFollowTolerance)) {
        Place(state, position);
    }
}

bool NavMesh::Impl::Holds(NavAgentState& state) {
    const NavMeshAgent& agent = *state.agent;
    if (agent.IsStopped()) {
        return true;
    }
    const dtCrowdAgent* walker = AgentOf(state);
    return walker && walker->targetState == DT_CROWDAGENT_TARGET_VALID &&
           agent.StoppingDistance() > 0 && Remaining(state) <= agent.StoppingDistance();
}

void NavMesh::Impl::Hold(NavAgentState& state, bool hold) {
    dtCrowdAgent* walker = AgentOf(state);
    if (!walker) {
        return;
    }
    const dtCrowdAgentParams params = Params(*state.agent, hold);
    crowd->updateAgentParameters(state.index, &params);
    if (hold) {
        std::fill_n(walker->vel, 3, 0.0f);
        std::fill_n(walker->dvel, 3, 0.0f);
        std::fill_n(walker->nvel, 3, 0.0f);
    }
}

void NavMesh::Impl::WriteBack(NavAgentState& state, float deltaTime) {
    const dtCrowdAgent* walker = AgentOf(state);
    if (!walker) {
        return;
    }
    NavMeshAgent& agent = *state.agent;
    Transform& transform = agent.transform();
    // The turn is worked out before anything is set, while the placement Follow read this
    // frame is still current, and the placement is read back once after both are set: the
    // object's placement is then worked out once a frame, not twice.
    const Vec2 flat(walker->vel[0], walker->vel[2]);
    const bool turns = agent.UpdateRotation() && glm::length(flat) > kTurnMinSpeed;
    Quat turned;
    if (turns) {
        turned = math::RotateTowards(transform.Rotation(), FacingAlong(flat),
                                     agent.AngularSpeed() * deltaTime);
    }
    transform.SetPosition(ToVec3(walker->npos));
    if (turns) {
        transform.SetRotation(turned);
    }
    state.written = transform.Position();
}

float NavMesh::Impl::Remaining(NavAgentState& state) {
    dtCrowdAgent* walker = AgentOf(state);
    if (!walker || walker->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0;
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int count =
        walker->corridor.findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
    Vec3 from = ToVec3(walker->npos);
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = ToVec3(&corners[i * 3]);
        total += glm::length(corner - from);
        from = corner;
    }
    if (count == 0 || (count == kMaxCorners && !(flags[count - 1] & DT_STRAIGHTPATH_END))) {
        total += glm::length(ToVec3(walker->corridor.getTarget()) - from);
    }
    return total;
}

NavMesh::NavMesh(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    hookId_ = scene_.AddFrameHook(FrameStep::Navigation,
                                  [this] { UpdateAgents(scene_.Clock().DeltaTime()); });
}

NavMesh::~NavMesh() {
    scene_.RemoveFrameHook(hookId_);
    for (const auto& state : impl_->agents) {
        state->agent->state_ = nullptr;
    }
}

bool NavMesh::Build() {
    NavMeshGeometry geometry;
    for (const NavMeshSource* source : scene_.FindObjectsOfType<NavMeshSource>(true)) {
        if (!source->Enabled() || IsGoingAway(source->gameObject())) {
            continue;
        }
        auto& boxes = source->SourceKind() == NavMeshSource::Kind::Walkable ? geometry.walkable
                                                                            : geometry.obstacles;
        boxes.push_back(source->WorldCorners());
    }
    Clear();
    impl_->mesh = BuildDetourMesh(geometry, settings_);
    if (!impl_->mesh) {
        return false;
    }
    impl_->query.reset(dtAllocNavMeshQuery());
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh.get(), kQueryNodes)) ||
        !impl_->CreateCrowd(
            std::max(kMinCrowdCapacity, static_cast<int>(impl_->agents.size()) * 2))) {
        Clear();
        return false;
    }
    for (const auto& state : impl_->agents) {
        impl_->Place(*state, state->agent->transform().Position());
    }
    return true;
}

void NavMesh::Clear() {
    for (const auto& state : impl_->agents) {
        state->index = -1;
    }
    impl_->crowd.reset();
    impl_->crowdCapacity = 0;
    impl_->query.reset();
    impl_->mesh.reset();
    ++impl_->version;
}

bool NavMesh::HasMesh() const {
    return impl_->mesh != nullptr;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
    if (!(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) {
        return std::nullopt;
    }
    Vec3 onMesh;
    if (!impl_->Nearest(point, Vec3(maxDistance), onMesh)) {
        return std::nullopt;
    }
    const float distance = glm::length(onMesh - point);
    if (distance > maxDistance) {
        return std::nullopt;
    }
    return NavMeshHit{onMesh, distance};
}

void NavMesh::CountHeld(SceneCensus& census) const {
    census["navAgents"] = impl_->agents.size();
}

void NavMesh::UpdateAgents(float deltaTime) {
    Impl& impl = *impl_;
    if (!impl.crowd || !(deltaTime > 0)) {
        return;
    }
    for (const auto& state : impl.agents) {
        impl.Follow(*state);
    }
    for (const auto& state : impl.agents) {
        impl.Hold(*state, impl.Holds(*state));
    }
    impl.crowd->update(deltaTime, nullptr);
    for (const auto& state : impl.agents) {
        impl.WriteBack(*state, deltaTime);
    }
}

void NavMesh::Register(NavMeshAgent& agent) {
    if (agent.state_) {
        return;
    }
    auto state = std::make_unique<NavAgentState>();
    state->agent = &agent;
    agent.state_ = state.get();
    impl_->agents.push_back(std::move(state));
    impl_->Place(*agent.state_, agent.transform().Position());
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    NavAgentState* state = agent.state_;
    if (!state) {
        return;
    }
    impl_->TakeOff(*state);
    agent.state_ = nullptr;
    std::erase_if(impl_->agents, [state](const auto& each) { return each.get() == state; });
}

bool NavMesh::RequestDestination(NavMeshAgent& agent, const Vec3& target) {
    NavAgentState* state = agent.state_;
    if (!state || !impl_->AgentOf(*state) || !std::isfinite(target.x + target.y + target.z)) {
        return false;
    }
    if (impl_->SlideToward(*state, target)) {
        return true;
    }
    Vec3 onMesh;
    const dtPolyRef poly = impl_->NearestTarget(target, onMesh);
    if (!poly) {
        return false;
    }
    // Games set a moving target's position every step: most of those calls only slide the
    // end of the path, which keeps the crowd's planner free for real requests.
    if (!impl_->SlideTarget(*state, poly, onMesh) &&
        !impl_->crowd->requestMoveTarget(state->index, poly, Raw(onMesh))) {
        return false;
    }
    state->hasTarget = true;
    state->target = onMesh;
    state->targetPoly = poly;
    return true;
}

void NavMesh::CancelDestination(NavMeshAgent& agent) {
    NavAgentState* state = agent.state_;
    if (!state) {
        return;
    }
    state->hasTarget = false;
    if (impl_->AgentOf(*state)) {
        impl_->crowd->resetMoveTarget(state->index);
    }
}

void NavMesh::ApplyStop(NavMeshAgent& agent) {
    if (agent.state_) {
        impl_->Hold(*agent.state_, impl_->Holds(*agent.state_));
    }
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, const Vec3& position) {
    NavAgentState* state = agent.state_;
    Vec3 onMesh;
    if (!state || !impl_->crowd || !impl_->Nearest(position, Vec3(kPlacementReach), onMesh)) {
        return false;
    }
    return impl_->Place(*state, position);
}

bool NavMesh::AgentHasPath(const NavMeshAgent& agent) const {
    const dtCrowdAgent* walker = agent.state_ ? impl_->AgentOf(*agent.state_) : nullptr;
    return walker && agent.state_->hasTarget && walker->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMesh::AgentPathPending(const NavMeshAgent& agent) const {
    const dtCrowdAgent* walker = agent.state_ ? impl_->AgentOf(*agent.state_) : nullptr;
    if (!walker || !agent.state_->hasTarget) {
        return false;
    }
    return walker->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           walker->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           walker->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMesh::AgentRemainingDistance(const NavMeshAgent& agent) const {
    return agent.state_ && agent.state_->hasTarget ? impl_->Remaining(*agent.state_) : 0.0f;
}

std::optional<Vec3> NavMesh::AgentDestination(const NavMeshAgent& agent) const {
    if (!agent.state_ || !agent.state_->hasTarget) {
        return std::nullopt;
    }
    return agent.state_->target;
}

Vec3 NavMesh::AgentVelocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* walker = agent.state_ ? impl_->AgentOf(*agent.state_) : nullptr;
    return walker ? ToVec3(walker->vel) : Vec3(0);
}

bool NavMesh::AgentOnMesh(const NavMeshAgent& agent) const {
    return agent.state_ && impl_->AgentOf(*agent.state_) != nullptr;
}

}  // namespace engine
