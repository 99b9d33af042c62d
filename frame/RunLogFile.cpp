/*
 * Keeps at most one file open and reuses its descriptor while the path stays the same; another
 * path or a failed write closes it.
 */
#include "frame/RunLogFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace qz {

bool RunLogFile::Append(const std::string& path, std::string_view text) {
    if (fd_ >= 0 && path != path_) Close();
    if (fd_ < 0) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return false;
        // Stored only after a successful open, so path_ names the file behind fd_.
        path_ = path;
    }
    if (::write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size())) return true;
    Close();
    return false;
}

void RunLogFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace qz
