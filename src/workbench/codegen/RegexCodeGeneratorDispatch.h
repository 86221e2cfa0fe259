#pragma once
// The 生成代码 button of the regex tester without its window: picks the target
// and shape, asks about the RC4 option through the page, keeps the password
// file and writes the code into a freshly opened viewer.
#include <filesystem>
#include <optional>
#include <vector>

#include "services/CodeSink.h"
#include "services/Text.h"
#include "workbench/codegen/DesktopTemplates.h"
#include "workbench/codegen/RegexCodeGenerator.h"

namespace tvr {

// Items of the target box, in this order: 易安卓, 蓝鸟, 易语言.
enum class CodeTarget { Android = 0, Extension = 1, Desktop = 2 };
const std::vector<Text>& CodeTargetItems();
// Items of the template box: 自定义, 正则网页数据, 正则本地数据,
// 多线程1-取网页源码, 多线程1-取网页源码2.
const std::vector<Text>& RegexCodeTemplateItems();

// What the generator asks of the page: the two questions and the refusal
// (through the dialogs) and the code viewer.
class RegexCodeHost {
  public:
    virtual ~RegexCodeHost() = default;
    // OK/Cancel box, question icon, RegexEncryptQuestionTitle() and
    // RegexEncryptQuestionText(); true for OK.
    virtual bool AskEncryptExpression() = 0;
    // Plain input box, RegexPasswordPromptTitle() and RegexPasswordPrompt(),
    // starting with `initialText`; nothing when cancelled.
    virtual std::optional<Text> AskExpressionPassword(const Text& initialText) = 0;
    // Opens the code viewer, empty, and gives it to write into.
    virtual CodeSink& OpenCodeView() = 0;
    // Tells why no code is written (information icon, title 温馨提示:).
    virtual void ShowRefusal(const Text& message) = 0;
};

struct RegexCodeRequest {
    CodeTarget target = CodeTarget::Android;
    // The selected item of the template box, or -1 when the user typed a
    // procedure name into it (then `typedProcName` holds the name).
    int templateIndex = 1;
    Text typedProcName;
    RegexCodeInputs inputs;
    // Set by a page that reads the expression only when the code is written
    // (inputs.expression is empty until then): whether the expression holds
    // a lone line break. Unset: inputs.expression is looked at.
    std::optional<bool> expressionHasLoneLineBreak;
    // Where rc4bds.txt is kept.
    std::filesystem::path dataFolder;
    // The configured fallback password; empty draws a random one.
    Text defaultExpressionPassword;
    // Named in the comment of the desktop-language routine.
    DesktopModule desktopModule;
};

struct RegexCodeOutcome {
    // For part 1 of the status bar; empty leaves the status as it is.
    Text statusText;
    // RenamedGroupsNote of the code written, for the viewer to show beside
    // the code; empty when every group kept its title.
    Text renamedGroups;
};

// A generation with every question answered and every value checked: what
// remains is writing the code, which may take long for a large expression
// and needs nothing from the window.
struct RegexCodeJob {
    CodeTarget target = CodeTarget::Android;
    int templateIndex = 1;  // -1: the typed procedure name
    RegexCodeInputs inputs;
    Text procName;
    // The key the expression is enciphered with; empty writes it as a literal.
    Text expressionKey;
    DesktopModule desktopModule;
    RegexCodeOutcome outcome;
};

// The part of the button that talks to the user, in the order the user sees
// it. `cipher` is the process-wide encrypted expression and password: an E4A
// generation empties the encrypted expression and keeps the password as the
// code will hold it (CodePasswordKey), in the file too. A value that the code
// cannot hold (a lone line break in a literal, a typed procedure name that is
// no name) is refused through the host, and nothing is left to write.
std::optional<RegexCodeJob> PlanRegexCode(RegexCodeRequest request, RegexCodeHost& host,
                                          ExpressionCipher& cipher);
struct WrittenRegexCode {
    // The encrypted expression the code holds (empty when the expression went
    // in as a literal), for the process-wide cipher.
    Text encryptedExpression;
    // The job's status; empty leaves the status as it is.
    Text statusText;
    // RenamedGroupsNote of the code written.
    Text renamedGroups;
};
// Writes the code of `job`.
WrittenRegexCode WriteRegexCode(const RegexCodeJob& job, CodeSink& sink);

// Both in one go, the code written into the viewer the host opens.
RegexCodeOutcome OnGenerateRegexCode(const RegexCodeRequest& request, RegexCodeHost& host,
                                     ExpressionCipher& cipher);

const Text& RegexEncryptQuestionTitle();
const Text& RegexEncryptQuestionText();
const Text& RegexPasswordPromptTitle();
const Text& RegexPasswordPrompt();
const Text& RegexCodeGeneratedStatus();
// The refusal of a typed procedure name that cannot name a procedure.
Text RegexProcedureNameRefusal(const Text& typedName);

}  // namespace tvr
