/*
 * Cuts a string into character runs and inline sprite references, scanning left to right in one
 * pass. SplitRuns asks ReadSpriteTag at each '<'; a well-formed tag closes the run so far and
 * becomes a run of its own, and anything else stays as literal characters. Runs and PlainText redo
 * the split from the stored string on every call, so there is no parsed copy to keep in step with
 * it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace engine::ui {
namespace {

constexpr std::string_view kTagOpeners[] = {"<sprite=", "<sprite index="};
constexpr float kMinFontSize = 1.0f;

/// The sprite index of a tag starting at text[start], and the tag's length; nothing when the
/// text there is not a well-formed tag with a small index.
std::optional<std::pair<int, std::size_t>> ReadSpriteTag(std::string_view text, std::size_t start) {
    for (std::string_view opener : kTagOpeners) {
        if (text.substr(start, opener.size()) != opener) {
            continue;
        }
        std::size_t at = start + opener.size();
        int index = 0;
        std::size_t digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            index = index * 10 + (text[at] - '0');
            ++digits;
            ++at;
            // Stopping as soon as the index passes 999 keeps a long row of digits from overflowing
            // the int.
            if (index > Text::kMaxSpriteIndex) {
                return std::nullopt;
            }
        }
        if (digits == 0 || at >= text.size() || text[at] != '>') {
            return std::nullopt;
        }
        // The length covers the opener, the digits and the '>': "<sprite=12>" gives index 12 and
        // length 11.
        return std::pair{index, at + 1 - start};
    }
    return std::nullopt;
}

}  // namespace

void Text::SetFontSize(float size) {
    fontSize_ = std::max(size, kMinFontSize);
}

std::vector<TextRun> Text::SplitRuns(const std::string& text) {
    std::vector<TextRun> runs;
    std::string pending;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            if (const auto tag = ReadSpriteTag(text, at)) {
                if (!pending.empty()) {
                    runs.push_back(TextRun{std::move(pending), -1});
                    // A moved-from string has an unspecified value, so it is cleared before it
                    // collects the next run.
                    pending.clear();
                }
                runs.push_back(TextRun{"", tag->first});
                at += tag->second;
                continue;
            }
        }
        pending.push_back(text[at]);
        ++at;
    }
    if (!pending.empty()) {
        runs.push_back(TextRun{std::move(pending), -1});
    }
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    return SplitRuns(text_);
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine::ui
