/*
 * A file written anew, never half: the text goes to a new file beside the
 * old one, which is flushed to the disk and then renamed over the old one
 * (a file with no old one in its place is renamed without the flush).
 * A full disk, a failed write or a program killed on the way therefore
 * leaves the old file or the new one, never a truncated one. Where the path
 * is a symbolic link, the link's target is replaced; a target that is not a
 * regular file (a device, say) is written in place, as nothing can be renamed
 * over it.
 *
 * The first failure sticks: later writes are skipped, and Close reports it
 * with the file's path, so that nothing is called written that did not reach
 * the file. Paths go straight to the system calls; nothing is interpreted by
 * a shell.
 */
#ifndef VILO_TEXT_FILE_H
#define VILO_TEXT_FILE_H

#include <sys/types.h>

#include <String.h>

#include "WriteResult.h"

class TextFile {
public:
	// mode < 0: a new file gets the usual mode (0666 less the umask), an
	// existing one keeps its own. Otherwise the file gets exactly that mode.
	explicit TextFile(const char* path, int mode = -1);
	// A file not closed is abandoned: the old one stays as it was.
	~TextFile();
	TextFile(const TextFile&) = delete;
	TextFile& operator=(const TextFile&) = delete;

	bool IsOk() const { return fResult.IsOk(); }
	bool Write(const char* data, size_t length);
	bool Write(const BString& text) { return Write(text.String(), text.Length()); }

	// Flushes the new file and puts it in the old one's place; says whether
	// every step succeeded.
	WriteResult Close();

	// The steps of a write, as a test hook sees them.
	enum Step {
		kCreate,
		kWrite,
		kFlush,
		kReplace
	};
	// Called before each step with the file's path: answers 0 to go on, or
	// an errno value that the step then fails with. Tests only.
	typedef int (*StepHook)(const char* path, Step step);
	static StepHook SetStepHook(StepHook hook);

private:
	void _Open(int mode);
	void _Fail(int error);
	bool _Hook(Step step);
	void _Abandon();

	BString fPath;
	BString fTarget;
	// Empty when the target is written in place.
	BString fTemporary;
	int fDescriptor;
	bool fReplacing;
	WriteResult fResult;
};

// Writes text as the whole content of path.
WriteResult WriteTextFile(const char* path, const BString& text, int mode = -1);

#endif // VILO_TEXT_FILE_H
