#pragma once
// The about page: the whole version page in 编辑框8, the version state in the
// navigation bar's 标签90, and the link buttons that come with the remote
// configuration (超级按钮24 on the title bar, 超级按钮54 and 超级按钮48 on
// the page), and the usage terms (超级按钮49). Links are opened only as http/https addresses with a host.
#include <memory>

#include "services/Text.h"

namespace Ui {
class AboutPage;
}
class QLabel;

namespace tvr {

class PageHost;

class AboutPage {
  public:
    static AboutPage& Install(PageHost& host);

    explicit AboutPage(PageHost& host);
    ~AboutPage();

    void ShowVersionPage(const Text& page);
    void ShowVersionState(const Text& state);

    void OnTitleBarForumClicked();
    void OnPartnerLink4Clicked();
    void OnUsageTermsClicked();
    void OnCooperationClicked();

  private:
    PageHost& host_;
    std::unique_ptr<Ui::AboutPage> ui_;
    QLabel* versionLabel_ = nullptr;
};

}  // namespace tvr
