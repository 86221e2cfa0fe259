/*
 * Turns a parser status into the message text reported with it. Most statuses map to one fixed
 * text. kEmptyMemberValue, kUnknownValue, kMismatchedCloser and kInvalidNumber splice the caller's
 * detail into theirs, and kMismatchedCloser also picks its wording from that detail. kOk yields an
 * empty text.
 */
#include "json/JsonStatus.h"

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

// Every message ends with the line break and the parser step that found it.
Text Compose(std::string_view head, std::string_view detail, const Text& tail) {
    // Reserving the summed sizes lets the three appends run without regrowing the text.
    Text message;
    message.reserve(head.size() + detail.size() + tail.size());
    message.append(head).append(detail).append(tail);
    return message;
}

}  // namespace

// The detail is read only by the four statuses that quote it; for every other status it is
// ignored, so an empty view there changes nothing.
Text JsonStatusMessage(JsonStatus status, std::string_view detail) {
    switch (status) {
        case JsonStatus::kOk:
            return {};
        case JsonStatus::kTextAfterDocument:
            // Adjacent literals join into one, so each message is a single text though written
            // over several lines.
            return LOCAL_TEXT(
                "JSON代码已经完毕，所有对象括号已匹配完毕，若要重新解析请先初始化。\r\n调用方法:"
                "加入json字节集()");
        case JsonStatus::kBadDocumentStart:
            return LOCAL_TEXT(
                "JSON代码起始文本应该以大括号“{”或者方括号“[”开头\r\n调用方法:加入json字节集()");
        case JsonStatus::kDocumentCutShort:
            // Reported from CloseOpenStates when the input ends with something still open, so the
            // message names that step rather than one of the state handlers.
            return LOCAL_TEXT(
                "JSON代码不完整：文本已经结束，但仍有对象“{ }”、数组“[ ]”、成员名或成员值没有结束。\r\n"
                "调用方法:CloseOpenStates()");
        case JsonStatus::kMissingMemberComma:
            return LOCAL_TEXT("对象间的成员需要以逗号“,”隔开。\r\n调用方法:大括号()");
        case JsonStatus::kObjectClosedByBracket:
            return LOCAL_TEXT("对象结束符无法匹配，不应该为：],而应该为：}\r\n调用方法:大括号()");
        case JsonStatus::kMemberWithoutName:
            return LOCAL_TEXT(
                "对象“{ }”内定义了成员但该成员没有给定名称,或者是多给了逗号“,”\r\n调用方法:大括号()");
        case JsonStatus::kUnexpectedInObject:
            return LOCAL_TEXT("对象大括号内“{ }”后面仅仅可以出现空字符或者引号“\"”\r\n调用方法:大括号()");
        case JsonStatus::kTrailingCommaInObject:
            return LOCAL_TEXT("对象结束时发现多给了逗号：“,”，或者是成员未命名与赋值。\r\n调用方法:大括号()");
        case JsonStatus::kLineBreakInName:
            return LOCAL_TEXT(
                "成员名中不允许出现换行、回车、制表符(请用 \\r \\n \\t 代替)\r\n调用方法:对象名_获取()");
        case JsonStatus::kControlByteInName:
            return LOCAL_TEXT(
                "成员名中不允许出现控制字符(请用 \\u 加四位十六进制数代替)\r\n调用方法:对象名_获取()");
        case JsonStatus::kInvalidEscapeInName:
            return LOCAL_TEXT(
                "成员名中的转义符无效，反斜杠后只能跟 \" \\ / b f n r t 或者 u 加四位十六进制数\r\n"
                "调用方法:对象名_获取()");
        case JsonStatus::kMissingColon:
            return LOCAL_TEXT("成员值前缺少冒号“:”，成员名后只允许出现冒号。\r\n调用方法:对象值_等待冒号()");
        case JsonStatus::kArrayClosedByBrace:
            return LOCAL_TEXT("数组结束符无法匹配，不应该为：},而应该为：]\r\n调用方法:方括号()");
        case JsonStatus::kMissingElementComma:
            return LOCAL_TEXT("数组成员间缺少逗号分隔\r\n调用方法:方括号()");
        case JsonStatus::kEmptyElement:
            return LOCAL_TEXT(
                "获取对象值时发现成员结束符“, ”，不允许成员值全空(空类型请赋予“null”)\r\n调用方法:方括号()");
        case JsonStatus::kTrailingCommaInArray:
            return LOCAL_TEXT(
                "数组结束时发现多给了逗号：“,”，或者是成员未赋值，注意：不允许成员值全空(空类型请赋予“null”)"
                "。\r\n"
                "调用方法:方括号()");
        case JsonStatus::kEmptyMemberValue:
            // The detail sits between the two fixed parts with no separator. Example: a detail of
            // "}" yields the head, then }, then the tail.
            return Compose(
                LOCAL_TEXT("获取对象值时发现成员结束符“"), detail,
                LOCAL_TEXT("”，不允许成员值全空(空类型请赋予“null”)\r\n调用方法:对象值_准备获取()"));
        case JsonStatus::kUnknownValue:
            return Compose(LOCAL_TEXT("成员值类型无法确定，可能缺少引号或者大小写错误，("
                                      "注意：逻辑型\\空null类型只接受小写)，错误值："),
                           detail, LOCAL_TEXT("\r\n调用方法:对象值_获取其他()"));
        case JsonStatus::kMismatchedCloser: {
            // "]" ends a value inside an object, "}" one inside an array.
            const bool insideObject = detail == "]";
            Text message = insideObject ? LOCAL_TEXT("对象") : LOCAL_TEXT("数组");
            message += LOCAL_TEXT("结束符无法匹配，不应该为：");
            message.append(detail);
            message += LOCAL_TEXT(",而应该为：");
            message += insideObject ? "}" : "]";
            message += LOCAL_TEXT("\r\n调用方法:对象值_获取其他()");
            return message;
        }
        case JsonStatus::kInvalidNumber:
            // As with kUnknownValue, the detail follows the fixed head directly and comes before
            // the step name.
            return Compose(
                LOCAL_TEXT(
                    "数值格式不正确(不允许前导零、单独的负号、以小数点开头或结尾、数字中间有空格)，错误值："),
                detail, LOCAL_TEXT("\r\n调用方法:对象值_获取其他()"));
        case JsonStatus::kLineBreakInString:
            return LOCAL_TEXT(
                "文本中不允许包含回车、换行、制表符，应分别用\\r \\n \\t 代替\r\n调用方法:对象值_获取文本()");
        case JsonStatus::kControlByteInString:
            return LOCAL_TEXT(
                "文本中不允许包含控制字符，应使用\\u加四位十六进制数代替\r\n调用方法:对象值_获取文本()");
        case JsonStatus::kInvalidEscapeInString:
            return LOCAL_TEXT(
                "文本中的转义符无效，反斜杠后只能跟 \" \\ / b f n r t 或者 u 加四位十六进制数\r\n"
                "调用方法:对象值_获取文本()");
        case JsonStatus::kNoOpenContainer:
            return LOCAL_TEXT(
                "JSON顶级节点命名模式下,对象匹配结束后不应该出现字符:“}”\r\n调用方法:取当前节点索引()");
        case JsonStatus::kIndexBeyondTable:
            return LOCAL_TEXT(
                "严重错误！因为“集_节点索引组[]”数组所记录的的结束符对应的节点超出了类中节点的最大值。\r\n"
                "可能原因：调用了“取全部节点_交换变量()"
                "”方法或其他交互变量的方法后没有再次调用该方法进行还原交换的变量所致。 "
                "\r\n调用方法:取当前节点索引()");
    }
    // Reached only for a value outside the named cases, such as one cast from an unlisted number;
    // it gets an empty message, as kOk does.
    return {};
}

}  // namespace tvr
