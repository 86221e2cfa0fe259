#include "tools/encoding/ChineseScript.h"

#include <cstdio>
#include <memory>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/CodePages.h"
#include "services/LocalCharset.h"

namespace tvr {
namespace {

// A local character of 1 to 4 bytes packed into one key.
std::uint32_t Pack(std::string_view ch) {
    std::uint32_t key = 0;
    for (const char c : ch) key = (key << 8) | static_cast<unsigned char>(c);
    return key;
}

void Unpack(std::uint32_t key, std::size_t length, char* out) {
    for (std::size_t i = length; i-- > 0; key >>= 8) out[i] = static_cast<char>(key & 0xFF);
}

using CharacterMap = std::unordered_map<std::uint32_t, std::uint32_t>;

// The code page 950 bytes of one character of the first plane ("?" when Big5
// lacks it).
struct Big5Code {
    char bytes[2];
    std::uint8_t length;
};

// Big5 is stateless, so a character's bytes do not depend on its neighbours:
// every character of the first plane is encoded once, and a text is encoded
// by looking its characters up. (The converter stops and starts again at
// every character Big5 lacks, which costs seconds over megabytes of
// simplified Chinese.)
const std::vector<Big5Code>& Big5Table() {
    static const std::vector<Big5Code> table = [] {
        std::vector<Big5Code> codes(0x10000, Big5Code{{'?', 0}, 1});
        for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
            if (unit >= 0xD800 && unit <= 0xDFFF) continue;
            const char16_t single = static_cast<char16_t>(unit);
            const std::string bytes = EncodeCodePage(std::u16string_view(&single, 1), kCodePageBig5);
            if (bytes.empty() || bytes.size() > 2) continue;
            Big5Code& code = codes[unit];
            code.length = static_cast<std::uint8_t>(bytes.size());
            code.bytes[0] = bytes[0];
            code.bytes[1] = bytes.size() > 1 ? bytes[1] : '\0';
        }
        return codes;
    }();
    return table;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One OpenCC character table as a map between local characters of equal
// byte length; nullopt when the table cannot be read.
std::optional<CharacterMap> LoadCharacterMap(const char* fileName) {
    const std::string path = std::string(TAVRIN_OPENCC_DATA_DIR) + "/" + fileName;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    try {
        const opencc::MarisaDictPtr dict = opencc::MarisaDict::NewFromFile(file.get());
        CharacterMap map;
        for (const auto& entry : *dict->GetLexicon()) {
            const Text from = Utf8ToLocal(entry->Key());
            const Text to = Utf8ToLocal(entry->GetDefault());
            if (from.size() < 2 || from.size() != to.size() || from == to) continue;
            if (LocalCharLength(from, 0) != from.size() || LocalCharLength(to, 0) != to.size()) continue;
            map.emplace(Pack(from), Pack(to));
        }
        return map;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const std::optional<CharacterMap>& SimplifiedToTraditionalMap() {
    static const std::optional<CharacterMap> map = LoadCharacterMap("STCharacters.ocd2");
    return map;
}

const std::optional<CharacterMap>& TraditionalToSimplifiedMap() {
    static const std::optional<CharacterMap> map = LoadCharacterMap("TSCharacters.ocd2");
    return map;
}

Text MapCharacters(std::string_view text, const std::optional<CharacterMap>& map) {
    if (!map) return Text(text.size(), ' ');
    Text out(text);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t length = LocalCharLength(out, i);
        if (length > 1) {
            const auto found = map->find(Pack(std::string_view(out).substr(i, length)));
            if (found != map->end()) Unpack(found->second, length, out.data() + i);
        }
        i += length;
    }
    return out;
}

}  // namespace

Text SimplifiedToTraditional(std::string_view text) {
    return MapCharacters(text, SimplifiedToTraditionalMap());
}

Text TraditionalToSimplified(std::string_view text) {
    return MapCharacters(text, TraditionalToSimplifiedMap());
}

Text Big5ToGbk(std::string_view big5) {
    return TextFromBytes(Utf16ToLocal(DecodeCodePage(big5, kCodePageBig5)));
}

Text GbkToBig5(std::string_view text) {
    const std::u16string units = LocalToUtf16(text);
    const std::vector<Big5Code>& table = Big5Table();
    std::string big5;
    big5.reserve(units.size() * 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Big5 holds nothing beyond the first plane: a pair, or a lone
            // half, is one "?", and a first half takes the unit after it along.
            big5.push_back('?');
            if (unit <= 0xDBFF && i + 1 < units.size()) ++i;
            continue;
        }
        const Big5Code code = table[unit];
        big5.append(code.bytes, code.length);
    }
    return TextFromBytes(big5);
}

Text Big5ToSimplified(std::string_view big5) { return TraditionalToSimplified(Big5ToGbk(big5)); }

Text SimplifiedToBig5(std::string_view text) { return GbkToBig5(SimplifiedToTraditional(text)); }

}  // namespace tvr
