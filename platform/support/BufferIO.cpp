/*
 * BBufferIO: one window of the stream in memory. The window holds what was last read or
 * written; written bytes (fDirty) go back to the stream before the window moves.
 */

#include <BufferIO.h>

#include <inttypes.h>
#include <stdlib.h>
#include <string.h>


// Serves small reads and writes from one malloc'd window of the stream, and passes transfers of at
// least the window's size straight through. ReadAt() and WriteAt() take absolute positions, and
// Seek() changes only fPosition, which starts at the stream's own position. A miss calls
// _WriteBack() before the window is refilled or moved, so unwritten bytes are neither lost nor
// missed by a direct read. Flush(), SetSize() and the destructor write back first as well.
BBufferIO::BBufferIO(BPositionIO* stream, size_t bufferSize, bool ownsStream) :
	fStream(stream),
	fBuffer(NULL),
	fBufferSize(bufferSize > 0 ? bufferSize : 1),
	fBufferStart(0),
	fBufferUsed(0),
	fPosition(0),
	fDirty(false),
	fOwnsStream(ownsStream)
{
	fBuffer = (char*)malloc(fBufferSize);
	// With a size of 0 no request fits the window, so transfers go directly to the stream.
	if (fBuffer == NULL)
		fBufferSize = 0;
	if (fStream != NULL) {
		off_t position = fStream->Position();
		fPosition = position >= 0 ? position : 0;
	}
}


BBufferIO::~BBufferIO()
{
	// Writing back needs the stream, so it comes before the delete.
	_WriteBack();
	if (fOwnsStream)
		delete fStream;
	free(fBuffer);
}


status_t
BBufferIO::_WriteBack()
{
	if (!fDirty || fStream == NULL)
		return B_OK;
	size_t done = 0;
	// The stream may take fewer bytes than offered, so the rest is offered again. A result of 0
	// counts as an error, or the loop would not end. After a failure fDirty stays set and the next
	// call starts again from the window's first byte.
	while (done < fBufferUsed) {
		ssize_t written =
			fStream->WriteAt(fBufferStart + done, fBuffer + done, fBufferUsed - done);
		if (written <= 0)
			return written < 0 ? (status_t)written : B_IO_ERROR;
		done += (size_t)written;
	}
	fDirty = false;
	return B_OK;
}


ssize_t
BBufferIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (fStream == NULL)
		return B_NO_INIT;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if (size == 0)
		return 0;

	off_t bufferEnd = fBufferStart + (off_t)fBufferUsed;
	if (position >= fBufferStart && position + (off_t)size <= bufferEnd) {
		memcpy(buffer, fBuffer + (position - fBufferStart), size);
		return (ssize_t)size;
	}

	status_t status = _WriteBack();
	if (status != B_OK)
		return status;
	if (size >= fBufferSize)
		return fStream->ReadAt(position, buffer, size);

	// A whole window is read even for a small request: with 100 bytes of buffer, a read of 10 at
	// 50 loads 50 to 149, and a following read at 60 needs no stream access.
	ssize_t read = fStream->ReadAt(position, fBuffer, fBufferSize);
	if (read < 0) {
		fBufferUsed = 0;
		return read;
	}
	fBufferStart = position;
	fBufferUsed = (size_t)read;
	size_t count = size < fBufferUsed ? size : fBufferUsed;
	memcpy(buffer, fBuffer, count);
	return (ssize_t)count;
}


ssize_t
BBufferIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fStream == NULL)
		return B_NO_INIT;
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if (size == 0)
		return 0;

	// Into the window when the bytes join or overlap what it holds and fit in it.
	off_t bufferEnd = fBufferStart + (off_t)fBufferUsed;
	// A window at 100 holding 20 bytes takes a write at 120, but not one at 125: the five bytes
	// between would be written back without ever having been set.
	bool joins = position >= fBufferStart && position <= bufferEnd;
	if (!joins || position + (off_t)size > fBufferStart + (off_t)fBufferSize) {
		status_t status = _WriteBack();
		if (status != B_OK)
			return status;
		// The old contents are dropped, as a direct write could leave them out of date.
		fBufferUsed = 0;
		if (size >= fBufferSize)
			return fStream->WriteAt(position, buffer, size);
		fBufferStart = position;
	}
	size_t offset = (size_t)(position - fBufferStart);
	memcpy(fBuffer + offset, buffer, size);
	if (offset + size > fBufferUsed)
		fBufferUsed = offset + size;
	fDirty = true;
	return (ssize_t)size;
}


off_t
BBufferIO::Seek(off_t position, uint32 seekMode)
{
	if (fStream == NULL)
		return B_NO_INIT;
	off_t base;
	switch (seekMode) {
		case SEEK_SET:
			base = 0;
			break;
		case SEEK_CUR:
			base = fPosition;
			break;
		// The end includes bytes that are still only in the window, because GetSize() counts them.
		case SEEK_END:
		{
			off_t size;
			status_t status = GetSize(&size);
			if (status != B_OK)
				return status;
			base = size;
			break;
		}
		default:
			return B_BAD_VALUE;
	}
	if (position < 0 && base + position < 0)
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}


off_t
BBufferIO::Position() const
{
	return fStream != NULL ? fPosition : (off_t)B_NO_INIT;
}


status_t
BBufferIO::GetSize(off_t* size) const
{
	if (fStream == NULL)
		return B_NO_INIT;
	if (size == NULL)
		return B_BAD_VALUE;
	status_t status = fStream->GetSize(size);
	if (status != B_OK)
		return status;
	// With a stream of 100 bytes and a dirty window of 30 at 90, the size is 120.
	off_t bufferEnd = fBufferStart + (off_t)fBufferUsed;
	if (fDirty && bufferEnd > *size)
		*size = bufferEnd;
	return B_OK;
}


status_t
BBufferIO::SetSize(off_t size)
{
	if (fStream == NULL)
		return B_NO_INIT;
	if (size < 0)
		return B_BAD_VALUE;
	// Written back before the cut; otherwise a later write-back could make the stream longer
	// again.
	status_t status = _WriteBack();
	if (status != B_OK)
		return status;
	status = fStream->SetSize(size);
	if (status != B_OK)
		return status;
	// Bytes beyond the new end must not be served from memory: cut to 100, a window of 40 at 80
	// keeps 20.
	if (fBufferStart >= size)
		fBufferUsed = 0;
	else if (fBufferStart + (off_t)fBufferUsed > size)
		fBufferUsed = (size_t)(size - fBufferStart);
	return B_OK;
}


status_t
BBufferIO::Flush()
{
	if (fStream == NULL)
		return B_NO_INIT;
	status_t status = _WriteBack();
	if (status != B_OK)
		return status;
	return fStream->Flush();
}


BPositionIO*
BBufferIO::Stream() const
{
	return fStream;
}


size_t
BBufferIO::BufferSize() const
{
	return fBufferSize;
}


bool
BBufferIO::OwnsStream() const
{
	return fOwnsStream;
}


// Decides whether the destructor deletes the stream, so it can be changed until then.
void
BBufferIO::SetOwnsStream(bool ownsStream)
{
	fOwnsStream = ownsStream;
}


void
BBufferIO::PrintToStream() const
{
	printf("BBufferIO: stream %p, buffer %p of %zu bytes, holding %zu bytes at %" PRId64
		   "%s, position %" PRId64 ", %s the stream\n",
		(void*)fStream, (void*)fBuffer, fBufferSize, fBufferUsed, (int64_t)fBufferStart,
		fDirty ? " (not yet written)" : "", (int64_t)fPosition, fOwnsStream ? "owns" : "borrows");
}
