/*
 * Holds compile-time values only, so no object is needed to read them. The settings and
 * advertising keys are written out here, while the event names are taken from Constant, so a
 * changed event name there reaches both structs. Several names exist in both structs, and the
 * qualifier decides which value is read.
 */
#pragma once

#include "frame/ads/Constant.h"

namespace GameFrame {

/// The frame's second set of constants: money timings, the interstitial pause, stack counts,
/// unlock steps and a second set of advertising keys. Nothing reads them yet.
struct Constants {
    static constexpr float TIME_TO_SPAWN_MONEY_ON_RIDGE_START = 1.0f;
    static constexpr float TIME_TO_SPAWN_MONEY_ON_RIDGE_OTHER = 4.0f;
    // The FOR_FIRST pair is shorter than the plain pair above: 0.7 against 1 and 3 against 4.
    static constexpr float TIME_TO_SPAWN_MONEY_ON_RIDGE_START_FOR_FIRST = 0.7f;
    static constexpr float TIME_TO_SPAWN_MONEY_ON_RIDGE_OTHER_FOR_FIRST = 3.0f;
    static constexpr float TIME_MOVE_MONEY_AFTER_TAKE = 0.1f;
    static constexpr float TIME_MOVE_DROP_MONEY = 0.1f;
    static constexpr float TIME_BETWEEN_DROP_MONEY = 0.05f;
    static constexpr float TIME_BETWEEN_INTERSTITIAL_ADS = 120.0f;
    // The counts and steps are int, unlike the float timings above, so dividing one by another
    // drops the fraction: 25 / 3 gives 8.
    static constexpr int COUNT_MONEY_IN_STACK = 25;
    static constexpr int COUNT_STACKS = 3;
    static constexpr int UNLOCK_RIDGE_FOR_NEXT_LEVEL = 10;
    static constexpr int STEP_UNLOCK_RIDGE_FOR_NEXT_LEVEL = 5;

    /// A second mediation application key: 9 hexadecimal digits.
    static constexpr const char* APP_KEY = "000000000";
    // Separate literals, not aliases: changing an identifier in Constant does not change the one
    // here.
    static constexpr const char* INTERSTITIAL_ID_AD_ANDROID =
        "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* REWARD_ID_AD_ANDROID = "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* BANNER_ID_AD_ANDROID = "no-ads-pub-0000000000000000/0000000000";
    // Differs from Constant::ADS_ACTIVE_KEY, which is "adsIsActive", so a value stored under one
    // key is not found under the other.
    static constexpr const char* ADS_ACTIVE_KEY = "ads";

    // The same analytics events as Constant's.
    static constexpr const char* adv_inter_load = Constant::adv_inter_load;
    static constexpr const char* adv_inter_load_false = Constant::adv_inter_load_false;
    static constexpr const char* adv_inter_show = Constant::adv_inter_show;
    static constexpr const char* adv_inter_show_false = Constant::adv_inter_show_false;
    static constexpr const char* adv_inter_request = Constant::adv_inter_request;
    static constexpr const char* adv_reward_load = Constant::adv_reward_load;
    static constexpr const char* adv_reward_load_false = Constant::adv_reward_load_false;
    static constexpr const char* adv_reward_show = Constant::adv_reward_show;
    static constexpr const char* adv_reward_show_false = Constant::adv_reward_show_false;
    static constexpr const char* adv_reward_request = Constant::adv_reward_request;
    static constexpr const char* adv_result = Constant::adv_result;
};

}  // namespace GameFrame
