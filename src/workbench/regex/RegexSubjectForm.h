#pragma once
// The form of the page 待匹配文本 (高级选择夹5 page 1): the subject box and
// the subject tools. The regex tester reads the subject from it; the subject
// tools and the edit menu act on it too.
#include <memory>

namespace Ui {
class RegexSubjectPage;
}

namespace tvr {

class PageHost;

class RegexSubjectForm {
  public:
    static RegexSubjectForm& Install(PageHost& host);

    explicit RegexSubjectForm(PageHost& host);
    ~RegexSubjectForm();

    Ui::RegexSubjectPage& ui() const { return *ui_; }

  private:
    std::unique_ptr<Ui::RegexSubjectPage> ui_;
};

}  // namespace tvr
