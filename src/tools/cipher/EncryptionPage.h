#pragma once
// The page 加密解密 (高级选择夹11 page 1): a text enciphered or deciphered
// with a password under one of the numbered algorithms, plus copy, paste,
// clear and swap. A run (the texts converted, the key derived, the text
// enciphered) goes to a worker while the two cipher buttons wait; every copy
// of the plain text and the password it makes is wiped there.
#include <QObject>
#include <memory>

#include "app/SingleRunWorker.h"
#include "services/Text.h"

namespace Ui {
class EncryptionPage;
}

namespace tvr {

class Dialogs;
class PageHost;
class StatusBar;

class EncryptionPage : public QObject {
    Q_OBJECT

  public:
    static EncryptionPage& Install(PageHost& host);

    explicit EncryptionPage(PageHost& host);
    ~EncryptionPage() override;

    // False (nothing starts) when a message was shown instead or a run is busy.
    bool EncryptDataText();
    bool DecryptDataText();
    void OnCopyResultClicked();
    void OnPastePlainClicked();
    void OnClearCipherTextsClicked();
    void OnSwapTextsClicked();
    void OnPasswordShownToggled(bool shown);

    bool isRunning() const { return worker_.busy(); }

  signals:
    // A run's result (or failure message) has been shown.
    void runFinished(bool succeeded);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Direction { Encrypt, Decrypt };
    struct ShownOutcome;
    bool StartRun(Direction direction);
    void ShowOutcome(ShownOutcome& outcome);

    std::unique_ptr<Ui::EncryptionPage> ui_;
    Dialogs& dialogs_;
    StatusBar& statusBar_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
