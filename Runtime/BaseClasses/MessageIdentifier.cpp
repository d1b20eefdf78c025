#include "Runtime/BaseClasses/MessageIdentifier.h"

namespace Tarne
{
namespace
{
// Head and tail of the construction-order list. Plain pointers, constant-initialised, so that
// identifiers constructed by other files' static initialisers always find a valid list.
MessageIdentifier* s_First = nullptr;
MessageIdentifier* s_Last = nullptr;
} // namespace

MessageIdentifier::MessageIdentifier(const char* name, int opts, int parameterClass, const char* scriptParameter)
    : messageName(name), scriptParameterName(scriptParameter), parameterClassID(parameterClass), options(opts)
{
    if (s_Last != nullptr)
        s_Last->nextIdentifier = this;
    else
        s_First = this;
    s_Last = this;
}

MessageIdentifier::~MessageIdentifier()
{
    MessageIdentifier* previous = nullptr;
    for (MessageIdentifier* i = s_First; i != nullptr; previous = i, i = i->nextIdentifier)
    {
        if (i != this)
            continue;
        (previous != nullptr ? previous->nextIdentifier : s_First) = nextIdentifier;
        if (s_Last == this)
            s_Last = previous;
        return;
    }
}

MessageIdentifier* MessageIdentifier::FirstIdentifier() { return s_First; }
} // namespace Tarne
