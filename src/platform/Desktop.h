#pragma once
// Hands an address to the default browser or a folder or file to the file
// manager. Only absolute http and https addresses with a host are opened;
// anything else (empty, relative, other schemes) opens nothing.
#include <QString>
#include <filesystem>

namespace tvr {

class Desktop {
  public:
    virtual ~Desktop() = default;

    // True when the address was handed over.
    virtual bool OpenWebAddress(const QString& address) = 0;
    virtual bool OpenPath(const std::filesystem::path& path) = 0;
};

// Whether `address` is an absolute http or https address with a host.
bool IsOpenableWebAddress(const QString& address);

// The real desktop, through QDesktopServices.
class SystemDesktop final : public Desktop {
  public:
    bool OpenWebAddress(const QString& address) override;
    bool OpenPath(const std::filesystem::path& path) override;
};

}  // namespace tvr
