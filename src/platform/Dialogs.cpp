#include "platform/Dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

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

}  // namespace

QString QStringFromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

std::filesystem::path PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

void SystemDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text,
                                MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool SystemDialogs::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

bool SystemDialogs::AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> SystemDialogs::AskText(QWidget* parent, const QString& title, const QString& prompt,
                                              const QString& initialText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initialText, &accepted);
    if (!accepted) return std::nullopt;
    return text;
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
    const QString chosen = QFileDialog::getSaveFileName(parent, request.title,
                                                        QStringFromPath(request.startPath), request.filter);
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
