#include "workbench/request/WebRequestSecrets.h"

#include "app/RestoreBoxText.h"
#include "platform/SecretStore.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;

}  // namespace

WebRequestSecrets::WebRequestSecrets(SecretStore& secrets, const AppSettings& settings, StatusBar& statusBar,
                                     const QObject& context)
    : secrets_(secrets), settings_(settings), statusBar_(statusBar), context_(context) {}

void WebRequestSecrets::Add(QString key, SettingKey oldKey, LargeTextEdit& box) {
    kept_.push_back({std::move(key), oldKey, &box});
}

void WebRequestSecrets::Restore(const SettingsSnapshot& settings) {
    for (const Kept& kept : kept_) {
        secrets_.Read(kept.key, *kept.box,
                      [box = kept.box, inFile = settings.Read(kept.oldKey)](const SecretRead& read) {
                          RestoreBoxText(*box, read.status == SecretReadStatus::Found
                                                   ? TextFromBoxText(read.value)
                                                   : inFile);
                      });
    }
}

void WebRequestSecrets::Save() {
    for (const Kept& kept : kept_) {
        const QString value = kept.box->toPlainText();
        secrets_.Write(kept.key, value, context_,
                       [this, kept, value](bool stored) { OnSaved(kept, value, stored); });
    }
}

void WebRequestSecrets::OnSaved(const Kept& kept, const QString& value, bool stored) {
    const Text inFile = settings_.Read(kept.oldKey);
    // Without a store, a value of an older settings file that the box still
    // holds stays where it is rather than being lost.
    const bool fileKeepsIt = !inFile.empty() && inFile == TextFromBoxText(value);
    if (!inFile.empty() && (stored || !fileKeepsIt)) settings_.Write(kept.oldKey, {});
    if (!stored && !value.isEmpty() && !fileKeepsIt && !toldNotKept_) {
        toldNotKept_ = true;
        statusBar_.setPartText(kStatusPart,
                               QStringLiteral("未找到系统密钥环,协议头、cookie和提交数据不会保存"));
    }
}

}  // namespace tvr
