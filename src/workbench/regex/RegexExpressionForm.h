#pragma once
// The form of the page 表达式 (高级选择夹4 page 0): the expression box, the
// tick boxes, the code generator's controls and the toolbars. Several pages
// act on its controls; this object installs it once and hands it to them.
#include <memory>

namespace Ui {
class RegexExpressionPage;
}

namespace tvr {

class PageHost;

class RegexExpressionForm {
  public:
    static RegexExpressionForm& Install(PageHost& host);

    explicit RegexExpressionForm(PageHost& host);
    ~RegexExpressionForm();

    Ui::RegexExpressionPage& ui() const { return *ui_; }

  private:
    std::unique_ptr<Ui::RegexExpressionPage> ui_;
};

}  // namespace tvr
