/*
 * Gives scripts C entry points that show ads, store cross-promotion settings and return a device
 * identifier as text. The setters write into one process-wide CrossPromotionSettings object, which
 * ChooseCrossPromotion can later turn into a weighted choice from a random draw. The ad entries
 * look up the host's ad services on every call and do nothing when there are none.
 */
#include "Classes/GamePluginEntries.h"

#include "Classes/AdServiceSettings.h"
#include "Classes/DeviceInfo.h"
#include "Classes/Host/Host.h"
#include "Classes/Host/SystemLog.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tarne
{
namespace
{
// Null without a host or when the host has no ad services, so callers must test the result. It is
// looked up each time and not kept, so a change of host is noticed.
AdServices* Ads()
{
    Host* host = Host::Current();
    return host != nullptr ? host->Services().ads.get() : nullptr;
}
} // namespace

CrossPromotionSettings& GetCrossPromotionSettings()
{
    static CrossPromotionSettings settings;
    return settings;
}

// With weights 50, 30, 20 and the second service off, total is 70 and r runs from 0 to 69. Values
// 0 to 49 choose the first service; 50 to 69 are below 80, but that service is off, so they fall
// through to the third.
CrossPromotion ChooseCrossPromotion(const CrossPromotionSettings& s, long randomValue)
{
    const long total = static_cast<long>(s.weight[0]) * s.on[0] + static_cast<long>(s.weight[1]) * s.on[1] +
                       static_cast<long>(s.weight[2]) * s.on[2];
    // Covers all services off and all weights zero, and keeps the remainder below from dividing by
    // zero.
    if (total < 1)
        return CrossPromotion::kNone;
    const long r = randomValue % total;
    if (r < s.weight[0] && s.on[0] == 1)
        return CrossPromotion::kAnalyticsAd;
    if (r < static_cast<long>(s.weight[0]) + s.weight[1] && s.on[1] == 1)
        return CrossPromotion::kOfferWall;
    if (s.on[2] == 1)
        return CrossPromotion::kInterstitial;
    return CrossPromotion::kNone;
}

void ShowFullScreenAd()
{
    AdServices* ads = Ads();
    if (ads == nullptr)
        return;
    // An ad that is not ready is only requested here; nothing is shown until a later call finds it
    // ready.
    if (ads->AnalyticsAdReady(kFullScreenAdSpace))
        ads->AnalyticsShowAd(kFullScreenAdSpace);
    else
        ads->AnalyticsFetchAd(kFullScreenAdSpace, 3);
}
} // namespace Tarne

using namespace Tarne;

extern "C" {
void _InitAds()
{
    ShowFullScreenAd();
}

void _PlayFlurryVideo()
{
    ShowFullScreenAd();
}

void _MoreGame()
{
    ShowFullScreenAd();
}

void _Tapjoy()
{
    if (AdServices* ads = Ads())
        ads->ShowOfferWall();
}

void _PlayAdcolonyVideo()
{
    puts("-> _PlayAdcolonyVideo");
    fflush(stdout);
    if (AdServices* ads = Ads())
        ads->PlayRewardedVideo(GetAdServiceSettings().rewardedVideoZone2);
}

void _SendAppStatus(int status)
{
    GetCrossPromotionSettings().appStatus = status;
}

void _SendAdScale(int scale)
{
    WriteSystemLog(Format("######AdScale= %d", scale).c_str());
}

char* _GetMacAddress()
{
    // A script-visible stand-in for a hardware address: derived from the per-installation random
    // identifier, marked locally administered, so no real hardware address ever leaves the
    // machine.
    const std::string id = SystemInfo::GetDeviceUniqueIdentifier();
    // Twelve characters are needed, two for each of the six bytes. A shorter identifier gives
    // null, which callers must expect.
    if (id.size() < 12)
        return nullptr;
    unsigned bytes[6];
    for (int i = 0; i < 6; ++i)
        bytes[i] = static_cast<unsigned>(strtoul(id.substr(static_cast<size_t>(i) * 2, 2).c_str(), nullptr, 16));
    // Bit 1 marks the address as locally administered and clearing bit 0 makes it unicast. A first
    // byte of 3D becomes 3F and then 3E.
    bytes[0] = (bytes[0] | 0x02u) & ~0x01u;
    const std::string text =
        Format("%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
    // Allocated with malloc because the caller releases it with free. The extra byte holds the
    // terminating zero: 17 characters need 18 bytes.
    char* copy = static_cast<char*>(malloc(text.size() + 1));
    if (copy == nullptr)
        return nullptr;
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void _SendFlurrySize(int on, int weight)
{
    GetCrossPromotionSettings().on[0] = on;
    GetCrossPromotionSettings().weight[0] = weight;
}

void _SendSponsorPaySize(int on, int weight)
{
    GetCrossPromotionSettings().on[1] = on;
    GetCrossPromotionSettings().weight[1] = weight;
}

void _SendChartboostSize(int on, int weight)
{
    GetCrossPromotionSettings().on[2] = on;
    GetCrossPromotionSettings().weight[2] = weight;
}
}
