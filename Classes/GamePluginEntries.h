#pragma once
// The game's own native entry points, called by scripts by name: the cross-promotion weights the
// delegate reads on every return to the foreground, the advertising services and the device
// identifier. Main thread only. Integer arguments arrive as ints (bytes on the managed side).

#include <cstdint>

namespace Tarne
{
struct CrossPromotionSettings
{
    int appStatus = 0;
    int on[3] = {};     // 1 analytics and ad network, 2 offer wall and video, 3 interstitials
    int weight[3] = {};
};
CrossPromotionSettings& GetCrossPromotionSettings();

enum class CrossPromotion
{
    kNone,
    kAnalyticsAd,
    kOfferWall,
    kInterstitial,
};
// The weighted choice: total counts only the services that are on, while the thresholds are
// the raw cumulative weights, so a service that is off passes its range to the next test.
// randomValue is a non-negative draw (random()).
CrossPromotion ChooseCrossPromotion(const CrossPromotionSettings& settings, long randomValue);

// The full-screen ad of the analytics network's space, or a request for one.
void ShowFullScreenAd();

constexpr const char* kFullScreenAdSpace = "QX_Scorchmere_NO_REWARD";
} // namespace Tarne

extern "C" {
void _InitAds();
void _PlayFlurryVideo();
void _Tapjoy();
void _MoreGame();
void _PlayAdcolonyVideo();
void _SendAppStatus(int status);
void _SendAdScale(int scale);
// A newly allocated text (the caller frees it) or null.
char* _GetMacAddress();
void _SendFlurrySize(int on, int weight);
void _SendSponsorPaySize(int on, int weight);
void _SendChartboostSize(int on, int weight);
}
