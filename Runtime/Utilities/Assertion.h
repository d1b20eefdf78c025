#pragma once
// Invariant checks. TARNE_ASSERT(condition) is active in debug builds and in every sanitizer build
// (which defines TARNE_ASSERTIONS); a false condition is reported through the engine log as an
// assertion, with the file and line, and the process stops, so that a test run cannot carry on
// past a broken structure. In release builds the condition is not evaluated.

namespace Tarne
{
#if defined(TARNE_ASSERTIONS) || !defined(NDEBUG)
inline constexpr bool kAssertionsEnabled = true;
#else
inline constexpr bool kAssertionsEnabled = false;
#endif

namespace Detail
{
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
} // namespace Detail
} // namespace Tarne

#if defined(TARNE_ASSERTIONS) || !defined(NDEBUG)
#define TARNE_ASSERT(condition)                                                                                        \
    ((condition) ? static_cast<void>(0) : ::Tarne::Detail::AssertionFailed(#condition, __FILE__, __LINE__))
#else
// Still names the condition's variables, so that release builds warn about nothing the others use.
#define TARNE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#endif
