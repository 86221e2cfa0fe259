#pragma once
// The about page: the whole version page in 编辑框8, the version state in the
// navigation bar's 标签90, the link buttons that come with the remote
// configuration (超级按钮24 on the title bar, 超级按钮51 to 54 on the page),
// the contact button 超级按钮48 and the usage terms (超级按钮49). Links are
// opened only as http/https addresses with a host. While the configuration
// is not read a link says why: not set, still being read, or its read
// failed, when the click reads it again and opens the link once it is read.
#include <functional>
#include <memory>

#include "app/RemoteConfig.h"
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

    // Reads the remote configuration again and then calls its argument on
    // the UI thread; false when it cannot start now (the news page gives it).
    using RefetchConfig = std::function<bool(std::function<void()> then)>;
    void SetConfigRefetch(RefetchConfig refetch) { refetchConfig_ = std::move(refetch); }

    void OnTitleBarForumClicked();
    void OnPartnerLink4Clicked();
    void OpenConfigLink(Text PartnerLinks::*link);
    void OnUsageTermsClicked();
    void OnCooperationClicked();

  private:
    void OnConfigRefetched(Text PartnerLinks::*link);

    PageHost& host_;
    RefetchConfig refetchConfig_;
    std::unique_ptr<Ui::AboutPage> ui_;
    QLabel* versionLabel_ = nullptr;
};

}  // namespace tvr
