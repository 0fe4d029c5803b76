/*
 * BBufferIO: a buffer in front of another BPositionIO, so that many small reads and writes
 * become few large ones. Writes stay in the buffer until Flush(), a read or write elsewhere,
 * or the end of the BBufferIO; reads see them at once. Requests of at least the buffer's size
 * go to the stream directly. The stream is deleted with the BBufferIO when it owns it.
 */
#ifndef _BUFFER_IO_H
#define _BUFFER_IO_H

#include <BeBuild.h>
#include <DataIO.h>

class BBufferIO : public BPositionIO {
public:
	BBufferIO(BPositionIO* stream, size_t bufferSize = 65536L, bool ownsStream = true);
	virtual ~BBufferIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;
	virtual status_t Flush();

	BPositionIO* Stream() const;
	size_t BufferSize() const;
	bool OwnsStream() const;
	void SetOwnsStream(bool ownsStream);
	void PrintToStream() const;

private:
	status_t _WriteBack();

	BPositionIO* fStream;
	char* fBuffer;
	size_t fBufferSize;
	off_t fBufferStart; // where the buffered bytes stand in the stream
	size_t fBufferUsed;
	off_t fPosition;
	bool fDirty;
	bool fOwnsStream;
};

#endif /* _BUFFER_IO_H */
