// See fault_shim.h. Every wrapper looks the real function up with RTLD_NEXT, decides by
// the kind of call and the file's path, and either fails with the chosen error or calls through.
#define _GNU_SOURCE
#include "fault_shim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// The order of the kinds must match kKindNames, and kKinds, the count, sizes both that table and
// the counters.
enum { kOpen, kWrite, kFsync, kRename, kMkdir, kClose, kKinds };
static const char* const kKindNames[kKinds] = {"open",   "write", "fsync",
                                               "rename", "mkdir", "close"};

// The lock guards the arming state and the counters while the program runs.
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
// A value of -1 means disarmed: calls inside the folder are still counted and logged, but none of
// them fails.
static int g_kind = -1;
// The 1-based number of the call of the armed kind that fails; zero or less means no call fails.
static int g_nth;
static int g_persistent;
static int g_error = EIO;
// Only calls on paths inside this folder are counted or failed; while it is empty, every wrapper
// just calls through.
static char g_folder[PATH_MAX];
static size_t g_folderLength;
// The file that each counted call is appended to; empty means nothing is logged.
static char g_log[PATH_MAX];
// The calls of each kind seen inside the folder since the last arming.
static int g_counts[kKinds];

// Resolves the next definition of the symbol after this library, so a wrapper reaches the real
// function rather than calling itself.
#define REAL(name, type) ((type)realFunction(#name))

// Aborts when the symbol is missing, because a wrapper cannot complete its call without the real
// function.
static void* realFunction(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f)
        abort();
    return f;
}

// A null name gives -1, so an unset environment variable leaves the shim disarmed.
static int kindByName(const char* name) {
    for (int i = 0; name && i < kKinds; ++i)
        if (strcmp(name, kKindNames[i]) == 0)
            return i;
    return -1;
}

// Accepts a symbolic name from the table or a decimal number; "28" gives 28, while unknown text or
// "0" gives EIO.
static int errorByName(const char* text) {
    static const struct {
        const char* name;
        int value;
    } names[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},     {"EACCES", EACCES}, {"EROFS", EROFS},
                 {"EDQUOT", EDQUOT}, {"EXDEV", EXDEV}, {"EPERM", EPERM},   {"ENOENT", ENOENT}};
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
        if (strcmp(text, names[i].name) == 0)
            return names[i].value;
    const int number = atoi(text);
    return number > 0 ? number : EIO;
}

// Trailing slashes are trimmed so that "/tmp/w/" and "/tmp/w" match alike; a lone "/" is kept, and
// a null folder becomes empty, which turns counting off.
static void setFolder(const char* folder) {
    snprintf(g_folder, sizeof g_folder, "%s", folder ? folder : "");
    g_folderLength = strlen(g_folder);
    while (g_folderLength > 1 && g_folder[g_folderLength - 1] == '/')
        g_folder[--g_folderLength] = '\0';
}

// Runs when the library is loaded, so a preloaded process can be armed through the environment
// alone. An FAULT_SHIM_NTH of "3+" makes call 3 and every later one fail: atoi reads the 3 and the
// plus sets persistence.
__attribute__((constructor)) static void readEnvironment(void) {
    const char* kind = getenv("FAULT_SHIM_CALL");
    const char* nth = getenv("FAULT_SHIM_NTH");
    const char* error = getenv("FAULT_SHIM_ERRNO");
    const char* log = getenv("FAULT_SHIM_LOG");
    g_kind = kindByName(kind);
    g_nth = nth ? atoi(nth) : 0;
    g_persistent = nth && strchr(nth, '+') != NULL;
    if (error)
        g_error = errorByName(error);
    setFolder(getenv("FAULT_SHIM_PATH"));
    snprintf(g_log, sizeof g_log, "%s", log ? log : "");
}

// Arming resets every counter, so nth counts from this call onward.
void fault_shim_arm(const char* kind, int nth, int persistent, int error, const char* folder) {
    pthread_mutex_lock(&g_lock);
    g_kind = kindByName(kind);
    g_nth = nth;
    g_persistent = persistent;
    g_error = error;
    setFolder(folder);
    memset(g_counts, 0, sizeof g_counts);
    pthread_mutex_unlock(&g_lock);
}

// Only the kind is cleared, so the folder stays set and calls go on being counted for
// fault_shim_count.
void fault_shim_disarm(void) {
    pthread_mutex_lock(&g_lock);
    g_kind = -1;
    pthread_mutex_unlock(&g_lock);
}

// The kind is looked up before locking, since kindByName reads only the constant table.
int fault_shim_count(const char* kind) {
    const int i = kindByName(kind);
    pthread_mutex_lock(&g_lock);
    const int count = i < 0 ? 0 : g_counts[i];
    pthread_mutex_unlock(&g_lock);
    return count;
}

// The absolute name of `path` taken relative to `dirfd`; "" when it cannot be told.
static void absoluteName(int dirfd, const char* path, char* out, size_t size) {
    // A relative path is joined to the working directory or to the folder that dirfd names, and it
    // is not normalised, so the match in below is purely textual.
    out[0] = '\0';
    if (!path)
        return;
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return;
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        // readlink does not write a terminating NUL, so one byte is kept free for it.
        const ssize_t n = readlink(link, base, sizeof base - 1);
        if (n < 0)
            return;
        base[n] = '\0';
    }
    snprintf(out, size, "%s/%s", base, path);
}

// Reads the path the kernel records for the descriptor; on failure the name is empty, and such a
// call is not counted.
static void descriptorName(int fd, char* out, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, out, size - 1);
    out[n < 0 ? 0 : n] = '\0';
}

// The match must end at a separator: the folder "/tmp/w" matches "/tmp/w" and "/tmp/w/a" but not
// "/tmp/wx".
static int below(const char* name) {
    return g_folderLength > 0 && strncmp(name, g_folder, g_folderLength) == 0 &&
           (name[g_folderLength] == '/' || name[g_folderLength] == '\0');
}

// The log is written through the real open, write and close, so logging neither re-enters the
// wrappers nor counts itself.
static void logCall(int kind, const char* name) {
    if (!g_log[0])
        return;
    const int fd = REAL(open, int (*)(const char*, int, ...))(
        g_log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char line[PATH_MAX + 16];
    // snprintf returns the untruncated length, so the write below is capped at the buffer's length
    // less its NUL.
    const int n = snprintf(line, sizeof line, "%s %s\n", kKindNames[kind], name);
    if (n > 0)
        (void)REAL(write, ssize_t(*)(int, const void*, size_t))(
            fd, line, (size_t)n < sizeof line ? (size_t)n : sizeof line - 1);
    REAL(close, int (*)(int))(fd);
}

// Counts a call of `kind` on the files `a` (and `b`) and says whether it is to fail; errno is set
// then.
static int shouldFail(int kind, const char* a, const char* b) {
    // Calls with no path inside the folder are neither counted nor failed.
    if (!(below(a) || (b && below(b))))
        return 0;
    pthread_mutex_lock(&g_lock);
    const int count = ++g_counts[kind];
    // With nth 2, counts 1 and 3 pass and only count 2 fails; when persistent, counts 2, 3 and
    // onward all fail.
    const int fail =
        kind == g_kind && g_nth > 0 && (count == g_nth || (g_persistent && count > g_nth));
    // The error is copied while the lock is held, so errno is set from a consistent arming.
    const int error = g_error;
    pthread_mutex_unlock(&g_lock);
    // Logging happens outside the lock because it does file I/O; a rename logs its source when the
    // source is inside, otherwise its destination.
    logCall(kind, below(a) ? a : b);
    if (fail)
        errno = error;
    return fail;
}

// Skips resolving the path when no folder is set.
static int failsAt(int kind, int dirfd, const char* path) {
    if (g_folderLength == 0)
        return 0;
    char name[PATH_MAX];
    absoluteName(dirfd, path, name, sizeof name);
    return shouldFail(kind, name, NULL);
}

// Negative descriptors pass through uncounted, leaving the real call to report its own error.
static int failsOnDescriptor(int kind, int fd) {
    if (fd < 0 || g_folderLength == 0)
        return 0;
    char name[PATH_MAX];
    descriptorName(fd, name, sizeof name);
    return shouldFail(kind, name, NULL);
}

// Only opens that can change a file are counted; read-only opens always reach the real function.
static int writing(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// The variadic mode is read only when O_CREAT is set or the whole O_TMPFILE mask is present, the
// cases where open takes one; otherwise 0 is passed on.
static mode_t modeArgument(int flags, va_list ap) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(ap, int) : 0;
}

// Opening.
#define OPEN_WRAPPER(name)                                                                         \
    int name(const char* path, int flags, ...) {                                                   \
        va_list ap;                                                                                \
        va_start(ap, flags);                                                                       \
        const mode_t mode = modeArgument(flags, ap);                                               \
        va_end(ap);                                                                                \
        if (writing(flags) && failsAt(kOpen, AT_FDCWD, path))                                      \
            return -1;                                                                             \
        return REAL(name, int (*)(const char*, int, ...))(path, flags, mode);                      \
    }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

#define OPENAT_WRAPPER(name)                                                                       \
    int name(int dirfd, const char* path, int flags, ...) {                                        \
        va_list ap;                                                                                \
        va_start(ap, flags);                                                                       \
        const mode_t mode = modeArgument(flags, ap);                                               \
        va_end(ap);                                                                                \
        if (writing(flags) && failsAt(kOpen, dirfd, path))                                         \
            return -1;                                                                             \
        return REAL(name, int (*)(int, const char*, int, ...))(dirfd, path, flags, mode);          \
    }
OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

// The checked variants of fortified builds, which take no mode.
int __open_2(const char* path, int flags) {
    // Fortified builds call these checked entries instead of open, so they count as opening the
    // same way.
    if (writing(flags) && failsAt(kOpen, AT_FDCWD, path))
        return -1;
    return REAL(__open_2, int (*)(const char*, int))(path, flags);
}
int __open64_2(const char* path, int flags) {
    if (writing(flags) && failsAt(kOpen, AT_FDCWD, path))
        return -1;
    return REAL(__open64_2, int (*)(const char*, int))(path, flags);
}
int __openat_2(int dirfd, const char* path, int flags) {
    if (writing(flags) && failsAt(kOpen, dirfd, path))
        return -1;
    return REAL(__openat_2, int (*)(int, const char*, int))(dirfd, path, flags);
}
int __openat64_2(int dirfd, const char* path, int flags) {
    if (writing(flags) && failsAt(kOpen, dirfd, path))
        return -1;
    return REAL(__openat64_2, int (*)(int, const char*, int))(dirfd, path, flags);
}

// creat always writes, so it needs no check of the flags.
int creat(const char* path, mode_t mode) {
    if (failsAt(kOpen, AT_FDCWD, path))
        return -1;
    return REAL(creat, int (*)(const char*, mode_t))(path, mode);
}
int creat64(const char* path, mode_t mode) {
    if (failsAt(kOpen, AT_FDCWD, path))
        return -1;
    return REAL(creat64, int (*)(const char*, mode_t))(path, mode);
}

// A mode containing w, a or + can write; "r" or "rb" alone cannot.
static int fopenWrites(const char* mode) {
    return mode && strpbrk(mode, "wa+") != NULL;
}
FILE* fopen(const char* path, const char* mode) {
    if (fopenWrites(mode) && failsAt(kOpen, AT_FDCWD, path))
        return NULL;
    return REAL(fopen, FILE * (*)(const char*, const char*))(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    if (fopenWrites(mode) && failsAt(kOpen, AT_FDCWD, path))
        return NULL;
    return REAL(fopen64, FILE * (*)(const char*, const char*))(path, mode);
}

// Temporary files: glibc opens them inside, out of a wrapper's reach, so the calls
// themselves count as opening.
#define MKSTEMP_WRAPPER(name, params, args)                                                        \
    int name params {                                                                              \
        if (failsAt(kOpen, AT_FDCWD, templ))                                                       \
            return -1;                                                                             \
        return REAL(name, int(*) params) args;                                                     \
    }
// The template still ends in its placeholder characters here, so the path checked against the
// folder is the pattern rather than the final name.
MKSTEMP_WRAPPER(mkstemp, (char* templ), (templ))
MKSTEMP_WRAPPER(mkstemp64, (char* templ), (templ))
MKSTEMP_WRAPPER(mkostemp, (char* templ, int flags), (templ, flags))
MKSTEMP_WRAPPER(mkostemp64, (char* templ, int flags), (templ, flags))
MKSTEMP_WRAPPER(mkstemps, (char* templ, int suffix), (templ, suffix))
MKSTEMP_WRAPPER(mkstemps64, (char* templ, int suffix), (templ, suffix))
MKSTEMP_WRAPPER(mkostemps, (char* templ, int suffix, int flags), (templ, suffix, flags))
MKSTEMP_WRAPPER(mkostemps64, (char* templ, int suffix, int flags), (templ, suffix, flags))

// Writing.
ssize_t write(int fd, const void* bytes, size_t size) {
    // Every write to a descriptor inside the folder counts, whatever its size.
    if (failsOnDescriptor(kWrite, fd))
        return -1;
    return REAL(write, ssize_t(*)(int, const void*, size_t))(fd, bytes, size);
}
ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    if (failsOnDescriptor(kWrite, fd))
        return -1;
    return REAL(pwrite, ssize_t(*)(int, const void*, size_t, off_t))(fd, bytes, size, offset);
}
ssize_t pwrite64(int fd, const void* bytes, size_t size, off64_t offset) {
    if (failsOnDescriptor(kWrite, fd))
        return -1;
    return REAL(pwrite64, ssize_t(*)(int, const void*, size_t, off64_t))(fd, bytes, size, offset);
}
// A gathered write counts once, however many parts it has.
ssize_t writev(int fd, const struct iovec* parts, int count) {
    if (failsOnDescriptor(kWrite, fd))
        return -1;
    return REAL(writev, ssize_t(*)(int, const struct iovec*, int))(fd, parts, count);
}
ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t offset) {
    if (failsOnDescriptor(kWrite, fd))
        return -1;
    return REAL(pwritev, ssize_t(*)(int, const struct iovec*, int, off_t))(fd, parts, count,
                                                                           offset);
}

// Syncing.
int fsync(int fd) {
    if (failsOnDescriptor(kFsync, fd))
        return -1;
    return REAL(fsync, int (*)(int))(fd);
}
// fdatasync shares the fsync kind, so both count toward the same nth.
int fdatasync(int fd) {
    if (failsOnDescriptor(kFsync, fd))
        return -1;
    return REAL(fdatasync, int (*)(int))(fd);
}

// Renaming.
static int renameFails(int fromDir, const char* from, int toDir, const char* to) {
    if (g_folderLength == 0)
        return 0;
    char a[PATH_MAX];
    char b[PATH_MAX];
    absoluteName(fromDir, from, a, sizeof a);
    absoluteName(toDir, to, b, sizeof b);
    // A rename counts when either end is inside the folder, so moving a file into the folder or
    // out of it counts.
    return shouldFail(kRename, a, b);
}
int rename(const char* from, const char* to) {
    if (renameFails(AT_FDCWD, from, AT_FDCWD, to))
        return -1;
    return REAL(rename, int (*)(const char*, const char*))(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    if (renameFails(fromDir, from, toDir, to))
        return -1;
    return REAL(renameat, int (*)(int, const char*, int, const char*))(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (renameFails(fromDir, from, toDir, to))
        return -1;
    return REAL(renameat2, int (*)(int, const char*, int, const char*, unsigned))(fromDir, from,
                                                                                  toDir, to, flags);
}

// Making folders.
int mkdir(const char* path, mode_t mode) {
    // The count is taken before the real call, so a mkdir that would find the folder already there
    // still counts.
    if (failsAt(kMkdir, AT_FDCWD, path))
        return -1;
    return REAL(mkdir, int (*)(const char*, mode_t))(path, mode);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
    if (failsAt(kMkdir, dirfd, path))
        return -1;
    return REAL(mkdirat, int (*)(int, const char*, mode_t))(dirfd, path, mode);
}
// mkdtemp counts as making a folder, checked against its template.
char* mkdtemp(char* templ) {
    if (failsAt(kMkdir, AT_FDCWD, templ))
        return NULL;
    return REAL(mkdtemp, char* (*)(char*))(templ);
}

// Closing a written file: the descriptor goes all the same, as the kernel does it.
int close(int fd) {
    // The flags are read before closing, while the descriptor still exists; descriptors opened
    // read-only never count.
    const int flags = fd >= 0 ? fcntl(fd, F_GETFL) : -1;
    const int fails =
        flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && failsOnDescriptor(kClose, fd);
    // The real close always runs, so a failed close still releases the descriptor.
    const int result = REAL(close, int (*)(int))(fd);
    if (fails) {
        // errno is set again because the real close may have overwritten the value shouldFail
        // stored.
        errno = g_error;
        return -1;
    }
    return result;
}
