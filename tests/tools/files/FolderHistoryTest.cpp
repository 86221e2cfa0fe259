/*
 * Checks the folder history kept as wjjls.txt in the program folder: loading it as a list of
 * folder texts, and remembering a new search folder by appending to it. Each remembered folder is
 * written as CRLF followed by the folder, so the file starts with a line break and has none at the
 * end. Later tests pin that loading skips empty lines, that matching is whole-line and
 * case-sensitive, and that a file which cannot be read gives Failed and is left as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"
#include "tools/files/FolderHistory.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

TEST(FolderHistory, FileBytesAndEntries) {
    TempFolder program;
    const auto file = program / "wjjls.txt";
    EXPECT_TRUE(LoadFolderHistory(program.path()).empty());  // missing file: nothing

    EXPECT_EQ(RememberSearchFolder(program.path(), "/data/a/"), RememberOutcome::Added);
    // The leading CRLF shows that each entry is written as a separator followed by the folder,
    // with nothing after it.
    EXPECT_EQ(ReadWholeFile(file), std::string("\r\n/data/a/"));
    EXPECT_EQ(LoadFolderHistory(program.path()), std::vector<Text>{"/data/a/"});

    // The same folder twice adds nothing; a folder differing in case is another line.
    EXPECT_EQ(RememberSearchFolder(program.path(), "/data/a/"), RememberOutcome::AlreadyKnown);
    // Matching is case-sensitive, so /DATA/a/ is a new line.
    EXPECT_EQ(RememberSearchFolder(program.path(), "/DATA/a/"), RememberOutcome::Added);
    EXPECT_EQ(RememberSearchFolder(program.path(), L("/数据/")), RememberOutcome::Added);
    EXPECT_EQ(ReadWholeFile(file), "\r\n/data/a/\r\n/DATA/a/\r\n" + L("/数据/"));
    EXPECT_EQ(LoadFolderHistory(program.path()), (std::vector<Text>{"/data/a/", "/DATA/a/", L("/数据/")}));
}

TEST(FolderHistory, ReadingSkipsEmptyLinesAndKeepsOrder) {
    TempFolder program;
    ASSERT_TRUE(WriteFileAtomically(program / "wjjls.txt", std::string("\r\n/b/\r\n\r\n/a/\r\n")));
    EXPECT_EQ(LoadFolderHistory(program.path()), (std::vector<Text>{"/b/", "/a/"}));
    // A line is matched whole: "/a" is not "/a/".
    EXPECT_EQ(RememberSearchFolder(program.path(), "/a"), RememberOutcome::Added);
    // Appending keeps the existing bytes as they are, trailing CRLF and empty line included, so
    // the new entry follows an extra CRLF.
    EXPECT_EQ(ReadWholeFile(program / "wjjls.txt"), std::string("\r\n/b/\r\n\r\n/a/\r\n\r\n/a"));
}

TEST(FolderHistory, UnreadableFileIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder program;
    const auto file = program / "wjjls.txt";
    // Mode 0000 makes the file unreadable for a non-root user, so remembering must fail rather
    // than write a history holding only the new folder.
    ASSERT_TRUE(WriteFileAtomically(file, std::string("\r\n/kept/"), 0000));
    EXPECT_TRUE(LoadFolderHistory(program.path()).empty());
    EXPECT_EQ(RememberSearchFolder(program.path(), "/new/"), RememberOutcome::Failed);
    // Read permission is given back so that the content can be checked.
    chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadWholeFile(file), std::string("\r\n/kept/"));
}

TEST(FolderHistory, WhatCannotBeReadIsNoHistoryAndIsKept) {
    for (testing_support::UnreadableKind kind : testing_support::UnreadableKinds()) {
        SCOPED_TRACE(testing_support::KindName(kind));
        TempFolder program;
        const auto file = program / "wjjls.txt";
        testing_support::PlaceUnreadable(file, kind, "\r\n/kept/");
        // The kind on disk is taken before the calls and compared after, so neither loading nor
        // remembering may replace or change what was placed.
        const auto before = testing_support::KindAt(file);
        EXPECT_TRUE(LoadFolderHistory(program.path()).empty());
        EXPECT_EQ(RememberSearchFolder(program.path(), "/new/"), RememberOutcome::Failed);
        EXPECT_EQ(testing_support::KindAt(file), before);
    }
}

}  // namespace
