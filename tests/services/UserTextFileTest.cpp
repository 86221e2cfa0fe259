// Reading a text file the user opens: UTF-8 and local-code-page files as
// they come from this system and from Windows, and bytes that are no text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "services/FileSizeText.h"
#include "services/LocalCharset.h"
#include "services/UserTextFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

TEST(UserTextFile, ReadsUtf8AndLocalFilesAsLocalText) {
    struct Case {
        const char* name;
        std::string bytes;
        UserTextEncoding encoding;
        Text text;
        bool cut;
    };
    const Case cases[] = {
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "键=值\r\n",
         UserTextEncoding::Utf8WithBom, L("键=值\r\n"), false},
        {"BOM before ASCII only",
         "\xEF\xBB\xBF"
         "a=1",
         UserTextEncoding::Utf8WithBom, "a=1", false},
        {"UTF-8", "第一行\n第二行", UserTextEncoding::Utf8, L("第一行\n第二行"), false},
        // U+1F600 has no double-byte form; GB18030 holds it in four bytes.
        {"UTF-8 beyond the BMP", "a\xF0\x9F\x98\x80", UserTextEncoding::Utf8, L("a\xF0\x9F\x98\x80"), false},
        {"GBK", L("第一行\r\n第二行"), UserTextEncoding::Local, L("第一行\r\n第二行"), false},
        {"ASCII", "plain\r\n", UserTextEncoding::Local, "plain\r\n", false},
        {"empty", "", UserTextEncoding::Local, "", false},
        // A GBK line and a UTF-8 line in one file: not valid UTF-8.
        {"mixed", L("中文") + "\n" + "中文", UserTextEncoding::Local, L("中文") + "\n" + "中文", false},
        // A UTF-8 file cut in the middle of a character is not valid UTF-8.
        {"UTF-8 cut short", std::string("ab\xE4\xB8", 4), UserTextEncoding::Local,
         std::string("ab\xE4\xB8", 4), false},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), UserTextEncoding::Local,
         "\x89PNG\r\n\x1A\n", true},
        {"UTF-8 with a zero byte", std::string("中\0文", 7), UserTextEncoding::Utf8, L("中"), true},
    };
    for (const Case& c : cases) {
        const UserText read = DecodeUserText(c.bytes);
        EXPECT_EQ(read.encoding, c.encoding) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
        EXPECT_EQ(read.cutAtZeroByte, c.cut) << c.name;
    }
}

TEST(UserTextFile, ReadsAFileOrSaysItCannot) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "list.txt";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                             "名=值";
    const std::optional<UserText> read = ReadUserTextFile(file).text;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, L("名=值"));
    const UserTextReading missing = ReadUserTextFile(folder / "missing.txt");
    EXPECT_FALSE(missing.text);
    EXPECT_EQ(UserTextFailureText(missing), L("文件读取失败！"));

    // One too large names its size against the bound, in bytes where the two read the same.
    ASSERT_EQ(truncate(file.c_str(), off_t{100} << 30), 0);
    EXPECT_EQ(UserTextFailureText(ReadUserTextFile(file)),
              L("文件太大,无法载入！（100 GB,最多能载入256 MB）"));
    EXPECT_EQ(UserTextFailureText(ReadUserTextFile(file, (std::uint64_t{100} << 30) - 1)),
              L("文件太大,无法载入！（107374182400字节,最多能载入107374182399字节）"));
}

TEST(FileSizeText, RoundsToOneDecimalOfTheLargestUnitBelowTheSize) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0字节"},
        {1023, "1023字节"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1 MB"},  // 1023.999 KB would read 1024.0 KB
        {std::uint64_t{256} << 20, "256 MB"},
        {(std::uint64_t{100} << 30) + (std::uint64_t{300} << 20), "100.3 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), L(text)) << bytes;
}

TEST(IsValidUtf8, RefusesWhatIsNotWellFormed) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"\xE4\xB8\xAD", true},
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // a lone trail byte
        {"abcdefgh\xE4\xB8", false},  // cut short after a run of ASCII
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

}  // namespace
}  // namespace tvr
