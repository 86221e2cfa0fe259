#pragma once
// The keys of the settings file and their defaults, one table for every reader.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>

#include "services/IniFile.h"

namespace tvr {

enum class SettingKey {
    WebAddress,     // 配置/网址
    ReplyEncoding,  // 配置/编码类型
    Expression,     // 配置/表达式
    PostAddress,    // 配置/post地址
    PostHeaders,    // 配置/post协议
    PostBody,       // 配置/post提交数据
    Cookies,        // 配置/cookies
    Snippet1,       // 表达式/1 .. 4
    Snippet2,
    Snippet3,
    Snippet4,
};

inline constexpr const char* kSettingsFileName = "配置.ini";

struct SettingDefinition {
    SettingKey id;
    const char* section;       // UTF-8
    const char* key;           // UTF-8
    const char* defaultValue;  // UTF-8
};

const SettingDefinition& DefinitionOf(SettingKey key);

// The settings file as it was at one moment, read in one go; every key reads
// through the table above.
class SettingsSnapshot {
  public:
    SettingsSnapshot() = default;
    explicit SettingsSnapshot(Text content, bool unreadable = false)
        : content_(std::move(content)), unreadable_(unreadable) {}

    Text Read(SettingKey key) const;
    // The file was there but could not be read: every key reads its default.
    bool unreadable() const { return unreadable_; }

  private:
    Text content_;
    bool unreadable_ = false;
};

// What became of one write of the settings file.
struct SettingsWrite {
    IniWriteOutcome outcome = IniWriteOutcome::Written;
    std::error_code error;  // the system's reason of a Failed write

    explicit operator bool() const { return outcome == IniWriteOutcome::Written; }
};

// Why a write did not happen, in Chinese (local text); empty when it did.
Text SettingsWriteFailureReason(const SettingsWrite& write);

// Reads and writes the settings file through the table above. Nothing fails
// unheard: a file that is there but cannot be read is never written over,
// and the user is told once per run; a write that fails (a read-only folder,
// a full disk) is told once, and again only after a write has succeeded in
// between. Copies of one AppSettings share both notices.
class AppSettings {
  public:
    explicit AppSettings(IniFile file);

    Text Read(SettingKey key) const;
    // The whole file in one read (an empty snapshot when it is missing).
    SettingsSnapshot Snapshot() const;
    bool Write(SettingKey key, std::string_view value) const;
    // The four snippet expressions, always written together, at the user's
    // word: the caller tells the outcome, so no notice is given.
    SettingsWrite WriteSnippets(const std::array<Text, 4>& snippets) const;

    // Set before any other thread uses the settings; may be called from any thread.
    void SetUnreadableNotice(std::function<void()> notice) const;
    void SetWriteFailureNotice(std::function<void(std::error_code)> notice) const;
    // Gives the notice unless it has been given in this run.
    void TellUnreadable() const;

    const IniFile& file() const { return file_; }

  private:
    struct Notices {
        std::once_flag unreadableGiven;
        std::function<void()> unreadable;
        std::atomic<bool> failureTold = false;
        std::function<void(std::error_code)> failure;
    };
    bool Written(IniWriteOutcome outcome, std::error_code error) const;

    IniFile file_;
    std::shared_ptr<Notices> notices_ = std::make_shared<Notices>();
};

}  // namespace tvr
