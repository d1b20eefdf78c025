#include "Classes/AdServiceSettings.h"
#include "Classes/AppController.h"
#include "Classes/GamePluginEntries.h"
#include "Classes/Host/HeadlessHost.h"
#include "Classes/Host/InProcessAdServices.h"
#include "Classes/Host/SystemLog.h"
#include "Classes/SendMessageQueue.h"
#include "Runtime/Utilities/Logging.h"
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
    s_Messages.push_back(m.objectName + "." + m.methodName + "(" + m.argument.stringValue + ")");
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

namespace
{
AdServiceSettings WorkingSettings()
{
    AdServiceSettings s;
    s.rewardedVideoAppID = "app0123456789abcdef012345";
    s.rewardedVideoZone1 = "vz0123456789abcdef012345";
    s.rewardedVideoZone2 = "vz9876543210fedcba987654";
    return s;
}

// The delegate's run: launch, then frames; what the scripts received by the end.
struct RewardRun final : HostDelegate
{
    explicit RewardRun(Host& host) : controller(host, "/nowhere") {}
    void DidFinishLaunching() override
    {
        // The engine start is not part of this run; only the advertising networks start.
        controller.GetHost().Services().ads->Start(GetAdServiceSettings(), &controller);
        controller.GetHost().StartFrameSource([this]() {
            SendMessage();
            if (++frames == 20)
                messagesAtFrame20 = s_Messages.size();
        }, 1);
        _PlayAdcolonyVideo();
    }
    void OnLifecycleEvent(HostLifecycleEvent) override {}
    void OnInputEvent(const HostInputEvent&) override {}
    AppController controller;
    int frames = 0;
    size_t messagesAtFrame20 = 99;
};
} // namespace

TEST(Rewards, LocalVideoPlaysThenItsAwardReachesTheScripts)
{
    SetAdServiceSettings(WorkingSettings());
    HeadlessHost host;
    auto ads = std::make_shared<InProcessAdServices>(host);
    ads->SetVideoLength(0.5);
    ads->SetVideoAward(25);
    host.Services().ads = ads;
    s_Messages.clear();
    SetScriptMessageDelivery(&Record);
    RewardRun run(host);
    host.SetFrameLimit(40);
    host.Run(run);
    EXPECT_EQ(0u, run.messagesAtFrame20) << "still playing after 20 frames of a half-second video";
    EXPECT_EQ((std::vector<std::string>{"DivevuvIrudoda.RewardMithril(25)", "DivevuvIrudoda.VideoOver(2)"}),
              s_Messages);
    EXPECT_FALSE(ads->IsVideoPlaying());
    SetScriptMessageDelivery(nullptr);
    SetAdServiceSettings({});
}

TEST(Rewards, OfferWallBalanceIsSpentAndCreditedOnce)
{
    AdServiceSettings settings;
    settings.offerWallAppID = "01234567-89ab-cdef-0123-456789abcdef";
    settings.offerWallSecretKey = "abcDEF0123456789ghij";
    HeadlessHost host;
    auto ads = std::make_shared<InProcessAdServices>(host);
    ads->SetOfferWallBalance(40);
    host.Services().ads = ads;
    AppController controller(host, "/nowhere");
    s_Messages.clear();
    SetScriptMessageDelivery(&Record);
    ads->Start(settings, &controller);
    struct Frames final : HostDelegate
    {
        void DidFinishLaunching() override {}
        void OnLifecycleEvent(HostLifecycleEvent) override {}
        void OnInputEvent(const HostInputEvent&) override {}
    } frames;
    host.SetFrameLimit(1);
    host.Run(frames);
    ads->ShowOfferWall(); // the wall reports its balance again, now 0
    host.SetFrameLimit(2);
    host.Run(frames);
    SendMessage();
    EXPECT_EQ(std::vector<std::string>{"DivevuvIrudoda.RewardMithril(40)"}, s_Messages);
    EXPECT_EQ(0, ads->GetOfferWallBalance());
    SetScriptMessageDelivery(nullptr);
}

TEST(CrossPromotion, SeededForegroundChoosesByWeight)
{
    HeadlessHost host;
    auto ads = std::make_shared<InProcessAdServices>(host);
    host.Services().ads = ads;
    AppController controller(host, "/nowhere");
    SetScriptMessageDelivery(&Record);
    _SendAppStatus(1);
    _SendFlurrySize(1, 60);
    _SendSponsorPaySize(1, 40);
    _SendChartboostSize(0, 0);
    int offerWall = 0;
    srandom(18);
    for (int i = 0; i < 200; ++i)
    {
        s_Messages.clear();
        controller.ApplicationWillEnterForeground();
        SendMessage();
        ASSERT_GE(s_Messages.size(), 2u);
        EXPECT_EQ("DivevuvIrudoda.SetCurrentGround(0)", s_Messages[0]);
        EXPECT_EQ("DivevuvIrudoda.GetReward()", s_Messages[1]);
        offerWall += s_Messages.size() == 3 && s_Messages[2] == "DivevuvIrudoda.ShowSponsorPay()";
    }
    // With a seeded draw the split is fixed: replaying the seed gives the same count.
    srandom(18);
    int again = 0;
    for (int i = 0; i < 200; ++i)
        again += ChooseCrossPromotion(GetCrossPromotionSettings(), random()) == CrossPromotion::kOfferWall;
    EXPECT_EQ(again, offerWall);
    EXPECT_GT(offerWall, 40);
    EXPECT_LT(offerWall, 120);
    SetScriptMessageDelivery(nullptr);
    _SendAppStatus(0);
}

TEST(AdServiceSettings, CredentialsMustHaveTheirFormAndAreNeverLogged)
{
    std::vector<std::string> logged;
    static std::vector<std::string>* sink = &logged;
    SetLogCallback([](const std::string& m, const std::string&, int) { sink->push_back(m); }, false);
    const AdServiceSettings s = ParseAdServiceSettings("# credentials\n"
                                                       "rewarded_video_app_id = app0123456789abcdef012345\n"
                                                       "rewarded_video_zone_2 = vz0123456789ABCDEF012345\n"
                                                       "analytics_api_key=ABCDEFGHIJ0123456789\n"
                                                       "interstitial_app_signature = secretsecret\n"
                                                       "no equals sign\n"
                                                       "color = blue\n");
    SetLogCallback(nullptr, false);
    EXPECT_EQ("app0123456789abcdef012345", s.rewardedVideoAppID);
    EXPECT_EQ("", s.rewardedVideoZone2) << "upper-case hexadecimal is not the zone's form";
    EXPECT_EQ("ABCDEFGHIJ0123456789", s.analyticsAPIKey);
    EXPECT_EQ("", s.interstitialAppSignature);
    ASSERT_EQ(4u, logged.size());
    for (const std::string& line : logged)
    {
        EXPECT_EQ(std::string::npos, line.find("secretsecret")) << line;
        EXPECT_EQ(std::string::npos, line.find("ABCDEF012345")) << line;
    }
    EXPECT_NE(std::string::npos, logged[0].find("line 3"));
    EXPECT_TRUE(LoadAdServiceSettings("/nonexistent/ad-services.conf").rewardedVideoAppID.empty());
}
