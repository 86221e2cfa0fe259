#include "online/HomeNewsPage.h"

#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "ui_HomeNewsPage.h"
#include "widgets/QtText.h"

namespace tvr {

HomeNewsPage& HomeNewsPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<HomeNewsPage>(host));
}

HomeNewsPage::HomeNewsPage(PageHost& host) : ui_(std::make_unique<Ui::HomeNewsPage>()) {
    host.InstallForm(PageSlots::kNews, *ui_);
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
}

HomeNewsPage::~HomeNewsPage() = default;

void HomeNewsPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    ui_->标签2->setText(QStringFromText(DateLabelText(restored.today)));
}

}  // namespace tvr
