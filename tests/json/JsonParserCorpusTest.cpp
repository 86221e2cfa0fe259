// Properties of the parser over a small corpus: chunked feeding, prefixes,
// strict against lenient, and a table of valid and invalid texts after RFC 8259.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeDump.h"
#include "NodeTableCheck.h"
#include "json/JsonDocument.h"
#include "support/LocalText.h"

using namespace tvr;
using json_testing::CheckNodeTable;
using json_testing::Dump;
using json_testing::NodesOf;

namespace {

// Texts that both modes must accept. They mix CRLF and tabs, nested empty containers, every simple
// escape, exponents in both cases, and raw bytes appended after L's result.
std::vector<std::string> ValidCorpus() {
    return {
        R"({"name":"tavrin","version":1.8,"tags":["a","b"],"nested":{"deep":[[1,2],[3,{"x":null}]],"on":false}})",
        "{\r\n\t\"a\": [1, -2.5e+3, 0, 1E22],\r\n\t\"b\": {\"c\": \"d\\\"e\\u00e9\\\\\"},\r\n\t\"e\": "
        "[]\r\n}",
        "[[],{},[{}],\"\",true]",
        L("{\"名字\":\"值\\n\",\"数组\":[\"") + "\x81\x5C\",\"\x81\x7D\"]}",
        "[0,-0,1e5,-1.25e-3,123456789,\"\\/\\b\\f\\n\\r\\t\"]",
    };
}

// Texts that only the lenient mode takes, or that stop with a status.
std::vector<std::string> BrokenCorpus() {
    return {
        R"(cb({a:1, "b" 2, "c":[1,,}, d:TRUE}))",
        "{\"a\":01,\"b\":[1 2],\"c\":\"x\ty\"}",
        "{\"k\x81\x5C\":\"v\r\n\",\"n\":-}",
        R"([{"a":"x"] , 1] tail)",
    };
}

// The node dump together with the full status, so comparisons cover both the tree and where and
// why parsing stopped.
struct Outcome {
    std::vector<std::string> nodes;
    JsonParseStatus status;
};

Outcome Whole(const std::string& text, bool strict) {
    JsonDocument document;
    document.ParseText(text, strict);
    return {Dump(document), document.GetParseStatus()};
}

// Each status field is compared separately, so a failure names the field that differs.
void ExpectSame(const Outcome& chunked, const Outcome& whole, const std::string& label) {
    EXPECT_EQ(chunked.nodes, whole.nodes) << label;
    EXPECT_EQ(chunked.status.code, whole.status.code) << label;
    EXPECT_EQ(chunked.status.message, whole.status.message) << label;
    EXPECT_EQ(chunked.status.errorOffset, whole.status.errorOffset) << label;
    EXPECT_EQ(chunked.status.line, whole.status.line) << label;
    EXPECT_EQ(chunked.status.column, whole.status.column) << label;
}

// Each text in each mode is cut at every split from 0 to its size, giving size + 1 cases with an
// empty piece at either end, and is also fed byte by byte. Every way of feeding must match a
// single ParseText.
TEST(JsonParserCorpus, FeedingInChunksEqualsFeedingWhole) {
    std::vector<std::string> corpus = ValidCorpus();
    for (const std::string& text : BrokenCorpus()) corpus.push_back(text);
    for (const std::string& text : corpus) {
        for (const bool strict : {false, true}) {
            const Outcome whole = Whole(text, strict);
            for (std::size_t split = 0; split <= text.size(); ++split) {
                JsonDocument document;
                document.FeedText(text.substr(0, split), strict);
                // The second FeedText passes no mode, so the test relies on the mode given first
                // staying in force.
                document.FeedText(text.substr(split));
                // CloseOpenStates ends the document as the end of ParseText does, so open
                // containers and the status match.
                document.CloseOpenStates();
                ExpectSame({Dump(document), document.GetParseStatus()}, whole,
                           text + " split at " + std::to_string(split));
            }
            JsonDocument bytewise;
            for (const char byte : text) bytewise.FeedText(std::string(1, byte), strict);
            bytewise.CloseOpenStates();
            ExpectSame({Dump(bytewise), bytewise.GetParseStatus()}, whole, text + " byte by byte");
        }
    }
}

// In lenient mode every prefix of a valid text parses with kOk. In strict mode every prefix but
// the full text reports kDocumentCutShort. In both modes the node table must stay consistent,
// which CheckNodeTable shows by returning an empty string.
TEST(JsonParserCorpus, EveryPrefixGivesAConsistentTable) {
    for (const std::string& text : ValidCorpus()) {
        for (std::size_t length = 0; length <= text.size(); ++length) {
            const std::string prefix = text.substr(0, length);
            JsonDocument lenient;
            EXPECT_EQ(lenient.ParseText(prefix), JsonStatus::kOk) << prefix;
            EXPECT_EQ(CheckNodeTable(NodesOf(lenient)), "") << prefix;
            JsonDocument strict;
            const JsonStatus status = strict.ParseText(prefix, true);
            EXPECT_EQ(CheckNodeTable(NodesOf(strict)), "") << prefix;
            // Strict mode reports a cut anywhere but at the end, the empty text included.
            if (length == text.size()) {
                EXPECT_EQ(status, JsonStatus::kOk) << prefix;
            } else {
                EXPECT_EQ(status, JsonStatus::kDocumentCutShort) << prefix;
                // The reported offset is the prefix length, except for the empty prefix, which
                // reports 1: a 5-byte prefix gives 5 and an empty one gives max(0, 1) = 1.
                EXPECT_EQ(strict.GetParseStatus().errorOffset,
                          static_cast<std::int64_t>(std::max<std::size_t>(length, 1)))
                    << prefix;
            }
        }
    }
    // Broken texts may stop with any status, but every prefix must still leave a consistent table.
    for (const std::string& text : BrokenCorpus()) {
        for (std::size_t length = 0; length <= text.size(); ++length) {
            for (const bool strict : {false, true}) {
                JsonDocument document;
                document.ParseText(text.substr(0, length), strict);
                EXPECT_EQ(CheckNodeTable(NodesOf(document)), "") << text.substr(0, length);
            }
        }
    }
}

// On valid input the strict checks add no nodes and remove none, so both modes give the same dump.
TEST(JsonParserCorpus, StrictAndLenientAgreeOnValidDocuments) {
    for (const std::string& text : ValidCorpus()) {
        const Outcome strict = Whole(text, true);
        const Outcome lenient = Whole(text, false);
        EXPECT_EQ(strict.status.code, JsonStatus::kOk) << text << "\n" << strict.status.message;
        EXPECT_EQ(lenient.status.code, JsonStatus::kOk) << text;
        EXPECT_EQ(strict.nodes, lenient.nodes) << text;
    }
}

// Written from the grammar of RFC 8259 (the document must be an object or an
// array here: a bare scalar at the top has no container node to hold it).
TEST(JsonParserCorpus, StrictModeFollowsRfc8259) {
    // clang-format off
    const char* valid[] = {
        // numbers
        "[0]", "[-0]", "[12]", "[-12]", "[0.5]", "[-0.0]", "[1e5]", "[1E22]", "[1e+5]", "[1E-5]", "[2.5e10]",
        "[123456789012345678901234567890]",
        // strings and escapes
        R"([""])", R"(["\"\\\/\b\f\n\r\t"])", R"(["\u0000\uFFFF\u00e9\uD834\uDD1E"])", "[\"\x7F\"]",
        // structure and white space
        "{}", "[]", "[[[]]]", R"({"":0})", R"({"a":{"b":[{}]}})", " \t\r\n[ 1 , 2 ]\r\n ", R"({"a" : 1 , "b" :2})",
        "[true,false,null]",
    };
    // Tab, newline and \x01 inside a string are rejected, while DEL in the valid list is accepted,
    // since RFC 8259 requires escaping only characters below 0x20. A bare scalar at the top and a
    // form feed before a value are rejected too.
    const char* invalid[] = {
        // numbers
        "[01]", "[-01]", "[-]", "[.5]", "[-.5]", "[2.]", "[1.e5]", "[1 000]", "[+1]", "[1e]", "[1e+]", "[0x1F]",
        "[1.2.3]", "[NaN]", "[Infinity]", "[-Infinity]", "[1e5.0]",
        // strings and escapes
        R"(["\x41"])", R"(["\u12"])", R"(["\u12G4"])", R"(["\U0041"])", R"(["\'"])", "[\"a\tb\"]", "[\"a\nb\"]",
        "[\"a\x01\"]", R"(['a'])", R"(["abc)", R"({"a\q":1})",
        // structure
        "[1,]", "[,1]", "[1,,2]", R"({"a":1,})", R"({,"a":1})", "{a:1}", R"({"a"})", R"({"a" 1})", R"({"a":})",
        "[1", R"({"a":)", R"({"a)", "[1]]", "[1] x", "[1}", R"({"a":1])", "[true false]", "[TRUE]", "[nul]",
        R"(["a" "b"])", R"([{}{}])", "\"top\"", "1", "x[1]", "[\f1]",
    };
    // clang-format on
    for (const char* text : valid) {
        JsonDocument document;
        EXPECT_EQ(document.ParseText(text, true), JsonStatus::kOk) << text << "\n"
                                                                   << document.GetParseStatus().message;
    }
    for (const char* text : invalid) {
        JsonDocument document;
        // A rejected text must still leave a consistent node table.
        EXPECT_NE(document.ParseText(text, true), JsonStatus::kOk) << text;
        EXPECT_EQ(CheckNodeTable(NodesOf(document)), "") << text;
    }
}

}  // namespace
