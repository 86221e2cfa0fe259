#include "workbench/codegen/RegexCodeGeneratorDispatch.h"

#include "services/LocalLiteral.h"
#include "services/Rc4Text.h"
#include "workbench/codegen/ExpressionPassword.h"

namespace tvr {

namespace {

constexpr int kLocalDataTemplate = 2;
constexpr int kFirstThreadTemplate = 3;
constexpr int kSecondThreadTemplate = 4;

// The RC4 question and password prompt; leaves `cipher` ready for the
// shapes, or gives the refusal of a value the code cannot hold (then the
// password and its file are left as they were).
std::optional<Text> ChooseExpressionForm(const RegexCodeRequest& request, RegexCodeHost& host,
                                         ExpressionCipher& cipher) {
    cipher.encryptedExpression.clear();
    if (!host.AskEncryptExpression()) return RefuseRegexCode(request.inputs, true);
    const std::optional<Text> typed = host.AskExpressionPassword(cipher.expressionPassword);
    // The expression is enciphered with the key that the code will hold.
    const Text key =
        typed ? CodePasswordKey(*typed) : DefaultExpressionPassword(request.defaultExpressionPassword);
    // Without a password there is nothing to encrypt with: the code gets the
    // escaped literal rather than a decryption of the raw expression.
    if (std::optional<Text> refusal = RefuseRegexCode(request.inputs, key.empty(), typed ? *typed : key))
        return refusal;
    cipher.expressionPassword = key;
    // Losing the remembered password only means it is not offered next time.
    if (typed) WriteExpressionPasswordFile(request.dataFolder, key);
    if (!key.empty()) cipher.encryptedExpression = Rc4EncryptToHex(request.inputs.expression, key);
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

RegexCodeOutcome OnGenerateRegexCode(const RegexCodeRequest& request, RegexCodeHost& host,
                                     ExpressionCipher& cipher) {
    switch (request.target) {
        case CodeTarget::Extension:
            if (std::optional<Text> refusal = RefuseRegexCode(request.inputs, true)) {
                host.ShowRefusal(*refusal);
                return {};
            }
            GenerateRegexCodeExtension(host.OpenCodeView(), request.inputs);
            return {};
        case CodeTarget::Desktop:
            GenerateRegexCodeDesktop(host.OpenCodeView(), request.inputs, request.desktopModule);
            return {};
        case CodeTarget::Android:
            break;
    }
    const int index = request.templateIndex;
    if (index < 0 && !IsCodeIdentifier(request.typedProcName)) {
        host.ShowRefusal(RegexProcedureNameRefusal(request.typedProcName));
        return {};
    }
    // The address and encoding are checked before the questions are asked.
    std::optional<Text> refusal = RefuseRegexCode(request.inputs, false);
    if (!refusal) refusal = ChooseExpressionForm(request, host, cipher);
    if (refusal) {
        host.ShowRefusal(*refusal);
        return {};
    }
    if (index == kFirstThreadTemplate || index == kSecondThreadTemplate) {
        GenerateRegexCodeAndroidAsync(
            host.OpenCodeView(), request.inputs, cipher,
            index == kFirstThreadTemplate ? RegexFetchThread::First : RegexFetchThread::Second);
    } else {
        const bool listed = index >= 0 && index <= kLocalDataTemplate;
        const Text& procName =
            listed ? RegexCodeTemplateItems()[static_cast<std::size_t>(index)] : request.typedProcName;
        GenerateRegexCodeAndroid(
            host.OpenCodeView(), request.inputs, cipher, procName,
            index == kLocalDataTemplate ? RegexTextSource::LocalResource : RegexTextSource::Web);
    }
    return {RegexCodeGeneratedStatus()};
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
