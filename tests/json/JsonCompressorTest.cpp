#include <gtest/gtest.h>

#include <string>

#include "json/JsonCompressor.h"

using namespace tvr;

namespace {

std::string Compress(std::string_view text) {
    JsonCompressor compressor;
    compressor.Compress(text);
    return compressor.TakeText();
}

TEST(JsonCompressor, Table) {
    struct Case {
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"", ""},
        {"{ \"a\" : [ 1,\r\n 2 ], \"b\":\"x y\" }", R"({"a":[1,2],"b":"x y"})"},
        {"{\r\n\t\"a\":\t1\r\n}", R"({"a":1})"},
        // FORM FEED outside strings goes
        {"[1,\f2]", "[1,2]"},
        // strings: TAB becomes \t, escaped quotes stay inside, a line break ends them
        {"[\"a\tb c\"]", "[\"a\\tb c\"]"},
        {R"([ "a\" b" , "c\\" , 1 ])", R"(["a\" b","c\\",1])"},
        {"[\"ab\n , 1]", "[\"ab,1]"},
        {"[\"\x1f\"]", "[\"\\u001f\"]"},
        {"[ \"a\\\t\" , \"\\\x1f\" , 1 ]", "[\"a\\t\",\"\\u001f\",1]"},
        // a double-byte character ending in "\" does not escape the quote
        {"[ \"\x81\x5C\" , 1 ]", "[\"\x81\x5C\",1]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Compress(c.input), c.output) << c.input;
}

TEST(JsonCompressor, StateCarriesOverBetweenCalls) {
    const std::string text = "{ \"k\" : \"a\x81\x5C\" ,\r\n \"l\" : [ \"\\\" \" ] }";
    const std::string whole = Compress(text);
    for (std::size_t split = 0; split <= text.size(); ++split) {
        JsonCompressor compressor;
        compressor.Compress(text.substr(0, split));
        compressor.Compress(text.substr(split));
        EXPECT_EQ(compressor.TakeText(), whole) << split;
    }
}

}  // namespace
