/*
 * Keeps the current object producer, falling back to a static do-nothing instance so that callers
 * get a usable reference without testing for null.
 */
#include "Runtime/Serialize/ObjectProducer.h"

namespace Tarne
{
namespace
{
ObjectProducer s_NoObjectModel;
ObjectProducer* s_Producer = &s_NoObjectModel;
} // namespace

const std::string& ObjectProducer::ClassIDToString(int /*classID*/)
{
    static const std::string kEmpty;
    return kEmpty;
}

ObjectProducer& GetObjectProducer() { return *s_Producer; }
void SetObjectProducer(ObjectProducer* producer) { s_Producer = producer != nullptr ? producer : &s_NoObjectModel; }
} // namespace Tarne
