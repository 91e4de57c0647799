/*
 * Replaces the C library's open, ioctl, read, write and close for the whole test program;
 * dlsym(RTLD_NEXT) finds the library versions that every other call is passed on to. After
 * ResetShim, opening kShimDevice returns a descriptor of /dev/null, which is kept in shimFd. The
 * ioctl, read and write calls on that descriptor are served by the shim's SimulatedI2cBus and its
 * slave checks. Closing the descriptor frees the single handle again.
 */
#include "tests/i2c_dev/i2c_dev_shim.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <memory>

namespace tarvik::testing {
namespace {

// Stays null until ResetShim; while it is null, opening kShimDevice goes to the real open.
std::unique_ptr<I2cDevShim> shim;
int shimFd = -1;  // a descriptor of /dev/null standing for the open bus device

template <class Function>
Function Next(const char* name) {
  // Finds the next definition of `name` after this program's own, i.e. the C library's. Each
  // caller keeps the result in a function-local static, so the lookup happens once.
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using IoctlFn = int (*)(int, unsigned long, ...);
using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using CloseFn = int (*)(int);

// The real open ignores `mode` unless O_CREAT or O_TMPFILE is set, so passing 0 is harmless.
int RealOpen(const char* path, int flags, mode_t mode) {
  static const OpenFn next = Next<OpenFn>("open");
  return next(path, flags, mode);
}

// Follows the system-call convention: errno is set and -1 is returned.
int Failed(int error) {
  errno = error;
  return -1;
}

// A transfer the chip did not acknowledge fails as it does on the real adapter.
ssize_t Transferred(int result) {
  // For example, a bus result of -1 makes read or write return -1 with errno EREMOTEIO; counts of
  // 0 or more pass through unchanged.
  return result < 0 ? Failed(EREMOTEIO) : result;
}

int ShimIoctl(unsigned long request, void* argument) {
  switch (request) {
    case I2C_FUNCS:
      *static_cast<unsigned long*>(argument) = I2C_FUNC_I2C;
      return 0;
    case I2C_SLAVE: {
      // I2C_SLAVE carries the address in the argument's value, not behind a pointer.
      const auto address = reinterpret_cast<unsigned long>(argument);
      // Recorded before any check, so refused requests appear here too.
      shim->slaveRequests.push_back(address);
      // Only 7-bit addresses are accepted: 0x80 and above fail with EINVAL.
      if (address > 0x7F) return Failed(EINVAL);
      // A claimed address fails before Select, so the bus keeps its earlier selection.
      if (shim->claimed.count(address)) return Failed(EBUSY);
      shim->bus.Select(static_cast<uint8_t>(address));
      return 0;
    }
    default:
      return Failed(ENOTTY);
  }
}

}  // namespace

I2cDevShim& Shim() {
  return *shim;
}

void ResetShim() {
  // A fresh shim drops all chips, claims, recorded requests and the handle count.
  shim = std::make_unique<I2cDevShim>();
  shim->bus.Open(kShimDevice);
}

}  // namespace tarvik::testing

using namespace tarvik::testing;

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The caller passes a mode only with these flags, so only then can it be read from the argument
  // list.
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  if (std::strcmp(path, kShimDevice) != 0 || !shim) return RealOpen(path, flags, mode);
  // A second open of the device fails with EBUSY until the first handle is closed.
  if (shimFd >= 0) return Failed(EBUSY);  // one handle at a time is all the program needs
  // A real /dev/null descriptor gives a unique number that the real close can release; O_CLOEXEC
  // is carried over.
  shimFd = RealOpen("/dev/null", O_RDWR | (flags & O_CLOEXEC), 0);
  ++shim->openHandles;
  return shimFd;
}

extern "C" int ioctl(int fd, unsigned long request, ...) __THROW {
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  // The check fd >= 0 keeps a call on descriptor -1 from matching while shimFd is -1.
  if (fd == shimFd && fd >= 0) return ShimIoctl(request, argument);
  static const IoctlFn next = Next<IoctlFn>("ioctl");
  return next(fd, request, argument);
}

extern "C" ssize_t read(int fd, void* data, size_t count) {
  if (fd == shimFd && fd >= 0)
    return Transferred(shim->bus.Read(static_cast<uint8_t*>(data), static_cast<int>(count)));
  static const ReadFn next = Next<ReadFn>("read");
  return next(fd, data, count);
}

extern "C" ssize_t write(int fd, const void* data, size_t count) {
  if (fd == shimFd && fd >= 0)
    return Transferred(shim->bus.Write(static_cast<const uint8_t*>(data), static_cast<int>(count)));
  static const WriteFn next = Next<WriteFn>("write");
  return next(fd, data, count);
}

extern "C" int close(int fd) {
  if (fd == shimFd && fd >= 0) {
    // shimFd is cleared before the real close, so a later open of the device succeeds again.
    shimFd = -1;
    --shim->openHandles;
  }
  static const CloseFn next = Next<CloseFn>("close");
  return next(fd);
}
