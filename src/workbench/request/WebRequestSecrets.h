#pragma once
// The request tester's inputs that may carry credentials (header lines with
// tokens, cookies, a POST body such as user=a&pass=...) are kept between runs
// in the secret store, never in the settings file. A value that an older
// version wrote into 配置.ini is shown while the store has none, and leaves
// the file once the store holds the box's text, or once the box no longer
// holds that value; one the box cannot give back byte for byte (a lone lead
// byte) stays in the file, unsent, while the box holds it unedited. Where no
// store can be reached nothing is kept, and the status bar says so, once.
#include <QString>
#include <memory>
#include <vector>

#include "app/RestoredValue.h"
#include "services/AppSettings.h"

class QObject;

namespace tvr {

class LargeTextEdit;
class SecretStore;
class StatusBar;

class WebRequestSecrets {
  public:
    // Answers of the store reach the boxes only while `context` exists.
    WebRequestSecrets(SecretStore& secrets, const AppSettings& settings, StatusBar& statusBar,
                      const QObject& context);

    // `box` is kept under `key` in the store; `oldKey` names where the
    // settings file held it.
    void Add(QString key, SettingKey oldKey, LargeTextEdit& box);

    // Fills each box from the store, or from the older settings file.
    void Restore(const SettingsSnapshot& settings);
    // Writes each box's text into the store.
    void Save();

  private:
    struct Kept {
        QString key;
        SettingKey oldKey;
        LargeTextEdit* box;
        RestoredValue fromFile;
    };
    void OnSaved(SettingKey oldKey, const QString& value, bool stored);

    SecretStore& secrets_;
    const AppSettings& settings_;
    StatusBar& statusBar_;
    const QObject& context_;
    std::vector<std::unique_ptr<Kept>> kept_;  // stable for the store's answers
    bool toldNotKept_ = false;
};

}  // namespace tvr
