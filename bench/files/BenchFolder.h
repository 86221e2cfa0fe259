/*
 * Building happens through TheBenchFolder: its function-local static makes the folder on the first
 * call and removes it at program exit, so every benchmark in one program shares the same 100 000
 * files.
 */
#pragma once
// A temporary folder of 100 000 empty files, made once per benchmark program
// and removed at its end: names with four types in turn, some Chinese.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

constexpr int kFolderEntries = 100000;

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        static const char* const kTypes[] = {"txt", "log", "png", "jpg"};
        char name[64];
        for (int i = 0; i < kFolderEntries; ++i) {
            // The prefix follows i % 5 and the type follows i % 4, so i = 20 gives
            // "资源文件-000020.txt" and i = 7 gives "entry-000007.jpg". The six-digit index keeps
            // every name distinct and well under the 64 bytes of the buffer.
            std::snprintf(name, sizeof name, "%s-%06d.%s", i % 5 == 0 ? "资源文件" : "entry", i,
                          kTypes[i % 4]);
            // O_EXCL makes any clash with an existing name abort, so the folder never holds a file
            // made elsewhere. Each file is closed at once and stays empty.
            const int fd = open((path_ / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) std::abort();
            close(fd);
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline const BenchFolder& TheBenchFolder() {
    static const BenchFolder folder;
    return folder;
}

}  // namespace bench
