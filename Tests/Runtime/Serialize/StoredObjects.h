#pragma once
// The engine classes plus one test class registered for the serialized-file and persistent
// manager tests, and helpers that write fixture files with the engine's writer.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace Tarne::TestSupport
{
// A stored object with a value, a text and a reference; records its after-load steps.
class StoredThing : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "StoredThing";
    static constexpr int kClassID = 210;
    using Super = EditorExtension;

    StoredThing(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(int mode) override;
    void AwakeFromLoadThreaded() override { threadedAwakeThread = std::this_thread::get_id(); }
    TARNE_DECLARE_TRANSFERS();

    // Read on a loading thread, the object then loads what it refers to at once (as script
    // references are resolved while they are read).
    static inline bool s_LoadsReferenceWhenReadThreaded = false;

    int32_t value = 0;
    std::string text;
    PPtr<Object> reference;
    std::vector<int> awakeModes;
    std::thread::id threadedAwakeThread;
};

// Instance ids of StoredThing objects in the order their AwakeFromLoad ran.
std::vector<int>& AwakeOrder();
} // namespace Tarne::TestSupport
