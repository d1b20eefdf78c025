/*
 * Reads advertising identifiers and keys from a "key = value" text file and keeps one copy for the
 * process. The first GetAdServiceSettings picks a path from the environment, loads the file and
 * parses it; later calls return the stored copy. Each line is matched against a table that gives
 * its target field and a format check. A line that fails is logged and skipped while the rest
 * still count, so a field without an accepted line keeps its default. SetAdServiceSettings
 * replaces the stored copy, and when called first it keeps the file from being read.
 */
#include "Classes/AdServiceSettings.h"

#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/StringUtility.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Tarne
{
namespace
{
constexpr size_t kMaxSettingsFileSize = 64 * 1024;

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsHex(char c)
{
    // The cast matters: passing a negative char to the <cctype> functions is undefined behaviour.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsUpperAlnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// letters of prefix, then length - prefix characters that pass tail.
bool PrefixedForm(const std::string& v, size_t prefix, size_t length, bool (*tail)(char))
{
    if (v.size() != length)
        return false;
    // The length was checked first, so an empty value never gets this far.
    for (size_t i = 0; i < v.size(); ++i)
        if (!(i < prefix ? IsLetter(v[i]) : tail(v[i])))
            return false;
    return true;
}

bool RewardedVideoAppID(const std::string& v)
{
    // 25 is the total length: 3 letters, then 22 lowercase hex digits.
    return PrefixedForm(v, 3, 25, &IsLowerHex);
}
bool RewardedVideoZone(const std::string& v)
{
    return PrefixedForm(v, 2, 24, &IsLowerHex);
}
bool LowerUUID(const std::string& v)
{
    if (v.size() != 36)
        return false;
    // Hyphens at these four positions give groups of 8, 4, 4, 4 and 12. Uppercase digits are
    // refused.
    for (size_t i = 0; i < v.size(); ++i)
        if (!(i == 8 || i == 13 || i == 18 || i == 23 ? v[i] == '-' : IsLowerHex(v[i])))
            return false;
    return true;
}
bool OfferWallSecret(const std::string& v)
{
    return PrefixedForm(v, 0, 20, &IsAlnum);
}
bool AnalyticsKey(const std::string& v)
{
    return PrefixedForm(v, 0, 20, &IsUpperAlnum);
}
bool InterstitialID(const std::string& v)
{
    return PrefixedForm(v, 0, 24, &IsHex);
}
bool InterstitialSignature(const std::string& v)
{
    return PrefixedForm(v, 0, 40, &IsHex);
}

// Ties a key to the field it fills and the check its value must pass. The member pointer lets the
// parser store any setting with one statement, so a new setting needs only a field and a row.
struct SettingRow
{
    const char* key;
    std::string AdServiceSettings::*field;
    bool (*valid)(const std::string&);
};

constexpr SettingRow kRows[] = {
    {"rewarded_video_app_id", &AdServiceSettings::rewardedVideoAppID, &RewardedVideoAppID},
    {"rewarded_video_zone_1", &AdServiceSettings::rewardedVideoZone1, &RewardedVideoZone},
    {"rewarded_video_zone_2", &AdServiceSettings::rewardedVideoZone2, &RewardedVideoZone},
    {"offer_wall_app_id", &AdServiceSettings::offerWallAppID, &LowerUUID},
    {"offer_wall_secret_key", &AdServiceSettings::offerWallSecretKey, &OfferWallSecret},
    {"analytics_api_key", &AdServiceSettings::analyticsAPIKey, &AnalyticsKey},
    {"interstitial_app_id", &AdServiceSettings::interstitialAppID, &InterstitialID},
    {"interstitial_app_signature", &AdServiceSettings::interstitialAppSignature, &InterstitialSignature},
};

// Also strips a trailing '\r', so files with Windows line endings parse alike. A blank string
// comes back empty.
std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

void Refuse(const char* what, int line)
{
    LogMessageEntry(Format("Advertising settings, line %d: %s", line, what).c_str(), 0, __FILE__, line, kLogModeWarning,
                    0, 0);
}

// An empty optional means "not loaded yet", which differs from loaded settings whose fields are
// all empty.
std::optional<AdServiceSettings>& Current()
{
    static std::optional<AdServiceSettings> settings;
    return settings;
}
} // namespace

AdServiceSettings ParseAdServiceSettings(const std::string& text)
{
    AdServiceSettings settings;
    int lineNumber = 0;
    size_t start = 0;
    // The <= gives the text after the last newline a pass of its own. For "a=b\n", of size 4, the
    // second pass sees an empty line at 4 and sets start to 5, which ends the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Comments are cut before the split, so a value can't contain '#'; none of the checks
        // would accept one.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        line = Trim(line);
        if (line.empty())
            continue;
        // Splits at the first '='. Later ones stay in the value and fail its check.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
        {
            Refuse("not a \"key = value\" line", lineNumber);
            continue;
        }
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        const SettingRow* row = nullptr;
        for (const SettingRow& r : kRows)
            if (key == r.key)
                row = &r;
        if (row == nullptr)
        {
            Refuse(Format("unknown key \"%s\"", key.size() <= 64 ? key.c_str() : "(too long)").c_str(), lineNumber);
            continue;
        }
        if (!row->valid(value))
        {
            // Names the key but not the value, which keeps secrets out of the log.
            Refuse(Format("the value of \"%s\" is malformed; that network stays off", row->key).c_str(), lineNumber);
            continue;
        }
        // When a key is repeated, the last well-formed value wins; a malformed repeat leaves the
        // earlier one in place.
        settings.*(row->field) = value;
    }
    return settings;
}

AdServiceSettings LoadAdServiceSettings(const std::string& path)
{
    // The file is optional: if it can't be opened, the result is default settings without a
    // warning.
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return {};
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
    {
        text.append(buffer, got);
        // Tested after each block, so memory use stays within one buffer of the limit. Exactly
        // 65536 bytes still pass.
        if (text.size() > kMaxSettingsFileSize)
        {
            fclose(file);
            LogMessageEntry("Advertising settings file is larger than 64 KiB; every network stays off", 0, __FILE__, 0,
                            kLogModeWarning, 0, 0);
            return {};
        }
    }
    fclose(file);
    return ParseAdServiceSettings(text);
}

std::string DefaultAdServiceSettingsPath()
{
    // The first usable variable decides, without a test that the file exists. The override is
    // taken as it stands, while the two directory variables count only when absolute.
    if (const char* path = getenv("TARNE_AD_SETTINGS"); path != nullptr && path[0] != '\0')
        return path;
    if (const char* config = getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::string(config) + "/tarne/ad-services.conf";
    if (const char* home = getenv("HOME"); home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/tarne/ad-services.conf";
    return {};
}

const AdServiceSettings& GetAdServiceSettings()
{
    std::optional<AdServiceSettings>& current = Current();
    if (!current)
    {
        const std::string path = DefaultAdServiceSettingsPath();
        // Even an empty result fills the slot, so a missing file isn't looked for again.
        current = path.empty() ? AdServiceSettings{} : LoadAdServiceSettings(path);
    }
    return *current;
}

// Stores the fields as given, without the format checks. References returned earlier by
// GetAdServiceSettings see the new values.
void SetAdServiceSettings(const AdServiceSettings& settings)
{
    Current() = settings;
}
} // namespace Tarne
