/* Byte streams: BDataIO, BPositionIO, BMemoryIO and BMallocIO. */

#include <DataIO.h>

#include <algorithm>
#include <errno.h>


// Defines byte streams in layers. BDataIO offers sequential calls that report B_UNSUPPORTED until
// overridden, and loops that repeat them until a full count is moved. BPositionIO builds Read()
// and Write() from Position(), ReadAt(), WriteAt() and Seek(), so a subclass supplies only those.
// BMemoryIO does so over a fixed buffer it borrows, BMallocIO over one it owns and grows.
BDataIO::BDataIO()
{
}


BDataIO::~BDataIO()
{
}


ssize_t
BDataIO::Read(void*, size_t)
{
	return B_UNSUPPORTED;
}


ssize_t
BDataIO::Write(const void*, size_t)
{
	return B_UNSUPPORTED;
}


status_t
BDataIO::Flush()
{
	return B_OK;
}


// Calls Read() until size bytes have arrived. If 100 are wanted and the stream ends after 60, the
// result is B_IO_ERROR and bytesRead is 60, so the caller can still use what came.
status_t
BDataIO::ReadExactly(void* buffer, size_t size, size_t* bytesRead)
{
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t read = Read((char*)buffer + done, size - done);
		if (read < 0) {
			status = (status_t)read;
			break;
		}
		if (read == 0) {
			status = B_IO_ERROR;
			break;
		}
		done += (size_t)read;
	}
	if (bytesRead != NULL)
		*bytesRead = done;
	return status;
}


status_t
BDataIO::WriteExactly(const void* buffer, size_t size, size_t* bytesWritten)
{
	size_t done = 0;
	status_t status = B_OK;
	while (done < size) {
		ssize_t written = Write((const char*)buffer + done, size - done);
		if (written < 0) {
			status = (status_t)written;
			break;
		}
		// Without this a stream that accepts nothing more would keep the loop running forever.
		if (written == 0) {
			status = B_IO_ERROR;
			break;
		}
		done += (size_t)written;
	}
	if (bytesWritten != NULL)
		*bytesWritten = done;
	return status;
}


BPositionIO::BPositionIO()
{
}


BPositionIO::~BPositionIO()
{
}


ssize_t
BPositionIO::Read(void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t read = ReadAt(position, buffer, size);
	// The position moves by what was really read; at the end of the data or on an error it stays.
	if (read > 0)
		Seek(position + read, SEEK_SET);
	return read;
}


ssize_t
BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t written = WriteAt(position, buffer, size);
	if (written > 0)
		Seek(position + written, SEEK_SET);
	return written;
}


status_t
BPositionIO::SetSize(off_t)
{
	return B_ERROR;
}


// Finds the size by seeking to the end and back. Seek() is not const, hence the cast.
status_t
BPositionIO::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	BPositionIO* self = const_cast<BPositionIO*>(this);
	off_t position = self->Position();
	off_t end = self->Seek(0, SEEK_END);
	// The position is restored before the result is checked, so a failed seek is undone too.
	self->Seek(position, SEEK_SET);
	if (end < 0)
		return (status_t)end;
	*size = end;
	return B_OK;
}


BMemoryIO::BMemoryIO(void* data, size_t length) :
	fReadOnly(false),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


// The cast only lets both constructors share fBuffer; fReadOnly makes WriteAt() and SetSize()
// refuse. The memory stays the caller's and must outlive this object.
BMemoryIO::BMemoryIO(const void* data, size_t length) :
	fReadOnly(true),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


BMemoryIO::~BMemoryIO()
{
}


ssize_t
BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Besides reporting the end, this keeps the subtraction below from wrapping around.
	if ((size_t)position >= fLength)
		return 0;
	size_t count = std::min(size, fLength - (size_t)position);
	memcpy(buffer, fBuffer + position, count);
	return (ssize_t)count;
}


ssize_t
BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fBufferSize)
		return 0;
	// A write is cut at the end of the buffer: 8 bytes at 6 in a buffer of 10 store 4.
	// WriteExactly() then gets 0 on its next try and reports B_IO_ERROR.
	size_t count = std::min(size, fBufferSize - (size_t)position);
	memcpy(fBuffer + position, buffer, count);
	fLength = std::max(fLength, (size_t)position + count);
	return (ssize_t)count;
}


off_t
BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	off_t base = seekMode == SEEK_CUR ? (off_t)fPosition
		: seekMode == SEEK_END        ? (off_t)fLength
									  : 0;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	// Only positions before the start are refused; one past the end is kept, and reads there
	// return 0.
	if (base + position < 0)
		return B_BAD_VALUE;
	fPosition = (size_t)(base + position);
	return (off_t)fPosition;
}


off_t
BMemoryIO::Position() const
{
	return (off_t)fPosition;
}


// Moves the end of the readable data within the buffer, which itself can't grow.
status_t
BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (size < 0 || (size_t)size > fBufferSize)
		return B_ERROR;
	fLength = (size_t)size;
	return B_OK;
}


BMallocIO::BMallocIO() :
	fBlockSize(256),
	fMallocSize(0),
	fLength(0),
	fData(NULL),
	fPosition(0)
{
}


BMallocIO::~BMallocIO()
{
	free(fData);
}


ssize_t
BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fLength)
		return 0;
	size_t count = std::min(size, fLength - (size_t)position);
	memcpy(buffer, fData + position, count);
	return (ssize_t)count;
}


ssize_t
BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	// Writing nothing leaves the size alone, as for a file.
	if (size == 0)
		return 0;
	size_t end = (size_t)position + size;
	// Writing past the end grows the data first, and SetSize() zeroes the gap: 4 bytes written at
	// 10 into an empty object give length 14 with bytes 0 to 9 zero.
	if (end > fLength) {
		status_t status = SetSize((off_t)end);
		if (status != B_OK)
			return status;
	}
	memcpy(fData + position, buffer, size);
	return (ssize_t)size;
}


off_t
BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t base = seekMode == SEEK_CUR ? fPosition : seekMode == SEEK_END ? (off_t)fLength : 0;
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	if (base + position < 0)
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}


off_t
BMallocIO::Position() const
{
	return fPosition;
}


status_t
BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	size_t newSize = (size_t)size;
	if (newSize > fMallocSize) {
		// Rounds up to whole blocks but at least doubles, so many small appends cause few
		// reallocations. With blocks of 256, a size of 300 allocates 512, and 600 then allocates
		// 1024 rather than 768.
		size_t blocks = (newSize + fBlockSize - 1) / fBlockSize;
		size_t allocate = std::max(blocks * fBlockSize, fMallocSize * 2);
		char* data = (char*)realloc(fData, allocate);
		// realloc() leaves the old block valid when it fails, so the data and its length are
		// unchanged.
		if (data == NULL)
			return B_NO_MEMORY;
		fData = data;
		fMallocSize = allocate;
	}
	// Clears memory fresh from realloc() as well as old bytes left by an earlier shrink, which
	// keeps its allocation.
	if (newSize > fLength)
		memset(fData + fLength, 0, newSize - fLength);
	fLength = newSize;
	return B_OK;
}


// At least 1, because SetSize() divides by it. The present allocation is not touched.
void
BMallocIO::SetBlockSize(size_t blockSize)
{
	fBlockSize = blockSize > 0 ? blockSize : 1;
}


// The pointer is NULL until something is allocated, and growing the data may move it.
const void*
BMallocIO::Buffer() const
{
	return fData;
}


size_t
BMallocIO::BufferLength() const
{
	return fLength;
}
