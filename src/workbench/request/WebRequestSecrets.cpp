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
    kept_.push_back(std::make_unique<Kept>(Kept{std::move(key), oldKey, &box, {}}));
}

void WebRequestSecrets::Restore(const SettingsSnapshot& settings) {
    for (const std::unique_ptr<Kept>& kept : kept_) {
        // Answers come only while the page that owns this object stands.
        secrets_.Read(kept->key, context_,
                      [kept = kept.get(), inFile = settings.Read(kept->oldKey)](const SecretRead& read) {
                          if (read.status == SecretReadStatus::Found)
                              RestoreBoxText(*kept->box, TextFromBoxText(read.value));
                          else
                              kept->fromFile.Restore(*kept->box, inFile);
                      });
    }
}

void WebRequestSecrets::Save() {
    for (const std::unique_ptr<Kept>& kept : kept_) {
        // The store holds characters: an unedited value of the file that
        // none stand for stays where it is.
        if (kept->fromFile.Unedited(*kept->box)) continue;
        const QString value = kept->box->toPlainText();
        secrets_.Write(kept->key, value, context_,
                       [this, oldKey = kept->oldKey, value](bool stored) { OnSaved(oldKey, value, stored); });
    }
}

void WebRequestSecrets::OnSaved(SettingKey oldKey, const QString& value, bool stored) {
    const Text inFile = settings_.Read(oldKey);
    // Without a store, a value of an older settings file that the box still
    // holds stays where it is rather than being lost.
    const bool fileKeepsIt = !inFile.empty() && inFile == TextFromBoxText(value);
    if (!inFile.empty() && (stored || !fileKeepsIt)) settings_.Write(oldKey, {});
    if (!stored && !value.isEmpty() && !fileKeepsIt && !toldNotKept_) {
        toldNotKept_ = true;
        statusBar_.setPartText(kStatusPart,
                               QStringLiteral("未找到系统密钥环,协议头、cookie和提交数据不会保存"));
    }
}

}  // namespace tvr
