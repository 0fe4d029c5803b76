/*
 * A text file written anew: opened empty (created or truncated), filled with
 * whole blocks, then closed. The first failure sticks: later writes are
 * skipped, and Close reports it with the file's path, so that nothing is
 * called written that did not reach the file. Paths go straight to the
 * system calls; nothing is interpreted by a shell.
 */
#ifndef VILO_TEXT_FILE_H
#define VILO_TEXT_FILE_H

#include <sys/types.h>

#include <String.h>

#include "WriteResult.h"

class TextFile {
public:
	// mode < 0: the usual mode of a new file (0666 less the umask), an
	// existing file keeping its own. Otherwise the file gets exactly that
	// mode, whether new or not.
	explicit TextFile(const char* path, int mode = -1);
	~TextFile();
	TextFile(const TextFile&) = delete;
	TextFile& operator=(const TextFile&) = delete;

	bool IsOk() const { return fResult.IsOk(); }
	bool Write(const char* data, size_t length);
	bool Write(const BString& text) { return Write(text.String(), text.Length()); }

	// Closes the file and says whether every step succeeded.
	WriteResult Close();

private:
	void _Fail(int error);

	BString fPath;
	int fDescriptor;
	WriteResult fResult;
};

// Writes text as the whole content of path.
WriteResult WriteTextFile(const char* path, const BString& text, int mode = -1);

#endif // VILO_TEXT_FILE_H
