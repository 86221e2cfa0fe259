/*
 * Creates the expression page's form and installs it into the host's expression slot; Install
 * hands the form to the host to keep and returns it.
 */
#include "workbench/regex/RegexExpressionForm.h"

#include "app/PageHost.h"
#include "ui_RegexExpressionPage.h"

namespace tvr {

RegexExpressionForm& RegexExpressionForm::Install(PageHost& host) {
    return host.Keep(std::make_unique<RegexExpressionForm>(host));
}

RegexExpressionForm::RegexExpressionForm(PageHost& host) : ui_(std::make_unique<Ui::RegexExpressionPage>()) {
    host.InstallForm(PageSlots::kRegexExpression, *ui_);
}

RegexExpressionForm::~RegexExpressionForm() = default;

}  // namespace tvr
