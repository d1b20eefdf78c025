#pragma once
// Small string operations shared by the whole engine. Engine strings here are std::string, whose
// storage comes from the global operator new. Case handling is ASCII only: bytes outside 'A'-'Z'
// and 'a'-'z' are never changed, whatever the locale.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tarne
{
// printf-style formatting into a string through a fixed 10240-byte stack buffer; longer results
// are cut to 10239 characters.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

bool BeginsWith(const char* text, const char* prefix);
// Strict UTF-8 up to the first zero byte: no stray continuation bytes, no sequence cut short.
bool IsValidUtf8(const char* text);

constexpr char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
}
constexpr char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c & ~0x20) : c;
}
// 'A'-'Z' folded; other bytes unchanged.
inline std::string ToLowerString(std::string text)
{
    for (char& c : text)
        c = ToLower(c);
    return text;
}
// 'a'-'z' folded; other bytes unchanged.
inline std::string ToUpperString(std::string text)
{
    for (char& c : text)
        c = ToUpper(c);
    return text;
}

// Difference of the first differing bytes after folding 'A'-'Z' to lower case (as signed
// chars); 0 when equal.
int StrICmp(const char* a, const char* b);

std::string IntToString(int value);
// atol semantics: leading white space, an optional sign, decimal digits; 0 when nothing parses.
// Values beyond the int range saturate, as a 32-bit long does.
int StringToInt(const char* text);

// [+|-]digits[.digits], no exponent, no white space, accumulated in double precision. The number
// of characters consumed (the '.' included) goes to outLength when it is not null.
float SimpleStringToFloat(const char* text, int* outLength);

// out[i] = the byte of the two hexadecimal digits text[2i], text[2i+1] ('0'-'9', 'a'-'f'; callers
// lower-case first; any other character counts as 0). Decoding stops at the text's terminator:
// bytes the text has no two digits for are left unchanged. Returns the number of bytes written.
size_t HexStringToBytes(const char* text, size_t count, uint8_t* out);

std::string Concat(std::string_view a, std::string_view b);

// Packed engine version: BCD major (two digits), minor, patch, a 3-bit stage (1 d, 2 a, 3 b,
// 4 f/r or none, 0 any other letter) at bits 13-15 and a three-digit BCD build number.
// "2.6.1b3" -> 0x02616003, "3" -> 0x03008000. Never reads past the terminator.
uint32_t VersionStringToNumber(const char* text);

// The non-empty runs of text[0, length) between separators, appended to out in order.
void SplitString(std::vector<std::string>& out, const char* text, size_t length, char separator);
} // namespace Tarne
