// Feeds arbitrary bytes to the preference file parser. Whatever it keeps must be sound: the
// store holding those entries writes a file that parses back with no bad line and the same
// value under every key (the sanitizers check the rest).
//
// With TARNE_FUZZ_SEED_DIR set, writes a seed corpus with the store's own writer and exits.

#include "Classes/PreferenceStore.h"
#include "Tests/Fuzz/FuzzerSetup.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace Tarne;
using FuzzSupport::Check;

namespace
{
// Bit for bit, except that a NaN's payload need not survive the text form.
bool SameFloat(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    uint32_t bitsA = 0, bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof(a));
    std::memcpy(&bitsB, &b, sizeof(b));
    return bitsA == bitsB;
}

void WriteSeeds(const std::string& folder)
{
    PreferenceStore store;
    store.SetInt("TarneGraphicsQuality", 3);
    store.SetInt("min", INT32_MIN);
    store.SetFloat("third", 1.0f / 3.0f);
    store.SetString("name", "line\nbreak %41 \xE2\x82\xAC");
    store.SetString("", "");
    const std::string text = store.Serialize();
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string seeds[] = {text, crlf, text.substr(0, text.size() - 3), "TarnePlayerPrefs 2\n" + text};
    int index = 0;
    for (const std::string& seed : seeds)
        FuzzSupport::WriteSeed(folder, index++, seed);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return FuzzSupport::InitializeFuzzer(&WriteSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::map<std::string, PreferenceStore::Value> parsed;
    const PreferenceStore::ParseReport report =
        PreferenceStore::Parse(std::string(reinterpret_cast<const char*>(data), size), parsed);
    Check(report.badLines >= 0 && (report.badLines == 0) == (report.firstBadLine == 0));

    PreferenceStore store;
    for (const auto& [key, value] : parsed)
    {
        switch (value.type)
        {
        case PreferenceStore::Value::kInt: store.SetInt(key.c_str(), value.intValue); break;
        case PreferenceStore::Value::kFloat: store.SetFloat(key.c_str(), value.floatValue); break;
        case PreferenceStore::Value::kString: store.SetString(key.c_str(), value.stringValue.c_str()); break;
        }
    }
    std::map<std::string, PreferenceStore::Value> again;
    Check(PreferenceStore::Parse(store.Serialize(), again).badLines == 0);
    Check(again.size() == store.Size());
    for (const auto& [key, value] : again)
    {
        Check(store.HasKey(key.c_str()));
        switch (value.type)
        {
        case PreferenceStore::Value::kInt: Check(store.GetInt(key.c_str(), ~value.intValue) == value.intValue); break;
        case PreferenceStore::Value::kFloat:
            Check(SameFloat(store.GetFloat(key.c_str(), 0.0f), value.floatValue));
            break;
        case PreferenceStore::Value::kString: Check(store.GetString(key.c_str(), nullptr) == value.stringValue); break;
        }
    }
    return 0;
}
