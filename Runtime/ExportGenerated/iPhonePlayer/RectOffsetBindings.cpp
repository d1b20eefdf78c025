/*
 * Gives managed RectOffset objects access to their native record of four edge widths. Each
 * accessor resolves the handle through OffsetOrThrow first, and on a null result returns zeros or
 * writes nothing, since the exception has already been raised. Init and Cleanup begin and end the
 * record's life through the shared handle helpers.
 */
#include "Runtime/ExportGenerated/iPhonePlayer/RectOffsetBindings.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ExportGenerated/iPhonePlayer/HandleRecords.h"

namespace Tarne
{
namespace
{
RectOffset* OffsetOrThrow(ScriptingObjectPtr self)
{
    return HandleRecordOrThrow<RectOffset>(self);
}

// The member pointer picks the edge, so the four edge getters share one null check. The 0 returned
// for a missing record only accompanies the raised exception.
int Get(ScriptingObjectPtr self, int32_t RectOffset::*member)
{
    const RectOffset* offset = OffsetOrThrow(self);
    return offset != nullptr ? offset->*member : 0;
}

// Counterpart of Get for the four edge setters; the value is stored as given, with no range check.
void Set(ScriptingObjectPtr self, int32_t RectOffset::*member, int value)
{
    if (RectOffset* offset = OffsetOrThrow(self))
        offset->*member = value;
}
} // namespace

void RectOffset_CUSTOM_Init(ScriptingObjectPtr self)
{
    InitHandleRecord<RectOffset>(self);
}

void RectOffset_CUSTOM_Cleanup(ScriptingObjectPtr self)
{
    CleanupHandleRecord<RectOffset>(self);
}

// Moves the origin out by left and top and widens by both sides. With left 1, right 2, top 3,
// bottom 4, the rect (10, 20, 100, 50) becomes (9, 17, 103, 57).
Rectf RectOffset_CUSTOM_INTERNAL_CALL_Add(ScriptingObjectPtr self, const Rectf* rect)
{
    const RectOffset* o = OffsetOrThrow(self);
    if (o == nullptr)
        return Rectf(0, 0, 0, 0);
    return Rectf(rect->x - float(o->left), rect->y - float(o->top), rect->width + float(o->left + o->right),
                 rect->height + float(o->top + o->bottom));
}

// Inverse of Add: the same offsets turn (10, 20, 100, 50) into (11, 23, 97, 43). The size is not
// clamped, so a width of 2 with left 3 and right 3 gives -4.
Rectf RectOffset_CUSTOM_INTERNAL_CALL_Remove(ScriptingObjectPtr self, const Rectf* rect)
{
    const RectOffset* o = OffsetOrThrow(self);
    if (o == nullptr)
        return Rectf(0, 0, 0, 0);
    return Rectf(rect->x + float(o->left), rect->y + float(o->top), rect->width - float(o->left + o->right),
                 rect->height - float(o->top + o->bottom));
}

int RectOffset_CUSTOM_get_left(ScriptingObjectPtr self) { return Get(self, &RectOffset::left); }
void RectOffset_CUSTOM_set_left(ScriptingObjectPtr self, int value) { Set(self, &RectOffset::left, value); }
int RectOffset_CUSTOM_get_right(ScriptingObjectPtr self) { return Get(self, &RectOffset::right); }
void RectOffset_CUSTOM_set_right(ScriptingObjectPtr self, int value) { Set(self, &RectOffset::right, value); }
int RectOffset_CUSTOM_get_top(ScriptingObjectPtr self) { return Get(self, &RectOffset::top); }
void RectOffset_CUSTOM_set_top(ScriptingObjectPtr self, int value) { Set(self, &RectOffset::top, value); }
int RectOffset_CUSTOM_get_bottom(ScriptingObjectPtr self) { return Get(self, &RectOffset::bottom); }
void RectOffset_CUSTOM_set_bottom(ScriptingObjectPtr self, int value) { Set(self, &RectOffset::bottom, value); }

int RectOffset_CUSTOM_get_horizontal(ScriptingObjectPtr self)
{
    const RectOffset* o = OffsetOrThrow(self);
    return o != nullptr ? o->left + o->right : 0;
}

int RectOffset_CUSTOM_get_vertical(ScriptingObjectPtr self)
{
    const RectOffset* o = OffsetOrThrow(self);
    return o != nullptr ? o->top + o->bottom : 0;
}
} // namespace Tarne
