/*
 * Checks that save data survives a round trip: bytes are parsed into a pack, written as text and
 * parsed again, and both sets of records must match. Records dropped by the first read must all
 * turn up in the text meant for keeping them aside.
 */
#include <string>
#include <vector>

#include "board/save/SavePack.h"
#include "board/save/SaveSystem.h"
#include "engine/platform/Json.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {
namespace {

// Order counts: the same records in another sequence are not equal.
bool SameRecords(const std::vector<MonsterSave>& a, const std::vector<MonsterSave>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].MonsterType() != b[i].MonsterType() || a[i].Level() != b[i].Level() ||
            a[i].PointPos() != b[i].PointPos()) {
            return false;
        }
    }
    return true;
}

}  // namespace

int SaveFile(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::Json> json = engine::json::Parse(text);
    const std::optional<SavePack> pack = json ? SavePack::FromJson(*json) : std::nullopt;
    // Refused input is a normal outcome, not a broken promise.
    if (!pack) {
        return 0;
    }
    // Checked first because the comparison below dereferences this array.
    Require(pack->Save().has_value(), "a read save file holds an array of records");
    const std::optional<engine::Json> written =
        engine::json::Parse(SaveSystem<SavePack>::Text(*pack));
    Require(written.has_value(), "the written save file is valid JSON");
    const std::optional<SavePack> again = SavePack::FromJson(*written);
    Require(again && again->Save() && SameRecords(*again->Save(), *pack->Save()),
            "the records read back are those written");
    // The writer must produce only records that its own reader accepts, or saving would lose
    // monsters on the next load.
    Require(again->Dropped().empty(), "a written save file has no record to drop");

    const std::optional<engine::Json> aside =
        engine::json::Parse(SavePack::DroppedText(pack->Dropped()));
    Require(aside && (*aside)["_save"].size() == pack->Dropped().size(),
            "every dropped record is kept aside");
    return 0;
}

}  // namespace fuzz
