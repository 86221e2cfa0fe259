/*
 * Writes two kinds of generated procedures, in the colouring the code viewer uses, into a CodeSink
 * through a CodeWriter that carries the group number. The first fetches a web page and cuts out
 * the text between a front and a back keyword, either one piece or an array of pieces. The second
 * reads a resource file and splits it by a separator. Every procedure runs BeginProcedure, then
 * its declarations, then its statements, then EndProcedure. The array forms share
 * ArrayDeclarations and ArrayLoop, and the Refuse functions cover the values each generator
 * quotes.
 */
#include "workbench/codegen/TextPieceCode.h"

#include <vector>

#include "services/CodeLiteral.h"
#include "services/CodeWriter.h"
#include "services/LocalLiteral.h"
#include "services/SplitSeparator.h"

namespace tvr {
namespace {

namespace C = CodeColour;

// The type name given to every single text variable declared below.
const Text& TextType() { return LOCAL_TEXT("文本型"); }

// «front stamp»& «piece» & «back stamp», each stamp only when given.
template <typename WritePiece>
void StampedPiece(CodeWriter& w, const PieceStamps& stamps, WritePiece writePiece) {
    if (!stamps.front.empty()) {
        w.CodeViewAppend(QuotedCodeLiteral(stamps.front), C::kLiteral);
        w.CodeViewAppend("& ", C::kPunctuation);
    }
    writePiece();
    if (!stamps.back.empty()) {
        w.CodeViewAppend(" & ", C::kPunctuation);
        w.CodeViewAppend(QuotedCodeLiteral(stamps.back), C::kLiteral);
    }
}

// ArrayLoop and both generators write the names 子文本数组, 子文本 and a, so these declarations must come
// before either of them.
void ArrayDeclarations(CodeWriter& w) {
    w.CodeViewDeclareVariable(LOCAL_TEXT("子文本数组"), LOCAL_TEXT("文本型()"), LOCAL_TEXT("存放的数组文本"));
    w.CodeViewDeclareVariable(LOCAL_TEXT("子文本"), TextType(), LOCAL_TEXT("返回的指定文本"));
    w.CodeViewDeclareVariable("a", LOCAL_TEXT("整数型"));
}

// The loop over 子文本数组, its body comment given.
void ArrayLoop(CodeWriter& w, const PieceStamps& stamps, const Text& bodyComment) {
    // a starts at 0, and the loop runs while a is below the member count. For three members, the
    // body runs for a = 0, 1 and 2 and stops at 3. Each member is stamped into 子文本, and a is
    // raised at the end of the body.
    w.CodeViewAppend("    a", C::kIdentifier);
    w.CodeViewAppend(" = 0\r\n", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("    判断循环首"), C::kKeyword);
    w.CodeViewAppend(" a", C::kIdentifier);
    w.CodeViewAppend(" <", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("取数组成员数"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("子文本数组"), C::kIdentifier);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(
        LOCAL_TEXT("'判断a是否小于子文本数量,如果小于,则执行下面数据,否则,跳过判断循环~") + "\r\n",
        C::kComment);
    w.CodeViewAppend(LOCAL_TEXT("        子文本"), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    StampedPiece(w, stamps, [&w] {
        w.CodeViewAppend(LOCAL_TEXT("子文本数组"), C::kIdentifier);
        w.CodeViewAppend("(", C::kPunctuation);
        w.CodeViewAppend("a", C::kIdentifier);
        w.CodeViewAppend(")", C::kPunctuation);
    });
    w.CodeViewAppend(bodyComment + "\r\n", C::kComment);
    w.CodeViewAppend("        a", C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend("a ", C::kIdentifier);
    w.CodeViewAppend("+ 1\r\n", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("    判断循环尾") + "\r\n", C::kKeyword);
}

// «command»(«source»,“«front»”,“«back»”)
void CutCall(CodeWriter& w, const Text& command, const Text& source, const ExtractionCodeInputs& inputs) {
    // The source is written as a bare argument, a variable name. The two keywords are written as
    // quoted literals.
    w.CodeViewAppend(command, C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(source, C::kArgument);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.frontKeyword), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.backKeyword), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
}

}  // namespace

const Text& ExtractionProcedureName(bool single) {
    return single ? LOCAL_TEXT("取单个指定文本") : LOCAL_TEXT("取多个指定文本");
}

const Text& SplitProcedureName() { return LOCAL_TEXT("开始分割文本"); }

// Gives every value that GenerateExtractionCode quotes, each under the label its refusal names. A
// new quoted value needs an entry here as well.
std::optional<Text> RefuseExtractionCode(const ExtractionCodeInputs& inputs) {
    return RefuseUnwritableLiterals({
        {LOCAL_TEXT("前关键词"), inputs.frontKeyword},
        {LOCAL_TEXT("后关键词"), inputs.backKeyword},
        {LOCAL_TEXT("前戳"), inputs.stamps.front},
        {LOCAL_TEXT("后戳"), inputs.stamps.back},
        {LOCAL_TEXT("网页地址"), inputs.address},
        {LOCAL_TEXT("网页编码"), inputs.encoding},
    });
}

// Covers the separator and both stamps, which are the values GenerateSplitCodeAndroid quotes
// besides its fixed literals.
std::optional<Text> RefuseSplitCode(const SplitCodeInputs& inputs) {
    return RefuseUnwritableLiterals({
        {LOCAL_TEXT("分割符"), inputs.separator},
        {LOCAL_TEXT("前戳"), inputs.stamps.front},
        {LOCAL_TEXT("后戳"), inputs.stamps.back},
    });
}

void GenerateExtractionCode(CodeSink& sink, const ExtractionCodeInputs& inputs) {
    CodeWriter w(sink, inputs.groupNumber);
    const Text& returned = LOCAL_TEXT("返回文本");
    // The procedure name follows inputs.single, which also chooses the variables declared and the
    // statements written below.
    w.CodeViewBeginProcedure(ExtractionProcedureName(inputs.single));
    w.CodeViewDeclareVariable(returned, TextType());
    if (inputs.single)
        w.CodeViewDeclareVariable(LOCAL_TEXT("子文本"), TextType(), LOCAL_TEXT("返回的指定文本"));
    else
        ArrayDeclarations(w);

    w.CodeViewAppend("    " + returned, C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("取网页源码"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.address), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(inputs.encoding), C::kLiteral);
    // The third argument of 取网页源码 is a fixed number and is not taken from the inputs.
    w.CodeViewAppend(",5000", C::kPunctuation);
    w.CodeViewAppend(")\r\n", C::kPunctuation);

    // For one piece, the stamps wrap the 取指定文本2 call itself. For many pieces, 取指定文本 fills the
    // array, and ArrayLoop stamps each member.
    if (inputs.single) {
        w.CodeViewAppend(LOCAL_TEXT("    子文本"), C::kIdentifier);
        w.CodeViewAppend(" = ", C::kPunctuation);
        StampedPiece(w, inputs.stamps, [&] { CutCall(w, LOCAL_TEXT("取指定文本2"), returned, inputs); });
        w.CodeViewAppend(LOCAL_TEXT("'请把子文本赋值到相应组件里~") + "\r\n", C::kComment);
    } else {
        w.CodeViewAppend(LOCAL_TEXT("    子文本数组"), C::kIdentifier);
        w.CodeViewAppend(" = ", C::kPunctuation);
        CutCall(w, LOCAL_TEXT("取指定文本"), returned, inputs);
        w.CodeViewAppend(LOCAL_TEXT("'返回的是数组文本,下面会进行解刨数组~") + "\r\n", C::kComment);
        ArrayLoop(w, inputs.stamps, LOCAL_TEXT("'这是取出的指定文本,请把它赋值到相应的组件中~"));
    }
    w.CodeViewEndProcedure();
}

void GenerateSplitCodeAndroid(CodeSink& sink, const SplitCodeInputs& inputs) {
    CodeWriter w(sink, inputs.groupNumber);
    const Text& source = LOCAL_TEXT("待分割文本");
    w.CodeViewBeginProcedure(SplitProcedureName());
    w.CodeViewDeclareVariable(source, TextType());
    ArrayDeclarations(w);

    w.CodeViewAppend("    " + source, C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("读入资源文件"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    // The resource file name is left as an empty literal for the user to fill in, as the generated
    // comment asks, and the encoding is fixed to GBK.
    w.CodeViewAppend(QuotedCodeLiteral(""), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral("GBK"), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'请自己填写资源文件名（工程-资源-其它）,不填写,则无法进行分割,~") + "\r\n",
                     C::kComment);

    w.CodeViewAppend(LOCAL_TEXT("    子文本数组"), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("分割文本"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(source, C::kArgument);
    w.CodeViewAppend(",", C::kPunctuation);
    // The separator passes through SplitSeparator before it is quoted, so the literal may differ
    // from what the user typed.
    w.CodeViewAppend(QuotedCodeLiteral(SplitSeparator(inputs.separator)), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'返回的是数组文本,下面会进行解刨数组~") + "\r\n", C::kComment);
    ArrayLoop(w, inputs.stamps, LOCAL_TEXT("'这是返回的数组文本,请把它赋值到相应的组件中~"));
    w.CodeViewEndProcedure();
}

// These are the status-bar texts shown once the matching code has been generated.
const Text& ExtractionCodeStatus() {
    return LOCAL_TEXT("取指定文本-E4A代码生成完毕！(请点击右上方→复制代码！)");
}
const Text& SplitCodeStatus() { return LOCAL_TEXT("分割文本-E4A代码生成完毕！(请点击右上方→复制代码！)"); }

}  // namespace tvr
