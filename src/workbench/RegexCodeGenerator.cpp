#include "workbench/RegexCodeGenerator.h"

#include <string>

#include "services/CodeLiteral.h"
#include "services/CodeWriter.h"
#include "services/LocalLiteral.h"

namespace tvr {

namespace {

namespace C = CodeColour;

// A value between the typographic quotes the generators write.
Text QuotedValue(const Text& value) {
    // The value passes through EscapeCodeStringValue; the typographic quotes are added around it
    // unescaped.
    return LOCAL_TEXT("“") + EscapeCodeStringValue(value) + LOCAL_TEXT("”");
}

// The type name given to every text variable the generators declare.
const Text& TextType() { return LOCAL_TEXT("文本型"); }

// Rows the E4A shapes share.
class AndroidRows {
  public:
    // Keeps references to the writer and the inputs, so both must outlive this object; each
    // generator makes one next to its writer.
    AndroidRows(CodeWriter& writer, const RegexCodeInputs& inputs) : w_(writer), inputs_(inputs) {}

    // One text variable per capture group, named by RegexGroupTitle with a space appended to the
    // name.
    void GroupDeclarations() {
        for (int j = 1; j <= inputs_.groupCount; ++j)
            w_.CodeViewDeclareVariable(RegexGroupTitle(inputs_, j) + " ", TextType());
    }

    // Declares the integer index and passes a note and the pieces " = " and "0" along with its
    // name and type.
    void IndexDeclaration() {
        w_.CodeViewDeclareVariable(LOCAL_TEXT("索引"), LOCAL_TEXT("整数型"),
                                   LOCAL_TEXT("它=项目索引~在循环中使用索引记得在置项目代码下面加上 "
                                              "索引=索引+1,不然索引不会变！（可以删掉不用）"),
                                   " = ", "0");
    }

    void ExpressionAssignment(const ExpressionCipher& cipher) {
        // With no encrypted expression the plain expression is assigned as an ordinary line;
        // otherwise the assignment calls the decrypt command with the encrypted text and the
        // password as escaped string literals.
        if (cipher.encryptedExpression.empty()) {
            w_.EmitAssignmentLine(LOCAL_TEXT("表达式"), inputs_.expression);
            return;
        }
        w_.CodeViewAppend(LOCAL_TEXT("    表达式"), C::kIdentifier);
        w_.CodeViewAppend(" = ", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("RC4解密"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        w_.CodeViewAppend("\"" + EscapeCodeStringValue(cipher.encryptedExpression) + "\"", C::kLiteral);
        w_.CodeViewAppend(",", C::kPunctuation);
        w_.CodeViewAppend("\"" + EscapeCodeStringValue(cipher.expressionPassword) + "\"", C::kLiteral);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend("\r\n", C::kIdentifier);
    }

    // Flag turns case sensitivity, then multi-line, into the generated language's true/false
    // words; the note is written as a comment on the same line.
    void CreateExpression() {
        w_.CodeViewAppend(LOCAL_TEXT("    创建表达式"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("表达式"), C::kIdentifier);
        w_.CodeViewAppend(",", C::kPunctuation);
        w_.CodeViewAppend(Flag(inputs_.caseSensitive), C::kKeyword);
        w_.CodeViewAppend(",", C::kPunctuation);
        w_.CodeViewAppend(Flag(inputs_.multiLine), C::kKeyword);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,"
                                     "如果你有好的解决方法请联系作者！谢谢！~") +
                              "\r\n",
                          C::kComment);
    }

    // Takes the name of the variable holding the subject text, because the synchronous and
    // asynchronous shapes name it differently.
    void StartMatching(const Text& subjectVariable) {
        w_.CodeViewAppend(LOCAL_TEXT("    开始匹配"), C::kCommand);
        w_.CodeViewAppend("(", C::kPunctuation);
        w_.CodeViewAppend(subjectVariable, C::kIdentifier);
        w_.CodeViewAppend(")", C::kPunctuation);
        w_.CodeViewAppend("\r\n", C::kIdentifier);
    }

    // The loop is headed by the next-match call; inside it, group j is read by its number into its
    // variable for j from 1 to groupCount, so with no groups the body is empty.
    void MatchLoop() {
        w_.CodeViewAppend(LOCAL_TEXT("    判断循环首"), C::kKeyword);
        w_.CodeViewAppend(LOCAL_TEXT(" 匹配下一个"), C::kCommand);
        w_.CodeViewAppend("()", C::kPunctuation);
        w_.CodeViewAppend(LOCAL_TEXT("'下面子文本是匹配结果,请把子文本赋值到相应组件里~") + "\r\n",
                          C::kComment);
        for (int j = 1; j <= inputs_.groupCount; ++j) {
            w_.CodeViewAppend("        " + RegexGroupTitle(inputs_, j), C::kIdentifier);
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
};

// Writes the extension component's fetch call on the given address, with the given comment ending
// the line.
void EmitExtensionFetchCall(CodeWriter& w, const Text& address, const Text& comment) {
    w.CodeViewAppend(LOCAL_TEXT("    Ozmet1.网络_取网页源码"), C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedValue(address), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(comment + "\r\n", C::kComment);
}

// Opens the event that receives the fetched page and creates the regex from it with the already
// quoted expression; the event stays open, and the caller closes it.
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

// One row of the extension loop: group j of the match at indexVariable goes into `title`, with j
// written as a number.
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

// Uses the user's title for group j when one exists at index j - 1, else a fixed prefix followed
// by j; with two titles, j = 3 gets the prefix plus "3".
Text RegexGroupTitle(const RegexCodeInputs& inputs, int j) {
    if (j >= 1 && static_cast<std::size_t>(j) <= inputs.groupTitles.size())
        return inputs.groupTitles[static_cast<std::size_t>(j) - 1];
    return LOCAL_TEXT("子文本") + std::to_string(j);
}

void GenerateRegexCodeAndroid(CodeSink& sink, const RegexCodeInputs& inputs, const ExpressionCipher& cipher,
                              const Text& procName, RegexTextSource source) {
    CodeWriter w(sink, inputs.groupNumber);
    AndroidRows rows(w, inputs);
    w.CodeViewBeginProcedure(procName);
    w.CodeViewDeclareVariable(LOCAL_TEXT("返回文本"), TextType());
    w.CodeViewDeclareVariable(LOCAL_TEXT("表达式"), TextType());
    rows.GroupDeclarations();
    rows.IndexDeclaration();
    w.CodeViewAppend(LOCAL_TEXT("    返回文本"), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    // The subject comes either from a resource file, with an empty name and GBK left for the user
    // to fill in, or from the address and encoding, with 5000 as the third argument.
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
        w.CodeViewAppend(QuotedValue(inputs.address), C::kLiteral);
        w.CodeViewAppend(",", C::kPunctuation);
        w.CodeViewAppend(QuotedValue(inputs.encoding), C::kLiteral);
        w.CodeViewAppend(",", C::kPunctuation);
        w.CodeViewAppend("5000", C::kPunctuation);
        w.CodeViewAppend(")", C::kPunctuation);
        w.CodeViewAppend("\r\n", C::kIdentifier);
    }
    // These rows are written in this order, so the expression is assigned before the line that
    // creates it, and matching starts before the loop asks for the next match.
    rows.ExpressionAssignment(cipher);
    rows.CreateExpression();
    rows.StartMatching(LOCAL_TEXT("返回文本"));
    rows.MatchLoop();
    w.CodeViewEndProcedure();
}

void GenerateRegexCodeAndroidAsync(CodeSink& sink, const RegexCodeInputs& inputs,
                                   const ExpressionCipher& cipher, RegexFetchThread thread) {
    // The thread choice picks one of two fetch command names and the matching completion event
    // name; every other row is the same for both.
    const bool first = thread == RegexFetchThread::First;
    CodeWriter w(sink, inputs.groupNumber);
    AndroidRows rows(w, inputs);
    w.CodeViewAppend(first ? LOCAL_TEXT("多线程1.开始取网页源码") : LOCAL_TEXT("多线程1.开始取网页源码2"),
                     C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedValue(inputs.address), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedValue(inputs.encoding), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'←请把它剪切到相应的组件中~") + "\r\n", C::kComment);
    // The event receives the fetched source as a text parameter, which then becomes the subject
    // handed to StartMatching.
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
}

void GenerateRegexCodeExtension(CodeSink& sink, const RegexCodeInputs& inputs) {
    CodeWriter w(sink, inputs.groupNumber);
    EmitExtensionFetchCall(w, inputs.address, LOCAL_TEXT("'请把这段代码剪切到相应的组件中~"));
    // The expression is escaped with EscapeCodeLiteral and put between plain double quotes, unlike
    // the typographic quotes around the address.
    EmitExtensionFetchEvent(w, "\"" + EscapeCodeLiteral(inputs.expression, true) + "\"");
    for (int j = 1; j <= inputs.groupCount; ++j)
        w.CodeViewDeclareVariable(RegexGroupTitle(inputs, j), TextType());
    // The loop counter is named "i " with a trailing space, like the group variables in
    // AndroidRows; the loop runs while the match count is greater than i.
    w.CodeViewDeclareVariable("i ", LOCAL_TEXT("整数型"));
    w.CodeViewAppend(LOCAL_TEXT("    判断循环首"), C::kKeyword);
    w.CodeViewAppend(LOCAL_TEXT(" 正则1.取匹配数量"), C::kIdentifier);
    w.CodeViewAppend("()", C::kPunctuation);
    w.CodeViewAppend(">", C::kPunctuation);
    w.CodeViewAppend("i", C::kIdentifier);
    w.CodeViewAppend("\r\n", C::kIdentifier);
    for (int j = 1; j <= inputs.groupCount; ++j)
        EmitSubMatchAssignment(w, RegexGroupTitle(inputs, j), "i", j);
    // Each pass adds one to i, so the generated loop ends once i reaches the match count.
    w.CodeViewAppend("        i", C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend("i", C::kIdentifier);
    w.CodeViewAppend(" + ", C::kPunctuation);
    w.CodeViewAppend("1", C::kPunctuation);
    w.CodeViewAppend("\r\n", C::kIdentifier);
    w.CodeViewAppend(LOCAL_TEXT("    判断循环尾") + "\r\n", C::kKeyword);
    // Closes the event opened by EmitExtensionFetchEvent; no line break follows it.
    w.CodeViewAppend(LOCAL_TEXT("结束 事件"), C::kKeyword);
}

}  // namespace tvr
