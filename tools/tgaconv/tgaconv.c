/*
 * tgaconv: turns an uncompressed true-colour TGA image (16, 24 or 32 bits per
 * pixel) into a C array of packed red, green and blue bytes.
 *
 *	tgaconv image.tga array.h [array_name]
 *
 * The report goes to standard output; every refusal has its own exit status.
 * The whole run is tgaconv_run(), which never exits, so that it can be driven
 * in-process as well as from main().
 *
 * The array is written to a new file beside the output, flushed, and renamed
 * over it only once it is complete, so that a failed run leaves the previous
 * array as it was; through a symbolic link, the link's target is replaced. An
 * output that is not a regular file (a device) is written in place.
 */

#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int tgaconv_run(int argc, char** argv, FILE* report);

enum {
	kHeaderSize = 18,
	kMaxNameLength = 255,
	kPixelsPerLine = 6,
	kPixelTextSize = 15,
	// The text of the widest accepted row, its line breaks, and the slack that the
	// eight-byte copies of the hex table may run over.
	kRowTextMax = 2048 * kPixelTextSize + 2048 / kPixelsPerLine + 1 + 8,
	kOutBufferSize = 1024 * 1024
};

static const int32_t kMaxImageSize = 2048;

static const char kBanner[] =
	"\nTGA true color bitmap to B_RGB32 C-style bitmap array converter. Ver 1.1\n"
	"Part of the VILO Application Workbench.\n"
	"\n";

// The state of one run, reset at its start.
static FILE* sInput;                            // the image
static FILE* sOutput;                           // the array's text file
static uint32_t sInputSize;                     // bytes in the image file
static uint32_t sWidth, sHeight, sBitsPerPixel; // from the header; 0 when it was not read
static uint32_t sPixelOffset;            // where the first pixel is: 18 + the image ID's length
static int32_t sBottomUp;                // rows stored from the bottom row up
static int32_t sRightToLeft;             // pixels stored from the right
static uint32_t sBytesPerPixel;          // 2, 3 or 4
static unsigned char sRowData[2048 * 4]; // one stored row of pixels
static char sScratch[512];               // the header as read, then the declaration line
static char sArrayName[512];
static char sTarget[PATH_MAX];         // the file the output names, through links
static char sTemporary[PATH_MAX + 64]; // the new file beside it; empty when in place
static int sReplacing;                 // an old file is in the new one's place
static int32_t sEndsWithLineBreak;     // the last pixel written was followed by a line break

// Output text waits here until the next row might not fit. The last pixel written
// thus always stays in the buffer, and the closing can replace its comma in place.
static char sOutText[kOutBufferSize];
static size_t sOutTextLength;
static int sWriteFailed;
static uint32_t sLinePixels;

// "0xHH," for every byte value, padded to eight bytes so that each is one copy.
static char sHex[256][8];

static void
_InitHexTable(void)
{
	static const char digits[] = "0123456789ABCDEF";
	static int done;
	if (done)
		return;
	for (int v = 0; v < 256; v++) {
		memcpy(sHex[v], "0x??,\0\0", 8);
		sHex[v][2] = digits[v >> 4];
		sHex[v][3] = digits[v & 15];
	}
	done = 1;
}

static void
_FlushOutput(void)
{
	if (sOutTextLength > 0 && !sWriteFailed
		&& fwrite(sOutText, 1, sOutTextLength, sOutput) != sOutTextLength)
		sWriteFailed = 1;
	sOutTextLength = 0;
}

static inline char*
_PutPixel(char* p, unsigned red, unsigned green, unsigned blue)
{
	memcpy(p, sHex[red], 8);
	memcpy(p + 5, sHex[green], 8);
	memcpy(p + 10, sHex[blue], 8);
	return p + kPixelTextSize;
}

// Converts and writes the n bytes of one stored row that are in inbuf.
static int
_ConvertRow(uint32_t n)
{
	if (n < sBytesPerPixel)
		return 0;
	uint32_t count = n / sBytesPerPixel;

	if (sizeof(sOutText) - sOutTextLength < kRowTextMax)
		_FlushOutput();
	char* p = sOutText + sOutTextLength;

	for (uint32_t i = 0; i < count; i++) {
		uint32_t j = sRightToLeft ? count - 1 - i : i;
		const unsigned char* pixel = sRowData + j * sBytesPerPixel;
		if (sBytesPerPixel == 2) {
			unsigned lo = pixel[0];
			unsigned hi = pixel[1];
			p = _PutPixel(
				p, (hi & 0x7C) << 1, (((lo & 0xE0) >> 2) | (hi << 6)) & 0xFF, (lo << 3) & 0xFF);
		} else
			p = _PutPixel(p, pixel[2], pixel[1], pixel[0]);
		sEndsWithLineBreak = 0;
		if (++sLinePixels == kPixelsPerLine) {
			*p++ = '\n';
			sLinePixels = 0;
			sEndsWithLineBreak = 1;
		}
	}
	sOutTextLength = (size_t)(p - sOutText);
	return 0;
}

// A C identifier: a letter or an underscore, then letters, digits or underscores.
static int
_IsIdentifier(const char* name)
{
	if (!(name[0] == '_' || (name[0] >= 'a' && name[0] <= 'z')
			|| (name[0] >= 'A' && name[0] <= 'Z')))
		return 0;
	for (const char* c = name; *c != '\0'; c++) {
		if (!(*c == '_' || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')
				|| (*c >= '0' && *c <= '9')))
			return 0;
	}
	return 1;
}

// Only a regular file is read: a FIFO would block and a folder has no image.
static FILE*
_OpenInput(const char* name)
{
	int descriptor = open(name, O_RDONLY | O_NONBLOCK);
	if (descriptor < 0)
		return NULL;
	struct stat info;
	if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
		close(descriptor);
		return NULL;
	}
	FILE* file = fdopen(descriptor, "rb");
	if (file == NULL)
		close(descriptor);
	return file;
}

// sTarget: the file that path names in the end, through symbolic links (at most 40).
static int
_FindTarget(const char* path)
{
	if (strlen(path) >= sizeof(sTarget))
		return 0;
	strcpy(sTarget, path);
	for (int i = 0; i < 40; i++) {
		struct stat info;
		if (lstat(sTarget, &info) != 0 || !S_ISLNK(info.st_mode))
			break;
		char link[PATH_MAX];
		ssize_t length = readlink(sTarget, link, sizeof(link) - 1);
		if (length <= 0)
			break;
		link[length] = '\0';
		char* slash = strrchr(sTarget, '/');
		size_t folder = link[0] == '/' || slash == NULL ? 0 : (size_t)(slash - sTarget) + 1;
		if (folder + (size_t)length >= sizeof(sTarget))
			return 0;
		memcpy(sTarget + folder, link, (size_t)length + 1);
	}
	return 1;
}

// Opens the output: a new file beside the target, with the old one's mode, or the target
// itself when it is not a regular file.
static FILE*
_CreateOutput(const char* path)
{
	sTemporary[0] = '\0';
	if (!_FindTarget(path))
		return NULL;
	struct stat old;
	int exists = stat(sTarget, &old) == 0;
	if (exists && !S_ISREG(old.st_mode)) {
		if (S_ISDIR(old.st_mode))
			return NULL;
		return fopen(sTarget, "wb");
	}
	const char* slash = strrchr(sTarget, '/');
	int folder = slash == NULL ? 0 : (int)(slash - sTarget) + 1;
	int descriptor = -1;
	for (int tries = 0; descriptor < 0 && tries < 100; tries++) {
		snprintf(sTemporary, sizeof(sTemporary), "%.*s.%.32s.new-%x-%x", folder, sTarget,
			sTarget + folder, (unsigned)getpid(), (unsigned)tries);
		descriptor = open(sTemporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
		if (descriptor < 0 && errno != EEXIST)
			break;
	}
	if (descriptor < 0) {
		sTemporary[0] = '\0';
		return NULL;
	}
	sReplacing = exists;
	if (exists)
		fchmod(descriptor, old.st_mode & 07777);
	FILE* file = fdopen(descriptor, "wb");
	if (file == NULL) {
		close(descriptor);
		unlink(sTemporary);
		sTemporary[0] = '\0';
	}
	return file;
}

// Flushes and closes the output, and puts the new file in the target's place. Answers
// whether every step succeeded; after a failure the new file is gone.
static int
_FinishOutput(int ok)
{
	// Only an old array's place needs the new one on the disk first, or a crash could leave
	// an empty file where it was.
	if (ok && sTemporary[0] != '\0'
		&& (fflush(sOutput) != 0 || (sReplacing && fsync(fileno(sOutput)) != 0)))
		ok = 0;
	if (fclose(sOutput) != 0)
		ok = 0;
	sOutput = NULL;
	if (sTemporary[0] != '\0') {
		if (ok && rename(sTemporary, sTarget) != 0)
			ok = 0;
		if (!ok)
			unlink(sTemporary);
		sTemporary[0] = '\0';
	}
	return ok;
}

static void
_ResetState(void)
{
	sInput = NULL;
	sOutput = NULL;
	sInputSize = sWidth = sHeight = sBitsPerPixel = sPixelOffset = sBytesPerPixel = 0;
	sBottomUp = sRightToLeft = 0;
	sEndsWithLineBreak = 0;
	sOutTextLength = 0;
	sWriteFailed = 0;
	sLinePixels = 0;
	memset(sScratch, 0, sizeof(sScratch));
	memset(sArrayName, 0, sizeof(sArrayName));
	sTarget[0] = sTemporary[0] = '\0';
	sReplacing = 0;
}

static const char*
_TypeName(unsigned type)
{
	switch (type & ~8u) {
		case 1:
			return "Color mapped\n";
		case 2:
			return "True color\n";
		case 3:
			return "Black & white\n";
		default:
			return "Unknown\n";
	}
}

static int
_Refuse(FILE* report, int status, const char* message)
{
	fputs(message, report);
	fclose(sInput);
	sInput = NULL;
	return status;
}

int
tgaconv_run(int argc, char** argv, FILE* report)
{
	_ResetState();
	_InitHexTable();
	fputs(kBanner, report);

	if (argc != 3 && argc != 4) {
		fputs("[!] Parameter error\n", report);
		fprintf(report, "Usage: %s <image.tga> <array.h> [array_name]\n",
			argc > 0 && argv[0] != NULL ? argv[0] : "tgaconv");
		return 1;
	}

	const char* inputName = argv[1];
	const char* outputName = argv[2];
	sInput = _OpenInput(inputName);
	if (sInput == NULL) {
		fprintf(report, "[!] Cannot open input file %s\n", inputName);
		return 2;
	}
	// Whole rows are read at known offsets; stdio's own buffer would only copy them.
	setvbuf(sInput, NULL, _IONBF, 0);

	long size = -1;
	if (fseek(sInput, 0, SEEK_END) == 0)
		size = ftell(sInput);
	fseek(sInput, 0, SEEK_SET);
	// Something that cannot tell its size (a pipe) counts as empty.
	if (size < 0)
		sInputSize = 0;
	else
		sInputSize = (unsigned long)size > UINT32_MAX ? UINT32_MAX : (uint32_t)size;

	unsigned char* header = (unsigned char*)sScratch;
	if (sInputSize > kHeaderSize && fread(header, 1, kHeaderSize, sInput) != kHeaderSize)
		memset(header, 0, kHeaderSize);
	uint32_t idLength = header[0];
	uint32_t colorMapType = header[1];
	uint32_t imageType = header[2];
	sWidth = header[12] | (uint32_t)header[13] << 8;
	sHeight = header[14] | (uint32_t)header[15] << 8;
	sBitsPerPixel = header[16];
	uint32_t descriptor = header[17];

	// Unsigned 32-bit arithmetic: a product that wraps is caught by the size limit. A
	// run-length encoded image is usually smaller than its pixels: it is held only to its
	// header here, so that it is reported and refused for what it is.
	uint32_t pixelBytes = imageType & 8 ? 0 : (sWidth * sHeight * sBitsPerPixel) / 8;
	if (sInputSize < pixelBytes + kHeaderSize + idLength) {
		fprintf(report, "[!] %s doesn't appear to be TGA bitmap.\n", inputName);
		fclose(sInput);
		return 3;
	}

	sPixelOffset = kHeaderSize + idLength;
	sBottomUp = (descriptor & 0x20) == 0;
	sRightToLeft = (descriptor & 0x10) != 0;

	fprintf(report, "Processing %s ...\n[*] File size: %u bytes\n", inputName, sInputSize);
	fprintf(report, "[*] Bitmap size: %ux%u pixels\n", sWidth, sHeight);
	fprintf(
		report, "[*] Bitmap type: %s%s", imageType & 8 ? "Compressed " : "", _TypeName(imageType));
	fprintf(report, "[*] Bitmap resolution: %u bpp\n", sBitsPerPixel);
	if (idLength != 0)
		fprintf(report, "[*] Image ID: %u bytes\n", idLength);
	else
		fputs("[*] Image ID: absent\n", report);
	fprintf(report, "[*] Image origin: %s%s", sBottomUp ? "Bottom-" : "Top-",
		sRightToLeft ? "right\n" : "left\n");

	if (colorMapType != 0)
		return _Refuse(report, 5, "[!] Color-mapped bitmaps are not supported\n");
	if (imageType & 8)
		return _Refuse(report, 6, "[!] Compressed bitmaps are not supported\n");
	if (imageType == 2 && (sBitsPerPixel == 16 || sBitsPerPixel == 24 || sBitsPerPixel == 32))
		sBytesPerPixel = sBitsPerPixel / 8;
	else
		return _Refuse(report, 7, "[!] Only 16,24,32BPP true color bitmaps are supported\n");
	if (sWidth > (uint32_t)kMaxImageSize || sHeight > (uint32_t)kMaxImageSize) {
		fprintf(report, "[!] Bitmap size is too big, maximum size is %dx%d pixels\n",
			kMaxImageSize, kMaxImageSize);
		fclose(sInput);
		return 8;
	}

	if (argc == 4) {
		if (strlen(argv[3]) > kMaxNameLength) {
			return _Refuse(report, 10, "[!] Array name is too long, maximum is 255 characters\n");
		}
		// Anything else would become part of the declaration.
		if (!_IsIdentifier(argv[3]))
			return _Refuse(report, 10, "[!] Array name must be a C identifier\n");
		strcpy(sArrayName, argv[3]);
	} else
		snprintf(sArrayName, sizeof(sArrayName), "bmp%ux%u", sWidth, sHeight);
	uint32_t elements = sWidth * sHeight * 3;
	fprintf(report, "\nCreating B_RGB32 array \"%s\", %u elements ...\n", sArrayName, elements);

	// The image itself is never the output.
	struct stat inputStat, existingStat;
	int sameFile = fstat(fileno(sInput), &inputStat) == 0 && stat(outputName, &existingStat) == 0
		&& inputStat.st_dev == existingStat.st_dev && inputStat.st_ino == existingStat.st_ino;
	sOutput = sameFile ? NULL : _CreateOutput(outputName);
	if (sOutput == NULL) {
		fprintf(report, "[!] Cannot create output file %s.\n", outputName);
		fclose(sInput);
		return 9;
	}
	setvbuf(sOutput, NULL, _IONBF, 0);

	int declLength =
		snprintf(sScratch, sizeof(sScratch), "unsigned char %s[%u] ={\n", sArrayName, elements);
	memcpy(sOutText, sScratch, (size_t)declLength);
	sOutTextLength = (size_t)declLength;

	uint32_t rowBytes = sWidth * sBytesPerPixel;
	for (uint32_t row = 0; row < sHeight; row++) {
		uint32_t stored = sBottomUp ? sHeight - 1 - row : row;
		if (fseek(sInput, (long)sPixelOffset + (long)stored * rowBytes, SEEK_SET) != 0)
			continue;
		_ConvertRow((uint32_t)fread(sRowData, 1, rowBytes, sInput));
	}

	// The closing takes the place of the last comma and of a line break after it.
	sOutTextLength -= (size_t)sEndsWithLineBreak + 1;
	memcpy(sOutText + sOutTextLength, "};\n", 3);
	sOutTextLength += 3;
	_FlushOutput();

	int written = _FinishOutput(!sWriteFailed);
	fclose(sInput);
	sInput = NULL;
	if (!written) {
		fprintf(report, "[!] Cannot write output file %s.\n", outputName);
		return 11;
	}
	fputs("Done!\n", report);
	return 0;
}

#ifndef TGACONV_NO_MAIN
int
main(int argc, char** argv)
{
	return tgaconv_run(argc, argv, stdout);
}
#endif
