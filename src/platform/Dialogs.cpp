#include "platform/Dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace tvr {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A message box sizes itself to its text, so a short text left the title cut
// to its first character: the box is kept wide enough for the title, with
// room for the title bar's buttons.
constexpr int kTitleBarButtonsWidth = 140;
constexpr int kMessageMinimumWidth = 260;
// Wide enough for a web address.
constexpr int kInputMinimumWidth = 480;

// The toolkit cuts an input box's text at 32 767 characters without a word;
// the box takes as much as the window's line boxes (widgets/LineBoxLimit.h)
// and refuses a longer text in its prompt, keeping what it held.
constexpr int kInputMaxLength = 1 << 18;

class InputLengthGuard final : public QValidator {
  public:
    InputLengthGuard(QInputDialog& dialog, QLineEdit& box, QString prompt)
        : QValidator(&box), dialog_(dialog), box_(box), prompt_(std::move(prompt)) {}

    State validate(QString& input, int&) const override {
        if (input.size() > kInputMaxLength && input.size() > accepted_ && box_.isModified()) {
            dialog_.setLabelText(
                prompt_ +
                QStringLiteral("\n【输入框】最多放 %1 个字符,这段文本太长,没有放入！").arg(kInputMaxLength));
            return Invalid;
        }
        accepted_ = input.size();
        return Acceptable;
    }

  private:
    QInputDialog& dialog_;
    QLineEdit& box_;
    QString prompt_;
    mutable qsizetype accepted_ = 0;
};

void WidenToTitle(QMessageBox& box) {
    const int width = std::max(
        kMessageMinimumWidth, box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtonsWidth);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

bool RunMessageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton yes) {
    QMessageBox box(icon, title.isEmpty() ? ProgramBoxTitle() : title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    WidenToTitle(box);
    return box.exec() == yes;
}

}  // namespace

QString ProgramBoxTitle() { return QStringLiteral("Tavrin编程助手"); }

QString QStringFromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

void SystemDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text,
                                MessageIcon icon) {
    RunMessageBox(BoxIcon(icon), parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool SystemDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return RunMessageBox(QMessageBox::Question, parent, title, text, QMessageBox::Yes | QMessageBox::No,
                         QMessageBox::Yes);
}

bool SystemDialogs::AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    return RunMessageBox(QMessageBox::Question, parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                         QMessageBox::Ok);
}

std::optional<QString> SystemDialogs::AskText(QWidget* parent, const QString& title, const QString& prompt,
                                              const QString& initialText) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title.isEmpty() ? ProgramBoxTitle() : title);
    dialog.setLabelText(prompt);
    // The text mode has made the box: its length rule is set before the text
    // goes in, which the toolkit's default length would cut. The dialog's
    // layout fixes its size to its contents: the box is widened.
    if (auto* box = dialog.findChild<QLineEdit*>()) {
        box->setMinimumWidth(kInputMinimumWidth);
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setValidator(new InputLengthGuard(dialog, *box, prompt));
    }
    dialog.setTextValue(initialText);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<std::filesystem::path> SystemDialogs::ChooseFileToOpen(QWidget* parent,
                                                                     const FileDialogRequest& request) {
    const QString chosen = QFileDialog::getOpenFileName(parent, request.title,
                                                        QStringFromPath(request.startPath), request.filter);
    if (chosen.isEmpty()) return std::nullopt;
    return PathFromQString(chosen);
}

std::vector<std::filesystem::path> SystemDialogs::ChooseFilesToOpen(QWidget* parent,
                                                                    const FileDialogRequest& request) {
    std::vector<std::filesystem::path> paths;
    for (const QString& chosen : QFileDialog::getOpenFileNames(
             parent, request.title, QStringFromPath(request.startPath), request.filter))
        paths.push_back(PathFromQString(chosen));
    return paths;
}

std::optional<std::filesystem::path> SystemDialogs::ChooseFileToSave(QWidget* parent,
                                                                     const FileDialogRequest& request) {
    // The static helper has no default suffix; the dialog object does.
    QFileDialog dialog(parent, request.title, QStringFromPath(request.startPath), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty()) return std::nullopt;
    return PathFromQString(chosen);
}

std::optional<std::filesystem::path> SystemDialogs::ChooseFolder(QWidget* parent, const QString& title,
                                                                 const std::filesystem::path& startFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, QStringFromPath(startFolder));
    if (chosen.isEmpty()) return std::nullopt;
    return PathFromQString(chosen);
}

}  // namespace tvr
