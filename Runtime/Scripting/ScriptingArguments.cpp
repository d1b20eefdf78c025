/*
 * Fills a call block in which slot i holds a pointer and a tag for argument i. By-value arguments
 * are stored as 32-bit words in m_Values and passed by address; strings, objects and arrays are
 * passed as the reference itself. The typed adds all end in AddValue or AddReference, which
 * advance the shared count.
 */
#include "Runtime/Scripting/ScriptingArguments.h"

#include "Runtime/Scripting/ScriptingStrings.h"

#include <cstring>

namespace Tarne
{
void ScriptingArguments::Reset()
{
    std::memset(m_Values, 0, sizeof(m_Values));
    std::memset(m_Arguments, 0, sizeof(m_Arguments));
    std::memset(m_Tags, 0, sizeof(m_Tags));
    m_Count = 0;
}

bool ScriptingArguments::AddValue(int32_t bits, Tag tag)
{
    if (m_Count >= kMaxArguments)
        return false;
    m_Values[m_Count] = bits;
    m_Arguments[m_Count] = &m_Values[m_Count];
    m_Tags[m_Count] = tag;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddReference(void* reference, Tag tag)
{
    if (m_Count >= kMaxArguments)
        return false;
    // m_Values[m_Count] stays unused here, which keeps all three arrays on one index.
    m_Arguments[m_Count] = reference;
    m_Tags[m_Count] = tag;
    ++m_Count;
    return true;
}

bool ScriptingArguments::AddBoolean(bool value)
{
    // A managed Boolean is one byte; the word's low byte holds it on this little-endian target.
    return AddValue(value ? 1 : 0, kBoolean);
}

bool ScriptingArguments::AddInt(int32_t value)
{
    return AddValue(value, kInt32);
}

bool ScriptingArguments::AddFloat(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return AddValue(bits, kSingle);
}

bool ScriptingArguments::AddString(const char* utf8)
{
    // Checked before AddReference so that a full block creates no managed string.
    if (m_Count >= kMaxArguments)
        return false;
    return AddReference(MonoStringNew(utf8), kString);
}

bool ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    return AddReference(object, kObject);
}

bool ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    return AddReference(array, kArray);
}
} // namespace Tarne
