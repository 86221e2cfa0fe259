#pragma once
// A secret store for tests: entries in memory, answered on the next turn of
// the event loop as the real store does; `available` false acts as a desktop
// without a store.
#include <QTimer>
#include <map>
#include <vector>

#include "platform/SecretStore.h"

namespace tvr {

class ScriptedSecretStore final : public SecretStore {
  public:
    void Read(const QString& key, const QObject& context, ReadDone done) override {
        SecretRead read;
        if (!available) {
            read.status = SecretReadStatus::Unavailable;
        } else if (auto it = entries.find(key); it != entries.end()) {
            read.status = SecretReadStatus::Found;
            read.value = it->second;
        }
        QTimer::singleShot(0, &context, [read, done = std::move(done)] { done(read); });
    }
    void Write(const QString& key, const QString& value, const QObject& context, WriteDone done) override {
        writes.push_back({key, value});
        if (available) {
            if (value.isEmpty())
                entries.erase(key);
            else
                entries[key] = value;
        }
        QTimer::singleShot(0, &context, [stored = available, done = std::move(done)] {
            if (done) done(stored);
        });
    }

    struct Written {
        QString key;
        QString value;
    };

    bool available = true;
    std::map<QString, QString> entries;
    std::vector<Written> writes;
};

}  // namespace tvr
