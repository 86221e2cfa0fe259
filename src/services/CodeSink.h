#pragma once
// Where generated source code goes: the generators write it piece by piece,
// each piece with the colour of its kind. The code viewer window implements
// this on a rich-text box; tests record the pieces.
#include <cstdint>
#include <string_view>

namespace tvr {

// Colour classes of generated code, as 0x00BBGGRR integers.
namespace CodeColour {
inline constexpr std::int32_t kKeyword = 0xFF8800;
inline constexpr std::int32_t kIdentifier = 0xFFFFFF;
inline constexpr std::int32_t kPunctuation = 0x0060C0;
inline constexpr std::int32_t kCommand = 0x0080FF;
inline constexpr std::int32_t kLiteral = 0x80E000;
inline constexpr std::int32_t kComment = 0x00E080;
inline constexpr std::int32_t kArgument = 0xECECEC;
}  // namespace CodeColour

class CodeSink {
  public:
    virtual ~CodeSink() = default;
    // Appends a local text (CR LF line ends) after everything written so far,
    // in `colour`; earlier text is never touched.
    virtual void Append(std::string_view text, std::int32_t colour) = 0;
    // Removes everything written.
    virtual void Clear() = 0;
};

}  // namespace tvr
