#pragma once
// The viewer of generated code, "生成的代码": a window owned by the main window
// whose rich-text box 超级编辑框1 receives the generators' coloured pieces,
// and whose button 按钮1 copies the code out with straight quotes. One viewer
// serves every generator: each generation opens it empty.
#include <QWidget>
#include <memory>

#include "services/CodeSink.h"
#include "workbench/codegen/PreparedCode.h"

namespace Ui {
class CodeViewWindow;
}

namespace tvr {

class Dialogs;
class PageHost;

class CodeViewWindow final : public QWidget, public CodeSink {
    Q_OBJECT

  public:
    // The host keeps the viewer as long as the window.
    static CodeViewWindow& Install(PageHost& host);
    explicit CodeViewWindow(Dialogs& dialogs);
    ~CodeViewWindow() override;

    // Empties the viewer and brings it to the front of `owner`'s window,
    // which owns it from then on; a viewer that was closed comes back at its
    // first place and size.
    CodeSink& Open(QWidget& owner);
    // Opens it as Open does with `code` in it, in one step, the caret at the
    // end as after the last piece written; a `notice` about the code shows
    // above it, whole (wrapped, and scrolled when long).
    void Show(QWidget& owner, PreparedCode code, const QString& notice = {});

    void Append(std::string_view text, std::int32_t colour) override;
    void Clear() override;

    void OnCodeViewCopyButtonClicked();
    void OnCodeViewWindowResized();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BringToFront(QWidget& owner);
    void SetNotice(const QString& notice);

    std::unique_ptr<Ui::CodeViewWindow> ui_;
    Dialogs& dialogs_;
    QSize designSize_;
};

}  // namespace tvr
