/*
 * Turns a parsed JSON node into what the parse page shows: the tree item text, and the key, value
 * and E4A access line for the chosen node. A string's value is unescaped for display; other values
 * keep their text from the document. The code line depends on the node type: scalars and objects
 * are assigned to a variable named by the key, arrays to the array name from the page; other types
 * get an error text instead.
 */
#include "json/JsonAccessCode.h"

#include <string>

#include "services/Escapes.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

Text ValueShown(const JsonNode& node) {
    if (node.type == JsonValueType::kString) return UnescapeJsonString(node.value);
    return node.value.str();
}

// `K = ` in front when the box asks for it.
Text Assigned(const JsonAccessCodeNames& names, const Text& target, const Text& call) {
    // Example: key "a", object name "解析", assignment on gives `a = JSON操作1.取文本值(解析,"a")`; with
    // assignment off, only the call.
    return names.withAssignment ? target + " = " + call : call;
}

Text Call(const Text& command, const JsonAccessCodeNames& names, const Text& key) {
    return LOCAL_TEXT("JSON操作1.") + command + "(" + names.objectName + ",\"" + key + "\")";
}

Text CodeLine(const JsonNode& node, const Text& key, const JsonAccessCodeNames& names) {
    switch (node.type) {
        case JsonValueType::kNumber:
        case JsonValueType::kString:
            return Assigned(names, key, Call(LOCAL_TEXT("取文本值"), names, key));
        case JsonValueType::kObject:
            // An element of an array has no key to read it by.
            if (key.find('[') != Text::npos) return LOCAL_TEXT("键值为数组类型,无法生成代码！");
            return Assigned(names, key, Call(LOCAL_TEXT("取对象"), names, key));
        case JsonValueType::kArray:
            return Assigned(names, names.arrayName, Call(LOCAL_TEXT("取数组"), names, key));
        // Booleans, null and undetermined nodes fall through to the generic error text.
        case JsonValueType::kUndetermined:
        case JsonValueType::kBoolean:
        case JsonValueType::kNull:
            break;
    }
    return LOCAL_TEXT("未知错误！");
}

}  // namespace

Text JsonTreeItemText(const JsonNode& node) { return node.name.str() + ":  " + ValueShown(node); }

JsonNodeChoice ChooseJsonNode(const JsonNode& node, const JsonAccessCodeNames& names) {
    JsonNodeChoice choice;
    choice.key = node.name.str();
    // Only value types declared before kObject in the enum get a shown value.
    if (node.type < JsonValueType::kObject) choice.value = ValueShown(node);
    // A node with an empty name (the root) gets no code line at all.
    if (!choice.key.empty()) choice.code = CodeLine(node, choice.key, names);
    return choice;
}

Text JsonParseFinishedStatus(long long elapsedMilliseconds) {
    // Rounds to the nearest tenth of a second: 1234 ms gives 12 tenths, shown "1.2"; 1960 ms gives
    // 20, shown "2"; a negative time counts as 0.
    const long long tenths = (elapsedMilliseconds < 0 ? 0 : elapsedMilliseconds + 50) / 100;
    Text seconds = std::to_string(tenths / 10);
    if (tenths % 10 != 0) seconds += "." + std::to_string(tenths % 10);
    return LOCAL_TEXT("json解析完毕！耗时：") + seconds + LOCAL_TEXT("秒");
}

}  // namespace tvr
