/*
 * Keeps a named JSON object in memory and saves it as one file in the data folder. The constructor
 * checks the name and loads the file; content that cannot be used is renamed aside so that a later
 * save does not destroy it. If that rename fails, keepUnreadableFile_ makes each flush() refuse.
 * flush() writes a temporary file, syncs it, renames it over the real one and syncs the folder, so
 * an interrupted save leaves the old file in place.
 */
#include "platform/store/LocalStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log/Log.hpp"

namespace platform {
namespace {

std::string errnoText(int error) {
  return std::strerror(error);
}

// Reads a whole regular file; on failure returns false with the reason.
bool readFile(const std::filesystem::path& path, std::string& content, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = errnoText(errno);
    return false;
  }
  struct stat info {};
  // The check is made on the open descriptor, so it concerns the very file that is then read, even
  // if the path changes meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // The reason is taken before close(), which may change errno.
      reason = errnoText(errno);
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool writeAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    // write() may take only part of the data: if it takes 4 of 10 bytes, the next round sends the
    // other 6 from offset 4. A call interrupted by a signal is repeated.
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Renames without replacing an existing file; false with errno EEXIST when `to` exists.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: check first (the data folder is ours alone).
  std::error_code ec;
  // A check that itself fails counts as "exists", so nothing is overwritten on doubt; the caller
  // then tries the next name.
  if (std::filesystem::exists(to, ec) || ec) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Creates `path` as a new file of our own: never opened through a link planted there, never an
// existing file reused. Whatever an interrupted save or someone else left at the name is removed
// first (a link itself, not what it points to); a folder there cannot be, and the save fails.
int createFresh(const std::filesystem::path& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0600);
  if (fd < 0 && errno == EEXIST) {
    // ENOENT means the file vanished between the two calls, which is just as good. The second open
    // is the last try.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    fd = ::open(path.c_str(), kFlags, 0600);
  }
  return fd;
}

}  // namespace

// The name becomes part of a file name, so dots and slashes are refused; "../x" cannot lead out of
// the data folder.
bool LocalStore::isValidName(std::string_view name) {
  if (name.empty() || name.size() > 100) return false;
  for (const char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

LocalStore::LocalStore(std::string name, std::filesystem::path dataDir)
    : name_(std::move(name)), dir_(std::move(dataDir)) {
  if (!isValidName(name_)) {
    throw StoreError("store name '" + name_ + "' is not allowed: use 1 to 100 letters, digits, '_' and '-'");
  }
  file_ = dir_ / (name_ + ".json");
  load();
}

void LocalStore::load() {
  std::error_code ec;
  // The link itself is looked at, not its target. A link to nothing is thus no new store: reading
  // it fails and the link is moved aside. Other status errors also go on to readFile(), which
  // supplies the reason.
  const auto status = std::filesystem::symlink_status(file_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;  // a new store

  std::string content;
  std::string reason;
  if (!readFile(file_, content, reason)) {
    moveAside("it cannot be read (" + reason + ")");
    return;
  }
  JsonResult parsed = Value::parseJson(content);
  if (!parsed.ok()) {
    moveAside("it is not valid JSON (" + parsed.error + ")");
  } else if (!parsed.value->isObject()) {
    moveAside("it holds " + std::string(Value::typeName(parsed.value->type())) + ", not an object");
  } else {
    data_ = std::move(*parsed.value);
  }
}

void LocalStore::moveAside(const std::string& reason) {
  const std::string prefix = "store '" + name_ + "': " + file_.string() + " is unusable: " + reason;
  // Earlier rescued files are kept: for "scores.json" the first free name among
  // "scores.json.unreadable-1", "-2" and so on is used. Only a taken name moves on to the next
  // number; other errors would repeat, so they end the search.
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path aside = file_;
    aside += ".unreadable-" + std::to_string(n);
    if (renameNoReplace(file_, aside)) {
      log::warn(prefix + "; moved it to " + aside.string() + " and started with an empty store");
      return;
    }
    if (errno != EEXIST) {
      keepUnreadableFile_ = true;
      log::error(prefix + "; could not move it aside (" + errnoText(errno) +
                 "), so the store starts empty and will not be saved over it");
      return;
    }
  }
  keepUnreadableFile_ = true;
  log::error(prefix +
             "; no free name to move it to, so the store starts empty and will not be saved over it");
}

bool LocalStore::flush() {
  const auto fail = [this](const std::string& what, int error) {
    log::error("store '" + name_ + "': could not save " + file_.string() + ": " + what +
               (error != 0 ? " (" + errnoText(error) + ")" : ""));
    return false;
  };
  if (keepUnreadableFile_) return fail("the unreadable file there was kept", 0);

  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return fail("cannot create the folder " + dir_.string(), ec.value());

  // The temporary file lies in the same folder, and so on the same file system, which rename()
  // needs to replace the old file in one step.
  std::filesystem::path temp = file_;
  temp += ".tmp";
  const std::string content = data_.toJson(true) + "\n";
  const int fd = createFresh(temp);
  if (fd < 0) return fail("cannot create " + temp.string(), errno);
  // The data is synced before the rename; otherwise a crash could leave the real name on a file
  // whose content never reached the disk.
  if (!writeAll(fd, content) || ::fsync(fd) != 0) {
    // The error is saved first, because close() and unlink() may overwrite errno.
    const int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail("cannot write " + temp.string(), error);
  }
  // Some file systems report a failed write only at close, so this result decides too whether the
  // old file may be replaced.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("cannot write " + temp.string(), error);
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return fail("cannot rename " + temp.string(), error);
  }
  // Make the rename itself durable.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new content is already under the real name; false means that it may not
  // survive a power loss.
  if (dirFd < 0) return fail("cannot sync the folder", errno);
  const bool synced = ::fsync(dirFd) == 0;
  const int error = errno;
  ::close(dirFd);
  if (!synced) return fail("cannot sync the folder", error);
  return true;
}

}  // namespace platform
