/*
 * The formats translators speak: the groups (the kit's own forms of images, text...) and the
 * formats of files. An image in the group's form (B_TRANSLATOR_BITMAP) is a TranslatorBitmap
 * header, big-endian, followed by the pixels, rows of rowBytes bytes in the colour space.
 */
#ifndef _TRANSLATOR_FORMATS_H
#define _TRANSLATOR_FORMATS_H

#include <BeBuild.h>
#include <GraphicsDefs.h>
#include <Rect.h>

enum TranslatorGroups {
	B_TRANSLATOR_BITMAP = 'bits',
	B_TRANSLATOR_PICTURE = 'pict',
	B_TRANSLATOR_TEXT = 'TEXT',
	B_TRANSLATOR_SOUND = 'nois',
	B_TRANSLATOR_MIDI = 'midi',
	B_TRANSLATOR_MEDIA = 'mhi!',
	B_TRANSLATOR_NONE = 'none',
	B_TRANSLATOR_ANY_TYPE = 0
};

enum {
	B_GIF_FORMAT = 'GIF ',
	B_JPEG_FORMAT = 'JPEG',
	B_PNG_FORMAT = 'PNG ',
	B_PPM_FORMAT = 'PPM ',
	B_TGA_FORMAT = 'TGA ',
	B_BMP_FORMAT = 'BMP ',
	B_TIFF_FORMAT = 'TIFF',
	B_WEBP_FORMAT = 'WebP'
};

struct TranslatorBitmap {
	uint32 magic; // B_TRANSLATOR_BITMAP
	BRect bounds;
	uint32 rowBytes;
	color_space colors;
	uint32 dataSize;
};

#endif /* _TRANSLATOR_FORMATS_H */
