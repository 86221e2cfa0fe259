/*
 * Reads, writes and deletes secrets through QtKeychain jobs under one service name, reporting each
 * result through a callback. Every call starts an asynchronous job whose finished signal is
 * connected with `context` as receiver. The callback therefore runs in context's thread and is
 * dropped if context is destroyed first.
 */
#include "platform/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

namespace tvr {
namespace {

// Jobs delete themselves once they have reported.
template <typename Job>
Job* NewJob(const QString& service, const QString& key) {
    auto* job = new Job(service);
    // Auto-delete frees the job after finished has been emitted, so `job` is used only inside the
    // connected slot.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

void KeychainSecretStore::Read(const QString& key, const QObject& context, ReadDone done) {
    auto* job = NewJob<QKeychain::ReadPasswordJob>(service_, key);
    QObject::connect(job, &QKeychain::Job::finished, &context, [job, done = std::move(done)] {
        SecretRead read;
        // Any error other than a missing entry is reported as Unavailable. The value is set only
        // when the entry was found.
        switch (job->error()) {
            case QKeychain::NoError:
                read.status = SecretReadStatus::Found;
                read.value = job->textData();
                break;
            case QKeychain::EntryNotFound:
                read.status = SecretReadStatus::NotFound;
                break;
            default:
                read.status = SecretReadStatus::Unavailable;
                break;
        }
        done(read);
    });
    job->start();
}

void KeychainSecretStore::Write(const QString& key, const QString& value, const QObject& context,
                                WriteDone done) {
    QKeychain::Job* job = nullptr;
    // An empty value deletes the entry instead of storing an empty secret.
    if (value.isEmpty()) {
        job = NewJob<QKeychain::DeletePasswordJob>(service_, key);
    } else {
        auto* write = NewJob<QKeychain::WritePasswordJob>(service_, key);
        write->setTextData(value);
        job = write;
    }
    const bool removing = value.isEmpty();
    QObject::connect(job, &QKeychain::Job::finished, &context, [job, removing, done = std::move(done)] {
        // Removing an entry that is not there leaves the store as asked.
        const bool stored =
            job->error() == QKeychain::NoError || (removing && job->error() == QKeychain::EntryNotFound);
        // A write's callback is optional and may be empty.
        if (done) done(stored);
    });
    job->start();
}

}  // namespace tvr
