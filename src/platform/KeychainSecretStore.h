#pragma once
// The secret store of the desktop (Secret Service through QtKeychain), one
// entry per key under the program's service name. Plain-text fallbacks of
// QtKeychain are off: without a reachable store nothing is kept.
#include "platform/SecretStore.h"

namespace tvr {

class KeychainSecretStore final : public SecretStore {
  public:
    explicit KeychainSecretStore(QString service);

    void Read(const QString& key, const QObject& context, ReadDone done) override;
    void Write(const QString& key, const QString& value, const QObject& context, WriteDone done) override;

  private:
    QString service_;
};

}  // namespace tvr
