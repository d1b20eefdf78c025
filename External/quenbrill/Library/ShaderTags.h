#pragma once
// The process-wide table that interns tag names and tag values (one table for both): keys compare
// ignoring ASCII case, so the first spelling seen is kept; ids count up from 0 in first-use order.
// Lives until the library shuts down. Main thread only.

namespace Tarne::Quenbrill
{
int GetShaderTagID(const char* text);
// The text of the first entry in key order with that id; "<unknown tag>" for an id never given.
const char* GetShaderTagName(int id);
// Empties the table: the next text interned gets id 0.
void ClearShaderTags();
} // namespace Tarne::Quenbrill
