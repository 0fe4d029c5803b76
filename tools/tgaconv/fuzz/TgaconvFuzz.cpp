// Feeds arbitrary bytes to the whole conversion as an image file, and checks what must hold
// whatever the bytes: a known status, an output file only after success, and then exactly
// the array text that the header's size calls for.

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

// Writes the fuzzer's bytes to a scratch image, converts it in-process through tgaconv_run, and
// aborts when the status and the output file disagree, which the fuzzer reports as a crash.
// LLVMFuzzerInitialize has to run first: it fills the shared paths and opens the report stream
// that later runs reuse. The old output is deleted before a conversion, so a file found afterwards
// came from that run.
extern "C" int tgaconv_run(int argc, char** argv, FILE* report);

namespace {

std::string sInput;
std::string sOutput;
FILE* sReport;
std::string sDir;

void
RemoveFiles()
{
	unlink(sInput.c_str());
	unlink(sOutput.c_str());
	rmdir(sDir.c_str());
}

size_t
ExpectedOutputSize(const uint8_t* data)
{
	uint32_t width = data[12] | uint32_t(data[13]) << 8;
	uint32_t height = data[14] | uint32_t(data[15]) << 8;
	uint32_t pixels = width * height;
	char declaration[64];
	int length = snprintf(declaration, sizeof(declaration), "unsigned char bmp%ux%u[%u] ={\n",
		width, height, pixels * 3);
	int lineBreakAtEnd = pixels > 0 && pixels % 6 == 0;
	// Fifteen characters a pixel include a comma after the last one, which the closing "};\n"
	// replaces: hence 2 more, not 3. Seven pixels take 105 + 1 + 2.
	return size_t(length) + 15 * size_t(pixels) + pixels / 6 - lineBreakAtEnd + 2;
}

} // namespace

extern "C" int
LLVMFuzzerInitialize(int*, char***)
{
	char dir[] = "/tmp/tgaconv-fuzz-XXXXXX";
	if (mkdtemp(dir) == nullptr)
		abort();
	sDir = dir;
	sInput = sDir + "/in.tga";
	sOutput = sDir + "/out.h";
	atexit(RemoveFiles);
	sReport = fopen("/dev/null", "w");
	if (sReport == nullptr)
		abort();
	return 0;
}

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FILE* image = fopen(sInput.c_str(), "wb");
	if (image == nullptr || fwrite(data, 1, size, image) != size || fclose(image) != 0)
		abort();
	unlink(sOutput.c_str());

	char program[] = "tgaconv";
	char* argv[] = {program, &sInput[0], &sOutput[0], nullptr};
	int status = tgaconv_run(3, argv, sReport);

	FILE* output = fopen(sOutput.c_str(), "rb");
	switch (status) {
		case 0:
		{
			// Also guards ExpectedOutputSize, which reads up to data[15].
			if (output == nullptr || size <= 18)
				abort();
			char tail[3] = {};
			fseek(output, 0, SEEK_END);
			long length = ftell(output);
			fseek(output, -3, SEEK_END);
			if (fread(tail, 1, 3, output) != 3 || memcmp(tail, "};\n", 3) != 0)
				abort();
			if (size_t(length) != ExpectedOutputSize(data))
				abort();
			break;
		}
		case 3:
		case 5:
		case 6:
		case 7:
		case 8:
			if (output != nullptr)
				abort();
			break;
		default:
			abort();
	}
	if (output != nullptr)
		fclose(output);
	return 0;
}
