/* system_time(), and the kit's status codes as errno values and as strings. */

#include <SupportDefs.h>

#include <errno.h>
#include <time.h>


// Supplies a microsecond clock and translates between the kit's status codes, errno values and
// texts. The clock is monotonic, so differences between two calls are not upset when the wall
// clock is set; 2 s and 5000999 ns give 2005000, the rest being cut off. The two translations are
// separate switches that have to be kept in step by hand, and they are not exact inverses, because
// several codes share one value on the other side. The functions hold no state and need no order
// of calls.
bigtime_t
system_time(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}


// Turns an errno value into a status. The argument is passed in rather than read from errno, so
// the caller has to save errno before another call can change it.
int32_t
_vkit_status_for_errno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOMEM:
			return B_NO_MEMORY;
		case EIO:
			return B_IO_ERROR;
		// Both become one status, which _vkit_errno_for_status() turns back into EACCES, so EPERM
		// does not survive the round trip.
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case EINVAL:
			return B_BAD_VALUE;
		case ETIMEDOUT:
			return B_TIMED_OUT;
		case EINTR:
			return B_INTERRUPTED;
		// On Linux EWOULDBLOCK has the same value, so it is covered here, and a case of its own
		// would not compile.
		case EAGAIN:
			return B_WOULD_BLOCK;
		case EBUSY:
			return B_BUSY;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case EEXIST:
			return B_FILE_EXISTS;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case ENOSPC:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		// The process limit and the system-wide limit are not told apart; the way back gives
		// EMFILE.
		case EMFILE:
		case ENFILE:
			return B_NO_MORE_FDS;
		case EXDEV:
			return B_CROSS_DEVICE_LINK;
		case ELOOP:
			return B_LINK_LIMIT;
		case EPIPE:
			return B_BUSTED_PIPE;
		// EOPNOTSUPP equals ENOTSUP on Linux and so lands here too.
		case ENOTSUP:
			return B_UNSUPPORTED;
		case EBADF:
			return B_FILE_ERROR;
		case ESRCH:
			return B_BAD_THREAD_ID;
		case ECANCELED:
			return B_CANCELED;
		case EDEADLK:
			return B_DONT_DO_THAT;
		case ENOEXEC:
			return B_NOT_AN_EXECUTABLE;
		case EFAULT:
			return B_BAD_ADDRESS;
		case EOVERFLOW:
			return B_BUFFER_OVERFLOW;
		case E2BIG:
			return B_TOO_MANY_ARGS;
		case EFBIG:
			return B_FILE_TOO_LARGE;
		case ERANGE:
			return B_RESULT_NOT_REPRESENTABLE;
		case ENODEV:
		case ENXIO:
			return B_DEVICE_NOT_FOUND;
		case ENOSYS:
			return B_NOT_SUPPORTED;
		case EAFNOSUPPORT:
			return B_BAD_ADDRESS_FAMILY;
		default:
			// An unlisted positive errno becomes the general error. A negative value is returned
			// as it is, so a negative status passed in comes out unchanged.
			return error > 0 ? B_ERROR : error;
	}
}


// Turns a status into an errno value for callers that expect the C convention. Different statuses
// may give the same errno, so keep the status itself where the exact cause matters.
int
_vkit_errno_for_status(int32_t status)
{
	switch (status) {
		case B_OK:
			return 0;
		case B_NO_MEMORY:
			return ENOMEM;
		case B_IO_ERROR:
			return EIO;
		case B_PERMISSION_DENIED:
			return EACCES;
		case B_BAD_VALUE:
			return EINVAL;
		case B_TIMED_OUT:
			return ETIMEDOUT;
		case B_INTERRUPTED:
			return EINTR;
		case B_WOULD_BLOCK:
			return EAGAIN;
		case B_BUSY:
			return EBUSY;
		// Kept apart from B_PERMISSION_DENIED here, but EPERM translates back to that status.
		case B_NOT_ALLOWED:
			return EPERM;
		case B_CANCELED:
			return ECANCELED;
		case B_DONT_DO_THAT:
			return EDEADLK;
		// Three kinds of missing thing share ENOENT, which translates back to B_ENTRY_NOT_FOUND
		// alone.
		case B_ENTRY_NOT_FOUND:
		case B_FILE_NOT_FOUND:
		case B_NAME_NOT_FOUND:
			return ENOENT;
		case B_FILE_EXISTS:
			return EEXIST;
		case B_NAME_TOO_LONG:
			return ENAMETOOLONG;
		case B_NOT_A_DIRECTORY:
			return ENOTDIR;
		case B_DIRECTORY_NOT_EMPTY:
			return ENOTEMPTY;
		case B_DEVICE_FULL:
			return ENOSPC;
		case B_READ_ONLY_DEVICE:
			return EROFS;
		case B_IS_A_DIRECTORY:
			return EISDIR;
		case B_NO_MORE_FDS:
			return EMFILE;
		case B_CROSS_DEVICE_LINK:
			return EXDEV;
		case B_LINK_LIMIT:
			return ELOOP;
		case B_BUSTED_PIPE:
			return EPIPE;
		case B_UNSUPPORTED:
			return ENOTSUP;
		case B_FILE_ERROR:
			return EBADF;
		// A missing thread and a missing team look the same as errno; ESRCH comes back as
		// B_BAD_THREAD_ID.
		case B_BAD_THREAD_ID:
		case B_BAD_TEAM_ID:
			return ESRCH;
		case B_NOT_AN_EXECUTABLE:
			return ENOEXEC;
		case B_BAD_ADDRESS:
			return EFAULT;
		case B_BUFFER_OVERFLOW:
			return EOVERFLOW;
		case B_TOO_MANY_ARGS:
			return E2BIG;
		case B_FILE_TOO_LARGE:
			return EFBIG;
		case B_RESULT_NOT_REPRESENTABLE:
			return ERANGE;
		case B_DEVICE_NOT_FOUND:
			return ENODEV;
		case B_NOT_SUPPORTED:
			return ENOSYS;
		case B_BAD_ADDRESS_FAMILY:
			return EAFNOSUPPORT;
		default:
			// A positive value is taken to be an errno already and is kept. Anything else without
			// a case becomes EINVAL, so an unlisted failure is never reported as 0, which would
			// mean success.
			return status > 0 ? status : EINVAL;
	}
}


// Returns a string literal, never NULL, so the result stays valid for the whole run and must not
// be freed or changed.
const char*
_vkit_status_string(int32_t status)
{
	switch (status) {
		case B_OK:
			return "No error";
		case B_ERROR:
			return "General system error";
		case B_NO_MEMORY:
			return "Out of memory";
		case B_IO_ERROR:
			return "I/O error";
		case B_PERMISSION_DENIED:
			return "Permission denied";
		case B_BAD_INDEX:
			return "Index not in range for the data set";
		case B_BAD_TYPE:
			return "Bad argument type passed to function";
		case B_BAD_VALUE:
			return "Invalid argument";
		case B_MISMATCHED_VALUES:
			return "Mismatched values passed to function";
		// This and B_ENTRY_NOT_FOUND have texts of their own though they share an errno, so a
		// status turned into errno and back can yield a different message.
		case B_NAME_NOT_FOUND:
			return "Name not found";
		case B_NAME_IN_USE:
			return "Name in use";
		case B_TIMED_OUT:
			return "Operation timed out";
		case B_INTERRUPTED:
			return "Interrupted system call";
		case B_WOULD_BLOCK:
			return "Operation would block";
		case B_CANCELED:
			return "Operation canceled";
		case B_NO_INIT:
			return "Initialization failed";
		case B_BUSY:
			return "Device/File/Resource busy";
		case B_NOT_ALLOWED:
			return "Operation not allowed";
		case B_BAD_DATA:
			return "Bad data";
		case B_DONT_DO_THAT:
			return "Don't do that";
		case B_BAD_SEM_ID:
			return "Bad semaphore ID";
		case B_NO_MORE_SEMS:
			return "No more semaphores";
		case B_BAD_THREAD_ID:
			return "Unknown thread";
		case B_NO_MORE_THREADS:
			return "No more threads";
		case B_BAD_THREAD_STATE:
			return "Thread is inappropriate state";
		case B_BAD_TEAM_ID:
			return "Operation on invalid team";
		case B_NO_MORE_TEAMS:
			return "No more teams";
		case B_BAD_IMAGE_ID:
			return "Bad image ID";
		case B_BAD_ADDRESS:
			return "Bad address";
		case B_NOT_AN_EXECUTABLE:
			return "Not an executable";
		case B_MISSING_LIBRARY:
			return "Missing library";
		case B_MISSING_SYMBOL:
			return "Symbol not found";
		case B_BAD_PORT_ID:
			return "Bad port ID";
		case B_NO_MORE_PORTS:
			return "No more ports available";
		case B_BAD_HANDLER:
			return "Bad handler";
		case B_LAUNCH_FAILED:
			return "Launching the program failed";
		case B_LAUNCH_FAILED_APP_NOT_FOUND:
			return "The program could not be found";
		// The wording fits EBADF, the errno paired with this status in both translations.
		case B_FILE_ERROR:
			return "Bad file descriptor";
		case B_FILE_EXISTS:
			return "File exists";
		case B_ENTRY_NOT_FOUND:
			return "No such file or directory";
		case B_NAME_TOO_LONG:
			return "File name too long";
		case B_NOT_A_DIRECTORY:
			return "Not a directory";
		case B_DIRECTORY_NOT_EMPTY:
			return "Directory not empty";
		case B_DEVICE_FULL:
			return "No space left on device";
		case B_READ_ONLY_DEVICE:
			return "Read-only file system";
		case B_IS_A_DIRECTORY:
			return "Is a directory";
		case B_NO_MORE_FDS:
			return "Too many open files";
		case B_CROSS_DEVICE_LINK:
			return "Cross-device link";
		case B_LINK_LIMIT:
			return "Too many symbolic links";
		case B_BUSTED_PIPE:
			return "Broken pipe";
		case B_UNSUPPORTED:
			return "Operation not supported";
		case B_PARTITION_TOO_SMALL:
			return "Partition too small to contain filesystem";
		case B_PARTIAL_READ:
			return "Data read partially";
		case B_PARTIAL_WRITE:
			return "Data written partially";
		case B_BUFFER_OVERFLOW:
			return "Value too large for defined type";
		case B_TOO_MANY_ARGS:
			return "Argument list too long";
		case B_FILE_TOO_LARGE:
			return "File too large";
		case B_RESULT_NOT_REPRESENTABLE:
			return "Result not representable";
		case B_DEVICE_NOT_FOUND:
			return "No such device";
		case B_NOT_SUPPORTED:
			return "Not supported";
		case B_BAD_ADDRESS_FAMILY:
			return "Address family not supported";
		// Errno values are not looked up here; pass them through _vkit_status_for_errno() first.
		default:
			return "Unknown error";
	}
}


// Must not be inlined: level 0 means the frame of the function itself, and inlined it would be the
// caller's. That frame ends on return, so the address serves only as a mark of the stack's
// position and must not be read through.
void* __attribute__((noinline)) get_stack_frame(void)
{
	return __builtin_frame_address(0);
}
