#pragma once

namespace GameFrame {

/// Keys and names an advertising and analytics service would use. Nothing reads them while no
/// service is connected; the keys and unit identifiers are placeholders of the right form.
struct Constant {
    static constexpr const char* ADS_ACTIVE_KEY = "adsIsActive";
    static constexpr const char* TAG_PROPS = "Props";
    static constexpr const char* TAG_FLOOR = "Floor";

    /// The mediation application key: 9 hexadecimal digits.
    static constexpr const char* APP_KEY = "000000000";
    // Ad unit identifiers: a 27-character network prefix with the publisher number, a slash and
    // a 10-digit unit number.
    static constexpr const char* INTERSTITIAL_ID_AD_ANDROID =
        "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* REWARD_ID_AD_ANDROID = "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* BANNER_ID_AD_ANDROID = "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* INTERNAL_ID_AD_IOS = "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* REWARD_ID_AD_IOS = "no-ads-pub-0000000000000000/0000000000";
    static constexpr const char* BANNER_ID_AD_IOS = "no-ads-pub-0000000000000000/0000000000";

    // Analytics event names and the name of their result field.
    static constexpr const char* adv_inter_load = "adv_inter_load";
    static constexpr const char* adv_inter_load_false = "adv_inter_load_false";
    static constexpr const char* adv_inter_show = "adv_inter_show";
    static constexpr const char* adv_inter_show_false = "adv_inter_show_false";
    static constexpr const char* adv_inter_request = "adv_inter_request";
    static constexpr const char* adv_reward_load = "adv_reward_load";
    static constexpr const char* adv_reward_load_false = "adv_reward_load_false";
    static constexpr const char* adv_reward_show = "adv_reward_show";
    static constexpr const char* adv_reward_show_false = "adv_reward_show_false";
    static constexpr const char* adv_reward_request = "adv_reward_request";
    static constexpr const char* adv_result = "result";
};

}  // namespace GameFrame
