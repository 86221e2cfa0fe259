#pragma once
// Message, question and input boxes and the file dialogs, behind one
// interface so that tests can answer them.
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

class QWidget;

namespace tvr {

enum class MessageIcon { None, Information, Warning, Error, Question };

struct FileDialogRequest {
    QString title;
    // Qt filter text, e.g. "文本文件 (*.txt);;所有文件 (*)".
    QString filter;
    std::filesystem::path startPath;
    // Added to a typed save name that has no extension, e.g. "xml".
    QString defaultSuffix;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text,
                             MessageIcon icon) = 0;
    // True for yes.
    virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // An OK/Cancel box with the question icon; true for OK.
    virtual bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // The text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                                           const QString& initialText) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(QWidget* parent,
                                                                  const FileDialogRequest& request) = 0;
    virtual std::vector<std::filesystem::path> ChooseFilesToOpen(QWidget* parent,
                                                                 const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToSave(QWidget* parent,
                                                                  const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> ChooseFolder(QWidget* parent, const QString& title,
                                                              const std::filesystem::path& startFolder) = 0;
};

// The real dialogs of Qt.
class SystemDialogs final : public Dialogs {
  public:
    void ShowMessage(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) override;
    bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
    bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& initialText) override;
    std::optional<std::filesystem::path> ChooseFileToOpen(QWidget* parent,
                                                          const FileDialogRequest& request) override;
    std::vector<std::filesystem::path> ChooseFilesToOpen(QWidget* parent,
                                                         const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> ChooseFileToSave(QWidget* parent,
                                                          const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> ChooseFolder(QWidget* parent, const QString& title,
                                                      const std::filesystem::path& startFolder) override;
};

// The title of a box that has none of its own: the program's name, as the
// system shows it for such a window. The real dialogs put it on a box asked
// for with an empty title.
QString ProgramBoxTitle();

// File-system paths and QString meet only here and in the dialogs.
QString QStringFromPath(const std::filesystem::path& path);
std::filesystem::path PathFromQString(const QString& path);

}  // namespace tvr
