#include "Classes/AppController.h"
#include "Classes/GamePluginEntries.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/SystemLog.h"
#include "Classes/SendMessageQueue.h"
#include "Tests/Classes/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Tarne;

namespace
{
CrossPromotionSettings Settings(int on1, int w1, int on2, int w2, int on3, int w3)
{
    CrossPromotionSettings s;
    s.appStatus = 1;
    s.on[0] = on1;
    s.weight[0] = w1;
    s.on[1] = on2;
    s.weight[1] = w2;
    s.on[2] = on3;
    s.weight[2] = w3;
    return s;
}
} // namespace

TEST(CrossPromotion, WeightedChoiceUsesRawCumulativeThresholds)
{
    using P = CrossPromotion;
    const struct
    {
        CrossPromotionSettings settings;
        long draw;
        P expected;
    } cases[] = {
        {Settings(1, 60, 1, 40, 0, 0), 0, P::kAnalyticsAd},
        {Settings(1, 60, 1, 40, 0, 0), 59, P::kAnalyticsAd},
        {Settings(1, 60, 1, 40, 0, 0), 60, P::kOfferWall},
        {Settings(1, 60, 1, 40, 0, 0), 99, P::kOfferWall},
        {Settings(1, 60, 1, 40, 0, 0), 100, P::kAnalyticsAd}, // modulo the total
        {Settings(1, 0, 1, 0, 1, 5), 3, P::kInterstitial},
        // Service 1 off: total 50, every draw lies below w1 + w2 = 80.
        {Settings(0, 50, 1, 30, 1, 20), 0, P::kOfferWall},
        {Settings(0, 50, 1, 30, 1, 20), 49, P::kOfferWall},
        {Settings(0, 0, 0, 0, 0, 0), 7, P::kNone},
        {Settings(1, 10, 0, 10, 0, 10), 5, P::kAnalyticsAd},
        {Settings(0, 10, 0, 10, 2, 10), 5, P::kNone}, // an on value other than 1 counts in the total only
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ChooseCrossPromotion(c.settings, c.draw)) << c.draw;
}

TEST(CrossPromotion, SizeEntriesStoreTheirPairs)
{
    _SendFlurrySize(1, 60);
    _SendSponsorPaySize(1, 40);
    _SendChartboostSize(0, 0);
    _SendAppStatus(1);
    const CrossPromotionSettings& s = GetCrossPromotionSettings();
    EXPECT_EQ(1, s.appStatus);
    EXPECT_EQ(60, s.weight[0]);
    EXPECT_EQ(40, s.weight[1]);
    EXPECT_EQ(0, s.on[2]);
}

namespace
{
std::vector<std::string> s_Messages;
ScriptMessageResult Record(const ScriptMessage& m)
{
    s_Messages.push_back(m.objectName + "." + m.methodName + "(" + m.argument + ")");
    return ScriptMessageResult::kDelivered;
}
} // namespace

TEST(CrossPromotion, ForegroundSendsOnlyTheGroundMessageWhileAppStatusIs0)
{
    HeadlessHost host;
    AppController controller(host, "/nowhere");
    SetScriptMessageDelivery(&Record);
    _SendAppStatus(0);
    _SendSponsorPaySize(1, 10);
    controller.ApplicationWillEnterForeground();
    SendMessage();
    EXPECT_EQ((std::vector<std::string>{"DivevuvIrudoda.SetCurrentGround(0)"}), s_Messages);

    s_Messages.clear();
    _SendAppStatus(1);
    _SendFlurrySize(0, 0);
    _SendChartboostSize(0, 0);
    controller.ApplicationWillEnterForeground();
    SendMessage();
    EXPECT_EQ((std::vector<std::string>{"DivevuvIrudoda.SetCurrentGround(0)", "DivevuvIrudoda.GetReward()",
                                        "DivevuvIrudoda.ShowSponsorPay()"}),
              s_Messages);
    SetScriptMessageDelivery(nullptr);
}

TEST(GamePluginEntries, AddressEntryAnswersAStableLocallyAdministeredStandIn)
{
    TestSupport::TemporaryFolder folder;
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    char* first = _GetMacAddress();
    ASSERT_NE(nullptr, first);
    const std::string text(first);
    free(first);
    ASSERT_EQ(17u, text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i % 3 == 2)
            EXPECT_EQ(':', text[i]);
        else
            EXPECT_NE(std::string::npos, std::string("0123456789ABCDEF").find(text[i])) << text;
    }
    const unsigned firstByte = static_cast<unsigned>(strtoul(text.substr(0, 2).c_str(), nullptr, 16));
    EXPECT_EQ(0x02u, firstByte & 0x03u) << "locally administered, not multicast";
    char* second = _GetMacAddress();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(text, second);
    free(second);
}

namespace
{
std::vector<std::string> s_SystemLogLines;
// The delegate's own lines; the local advertising service's are left out.
void RecordSystemLog(const char* text)
{
    if (std::string(text).rfind("local ads: ", 0) != 0)
        s_SystemLogLines.emplace_back(text);
}
} // namespace

TEST(Rewards, VideoAwardSendsTheAmountThenVideoOver)
{
    HeadlessHost host;
    AppController controller(host, "/nowhere");
    s_Messages.clear();
    SetScriptMessageDelivery(&Record);
    controller.RewardedVideoCurrencyAwarded("zone", "Mithril", 25);
    SendMessage();
    EXPECT_EQ((std::vector<std::string>{"DivevuvIrudoda.RewardMithril(25)", "DivevuvIrudoda.VideoOver(2)"}),
              s_Messages);
    SetScriptMessageDelivery(nullptr);
}

TEST(Rewards, OfferWallSpendsWhatItReportedAndRewardsOnlyAPositiveTotal)
{
    HeadlessHost host;
    AppController controller(host, "/nowhere");
    s_Messages.clear();
    SetScriptMessageDelivery(&Record);
    SetSystemLogSink(&RecordSystemLog);
    controller.OfferWallPointsUpdated(0);
    controller.OfferWallPointsSpent();
    SendMessage();
    EXPECT_TRUE(s_Messages.empty());
    EXPECT_EQ((std::vector<std::string>{"getUpdatedPoints Tap Points: 0", "tapjoy_AwardMithril Tap Points: 0"}),
              s_SystemLogLines);

    s_SystemLogLines.clear();
    controller.OfferWallPointsUpdated(40);
    controller.OfferWallPointsSpent();
    SendMessage();
    EXPECT_EQ(std::vector<std::string>{"DivevuvIrudoda.RewardMithril(40)"}, s_Messages);
    EXPECT_EQ(3u, s_SystemLogLines.size()) << "the award line is logged twice";

    // A second spend answer finds the points credited already.
    s_Messages.clear();
    controller.OfferWallPointsSpent();
    SendMessage();
    EXPECT_TRUE(s_Messages.empty());
    SetSystemLogSink(nullptr);
    SetScriptMessageDelivery(nullptr);
}
