#include "workbench/codegen/DesktopTemplates.h"

#include <initializer_list>
#include <string>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/SplitSeparator.h"

namespace tvr {
namespace {

// The routine texts, UTF-8, one source line per routine line; each is cut
// where the module comment goes, which is put in as it stands.
// clang-format off
constexpr std::string_view kSingleHead =
    ".版本 2\r\n"
    "\r\n"
    ".子程序 Tavrin_取单个中间文本, 文本型, , 本子程序采用【Tavrin编程助手】生成。成功返回取出的文本，失败返回空。\r\n"
    ".参数 源文本, 文本型, , 欲取的全部文本\r\n"
    ".局部变量 中间文本, 文本型\r\n"
    "\r\n"
    "中间文本 ＝ Tavrin_前戳文本文本_取出中间文本 (源文本, Tavrin_前文本, Tavrin_后文本, , 假)Tavrin_后戳文本";
constexpr std::string_view kSingleTail =
    "\r\n"
    "返回 (中间文本)";

// The second line names the desktop language's special-functions support
// library (its short name, as the language writes it), which the routine needs.
constexpr std::string_view kMultipleHead =
    ".版本 2\r\n"
    ".支持库 spec\r\n"
    "\r\n"
    ".子程序 Tavrin_取多个中间文本, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回取出数量，失败返回0。\r\n"
    ".参数 源文本, 文本型, , 欲取的全部文本\r\n"
    ".局部变量 局_中间文本, 文本型, , \"0\", 数组\r\n"
    ".局部变量 局_取出数量, 整数型\r\n"
    ".局部变量 局_计次, 整数型\r\n"
    ".局部变量 局_文本, 文本型\r\n"
    "\r\n"
    "文本_取中间_批量_正则方式 (源文本, Tavrin_前文本, Tavrin_后文本, 局_中间文本, 真, , Tavrin_前戳文本, Tavrin_后戳文本)";
constexpr std::string_view kMultipleTail =
    "\r\n"
    "局_取出数量 ＝ 取数组成员数 (局_中间文本)\r\n"
    ".如果真 (局_取出数量 ＝ 0)\r\n"
    "    返回 (0)\r\n"
    ".如果真结束\r\n"
    ".计次循环首 (局_取出数量, 局_计次)\r\n"
    "    局_文本 ＝ 局_中间文本 [局_计次]  ' 这是获取的中间文本！\r\n"
    "    调试输出 (局_文本)\r\n"
    ".计次循环尾 ()\r\n"
    "返回 (局_取出数量)";

constexpr std::string_view kSplit =
    ".版本 2\r\n"
    ".支持库 spec\r\n"
    "\r\n"
    ".子程序 Tavrin_分割文本, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回分割数量，失败返回0。\r\n"
    ".参数 源文本, 文本型, , 欲分割的文本\r\n"
    ".局部变量 局_分割文本, 文本型, , \"0\"\r\n"
    ".局部变量 局_分割数量, 整数型\r\n"
    ".局部变量 局_计次, 整数型\r\n"
    ".局部变量 局_文本, 文本型\r\n"
    "\r\n"
    "局_分割文本 ＝ 分割文本 (源文本, Tavrin_分割符, )\r\n"
    "局_分割数量 ＝ 取数组成员数 (局_分割文本)\r\n"
    ".如果真 (局_分割数量 ＝ 0)\r\n"
    "    返回 (0)\r\n"
    ".如果真结束\r\n"
    ".计次循环首 (局_分割数量, 局_计次)\r\n"
    "    局_文本 ＝ 局_分割文本 [局_计次]  ' 这是分割出来的文本\r\n"
    "    调试输出 (局_文本)\r\n"
    ".计次循环尾 ()\r\n"
    "返回 (局_分割数量)";

constexpr std::string_view kRegexHead =
    ".版本 2\r\n"
    "\r\n"
    ".子程序 正则_匹配批量, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回匹配的数量，失败返回0。\r\n"
    ".参数 源文本, 文本型, , 欲被匹配的文本\r\n"
    ".局部变量 局_正则, 正则表达式类, , , ";
constexpr std::string_view kRegexTail =
    "\r\n"
    ".局部变量 局_匹配数, 整数型\r\n"
    ".局部变量 局_计次, 整数型\r\n"
    "Tavrin_子变量\r\n"
    "\r\n"
    ".如果真 (局_正则.创建 (Tavrin_表达式, 源文本, 假, 假, 真,真) ＝ 假)\r\n"
    "    信息框 (“正则创建失败，请检查正则表达式语句是否有误！”, #错误图标, )\r\n"
    "    返回 (0)\r\n"
    ".如果真结束\r\n"
    "局_匹配数 ＝ 局_正则.取匹配数量 ()\r\n"
    ".如果真 (局_匹配数 ＝ 0)\r\n"
    "    信息框 (“匹配失败，请检检查正则语句是否有误，数量：0”, #错误图标, )\r\n"
    "    返回 (0)\r\n"
    ".如果真结束\r\n"
    ".计次循环首 (局_匹配数, 局_计次)\r\n"
    "    Tavrin_子文本\r\n"
    "    输出调试文本 (Tavrin_输出文本)\r\n"
    ".计次循环尾 ()\r\n"
    "返回 (局_匹配数)";
// clang-format on

struct Placeholder {
    const Text& word;
    Text value;
};

// One pass over the template: each placeholder word found in it is replaced
// by its value, and values are never searched.
Text FillTemplate(std::string_view templ, std::initializer_list<Placeholder> placeholders) {
    Text out;
    out.reserve(templ.size() + 256);
    for (std::size_t pos = 0; pos < templ.size();) {
        const Placeholder* found = nullptr;
        for (const Placeholder& p : placeholders) {
            if (templ.substr(pos).starts_with(p.word) && (!found || p.word.size() > found->word.size()))
                found = &p;
        }
        if (found) {
            out += found->value;
            pos += found->word.size();
        } else {
            const std::size_t length = LocalCharLength(templ, pos);
            out.append(templ.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

const Text& FrontKeywordWord() { return LOCAL_TEXT("Tavrin_前文本"); }
const Text& BackKeywordWord() { return LOCAL_TEXT("Tavrin_后文本"); }
const Text& FrontStampWord() { return LOCAL_TEXT("Tavrin_前戳文本"); }
const Text& BackStampWord() { return LOCAL_TEXT("Tavrin_后戳文本"); }

// "，«name»下载地址：«address»", or without the address part when none is set.
Text ModuleDownload(const DesktopModule& module) {
    if (module.downloadAddress.empty()) return {};
    return LOCAL_TEXT("，") + module.name + LOCAL_TEXT("下载地址：") + module.downloadAddress;
}

// '此类为«name»里面的命令，«name»下载地址：«address»; without a module name
// it names what the routine needs: '需要支持这些命令的模块：«command».
Text ModuleComment(const DesktopModule& module, std::string_view command) {
    if (module.name.empty()) return "'" + LOCAL_TEXT("需要支持这些命令的模块：") + Text(command);
    return "'" + LOCAL_TEXT("此类为") + module.name + LOCAL_TEXT("里面的命令") + ModuleDownload(module);
}

// 此类为«name»里面的正则类，«name»下载地址：«address»; without a module name
// 需要支持正则表达式类的模块.
Text ModuleClassComment(const DesktopModule& module) {
    if (module.name.empty()) return LOCAL_TEXT("需要支持正则表达式类的模块");
    return LOCAL_TEXT("此类为") + module.name + LOCAL_TEXT("里面的正则类") + ModuleDownload(module);
}

// The routine replaces whatever the viewer held, in white.
void ShowRoutine(CodeSink& sink, const Text& routine) {
    sink.Clear();
    sink.Append(routine, CodeColour::kIdentifier);
}

// The constant that stands for a character a literal cannot hold, or none.
std::string_view DesktopConstant(std::string_view character, bool crLf) {
    if (crLf) return LOCAL_TEXT("#换行符");
    if (character == "\"") return LOCAL_TEXT("#引号");
    if (character == LOCAL_TEXT("“")) return LOCAL_TEXT("#左引号");
    if (character == LOCAL_TEXT("”")) return LOCAL_TEXT("#右引号");
    if (character == "\r") return LOCAL_TEXT("字符 (13)");
    if (character == "\n") return LOCAL_TEXT("字符 (10)");
    return {};
}

// The variable names of the groups, clear of every name the routine uses:
// its own name, parameter and variables, the class and its methods, and the
// commands it calls.
std::vector<Text> GroupVariableNames(const RegexCodeInputs& inputs) {
    return RegexGroupVariableNames(
        inputs,
        {LOCAL_TEXT("正则_匹配批量"), LOCAL_TEXT("源文本"), LOCAL_TEXT("局_正则"), LOCAL_TEXT("局_匹配数"),
         LOCAL_TEXT("局_计次"), LOCAL_TEXT("正则表达式类"), LOCAL_TEXT("创建"), LOCAL_TEXT("取匹配数量"),
         LOCAL_TEXT("取子匹配文本"), LOCAL_TEXT("信息框"), LOCAL_TEXT("输出调试文本"), LOCAL_TEXT("如果真"),
         LOCAL_TEXT("如果真结束"), LOCAL_TEXT("计次循环首"), LOCAL_TEXT("计次循环尾")});
}

}  // namespace

Text QuoteForDesktop(std::string_view text) {
    // One pass: literal runs are copied as they go, a constant closes the run
    // before it. The first run opens with a straight quote, the last closes
    // with one; the joints between are written typographic.
    Text out;
    out.reserve(text.size() + 16);
    bool inRun = false;
    bool anyPiece = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = LocalCharLength(text, pos);
        const std::string_view character = text.substr(pos, length);
        const bool crLf = character == "\r" && pos + 1 < text.size() && text[pos + 1] == '\n';
        const std::string_view constant = DesktopConstant(character, crLf);
        if (!constant.empty()) {
            if (inRun) out += LOCAL_TEXT("“");
            if (anyPiece) out += '+';
            out += constant;
            inRun = false;
        } else {
            if (!inRun) {
                if (anyPiece) out += '+';
                out += anyPiece ? std::string_view(LOCAL_TEXT("”")) : std::string_view("\"");
            }
            out += character;
            inRun = true;
        }
        anyPiece = true;
        pos += crLf ? 2 : length;
    }
    if (!anyPiece) return "\"\"";
    if (inRun) out += '"';
    return out;
}

void GenerateExtractionTemplateSingle(CodeSink& sink, const ExtractionCodeInputs& inputs,
                                      const DesktopModule& module) {
    const PieceStamps& stamps = inputs.stamps;
    const Text& plus = LOCAL_TEXT(" ＋ ");
    const std::initializer_list<Placeholder> placeholders{
        {FrontKeywordWord(), QuoteForDesktop(inputs.frontKeyword)},
        {FrontStampWord(), stamps.front.empty() ? Text() : QuoteForDesktop(stamps.front) + plus},
        {BackStampWord(), stamps.back.empty() ? Text() : plus + QuoteForDesktop(stamps.back)},
        {BackKeywordWord(), QuoteForDesktop(inputs.backKeyword)},
    };
    ShowRoutine(sink, FillTemplate(LOCAL_TEXT(kSingleHead), placeholders) +
                          ModuleComment(module, LOCAL_TEXT("文本_取出中间文本")) + LOCAL_TEXT(kSingleTail));
}

void GenerateExtractionTemplateMultiple(CodeSink& sink, const ExtractionCodeInputs& inputs,
                                        const DesktopModule& module) {
    const PieceStamps& stamps = inputs.stamps;
    const std::initializer_list<Placeholder> placeholders{
        {FrontKeywordWord(), QuoteForDesktop(inputs.frontKeyword)},
        {BackKeywordWord(), QuoteForDesktop(inputs.backKeyword)},
        {FrontStampWord(), stamps.front.empty() ? Text() : QuoteForDesktop(stamps.front)},
        {BackStampWord(), stamps.back.empty() ? Text() : QuoteForDesktop(stamps.back)},
    };
    ShowRoutine(sink, FillTemplate(LOCAL_TEXT(kMultipleHead), placeholders) +
                          ModuleComment(module, LOCAL_TEXT("文本_取中间_批量_正则方式")) +
                          LOCAL_TEXT(kMultipleTail));
}

void GenerateSplitCodeDesktop(CodeSink& sink, std::string_view typedSeparator) {
    // The tester splits at a line break where "\n" was typed, and so does the
    // routine.
    ShowRoutine(sink, FillTemplate(LOCAL_TEXT(kSplit), {{LOCAL_TEXT("Tavrin_分割符"),
                                                         QuoteForDesktop(SplitSeparator(typedSeparator))}}));
}

std::vector<Text> GenerateRegexCodeDesktop(CodeSink& sink, const RegexCodeInputs& inputs,
                                           const DesktopModule& module) {
    Text declarations;
    Text assignments;
    Text outputs;
    std::vector<Text> names = GroupVariableNames(inputs);
    for (std::size_t i = 0; i < names.size(); ++i) {
        declarations += LOCAL_TEXT(".局部变量 ") + names[i] + LOCAL_TEXT(", 文本型") + "\r\n";
        assignments +=
            names[i] + LOCAL_TEXT(" =  局_正则.取子匹配文本 (局_计次, ") + std::to_string(i + 1) + ") \r\n";
        if (i > 0) outputs += ',';
        outputs += names[i];
    }
    const std::initializer_list<Placeholder> placeholders{
        {LOCAL_TEXT("Tavrin_表达式"), QuoteForDesktop(ExpressionForTargets(inputs.expression))},
        {LOCAL_TEXT("Tavrin_子文本"), assignments},
        {LOCAL_TEXT("Tavrin_输出文本"), outputs},
        {LOCAL_TEXT("Tavrin_子变量"), declarations},
    };
    ShowRoutine(sink, LOCAL_TEXT(kRegexHead) + ModuleClassComment(module) +
                          FillTemplate(LOCAL_TEXT(kRegexTail), placeholders));
    return names;
}

}  // namespace tvr
