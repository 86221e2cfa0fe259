// The secret store for real. KeychainSecretStore tests run inside
// scripts/with-test-keyring, which gives them a D-Bus session with an
// unlocked gnome-keyring of their own; KeychainWithoutStore tests run with a
// session bus address that leads nowhere.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <optional>

#include "platform/KeychainSecretStore.h"

namespace tvr {
namespace {

const QString kService = QStringLiteral("tavrin-test");

std::optional<SecretRead> ReadNow(SecretStore& store, const QString& key) {
    QObject context;
    std::optional<SecretRead> result;
    store.Read(key, context, [&result](const SecretRead& read) { result = read; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 30000)) return std::nullopt;
    return result;
}

std::optional<bool> WriteNow(SecretStore& store, const QString& key, const QString& value) {
    QObject context;
    std::optional<bool> result;
    store.Write(key, value, context, [&result](bool stored) { result = stored; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 30000)) return std::nullopt;
    return result;
}

// What the store itself holds, asked through its command-line client.
QString LookUp(const QString& key) {
    QProcess lookup;
    lookup.start(QStringLiteral("secret-tool"),
                 {QStringLiteral("lookup"), QStringLiteral("server"), kService, QStringLiteral("user"), key});
    lookup.waitForFinished(10000);
    return QString::fromUtf8(lookup.readAllStandardOutput());
}

TEST(KeychainSecretStore, KeepsReplacesAndRemovesEntries) {
    KeychainSecretStore store(kService);
    const QString key = QStringLiteral("post协议");
    EXPECT_EQ(ReadNow(store, key)->status, SecretReadStatus::NotFound);

    const QString headers = QStringLiteral("X-One: 1\nAuthorization: Bearer 秘密");
    ASSERT_EQ(WriteNow(store, key, headers), true);
    std::optional<SecretRead> read = ReadNow(store, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, SecretReadStatus::Found);
    EXPECT_EQ(read->value, headers);
    EXPECT_EQ(LookUp(key), headers);

    ASSERT_EQ(WriteNow(store, key, QStringLiteral("X-Two: 2")), true);
    EXPECT_EQ(ReadNow(store, key)->value, QStringLiteral("X-Two: 2"));

    // An empty value removes the entry; removing it again is no failure.
    ASSERT_EQ(WriteNow(store, key, QString()), true);
    EXPECT_EQ(ReadNow(store, key)->status, SecretReadStatus::NotFound);
    EXPECT_EQ(WriteNow(store, key, QString()), true);
}

TEST(KeychainSecretStore, EntriesOfOneServiceAreApartFromAnother) {
    KeychainSecretStore store(kService);
    KeychainSecretStore other(QStringLiteral("tavrin-other"));
    ASSERT_EQ(WriteNow(store, QStringLiteral("cookies"), QStringLiteral("sid=1")), true);
    EXPECT_EQ(ReadNow(other, QStringLiteral("cookies"))->status, SecretReadStatus::NotFound);
    EXPECT_EQ(ReadNow(store, QStringLiteral("cookies"))->value, QStringLiteral("sid=1"));
}

TEST(KeychainSecretStore, ReportsNothingToAContextThatHasGone) {
    KeychainSecretStore store(kService);
    bool called = false;
    {
        QObject context;
        store.Read(QStringLiteral("cookies"), context, [&called](const SecretRead&) { called = true; });
    }
    // A later read on the same store finishes after the first one.
    ASSERT_TRUE(ReadNow(store, QStringLiteral("cookies")));
    EXPECT_FALSE(called);
}

TEST(KeychainWithoutStore, ReadsSayUnavailableAndNothingIsKept) {
    KeychainSecretStore store(kService);
    EXPECT_EQ(ReadNow(store, QStringLiteral("cookies"))->status, SecretReadStatus::Unavailable);
    EXPECT_EQ(WriteNow(store, QStringLiteral("cookies"), QStringLiteral("sid=1")), false);
    EXPECT_EQ(ReadNow(store, QStringLiteral("cookies"))->status, SecretReadStatus::Unavailable);
}

}  // namespace
}  // namespace tvr
