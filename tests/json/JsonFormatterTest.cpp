#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "NodeDump.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"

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
