/*
 * Maps bools to yes/no texts in an installed store, whose pointer is read atomically on each call.
 */
#include "Runtime/Utilities/BoolPreferences.h"

#include <atomic>

namespace Tarne
{
namespace
{
std::atomic<const PreferenceStoreAccess*> g_Store{nullptr};
} // namespace

void SetPreferenceStore(const PreferenceStoreAccess* store)
{
    g_Store.store(store, std::memory_order_release);
}

bool GetBoolPref(const std::string& key, bool defaultValue)
{
    // One load into a local keeps the null checks and the call on the same store, even if another
    // thread swaps the pointer in between.
    const PreferenceStoreAccess* store = g_Store.load(std::memory_order_acquire);
    if (store == nullptr || store->getString == nullptr)
        return defaultValue;
    const std::string text = store->getString(key, std::string());
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetBoolPref(const std::string& key, bool value)
{
    const PreferenceStoreAccess* store = g_Store.load(std::memory_order_acquire);
    if (store != nullptr && store->setString != nullptr)
        store->setString(key, value ? "yes" : "no");
}
} // namespace Tarne
