/*
 * Keeps reward progress in two places, the settings store and the object's own fields. Setters
 * write both and flush at once; getters ask the store first. For the index and the step the field
 * is the fallback when the store or key is missing, while the two flags then read as false. The
 * step rules rest on _maxStepUnlock, which GetMaxStepUnlock sets, so call it for the level before
 * testing or advancing the step.
 */
#include "level_end/RewardData.h"

#include "engine/platform/Services.h"

namespace {

// Null while no services are current; the callers check for that, and reads then use their
// fallback while writes are dropped.
engine::SettingsStore* Store() {
    engine::Services* services = engine::Services::Current();
    return services == nullptr ? nullptr : &services->Settings();
}

std::int32_t ReadInt(const char* key, std::int32_t fallback) {
    const engine::SettingsStore* store = Store();
    return store != nullptr && store->HasKey(key) ? store->GetInt(key, fallback) : fallback;
}

// Has no fallback to a field: a missing store, a missing key or a value other than 1 reads as
// false.
bool ReadFlag(const char* key) {
    const engine::SettingsStore* store = Store();
    return store != nullptr && store->HasKey(key) && store->GetInt(key, 0) == 1;
}

/// Stores one value and saves the store to permanent storage.
void Write(const char* key, std::int32_t value) {
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(key, value);
        store->Flush();
    }
}

void SaveStore() {
    if (engine::SettingsStore* store = Store()) {
        store->Flush();
    }
}

}  // namespace

std::int32_t RewardData::RewardCurrentIndex() const {
    return ReadInt(REWARD_INDEX_KEY_NAME, _rewardCurrentIndex);
}

void RewardData::SetRewardCurrentIndex(std::int32_t value) {
    _rewardCurrentIndex = value;
    Write(REWARD_INDEX_KEY_NAME, value);
}

std::int32_t RewardData::RewardStepUnlock() const {
    return ReadInt(REWARD_STEP_UNLOCK_KEY_NAME, _rewardStepUnlock);
}

// With 3 steps, 3 is kept and 4 becomes 1. The wrapped value, not the argument, goes to the store.
void RewardData::SetRewardStepUnlock(std::int32_t value) {
    _rewardStepUnlock = value > _maxStepUnlock ? 1 : value;
    Write(REWARD_STEP_UNLOCK_KEY_NAME, _rewardStepUnlock);
}

bool RewardData::RewardIsUnlocked() const {
    return ReadFlag(REWARD_IS_UNLOCKED_KEY_NAME);
}

void RewardData::SetRewardIsUnlocked(bool value) {
    _rewardIsUnlocked = value;
    Write(REWARD_IS_UNLOCKED_KEY_NAME, value ? 1 : 0);
}

bool RewardData::RewardAllIsUnlocked() const {
    return ReadFlag(REWARD_ALL_IS_UNLOCKED_KEY_NAME);
}

void RewardData::SetRewardAllIsUnlocked(bool value) {
    _rewardAllIsUnlocked = value;
    Write(REWARD_ALL_IS_UNLOCKED_KEY_NAME, value ? 1 : 0);
}

// With 3 steps, step 2 gives 3 > 3, false, and step 3 gives 4 > 3, true. It changes nothing
// itself; the caller sets the unlocked flag.
bool RewardData::TryToUnlockReward() const {
    // Widened, so that a stored step at the top of the range does not overflow.
    return static_cast<std::int64_t>(RewardStepUnlock()) + 1 > _maxStepUnlock;
}

// More than a getter: the result it stores decides where SetRewardStepUnlock wraps and when
// TryToUnlockReward is true.
std::int32_t RewardData::GetMaxStepUnlock(std::int32_t levelNumber) {
    _maxStepUnlock = levelNumber <= 1 ? 2 : levelNumber <= 4 ? 3 : 5;
    return _maxStepUnlock;
}

// The store is reset under one flush, then the fields follow. The number of steps is left as it
// was.
void RewardData::ClearData() {
    if (engine::SettingsStore* store = Store()) {
        store->SetInt(REWARD_INDEX_KEY_NAME, 0);
        store->SetInt(REWARD_STEP_UNLOCK_KEY_NAME, 1);
        store->SetInt(REWARD_IS_UNLOCKED_KEY_NAME, 0);
        store->SetInt(REWARD_ALL_IS_UNLOCKED_KEY_NAME, 0);
        store->Flush();
    }
    SetRewardStepUnlock(1);
    _rewardCurrentIndex = 0;
    _rewardIsUnlocked = false;
    _rewardAllIsUnlocked = false;
}

void RewardData::SaveData() {
    engine::SettingsStore* store = Store();
    if (store == nullptr) {
        return;
    }
    store->SetInt(REWARD_INDEX_KEY_NAME, _rewardCurrentIndex);
    store->SetInt(REWARD_STEP_UNLOCK_KEY_NAME, _rewardStepUnlock);
    store->SetInt(REWARD_IS_UNLOCKED_KEY_NAME, _rewardIsUnlocked ? 1 : 0);
    SaveStore();
    store->SetInt(REWARD_ALL_IS_UNLOCKED_KEY_NAME, _rewardAllIsUnlocked ? 1 : 0);
    SaveStore();
}
