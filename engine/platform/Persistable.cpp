/*
 * Keeps a registry of live objects and writes the changed ones, by rank or all in rank order. Two
 * flags per object decide whether a pass writes it or skips it.
 */
#include "engine/platform/Persistable.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

/// The live ones in registration order; main thread only.
std::vector<Persistable*>& Registry() {
    static std::vector<Persistable*> registry;
    return registry;
}

}  // namespace

Persistable::Persistable(int rank) : rank_(rank) {
    Registry().push_back(this);
}

Persistable::~Persistable() {
    std::erase(Registry(), this);
}

void Persistable::PersistAllChanged() {
    // Sorting a copy leaves the registration order intact, and the stable sort keeps that order
    // within a rank.
    std::vector<Persistable*> ordered = Registry();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Persistable* a, const Persistable* b) {
        return a->rank_ < b->rank_;
    });
    for (Persistable* each : ordered) {
        each->PersistIfChanged();
    }
}

void Persistable::PersistChanged(int rank) {
    const std::vector<Persistable*> live = Registry();
    for (Persistable* each : live) {
        if (each->rank_ == rank) {
            each->PersistIfChanged();
        }
    }
}

void Persistable::MarkChanged() {
    changed_ = true;
    // A new change permits another attempt after a failure.
    failedSinceChange_ = false;
}

void Persistable::PersistIfChanged() {
    if (!changed_ || failedSinceChange_) {
        return;
    }
    PersistNow();
}

bool Persistable::PersistNow() {
    const bool written = Persist();
    // A failed forced write leaves the object marked as changed, even if it was unchanged before.
    changed_ = !written;
    failedSinceChange_ = !written;
    return written;
}

}  // namespace engine
