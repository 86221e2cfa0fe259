/*
 * Writes three shapes of source code that fetch a text, run the tester's expression over it and
 * assign each capture group of each match to a variable, as coloured pieces sent through a
 * CodeWriter into a CodeSink. Group variable names are found first: titles that are identifiers
 * and not already taken are kept, then any other group gets a numbered fallback. The expression is
 * rewritten for the target engines before it becomes a literal or is enciphered. The two E4A
 * shapes share AndroidRows, which must be driven in order: declarations, expression, creation,
 * matching, loop. Each generator returns the names it used, which RenamedGroupsNote compares with
 * the titles.
 */
#include "workbench/codegen/RegexCodeGenerator.h"

#include <algorithm>
#include <set>
#include <string>

#include "services/CodeLiteral.h"
#include "services/CodeWriter.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {

namespace {

namespace C = CodeColour;

// The expression's literal body.
Text ExpressionLiteralBody(const Text& expression) {
    return EscapeCodeLiteral(ExpressionForCodeLiteral(expression), true);
}

// The group variables of an E4A shape, clear of the names the shape uses
// itself: its variables (`subject` holds the fetched text), the commands it
// calls and the procedure's name.
std::vector<Text> AndroidGroupNames(const RegexCodeInputs& inputs, std::string_view subject,
                                    std::string_view procedure = {}) {
    // `procedure` is empty for the thread shape, which has no procedure; RegexGroupVariableNames
    // skips empty names, so no group is kept from an empty name.
    return RegexGroupVariableNames(
        inputs,
        {subject, procedure, LOCAL_TEXT("表达式"), LOCAL_TEXT("索引"), LOCAL_TEXT("取网页源码2"),
         LOCAL_TEXT("读入资源文件"), LOCAL_TEXT("RC4解密"), LOCAL_TEXT("创建表达式"), LOCAL_TEXT("开始匹配"),
         LOCAL_TEXT("匹配下一个"), LOCAL_TEXT("取子匹配文本"), LOCAL_TEXT("多线程1")});
}

const Text& TextType() { return LOCAL_TEXT("文本型"); }

// Rows the E4A shapes share.
class AndroidRows {
  public:
    // `w_` and `inputs_` are references, so the writer and the inputs must outlive the rows
    // object; the names are kept by value.
    AndroidRows(CodeWriter& writer, const RegexCodeInputs& inputs, std::vector<Text> names)
        : w_(writer), inputs_(inputs), names_(std::move(names)) {}

    void GroupDeclarations() {
        // One text variable per group, in `names_` order, which is also the sub-match order
        // MatchLoop assigns them in.
        for (const Text& name : names_) w_.CodeViewDeclareVariable(name + " ", TextType());
    }

    void IndexDeclaration() {
        // The index starts at 0, and the generated comment tells the user to increment it in the
        // loop.
        w_.CodeViewDeclareVariable(LOCAL_TEXT("索引"), LOCAL_TEXT("整数型"),
                                   LOCAL_TEXT("它=项目索引~在循环中使用索引记得在置项目代码下面加上 "
                                              "索引=索引+1,不然索引不会变！（可以删掉不用）"),
                                   " = ", "0");
    }

    void ExpressionAssignment(const ExpressionCipher& cipher) {
        // An empty ciphertext means no key was chosen; the expression is then written as a plain
        // assignment of its code-literal form, and no decryption call is written.
        if (cipher.encryptedExpression.empty()) {
            w_.EmitAssignmentLine(LOCAL_TEXT("表达式"), ExpressionForCodeLiteral(inputs_.expression));
            return;
        }
        w_.CodeViewAppend(LOCAL_TEXT("    表达式"), C::kIdentifier);
        w_.CodeViewAppend(" = ", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("RC4解密"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        // The ciphertext and the password both go in as escaped literals, in the argument order
        // RC4解密(ciphertext, password).
        w_.CodeViewAppend("\"" + EscapeCodeLiteral(cipher.encryptedExpression, true) + "\"", C::kLiteral);
        w_.CodeViewAppend(",", C::kPunctuation);
        w_.CodeViewAppend("\"" + EscapeCodeLiteral(cipher.expressionPassword, true) + "\"", C::kLiteral);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend("\r\n", C::kIdentifier);
    }

    void CreateExpression() {
        w_.CodeViewAppend(LOCAL_TEXT("    创建表达式"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("表达式"), C::kIdentifier);
        w_.CodeViewAppend(",", C::kPunctuation);
        // The first flag is case sensitivity and the second is multi-line, each written as 真 or 假.
        w_.CodeViewAppend(Flag(inputs_.caseSensitive), C::kKeyword);
        w_.CodeViewAppend(",", C::kPunctuation);
        w_.CodeViewAppend(Flag(inputs_.multiLine), C::kKeyword);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,"
                                     "如果你有好的解决方法请联系作者！谢谢！~") +
                              "\r\n",
                          C::kComment);
    }

    void StartMatching(const Text& subjectVariable) {
        w_.CodeViewAppend(LOCAL_TEXT("    开始匹配"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        w_.CodeViewAppend(subjectVariable, C::kIdentifier);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend("\r\n", C::kIdentifier);
    }

    void MatchLoop() {
        w_.CodeViewAppend(LOCAL_TEXT("    判断循环首"), C::kKeyword);
        w_.CodeViewAppend(LOCAL_TEXT(" 匹配下一个"), C::kCommand);
        w_.CodeViewAppend("()", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("'下面子文本是匹配结果,请把子文本赋值到相应组件里~") + "\r\n",
                          C::kComment);
        // `j` is the 1-based sub-match number, so with three groups names_[0..2] receive
        // 取子匹配文本(1), (2) and (3).
        for (std::size_t k = 0; k < names_.size(); ++k) {
            const int j = static_cast<int>(k) + 1;
            w_.CodeViewAppend("        " + names_[k], C::kIdentifier);
            w_.CodeViewAppend(" = ", C::kPunctuation);
            w_.CodeViewAppend(LOCAL_TEXT("取子匹配文本"), C::kCommand);
            w_.CodeViewAppend("(", C::kPunctuation);
            w_.CodeViewAppend(std::to_string(j), C::kPunctuation);
            w_.CodeViewAppend(")", C::kPunctuation);
            w_.CodeViewAppend("\r\n", C::kIdentifier);
        }
        w_.CodeViewAppend(LOCAL_TEXT("    判断循环尾") + "\r\n", C::kKeyword);
    }

  private:
    static const Text& Flag(bool on) { return on ? LOCAL_TEXT("真") : LOCAL_TEXT("假"); }

    CodeWriter& w_;
    const RegexCodeInputs& inputs_;
    std::vector<Text> names_;
};

// The address goes through QuotedCodeLiteral, and the caller's comment text ends the same row.
void EmitExtensionFetchCall(CodeWriter& w, const Text& address, const Text& comment) {
    w.CodeViewAppend(LOCAL_TEXT("    Ozmet1.网络_取网页源码"), C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(address), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(comment + "\r\n", C::kComment);
}

// `quotedExpression` arrives already quoted by the caller. The event header is left open here;
// GenerateRegexCodeExtension writes the loop and then closes it with 结束 事件.
void EmitExtensionFetchEvent(CodeWriter& w, const Text& quotedExpression) {
    w.CodeViewAppend(LOCAL_TEXT("事件"), C::kKeyword);
    w.CodeViewAppend(LOCAL_TEXT(" Ozmet1.取网页源码完毕"), C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("结果"), C::kIdentifier);
    w.CodeViewAppend(LOCAL_TEXT(" 为 逻辑型"), C::kKeyword);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("返回信息"), C::kIdentifier);
    w.CodeViewAppend(LOCAL_TEXT(" 为 文本型"), C::kKeyword);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'←这个组件在扩展库里→扩展库→Ozmet") + "\r\n", C::kComment);
    w.CodeViewAppend(LOCAL_TEXT("    '↓还要添加一个组件→扩展库→正则") + "\r\n", C::kComment);
    w.CodeViewAppend(LOCAL_TEXT("    正则1.创建正则"), C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("返回信息"), C::kIdentifier);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(quotedExpression, C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend("\r\n", C::kIdentifier);
}

// `indexVariable` names the match index in the generated code, and `j` is the group number within
// that match.
void EmitSubMatchAssignment(CodeWriter& w, const Text& title, const Text& indexVariable, int j) {
    w.CodeViewAppend("        " + title, C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("正则1.取子匹配文本"), C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(indexVariable, C::kIdentifier);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(std::to_string(j), C::kPunctuation);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend("\r\n", C::kIdentifier);
}

}  // namespace

// Titles are 1-based. A `j` out of range falls back to 子文本j: with two titles, j = 4 gives 子文本4. A
// title that is present but empty is returned as it is, and IsCodeIdentifier later rejects it.
Text RegexGroupTitle(const RegexCodeInputs& inputs, int j) {
    if (j >= 1 && static_cast<std::size_t>(j) <= inputs.groupTitles.size())
        return inputs.groupTitles[static_cast<std::size_t>(j) - 1];
    return LOCAL_TEXT("子文本") + std::to_string(j);
}

bool IsCodeIdentifier(std::string_view name) {
    // The set is built once, on the first call, and compared with the name in its local encoding.
    static const std::set<Text> keywords{
        LOCAL_TEXT("过程"), LOCAL_TEXT("事件"),       LOCAL_TEXT("变量"),       LOCAL_TEXT("为"),
        LOCAL_TEXT("结束"), LOCAL_TEXT("如果"),       LOCAL_TEXT("则"),         LOCAL_TEXT("否则"),
        LOCAL_TEXT("返回"), LOCAL_TEXT("判断循环首"), LOCAL_TEXT("判断循环尾"), LOCAL_TEXT("真"),
        LOCAL_TEXT("假"),   LOCAL_TEXT("文本型"),     LOCAL_TEXT("整数型"),     LOCAL_TEXT("逻辑型"),
        LOCAL_TEXT("且"),   LOCAL_TEXT("或"),
    };
    // Each UTF-16 unit is checked on its own, so a character outside the BMP becomes two surrogate
    // units that fall in none of the accepted ranges, and the name is rejected.
    const std::u16string units = LocalToUtf16(name);
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto ideograph = [](char16_t c) {
        return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
    };
    // For example, "标题1" passes, while "1a", an empty name, "a-b" and the keyword 变量 do not.
    if (units.empty() || digit(units.front()) || keywords.contains(Text(name))) return false;
    return std::all_of(units.begin(), units.end(), [&](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || digit(c) || c == u'_' || ideograph(c);
    });
}

std::vector<Text> RegexGroupVariableNames(const RegexCodeInputs& inputs,
                                          std::initializer_list<std::string_view> taken) {
    // A negative group count gives no names at all.
    const std::size_t count = inputs.groupCount > 0 ? static_cast<std::size_t>(inputs.groupCount) : 0;
    std::set<Text> used;
    for (const std::string_view name : taken)
        if (!name.empty()) used.emplace(name);
    // The titles that can stay first, so that a fallback name never takes a
    // title the user gave to a later group.
    std::vector<Text> names(count);
    for (std::size_t k = 0; k < count; ++k) {
        Text title = RegexGroupTitle(inputs, static_cast<int>(k) + 1);
        // A repeated title fails `insert` after its first holder, so only the first group with
        // that title keeps it; the other groups are left empty for the second pass.
        if (IsCodeIdentifier(title) && used.insert(title).second) names[k] = std::move(title);
    }
    // For example, with titles "x", "x", "子文本2": the first pass gives "x", "", "子文本2". Group 2
    // then tries 子文本2, which is taken, and gets 子文本3. The search ends because `used` is finite.
    for (std::size_t k = 0; k < count; ++k) {
        if (!names[k].empty()) continue;
        for (std::size_t n = k + 1;; ++n) {
            Text fallback = LOCAL_TEXT("子文本") + std::to_string(n);
            if (used.insert(fallback).second) {
                names[k] = std::move(fallback);
                break;
            }
        }
    }
    return names;
}

// Groups are listed in order, joined by a full-width comma, each as “title”→name. The whole note
// is empty when every name equals its title.
Text RenamedGroupsNote(const RegexCodeInputs& inputs, const std::vector<Text>& names) {
    Text renamed;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const Text title = RegexGroupTitle(inputs, static_cast<int>(k) + 1);
        if (title == names[k]) continue;
        if (!renamed.empty()) renamed += LOCAL_TEXT("，");
        renamed += LOCAL_TEXT("“") + title + LOCAL_TEXT("”→") + names[k];
    }
    if (renamed.empty()) return {};
    return LOCAL_TEXT("子文本标题不能用作变量名，代码中已改名：") + renamed + LOCAL_TEXT("。");
}

Text ExpressionForTargets(std::string_view expression) {
    Text out;
    out.reserve(expression.size());
    // The text is walked by local character length, so multibyte characters are never split. A
    // backslash in the last byte has no partner and is copied as a single character.
    for (std::size_t pos = 0; pos < expression.size();) {
        const std::size_t length = LocalCharLength(expression, pos);
        if (expression[pos] == '\\' && pos + 1 < expression.size()) {
            // An escape pair; the escaped character may be any character.
            const std::size_t pair = 1 + LocalCharLength(expression, pos + 1);
            const char next = expression[pos + 1];
            // Only the backslash is dropped, so "a\Qb" becomes "aQb". Any other escape pair,
            // including one that escapes a multibyte character, is copied whole.
            if (next == 'Q' || next == 'E')
                out += next;
            else
                out += expression.substr(pos, pair);
            pos += pair;
            continue;
        }
        out += expression.substr(pos, length);
        pos += length;
    }
    return out;
}

Text ExpressionForCodeLiteral(std::string_view expression) {
    const auto quoteEscape = [](std::string_view character) -> std::string_view {
        if (character == LOCAL_TEXT("“")) return "\\u201C";
        if (character == LOCAL_TEXT("”")) return "\\u201D";
        return {};
    };
    // This is a second walk over the already converted text, so any \Q and \E have become plain
    // letters before the quotes are handled.
    const Text meant = ExpressionForTargets(expression);
    Text out;
    out.reserve(meant.size());
    for (std::size_t pos = 0; pos < meant.size();) {
        const std::size_t length = LocalCharLength(meant, pos);
        if (meant[pos] == '\\' && pos + 1 < meant.size()) {
            // An escape pair: \“ stands for the quote itself, as \u201C does;
            // any other escaped character (a backslash too) stays as it is.
            const std::size_t nextLength = LocalCharLength(meant, pos + 1);
            const std::string_view escape = quoteEscape(std::string_view(meant).substr(pos + 1, nextLength));
            out += escape.empty() ? std::string_view(meant).substr(pos, 1 + nextLength) : escape;
            pos += 1 + nextLength;
            continue;
        }
        const std::string_view character = std::string_view(meant).substr(pos, length);
        const std::string_view escape = quoteEscape(character);
        out += escape.empty() ? character : escape;
        pos += length;
    }
    return out;
}

Text CodePasswordKey(std::string_view typed) { return CodeLiteralReadBack(typed); }

std::optional<Text> RefuseRegexCode(const RegexCodeInputs& inputs, bool expressionInLiteral,
                                    std::string_view password) {
    // When the expression goes in enciphered, it is passed as an empty view, so its content is not
    // judged as a literal; the address, encoding and password always are.
    return RefuseUnwritableLiterals({
        {LOCAL_TEXT("正则表达式"),
         expressionInLiteral ? std::string_view(inputs.expression) : std::string_view()},
        {LOCAL_TEXT("网页地址"), inputs.address},
        {LOCAL_TEXT("网页编码"), inputs.encoding},
        {LOCAL_TEXT("RC4加密密码"), password},
    });
}

std::vector<Text> GenerateRegexCodeAndroid(CodeSink& sink, const RegexCodeInputs& inputs,
                                           const ExpressionCipher& cipher, const Text& procName,
                                           RegexTextSource source) {
    CodeWriter w(sink, inputs.groupNumber);
    // 返回文本 holds the fetched text, and the procedure's own name is also reserved, so no group
    // variable can take either.
    std::vector<Text> names = AndroidGroupNames(inputs, LOCAL_TEXT("返回文本"), procName);
    AndroidRows rows(w, inputs, names);
    w.CodeViewBeginProcedure(procName);
    w.CodeViewDeclareVariable(LOCAL_TEXT("返回文本"), TextType());
    w.CodeViewDeclareVariable(LOCAL_TEXT("表达式"), TextType());
    rows.GroupDeclarations();
    rows.IndexDeclaration();
    w.CodeViewAppend(LOCAL_TEXT("    返回文本"), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    // The resource shape writes an empty file name and GBK for the user to fill in. The web shape
    // writes the request's address and encoding, plus the fixed argument 5000.
    if (source == RegexTextSource::LocalResource) {
        w.CodeViewAppend(LOCAL_TEXT("读入资源文件"), C::kCommand);
        w.CodeViewAppend("(", C::kPunctuation);
        w.CodeViewAppend(LOCAL_TEXT("“”"), C::kLiteral);
        w.CodeViewAppend(",", C::kPunctuation);
        w.CodeViewAppend(LOCAL_TEXT("“GBK”"), C::kLiteral);
        w.CodeViewAppend(")", C::kPunctuation);
        w.CodeViewAppend(LOCAL_TEXT("'←请添加资源文件名~") + "\r\n", C::kComment);
    } else {
        w.CodeViewAppend(LOCAL_TEXT("取网页源码2"), C::kCommand);
        w.CodeViewAppend("(", C::kPunctuation);
        w.CodeViewAppend(QuotedCodeLiteral(inputs.address), C::kLiteral);
        w.CodeViewAppend(",", C::kPunctuation);
        w.CodeViewAppend(QuotedCodeLiteral(inputs.encoding), C::kLiteral);
        w.CodeViewAppend(",", C::kPunctuation);
        w.CodeViewAppend("5000", C::kPunctuation);
        w.CodeViewAppend(")", C::kPunctuation);
        w.CodeViewAppend("\r\n", C::kIdentifier);
    }
    // The order matters in the generated code: 表达式 must be assigned before 创建表达式 reads it, and
    // matching must start before 匹配下一个 loops.
    rows.ExpressionAssignment(cipher);
    rows.CreateExpression();
    rows.StartMatching(LOCAL_TEXT("返回文本"));
    rows.MatchLoop();
    w.CodeViewEndProcedure();
    return names;
}

std::vector<Text> GenerateRegexCodeAndroidAsync(CodeSink& sink, const RegexCodeInputs& inputs,
                                                const ExpressionCipher& cipher, RegexFetchThread thread) {
    // The thread choice selects both the start method and its completion event, so the call and
    // the event always belong to the same pair.
    const bool first = thread == RegexFetchThread::First;
    CodeWriter w(sink, inputs.groupNumber);
    // No procedure is written here. 源码 is the event's parameter and is reserved against group
    // names.
    std::vector<Text> names = AndroidGroupNames(inputs, LOCAL_TEXT("源码"));
    AndroidRows rows(w, inputs, names);
    w.CodeViewAppend(first ? LOCAL_TEXT("多线程1.开始取网页源码") : LOCAL_TEXT("多线程1.开始取网页源码2"),
                     C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.address), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.encoding), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'←请把它剪切到相应的组件中~") + "\r\n", C::kComment);
    // The declarations follow the event header, so they are local to the event.
    w.EmitEventHeader(first ? LOCAL_TEXT("多线程1.取网页源码完毕") : LOCAL_TEXT("多线程1.取网页源码2完毕"),
                      {LOCAL_TEXT("源码"), TextType()});
    w.CodeViewDeclareVariable(LOCAL_TEXT("表达式"), TextType());
    rows.GroupDeclarations();
    rows.IndexDeclaration();
    rows.ExpressionAssignment(cipher);
    rows.CreateExpression();
    rows.StartMatching(LOCAL_TEXT("源码"));
    rows.MatchLoop();
    w.EmitEventEnd();
    return names;
}

std::vector<Text> GenerateRegexCodeExtension(CodeSink& sink, const RegexCodeInputs& inputs) {
    CodeWriter w(sink, inputs.groupNumber);
    // `i` is the generated loop counter, and Ozmet1 and 正则1 are the components the code calls, so
    // none of them can become a group variable.
    std::vector<Text> names = RegexGroupVariableNames(
        inputs, {LOCAL_TEXT("结果"), LOCAL_TEXT("返回信息"), "i", "Ozmet1", LOCAL_TEXT("正则1")});
    EmitExtensionFetchCall(w, inputs.address, LOCAL_TEXT("'请把这段代码剪切到相应的组件中~"));
    // No cipher is used in this shape; the expression is always written as an escaped literal in
    // the 创建正则 call.
    EmitExtensionFetchEvent(w, "\"" + ExpressionLiteralBody(inputs.expression) + "\"");
    for (const Text& name : names) w.CodeViewDeclareVariable(name, TextType());
    w.CodeViewDeclareVariable("i ", LOCAL_TEXT("整数型"));
    // The loop runs while the match count is greater than `i`. Each pass assigns every group of
    // match `i` and then increments `i`.
    w.CodeViewAppend(LOCAL_TEXT("    判断循环首"), C::kKeyword);
    w.CodeViewAppend(LOCAL_TEXT(" 正则1.取匹配数量"), C::kIdentifier);
    w.CodeViewAppend("()", C::kPunctuation);
    w.CodeViewAppend(">", C::kPunctuation);
    w.CodeViewAppend("i", C::kIdentifier);
    w.CodeViewAppend("\r\n", C::kIdentifier);
    for (std::size_t k = 0; k < names.size(); ++k)
        EmitSubMatchAssignment(w, names[k], "i", static_cast<int>(k) + 1);
    w.CodeViewAppend("        i", C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend("i", C::kIdentifier);
    w.CodeViewAppend(" + ", C::kPunctuation);
    w.CodeViewAppend("1", C::kPunctuation);
    w.CodeViewAppend("\r\n", C::kIdentifier);
    w.CodeViewAppend(LOCAL_TEXT("    判断循环尾") + "\r\n", C::kKeyword);
    // The event is closed without a trailing line break, so this is the last row of the code.
    w.CodeViewAppend(LOCAL_TEXT("结束 事件"), C::kKeyword);
    return names;
}

}  // namespace tvr
