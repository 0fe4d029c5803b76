/*
 * The outcome of writing one of the workbench's files: success, or the file
 * that could not be written and the system's reason, ready for the failure
 * alert "Could not write %s.\n\n%s".
 */
#ifndef VILO_WRITE_RESULT_H
#define VILO_WRITE_RESULT_H

#include <String.h>
#include <SupportDefs.h>

class WriteResult {
public:
	WriteResult() :
		fStatus(B_OK)
	{
	}

	static WriteResult Failure(const char* path, int error);
	static WriteResult Failure(const char* path, status_t status, const char* reason);

	bool IsOk() const { return fStatus == B_OK; }
	status_t Status() const { return fStatus; }
	const char* Path() const { return fPath.String(); }
	const char* Reason() const { return fReason.String(); }

	// "Could not write <path>.\n\n<reason>"
	BString AlertText() const;

private:
	status_t fStatus;
	BString fPath;
	BString fReason;
};

#endif // VILO_WRITE_RESULT_H
