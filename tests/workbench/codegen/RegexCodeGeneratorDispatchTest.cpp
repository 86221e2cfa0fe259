/*
 * Drives OnGenerateRegexCode through a scripted host that answers the encrypt question and the
 * password prompt from queues and logs every call in order. Each test checks the order of
 * questions, refusals and viewer opening, what the shared ExpressionCipher holds afterwards,
 * whether the password file was written, and the code each target and template produce. The
 * fixture fills a request with a plain expression, address, encoding, data folder and configured
 * fallback password. It seeds the cipher with stale values, so a test can see whether a generation
 * reset them or left them alone. The request, host and cipher persist across calls within one
 * test, so a second Generate sees what the first one left behind.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>

#include "CodeReadBack.h"
#include "services/AtomicFile.h"
#include "services/Rc4Text.h"
#include "services/RecordingCodeSink.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "workbench/codegen/RegexCodeGeneratorDispatch.h"

namespace tvr {
namespace {

// Answers the questions from queues (an empty queue answers Cancel) and
// records what was asked and when the viewer was opened.
class ScriptedRegexCodeHost final : public RegexCodeHost {
  public:
    // An empty queue answers false, which is the same as cancelling the question.
    bool AskEncryptExpression() override {
        events.push_back("question");
        return Take(encryptAnswers, false);
    }
    // Keeps the text the prompt would start with, so tests can check which remembered password was
    // offered; an empty queue gives nullopt, a cancelled prompt.
    std::optional<Text> AskExpressionPassword(const Text& initialText) override {
        events.push_back("password");
        promptInitialTexts.push_back(initialText);
        return Take(passwordAnswers, std::optional<Text>());
    }
    // Cleared on every open, so AllText holds only the latest generation when a test calls
    // Generate more than once.
    CodeSink& OpenCodeView() override {
        events.push_back("viewer");
        viewer.Clear();
        return viewer;
    }
    void ShowRefusal(const Text& message) override {
        events.push_back("refusal");
        refusals.push_back(message);
    }

    std::deque<bool> encryptAnswers;
    std::deque<std::optional<Text>> passwordAnswers;
    std::vector<std::string> events;
    std::vector<Text> promptInitialTexts;
    std::vector<Text> refusals;
    RecordingCodeSink viewer;

  private:
    // One helper serves both the bool queue and the optional<Text> queue: it pops the front
    // answer, or returns `otherwise` when nothing is queued.
    template <typename T>
    static T Take(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};

class RegexCodeDispatch : public ::testing::Test {
  protected:
    RegexCodeDispatch() {
        request.inputs.expression = "Plaintext";
        request.inputs.address = "http://example.com/";
        request.inputs.encoding = "GBK";
        request.dataFolder = folder.path();
        request.defaultExpressionPassword = "987654321";
        // The ciphertext and password here belong to no generation, so a later value equal to them
        // shows the dispatcher did not touch that field.
        cipher = {"STALE", L("旧密码")};
    }

    RegexCodeOutcome Generate() { return OnGenerateRegexCode(request, host, cipher); }
    // The viewer holds local text, so the UTF-8 probe is converted with L before searching.
    bool CodeHas(std::string_view utf8) const {
        return host.viewer.AllText().find(L(utf8)) != std::string::npos;
    }
    // Gives nullopt when no file exists, so EXPECT_FALSE(PasswordFile()) means nothing was
    // written.
    std::optional<std::string> PasswordFile() const { return ReadWholeFile(folder / "rc4bds.txt"); }

    testing_support::TempFolder folder;
    RegexCodeRequest request;
    ScriptedRegexCodeHost host;
    ExpressionCipher cipher;
};

// With no queued answer the question counts as cancelled. The literal form is written, the stale
// ciphertext is cleared, the old password stays in the cipher, and no file is written.
TEST_F(RegexCodeDispatch, CancelledQuestionGivesTheEscapedLiteral) {
    const RegexCodeOutcome outcome = Generate();
    EXPECT_EQ(host.events, (std::vector<std::string>{"question", "viewer"}));
    EXPECT_EQ(cipher.encryptedExpression, "");
    EXPECT_EQ(cipher.expressionPassword, L("旧密码"));
    EXPECT_TRUE(CodeHas("    表达式 = “Plaintext”\r\n"));
    EXPECT_TRUE(CodeHas("过程 正则网页数据()"));
    EXPECT_EQ(outcome.statusText, L("正则表达式-E4A代码生成完毕！(请点击右上方→复制代码！)"));
    EXPECT_FALSE(PasswordFile());
}

// The prompt is offered the cipher's old password. The confirmed one is then used for the
// ciphertext, stored in the cipher and written to the file.
TEST_F(RegexCodeDispatch, ConfirmedPasswordEncryptsAndIsKept) {
    host.encryptAnswers = {true};
    host.passwordAnswers = {Text("Key")};
    Generate();
    EXPECT_EQ(host.events, (std::vector<std::string>{"question", "password", "viewer"}));
    EXPECT_EQ(host.promptInitialTexts, (std::vector<Text>{L("旧密码")}));
    EXPECT_EQ(cipher.encryptedExpression, "BBF316E8D940AF0AD3");
    EXPECT_EQ(cipher.expressionPassword, "Key");
    EXPECT_TRUE(CodeHas("    表达式 = RC4解密(\"BBF316E8D940AF0AD3\",\"Key\")\r\n"));
    EXPECT_EQ(PasswordFile(), "Key");
}

// A cancelled prompt falls back to request.defaultExpressionPassword, and the file from before is
// left as it was.
TEST_F(RegexCodeDispatch, CancelledPromptUsesTheConfiguredPasswordAndKeepsTheFile) {
    std::ofstream(folder / "rc4bds.txt") << "kept";
    host.encryptAnswers = {true};
    Generate();
    EXPECT_EQ(cipher.expressionPassword, "987654321");
    EXPECT_TRUE(CodeHas("\",\"987654321\")\r\n"));
    EXPECT_EQ(PasswordFile(), "kept");

    // Without a configured one, a fresh random password each time.
    request.defaultExpressionPassword.clear();
    host.encryptAnswers = {true};
    Generate();
    // With the setting cleared, the fallback draws nine digits; differing from the old setting
    // shows that value was not carried over.
    EXPECT_EQ(cipher.expressionPassword.size(), 9u);
    EXPECT_NE(cipher.expressionPassword, "987654321");
    EXPECT_TRUE(CodeHas("\",\"" + LocalToUtf8(cipher.expressionPassword) + "\")\r\n"));
}

// A confirmed empty password gives the literal form, yet the empty password is still written to
// the file.
TEST_F(RegexCodeDispatch, EmptyPasswordOrExpressionGivesTheLiteralForm) {
    host.encryptAnswers = {true};
    host.passwordAnswers = {Text()};
    Generate();
    EXPECT_EQ(cipher.encryptedExpression, "");
    EXPECT_TRUE(CodeHas("    表达式 = “Plaintext”\r\n"));
    EXPECT_FALSE(CodeHas("RC4解密"));
    EXPECT_EQ(PasswordFile(), "");  // the confirmed empty password is still kept

    // An empty expression is written as an empty literal even though a password was given.
    request.inputs.expression.clear();
    host.encryptAnswers = {true};
    host.passwordAnswers = {Text("Key")};
    Generate();
    EXPECT_TRUE(CodeHas("    表达式 = “”\r\n"));
}

// The data folder does not exist, so keeping the password fails; the code is still generated with
// the key, and a status is reported.
TEST_F(RegexCodeDispatch, PasswordThatCannotBeKeptStillGenerates) {
    request.dataFolder = folder / "missing";
    host.encryptAnswers = {true};
    host.passwordAnswers = {Text("Key")};
    const RegexCodeOutcome outcome = Generate();
    EXPECT_TRUE(CodeHas("RC4解密(\"BBF316E8D940AF0AD3\",\"Key\")"));
    EXPECT_FALSE(outcome.statusText.empty());
}

// Template indices 0 to 4 pick the code shape; -1 uses typedProcName as the procedure name.
// Indices 3 and 4 start with a thread call line, not a procedure header.
TEST_F(RegexCodeDispatch, TemplateChoosesShapeAndProcedureName) {
    struct Case {
        int index;
        const char* firstLine;
        const char* fetchOrEvent;
    };
    const Case cases[] = {
        {0, "过程 自定义()", "取网页源码2(“http://example.com/”,“GBK”,5000)"},
        {1, "过程 正则网页数据()", "取网页源码2(“http://example.com/”,“GBK”,5000)"},
        {2, "过程 正则本地数据()", "读入资源文件(“”,“GBK”)"},
        {3, "多线程1.开始取网页源码(“http://example.com/”,“GBK”)",
         "事件 多线程1.取网页源码完毕(源码 为 文本型)"},
        {4, "多线程1.开始取网页源码2(“http://example.com/”,“GBK”)",
         "事件 多线程1.取网页源码2完毕(源码 为 文本型)"},
        {-1, "过程 我的过程()", "取网页源码2(“http://example.com/”,“GBK”,5000)"},
    };
    request.typedProcName = L("我的过程");
    for (const Case& c : cases) {
        request.templateIndex = c.index;
        const RegexCodeOutcome outcome = Generate();
        // rfind from position 0 can only match at the start, so this is a starts-with test on the
        // first line.
        EXPECT_EQ(host.viewer.AllText().rfind(L(c.firstLine), 0), 0u) << c.index;
        EXPECT_TRUE(CodeHas(c.fetchOrEvent)) << c.index;
        // Every template, the typed-name case included, reports the same status text.
        EXPECT_EQ(outcome.statusText, RegexCodeGeneratedStatus());
    }
}

// Titles are x"y, 名称 and 表达式. On the Android target 表达式 clashes with a variable the code declares,
// so two titles are renamed; on the other two targets only x"y is. There the status is empty while
// the rename note is still returned.
TEST_F(RegexCodeDispatch, GroupTitlesThatCannotBeNamesAreReportedWithTheirNewNames) {
    request.inputs.groupCount = 3;
    request.inputs.groupTitles = {L("x\"y"), L("名称"), L("表达式")};
    // The note stands apart from the status, which keeps its own text.
    struct Case {
        CodeTarget target;
        const char* status;
        const char* renamed;
    };
    const Case cases[] = {
        {CodeTarget::Android, "正则表达式-E4A代码生成完毕！(请点击右上方→复制代码！)",
         "子文本标题不能用作变量名，代码中已改名：“x\"y”→子文本1，“表达式”→子文本3。"},
        {CodeTarget::Extension, "", "子文本标题不能用作变量名，代码中已改名：“x\"y”→子文本1。"},
        {CodeTarget::Desktop, "", "子文本标题不能用作变量名，代码中已改名：“x\"y”→子文本1。"},
    };
    for (const Case& c : cases) {
        request.target = c.target;
        const RegexCodeOutcome outcome = Generate();
        EXPECT_EQ(outcome.statusText, L(c.status)) << static_cast<int>(c.target);
        EXPECT_EQ(outcome.renamedGroups, L(c.renamed)) << static_cast<int>(c.target);
        // 名称 is a usable name, so it appears in the code unchanged on every target.
        EXPECT_TRUE(CodeHas("名称")) << static_cast<int>(c.target);
    }
    // Titles that name their variables give no note.
    request.inputs.groupTitles = {L("甲"), L("名称"), L("丙")};
    // Every title can stand as a variable name, so there is no rename note.
    request.target = CodeTarget::Extension;
    EXPECT_EQ(Generate().renamedGroups, "");
}

// The extension and desktop targets open the viewer without asking anything, and the stale
// ciphertext survives both.
TEST_F(RegexCodeDispatch, OtherTargetsAskNothing) {
    request.target = CodeTarget::Extension;
    const RegexCodeOutcome extension = Generate();
    EXPECT_EQ(host.events, (std::vector<std::string>{"viewer"}));
    EXPECT_TRUE(CodeHas("    正则1.创建正则(返回信息,\"Plaintext\")\r\n"));
    EXPECT_EQ(extension.statusText, "");
    EXPECT_EQ(cipher.encryptedExpression, "STALE");  // only an E4A generation resets it

    host.events.clear();
    request.target = CodeTarget::Desktop;
    // The module name and download address end up in a comment line of the desktop code.
    request.desktopModule = {L("示例模块"), "https://module.example/dl"};
    EXPECT_EQ(Generate().statusText, "");
    EXPECT_EQ(host.events, (std::vector<std::string>{"viewer"}));
    // The desktop code starts with its version line.
    EXPECT_EQ(host.viewer.AllText().rfind(L(".版本 2\r\n"), 0), 0u);
    EXPECT_TRUE(CodeHas(", , , 此类为示例模块里面的正则类，示例模块下载地址：https://module.example/dl\r\n"));
    EXPECT_TRUE(CodeHas("局_正则.创建 (\"Plaintext\", 源文本"));
    EXPECT_EQ(cipher.encryptedExpression, "STALE");
}

// The generated program decrypts with the key it reads from its own code, so
// the expression is enciphered with exactly that key, and the file keeps it.
TEST_F(RegexCodeDispatch, CurlyQuotedPasswordDecryptsWithTheKeyTheCodeHolds) {
    // An enciphered expression may hold what a literal cannot, a lone LF too;
    // it means what the tester read, \\Q and \\E as the letters.
    request.inputs.expression = L("标题：“(.*?)”\\d+'誠\\Q.\\E\n");
    // The tester reads \Q and \E as the letters Q and E, so that is what the decrypted expression
    // must equal.
    const Text meant = L("标题：“(.*?)”\\d+'誠Q.E\n");
    // The passwords mix straight and curly quotes, a backslash before letters, and a character
    // outside the basic plane.
    for (const char* typed : {"密码“1”", "\\“\"'\\n", "誠\"€𠀀"}) {
        SCOPED_TRACE(typed);
        host.encryptAnswers = {true};
        host.passwordAnswers = {L(typed)};
        Generate();
        // The literals are read back from the code as it would be copied out of the viewer, not
        // from the cipher.
        const std::optional<std::vector<Text>> literals =
            readback::ReadE4aLiterals(readback::CopiedCode(host.viewer));
        ASSERT_TRUE(literals);
        ASSERT_EQ(literals->size(), 4u);  // address, encoding, ciphertext, key
        const Text& key = (*literals)[3];
        // Decrypting the third literal with the fourth gives the meant text, so the key written
        // into the code is the one that enciphered it.
        EXPECT_EQ(Rc4DecryptHex((*literals)[2], key), meant);
        EXPECT_EQ(PasswordFile(), key);
        EXPECT_EQ(cipher.expressionPassword, key);
    }
    EXPECT_EQ(cipher.expressionPassword, L("誠\"€𠀀"));
    // The last prompt offered the second password as it was kept. Its curly quote now stands as a
    // straight one, because the file and the cipher keep the key as the code holds it.
    EXPECT_EQ(host.promptInitialTexts.back(), L("\\\"\"'\\n"));
}

// Each case puts into one field a value that a code literal cannot hold. The refusal comes where
// that field is first needed: the address and typed name before the question, a literal expression
// once the question is declined, and the password after the prompt. The extension target checks
// its expression at once. expressionHasLoneLineBreak stands in for scanning the expression, so
// with it false, a CR in the expression is not looked at. No status text is given for a refusal.
TEST_F(RegexCodeDispatch, ValuesACodeLiteralCannotHoldAreRefusedBeforeAnything) {
    struct Case {
        const char* name;
        std::function<void(RegexCodeRequest&, ScriptedRegexCodeHost&)> set;
        std::vector<std::string> events;
        const char* messageStart;
    };
    const Case cases[] = {
        {"address",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) { r.inputs.address = "http://a/\n"; },
         {"refusal"},
         "网页地址"},
        {"literal expression",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) { r.inputs.expression = "a\rb"; },
         {"question", "refusal"},
         "正则表达式"},
        {"password",
         [](RegexCodeRequest&, ScriptedRegexCodeHost& h) {
             h.encryptAnswers = {true};
             h.passwordAnswers = {Text("pw\n")};
         },
         {"question", "password", "refusal"},
         "RC4加密密码"},
        {"typed procedure name",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) {
             r.templateIndex = -1;
             r.typedProcName = L("我的 过程");
         },
         {"refusal"},
         "“我的 过程”不能用作过程名"},
        {"extension",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) {
             r.target = CodeTarget::Extension;
             r.inputs.expression = "a\nb";
         },
         {"refusal"},
         "正则表达式"},
        // The page tells only whether the expression holds a lone line
        // break; the refusals come in the same order.
        {"literal expression told by the page",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) {
             r.inputs.expression.clear();
             r.expressionHasLoneLineBreak = true;
         },
         {"question", "refusal"},
         "正则表达式"},
        {"extension told by the page",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) {
             r.target = CodeTarget::Extension;
             r.expressionHasLoneLineBreak = true;
         },
         {"refusal"},
         "正则表达式"},
        {"address, the expression told to be fine",
         [](RegexCodeRequest& r, ScriptedRegexCodeHost&) {
             r.target = CodeTarget::Extension;
             r.inputs.expression = "a\rb";  // not looked at
             r.expressionHasLoneLineBreak = false;
             r.inputs.address = "http://a/\r";
         },
         {"refusal"},
         "网页地址"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh request, so a target or template set by an earlier case
        // does not leak in.
        request = RegexCodeRequest{};
        request.inputs.expression = "Plaintext";
        request.inputs.address = "http://example.com/";
        request.dataFolder = folder.path();
        host.events.clear();
        host.refusals.clear();
        c.set(request, host);
        const RegexCodeOutcome outcome = Generate();
        EXPECT_EQ(host.events, c.events);
        ASSERT_EQ(host.refusals.size(), 1u);
        EXPECT_EQ(host.refusals[0].rfind(L(c.messageStart), 0), 0u);
        EXPECT_EQ(outcome.statusText, "");
    }
    // A password that was refused is neither kept nor remembered.
    EXPECT_FALSE(PasswordFile());
    // The refused password was never stored, so the cipher still offers the password it was seeded
    // with.
    EXPECT_EQ(cipher.expressionPassword, L("旧密码"));
    EXPECT_EQ(cipher.encryptedExpression, "");

    // An ordinary E4A identifier as a typed name is taken.
    request = RegexCodeRequest{};
    request.templateIndex = -1;
    // Letters, an underscore and a digit make a name the check accepts.
    request.typedProcName = L("取_数据2");
    host.events.clear();
    Generate();
    EXPECT_TRUE(CodeHas("过程 取_数据2()"));
}

// The template items come in the order of the indices 0 to 4 used above, and items 0 to 2 are the
// procedure names those templates write.
TEST(RegexCodeTexts, BoxItemsAndMessages) {
    EXPECT_EQ(CodeTargetItems(), (std::vector<Text>{L("易安卓"), L("蓝鸟"), L("易语言")}));
    EXPECT_EQ(RegexCodeTemplateItems(),
              (std::vector<Text>{L("自定义"), L("正则网页数据"), L("正则本地数据"), L("多线程1-取网页源码"),
                                 L("多线程1-取网页源码2")}));
    EXPECT_EQ(RegexEncryptQuestionTitle(), L("温馨提示:"));
    EXPECT_EQ(RegexEncryptQuestionText(),
              L("是否RC4加密正则表达式！\r\n可以解决转义符的问题！\r\n否则自动加入转义符！"));
    EXPECT_EQ(RegexPasswordPromptTitle(), L("加密表达式"));
    EXPECT_EQ(RegexPasswordPrompt(), L("请输入RC4加密密码！"));
}

}  // namespace
}  // namespace tvr
