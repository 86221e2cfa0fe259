/*
 * Checks zipping a file or folder into an archive and extracting one back, using libzip directly
 * to build archives with chosen names, modes and sizes. Tree snapshots a folder so that a whole
 * result can be compared at once. The round trip, naming and result-code tests run both operations
 * on fresh temporary folders. The hostile test builds one crafted archive per case, snapshots the
 * temporary root and extracts. It then requires Failure, with nothing changed except new entries
 * inside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "tools/files/ZipCompress.h"
#include "tools/files/ZipExtract.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Every entry under `root` by relative path: file content, "<dir>" or "<link>".
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    // A missing root gives an empty map, so a folder that was never made compares equal to an
    // empty expectation.
    if (!fs::exists(root)) return tree;
    // The iterator does not descend into linked folders, and is_symlink is checked first so that a
    // link to a folder is recorded as a link, not a folder.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        if (it->is_symlink())
            tree[relative] = "<link>";
        else if (it->is_directory())
            tree[relative] = "<dir>";
        else
            tree[relative] = ReadWholeFile(it->path()).value_or("<unreadable>");
    }
    return tree;
}

struct Entry {
    std::string name;  // raw bytes as stored
    std::string content;
    zip_flags_t nameEncoding = ZIP_FL_ENC_GUESS;
    // A nonzero mode goes into the high 16 bits of the external attributes, marked as coming from
    // a Unix host, which is the layout Unix zip tools read; zero leaves the default attributes.
    mode_t unixMode = 0;  // stored in the external attributes when set
};

// Writes an archive with libzip, names stored as given.
void WriteArchive(const fs::path& file, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        // libzip neither copies nor frees the buffer and reads its data only when the archive is
        // closed, so the entries must stay alive until zip_close.
        zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, e.nameEncoding);
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_GE(index, 0) << e.name;
        if (e.unixMode != 0)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.unixMode) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Sets the stated uncompressed size of the first entry in both its headers.
void UnderstateFirstEntrySize(const fs::path& file, std::uint32_t size) {
    std::string bytes = ReadWholeFile(file).value();
    auto put = [&bytes, size](std::size_t at) {
        // Writes size little-endian over four bytes, as ZIP header fields are stored.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // In the ZIP layout the uncompressed size sits 22 bytes after the first local header signature
    // and 24 after the first central directory signature. Both are changed so that neither header
    // gives the true size.
    put(bytes.find("PK\3\4") + 22);
    put(bytes.find("PK\1\2") + 24);
    ASSERT_TRUE(WriteFileAtomically(file, bytes));
}

TEST(Zip, FolderRoundTripLeavesLinksOut) {
    TempFolder root;
    const fs::path source = root / "src";
    fs::create_directories(source / "deep" / "empty");
    Write(source / "a.txt", "alpha");
    Write(source / "deep" / "中文.txt", std::string("\0\1\2binary", 9));
    fs::create_symlink("/etc/passwd", source / "passwd-link");
    fs::create_directory(root / "out");

    // Each progress value is recorded, but only a last value of 100 is required.
    std::vector<int> percents;
    const CompressOutcome packed =
        CompressToZip(source, root / "out", "src", {}, [&](int p) { percents.push_back(p); }, {});
    ASSERT_EQ(packed.result, ZipResult::Success);
    EXPECT_EQ(packed.archive, root / "out" / "src.zip");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);

    fs::create_directory(root / "unpacked");
    // Extraction puts the packed folder under its own name, so the content is compared under
    // unpacked/src.
    ASSERT_EQ(ExtractZip(packed.archive, root / "unpacked", {}, {}).result, ZipResult::Success);
    auto expected = Tree(source);
    // The link to /etc/passwd must not be packed, so it is dropped from what is expected.
    expected.erase("passwd-link");
    std::map<std::string, std::string> got;
    for (auto& [name, content] : Tree(root / "unpacked" / "src")) got[name] = content;
    EXPECT_EQ(got, expected);
    // Only the archive itself was left in the output folder.
    EXPECT_EQ(Tree(root / "out").size(), 1u);
}

TEST(Zip, NeverReplacesAnArchiveAndSkipsItsOwnFolder) {
    TempFolder root;
    const fs::path out = root / "data" / "out";
    fs::create_directories(out);
    Write(out / "old.txt", "earlier output");
    Write(out / "data.zip", "someone's archive");
    Write(root / "data" / "keep.txt", "k");

    // out is both where the archive goes and the folder to skip. Because data.zip already exists,
    // the new archive takes the name with (2).
    const CompressOutcome packed = CompressToZip(root / "data", out, "data", out, {}, {});
    ASSERT_EQ(packed.result, ZipResult::Success);
    EXPECT_EQ(packed.archive, out / "data (2).zip");
    EXPECT_EQ(ReadWholeFile(out / "data.zip"), std::string("someone's archive"));

    fs::create_directory(root / "check");
    ASSERT_EQ(ExtractZip(packed.archive, root / "check", {}, {}).result, ZipResult::Success);
    const std::map<std::string, std::string> expected = {
        {"data", "<dir>"}, {"data/keep.txt", "k"}, {"data/out", "<dir>"}};
    EXPECT_EQ(Tree(root / "check"), expected);
}

TEST(Zip, ResultCodesForMissingLinkAndJunk) {
    TempFolder root;
    fs::create_symlink("/etc/passwd", root / "link");
    Write(root / "junk.zip", "not an archive");
    // A missing source and a missing or linked archive are bad arguments, while a linked source,
    // junk bytes and a stop already requested are failures.
    EXPECT_EQ(CompressToZip(root / "missing", root.path(), "m", {}, {}, {}).result, ZipResult::BadArgument);
    EXPECT_EQ(CompressToZip(root / "link", root.path(), "l", {}, {}, {}).result, ZipResult::Failure);
    EXPECT_EQ(ExtractZip(root / "missing.zip", root.path(), {}, {}).result, ZipResult::BadArgument);
    EXPECT_EQ(ExtractZip(root / "link", root.path(), {}, {}).result, ZipResult::BadArgument);
    EXPECT_EQ(ExtractZip(root / "junk.zip", root.path(), {}, {}).result, ZipResult::Failure);
    std::stop_source stopped;
    stopped.request_stop();
    Write(root / "f.txt", "f");
    EXPECT_EQ(CompressToZip(root / "f.txt", root.path(), "f", {}, {}, stopped.get_token()).result,
              ZipResult::Failure);
    // A stopped compression leaves no archive behind.
    EXPECT_FALSE(fs::exists(root / "f.zip"));
}

TEST(Zip, GbkNamesWithoutTheUtf8Flag) {
    TempFolder root;
    // The first name goes in as L gives it, with libzip left to guess its encoding, and the second
    // is flagged UTF-8; both must extract under the names expected.
    WriteArchive(root / "names.zip", {{L("中文.txt"), "gbk"}, {"文档.txt", "utf8", ZIP_FL_ENC_UTF_8}});
    fs::create_directory(root / "out");
    ASSERT_EQ(ExtractZip(root / "names.zip", root / "out", {}, {}).result, ZipResult::Success);
    const std::map<std::string, std::string> expected = {{"中文.txt", "gbk"}, {"文档.txt", "utf8"}};
    EXPECT_EQ(Tree(root / "out"), expected);
}

struct HostileCase {
    const char* label;
    std::vector<Entry> entries;
};

TEST(Zip, HostileArchivesWriteNothingOutsideTheTarget) {
    // Every case must end in Failure. They cover paths that leave the target by .., by a
    // backslash, by an absolute path or by a drive letter; link and device entries; writing
    // through a link already in the target; replacing keep.txt; a repeated name; and content
    // longer than its stated size.
    const std::vector<HostileCase> cases = {
        {"parent", {{"../evil.txt", "x"}}},
        {"parent deep", {{"a/../../evil.txt", "x"}}},
        {"backslash parent", {{"..\\evil.txt", "x"}}},
        {"absolute", {{"<root>/evil.txt", "x"}}},
        {"drive", {{"C:evil.txt", "x"}}},
        {"symlink entry", {{"evil-link", "<root>", ZIP_FL_ENC_GUESS, S_IFLNK | 0777}}},
        {"link then through it", {{"dir", "..", ZIP_FL_ENC_GUESS, S_IFLNK | 0777}, {"dir/evil.txt", "x"}}},
        {"device", {{"dev", "", ZIP_FL_ENC_GUESS, S_IFCHR | 0666}}},
        {"through existing link", {{"planted/evil.txt", "x"}}},
        {"existing file", {{"keep.txt", "overwritten"}}},
        {"duplicate", {{"twice.txt", "first"}, {"twice.txt", "second"}}},
        {"grows past its size", {{"big.txt", std::string(4096, 'A')}}},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder root;
        const fs::path target = root / "target";
        fs::create_directories(target);
        fs::create_directory(root / "outside");
        Write(target / "keep.txt", "mine");
        // planted points outside the target, so any write through it would show up under outside/
        // in the snapshot.
        fs::create_directory_symlink(root / "outside", target / "planted");
        std::vector<Entry> entries = c.entries;
        for (Entry& e : entries) {
            // <root> in a name or in a link target becomes the temporary root's path, which gives
            // absolute names and links that point out of the target.
            for (std::string* text : {&e.name, &e.content})
                if (const auto at = text->find("<root>"); at != std::string::npos)
                    text->replace(at, 6, root.path().string());
        }
        if (std::string(c.label) == "duplicate") {
            // libzip will not add a name twice: write one, then rename a second.
            entries[1].name = "twice.tx_";
        }
        WriteArchive(root / "a.zip", entries);
        if (std::string(c.label) == "duplicate") {
            std::string bytes = ReadWholeFile(root / "a.zip").value();
            // Index 8 is the underscore. Every occurrence is patched, in the local and central
            // headers alike, so both entries end up named twice.txt.
            for (std::size_t at; (at = bytes.find("twice.tx_")) != std::string::npos;) bytes[at + 8] = 't';
            ASSERT_TRUE(WriteFileAtomically(root / "a.zip", bytes));
        }
        // The first entry's headers claim 16 bytes while 4096 are stored.
        if (std::string(c.label) == "grows past its size") UnderstateFirstEntrySize(root / "a.zip", 16);

        const auto before = Tree(root.path());
        EXPECT_EQ(ExtractZip(root / "a.zip", target, {}, {}).result, ZipResult::Failure);
        auto after = Tree(root.path());
        // Only new entries inside the target may appear; nothing else changes.
        for (auto it = after.begin(); it != after.end();) {
            // New paths under target/ are dropped before comparing, except those under planted/,
            // since that leads outside. Everything else must match the snapshot taken before
            // extracting.
            if (!before.contains(it->first) && it->first.starts_with("target/") &&
                !it->first.starts_with("target/planted/"))
                it = after.erase(it);
            else
                ++it;
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(ReadWholeFile(target / "keep.txt"), std::string("mine"));
        // Content past its stated size must not leave a partial file behind.
        EXPECT_FALSE(fs::exists(target / "big.txt"));
        // A duplicate may leave the first copy, but never the second one written over it.
        if (fs::exists(target / "twice.txt")) {
            EXPECT_EQ(ReadWholeFile(target / "twice.txt"), std::string("first"));
        }
        // The only link allowed in the target is the one the test planted.
        for (const auto& [name, content] : Tree(target)) {
            if (name != "planted") {
                EXPECT_NE(content, "<link>") << name;
            }
        }
    }
}

}  // namespace
