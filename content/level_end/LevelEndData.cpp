/*
 * Fills the end page's settings from level_end.json on top of the defaults in the struct. Load
 * starts with a default object and passes each section it finds to a reader for that part, which
 * overwrites single members. A missing file, section or key therefore leaves only its own values
 * at their defaults. Every call goes through the file again, so each builder that calls Load gets
 * an independent copy.
 */
#include "content/level_end/LevelEndData.h"

#include <optional>

#include "content/DataReader.h"

namespace content {
namespace {

using engine::Json;
using reader::List;
using reader::Read;
using reader::Section;

// Upper limits shared by the readers below, in seconds, as a factor, and in canvas units.
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxMultiplier = 1000.0f;
constexpr float kMaxFontSize = 400.0f;
constexpr float kMaxExtent = 4000.0f;

// Accepts a size as a whole or not at all. It is read into a copy first, so 900 by 0 leaves both
// default components in place instead of just the second. The minimum of 1 matters for the bar,
// whose width is divided among the sectors: at zero they would all collapse onto one point.
void ReadSize(const Json& object, const char* key, engine::Vec2& size) {
    engine::Vec2 read = size;
    Read(object, key, read);
    if (read.x >= 1.0f && read.y >= 1.0f && read.x <= kMaxExtent && read.y <= kMaxExtent) {
        size = read;
    }
}

void ReadMiniGame(const Json& section, LevelEndData::MiniGame& game) {
    // The list counts only with exactly three entries, one for each condition in order: ends, next
    // to the ends, middle. With any other length all three defaults stay.
    if (const Json* list = List(section, "multipliers"); list && list->size() == 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Json& entry = (*list)[i];
            // An entry that is not an object keeps its own default, and the others are still read.
            if (entry.is_object()) {
                Read(entry, "value", game.multipliers[i].value, 0.0f, kMaxMultiplier);
                Read(entry, "color", game.multipliers[i].color);
            }
        }
    }
    ReadSize(section, "barSize", game.barSize);
    ReadSize(section, "arrowSize", game.arrowSize);
    Read(section, "markColor", game.markColor);
    Read(section, "markOverhang", game.markOverhang, 0.0f, kMaxExtent);
    // The lower limit stays above zero because this is the duration of the arrow's movement; the
    // pause may be zero.
    Read(section, "sweepSeconds", game.sweepSeconds, 0.05f, kMaxSeconds);
    Read(section, "pauseSeconds", game.pauseSeconds, 0.0f, kMaxSeconds);
    Read(section, "multiplierFontSize", game.multiplierFontSize, 1.0f, kMaxFontSize);
}

void ReadPage(const Json& section, LevelEndData::Page& page) {
    Read(section, "winTitle", page.winTitle);
    Read(section, "loseTitle", page.loseTitle);
    Read(section, "claimLabel", page.claimLabel);
    Read(section, "extraLifeLabel", page.extraLifeLabel);
    Read(section, "extraLifeAmount", page.extraLifeAmount);
    Read(section, "continueLabel", page.continueLabel);
    Read(section, "rewardCaption", page.rewardCaption);
    Read(section, "unlockedText", page.unlockedText);
    Read(section, "shadeColor", page.shadeColor);
    Read(section, "winColor", page.winColor);
    Read(section, "loseColor", page.loseColor);
    Read(section, "claimColor", page.claimColor);
    Read(section, "continueColor", page.continueColor);
    Read(section, "titleFontSize", page.titleFontSize, 1.0f, kMaxFontSize);
    Read(section, "amountFontSize", page.amountFontSize, 1.0f, kMaxFontSize);
}

void ReadReward(const Json& section, LevelEndData::RewardProgress& reward) {
    Read(section, "openDuration", reward.openDuration, 0.0f, kMaxSeconds);
    ReadSize(section, "barSize", reward.barSize);
    Read(section, "barColor", reward.barColor);
    Read(section, "fillColor", reward.fillColor);
}

void ReadBreak(const Json& section, LevelEndData::Break& data) {
    // Narrower than the general limit of 60 seconds, since the player has to sit through the
    // break.
    Read(section, "seconds", data.seconds, 1.0f, 30.0f);
    Read(section, "title", data.title);
    Read(section, "caption", data.caption);
    Read(section, "closeLabel", data.closeLabel);
    Read(section, "backColor", data.backColor);
    Read(section, "rangedColor", data.rangedColor);
    Read(section, "meleeColor", data.meleeColor);
    Read(section, "closeColor", data.closeColor);
    Read(section, "countdownFontSize", data.countdownFontSize, 1.0f, kMaxFontSize);
}

}  // namespace

LevelEndData LevelEndData::Load(const std::filesystem::path& folder) {
    LevelEndData data;
    const std::optional<Json> document = reader::ReadFile(folder / "level_end.json");
    // Without a readable document the defaults are returned, so callers have no error to handle.
    if (!document) {
        return data;
    }
    if (const Json* game = Section(*document, "miniGame")) {
        ReadMiniGame(*game, data.miniGame);
    }
    if (const Json* page = Section(*document, "page")) {
        ReadPage(*page, data.page);
    }
    // The section is called rewardProgress in the file but fills the member reward; the other
    // three sections share their member's name.
    if (const Json* reward = Section(*document, "rewardProgress")) {
        ReadReward(*reward, data.reward);
    }
    if (const Json* rewardBreak = Section(*document, "rewardBreak")) {
        ReadBreak(*rewardBreak, data.rewardBreak);
    }
    return data;
}

}  // namespace content
