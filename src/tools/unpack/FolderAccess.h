#pragma once
// Whether an open folder is the user's alone: one that belongs to someone
// else, or that others may write in, is no place to unpack into, as whoever
// can write there can move what the unpacker made and put links in its place.
namespace tvr {

enum class FolderAccess {
    Private,         // ours, and only we may write in it
    OtherOwner,      // it belongs to another user
    OthersMayWrite,  // writable by others (through its mode or an access list)
};

// Group write counts as the user's own only for the user's private group
// (named as the user, the user's primary group, no other members) on a
// folder without an access list.
FolderAccess CheckFolderAccess(int folder);

}  // namespace tvr
