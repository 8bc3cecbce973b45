#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentClass.h"

namespace engine {

class Component;
class GameObject;

/// A scene's answers to "every component of type T, active or not, depth first from the
/// roots", kept per type until a change could alter them: a T added or destroyed, or moved in
/// the hierarchy. Stale answers still in use are made anew together, in one walk that passes
/// over the subtrees known to hold none of the types sought.
///
/// Each object keeps, for the first kMaskedSearches searches, which of them could find one of
/// its own components and which one of its subtree's, as bit masks. A mask is worked out again
/// only after the object's components or children changed (ContentsChanged marks it and its
/// ancestors) or a new search began; a mask may hold a search that no longer finds anything
/// there, never miss one that does, so a subtree skipped on its mask holds nothing sought.
class KeptSearches {
  public:
    /// Searches past this many in one scene are kept too, but made anew by a whole walk.
    static constexpr std::size_t kMaskedSearches = 64;

    explicit KeptSearches(const std::vector<GameObject*>& roots) : roots_(roots) {}
    KeptSearches(const KeptSearches&) = delete;
    KeptSearches& operator=(const KeptSearches&) = delete;

    /// Every T (as T*), made anew first if a change could have altered it.
    template <class T>
    const std::vector<void*>& Every() {
        Search& search =
            SearchOf(AskedTypeNumber<T>(), &detail::IsOfType<T>,
                     [](Component& component) -> void* { return ComponentCast<T>(&component); });
        if (search.stale) {
            RenewStale(search);
        }
        search.askedSinceRenewed = true;
        return search.found;
    }

    /// The scene's record of a component's exact class.
    ComponentClass& ClassOf(const Component& component);
    /// The searches that could find this component are made anew on their next use.
    void Forget(Component& component);
    /// The same for every component of an object and the objects below it.
    void ForgetIn(GameObject& object);
    /// An object's components or children changed (null: the roots, which keep no masks).
    void ContentsChanged(GameObject* object);

    std::size_t Count() const { return inOrder_.size(); }

  private:
    struct Search {
        std::size_t typeNumber = 0;
        /// Its place among the scene's searches, which is its bit in the masks while below
        /// kMaskedSearches.
        std::size_t index = 0;
        /// Whether a component is one the search finds.
        ComponentClass::Test test = nullptr;
        /// A component the search finds, as the found type (a T*).
        void* (*cast)(Component&) = nullptr;
        bool stale = true;
        bool askedSinceRenewed = false;
        std::vector<void*> found;
    };

    /// The kept search of an asked type, made (stale, empty) on first use.
    Search& SearchOf(std::size_t typeNumber, ComponentClass::Test test, void* (*cast)(Component&));
    /// Makes the asked search anew, and with it every other stale search asked since it was
    /// last made: those are in use, and most likely asked again this frame.
    void RenewStale(Search& asked);
    /// Adds the components of an object and the objects below it to the searches whose bits
    /// are sought, passing over subtrees whose clean masks hold none; works out the masks of
    /// changed objects on the way.
    void CollectMasked(GameObject& object, std::uint64_t sought);
    /// Adds an object's components to the sought searches (an object whose mask is clean).
    void CollectOwn(const GameObject& object, std::uint64_t sought);
    /// Works out an object's own mask from all its components, adding the live ones to the
    /// sought searches.
    std::uint64_t CollectOwnAndMask(const GameObject& object, std::uint64_t sought);
    /// Makes one search past the masked ones anew by a whole walk.
    void CollectUnmasked(const GameObject& object, Search& search);
    /// Which masked searches find components of a class; sample is one of them.
    std::uint64_t MaskOf(ComponentClass& kind, Component& sample);
    /// Marks stale the searches of a mask.
    void ForgetMasked(std::uint64_t mask);
    bool IsClean(const GameObject& object) const;
    std::size_t MaskedCount() const {
        return inOrder_.size() < kMaskedSearches ? inOrder_.size() : kMaskedSearches;
    }

    const std::vector<GameObject*>& roots_;
    /// One record per exact class of component attached to the scene.
    std::unordered_map<const std::type_info*, std::unique_ptr<ComponentClass>> classes_;
    /// By asked type number; boxed, so an answer being read stays in place when the table
    /// grows. Null for types never searched in this scene.
    std::vector<std::unique_ptr<Search>> byTypeNumber_;
    /// The searches in the order they were first made.
    std::vector<Search*> inOrder_;
    /// Grows when a new masked search begins, so that every mask worked out before, which
    /// cannot hold it, is worked out again. An object's mask is clean while it carries this.
    std::uint64_t maskGeneration_ = 1;
};

}  // namespace engine
