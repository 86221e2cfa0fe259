/*
 * Maps each SettingKey to its section, key and default through one table, and reads and writes the
 * settings file through IniFile, with names converted from UTF-8 to the local charset. Readers
 * either ask the file for one key or take one Snapshot and read keys from it. Every write except
 * WriteSnippets goes through Written, which turns the outcome into a bool and raises the shared
 * notices: the unreadable notice at most once per run, and the failure notice once until a
 * successful write resets it.
 */
#include "services/AppSettings.h"

#include <iterator>

#include "services/AtomicFile.h"
#include "services/FileWriteError.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

// Rows are indexed by the enum's value, so a new key needs a row at its matching position; the
// static_assert below rejects any other order at compile time.
constexpr SettingDefinition kDefinitions[] = {
    {SettingKey::WebAddress, "配置", "网址", ""},
    {SettingKey::ReplyEncoding, "配置", "编码类型", "UTF-8"},
    {SettingKey::Expression, "配置", "表达式", ""},
    {SettingKey::PostAddress, "配置", "post地址", ""},
    {SettingKey::PostHeaders, "配置", "post协议", ""},
    {SettingKey::PostBody, "配置", "post提交数据", ""},
    {SettingKey::Cookies, "配置", "cookies", ""},
    {SettingKey::Snippet1, "表达式", "1", ".*?"},
    {SettingKey::Snippet2, "表达式", "2", "(.*?)"},
    {SettingKey::Snippet3, "表达式", "3", "[\\s\\S]*?"},
    {SettingKey::Snippet4, "表达式", "4", "([\\s\\S]*?)"},
};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kDefinitions); ++i)
        if (static_cast<std::size_t>(kDefinitions[i].id) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "one row per key, in the order of SettingKey");

}  // namespace

const SettingDefinition& DefinitionOf(SettingKey key) { return kDefinitions[static_cast<int>(key)]; }

Text SettingsWriteFailureReason(const SettingsWrite& write) {
    switch (write.outcome) {
        case IniWriteOutcome::Written:
            break;
        case IniWriteOutcome::KeptUnreadable:
            return LOCAL_TEXT("配置文件无法读取");
        case IniWriteOutcome::Failed:
            return FileWriteErrorText(write.error);
    }
    return {};
}

Text SettingsSnapshot::Read(SettingKey key) const {
    const SettingDefinition& d = DefinitionOf(key);
    // A key that FindIniValue does not find in the content yields the table's default, which is
    // also what an empty snapshot gives for every key.
    if (auto value = FindIniValue(content_, Utf8ToLocal(d.section), Utf8ToLocal(d.key))) return *value;
    return Utf8ToLocal(d.defaultValue);
}

AppSettings::AppSettings(IniFile file) : file_(std::move(file)) {}

Text AppSettings::Read(SettingKey key) const {
    const SettingDefinition& d = DefinitionOf(key);
    return file_.Read(Utf8ToLocal(d.section), Utf8ToLocal(d.key), Utf8ToLocal(d.defaultValue));
}

SettingsSnapshot AppSettings::Snapshot() const {
    FileReading reading = ReadRegularFile(file_.path());
    // Only an Unreadable reading marks the snapshot; a missing file gives an empty snapshot that
    // counts as readable.
    return SettingsSnapshot(std::move(reading.content), reading.status == FileReadStatus::Unreadable);
}

bool AppSettings::Write(SettingKey key, std::string_view value) const {
    const SettingDefinition& d = DefinitionOf(key);
    std::error_code error;
    const IniWriteOutcome outcome =
        file_.WriteEntries(Utf8ToLocal(d.section), IniEntries{{Utf8ToLocal(d.key), Text(value)}}, &error);
    return Written(outcome, error);
}

SettingsWrite AppSettings::WriteSnippets(const std::array<Text, 4>& snippets) const {
    IniEntries entries;
    const SettingKey keys[] = {SettingKey::Snippet1, SettingKey::Snippet2, SettingKey::Snippet3,
                               SettingKey::Snippet4};
    for (std::size_t i = 0; i < 4; ++i)
        entries.emplace_back(Utf8ToLocal(DefinitionOf(keys[i]).key), snippets[i]);
    SettingsWrite written;
    written.outcome =
        file_.WriteEntries(Utf8ToLocal(DefinitionOf(SettingKey::Snippet1).section), entries, &written.error);
    // A later failure of another write is news again.
    if (written) notices_->failureTold = false;
    return written;
}

void AppSettings::SetUnreadableNotice(std::function<void()> notice) const {
    notices_->unreadable = std::move(notice);
}

void AppSettings::SetWriteFailureNotice(std::function<void(std::error_code)> notice) const {
    notices_->failure = std::move(notice);
}

void AppSettings::TellUnreadable() const {
    // call_once runs the notice at most once, even when several threads or copies of these
    // settings meet an unreadable file.
    std::call_once(notices_->unreadableGiven, [this] {
        if (notices_->unreadable) notices_->unreadable();
    });
}

bool AppSettings::Written(IniWriteOutcome outcome, std::error_code error) const {
    switch (outcome) {
        case IniWriteOutcome::Written:
            notices_->failureTold = false;
            return true;
        case IniWriteOutcome::KeptUnreadable:
            TellUnreadable();
            return false;
        case IniWriteOutcome::Failed:
            // exchange sets the flag and returns its old value, so only the first failure since
            // the last successful write calls the notice; e.g. a failure, another failure, a
            // success, then a failure give two notices.
            if (!notices_->failureTold.exchange(true) && notices_->failure) notices_->failure(error);
            return false;
    }
    return false;
}

}  // namespace tvr
