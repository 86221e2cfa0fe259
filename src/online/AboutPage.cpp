#include "online/AboutPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "app/RemoteConfig.h"
#include "online/OnlineRequests.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "ui_AboutPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {

namespace {

// A frame control placed by the main window, found by its name.
template <typename Control>
Control* FrameControl(PageHost& host, const char* name) {
    return host.window().findChild<Control*>(QString::fromUtf8(name));
}

// Addresses from the remote configuration are outside input: only http and
// https addresses with a host are handed to the browser; any other is
// refused and named.
void OpenUntrustedAddress(PageHost& host, const Text& address) {
    if (!address.empty() && !IsWebAddress(address)) {
        ShowLinkRefused(host.statusBar(), QStringFromText(address));
        return;
    }
    OpenOnlineLink(host.desktop(), host.statusBar(), QStringFromText(address));
}

// Short terms of use of the program, shown by 超级按钮49.
const char16_t kUsageTerms[] =
    u"1. 本程序免费使用，可自由复制和分享，但不得出售。\r\n"
    u"2. 本程序按现状提供，不作任何担保；因使用本程序造成的任何损失，作者不承担责任。\r\n"
    u"3. 程序中的在线内容（公告、资讯、资源、留言等）归其发布者所有，由发布者负责，"
    u"与本程序无关。\r\n"
    u"4. 请勿用本程序做违反法律法规的事。\r\n"
    u"使用本程序即表示你同意以上条款。";

}  // namespace

AboutPage& AboutPage::Install(PageHost& host) { return host.Keep(std::make_unique<AboutPage>(host)); }

AboutPage::AboutPage(PageHost& host) : host_(host), ui_(std::make_unique<Ui::AboutPage>()) {
    host.InstallForm(PageSlots::kAbout, *ui_);
    versionLabel_ = FrameControl<QLabel>(host, "标签90");
    // The links of the remote configuration: the title bar's forum button and
    // the about page's four partner buttons.
    const struct {
        const char* button;
        Text PartnerLinks::*link;
    } links[] = {{"超级按钮24", &PartnerLinks::forumUrl},
                 {"超级按钮51", &PartnerLinks::forumUrl},
                 {"超级按钮52", &PartnerLinks::partnerUrl2},
                 {"超级按钮53", &PartnerLinks::partnerUrl3},
                 {"超级按钮54", &PartnerLinks::partnerUrl4}};
    for (const auto& [name, link] : links)
        if (auto* button = FrameControl<QAbstractButton>(host, name))
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, link = link] { OpenConfigLink(link); });
    if (auto* partner4 = FrameControl<QAbstractButton>(host, "超级按钮54"))
        partner4->setToolTip(QStringFromText(host.online().partnerLabels[2]));
    if (auto* terms = FrameControl<QAbstractButton>(host, "超级按钮49")) {
        terms->setToolTip(QStringLiteral("许可协议"));
        QObject::connect(terms, &QAbstractButton::clicked, terms, [this] { OnUsageTermsClicked(); });
    }
    if (auto* cooperation = FrameControl<QAbstractButton>(host, "超级按钮48")) {
        cooperation->setToolTip(QStringLiteral("商务合作"));
        QObject::connect(cooperation, &QAbstractButton::clicked, cooperation,
                         [this] { OnCooperationClicked(); });
    }
}

AboutPage::~AboutPage() = default;

void AboutPage::ShowVersionPage(const Text& page) {
    ui_->编辑框8->setPlainText(QStringFromText(page));
    ui_->编辑框8->setCursorPosition(0);
}

void AboutPage::ShowVersionState(const Text& state) {
    if (versionLabel_) versionLabel_->setText(QStringFromText(state));
}

void AboutPage::OnTitleBarForumClicked() { OpenConfigLink(&PartnerLinks::forumUrl); }

void AboutPage::OnPartnerLink4Clicked() { OpenConfigLink(&PartnerLinks::partnerUrl4); }

void AboutPage::OpenConfigLink(Text PartnerLinks::*link) {
    const RemoteConfig& config = host_.remoteConfig();
    StatusBar& status = host_.statusBar();
    if (config.state == RemoteConfigState::Read) {
        const Text& address = config.partnerLinks.*link;
        if (address.empty())
            status.setPartText(1, QStringLiteral("在线内容里没有这个链接，此按钮暂不可用"));
        else
            OpenUntrustedAddress(host_, address);
        return;
    }
    if (!RemoteConfigSet(host_.online())) {
        ShowOnlineContentMissing(status);
        return;
    }
    // Set, but not read: still being read at start-up, or its read failed,
    // when this click reads it again and then opens the link.
    if (config.state == RemoteConfigState::Failed && refetchConfig_ &&
        refetchConfig_([this, link] { OnConfigRefetched(link); })) {
        status.setPartText(1, QStringLiteral("在线内容获取失败（") + QStringFromText(config.failure) +
                                  QStringLiteral("），正在重新获取..."));
        return;
    }
    status.setPartText(1, QStringLiteral("正在获取在线内容，请稍后再试"));
}

void AboutPage::OnConfigRefetched(Text PartnerLinks::*link) {
    const RemoteConfig& config = host_.remoteConfig();
    if (config.state == RemoteConfigState::Read) {
        OpenConfigLink(link);
        return;
    }
    host_.statusBar().setPartText(1, QStringLiteral("在线内容获取失败：") + QStringFromText(config.failure) +
                                         QStringLiteral("，请稍后再点击重试"));
}

void AboutPage::OnUsageTermsClicked() {
    host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("许可协议"), QString::fromUtf16(kUsageTerms),
                                MessageIcon::Information);
}

void AboutPage::OnCooperationClicked() {
    // Without a contact number there is nothing to copy or say.
    const QString number = QStringFromText(host_.online().contactNumber);
    if (number.isEmpty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    QApplication::clipboard()->setText(number);
    host_.dialogs().ShowMessage(
        &host_.window(), QStringLiteral("官方QQ:"),
        QStringLiteral("暂时先找作者商谈！\r\n已复制作者qq：") + number + QStringLiteral("！"),
        MessageIcon::Information);
}

}  // namespace tvr
