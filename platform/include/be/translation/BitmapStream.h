/*
 * BBitmapStream: a bitmap seen as data in the kit's form of an image (a TranslatorBitmap
 * header, then the pixels), for translators to read from or write into. Made with a bitmap,
 * it reads as that bitmap; made without, the data written into it makes one, which
 * DetachBitmap() hands over.
 */
#ifndef _BITMAP_STREAM_H
#define _BITMAP_STREAM_H

#include <BeBuild.h>
#include <ByteOrder.h>
#include <DataIO.h>
#include <TranslationDefs.h>
#include <TranslatorFormats.h>

class BBitmap;

class BBitmapStream : public BPositionIO {
public:
	BBitmapStream(BBitmap* bitmap = NULL);
	virtual ~BBitmapStream();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual off_t Size() const;
	virtual status_t SetSize(off_t size);
	virtual status_t GetSize(off_t* size) const;

	// Hands over the bitmap, which the stream then no longer deletes.
	status_t DetachBitmap(BBitmap** outBitmap);

private:
	void _MakeHeader();
	status_t _TakeHeader();

	BBitmap* fBitmap;
	bool fDetached;
	uint8 fHeader[32];
	size_t fHeaderWritten;
	off_t fPosition;
	off_t fSize;
};

#endif /* _BITMAP_STREAM_H */
