#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

namespace detail {
inline std::atomic<std::size_t> nextAskedTypeNumber{0};
}  // namespace detail

/// A small number for each type that components are tested against (searches and casts ask
/// "is this component a T"), given on first use and the same for the whole run, so a table
/// of answers can be indexed by it instead of hashing the type.
template <class T>
std::size_t AskedTypeNumber() {
    static const std::size_t number = detail::nextAskedTypeNumber++;
    return number;
}

/// What one exact class of component is, as far as it has been asked (one record per scene):
/// for each asked type number, whether components of this class are of that type. A class's base
/// list never changes, so each answer is worked out once from one component of the class and kept;
/// every component of the class then reads it with two bit tests.
class ComponentClass {
  public:
    /// Works out whether a component is of one asked type (what dynamic_cast says).
    using Test = bool (*)(Component&);

    /// Whether components of this class are of the asked type; sample is one of them, tested
    /// only the first time the type is asked.
    bool Is(std::size_t typeNumber, Test test, Component& sample) {
        const std::size_t word = typeNumber / kBits;
        const std::uint64_t bit = std::uint64_t{1} << (typeNumber % kBits);
        if (word >= known_.size() || (known_[word] & bit) == 0) {
            Learn(word, bit, test(sample));
        }
        return (isA_[word] & bit) != 0;
    }

    /// The asked types, out of those in one word of a mask (bit n of word w stands for type
    /// number 64 w + n), that this class is. Every type of the mask must have been asked
    /// (Knows).
    std::uint64_t Matching(std::size_t word, std::uint64_t mask) const {
        return word < isA_.size() ? isA_[word] & mask : 0;
    }
    /// Whether every type in the word of a mask has been asked of this class.
    bool Knows(std::size_t word, std::uint64_t mask) const {
        return word < known_.size() && (known_[word] & mask) == mask;
    }

    static constexpr std::size_t kBits = 64;

    /// Which of its scene's kept searches find components of this class (bit k for the k-th
    /// search the scene made), known for the first SearchMaskKnown() searches.
    std::uint64_t SearchMask() const { return searchMask_; }
    std::size_t SearchMaskKnown() const { return searchMaskKnown_; }
    void SetSearchMask(std::uint64_t mask, std::size_t known) {
        searchMask_ = mask;
        searchMaskKnown_ = known;
    }

  private:
    void Learn(std::size_t word, std::uint64_t bit, bool isA) {
        if (word >= known_.size()) {
            known_.resize(word + 1, 0);
            isA_.resize(word + 1, 0);
        }
        known_[word] |= bit;
        if (isA) {
            isA_[word] |= bit;
        }
    }

    std::vector<std::uint64_t> known_;
    std::vector<std::uint64_t> isA_;
    std::uint64_t searchMask_ = 0;
    std::size_t searchMaskKnown_ = 0;
};

}  // namespace engine
