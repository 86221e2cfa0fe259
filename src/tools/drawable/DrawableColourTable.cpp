/*
 * Holds the colour grid's table text and parses it into rows. ParseColourTable splits the text at
 * CR LF into lines and each line at "&". Only lines with exactly six pieces become rows, and each
 * cell is converted with HexColourToValue. Row numbers count every line, including skipped ones.
 */
#include "tools/drawable/DrawableColourTable.h"

#include "services/Hex.h"

namespace tvr {
namespace {

// The 70 rows of upper-case codes.
constexpr std::string_view kColourTable =
    "000000&000033&000066&000099&0000CC&0000FF\r\n"
    "001100&001111&001166&001199&0011CC&0011FF\r\n"
    "002200&002222&002266&002299&0022CC&0022FF\r\n"
    "003300&003333&003366&003399&0033CC&0033FF\r\n"
    "004400&004444&004466&004499&0044CC&0044FF\r\n"
    "005500&005555&005566&005599&0055CC&0055FF\r\n"
    "006600&006633&006666&006699&0066CC&0066FF\r\n"
    "007700&007733&007766&007799&0077CC&0077FF\r\n"
    "008800&008833&008866&008899&0088CC&0088FF\r\n"
    "009900&009933&009966&009999&0099CC&0099FF\r\n"
    "00CC00&00CC33&00CC66&00CC99&00CCCC&00CCFF\r\n"
    "00FF00&00FF33&00FF66&00FF99&00FFCC&00FFFF\r\n"
    "118800&118833&118866&118899&1188CC&1188FF\r\n"
    "228800&228822&228888&228899&2288CC&2288FF\r\n"
    "338800&338833&338888&338899&3388CC&3388FF\r\n"
    "448800&448844&448888&448899&4488CC&4488FF\r\n"
    "558800&558855&558888&558899&5588CC&5588FF\r\n"
    "668800&668866&668888&668899&6688CC&6688FF\r\n"
    "778800&778877&778888&778899&7788CC&7788FF\r\n"
    "888800&888888&888888&888888&8888CC&8888FF\r\n"
    "998800&998899&998888&998899&9988CC&9988FF\r\n"
    "330000&330033&330066&330099&3300CC&3300FF\r\n"
    "331100&331133&331111&331199&3311CC&3311FF\r\n"
    "332200&332233&332222&332299&3322CC&3322FF\r\n"
    "333300&333333&333366&333399&3333CC&3333FF\r\n"
    "334400&334433&334444&334499&3344CC&3344FF\r\n"
    "335500&335533&335555&335599&3355CC&3355FF\r\n"
    "336600&336633&336666&336699&3366CC&3366FF\r\n"
    "337700&337733&337777&337799&3377CC&3377FF\r\n"
    "338800&338833&338888&338899&3388CC&3388FF\r\n"
    "339900&339933&339966&339999&3399CC&3399FF\r\n"
    "33CC00&33CC33&33CC66&33CC99&33CCCC&33CCFF\r\n"
    "33FF00&33FF33&33FF66&33FF99&33FFCC&33FFFF\r\n"
    "660000&660033&660066&660099&6600CC&6600FF\r\n"
    "663300&663333&663366&663399&6633CC&6633FF\r\n"
    "666600&666633&666666&666699&6666CC&6666FF\r\n"
    "669900&669933&669966&669999&6699CC&6699FF\r\n"
    "66CC00&66CC33&66CC66&66CC99&66CCCC&66CCFF\r\n"
    "66FF00&66FF33&66FF66&66FF99&66FFCC&66FFFF\r\n"
    "990000&990033&990066&990099&9900CC&9900FF\r\n"
    "993300&993333&993366&993399&9933CC&9933FF\r\n"
    "996600&996633&996666&996699&9966CC&9966FF\r\n"
    "999900&999933&999966&999999&9999CC&9999FF\r\n"
    "99CC00&99CC33&99CC66&99CC99&99CCCC&99CCFF\r\n"
    "99FF00&99FF33&99FF66&99FF99&99FFCC&99FFFF\r\n"
    "CC0000&CC0033&CC0066&CC0099&CC00CC&CC00FF\r\n"
    "CC3300&CC3333&CC3366&CC3399&CC33CC&CC33FF\r\n"
    "CC6600&CC6633&CC6666&CC6699&CC66CC&CC66FF\r\n"
    "CC9900&CC9933&CC9966&CC9999&CC99CC&CC99FF\r\n"
    "CCCC00&CCCC33&CCCC66&CCCC99&CCCCCC&CCCCFF\r\n"
    "CCFF00&CCFF33&CCFF66&CCFF99&CCFFCC&CCFFFF\r\n"
    "FFFF00&FFFF33&FFFF66&FFFF99&FFFFCC&FFFFFF\r\n"
    "FF1000&FF1033&FF1066&FF1010&FF10CC&FF10FF\r\n"
    "FF2000&FF2033&FF2066&FF2020&FF20CC&FF20FF\r\n"
    "FF3000&FF3033&FF3066&FF3030&FF30CC&FF30FF\r\n"
    "FF4000&FF4033&FF4066&FF4040&FF40CC&FF40FF\r\n"
    "FF5000&FF5033&FF5066&FF5050&FF50CC&FF50FF\r\n"
    "FF6000&FF6033&FF6066&FF6060&FF60CC&FF60FF\r\n"
    "FF7000&FF7033&FF7066&FF7070&FF70CC&FF70FF\r\n"
    "FF8000&FF8033&FF8066&FF8080&FF80CC&FF80FF\r\n"
    "FF9000&FF9033&FF9066&FF9090&FF90CC&FF90FF\r\n"
    "900090&901033&901066&901010&9010CC&9010FF\r\n"
    "901090&902033&902066&902020&9020CC&9020FF\r\n"
    "902090&903033&903066&903030&9030CC&9030FF\r\n"
    "903090&904033&904066&904040&9040CC&9040FF\r\n"
    "904090&905033&905066&905050&9050CC&9050FF\r\n"
    "905090&906033&906066&906060&9060CC&9060FF\r\n"
    "906090&907033&907066&907070&9070CC&9070FF\r\n"
    "907090&908033&908066&908080&9080CC&9080FF\r\n"
    "908090&909033&909066&909090&9090CC&9090FF";

}  // namespace

// Returns the table text above, to be passed to ParseColourTable.
std::string_view DrawableColourTableText() { return kColourTable; }

std::vector<ColourGridRow> ParseColourTable(std::string_view table) {
    std::vector<ColourGridRow> rows;
    int lineNumber = 0;
    while (true) {
        // The number counts skipped lines too, so row numbers match positions in the text.
        ++lineNumber;
        const std::size_t lineEnd = table.find("\r\n");
        // When no CR LF is left, substr(0, npos) takes the rest of the text as the last line.
        const std::string_view line = table.substr(0, lineEnd);
        std::array<std::string_view, 6> pieces;
        std::size_t count = 0;
        for (std::size_t start = 0;; ++count) {
            const std::size_t amp = line.find('&', start);
            // For the last piece, amp is npos, so amp - start is huge and substr clamps it to the
            // end of the line. Pieces after the sixth are counted but not stored.
            if (count < pieces.size()) pieces[count] = line.substr(start, amp - start);
            if (amp == std::string_view::npos) break;
            start = amp + 1;
        }
        // count is the number of "&" found. For example, "A&B&C&D&E&F" has 5, which gives six
        // pieces. An empty table gives one empty line with one piece, so no rows.
        if (count + 1 == pieces.size()) {
            ColourGridRow row;
            row.row = lineNumber;
            for (std::size_t i = 0; i < pieces.size(); ++i)
                row.cells[i] = {std::string(pieces[i]), HexColourToValue(pieces[i])};
            rows.push_back(std::move(row));
        }
        if (lineEnd == std::string_view::npos) break;
        // Skips the two characters of the CR LF.
        table.remove_prefix(lineEnd + 2);
    }
    return rows;
}

std::int32_t HexColourToValue(std::string_view code) {
    std::string digits;
    // Every "#" is dropped, wherever it appears in the code.
    for (const char c : code)
        if (c != '#') digits.push_back(c);
    // Unsigned arithmetic: characters that are no hex digits give odd values
    // but never overflow.
    const auto pair = [&](std::size_t at) -> std::uint64_t {
        // A pair that starts past the end counts as 0. A lone last digit is passed to
        // HexTextToInt64 on its own.
        return at < digits.size()
                   ? static_cast<std::uint64_t>(HexTextToInt64(std::string_view(digits).substr(at, 2)))
                   : 0;
    };
    // The first pair becomes the low byte. For example, "#1A2B3C" gives 0x1A + 0x2B*256 +
    // 0x3C*65536 = 0x3C2B1A.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pair(0) + pair(2) * 256 + pair(4) * 65536));
}

}  // namespace tvr
