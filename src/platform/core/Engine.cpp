/*
 * Runs the game frame by frame: Step() drives input, component hooks, routines, destruction, scene
 * changes and drawing in a fixed order. Components sit in one list in creation order, and the hook
 * passes walk that list. Destroy() only marks a subtree, and RunDestroys() tears it down later, so
 * a hook may destroy its own object and still finish. Scenes and templates are built inside a
 * batch, which holds back Awake and OnEnable until everything in it exists.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {

Engine::Engine(Backend& backend, std::filesystem::path assetRoot)
    : backend_(backend), resources_(std::move(assetRoot)) {
    int w = 0;
    int h = 0;
    backend_.ScreenSize(w, h);
    // Set here as well as in Step(), so a scene built before the first frame already sees the real
    // screen size.
    camera_.SetScreenSize(w, h);
    camera_.SetSafeInsets(backend_.SafeInsets());
}

Engine::~Engine() {
    // Tear down like a scene unload, so every component sees OnDisable/OnDestroy and clears
    // whatever class-wide pointer it set.
    for (auto& object : objects_) {
        // Roots are enough, because Destroy() marks everything below them.
        if (object->parent() == nullptr && !object->pendingDestroy_) {
            Destroy(*object);
        }
    }
    RunDestroys();
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name), nextCreationIndex_++);
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        ref.SetParent(parent, false);
    }
    return ref;
}

SceneObject& Engine::Instantiate(const Template& what, Vector3 position, SceneObject* parent) {
    // The batch holds the hooks back until the template has added its parts and the position is
    // set, so Awake sees the finished object. Inside an outer batch they wait for that one to end.
    BeginBatch();
    SceneObject& object = CreateObject(what.name, parent);
    if (what.build) {
        what.build(object);
    }
    object.setPosition(position);
    EndBatch();
    return object;
}

// Puts a component in the run order and decides when it wakes: queued during a batch, at once on
// an active object, otherwise not yet. It reads gameObject(), so the component must already be
// attached.
void Engine::Register(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    components_.push_back(&component);
    if (building()) {
        component.pendingBatch_ = true;
        batch_.push_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        Activate(component);
    }
}

void Engine::EndBatch() {
    // Nested batches only count down; the outermost one runs the hooks.
    if (--batchDepth_ > 0) {
        return;
    }
    // Every Awake of the new active objects first, then every OnEnable, each in creation order,
    // so no scene depends on the order in which its builder made its objects.
    std::vector<Component*> batch;
    // Swapped out first, so a hook that opens a batch of its own fills an empty batch_ and leaves
    // these loops alone.
    batch.swap(batch_);
    for (Component* c : batch) {
        // Cleared for the whole batch before any Awake runs, because Activate() ignores flagged
        // components and an Awake may activate another object of this batch.
        c->pendingBatch_ = false;
    }
    for (Component* c : batch) {
        if (!c->destroyed_ && !c->awoken_ && c->gameObject().activeInHierarchy()) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (Component* c : batch) {
        // Checked afresh, since an Awake may have deactivated or destroyed objects, or a component
        // may already have been enabled through Activate().
        if (!c->destroyed_ && c->awoken_ && !c->enabled_ && c->gameObject().activeInHierarchy()) {
            c->enabled_ = true;
            c->OnEnable();
        }
    }
}

void Engine::Activate(Component& c) {
    if (c.pendingBatch_ || c.destroyed_ || c.enabled_) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched its own object off; OnEnable then waits for the next activation.
        if (!c.gameObject().activeInHierarchy() || c.destroyed_) {
            return;
        }
    }
    c.enabled_ = true;
    c.OnEnable();
}

void Engine::Deactivate(Component& c) {
    if (!c.enabled_) {
        return;
    }
    // Cleared before the hook, so a nested call from OnDisable returns at once.
    c.enabled_ = false;
    scheduler_.StopAll(c);
    c.OnDisable();
    scheduler_.StopAll(c);  // in case OnDisable started one
}

void Engine::Destroy(SceneObject& object) {
    if (object.pendingDestroy_) {
        return;
    }
    // Marked at once (so it is no longer found or updated), removed at the end of the frame.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (SceneObject* child : o->children_) {
            stack.push_back(child);
        }
    }
    // Only the top of the subtree is queued, as DestroyNow() descends by itself. A child queued
    // earlier in the frame is unlinked from its parent when its turn comes, so the parent's
    // teardown does not meet it again.
    pendingDestroy_.push_back(&object);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    // BuildScene() reads this flag on roots only, so the mark goes there and the whole tree around
    // the object stays.
    root->survivesLoad_ = true;
}

// Among objects of the same name, the one created first wins, because objects_ is in creation
// order.
SceneObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->pendingDestroy_ && o->name() == name && o->activeInHierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

SceneObject* Engine::FindIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->pendingDestroy_ && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

namespace {
// The first part present decides, in the order sprite, label, particles; an object with none of
// them sorts as 0.
int SortingOrderOf(const SceneObject& o) {
    if (const auto* s = o.sprite()) {
        return s->sortingOrder;
    }
    if (const auto* l = o.label()) {
        return l->sortingOrder;
    }
    if (const auto* p = o.particles()) {
        return p->settings.sortingOrder;
    }
    return 0;
}
}  // namespace

std::vector<SceneObject*> Engine::DrawOrder() const {
    std::vector<SceneObject*> order;
    order.reserve(objects_.size());
    for (const auto& o : objects_) {
        if (!o->pendingDestroy_ && o->activeInHierarchy()) {
            order.push_back(o.get());
        }
    }
    // Higher sorting order on top; then nearer the camera (smaller z) on top; then later made.
    std::stable_sort(order.begin(), order.end(), [](const SceneObject* a, const SceneObject* b) {
        // The result runs from back to front. Negating z puts nearer objects later: at equal
        // sorting order, z = 5 gives -5 and comes before z = 1, which gives -1.
        return std::make_tuple(SortingOrderOf(*a), -a->position().z, a->creationIndex()) <
               std::make_tuple(SortingOrderOf(*b), -b->position().z, b->creationIndex());
    });
    return order;
}

SceneObject* Engine::Raycast(Vector2 screenPoint) const {
    const Vector3 world = camera_.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const std::vector<SceneObject*> order = DrawOrder();
    // A collider smaller than a finger takes the touches of a finger-sized box around it; the
    // front-most one still wins, so a popup's blocker keeps what is behind it untouched.
    const float minimumHalf = 0.5f * backend_.MinimumTouchPixels() / camera_.pixelsPerUnit();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const BoxCollider* c = (*it)->collider();
        if (c == nullptr || !c->enabled) {
            continue;
        }
        const Vector3 center = (*it)->position();
        const Vector3 scale = (*it)->lossyScale();
        // With a 96-pixel minimum at 80 pixels per unit, minimumHalf is 0.6, so a collider 0.5
        // wide reaches 0.6 to each side instead of 0.25. The absolute value keeps objects mirrored
        // by a negative scale touchable.
        const float halfW = std::max(std::abs(c->size.x * scale.x) * 0.5f, minimumHalf);
        const float halfH = std::max(std::abs(c->size.y * scale.y) * 0.5f, minimumHalf);
        const float cx = center.x + c->offset.x * scale.x;
        const float cy = center.y + c->offset.y * scale.y;
        if (std::abs(world.x - cx) <= halfW && std::abs(world.y - cy) <= halfH) {
            return *it;
        }
    }
    return nullptr;
}

// Only records the request, which Step() carries out near the end of a frame. An unknown name is
// ignored, and a later request replaces an earlier one.
void Engine::LoadScene(std::string_view name) {
    const int index = scenes_.IndexOf(name);
    if (index >= 0) {
        requestedScene_ = index;
    }
}

void Engine::LoadScene(int index) {
    if (scenes_.BuilderOf(index) != nullptr) {
        requestedScene_ = index;
    }
}

// Tears the old scene down before returning, so a component hook that calls it could lose its own
// object; LoadScene() is the one for hooks. Any waiting request is dropped, or it would replace
// this scene later.
void Engine::LoadSceneNow(int index) {
    requestedScene_ = -1;
    BuildScene(index);
}

void Engine::BuildScene(int index) {
    const SceneRegistry::Builder* builder = scenes_.BuilderOf(index);
    if (builder == nullptr) {
        // An unknown index leaves the current scene untouched.
        return;
    }
    for (auto& object : objects_) {
        if (object->parent() == nullptr && !object->survivesLoad_) {
            Destroy(*object);
        }
    }
    // The old scene's OnDestroy hooks finish before the builder starts, so they cannot clear a
    // class-wide pointer that the new scene has just set.
    RunDestroys();
    activeScene_ = index;
    BeginBatch();
    (*builder)(*this);
    EndBatch();
}

void Engine::DispatchInput() {
    if (input_.pause.has_value()) {
        const bool paused = *input_.pause;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c != nullptr && c->isActiveAndEnabled()) {
                c->OnApplicationPause(paused);
            }
        }
    }
    if (input_.touchReleased.has_value()) {
        SceneObject* hit = Raycast(*input_.touchReleased);
        if (hit != nullptr) {
            if (Toggle* t = hit->toggle()) {
                // State and sprite change before the callback, which therefore sees the new value.
                // On an object with both, the toggle takes the touch and the button gets nothing.
                t->isOn = !t->isOn;
                if (hit->sprite() != nullptr && t->onSprite && t->offSprite) {
                    hit->sprite()->sprite = t->isOn ? t->onSprite : t->offSprite;
                }
                if (t->onValueChanged) {
                    t->onValueChanged(t->isOn);
                }
            } else if (Button* b = hit->button(); b != nullptr && b->onClick) {
                auto handler = b->onClick;  // the handler may destroy its own button
                handler();
            }
        }
    }
    if (input_.quitRequested) {
        quit_ = true;
    }
}

void Engine::RunStarts() {
    // Indexed, because a Start may add components and reallocate the list. The size is read again
    // each round, so an active component made by a Start is started in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c != nullptr && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RunUpdates() {
    const std::size_t count = components_.size();  // made during Update: first Update next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // A component first activated during this pass has not had its Start, so it waits for the
        // next frame.
        if (c != nullptr && c->started_ && c->isActiveAndEnabled()) {
            c->Update();
        }
    }
}

void Engine::DestroyNow(SceneObject& object) {
    // Copied, because each child removes itself from children_ as it is torn down.
    const std::vector<SceneObject*> kids = object.children_;
    for (SceneObject* child : kids) {
        DestroyNow(*child);
    }
    for (auto& c : object.components_) {
        if (c->enabled_) {
            c->enabled_ = false;
            scheduler_.StopAll(*c);
            c->OnDisable();
        }
        // A component that never woke gets no OnDestroy, which keeps the hook paired with Awake.
        if (c->awoken_) {
            c->OnDestroy();
        }
        c->destroyed_ = true;
        scheduler_.Forget(*c);
        // Nulled rather than erased, so the other entries keep their positions until RunDestroys()
        // compacts the list.
        std::replace(components_.begin(), components_.end(), c.get(),
                     static_cast<Component*>(nullptr));
    }
    if (object.parent_ != nullptr) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    }
    object.children_.clear();
}

void Engine::RunDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        for (SceneObject* o : batch) {
            DestroyNow(*o);
        }
        std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) {
            return o->pendingDestroy_ && o->parent_ == nullptr && o->children_.empty();
        });
    }
    std::erase(components_, static_cast<Component*>(nullptr));
}

void Engine::AdvanceVisuals(float dt) {
    if (!skipVisualEffects) {
        for (const auto& o : objects_) {
            // Most objects have neither; ask for them before walking up the hierarchy, which
            // is the costly part of a frame with hundreds of objects.
            ParticleEffect* p = o->particles();
            AnimationState* a = o->animation();
            const bool animated = a != nullptr && a->enabled;
            if ((p == nullptr && !animated) || o->pendingDestroy_ || !o->activeInHierarchy()) {
                continue;
            }
            if (p != nullptr) {
                p->Simulate(dt);
            }
            if (animated) {
                // Advanced before the call, so after a parameter change the driver first sees dt,
                // not 0.
                a->elapsed += dt;
                if (a->driver) {
                    // A driver must not create objects, since that would grow objects_ while this
                    // loop iterates over it.
                    a->driver(*o, *a, dt);
                }
            }
        }
    }
    // Kept outside the test, so sound keeps time even when visual effects are skipped.
    backend_.audio().Advance(dt);
}

void Engine::Step() {
    // The clock moves by the previous frame's delta, and the first frame adds nothing: from zero,
    // deltas of 0.02 and 0.03 give frame times 0, 0.02 and 0.05.
    if (time_.frameCount > 0 || time_.time > 0.0) {
        time_.time += time_.deltaTime;
    }
    time_.deltaTime = backend_.FrameDeltaSeconds();
    int w = 0;
    int h = 0;
    backend_.ScreenSize(w, h);
    camera_.SetScreenSize(w, h);
    camera_.SetSafeInsets(backend_.SafeInsets());

    input_.Clear();
    backend_.PollInput(input_);
    // A touch may only reach a scene whose components have all run their first step (a spin
    // pressed in a screen's first frame would otherwise run before its bet is set); the second
    // round starts whatever the touch itself made.
    RunStarts();
    DispatchInput();
    RunStarts();
    RunUpdates();
    scheduler_.RunRoutines(time_.deltaTime, time_.frameCount);
    scheduler_.RunDelayedCalls(time_.deltaTime, time_.frameCount);
    RunDestroys();
    // While sceneReady_ says no, the request stays and is asked about again every frame; without a
    // sceneReady_ it goes through at once.
    if (requestedScene_ >= 0 && (!sceneReady_ || sceneReady_(requestedScene_))) {
        const int index = requestedScene_;
        // Cleared before building, so a LoadScene() made by the new scene's builder or an Awake is
        // kept for a later frame.
        requestedScene_ = -1;
        // The new scene is drawn in this same frame, after Awake and OnEnable but before any
        // Start, which comes with the next Step().
        BuildScene(index);
    }
    AdvanceVisuals(time_.deltaTime);
    backend_.Render(*this);
    backend_.EndFrame(time_.targetFrameRate);
    ++time_.frameCount;
}

}  // namespace platform
