#pragma once
// A test library that makes one kind of file system call fail, at the libc level, for
// files below one folder: preloaded into a program (LD_PRELOAD, set up by the FAULT_SHIM_*
// variables below) or linked into a test executable and armed through these functions.
//
// Kinds of call ("FAULT_SHIM_CALL"):
//   open    open/openat/creat and their variants when writing or creating, mkstemp and
//           its variants, fopen for writing
//   write   write, pwrite, writev, pwritev
//   fsync   fsync, fdatasync
//   rename  rename, renameat, renameat2 (either name below the folder)
//   mkdir   mkdir, mkdirat, mkdtemp
//   close   close of a file open for writing (the descriptor is closed all the same)
// FAULT_SHIM_NTH     the occurrence that fails, from 1; "N+" fails that one and every later one;
//                    0 or unset fails none (the calls are still counted and logged)
// FAULT_SHIM_ERRNO   the error, by name (ENOSPC, EIO, EACCES, EROFS, EDQUOT, EXDEV, EPERM) or
// number FAULT_SHIM_PATH    only calls on files below this absolute folder count FAULT_SHIM_LOG a
// file each counted call is appended to, one "kind path" line each

#ifdef __cplusplus
extern "C" {
#endif

// Counts (and from the `nth` occurrence fails) the calls of `kind` below `folder`, with
// `error`; every later one too when `persistent`. Restarts the counts.
void fault_shim_arm(const char* kind, int nth, int persistent, int error, const char* folder);
// Lets every call through again (the counts stay readable).
void fault_shim_disarm(void);
// The calls of `kind` counted since the last arming.
int fault_shim_count(const char* kind);

#ifdef __cplusplus
}
#endif
