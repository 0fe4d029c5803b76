/*
 * BFile: a regular file, read and written as a BPositionIO. Open modes:
 * B_READ_ONLY, B_WRITE_ONLY or B_READ_WRITE, with B_CREATE_FILE,
 * B_ERASE_FILE, B_FAIL_IF_EXISTS and B_OPEN_AT_END. A directory is not a
 * file: opening one gives B_IS_A_DIRECTORY.
 */
#ifndef _FILE_H
#define _FILE_H

#include <BeBuild.h>
#include <DataIO.h>
#include <Node.h>
#include <SupportDefs.h>
#include <fcntl.h>
#include <sys/stat.h>

class BFile : public BNode, public BPositionIO {
public:
	BFile();
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BDirectory* dir, const char* path, uint32 openMode);
	/* Another BFile of the same open file (its own descriptor), with the same mode. */
	BFile(const BFile& file);
	virtual ~BFile();

	BFile& operator=(const BFile& file);

	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* dir, const char* path, uint32 openMode);
	void Unset();

	bool IsReadable() const;
	bool IsWritable() const;

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual ssize_t ReadAt(off_t location, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t location, const void* buffer, size_t size);
	virtual off_t Seek(off_t offset, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;

private:
	uint32 fMode;
};

#endif /* _FILE_H */
