#pragma once
// A component without data of its own, registered so that scene data holding it loads.

#include "Runtime/BaseClasses/Component.h"

namespace Tarne
{
class Pipeline : public Component
{
public:
    static constexpr std::string_view kClassName = "Pipeline";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = Component;

    Pipeline(MemLabelId memLabel, ObjectCreationMode mode) : Component(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    TARNE_DECLARE_TRANSFERS();
};
} // namespace Tarne
