#pragma once
// The home sub-page 最新资讯: for now its date label 标签2, which shows
// today's date once the saved settings have been restored.
#include <memory>

namespace Ui {
class HomeNewsPage;
}

namespace tvr {

class PageHost;
struct RestoredSettings;

class HomeNewsPage {
  public:
    static HomeNewsPage& Install(PageHost& host);

    explicit HomeNewsPage(PageHost& host);
    ~HomeNewsPage();

  private:
    void ApplyRestoredSettings(const RestoredSettings& restored);

    std::unique_ptr<Ui::HomeNewsPage> ui_;
};

}  // namespace tvr
