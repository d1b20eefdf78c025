/*
 * Holds the one process-wide services pointer as a plain, unsynchronised, non-owning global that
 * is null until installed.
 */
#include "Runtime/Serialize/PersistentObjectServices.h"

namespace Tarne
{
namespace
{
PersistentObjectServices* s_Services = nullptr;
} // namespace

void SetPersistentObjectServices(PersistentObjectServices* services) { s_Services = services; }
PersistentObjectServices* GetPersistentObjectServices() { return s_Services; }
} // namespace Tarne
