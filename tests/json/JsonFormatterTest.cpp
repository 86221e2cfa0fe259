#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "NodeDump.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"
#include "json/LocalByteRun.h"

using namespace tvr;

namespace {

std::string Format(std::string_view text) {
    JsonFormatter formatter;
    EXPECT_TRUE(formatter.Format(text)) << text;
    return formatter.TakeText();
}

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    bool first = true;
    for (const char* line : lines) {
        if (!first) text += "\r\n";
        text += line;
        first = false;
    }
    return text;
}

TEST(JsonFormatter, WorkedExample) {
    EXPECT_EQ(Format(R"({"a":1,"b":[1,2],"c":{"d":"x y"}})"),
              Lines({"{", "\t\"a\":\t1,", "\t\"b\":\t", "\t[", "\t\t1,", "\t\t2", "\t],", "\t\"c\":\t", "\t{",
                     "\t\t\"d\":\t\"x y\"", "\t}", "}"}));
}

TEST(JsonFormatter, GoldenTexts) {
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"", ""},
        // empty containers keep a line of indent
        {"{}", Lines({"{", "\t", "}"})},
        {"[[]]", Lines({"[", "\t[", "\t\t", "\t]", "]"})},
        // top-level values separated by commas
        {"[1],[2]", Lines({"[", "\t1", "],", "[", "\t2", "]"})},
        {R"({"a":1},{"b":2})", Lines({"{", "\t\"a\":\t1", "},", "{", "\t\"b\":\t2", "}"})},
        // more closers than openers: the indent is a bare line break
        {"]]", Lines({"", "]", "]"})},
        // strings: spaces stay, a TAB becomes \t, escaped quotes do not end them
        {"[\"a b\tc\"]", Lines({"[", "\t\"a b\\tc\"", "]"})},
        {R"(["a\"b,c"])", Lines({"[", "\t\"a\\\"b,c\"", "]"})},
        {R"(["a\\",1])", Lines({"[", "\t\"a\\\\\",", "\t1", "]"})},
        // a raw line break ends the string state without a quote: the next
        // quote opens a string again
        {"[\"ab\ncd\",1]", Lines({"[", "\t\"abcd\",1]"})},
        // FORM FEED outside a string stays; a control byte inside one is escaped
        {"[1,\f2]", Lines({"[", "\t1,", "\t\f2", "]"})},
        {"[\"\x01\"]", Lines({"[", "\t\"\\u0001\"", "]"})},
        // after a backslash too, and the quote after it still ends the string
        {"[\"a\\\t\",\"\\\x01\",1]", Lines({"[", "\t\"a\\t\",", "\t\"\\u0001\",", "\t1", "]"})},
        // a double-byte character ending in "\", "]" or "}" is one character
        {"[\"\x81\x5C\",\x81\x7D]", Lines({"[", "\t\"\x81\x5C\",", "\t\x81\x7D", "]"})},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.input), c.output) << c.input;
}

TEST(JsonFormatter, FormattingTwiceChangesNothing) {
    const std::string once = Format("{ \"a\" : [ 1 , { \"b\" : \"x y\" } ] ,\r\n \"c\":{} }");
    EXPECT_EQ(Format(once), once);
}

TEST(JsonFormatter, StateCarriesOverBetweenCalls) {
    const std::string text = "{\"k\":\"a\x81\x5C\",\"l\":[1,{\"m\":\"\\\"\"}]}";
    const std::string whole = Format(text);
    for (std::size_t split = 0; split <= text.size(); ++split) {
        JsonFormatter formatter;
        formatter.Format(text.substr(0, split));
        formatter.Format(text.substr(split));
        EXPECT_EQ(formatter.TakeText(), whole) << split;
    }
}

TEST(JsonFormatter, RefusesAnOutputBeyondTheLimit) {
    // Each level adds one TAB to every following line: 20 000 levels would
    // take about 400 MB.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    JsonFormatter formatter;
    formatter.SetOutputLimit(1 << 20);
    ASSERT_TRUE(formatter.Format("[1,"));
    EXPECT_FALSE(formatter.Format(deep));
    EXPECT_NE(formatter.ErrorMessage().find("1048576"), std::string::npos);
    // Nothing of the refused call is kept and the state is as before it.
    EXPECT_TRUE(formatter.Format("2]"));
    EXPECT_EQ(formatter.ErrorMessage(), "");
    EXPECT_EQ(formatter.TakeText(), Format("[1,2]"));
}

TEST(JsonFormatter, ATextThatGrowsPastThreeTimesItsSizeIsFormattedWhole) {
    // 3 000 levels: each line is indented by its level, so the output is
    // hundreds of times the input and is measured before it is written.
    constexpr int kDepth = 3000;
    const std::string deep = std::string(kDepth, '[') + "1" + std::string(kDepth, ']');
    const std::string formatted = Format(deep);
    EXPECT_EQ(std::count(formatted.begin(), formatted.end(), '\n'), 2 * kDepth);
    EXPECT_TRUE(formatted.ends_with("\r\n\t]\r\n]"));
    JsonCompressor compressor;
    compressor.Compress(formatted);
    EXPECT_EQ(compressor.TakeText(), deep);
}

// The inside of a string is stepped over sixteen bytes at a time where it
// can be: wherever a quote, a backslash, a control byte, a lead byte or a
// lone 0x80 or 0xFF stands, it ends where the byte-at-a-time step ends.
TEST(JsonTextScan, StringRunsEndWhereTheByteStepEnds) {
    const std::uint8_t special[] = {'"', '\\', 0x01, 0x1F, 0x81, 0xFE, 0x5C, 0x80, 0xFF, 'a', 0x40, 0xA1};
    std::uint32_t state = 7;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> bytes;
        state = state * 1103515245u + 12345u;
        const std::size_t length = state >> 26;  // 0..63
        for (std::size_t i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            // Mostly plain ASCII, so the special bytes fall at every offset of a step.
            bytes.push_back((state >> 16) % 8 == 0 ? special[(state >> 20) % std::size(special)]
                                                   : static_cast<std::uint8_t>('b' + (state >> 24) % 20));
        }
        const std::uint8_t* begin = bytes.data();
        const std::uint8_t* end = begin + bytes.size();
        bool fastLead = false;
        bool byteLead = false;
        const std::uint8_t* fast = json_detail::ScanStringRun(begin, end, fastLead);
        const std::uint8_t* byByte = json_detail::ScanRun(begin, end, json_detail::kStringKinds, byteLead);
        ASSERT_EQ(fast - begin, byByte - begin) << round;
        ASSERT_EQ(fastLead, byteLead) << round;
    }
}

TEST(JsonFormatter, IndentText) {
    EXPECT_EQ(JsonFormatter::IndentText(0), "\r\n");
    EXPECT_EQ(JsonFormatter::IndentText(-3), "\r\n");
    EXPECT_EQ(JsonFormatter::IndentText(2), "\r\n\t\t");
}

TEST(JsonFormatter, FormattedAndCompressedTextsParseToTheSameNodes) {
    const char* texts[] = {
        R"({"a":[1,-2.5e+3,{"b":"x y"}],"c":{},"d":[[]],"e":"q\"uote","f":true})",
        "[\"tab\there\",\"\x81\x5C\",{\"\x81\x7D\":null}]",
    };
    for (const char* text : texts) {
        JsonDocument original;
        ASSERT_EQ(original.ParseText(text), JsonStatus::kOk);
        JsonDocument formatted;
        EXPECT_EQ(formatted.ParseText(Format(text), true), JsonStatus::kOk) << Format(text);
        EXPECT_EQ(json_testing::Dump(formatted), json_testing::Dump(original));
        JsonCompressor compressor;
        compressor.Compress(Format(text));
        const std::string compressed = compressor.TakeText();
        JsonDocument minimal;
        EXPECT_EQ(minimal.ParseText(compressed, true), JsonStatus::kOk) << compressed;
        EXPECT_EQ(json_testing::Dump(minimal), json_testing::Dump(original));
        // Compressing formats back to the same text.
        EXPECT_EQ(Format(compressed), Format(text));
    }
}

TEST(JsonFormatter, FormatAndCompressStopWhenAsked) {
    // Several megabytes, so the scans pass their stop checks more than once;
    // blanks only (nothing written) as well as an array.
    std::string array = "[";
    while (array.size() < (std::size_t{3} << 20)) array += "{\"k\": [1, 2, \"v\"]},";
    array += "0]";
    const std::string blanks(std::size_t{3} << 20, ' ');
    std::stop_source stop;
    stop.request_stop();
    for (const std::string& text : {array, blanks}) {
        JsonFormatter formatter;
        EXPECT_FALSE(formatter.Format(text, stop.get_token()));
        EXPECT_EQ(formatter.ErrorMessage(), "");
        EXPECT_FALSE(JsonCompressor().Compress(text, stop.get_token()));
        JsonFormatter unstopped;
        EXPECT_TRUE(unstopped.Format(text, std::stop_token()));
        EXPECT_TRUE(unstopped.TakeText() == Format(text));
    }
}

}  // namespace
