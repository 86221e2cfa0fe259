#pragma once
// The text of a large plain-text box: one string with "\n" line ends and the
// index of where each line starts, so that a line is found by a binary search
// and never by walking the text. Edits replace one range at a time and are
// recorded for undo and redo; runs of typed characters make one record.
#include <QString>
#include <QStringView>
#include <cstddef>
#include <deque>
#include <stop_token>
#include <vector>

#include "widgets/HugePageAllocator.h"

namespace tvr {

class LargeTextBuffer {
  public:
    // What an undo or redo changed: the text now at [position, position + length)
    // took the place of `removed` characters.
    struct Change {
        qsizetype position = 0;
        qsizetype length = 0;
        qsizetype removed = 0;
    };

    LargeTextBuffer();

    // Replaces the whole text (CR LF and a lone CR become "\n") and forgets
    // the edit history.
    void SetText(QString text);
    // The same on a worker for a text of megabytes: the line index is made
    // in slices, the stop looked at between them. False, and the buffer
    // empty, when stopped.
    bool SetText(QString text, std::stop_token stop);
    const QString& Text() const { return text_; }
    qsizetype Size() const { return text_.size(); }

    qsizetype LineCount() const { return static_cast<qsizetype>(lineStarts_.size()); }
    qsizetype LineStart(qsizetype line) const { return lineStarts_[static_cast<std::size_t>(line)]; }
    // Where the line's text ends, before its "\n".
    qsizetype LineEnd(qsizetype line) const;
    QStringView LineText(qsizetype line) const;
    // The line that holds `position` (0 to Size()).
    qsizetype LineOf(qsizetype position) const;
    // Where the character before `position` starts, and where the one at it
    // ends: a surrogate pair is one character.
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype NextCharacter(qsizetype position) const;
    // Past the non-word characters and then the word next to `position`,
    // forward or back.
    qsizetype WordBoundary(qsizetype position, bool forward) const;
    // Letters, digits and '_' make words.
    static bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QChar(u'_'); }
    // The line with the most characters, found when the text was set.
    qsizetype LongestLineAtSet() const { return longestLine_; }

    // Replaces [from, to) with `text` (line ends made "\n") and returns where
    // the inserted text ends. `typing` lets a one-character insertion join the
    // record of the one before it.
    qsizetype Replace(qsizetype from, qsizetype to, QStringView text, bool typing = false);
    // The same; a text that replaces the whole text is shared, not copied.
    qsizetype Replace(qsizetype from, qsizetype to, const QString& text, bool typing = false);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    Change Undo();
    Change Redo();
    // The history keeps at most this many characters of removed and inserted
    // text; the oldest records go first.
    static constexpr qsizetype kHistoryCharacters = qsizetype{32} << 20;

    // Where each line starts; an index of millions of lines sits in huge pages.
    using LineStarts = std::vector<qsizetype, HugePageAllocator<qsizetype>>;

  private:
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        bool typing = false;
    };

    qsizetype ReplaceRaw(qsizetype from, qsizetype to, const QString& text);
    void Record(std::deque<Edit>& stack, Edit edit);
    Change Apply(std::deque<Edit>& from, std::deque<Edit>& to, bool forward);

    QString text_;
    LineStarts lineStarts_;
    qsizetype longestLine_ = 0;
    std::deque<Edit> undo_;
    std::deque<Edit> redo_;
    qsizetype historyCharacters_ = 0;
};

// "\r\n" and a lone "\r" made "\n".
QString WithLineFeeds(QString text);

}  // namespace tvr
