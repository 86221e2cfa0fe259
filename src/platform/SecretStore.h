#pragma once
// Values that may carry credentials (cookies, header lines with tokens) are
// kept in the system secret store between runs, never in a settings file.
// Reads and writes finish later, on the UI thread. Where no store can be
// reached nothing is kept, and a read says so.
#include <QObject>
#include <QString>
#include <functional>

namespace tvr {

enum class SecretReadStatus { Found, NotFound, Unavailable };

struct SecretRead {
    SecretReadStatus status = SecretReadStatus::NotFound;
    QString value;  // Found only
};

class SecretStore {
  public:
    using ReadDone = std::function<void(const SecretRead& read)>;
    using WriteDone = std::function<void(bool stored)>;

    virtual ~SecretStore() = default;

    // `done` runs on the UI thread, and only while `context` exists.
    virtual void Read(const QString& key, const QObject& context, ReadDone done) = 0;
    // An empty value removes the entry. `done` may be empty.
    virtual void Write(const QString& key, const QString& value, const QObject& context, WriteDone done) = 0;
};

}  // namespace tvr
