/* A slow disk for the programs it is preloaded into (LD_PRELOAD), wine's included: what they
   write into regular files drains at SLOW_DISK_MIB_PER_S (default 48) MiB/s, as to a USB stick
   or a share. Up to SLOW_DISK_DIRTY_MIB (default 64) MiB may wait unwritten, as the kernel's
   dirty pages do; beyond that a write waits for room, and a flush (fsync, fdatasync, syncfs,
   sync) waits until everything written is out. Reads and everything but regular files go at
   their own speed. Built by bench/live.sh. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static double rate = 0;        /* bytes per second */
static double dirtyLimit = 0;  /* bytes */
static double dirty = 0;       /* bytes written, not yet out */
static double drainedAt = 0;   /* seconds, when dirty was last brought up to date */

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void Setup(void) {
  if (rate > 0) return;
  const char* mib = getenv("SLOW_DISK_MIB_PER_S");
  const char* limit = getenv("SLOW_DISK_DIRTY_MIB");
  rate = (mib ? atof(mib) : 48) * 1048576.0;
  dirtyLimit = (limit ? atof(limit) : 64) * 1048576.0;
  drainedAt = Now();
}

static void Drain(void) {
  const double now = Now();
  dirty -= (now - drainedAt) * rate;
  if (dirty < 0) dirty = 0;
  drainedAt = now;
}

static void Wait(double seconds) {
  if (seconds <= 0) return;
  struct timespec pause = {(time_t)seconds, (long)((seconds - (double)(time_t)seconds) * 1e9)};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

static int IsFile(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

/* After `bytes` went into a file: wait until no more than the limit waits unwritten. */
static void Wrote(int fd, ssize_t bytes) {
  if (bytes <= 0 || !IsFile(fd)) return;
  pthread_mutex_lock(&lock);
  Setup();
  Drain();
  dirty += (double)bytes;
  const double over = dirty - dirtyLimit;
  pthread_mutex_unlock(&lock);
  Wait(over / rate);
}

/* A flush: everything written goes out first. */
static void Flushed(void) {
  pthread_mutex_lock(&lock);
  Setup();
  Drain();
  const double left = dirty;
  pthread_mutex_unlock(&lock);
  Wait(left / rate);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buffer, size_t count) {
  const ssize_t done = NEXT(write)(fd, buffer, count);
  Wrote(fd, done);
  return done;
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  const ssize_t done = NEXT(pwrite)(fd, buffer, count, offset);
  Wrote(fd, done);
  return done;
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
  const ssize_t done = NEXT(pwrite64)(fd, buffer, count, offset);
  Wrote(fd, done);
  return done;
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  const ssize_t done = NEXT(writev)(fd, parts, count);
  Wrote(fd, done);
  return done;
}

ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
  const ssize_t done = NEXT(pwritev)(fd, parts, count, offset);
  Wrote(fd, done);
  return done;
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count, unsigned flags) {
  const ssize_t done = NEXT(copy_file_range)(in, inOffset, out, outOffset, count, flags);
  Wrote(out, done);
  return done;
}

int fsync(int fd) {
  const int result = NEXT(fsync)(fd);
  Flushed();
  return result;
}

int fdatasync(int fd) {
  const int result = NEXT(fdatasync)(fd);
  Flushed();
  return result;
}

int syncfs(int fd) {
  const int result = NEXT(syncfs)(fd);
  Flushed();
  return result;
}

void sync(void) {
  NEXT(sync)();
  Flushed();
}
