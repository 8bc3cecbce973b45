/*
 * Turns the board's records into the JSON layout of the save file and back. Reading goes entry by
 * entry: each is checked on its own, then against the cells already taken, and ends up either
 * among the records or, untouched, among the dropped entries. One bad entry therefore costs only
 * itself, while a wrong outer shape rejects the whole text.
 */
#include "board/save/SavePack.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace {

using MergeSystem::MonsterAttackType;

constexpr int kLowestLevel = 0;
constexpr int kHighestLevel = 9;

/// Records named one by one in the log; beyond them one line gives the count.
constexpr std::size_t kDroppedRecordsLogged = 3;

void LogDropped(std::size_t dropped, std::size_t index, const std::string& reason) {
    // The count already includes this record, so drops 1, 2 and 3 are named and the fourth is
    // silent.
    if (dropped <= kDroppedRecordsLogged) {
        engine::Log::Warning("Monster save record " + std::to_string(index) +
                             " is dropped: " + reason + ".");
    }
}

/// The record, or nothing (with the reason) when it cannot stand on the board.
std::optional<MonsterSave> ReadRecord(const engine::Json& json, std::string& reason) {
    if (!json.is_object()) {
        reason = "it is not an object";
        return std::nullopt;
    }
    const std::optional<int> kindNumber = engine::json::GetInt(json, "_monsterType");
    const std::optional<MonsterAttackType> kind =
        kindNumber ? MergeSystem::MonsterAttackTypeFromNumber(*kindNumber) : std::nullopt;
    // A missing number and a number that matches no kind both arrive here as an empty value.
    if (!kind) {
        reason = "\"_monsterType\" is not 0 or 1";
        return std::nullopt;
    }
    const std::optional<int> level = engine::json::GetInt(json, "_level");
    if (!level || *level < kLowestLevel || *level > kHighestLevel) {
        reason = "\"_level\" is not a whole number from 0 to 9";
        return std::nullopt;
    }
    // The key is looked up before it is read, because operator[] on a const JSON object must not
    // be given a missing key.
    const bool hasPosition = json.contains("_pointPos") && json["_pointPos"].is_object();
    const std::optional<int> x =
        hasPosition ? engine::json::GetInt(json["_pointPos"], "x") : std::nullopt;
    const std::optional<int> y =
        hasPosition ? engine::json::GetInt(json["_pointPos"], "y") : std::nullopt;
    if (!x || !y) {
        reason = "\"_pointPos\" is not an object of two 32-bit whole numbers \"x\" and \"y\"";
        return std::nullopt;
    }
    return MonsterSave(*kind, *level, engine::Vec2Int(*x, *y));
}

}  // namespace

nlohmann::ordered_json SavePack::ToJson() const {
    // Created as an array from the start, so an empty board is written as [] and not as null,
    // which FromJson would reject. An absent array therefore reads back as an empty one.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    if (_save) {
        for (const MonsterSave& record : *_save) {
            nlohmann::ordered_json position;
            position["x"] = record.PointPos().x;
            position["y"] = record.PointPos().y;
            nlohmann::ordered_json entry;
            entry["_monsterType"] = static_cast<int>(record.MonsterType());
            entry["_level"] = record.Level();
            entry["_pointPos"] = std::move(position);
            records.push_back(std::move(entry));
        }
    }
    nlohmann::ordered_json pack;
    pack["_save"] = std::move(records);
    return pack;
}

std::optional<SavePack> SavePack::FromJson(const engine::Json& json) {
    if (!json.is_object() || !json.contains("_save") || !json["_save"].is_array()) {
        return std::nullopt;
    }
    std::vector<MonsterSave> records;
    std::vector<engine::Json> dropped;
    std::set<std::pair<int, int>> taken;  // a set, so a long file is not read in square time
    const engine::Json& entries = json["_save"];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        std::string reason;
        const std::optional<MonsterSave> record = ReadRecord(entries[index], reason);
        // A cell is marked as taken only once its record has passed ReadRecord. Take three entries
        // at (1, 2) with levels 12, 3 and 5: the first is dropped for its level and claims
        // nothing, the second is kept, and the third is dropped because the cell is taken.
        if (record && !taken.insert({record->PointPos().x, record->PointPos().y}).second) {
            // The model keeps one record per cell; the earlier record wins.
            const engine::Vec2Int cell = record->PointPos();
            reason = "its cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                     ") is taken by an earlier record";
        } else if (record) {
            records.push_back(*record);
            continue;
        }
        // Stored before logging, since LogDropped expects a count that includes this entry.
        dropped.push_back(entries[index]);
        LogDropped(dropped.size(), index, reason);
    }
    // With five drops, three are named above and this line gives the total of five.
    if (dropped.size() > kDroppedRecordsLogged) {
        engine::Log::Warning(std::to_string(dropped.size()) +
                             " monster save records in all are dropped.");
    }
    // The array is present even when every entry was dropped, so the result is an empty board and
    // not an absent save.
    SavePack pack(std::move(records));
    pack._dropped = std::move(dropped);
    return pack;
}

std::string SavePack::DroppedText(const std::vector<engine::Json>& dropped) {
    engine::Json pack = engine::Json::object();
    // An empty list still gives a "_save" array, so the text keeps the outer shape that FromJson
    // asks for.
    pack["_save"] = engine::Json(dropped);
    return engine::json::Dump(pack, 4) + "\n";
}
