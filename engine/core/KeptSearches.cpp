/*
 * Keeps the results of whole-scene component searches and rebuilds them lazily. A change only
 * marks things: Forget and ForgetIn flag the searches that could be affected, while
 * ContentsChanged invalidates the bit masks of an object and its ancestors; neither does the
 * other's work. The next request for a stale search reaches RenewStale, which walks down from the
 * roots, refilling results and repairing masks in the same pass. The walk relies on one invariant:
 * an object with a clean mask has only clean objects below it.
 */
#include "engine/core/KeptSearches.h"

#include <bit>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr std::uint64_t BitOf(std::size_t index) {
    // The index must be below 64, since a wider shift is undefined; callers compare it with
    // kMaskedSearches first.
    return std::uint64_t{1} << index;
}

/// Calls visit(index) for each set bit of a mask, lowest first.
template <class Visit>
void ForEachBit(std::uint64_t mask, Visit visit) {
    // Subtracting one and masking clears the lowest set bit: 0b1100 visits 2, becomes 0b1000,
    // visits 3, then ends at zero.
    for (; mask != 0; mask &= mask - 1) {
        visit(static_cast<std::size_t>(std::countr_zero(mask)));
    }
}

}  // namespace

ComponentClass& KeptSearches::ClassOf(const Component& component) {
    // typeid on a reference to a polymorphic object gives its run-time class, so a derived
    // component gets its own record, not its base's.
    std::unique_ptr<ComponentClass>& kind = classes_[&typeid(component)];
    if (kind == nullptr) {
        kind = std::make_unique<ComponentClass>();
    }
    return *kind;
}

KeptSearches::Search& KeptSearches::SearchOf(std::size_t typeNumber, ComponentClass::Test test,
                                             void* (*cast)(Component&)) {
    if (typeNumber >= byTypeNumber_.size()) {
        // Type numbers are shared by the whole program, so slots can stay null: if type 5 is the
        // first one searched here, six slots exist but its search has index 0.
        byTypeNumber_.resize(typeNumber + 1);
    }
    std::unique_ptr<Search>& search = byTypeNumber_[typeNumber];
    if (search == nullptr) {
        search = std::make_unique<Search>();
        search->typeNumber = typeNumber;
        search->index = inOrder_.size();
        search->test = test;
        search->cast = cast;
        inOrder_.push_back(search.get());
        if (search->index < kMaskedSearches) {
            // Masks made earlier have no bit for this search, so trusting them would skip subtrees
            // that hold its components. Searches without a bit leave the masks valid.
            ++maskGeneration_;
        }
    }
    return *search;
}

void KeptSearches::RenewStale(Search& asked) {
    std::uint64_t sought = 0;
    for (Search* search : inOrder_) {
        // A new search has not been marked as asked yet, so the asked one is let through by its
        // address. Stale searches nobody has asked for since their last renewal stay stale and
        // cost nothing.
        if (search->stale && (search->askedSinceRenewed || search == &asked)) {
            search->found.clear();
            search->stale = false;
            search->askedSinceRenewed = false;
            if (search->index < kMaskedSearches) {
                sought |= BitOf(search->index);
            } else {
                for (GameObject* root : roots_) {
                    CollectUnmasked(*root, *search);
                }
            }
        }
    }
    // All masked searches share this single walk, however many are being renewed.
    if (sought != 0) {
        for (GameObject* root : roots_) {
            CollectMasked(*root, sought);
        }
    }
}

bool KeptSearches::IsClean(const GameObject& object) const {
    return object.searchMaskGeneration_ == maskGeneration_;
}

// An object's own components are added before its children's, on both the clean and the changed
// path, which gives depth-first order.
void KeptSearches::CollectMasked(GameObject& object, std::uint64_t sought) {
    if (IsClean(object)) {
        if ((object.subtreeSearchMask_ & sought) == 0) {
            return;
        }
        if ((object.ownSearchMask_ & sought) != 0) {
            CollectOwn(object, sought);
        }
        for (GameObject* child : object.transform_.Children()) {
            CollectMasked(*child, sought);
        }
        return;
    }
    // Changed since its mask was worked out: every child is visited, and the mask made anew
    // from theirs, clean or just made clean.
    const std::uint64_t own = CollectOwnAndMask(object, sought);
    std::uint64_t subtree = own;
    for (GameObject* child : object.transform_.Children()) {
        CollectMasked(*child, sought);
        subtree |= child->subtreeSearchMask_;
    }
    object.ownSearchMask_ = own;
    object.subtreeSearchMask_ = subtree;
    // Stamped only after the children are done, so a clean object never stands above a changed
    // one.
    object.searchMaskGeneration_ = maskGeneration_;
}

void KeptSearches::CollectOwn(const GameObject& object, std::uint64_t sought) {
    for (const auto& component : object.components_) {
        if (!component->IsAlive()) {
            continue;
        }
        ForEachBit(MaskOf(*component->class_, *component) & sought, [&](std::size_t index) {
            inOrder_[index]->found.push_back(inOrder_[index]->cast(*component));
        });
    }
}

std::uint64_t KeptSearches::CollectOwnAndMask(const GameObject& object, std::uint64_t sought) {
    std::uint64_t own = 0;
    for (const auto& component : object.components_) {
        const std::uint64_t mask = MaskOf(*component->class_, *component);
        // Components that are no longer alive still count towards the mask though they are not
        // collected: the mask may claim too much, never too little.
        own |= mask;
        if (component->IsAlive()) {
            ForEachBit(mask & sought, [&](std::size_t index) {
                inOrder_[index]->found.push_back(inOrder_[index]->cast(*component));
            });
        }
    }
    return own;
}

void KeptSearches::CollectUnmasked(const GameObject& object, Search& search) {
    for (const auto& component : object.components_) {
        if (component->IsAlive() &&
            component->class_->Is(search.typeNumber, search.test, *component)) {
            search.found.push_back(search.cast(*component));
        }
    }
    // There are no masks to consult for this search, so no subtree can be skipped.
    for (GameObject* child : object.transform_.Children()) {
        CollectUnmasked(*child, search);
    }
}

// A class's answers never change, so only searches made since the last call are tested: with 2
// known and 5 masked, just indexes 2, 3 and 4. The sample must be of that exact class.
std::uint64_t KeptSearches::MaskOf(ComponentClass& kind, Component& sample) {
    const std::size_t masked = MaskedCount();
    if (kind.SearchMaskKnown() < masked) {
        std::uint64_t mask = kind.SearchMask();
        for (std::size_t index = kind.SearchMaskKnown(); index < masked; ++index) {
            const Search& search = *inOrder_[index];
            if (kind.Is(search.typeNumber, search.test, sample)) {
                mask |= BitOf(index);
            }
        }
        kind.SetSearchMask(mask, masked);
    }
    return kind.SearchMask();
}

void KeptSearches::ForgetMasked(std::uint64_t mask) {
    // Results are only flagged here; the old list stays until RenewStale clears it.
    ForEachBit(mask, [&](std::size_t index) { inOrder_[index]->stale = true; });
}

// The component must already have its class record, which is dereferenced unchecked.
void KeptSearches::Forget(Component& component) {
    ComponentClass& kind = *component.class_;
    ForgetMasked(MaskOf(kind, component));
    for (std::size_t index = kMaskedSearches; index < inOrder_.size(); ++index) {
        Search& search = *inOrder_[index];
        if (!search.stale && kind.Is(search.typeNumber, search.test, component)) {
            search.stale = true;
        }
    }
}

void KeptSearches::ForgetIn(GameObject& object) {
    // A clean subtree mask names every search to flag without a walk, but only while all searches
    // have bits; with 65 of them, the last would be missed.
    if (IsClean(object) && inOrder_.size() <= kMaskedSearches) {
        ForgetMasked(object.subtreeSearchMask_);
        return;
    }
    for (const auto& component : object.components_) {
        Forget(*component);
    }
    for (GameObject* child : object.transform_.Children()) {
        ForgetIn(*child);
    }
}

void KeptSearches::ContentsChanged(GameObject* object) {
    // A changed object's ancestors are changed already: they are made clean only after it.
    for (GameObject* each = object; each != nullptr && IsClean(*each); each = each->Parent()) {
        // The scene's generation starts at 1 and only grows, so 0 never matches it and marks the
        // mask as changed.
        each->searchMaskGeneration_ = 0;
    }
}

}  // namespace engine
