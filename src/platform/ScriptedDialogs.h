/*
 * Stands in for the dialog service in tests, with no window on screen. Each call appends what it
 * would have shown to `messages`, `questions` or `fileRequests`, then answers from the matching
 * queue, front first. An empty queue yields false, no text, no path or an empty list, so an
 * unscripted test behaves like a user who cancels. The test fills the queues before the call under
 * test and reads the records after it.
 */
#pragma once
// Dialogs for tests: every box shown is recorded, and answers are taken from
// queues the test fills beforehand (an empty queue answers no / cancel).
#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

namespace tvr {

class ScriptedDialogs final : public Dialogs {
  public:
    // One recorded box: its title, its body text and its icon. Questions always carry the Question
    // icon.
    struct Shown {
        QString title;
        QString text;
        MessageIcon icon = MessageIcon::None;
    };

    void ShowMessage(QWidget*, const QString& title, const QString& text, MessageIcon icon) override {
        messages.push_back({title, text, icon});
        // The hook runs after the message is recorded, so it can already find it in `messages`.
        if (whileMessageShows) whileMessageShows();
    }
    bool AskYesNo(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text, MessageIcon::Question});
        return Take(yesNoAnswers, false);
    }
    bool AskOkCancel(QWidget*, const QString& title, const QString& text) override {
        questions.push_back({title, text, MessageIcon::Question});
        return Take(okCancelAnswers, false);
    }
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& prompt,
                                   const QString& initialText) override {
        questions.push_back({title, prompt, MessageIcon::Question});
        // Both records are made before `inputBox` is consulted, so a box answered by the hook
        // still appears in `questions` and `textInitialTexts`.
        textInitialTexts.push_back(initialText);
        if (inputBox) return inputBox(parent, title, prompt, initialText);
        return Take(textAnswers, std::optional<QString>());
    }
    std::optional<std::filesystem::path> ChooseFileToOpen(QWidget*,
                                                          const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        // ChooseFileToOpen, ChooseFileToSave and ChooseFolder all draw from this one `pathAnswers`
        // queue, so a test that scripts several of them must queue their answers in call order.
        return Take(pathAnswers, std::optional<std::filesystem::path>());
    }
    std::vector<std::filesystem::path> ChooseFilesToOpen(QWidget*,
                                                         const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return Take(pathListAnswers, std::vector<std::filesystem::path>());
    }
    std::optional<std::filesystem::path> ChooseFileToSave(QWidget*,
                                                          const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return Take(pathAnswers, std::optional<std::filesystem::path>());
    }
    std::optional<std::filesystem::path> ChooseFolder(QWidget*, const QString& title,
                                                      const std::filesystem::path& startFolder) override {
        // A folder choice is recorded as a file request built from the title and the start folder,
        // with the other two texts empty.
        fileRequests.push_back({title, QString(), startFolder, QString()});
        return Take(pathAnswers, std::optional<std::filesystem::path>());
    }

    // Runs while a message box is up, as the user sees the window then.
    std::function<void()> whileMessageShows;
    // When set, answers the input boxes instead of `textAnswers` (a test
    // shows the real box through it).
    std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initialText)>
        inputBox;

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<QString> textInitialTexts;  // what each input box offered
    std::vector<FileDialogRequest> fileRequests;

    std::deque<bool> yesNoAnswers;
    std::deque<bool> okCancelAnswers;
    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<std::filesystem::path>> pathAnswers;
    std::deque<std::vector<std::filesystem::path>> pathListAnswers;

  private:
    // Moves out and returns the front of `queue`, or returns `otherwise` when the queue is empty.
    // With yesNoAnswers {true, false}, the first AskYesNo answers true, the second false, and
    // every later one false.
    template <typename T>
    static T Take(std::deque<T>& queue, T otherwise) {
        if (!queue.empty()) {
            otherwise = std::move(queue.front());
            queue.pop_front();
        }
        return otherwise;
    }
};

}  // namespace tvr
