/*
 * Implements the scene tree: activity, position and scale are derived by walking up the parent
 * links, while activation hooks and name searches travel down through the children. Optional parts
 * live inside the object, and components are owned here but registered with the engine, which runs
 * their hooks. World values are computed on each call, so a change to a parent shows at once in
 * its descendants.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name, unsigned long long creationIndex)
    : engine_(&engine), name_(std::move(name)), creationIndex_(creationIndex) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Under an inactive parent only the flag changes; the hooks wait until an ancestor's
    // activation reaches this object.
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    // Must be stored before propagating, because PropagateActivation stops as soon as
    // activeInHierarchy() is false.
    activeSelf_ = active;
    if (parentActive && !pendingDestroy_) {
        PropagateActivation(active);
    }
}

// Runs the hooks of this object and its descendants whose activity has just changed.
void SceneObject::PropagateActivation(bool becameActive) {
    if (becameActive) {
        // Counting by index keeps the loop valid when a hook attaches a component and the vector
        // reallocates.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            engine_->Activate(*components_[i]);
            if (!activeInHierarchy()) {
                return;  // a hook deactivated us again
            }
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            engine_->Deactivate(*components_[i]);
        }
    }
    // Iterates over a copy, since a hook may reparent objects and so change children_ during the
    // loop.
    const std::vector<SceneObject*> kids = children_;
    for (SceneObject* child : kids) {
        if (child->activeSelf_ && !child->pendingDestroy_) {  // else it was and stays inactive
            child->PropagateActivation(becameActive);
        }
    }
}

Vector3 SceneObject::position() const {
    if (parent_ == nullptr) {
        return localPosition;
    }
    const Vector3 p = parent_->position();
    const Vector3 s = parent_->lossyScale();
    // With a parent at x = 10 and scale 2, a local x of 3 lies at 10 + 3 * 2 = 16; setPosition
    // reverses this as (16 - 10) / 2 = 3.
    return {p.x + localPosition.x * s.x, p.y + localPosition.y * s.y, p.z + localPosition.z * s.z};
}

void SceneObject::setPosition(Vector3 world) {
    if (parent_ == nullptr) {
        localPosition = world;
        return;
    }
    const Vector3 p = parent_->position();
    const Vector3 s = parent_->lossyScale();
    // On an axis where the parent's scale is 0, every local value lands on the parent, so 0 is as
    // good as any other and avoids the division.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    localPosition = {div(world.x - p.x, s.x), div(world.y - p.y, s.y), div(world.z - p.z, s.z)};
}

Vector3 SceneObject::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale;
    }
    const Vector3 s = parent_->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    // Read before the links change, because position() depends on the old parent. The local scale
    // is not adjusted, so the world scale may differ under the new parent.
    const Vector3 world = position();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        // The object becomes the last sibling, even when it returns to the same parent.
        parent_->children_.push_back(this);
    }
    if (keepWorldPosition) {
        setPosition(world);
    }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name && !child->pendingDestroy_) {
            return child;
        }
    }
    return nullptr;
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child. A dying child hides its subtree; inactive objects are still
// found.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->pendingDestroy_) {
            continue;
        }
        if (child->name_ == name) {
            return child;
        }
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

SpriteRenderer& SceneObject::AddSprite(SpritePtr sprite, int sortingOrder) {
    sprite_.emplace();
    sprite_->sprite = std::move(sprite);
    sprite_->sortingOrder = sortingOrder;
    return *sprite_;
}

BoxCollider* SceneObject::collider(BoxCollider::Flavour flavour) {
    std::optional<BoxCollider>& slot =
        flavour == BoxCollider::Flavour::TwoD ? collider_ : collider3D_;
    return slot ? &*slot : nullptr;
}

BoxCollider& SceneObject::AddCollider(Vector3 size, BoxCollider::Flavour flavour) {
    std::optional<BoxCollider>& slot =
        flavour == BoxCollider::Flavour::TwoD ? collider_ : collider3D_;
    // Starts from a fresh collider, so settings made on a previous one of this flavour are lost.
    slot.emplace();
    slot->size = size;
    slot->flavour = flavour;
    return *slot;
}

LayoutContainer& SceneObject::AddLayout(Vector3 contentSize) {
    layout_.emplace(*this, contentSize);
    return *layout_;
}

TextLabel& SceneObject::AddLabel(std::string text) {
    label_.emplace();
    label_->text = std::move(text);
    return *label_;
}

ParticleEffect& SceneObject::AddParticles() {
    return particles_.emplace();
}
AnimationState& SceneObject::AddAnimation() {
    return animation_.emplace();
}

Button& SceneObject::AddButton(std::function<void()> onClick) {
    button_.emplace();
    button_->onClick = std::move(onClick);
    return *button_;
}

Toggle& SceneObject::AddToggle(std::function<void(bool)> onValueChanged) {
    toggle_.emplace();
    toggle_->onValueChanged = std::move(onValueChanged);
    return *toggle_;
}

ScrollArea& SceneObject::AddScrollArea() {
    return scrollArea_.emplace();
}

AudioSource& SceneObject::AddAudio(std::string clipPath, bool loop) {
    // The file must be looked up before clipPath is moved into the source below.
    auto file = engine_->resources().AudioFile(clipPath);
    const bool missing = !file.has_value();
    // A clip without a file still gets a source, marked as missing, so callers always receive a
    // valid reference. Any earlier source is released only after the new one has been built.
    audio_ = std::make_unique<AudioSource>(std::move(clipPath), loop,
                                           engine_->audio().CreateVoice(file), missing);
    return *audio_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    // The reference stays valid after the move, since only the owning pointer changes hands.
    Component& c = *component;
    components_.push_back(std::move(component));
    // Registration comes last, so that the engine meets a component which already knows its object
    // and is in its list.
    engine_->Register(c);
}

}  // namespace platform
