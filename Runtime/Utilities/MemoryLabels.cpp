#include "Runtime/Utilities/MemoryLabels.h"

namespace Tarne
{
namespace
{
// Constant-initialised: valid while static initialisers of other files allocate.
constexpr const char* kMemLabelNames[kMemLabelCount] = {
#define TARNE_MEMORY_LABEL_NAME(name) #name,
    TARNE_BASE_MEMORY_LABELS(TARNE_MEMORY_LABEL_NAME)
#undef TARNE_MEMORY_LABEL_NAME
    "MemLabelSeperator",
#define TARNE_MEMORY_LABEL_NAME(name) #name "Temp",
    TARNE_BASE_MEMORY_LABELS(TARNE_MEMORY_LABEL_NAME)
#undef TARNE_MEMORY_LABEL_NAME
};
} // namespace

const char* GetMemLabelName(int label)
{
    return IsValidMemLabel(label) ? kMemLabelNames[label] : "Custom";
}
} // namespace Tarne
