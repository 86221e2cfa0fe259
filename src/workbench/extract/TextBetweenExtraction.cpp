#include "workbench/extract/TextBetweenExtraction.h"

#include <string>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextCutting.h"

namespace tvr {
namespace {

bool IsSpaceAt(std::string_view text, std::size_t pos, std::size_t length) {
    const std::string_view character = text.substr(pos, length);
    return character == " " || character == LOCAL_TEXT("　");
}

}  // namespace

Text TrimSpaces(std::string_view text) {
    // Walks whole characters, so a trail byte is never taken for a space.
    std::size_t first = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = LocalCharLength(text, pos);
        if (!IsSpaceAt(text, pos, length)) {
            if (first == text.size()) first = pos;
            end = pos + length;
        }
        pos += length;
    }
    if (first == text.size()) return {};
    return Text(text.substr(first, end - first));
}

std::vector<Text> FindAllTextsBetween(std::string_view text, std::string_view frontKeyword,
                                      std::string_view backKeyword, std::string_view frontStamp,
                                      std::string_view backStamp, std::stop_token stop) {
    TextFinder finder(text, true);
    return FindAllTextsBetween(finder, frontKeyword, backKeyword, frontStamp, backStamp, stop);
}

std::vector<Text> FindAllTextsBetween(TextFinder& finder, std::string_view frontKeyword,
                                      std::string_view backKeyword, std::string_view frontStamp,
                                      std::string_view backStamp, std::stop_token stop) {
    const std::string_view text = finder.text();
    std::vector<Text> results;
    std::size_t position = 0;
    while (!stop.stop_requested()) {
        const std::size_t front = finder.Find(frontKeyword, position);
        if (front == kNoPosition) break;
        const std::size_t pieceStart = front + frontKeyword.size();
        const std::size_t back = finder.Find(backKeyword, pieceStart);
        if (back == kNoPosition) break;
        Text candidate = Text(frontStamp) + TrimSpaces(text.substr(pieceStart, back - pieceStart));
        candidate += backStamp;
        if (candidate.empty()) {
            position = pieceStart;
        } else {
            results.push_back(std::move(candidate));
            position = back;
        }
    }
    return results;
}

ExtractionOutcome ExtractTextBetween(const ExtractionRequest& request, std::stop_token stop) {
    ExtractionOutcome outcome;
    if (request.single) {
        outcome.runningStatus = ExtractionRunningStatus(true);
        outcome.results.push_back(request.frontStamp +
                                  TextBetween(request.subject, request.frontKeyword, request.backKeyword) +
                                  request.backStamp);
        outcome.finishedStatus = LOCAL_TEXT("单个指定文本获取完毕~");
        return outcome;
    }
    outcome.runningStatus = ExtractionRunningStatus(false);
    outcome.results = FindAllTextsBetween(request.subject, request.frontKeyword, request.backKeyword,
                                          request.frontStamp, request.backStamp, stop);
    outcome.finishedStatus = LOCAL_TEXT("取指定文本-共计返回数组文本：") +
                             std::to_string(outcome.results.size()) + LOCAL_TEXT("个。");
    return outcome;
}

Text ExtractionRunningStatus(bool single) {
    return single ? LOCAL_TEXT("正在获取指定文本-单个文本~") : LOCAL_TEXT("正在获取指定文本-多个文本~");
}

const Text& EmptySubjectStatus() { return LOCAL_TEXT("待匹配文本为空,请先添加文本！"); }
const Text& EmptyKeywordsStatus() { return LOCAL_TEXT("请检查是否已输入前后关键字文本！"); }

}  // namespace tvr
