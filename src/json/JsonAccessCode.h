#pragma once
// What the JSON parse page shows for a node of its tree: the item text, and
// for the chosen node its key, its value and one line of E4A code that reads
// it through the component object JSON操作1. Key and value come from the
// node's own name and value, never cut from the item text, so a name or a
// value that holds ":" or ":  " comes out whole.
#include "json/JsonNode.h"
#include "services/Text.h"

namespace tvr {

// The item text: the name, ":  ", then the value (a string decoded, anything
// else as the document keeps it).
Text JsonTreeItemText(const JsonNode& node);

// The names the code line uses, from the page's boxes.
struct JsonAccessCodeNames {
    Text objectName;             // 编辑框25, "解析" at start
    Text arrayName;              // 编辑框26, "数组" at start
    bool withAssignment = true;  // 选择框8 "代码前＋解析名"
};

struct JsonNodeChoice {
    Text key;    // the node's name; empty for the root
    Text value;  // a scalar's value (a string decoded); empty for objects, arrays and null
    Text code;   // the code line, or why there is none; empty when the key is
};

JsonNodeChoice ChooseJsonNode(const JsonNode& node, const JsonAccessCodeNames& names);

// "json解析完毕！耗时：" + the seconds to one decimal place, without trailing
// zeros + "秒".
Text JsonParseFinishedStatus(long long elapsedMilliseconds);

}  // namespace tvr
