/*
 * Passes a component's routine and delayed-call requests to the engine's scheduler, naming the
 * component itself as owner. The engine is reached through object_, which is null until the
 * component is attached, so these requests must not be made from a constructor.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace platform {

Component::~Component() = default;

Engine& Component::engine() const {
    return object_->engine();
}

RoutineId Component::StartCoroutine(TimedRoutine routine) {
    return StartCoroutine(std::string{}, std::move(routine));
}

RoutineId Component::StartCoroutine(std::string name, TimedRoutine routine) {
    // A routine cannot run on an inactive or dying object: it would outlive what owns it.
    if (destroyed_ || !object_->activeInHierarchy()) {
        // The routine is dropped without running a step, and the caller gets a default id.
        return {};
    }
    Engine& e = engine();
    return e.scheduler().Start(*this, std::move(name), std::move(routine), e.time().frameCount);
}

void Component::StopCoroutine(std::string_view name) {
    engine().scheduler().Stop(*this, name);
}
void Component::StopCoroutine(RoutineId id) {
    engine().scheduler().Stop(id);
}
void Component::StopAllCoroutines() {
    engine().scheduler().StopAll(*this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
    return engine().scheduler().IsRunning(*this, name);
}

// Unlike StartCoroutine(), this accepts a component on an inactive object, since delayed calls are
// not tied to activity; only a destroyed one is refused.
void Component::Invoke(std::string name, float seconds, std::function<void()> fn) {
    if (destroyed_) {
        return;
    }
    Engine& e = engine();
    e.scheduler().Invoke(*this, std::move(name), seconds, std::move(fn), e.time().frameCount);
}

void Component::CancelInvoke(std::string_view name) {
    engine().scheduler().CancelInvoke(*this, name);
}
void Component::CancelInvoke() {
    engine().scheduler().CancelAllInvokes(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return engine().scheduler().IsInvoking(*this, name);
}

bool Component::isActiveAndEnabled() const {
    // enabled_ stays set after Engine::Destroy() until the object is torn down, so the object's
    // own state has to be asked as well.
    return enabled_ && !destroyed_ && !object_->isDestroyed() && object_->activeInHierarchy();
}

}  // namespace platform
