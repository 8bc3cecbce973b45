#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/save/MonsterSave.h"
#include "engine/platform/Json.h"

/// What the monster save file holds: the board's records, in the model's order. The array may
/// be absent (no save file yet), which is not the same as an empty board.
class SavePack {
  public:
    SavePack() = default;
    explicit SavePack(std::optional<std::vector<MonsterSave>> save) : _save(std::move(save)) {}

    const std::optional<std::vector<MonsterSave>>& Save() const { return _save; }
    /// The entries FromJson found in the file but could not take, as they stood there.
    const std::vector<engine::Json>& Dropped() const { return _dropped; }

    /// The file's layout: "_save", and per record "_monsterType", "_level" and "_pointPos"
    /// ("x", "y"), in that order. An absent array is written as an empty one.
    nlohmann::ordered_json ToJson() const;
    /// Reads the layout back. Nothing when the text is of another shape (not an object, no
    /// "_save" array). Records that cannot stand on the board are dropped with a log line: a
    /// member missing or of the wrong type, a number beyond 32 bits, a kind other than 0 or 1,
    /// a level outside 0 to 9, a second record at a position already taken. They are kept in
    /// Dropped, so that the owner can keep them aside before its next write leaves them out.
    static std::optional<SavePack> FromJson(const engine::Json& json);
    /// The text of a file of entries kept aside: "_save" holding them as they stood.
    static std::string DroppedText(const std::vector<engine::Json>& dropped);

  private:
    std::optional<std::vector<MonsterSave>> _save;
    std::vector<engine::Json> _dropped;
};
