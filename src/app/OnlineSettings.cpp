/*
 * Reads online.ini once and fills OnlineSettings, checking each value against its form: web
 * address, host name, fixed-length digits, pointer-page address, access code or plain label.
 * Checked replaces any failing value with empty text, so a feature is tested by emptiness. Values
 * come from the [online] section, and the folder table comes from [cloudFolders] and is accepted
 * only whole.
 */
#include "app/OnlineSettings.h"

#include <string>

#include "services/AtomicFile.h"
#include "services/IniFormat.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

constexpr std::string_view kSection = "online";
// Rows folder1 to folder13 are read, and any later row is ignored.
constexpr std::size_t kMaxFolders = 13;

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// An invalid value becomes empty text, which is the value that turns its feature off.
Text Checked(Text value, bool valid) { return valid ? std::move(value) : Text(); }

// Splits "a,b,c" into exactly `count` fields, or nothing.
std::vector<Text> SplitFields(const Text& value, std::size_t count) {
    // Callers treat an empty result as failure by checking its size, so a value with too few or
    // too many commas is refused whole.
    std::vector<Text> fields = SplitText(value, ",");
    if (fields.size() != count) return {};
    return fields;
}

}  // namespace

// Both bounds are inclusive and count bytes: ("012", 3, 3) passes, but ("0123", 3, 3) fails.
bool IsDecimalDigits(std::string_view value, std::size_t minimum, std::size_t maximum) {
    if (value.size() < minimum || value.size() > maximum) return false;
    for (char c : value)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsHostName(std::string_view value) {
    // Labels of letters, digits and hyphens joined by dots, optionally ":port".
    const std::size_t colon = value.find(':');
    // The host is everything before the first colon; with no colon, substr with npos takes the
    // whole value and no port is checked.
    std::string_view host = value.substr(0, colon);
    if (colon != std::string_view::npos && !IsDecimalDigits(value.substr(colon + 1), 1, 5)) return false;
    if (host.empty() || host.size() > 253) return false;
    std::size_t labelLength = 0;
    char previous = '.';
    for (char c : host) {
        if (c == '.') {
            // A dot after nothing or after a hyphen fails, so "a..b", ".a" and "a-.b" are refused.
            if (labelLength == 0 || previous == '-') return false;
            labelLength = 0;
        } else if (IsAsciiAlnum(c) || c == '-') {
            // A hyphen may not open a label, and a label holds at most 63 characters.
            if (labelLength == 0 && c == '-') return false;
            if (++labelLength > 63) return false;
        } else {
            return false;
        }
        previous = c;
    }
    // The last label must be non-empty and must not end in a hyphen, so "example.com." fails.
    return labelLength > 0 && previous != '-';
}

bool IsWebAddress(std::string_view value, bool httpsOnly) {
    std::string_view rest;
    if (StartsWith(value, "https://"))
        rest = value.substr(8);
    else if (!httpsOnly && StartsWith(value, "http://"))
        rest = value.substr(7);
    else
        return false;
    const std::size_t hostEnd = rest.find_first_of("/?#");
    if (!IsHostName(rest.substr(0, hostEnd))) return false;
    // The rest must be printable ASCII without blanks or quotes.
    for (char c : rest.substr(hostEnd == std::string_view::npos ? rest.size() : hostEnd)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    }
    return true;
}

bool IsPointerPageAddress(std::string_view value) {
    if (!IsWebAddress(value, true)) return false;
    const std::size_t pathStart = value.find('/', 8);
    if (pathStart == std::string_view::npos) return false;
    std::string_view path = value.substr(pathStart);
    constexpr std::string_view prefix = "/blog-", suffix = ".html";
    // The path must be longer than prefix plus suffix so the id part is not empty; the comparison
    // is case-sensitive.
    if (path.size() <= prefix.size() + suffix.size() || path.substr(0, prefix.size()) != prefix ||
        path.substr(path.size() - suffix.size()) != suffix)
        return false;
    std::string_view ids = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    // The ids split at the first hyphen into two runs of 1 to 20 digits: "/blog-12-345.html" gives
    // "12" and "345", while "/blog-12-3-4.html" fails.
    const std::size_t dash = ids.find('-');
    return dash != std::string_view::npos && IsDecimalDigits(ids.substr(0, dash), 1, 20) &&
           IsDecimalDigits(ids.substr(dash + 1), 1, 20);
}

bool IsAccessCode(std::string_view value) {
    if (value.size() != 4) return false;
    for (char c : value)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool IsPlainLabel(std::string_view value, std::size_t maximum) {
    if (value.empty() || value.size() > maximum) return false;
    for (char c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

OnlineSettings ReadOnlineSettings(const std::filesystem::path& file) {
    // One read: a file that is missing or cannot be read (a folder, a FIFO)
    // leaves every feature off.
    const std::string content = ReadWholeFile(file).value_or(std::string());
    auto readIn = [&](std::string_view section, std::string_view key) {
        return FindIniValue(content, section, key).value_or(Text());
    };
    // The file is UTF-8 (it is ours, not the original's); values become local texts.
    auto read = [&](std::string_view key) { return Utf8ToLocal(readIn(kSection, key)); };

    OnlineSettings settings;
    Text value = read("splashPageUrl");
    settings.splashPageUrl = Checked(value, IsWebAddress(value));
    value = read("splashPageSiteName");
    settings.splashPageSiteName = Checked(value, IsPlainLabel(value));
    value = read("pointerPageUrl");
    settings.pointerPageUrl = Checked(value, IsPointerPageAddress(value));
    value = read("configKey");
    settings.configKey = Checked(value, IsDecimalDigits(value, 3, 3));
    value = read("counterHost");
    settings.counterHost = Checked(value, IsHostName(value));
    // The three counter ids are kept only together: if any one is not six digits, all three stay
    // empty.
    if (std::vector<Text> ids = SplitFields(read("counterIds"), 3);
        ids.size() == 3 && IsDecimalDigits(ids[0], 6, 6) && IsDecimalDigits(ids[1], 6, 6) &&
        IsDecimalDigits(ids[2], 6, 6))
        settings.counterIds = {ids[0], ids[1], ids[2]};
    value = read("groupInviteUrl");
    settings.groupInviteUrl = Checked(value, IsWebAddress(value));
    value = read("groupNumber");
    settings.groupNumber = Checked(value, IsDecimalDigits(value, 5, 12));
    value = read("contactNumber");
    settings.contactNumber = Checked(value, IsDecimalDigits(value, 8, 8));
    for (std::size_t i = 0; i < settings.partnerLabels.size(); ++i) {
        // partnerLabels has three entries, so the keys read are partnerLabel2, partnerLabel3 and
        // partnerLabel4.
        value = read("partnerLabel" + std::to_string(i + 2));
        // A label is cut from the remote text before a full-width bracket, so
        // it must not hold one itself.
        settings.partnerLabels[i] =
            Checked(value, IsPlainLabel(value, 60) && !ContainsText(value, LOCAL_TEXT("（")));
    }
    value = read("forumHost");
    settings.forumHost = Checked(value, IsHostName(value));
    value = read("boardHost");
    settings.boardHost = Checked(value, IsHostName(value));
    value = read("cloudDiskHost");
    settings.cloudDiskHost = Checked(value, IsHostName(value));
    value = read("defaultExpressionPassword");
    settings.defaultExpressionPassword = Checked(value, IsDecimalDigits(value, 9, 9));
    value = read("desktopModuleName");
    settings.desktopModuleName = Checked(value, IsPlainLabel(value, 60));
    value = read("desktopModuleDownloadAddress");
    settings.desktopModuleDownloadAddress = Checked(value, IsWebAddress(value));

    // The folder table: rows folder1, folder2, ... in order; the first row is
    // the featured folder. One bad row switches the whole table off, since
    // the rows' order carries meaning.
    for (std::size_t row = 1; row <= kMaxFolders; ++row) {
        // Reading stops at the first empty row, so with folder1, folder2 and folder4 set only two
        // folders are read.
        const Text line = Utf8ToLocal(readIn("cloudFolders", "folder" + std::to_string(row)));
        if (line.empty()) break;
        std::vector<Text> fields = SplitFields(line, 6);
        // The featured folder (row 1) has no category of its own.
        if (fields.size() != 6 || !IsPlainLabel(fields[0], 60) ||
            !(IsPlainLabel(fields[1], 60) || (row == 1 && fields[1].empty())) ||
            !IsWebAddress(fields[2], true) || !IsDecimalDigits(fields[3], 6, 6) ||
            !IsDecimalDigits(fields[4], 6, 6) || !IsAccessCode(fields[5])) {
            // Clearing also drops the rows accepted before the bad one.
            settings.cloudFolders.clear();
            break;
        }
        settings.cloudFolders.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return settings;
}

}  // namespace tvr
