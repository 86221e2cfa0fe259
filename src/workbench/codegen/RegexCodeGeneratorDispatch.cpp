#include "workbench/codegen/RegexCodeGeneratorDispatch.h"

#include "services/CodeLiteral.h"
#include "services/LocalLiteral.h"
#include "services/Rc4Text.h"
#include "workbench/codegen/ExpressionPassword.h"

namespace tvr {

namespace {

constexpr int kLocalDataTemplate = 2;
constexpr int kFirstThreadTemplate = 3;
constexpr int kSecondThreadTemplate = 4;

// RefuseRegexCode for the request, whose expression may be known only by
// whether it holds a lone line break.
std::optional<Text> RefuseRequest(const RegexCodeRequest& request, bool expressionInLiteral,
                                  std::string_view password = {}) {
    if (expressionInLiteral && request.expressionHasLoneLineBreak) {
        // The expression's field is checked first; a lone CR stands for it.
        if (*request.expressionHasLoneLineBreak)
            return RefuseUnwritableLiterals({{LOCAL_TEXT("正则表达式"), "\r"}});
        expressionInLiteral = false;
    }
    return RefuseRegexCode(request.inputs, expressionInLiteral, password);
}

// The RC4 question and password prompt; leaves in `key` what to encipher the
// expression with (empty: it goes in as a literal), or gives the refusal of a
// value the code cannot hold (then the password and its file are left as
// they were).
std::optional<Text> ChooseExpressionForm(const RegexCodeRequest& request, RegexCodeHost& host,
                                         ExpressionCipher& cipher, Text& key) {
    cipher.encryptedExpression.clear();
    key.clear();
    if (!host.AskEncryptExpression()) return RefuseRequest(request, true);
    const std::optional<Text> typed = host.AskExpressionPassword(cipher.expressionPassword);
    // The expression is enciphered with the key that the code will hold.
    key = typed ? CodePasswordKey(*typed) : DefaultExpressionPassword(request.defaultExpressionPassword);
    // Without a password there is nothing to encrypt with: the code gets the
    // escaped literal rather than a decryption of the raw expression.
    if (std::optional<Text> refusal = RefuseRequest(request, key.empty(), typed ? *typed : key))
        return refusal;
    cipher.expressionPassword = key;
    // Losing the remembered password only means it is not offered next time.
    if (typed) WriteExpressionPasswordFile(request.dataFolder, key);
    return std::nullopt;
}

}  // namespace

const std::vector<Text>& CodeTargetItems() {
    static const std::vector<Text> items{LOCAL_TEXT("易安卓"), LOCAL_TEXT("蓝鸟"), LOCAL_TEXT("易语言")};
    return items;
}

const std::vector<Text>& RegexCodeTemplateItems() {
    static const std::vector<Text> items{LOCAL_TEXT("自定义"), LOCAL_TEXT("正则网页数据"),
                                         LOCAL_TEXT("正则本地数据"), LOCAL_TEXT("多线程1-取网页源码"),
                                         LOCAL_TEXT("多线程1-取网页源码2")};
    return items;
}

std::optional<RegexCodeJob> PlanRegexCode(RegexCodeRequest request, RegexCodeHost& host,
                                          ExpressionCipher& cipher) {
    RegexCodeJob job;
    job.target = request.target;
    job.templateIndex = request.templateIndex;
    job.desktopModule = request.desktopModule;
    const auto refuse = [&host](const Text& message) -> std::optional<RegexCodeJob> {
        host.ShowRefusal(message);
        return std::nullopt;
    };
    switch (request.target) {
        case CodeTarget::Extension:
            if (std::optional<Text> refusal = RefuseRequest(request, true)) return refuse(*refusal);
            job.inputs = std::move(request.inputs);
            return job;
        case CodeTarget::Desktop:
            job.inputs = std::move(request.inputs);
            return job;
        case CodeTarget::Android:
            break;
    }
    const int index = request.templateIndex;
    if (index < 0 && !IsCodeIdentifier(request.typedProcName))
        return refuse(RegexProcedureNameRefusal(request.typedProcName));
    // The address and encoding are checked before the questions are asked.
    if (std::optional<Text> refusal = RefuseRequest(request, false)) return refuse(*refusal);
    if (std::optional<Text> refusal = ChooseExpressionForm(request, host, cipher, job.expressionKey))
        return refuse(*refusal);
    const bool listed = index >= 0 && index <= kLocalDataTemplate;
    job.procName = listed ? RegexCodeTemplateItems()[static_cast<std::size_t>(index)] : request.typedProcName;
    job.inputs = std::move(request.inputs);
    job.outcome.statusText = RegexCodeGeneratedStatus();
    return job;
}

WrittenRegexCode WriteRegexCode(const RegexCodeJob& job, CodeSink& sink) {
    WrittenRegexCode written;
    std::vector<Text> names;
    switch (job.target) {
        case CodeTarget::Extension:
            names = GenerateRegexCodeExtension(sink, job.inputs);
            break;
        case CodeTarget::Desktop:
            names = GenerateRegexCodeDesktop(sink, job.inputs, job.desktopModule);
            break;
        case CodeTarget::Android: {
            ExpressionCipher cipher;
            cipher.expressionPassword = job.expressionKey;
            if (!job.expressionKey.empty())
                cipher.encryptedExpression =
                    Rc4EncryptToHex(ExpressionForTargets(job.inputs.expression), job.expressionKey);
            const int index = job.templateIndex;
            if (index == kFirstThreadTemplate || index == kSecondThreadTemplate) {
                names = GenerateRegexCodeAndroidAsync(
                    sink, job.inputs, cipher,
                    index == kFirstThreadTemplate ? RegexFetchThread::First : RegexFetchThread::Second);
            } else {
                names = GenerateRegexCodeAndroid(
                    sink, job.inputs, cipher, job.procName,
                    index == kLocalDataTemplate ? RegexTextSource::LocalResource : RegexTextSource::Web);
            }
            written.encryptedExpression = std::move(cipher.encryptedExpression);
            break;
        }
    }
    written.statusText = job.outcome.statusText;
    written.renamedGroups = RenamedGroupsNote(job.inputs, names);
    return written;
}

RegexCodeOutcome OnGenerateRegexCode(const RegexCodeRequest& request, RegexCodeHost& host,
                                     ExpressionCipher& cipher) {
    const std::optional<RegexCodeJob> job = PlanRegexCode(request, host, cipher);
    if (!job) return {};
    WrittenRegexCode written = WriteRegexCode(*job, host.OpenCodeView());
    if (job->target == CodeTarget::Android)
        cipher.encryptedExpression = std::move(written.encryptedExpression);
    return {std::move(written.statusText), std::move(written.renamedGroups)};
}

const Text& RegexEncryptQuestionTitle() { return LOCAL_TEXT("温馨提示:"); }
const Text& RegexEncryptQuestionText() {
    return LOCAL_TEXT("是否RC4加密正则表达式！\r\n可以解决转义符的问题！\r\n否则自动加入转义符！");
}
const Text& RegexPasswordPromptTitle() { return LOCAL_TEXT("加密表达式"); }
const Text& RegexPasswordPrompt() { return LOCAL_TEXT("请输入RC4加密密码！"); }
Text RegexProcedureNameRefusal(const Text& typedName) {
    return LOCAL_TEXT("“") + typedName +
           LOCAL_TEXT("”不能用作过程名！\r\n过程名只能由汉字、字母、数字和下划线组成，不能以数字开头。");
}

const Text& RegexCodeGeneratedStatus() {
    return LOCAL_TEXT("正则表达式-E4A代码生成完毕！(请点击右上方→复制代码！)");
}

}  // namespace tvr
