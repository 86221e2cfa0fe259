/*
 * Creates the subject page's form and installs it into the host's subject slot; Install gives the
 * form to the host to keep.
 */
#include "workbench/regex/RegexSubjectForm.h"

#include "app/PageHost.h"
#include "ui_RegexSubjectPage.h"

namespace tvr {

RegexSubjectForm& RegexSubjectForm::Install(PageHost& host) {
    return host.Keep(std::make_unique<RegexSubjectForm>(host));
}

RegexSubjectForm::RegexSubjectForm(PageHost& host) : ui_(std::make_unique<Ui::RegexSubjectPage>()) {
    host.InstallForm(PageSlots::kRegexSubject, *ui_);
}

RegexSubjectForm::~RegexSubjectForm() = default;

}  // namespace tvr
