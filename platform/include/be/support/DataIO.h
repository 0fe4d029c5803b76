/*
 * Byte streams: BDataIO (read and write), BPositionIO (with a position),
 * and two in-memory forms, BMemoryIO over a caller's buffer and BMallocIO
 * with its own growing buffer.
 */
#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <BeBuild.h>
#include <SupportDefs.h>

/* Builds stream access in layers: BDataIO has sequential reads and writes, BPositionIO adds access
   at an explicit offset beside a current position, and the two in-memory classes implement that
   access. BMemoryIO and BMallocIO override ReadAt(), WriteAt(), Seek(), Position() and SetSize(),
   but inherit Read(), Write() and GetSize() from BPositionIO. */
class BDataIO {
public:
	BDataIO();
	virtual ~BDataIO();

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual status_t Flush();

	/* Loop until all of size is read or written; a stream that ends early gives B_IO_ERROR. */
	status_t ReadExactly(void* buffer, size_t size, size_t* bytesRead = NULL);
	/* Neither exact call is virtual, so a subclass changes how bytes move by overriding Read() and
	   Write(). */
	status_t WriteExactly(const void* buffer, size_t size, size_t* bytesWritten = NULL);

private:
	/* Deleting the copy here also makes the derived streams uncopyable, so two BMallocIO objects
	   cannot end up holding the same fData through a default copy. */
	BDataIO(const BDataIO&) = delete;
	BDataIO& operator=(const BDataIO&) = delete;
};

class BPositionIO : public BDataIO {
public:
	BPositionIO();
	virtual ~BPositionIO();

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;

	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;

	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;
};

class BMemoryIO : public BPositionIO {
public:
	BMemoryIO(void* data, size_t length);
	/* Overload resolution goes by the constness of the caller's pointer. fBuffer is a plain char*,
	   so its type cannot keep that difference. */
	BMemoryIO(const void* data, size_t length);
	virtual ~BMemoryIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

private:
	bool fReadOnly;
	char* fBuffer;
	size_t fLength;
	size_t fBufferSize;
	size_t fPosition;
};

class BMallocIO : public BPositionIO {
public:
	BMallocIO();
	virtual ~BMallocIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

	void SetBlockSize(size_t blockSize);
	/* The buffer can move as it grows, so fetch the pointer again after writing or resizing. */
	const void* Buffer() const;
	size_t BufferLength() const;

private:
	size_t fBlockSize;
	size_t fMallocSize;
	size_t fLength;
	char* fData;
	off_t fPosition;
};

#endif /* _DATA_IO_H */
