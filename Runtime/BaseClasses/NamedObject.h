#pragma once
// The base of assets: an object with a name.

#include "Runtime/BaseClasses/ConstantString.h"
#include "Runtime/BaseClasses/Object.h"

namespace Tarne
{
class NamedObject : public EditorExtension
{
public:
    static constexpr std::string_view kClassName = "NamedObject";
    static constexpr int kClassID = EngineClassID(kClassName);
    using Super = EditorExtension;

    NamedObject(MemLabelId memLabel, ObjectCreationMode mode) : EditorExtension(memLabel, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }

    const char* GetName() const override { return m_Name.c_str(); }
    // Allocated under the object's own label.
    void SetName(const char* name) override;
    TARNE_DECLARE_TRANSFERS();

protected:
    ConstantString m_Name;
};
} // namespace Tarne
