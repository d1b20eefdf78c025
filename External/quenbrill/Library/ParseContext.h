#pragma once
// The process-wide context of the one parse in progress: the shader record being filled, the
// error set, the device's renderer kind, the stack of inheritable render states, the program
// slots of the pass being read and the area the lexer's token texts come from. Set up and cleared
// by ParseIntermediate; main thread only, one parse at a time.

#include "External/quenbrill/Library/ParserRecords.h"
#include "Runtime/Utilities/StackAllocator.h"

#include <deque>
#include <memory>
#include <string>

namespace Tarne::Quenbrill
{
struct ParseContext
{
    ParserShader* shader = nullptr;
    // Kept after the parse; the shader look-ups save and restore it around nested parses.
    std::string currentShaderName;
    ShaderErrors* errors = nullptr;
    int rendererKind = 0;
    // Bottom: the outermost state; top: the state in force.
    std::deque<std::unique_ptr<ParserState>> states;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlots];
    bool skipSubProgram = false;
    // Token texts. A bump area whose overflow blocks serve any size, so a program string longer
    // than the fixed block is still one text.
    std::unique_ptr<StackAllocator> tempStrings;
};
ParseContext& GetParseContext();

constexpr size_t kTempStringsBlockSize = 32768;

// The token-text area for the life of a scan (a parse, or a test of the lexer alone).
class ScopedTempStrings
{
public:
    ScopedTempStrings();
    ~ScopedTempStrings();
    ScopedTempStrings(const ScopedTempStrings&) = delete;
    ScopedTempStrings& operator=(const ScopedTempStrings&) = delete;
};

// Copies the top state (or the outermost defaults on an empty stack) and pushes the copy.
void PushState();
void PopState();
ParserState& TopState();
// Destroys every state and frees the stack's storage.
void ClearStates();

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning, bool keep);
bool HasShaderErrors(const ShaderErrors& errors);
void ClearShaderErrors(ShaderErrors& errors);
// Adds "Parse error: <message>" at the lexer's current line to the error set in use; returns 0.
int ReportParseError(const char* message);
// An error (not a parse error) at the lexer's current line in the error set in use.
void ReportErrorAtCurrentLine(const std::string& message);
} // namespace Tarne::Quenbrill
