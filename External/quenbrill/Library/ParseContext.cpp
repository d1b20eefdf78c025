/*
 * Keeps the shared state of the running parse in one function-local static and gives the rest of
 * the parser short operations on it. Render states form a stack: entering a block pushes a copy of
 * the top, so inner settings vanish again on the pop. Error reports reach whichever error set the
 * context points at and are dropped when it points at none.
 */
#include "External/quenbrill/Library/ParseContext.h"

#include "External/quenbrill/Library/ShaderLexer.h"

namespace Tarne::Quenbrill
{
ParseContext& GetParseContext()
{
    static ParseContext context;
    return context;
}

ScopedTempStrings::ScopedTempStrings()
{
    GetParseContext().tempStrings = std::make_unique<StackAllocator>(kTempStringsBlockSize, "ALLOC_TEMP_STRINGS");
}

ScopedTempStrings::~ScopedTempStrings()
{
    GetParseContext().tempStrings.reset();
}

void PushState()
{
    auto& states = GetParseContext().states;
    states.push_back(std::make_unique<ParserState>(states.empty() ? MakeOutermostState() : *states.back()));
}

void PopState()
{
    auto& states = GetParseContext().states;
    if (!states.empty())
        states.pop_back();
}

ParserState& TopState()
{
    // The outermost state is created on first use, so the returned reference is valid even on an
    // empty stack.
    auto& states = GetParseContext().states;
    if (states.empty())
        PushState();
    return *states.back();
}

void ClearStates()
{
    std::deque<std::unique_ptr<ParserState>>().swap(GetParseContext().states);
}

void AddShaderError(ShaderErrors& errors, const std::string& message, int line, bool warning, bool keep)
{
    errors.AddError(message, line, warning, keep);
}

bool HasShaderErrors(const ShaderErrors& errors)
{
    return errors.HasErrors();
}

void ClearShaderErrors(ShaderErrors& errors)
{
    errors.Clear();
}

int ReportParseError(const char* message)
{
    ReportErrorAtCurrentLine(std::string("Parse error: ") + message);
    return 0;
}

void ReportErrorAtCurrentLine(const std::string& message)
{
    if (ShaderErrors* errors = GetParseContext().errors)
        errors->AddError(message, CurrentLine(), false);
}
} // namespace Tarne::Quenbrill
