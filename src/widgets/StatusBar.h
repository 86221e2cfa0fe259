#pragma once
// A three-part status bar (widths 60, 388 and 250). Any thread may set a
// part's text: the text is kept in a mailbox and applied on the UI thread,
// the latest value winning. A caller on another thread must be finished
// before the bar is destroyed. A part's tooltip shows its whole text when it
// is cut off (the first thousands of characters of a longer one), and the
// detail given with it (a library's original message behind our Chinese
// reason). Only the head of a long text is measured and painted.
//
// Work the user did not start just now (the start-up's loaders) writes its
// texts as background texts: in the message part such a text waits while
// the result of the user's own latest action, shown less than a few seconds
// ago, is still to be read, and shows once that time is up.
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

namespace tvr {

class StatusBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPartCount = 3;
    static constexpr std::array<int, kPartCount> kPartWidths{60, 388, 250};

    explicit StatusBar(QWidget* parent = nullptr);

    // While one lives on a thread, the texts that thread sets are background
    // texts (and so is work it posts through the program's dispatcher).
    class BackgroundScope {
      public:
        BackgroundScope();
        ~BackgroundScope();
        BackgroundScope(const BackgroundScope&) = delete;
        BackgroundScope& operator=(const BackgroundScope&) = delete;
    };
    static bool InBackground();

    // How long the result of the user's action keeps a background text out.
    static constexpr std::chrono::milliseconds kDefaultBackgroundHold{5000};
    void setBackgroundHold(std::chrono::milliseconds hold) { backgroundHold_ = hold; }

    // The part that carries every tool's progress and result texts.
    static constexpr int kMessagePart = 1;

    // Thread-safe. A new text drops the detail of the old one.
    void setPartText(int part, const QString& text);
    // UI thread: puts `earlier` back in the part while it still shows
    // `shown` (a running text nothing has replaced since).
    void RestorePartText(int part, const QString& shown, const QString& earlier);
    // Thread-safe: `text` in the message part, `detail` in its tooltip.
    void ShowMessage(const QString& text, const QString& detail = {});
    // UI thread.
    QString partText(int part) const;
    QString partDetail(int part) const;
    // What the part's tooltip shows: the text when it does not fit, then the detail.
    QString partToolTip(int part) const;
    void setPartIcon(int part, const QPixmap& icon);
    QRect partRect(int part) const;

  signals:
    void partTextChanged(int part, const QString& text);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Message {
        QString text;
        QString detail;
        bool background = false;
    };
    void Set(int part, Message message);
    void ApplyPending();
    // UI thread: applies a user text at once, holds a background text back
    // while a recent user text shows.
    void Show(int part, const Message& message);
    void OnBackgroundHoldEnded();
    void Apply(int part, const Message& message);
    QRect TextArea(int part) const;
    QSize IconSize(int part) const;

    std::array<Message, kPartCount> messages_;
    // The message part's last user text, and the background text held back.
    std::optional<std::chrono::steady_clock::time_point> userTextShownAt_;
    std::optional<Message> heldBackground_;
    std::chrono::milliseconds backgroundHold_ = kDefaultBackgroundHold;
    QTimer backgroundHoldTimer_;
    std::array<QPixmap, kPartCount> icons_;

    std::mutex mailboxMutex_;
    std::array<std::optional<Message>, kPartCount> pending_;
    bool applyQueued_ = false;
};

}  // namespace tvr
