/*
 * Judges an open folder from its fstat facts. A folder owned by anyone but the effective user is
 * refused, and so is one with the write bit for others. Group write passes only on a folder with
 * no POSIX access list whose group is the user's private one. That group check reads the user's
 * passwd entry and the group's entry with the reentrant calls.
 */
#include "tools/unpack/FolderAccess.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace tvr {
namespace {

// Room for one passwd or group entry; grown while the system asks for more.
constexpr std::size_t kFirstEntryBuffer = 4096;
constexpr std::size_t kMostEntryBuffer = std::size_t{1} << 20;

bool IsUsersPrivateGroup(gid_t group) {
    std::vector<char> userBuffer(kFirstEntryBuffer);
    passwd user{};
    passwd* foundUser = nullptr;
    // On ERANGE the buffer doubles from 4 KiB and stops at 1 MiB; any other failure or a missing
    // entry leaves the result null and answers false.
    while (getpwuid_r(geteuid(), &user, userBuffer.data(), userBuffer.size(), &foundUser) == ERANGE &&
           userBuffer.size() < kMostEntryBuffer)
        userBuffer.resize(userBuffer.size() * 2);
    if (foundUser == nullptr || user.pw_gid != group) return false;

    std::vector<char> groupBuffer(kFirstEntryBuffer);
    struct group entry {};
    struct group* foundGroup = nullptr;
    while (getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) == ERANGE &&
           groupBuffer.size() < kMostEntryBuffer)
        groupBuffer.resize(groupBuffer.size() * 2);
    if (foundGroup == nullptr || std::strcmp(entry.gr_name, user.pw_name) != 0) return false;
    // Any member other than the user makes the group shared.
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member)
        if (std::strcmp(*member, user.pw_name) != 0) return false;
    return true;
}

bool HasAccessList(int folder) { return fgetxattr(folder, "system.posix_acl_access", nullptr, 0) >= 0; }

}  // namespace

FolderAccess CheckFolderAccess(int folder) {
    struct stat facts {};
    // (A folder whose facts cannot be read is refused as well.)
    if (fstat(folder, &facts) != 0 || facts.st_uid != geteuid()) return FolderAccess::OtherOwner;
    if ((facts.st_mode & S_IWOTH) != 0) return FolderAccess::OthersMayWrite;
    if ((facts.st_mode & S_IWGRP) != 0 && (HasAccessList(folder) || !IsUsersPrivateGroup(facts.st_gid)))
        return FolderAccess::OthersMayWrite;
    return FolderAccess::Private;
}

}  // namespace tvr
