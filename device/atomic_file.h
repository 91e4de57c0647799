#pragma once
// Replacing a whole file at once. The new contents go to a temporary file in the target's
// directory, are flushed to the disk and then renamed over the target, so a full disk, a
// crash or a power cut leaves either the old file or the new one, never part of one.
#include <string>
#include <string_view>

#include "device/regular_file.h"

namespace tarvik {

// The temporary file is named "." + the target's name + kTemporaryMark + six characters,
// a letter and a digit in turn ("a1B2c3"), and is locked while its save runs. A process
// killed half-way leaves it behind; every later save into that directory removes such
// files of the current user that have not changed for a minute and that no running save
// holds locked (the lock ends with its process). A name of another shape stays however
// alike it looks (".Referat.odt.tarvik-backup").
inline constexpr std::string_view kTemporaryMark = ".tarvik-";

// Replaces the file at `path` by `contents`; on failure the file stays as it was and no
// temporary file is left.
// - The replacement keeps the permission bits of the file it replaces; a new file gets
//   those of any newly created file (the umask applies). It is a new file: other hard
//   links keep the old contents, and its owner is the saver.
// - It keeps the group of the file it replaces (a class group with write access, say)
//   where the saver may give a file that group: as root or as a member of the group.
//   Where the saver may not (no member; root on a network share that maps root to
//   another user), the save still succeeds and the file gets the saver's own group, to
//   which the group's permission bits then apply.
// - Every descriptor is close-on-exec, so a command started meanwhile inherits none.
// - A symbolic link that the current user owns is followed: the file it points to is
//   replaced and the link stays. A link that another user owns is refused (ForeignLink):
//   a link planted in a shared directory neither sends the data elsewhere nor is silently
//   swapped for a plain file. Links in the directories along the path are followed as
//   usual.
// - A directory gives the system's EISDIR; a named pipe, device or socket is refused
//   (NotRegular) and stays.
// - A directory that may be written but not listed (a hand-in folder, mode 1733) takes
//   the file; the left-overs there stay, and the new name is not synced to the disk.
FileProblem ReplaceFile(const std::string& path, std::string_view contents);

// Makes a file size limit (`ulimit -f`, which some school images set) fail a write with
// EFBIG, told like a full disk, instead of ending the program with SIGXFSZ: that would
// lose an unsaved recording and leave the temporary file. Called once at program start,
// before anything is written.
void LetFileSizeLimitFailWrites();

}  // namespace tarvik
