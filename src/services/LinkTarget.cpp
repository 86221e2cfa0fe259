/*
 * Walks the chain one link at a time with lstat and readlink, counting each hop, and stops at the
 * first path that is not a link or does not exist.
 */
#include "services/LinkTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tvr {

std::filesystem::path FinalLinkTarget(const std::filesystem::path& file, std::error_code& error) {
    constexpr int kMaxLinks = 40;  // as the kernel's own limit for one lookup
    error.clear();
    std::filesystem::path current = file;
    for (int links = 0;; ++links) {
        struct stat facts {};
        if (lstat(current.c_str(), &facts) != 0) {
            // A missing path ends the walk as a result, even when it is a link's target partway
            // along the chain.
            if (errno == ENOENT) return current;  // made by the write
            error.assign(errno, std::system_category());
            return {};
        }
        if (!S_ISLNK(facts.st_mode)) return current;
        if (links == kMaxLinks) {
            error.assign(ELOOP, std::system_category());
            return {};
        }
        // The size the link tells may be zero (under /proc) or stale.
        std::string target(static_cast<std::size_t>(facts.st_size > 0 ? facts.st_size : 255) + 1, '\0');
        ssize_t length = 0;
        // readlink adds no terminator and does not report a cut. A result that fills the whole
        // buffer may be cut off, so the buffer doubles and the read repeats until the result comes
        // back shorter.
        while ((length = readlink(current.c_str(), target.data(), target.size())) >= 0 &&
               static_cast<std::size_t>(length) == target.size())
            target.resize(target.size() * 2);
        if (length < 0) {
            error.assign(errno, std::system_category());
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        // A relative target is joined to its link's own folder, not to the working folder.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

}  // namespace tvr
