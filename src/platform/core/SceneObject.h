#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimationState.h"
#include "platform/core/AudioSource.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Button.h"
#include "platform/core/Component.h"
#include "platform/core/LayoutContainer.h"
#include "platform/core/Math.h"
#include "platform/core/ParticleEffect.h"
#include "platform/core/SpriteRenderer.h"
#include "platform/core/TextLabel.h"

namespace platform {

class Engine;

// A node of the scene: name, tag, active flag, a transform (position and scale relative to the
// parent, no rotation), children in order, optional parts and owned components.
// Objects are made and owned by the Engine; hold a weak reference (`weak()`) where an object
// may be destroyed before the holder.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Engine& engine, std::string name, unsigned long long creationIndex);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string tag;

    // Activity. Activating runs Awake/OnEnable of the components that become active, inside
    // this call; deactivating runs OnDisable and ends their routines.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool isDestroyed() const { return pendingDestroy_; }

    // Transform, in scene units. Local values are relative to the parent.
    Vector3 localPosition{};
    Vector3 localScale = Vector3::one();
    Vector3 position() const;  // world position
    void setPosition(Vector3 world);
    Vector3 lossyScale() const;  // world scale
    SceneObject* parent() const { return parent_; }
    // Keeps the world position when `keepWorldPosition`, else keeps the local position.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* FindChild(std::string_view name) const;       // direct children
    SceneObject* FindDescendant(std::string_view name) const;  // depth first

    // Parts (at most one of each).
    SpriteRenderer* sprite() { return sprite_ ? &*sprite_ : nullptr; }
    SpriteRenderer& AddSprite(SpritePtr sprite = nullptr, int sortingOrder = 0);
    // The 2D collider when there is one, else the 3D one; touches use this one.
    BoxCollider* collider() {
        return collider_ ? &*collider_ : collider(BoxCollider::Flavour::ThreeD);
    }
    BoxCollider* collider(BoxCollider::Flavour flavour);
    // Replaces the collider of that flavour.
    BoxCollider& AddCollider(Vector3 size,
                             BoxCollider::Flavour flavour = BoxCollider::Flavour::TwoD);
    LayoutContainer* layout() { return layout_ ? &*layout_ : nullptr; }
    LayoutContainer& AddLayout(Vector3 contentSize);
    TextLabel* label() { return label_ ? &*label_ : nullptr; }
    TextLabel& AddLabel(std::string text = {});
    ParticleEffect* particles() { return particles_ ? &*particles_ : nullptr; }
    ParticleEffect& AddParticles();
    AnimationState* animation() { return animation_ ? &*animation_ : nullptr; }
    AnimationState& AddAnimation();
    Button* button() { return button_ ? &*button_ : nullptr; }
    Button& AddButton(std::function<void()> onClick);
    Toggle* toggle() { return toggle_ ? &*toggle_ : nullptr; }
    Toggle& AddToggle(std::function<void(bool)> onValueChanged);
    ScrollArea* scrollArea() { return scrollArea_ ? &*scrollArea_ : nullptr; }
    ScrollArea& AddScrollArea();
    AudioSource* audio() { return audio_.get(); }
    AudioSource& AddAudio(std::string clipPath, bool loop);

    const SpriteRenderer* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
    const BoxCollider* collider() const {
        return collider_ ? &*collider_ : (collider3D_ ? &*collider3D_ : nullptr);
    }
    const TextLabel* label() const { return label_ ? &*label_ : nullptr; }
    const ParticleEffect* particles() const { return particles_ ? &*particles_ : nullptr; }

    // Components. Awake/OnEnable follow the lifecycle rules of Component.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    unsigned long long creationIndex() const { return creationIndex_; }
    bool survivesSceneLoad() const { return survivesLoad_; }

  private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool becameActive);

    Engine* engine_;
    std::string name_;
    unsigned long long creationIndex_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool survivesLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    std::optional<SpriteRenderer> sprite_;
    std::optional<BoxCollider> collider_;  // the 2D one
    std::optional<BoxCollider> collider3D_;
    std::optional<LayoutContainer> layout_;
    std::optional<TextLabel> label_;
    std::optional<ParticleEffect> particles_;
    std::optional<AnimationState> animation_;
    std::optional<Button> button_;
    std::optional<Toggle> toggle_;
    std::optional<ScrollArea> scrollArea_;
    std::unique_ptr<AudioSource> audio_;
};

}  // namespace platform
