#pragma once
// Yes/no flags kept in the platform preference store as the texts "yes" and "no" (the hardware
// statistics report keeps its "StatsDone" flag this way). The store belongs to the platform
// layer, which installs its two text operations at start-up.

#include <string>

namespace Tarne
{
struct PreferenceStoreAccess
{
    // The text stored under key, or defaultValue when the key is missing or holds no text.
    std::string (*getString)(const std::string& key, const std::string& defaultValue);
    // Stores the text under key.
    bool (*setString)(const std::string& key, const std::string& value);
};

// The store stays owned by the caller and must outlive its use; null uninstalls it.
void SetPreferenceStore(const PreferenceStoreAccess* store);

// true for "yes", false for "no", the default for anything else (the comparison is
// case-sensitive) and when no store is installed.
bool GetBoolPref(const std::string& key, bool defaultValue);
// Stores "yes" or "no"; nothing without a store.
void SetBoolPref(const std::string& key, bool value);
} // namespace Tarne
