#pragma once
// A three-part status bar (widths 60, 388 and 250). Any thread may set a
// part's text: the text is kept in a mailbox and applied on the UI thread,
// the latest value winning. A caller on another thread must be finished
// before the bar is destroyed.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <mutex>
#include <optional>

namespace tvr {

class StatusBar : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kPartCount = 3;
    static constexpr std::array<int, kPartCount> kPartWidths{60, 388, 250};

    explicit StatusBar(QWidget* parent = nullptr);

    // Thread-safe.
    void setPartText(int part, const QString& text);
    // UI thread.
    QString partText(int part) const;
    void setPartIcon(int part, const QPixmap& icon);
    QRect partRect(int part) const;

  signals:
    void partTextChanged(int part, const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void ApplyPending();
    void Apply(int part, const QString& text);

    std::array<QString, kPartCount> texts_;
    std::array<QPixmap, kPartCount> icons_;

    std::mutex mailboxMutex_;
    std::array<std::optional<QString>, kPartCount> pending_;
    bool applyQueued_ = false;
};

}  // namespace tvr
