// Runs the built tgaconv as a child process on images made here, and checks its report,
// its exit status and the bytes of the array it writes.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the converter from outside, as a separate process. The fixture gives a test its own
// scratch folder; Run starts TGACONV_PROGRAM there with standard output on a pipe and brings back
// the text and the exit status. Input files come from Tga, mostly through MakeTga, which stores a
// Picture at a chosen depth and origin. ExpectedArray turns the same Picture into the text the
// program should write, so one top-down picture is both the source of the input and the reference
// for the output. Run works with names relative to the folder, while ReadFile and WriteFile build
// full paths.
const std::string kBanner =
	"\nTGA true color bitmap to B_RGB32 C-style bitmap array converter. Ver 1.1\n"
	"Part of the VILO Application Workbench.\n\n";

// Red, green, blue is the order of the array text. TGA stores blue first, so StorePixels writes
// the members in reverse.
struct Rgb {
	uint8_t r, g, b;
};

// Rows from the top of the picture down, each from its left.
typedef std::vector<std::vector<Rgb>> Picture;

// The status is the exit status, or 1000 plus the signal number if the program was killed. The
// initial -1 is no possible exit status, so it cannot pass for a real result.
struct Result {
	int status = -1;
	std::string out;
};

// The 26-byte TGA 2.0 footer: extension and developer area offsets, then the signature.
std::string
Footer(uint32_t extensionOffset = 0)
{
	std::string footer;
	// Low byte first: an offset of 130 gives the bytes 0x82, 0, 0, 0.
	for (int i = 0; i < 4; i++)
		footer += char((extensionOffset >> (8 * i)) & 0xFF);
	footer += std::string(4, '\0');
	footer += "TRUEVISION-XFILE.";
	// Appended by itself because appending a C string stops at its terminating zero. The sum is 4
	// + 4 + 17 + 1 = 26 bytes.
	footer += '\0';
	return footer;
}

// The defaults describe an uncompressed 24-bit true-colour image stored from the bottom left, so a
// test sets just what differs. The fields are not checked against one another, which is what lets
// the tests build headers that contradict their data.
struct Tga {
	uint8_t colorMapType = 0;
	uint8_t imageType = 2;
	uint16_t colorMapLength = 0;
	uint8_t colorMapEntryBits = 0;
	uint16_t width = 0;
	uint16_t height = 0;
	uint8_t bpp = 24;
	uint8_t descriptor = 0;
	std::string id;
	std::string colorMap;
	std::string pixels;
	std::string trailer;

	std::string Bytes() const
	{
		// The header starts as 18 zero bytes, so the fields not set below stay zero. Two-byte
		// fields are written low byte first: a width of 2049 becomes 0x01, 0x08.
		std::string s(18, '\0');
		// The length field is a single byte, so an ID can have at most 255 bytes.
		s[0] = char(id.size());
		s[1] = char(colorMapType);
		s[2] = char(imageType);
		s[5] = char(colorMapLength & 0xFF);
		s[6] = char(colorMapLength >> 8);
		s[7] = char(colorMapEntryBits);
		s[12] = char(width & 0xFF);
		s[13] = char(width >> 8);
		s[14] = char(height & 0xFF);
		s[15] = char(height >> 8);
		s[16] = char(bpp);
		s[17] = char(descriptor);
		return s + id + colorMap + pixels + trailer;
	}
};

// Stores a picture the way a writer with these bits and this descriptor lays it out.
// 16-bit pixels set the attribute bit on every other pixel, as writers of alpha do.
std::string
StorePixels(const Picture& picture, int bpp, uint8_t descriptor)
{
	std::string out;
	size_t height = picture.size();
	for (size_t row = 0; row < height; row++) {
		// Bit 0x20 means the top row is stored first. Without it the rows go in reverse: of three
		// rows, picture[2] is written first.
		const std::vector<Rgb>& line = picture[(descriptor & 0x20) ? row : height - 1 - row];
		for (size_t col = 0; col < line.size(); col++) {
			// Bit 0x10 reverses the pixels within a row in the same way, independently of the row
			// order.
			const Rgb& p = line[(descriptor & 0x10) ? line.size() - 1 - col : col];
			if (bpp == 16) {
				// Five bits per component, red highest: 0x50, 0x90, 0xA8 shift down to 10, 18, 21
				// and pack to 0x2A55.
				unsigned word = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
				if (col % 2)
					word |= 0x8000;
				out += char(word & 0xFF);
				out += char(word >> 8);
			} else {
				out += char(p.b);
				out += char(p.g);
				out += char(p.r);
				// The alpha byte changes from column to column, so a converter that took it for a
				// colour or lost step with the 4-byte pixels would give a different array.
				if (bpp == 32)
					out += char(0x80 + col);
			}
		}
	}
	return out;
}

Tga
MakeTga(const Picture& picture, int bpp, uint8_t descriptor)
{
	Tga tga;
	tga.height = uint16_t(picture.size());
	// The width is that of the first row, so the rows must be equally long. A picture without rows
	// has no first row to ask and gets width 0.
	tga.width = uint16_t(picture.empty() ? 0 : picture[0].size());
	tga.bpp = uint8_t(bpp);
	tga.descriptor = descriptor;
	tga.pixels = StorePixels(picture, bpp, descriptor);
	return tga;
}

// Values whose five upper bits say everything, so 16-bit storage keeps them exactly.
Picture
TestPicture(int width, int height)
{
	Picture picture(height, std::vector<Rgb>(width));
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			// Neighbouring pixels differ in red and blue, and neighbouring rows in all three
			// components, so swapped components or mirrored rows show up. Pixel (6, 0) is 0x30,
			// 0x18, 0x10: its blue is 6 * 24 + 0x80 = 0x110, cut to 0x10 by the mask.
			picture[y][x] = {uint8_t((x * 8 + y * 40) & 0xF8), uint8_t((y * 8 + 0x18) & 0xF8),
				uint8_t((x * 24 + y * 8 + 0x80) & 0xF8)};
		}
	}
	return picture;
}

// The array text built by joining the values, independently of how the program works.
std::string
ExpectedArray(const std::string& name, const Picture& picture)
{
	// Flattened first, so that the element count in the declaration and the comma and line break
	// rules below work on single values, three to a pixel.
	std::vector<uint8_t> values;
	for (const std::vector<Rgb>& line : picture) {
		for (const Rgb& p : line) {
			values.push_back(p.r);
			values.push_back(p.g);
			values.push_back(p.b);
		}
	}
	std::string s = "unsigned char " + name + "[" + std::to_string(values.size()) + "] ={";
	// An empty array closes on the line of its declaration, as "={};".
	if (!values.empty())
		s += "\n";
	for (size_t i = 0; i < values.size(); i++) {
		char hex[8];
		snprintf(hex, sizeof(hex), "0x%.2X", values[i]);
		s += hex;
		if (i + 1 < values.size()) {
			s += ",";
			// Eighteen values are six pixels. The break is tied to the comma, so it appears only
			// if more values follow: 12 pixels give one break, after value 18, and none after
			// value 36.
			if ((i + 1) % 18 == 0)
				s += "\n";
		}
	}
	return s + "};\n";
}

// A folder per test keeps files left by one test from being seen by another, which the checks for
// absent files and the exact folder listing rely on.
class TgaconvTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A writable array, not a pointer to a literal, since mkdtemp replaces the X characters in
		// place.
		char dir[] = "/tmp/tgaconv-test-XXXXXX";
		ASSERT_NE(mkdtemp(dir), nullptr);
		fDir = dir;
	}

	void TearDown() override
	{
		// rm removes symbolic links themselves and does not follow them, so a test may link to
		// something outside the folder.
		std::string command = "rm -rf '" + fDir + "'";
		ASSERT_EQ(system(command.c_str()), 0);
	}

	std::string Path(const std::string& name) const { return fDir + "/" + name; }

	void WriteFile(const std::string& name, const std::string& bytes) const
	{
		// The temporary stream is destroyed at the end of the statement, which flushes and closes
		// the file before a program run can read it.
		std::ofstream(Path(name), std::ios::binary) << bytes;
	}

	std::string ReadFile(const std::string& name) const
	{
		// A file that cannot be opened reads as an empty string, so a missing output fails the
		// comparison with an expected array.
		std::ifstream in(Path(name), std::ios::binary);
		std::stringstream s;
		s << in.rdbuf();
		return s.str();
	}

	// access follows symbolic links, so a link whose target is missing counts as absent. Tests
	// that care about the link itself use lstat.
	bool Exists(const std::string& name) const { return access(Path(name).c_str(), F_OK) == 0; }

	// The names in the test's folder, sorted.
	std::vector<std::string> Listing() const
	{
		// Names starting with a dot are included, so a hidden temporary file would be noticed too.
		// The sorting is needed because readdir promises no order.
		std::vector<std::string> names;
		if (DIR* dir = opendir(fDir.c_str())) {
			while (struct dirent* entry = readdir(dir)) {
				std::string name = entry->d_name;
				if (name != "." && name != "..")
					names.push_back(name);
			}
			closedir(dir);
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	// Runs the program in the test's folder, with args[0] as the name it is invoked by.
	// fileSizeLimit > 0 caps the files it may write, with writes past it failing.
	Result Run(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0) const
	{
		int pipeFds[2];
		EXPECT_EQ(pipe(pipeFds), 0);
		pid_t pid = fork();
		if (pid == 0) {
			dup2(pipeFds[1], STDOUT_FILENO);
			close(pipeFds[0]);
			// Once dup2 has made standard output the write end, the child drops both original
			// descriptors, so the executed program holds the pipe through its standard output
			// alone.
			close(pipeFds[1]);
			if (chdir(fDir.c_str()) != 0)
				_exit(127);
			if (fileSizeLimit > 0) {
				// Going past the limit raises SIGXFSZ, which would kill the program. An ignored
				// signal stays ignored across execv, so the write fails with an error that the
				// program can report.
				signal(SIGXFSZ, SIG_IGN);
				struct rlimit limit = {fileSizeLimit, fileSizeLimit};
				setrlimit(RLIMIT_FSIZE, &limit);
			}
			// The pointers refer to the strings in args, which outlive the execv call. The list
			// must end with a null pointer.
			std::vector<char*> argv;
			for (const std::string& arg : args)
				argv.push_back(const_cast<char*>(arg.c_str()));
			argv.push_back(nullptr);
			execv(TGACONV_PROGRAM, argv.data());
			// Reached only if execv fails. _exit ends the child without going back into the test
			// code or running the parent's exit handlers; 127 is no status the tests expect.
			_exit(127);
		}
		// The parent has to give up its write end, or the read loop would never see the end of the
		// output.
		close(pipeFds[1]);
		Result result;
		char buffer[4096];
		ssize_t n;
		// Reads to the end before waiting: a program that filled the pipe would block on its
		// write, and waiting for it first would hang both.
		while ((n = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
			result.out.append(buffer, size_t(n));
		close(pipeFds[0]);
		int status = 0;
		waitpid(pid, &status, 0);
		// Death by signal maps above the 0 to 255 range of exit statuses, so it cannot be mistaken
		// for one: signal 11 gives 1011.
		result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
		return result;
	}

	// Converts bytes written as in.tga into out.h, without an array name.
	Result Convert(const std::string& bytes)
	{
		WriteFile("in.tga", bytes);
		return Run({"tgaconv", "in.tga", "out.h"});
	}

	std::string fDir;
};

std::string
LastLine(const std::string& text)
{
	// end leaves out a final newline, if there is one. For "a\nbc\n" end is 4 and start is 1,
	// which gives the 2 characters "bc". Without an earlier newline start is npos, and end - npos
	// - 1 wraps around to end, so the whole text is taken.
	size_t end = text.size() - (text.empty() || text.back() != '\n' ? 0 : 1);
	size_t start = text.rfind('\n', end - 1);
	return text.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
}

TEST_F(TgaconvTest, ConvertsSmallImageWithFullReport)
{
	Tga tga;
	tga.width = 2;
	tga.height = 1;
	// Six bytes, two pixels with blue first, after an 18-byte header: hence the 24 bytes reported,
	// and an array that starts with 0x30. None of the bytes is zero, which would cut the literal
	// short.
	tga.pixels = "\x10\x20\x30\x40\x50\x60";
	Result result = Convert(tga.Bytes());
	EXPECT_EQ(result.status, 0);
	EXPECT_EQ(result.out,
		kBanner
			+ "Processing in.tga ...\n"
			  "[*] File size: 24 bytes\n"
			  "[*] Bitmap size: 2x1 pixels\n"
			  "[*] Bitmap type: True color\n"
			  "[*] Bitmap resolution: 24 bpp\n"
			  "[*] Image ID: absent\n"
			  "[*] Image origin: Bottom-left\n"
			  "\nCreating B_RGB32 array \"bmp2x1\", 6 elements ...\n"
			  "Done!\n");
	EXPECT_EQ(ReadFile("out.h"), "unsigned char bmp2x1[6] ={\n0x30,0x20,0x10,0x60,0x50,0x40};\n");
}

TEST_F(TgaconvTest, BreaksLinesAfterEverySixthPixelAndClosesOverTheLastComma)
{
	// The counts lie on and around multiples of six, where a break may be missing, extra or left
	// before the closing brace.
	for (int pixels : {1, 5, 6, 7, 12, 13}) {
		SCOPED_TRACE(pixels);
		Picture picture = TestPicture(pixels, 1);
		ASSERT_EQ(Convert(MakeTga(picture, 24, 0).Bytes()).status, 0);
		std::string name = "bmp" + std::to_string(pixels) + "x1";
		EXPECT_EQ(ReadFile("out.h"), ExpectedArray(name, picture));
	}
	// Six pixels count over the whole image, not per row.
	Picture picture = TestPicture(4, 5);
	// Twenty pixels break after the 6th, 12th and 18th, which fall inside rows of four. Counting
	// afresh in each row would give no break at all.
	ASSERT_EQ(Convert(MakeTga(picture, 24, 0).Bytes()).status, 0);
	EXPECT_EQ(ReadFile("out.h"), ExpectedArray("bmp4x5", picture));

	// Seven pixels: one full line of 90 characters, then the last pixel and the closing.
	ASSERT_EQ(Convert(MakeTga(TestPicture(7, 1), 24, 0).Bytes()).status, 0);
	std::string seven = ReadFile("out.h");
	size_t firstBreak = seven.find('\n');
	// The search starts behind the newline that ends the declaration. Six pixels at 15 characters,
	// commas included, make the 90.
	EXPECT_EQ(seven.find('\n', firstBreak + 1) - firstBreak - 1, 90u);
	// The last 18 characters are a newline, 14 for a pixel without its final comma, and 3 for the
	// closing.
	EXPECT_EQ(seven.substr(seven.size() - 18), "\n0x30,0x18,0x10};\n");
}

TEST_F(TgaconvTest, ImageWithoutPixelsClosesOnTheDeclarationLine)
{
	for (auto size : {std::make_pair(0, 3), std::make_pair(5, 0)}) {
		Tga tga;
		tga.width = uint16_t(size.first);
		tga.height = uint16_t(size.second);
		// One ID byte brings the file to 19 bytes. A bare 18-byte header is refused with status 7,
		// as the refusal table below shows, so it would not test the empty array.
		tga.id = "x";
		ASSERT_EQ(Convert(tga.Bytes()).status, 0);
		std::string name = "bmp" + std::to_string(size.first) + "x" + std::to_string(size.second);
		EXPECT_EQ(ReadFile("out.h"), "unsigned char " + name + "[0] ={};\n");
	}
}

TEST_F(TgaconvTest, EveryOriginAndDepthGivesTheSameTopDownArray)
{
	struct Origin {
		uint8_t descriptor;
		const char* line;
	};
	const Origin origins[] = {
		{0x00, "[*] Image origin: Bottom-left"},
		{0x10, "[*] Image origin: Bottom-right"},
		{0x20, "[*] Image origin: Top-left"},
		{0x30, "[*] Image origin: Top-right"},
	};
	Picture picture = TestPicture(5, 3);
	// Made once, before a depth or an origin is chosen: the 12 combinations store different bytes
	// but have to lead back to this same text.
	std::string expected = ExpectedArray("bmp5x3", picture);
	for (int bpp : {16, 24, 32}) {
		for (const Origin& origin : origins) {
			SCOPED_TRACE(std::to_string(bpp) + " bits, " + origin.line);
			// Alpha bits in the low nibble and the obsolete interleave bits do not matter.
			uint8_t descriptor = origin.descriptor | (bpp == 32 ? 0x08 : bpp == 16 ? 0x01 : 0);
			// The changed descriptor goes to StorePixels as well, which looks at 0x10 and 0x20
			// only, so the added bits alter the header and not the pixel order.
			Tga tga = MakeTga(picture, bpp, descriptor);
			Result result = Convert(tga.Bytes());
			EXPECT_EQ(result.status, 0);
			EXPECT_NE(result.out.find(std::string(origin.line) + "\n"), std::string::npos);
			EXPECT_NE(result.out.find("[*] Bitmap resolution: " + std::to_string(bpp) + " bpp\n"),
				std::string::npos);
			EXPECT_EQ(ReadFile("out.h"), expected);
		}
	}
}

TEST_F(TgaconvTest, SixteenBitWordsBecomeFiveBitComponentsTimesEight)
{
	// The values are the text expected for one stored word. 0x2A55 splits into 01010, 10010 and
	// 10101, that is 10, 18 and 21, and times eight 0x50, 0x90 and 0xA8. 0x8000 has just the
	// attribute bit set and must come out black.
	struct Case {
		uint16_t word;
		const char* values;
	};
	const Case cases[] = {
		{0x7FFF, "0xF8,0xF8,0xF8"},
		{0x8000, "0x00,0x00,0x00"},
		{0x7C00, "0xF8,0x00,0x00"},
		{0x83E0, "0x00,0xF8,0x00"},
		{0x001F, "0x00,0x00,0xF8"},
		{0x0421, "0x08,0x08,0x08"},
		{0x2A55, "0x50,0x90,0xA8"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.values);
		Tga tga;
		tga.width = 1;
		tga.height = 1;
		tga.bpp = 16;
		// A list of characters, not a C string, because words such as 0x7C00 contain a zero byte
		// that has to be kept.
		tga.pixels = {char(c.word & 0xFF), char(c.word >> 8)};
		ASSERT_EQ(Convert(tga.Bytes()).status, 0);
		EXPECT_EQ(
			ReadFile("out.h"), std::string("unsigned char bmp1x1[3] ={\n") + c.values + "};\n");
	}
}

// Layouts of the uncompressed true-colour files that common writers produce: bottom-left
// with a TGA 2.0 footer (Pillow), top-left with a footer (ffmpeg), an image ID holding a
// name or a comment (netpbm, ImageMagick), an extension area before the footer, 16-bit
// pixels with the attribute bit, trailing bytes after the pixels.
TEST_F(TgaconvTest, AcceptsTheTrueColourLayoutsOfCommonWriters)
{
	struct Layout {
		const char* what;
		int bpp;
		uint8_t descriptor;
		std::string id;
		std::string trailer;
		const char* idLine;
	};
	std::string extension(495, '\0');
	// An extension area begins with its own length, low byte first: 495 is 0x01EF, stored as 0xEF,
	// 0x01.
	extension[0] = char(495 & 0xFF);
	extension[1] = char(495 >> 8);
	Picture picture = TestPicture(7, 4);
	// The area follows the 18-byte header and 7 x 4 pixels of 4 bytes, at offset 130. This holds
	// for the 32-bit layout without an ID, the one that uses it.
	uint32_t extensionOffset = uint32_t(18 + 7 * 4 * 4);
	const Layout layouts[] = {
		{"bottom-left, footer", 24, 0x00, "", Footer(), "absent"},
		{"bottom-left with alpha, footer", 32, 0x08, "", Footer(), "absent"},
		{"image ID section, footer", 24, 0x00, "made by hand", Footer(), "12 bytes"},
		{"image ID, no footer", 24, 0x00, std::string(255, 'n'), "", "255 bytes"},
		{"top-left with alpha, extension area and footer", 32, 0x28, "",
			extension + Footer(extensionOffset), "absent"},
		{"top-left, footer", 24, 0x20, "", Footer(), "absent"},
		{"top-left 15-bit colour in 16 bits, footer", 16, 0x20, "", Footer(), "absent"},
		{"bottom-left 16 bits with attribute bit", 16, 0x01, "", "", "absent"},
		{"trailing garbage", 24, 0x00, "", std::string(1000, '\xAB'), "absent"},
	};
	std::string expected = ExpectedArray("bmp7x4", picture);
	for (const Layout& layout : layouts) {
		SCOPED_TRACE(layout.what);
		Tga tga = MakeTga(picture, layout.bpp, layout.descriptor);
		tga.id = layout.id;
		tga.trailer = layout.trailer;
		std::string bytes = tga.Bytes();
		Result result = Convert(bytes);
		EXPECT_EQ(result.status, 0);
		// The reported size covers the whole file, trailer included: 24-bit pixels with a footer
		// make 18 + 84 + 26 = 128 bytes.
		EXPECT_NE(result.out.find("[*] File size: " + std::to_string(bytes.size()) + " bytes\n"),
			std::string::npos);
		EXPECT_NE(result.out.find(std::string("[*] Image ID: ") + layout.idLine + "\n"),
			std::string::npos);
		EXPECT_EQ(ReadFile("out.h"), expected);
	}
}

// Every refusal: its status and message, the report before it, no output file created,
// and an existing output file left as it was.
TEST_F(TgaconvTest, RefusesWhatItCannotConvertWithoutTouchingTheOutput)
{
	struct Refusal {
		const char* what;
		std::string bytes;
		int status;
		const char* typeLine; // nullptr: no report is printed
		const char* message;
	};
	// Builds a header with a free choice of data length, so a case can have too little data for
	// its size. A colour-mapped image also gets a full map of 256 entries of 3 bytes, so that it
	// is refused for its type and not for being too short.
	auto header = [](uint8_t cmap, uint8_t type, uint16_t w, uint16_t h, uint8_t bpp,
					  size_t dataBytes) {
		Tga tga;
		tga.colorMapType = cmap;
		tga.imageType = type;
		tga.width = w;
		tga.height = h;
		tga.bpp = bpp;
		if (cmap) {
			tga.colorMapLength = 256;
			tga.colorMapEntryBits = 24;
			tga.colorMap = std::string(768, '\x11');
		}
		tga.pixels = std::string(dataBytes, '\x22');
		return tga;
	};
	Tga idPastEnd = header(0, 2, 1, 1, 24, 3);
	idPastEnd.id = std::string(200, 'i');
	// The header announces 200 bytes of ID, but the file ends after 50 of them.
	std::string idPastEndBytes = idPastEnd.Bytes().substr(0, 18 + 50);
	std::string runLengthIdPastEnd = idPastEndBytes;
	// Byte 2 is the image type; 10 is run-length encoded true colour. The cut file is then
	// expected to be refused as no TGA, before its compression matters.
	runLengthIdPastEnd[2] = 10;
	std::string validHeaderOnly = header(0, 2, 0, 0, 24, 0).Bytes();
	// One colour over 24 x 24 pixels: four full run packets and one of 64, then a footer.
	Tga runLength = header(0, 10, 24, 24, 24, 0);
	// A packet byte of 0xFF repeats the colour after it 128 times and 0xBF repeats it 64 times: 4
	// * 128 + 64 = 576 = 24 * 24. The 20 bytes are far fewer than the 1728 unpacked ones, yet the
	// file must be refused as compressed, not as cut short.
	for (int packet = 0; packet < 5; packet++)
		runLength.pixels += std::string(packet < 4 ? "\xFF" : "\xBF") + "\x10\x20\x30";
	runLength.trailer = Footer();
	Tga greyRunLength = header(0, 11, 24, 24, 8, 0);
	greyRunLength.pixels = std::string(5, '\xFF');

	const char* notTga = "[!] in.tga doesn't appear to be TGA bitmap.";
	const char* mapped = "[!] Color-mapped bitmaps are not supported";
	const char* compressed = "[!] Compressed bitmaps are not supported";
	const char* depth = "[!] Only 16,24,32BPP true color bitmaps are supported";
	const char* tooBig = "[!] Bitmap size is too big, maximum size is 2048x2048 pixels";
	// Several cases sit right at a limit: 47 data bytes where 4 x 4 x 3 needs 48, 2049 where 2048
	// is allowed, 17 bytes against 18. 0x8000 x 0x8000 pixels of 4 bytes are 2 to the power of 32,
	// which is zero in 32-bit arithmetic, so a wrapped size would seem to fit the 64 bytes
	// present.
	const Refusal refusals[] = {
		{"colour-mapped", header(1, 1, 4, 4, 8, 16).Bytes(), 5, "Color mapped", mapped},
		{"colour-mapped RLE", header(1, 9, 4, 4, 8, 16).Bytes(), 5, "Compressed Color mapped",
			mapped},
		{"true-colour RLE", header(0, 10, 4, 4, 24, 48).Bytes(), 6, "Compressed True color",
			compressed},
		{"grey RLE", header(0, 11, 4, 4, 8, 16).Bytes(), 6, "Compressed Black & white",
			compressed},
		{"true-colour RLE smaller than its pixels", runLength.Bytes(), 6, "Compressed True color",
			compressed},
		{"grey RLE smaller than its pixels", greyRunLength.Bytes(), 6, "Compressed Black & white",
			compressed},
		{"RLE cut inside its image ID", runLengthIdPastEnd, 3, nullptr, notTga},
		{"grey", header(0, 3, 4, 4, 8, 16).Bytes(), 7, "Black & white", depth},
		{"grey at 16 bits", header(0, 3, 4, 4, 16, 32).Bytes(), 7, "Black & white", depth},
		{"no image data", header(0, 0, 4, 4, 24, 48).Bytes(), 7, "Unknown", depth},
		{"8 bits true colour", header(0, 2, 4, 4, 8, 16).Bytes(), 7, "True color", depth},
		{"15 bits true colour", header(0, 2, 4, 4, 15, 30).Bytes(), 7, "True color", depth},
		{"width 2049", header(0, 2, 2049, 1, 24, 2049 * 3).Bytes(), 8, "True color", tooBig},
		{"height 2049", header(0, 2, 1, 2049, 16, 2049 * 2).Bytes(), 8, "True color", tooBig},
		{"size wrapping 32 bits", header(0, 2, 0x8000, 0x8000, 32, 64).Bytes(), 8, "True color",
			tooBig},
		{"pixel data one byte short", header(0, 2, 4, 4, 24, 47).Bytes(), 3, nullptr, notTga},
		{"huge size in a tiny file", header(0, 2, 2000, 2000, 32, 10).Bytes(), 3, nullptr, notTga},
		{"image ID past the end", idPastEndBytes, 3, nullptr, notTga},
		{"empty file", "", 3, nullptr, notTga},
		{"17 bytes", validHeaderOnly.substr(0, 17), 3, nullptr, notTga},
		{"exactly 18 bytes", validHeaderOnly, 7, "Unknown", depth},
	};
	for (const Refusal& refusal : refusals) {
		SCOPED_TRACE(refusal.what);
		WriteFile("in.tga", refusal.bytes);
		Result result = Run({"tgaconv", "in.tga", "new.h"});
		EXPECT_EQ(result.status, refusal.status);
		EXPECT_EQ(LastLine(result.out), refusal.message);
		EXPECT_FALSE(Exists("new.h"));
		// Cases with a type line get as far as the image report. For the others the whole output
		// is compared, to show that nothing but the banner and the message is printed.
		if (refusal.typeLine != nullptr) {
			EXPECT_NE(result.out.find(std::string("[*] Bitmap type: ") + refusal.typeLine + "\n"),
				std::string::npos);
		} else
			EXPECT_EQ(result.out, kBanner + refusal.message + "\n");
		EXPECT_EQ(result.out.find("Creating"), std::string::npos);

		// The second run aims at an existing file and also passes an array name, which must change
		// neither the status nor the file.
		WriteFile("keep.h", "precious");
		EXPECT_EQ(Run({"tgaconv", "in.tga", "keep.h", "name"}).status, refusal.status);
		EXPECT_EQ(ReadFile("keep.h"), "precious");
	}
}

TEST_F(TgaconvTest, AcceptsTheLargestSizesInEachDirection)
{
	// The accepted side of the limit; the refusals above hold the other side, 2049 in either
	// direction.
	for (auto size : {std::make_pair(2048, 1), std::make_pair(1, 2048)}) {
		Picture picture = TestPicture(size.first, size.second);
		std::string name = "bmp" + std::to_string(size.first) + "x" + std::to_string(size.second);
		SCOPED_TRACE(name);
		ASSERT_EQ(Convert(MakeTga(picture, 32, 0x10).Bytes()).status, 0);
		EXPECT_EQ(ReadFile("out.h"), ExpectedArray(name, picture));
	}
}

// Enough text to pass through the output buffer several times, rows read bottom-up.
TEST_F(TgaconvTest, ConvertsImagesLargerThanTheOutputBuffer)
{
	// 245,760 pixels at 15 characters come to more than 3.6 million characters of text.
	Picture picture = TestPicture(2048, 120);
	WriteFile("big.tga", MakeTga(picture, 24, 0x00).Bytes());
	Result result = Run({"tgaconv", "big.tga", "out.h", "big"});
	EXPECT_EQ(result.status, 0);
	EXPECT_EQ(ReadFile("out.h"), ExpectedArray("big", picture));
}

TEST_F(TgaconvTest, NamesTheArrayAndOverwritesAnExistingFile)
{
	Picture picture = TestPicture(3, 2);
	WriteFile("in.tga", MakeTga(picture, 24, 0).Bytes());
	// Longer than the new array's text, so an overwrite that failed to drop the old contents would
	// leave a tail of z behind.
	WriteFile("out.h", std::string(5000, 'z'));
	Result result = Run({"tgaconv", "in.tga", "out.h", "vilonew"});
	EXPECT_EQ(result.status, 0);
	EXPECT_NE(result.out.find("\nCreating B_RGB32 array \"vilonew\", 18 elements ...\n"),
		std::string::npos);
	EXPECT_EQ(ReadFile("out.h"), ExpectedArray("vilonew", picture));

	// The longest name accepted; the next test refuses one byte more.
	std::string longest(255, 'a');
	EXPECT_EQ(Run({"tgaconv", "in.tga", "out.h", longest}).status, 0);
	EXPECT_EQ(ReadFile("out.h"), ExpectedArray(longest, picture));
}

TEST_F(TgaconvTest, RefusesAnArrayNameOver255Bytes)
{
	WriteFile("in.tga", MakeTga(TestPicture(3, 2), 24, 0).Bytes());
	Result result = Run({"tgaconv", "in.tga", "out.h", std::string(256, 'a')});
	EXPECT_EQ(result.status, 10);
	EXPECT_EQ(LastLine(result.out), "[!] Array name is too long, maximum is 255 characters");
	// The name is judged after the image has been reported and before the array is announced, so
	// the origin line is present and "Creating" is not.
	EXPECT_NE(result.out.find("[*] Image origin: Bottom-left\n"), std::string::npos);
	EXPECT_EQ(result.out.find("Creating"), std::string::npos);
	EXPECT_FALSE(Exists("out.h"));
}

// The name goes into the header as it is, so only a C identifier is taken: anything else
// could add a declaration of its own.
TEST_F(TgaconvTest, TheArrayNameMustBeACIdentifier)
{
	WriteFile("in.tga", MakeTga(TestPicture(1, 1), 24, 0).Bytes());
	// These fail in different ways: brackets and a semicolon, a leading digit, a space, a hyphen,
	// no characters at all, and letters outside ASCII.
	for (const char* name : {"x[1]={0};int y", "9lives", "two words", "a-b", "", "ünï"}) {
		Result result = Run({"tgaconv", "in.tga", "out.h", name});
		EXPECT_EQ(result.status, 10) << name;
		EXPECT_EQ(LastLine(result.out), "[!] Array name must be a C identifier") << name;
		EXPECT_EQ(result.out.find("Creating"), std::string::npos) << name;
		EXPECT_FALSE(Exists("out.h")) << name;
	}
	// A leading underscore, digits after the first character and a single letter are the accepted
	// counterparts.
	for (const char* name : {"_", "_icon9", "Z"}) {
		EXPECT_EQ(Run({"tgaconv", "in.tga", "out.h", name}).status, 0) << name;
	}
}

TEST_F(TgaconvTest, WrongArgumentCountPrintsUsageAndOpensNothing)
{
	WriteFile("in.tga", MakeTga(TestPicture(1, 1), 24, 0).Bytes());
	// The first string is merely the name passed as argv[0]: Run executes TGACONV_PROGRAM whatever
	// it says. The usage line must repeat it, which a path unlike the real one makes visible.
	const std::vector<std::vector<std::string>> calls = {
		{"./bin/tgaconv"},
		{"./bin/tgaconv", "in.tga"},
		{"./bin/tgaconv", "in.tga", "out.h", "name", "extra"},
	};
	for (const std::vector<std::string>& call : calls) {
		SCOPED_TRACE(call.size());
		Result result = Run(call);
		EXPECT_EQ(result.status, 1);
		EXPECT_EQ(result.out,
			kBanner
				+ "[!] Parameter error\n"
				  "Usage: ./bin/tgaconv <image.tga> <array.h> [array_name]\n");
		EXPECT_FALSE(Exists("out.h"));
	}
}

TEST_F(TgaconvTest, ReportsFilesThatCannotBeOpenedOrCreated)
{
	Result missing = Run({"tgaconv", "./none/in.tga", "out.h"});
	EXPECT_EQ(missing.status, 2);
	EXPECT_EQ(missing.out, kBanner + "[!] Cannot open input file ./none/in.tga\n");

	WriteFile("in.tga", MakeTga(TestPicture(1, 1), 24, 0).Bytes());
	// The folder does not exist. Unlike a bad array name, this is found only after the "Creating"
	// line has been printed, so that line is expected here.
	Result noFolder = Run({"tgaconv", "in.tga", "none/out.h"});
	EXPECT_EQ(noFolder.status, 9);
	EXPECT_NE(noFolder.out.find("\nCreating B_RGB32 array \"bmp1x1\", 3 elements ...\n"),
		std::string::npos);
	EXPECT_EQ(LastLine(noFolder.out), "[!] Cannot create output file none/out.h.");
}

// Only a regular file is read: a FIFO with no writer, a folder and a device are refused
// at once, as files that cannot be opened.
TEST_F(TgaconvTest, OnlyRegularFilesAreReadAsImages)
{
	// A plain blocking open of a FIFO without a writer would wait forever, and the test with it,
	// since Run reads until the program ends. /dev/zero in turn has no end to read to.
	ASSERT_EQ(mkfifo(Path("fifo.tga").c_str(), 0644), 0);
	ASSERT_EQ(mkdir(Path("folder.tga").c_str(), 0755), 0);
	for (const char* input : {"fifo.tga", "folder.tga", "/dev/zero"}) {
		Result result = Run({"tgaconv", input, "out.h"});
		EXPECT_EQ(result.status, 2) << input;
		EXPECT_EQ(result.out, kBanner + "[!] Cannot open input file " + input + "\n") << input;
		EXPECT_FALSE(Exists("out.h")) << input;
	}
}

TEST_F(TgaconvTest, RefusesToWriteOverItsOwnInput)
{
	std::string image = MakeTga(TestPicture(2, 2), 24, 0).Bytes();
	WriteFile("in.tga", image);
	ASSERT_EQ(symlink("in.tga", Path("alias.tga").c_str()), 0);
	// The same file by its own name, by another path and through a symbolic link: comparing the
	// two arguments as text would catch just the first.
	for (const char* output : {"in.tga", "./in.tga", "alias.tga"}) {
		Result result = Run({"tgaconv", "in.tga", output});
		EXPECT_EQ(result.status, 9) << output;
		EXPECT_EQ(
			LastLine(result.out), std::string("[!] Cannot create output file ") + output + ".");
		EXPECT_EQ(ReadFile("in.tga"), image) << output;
	}
}

// The new array takes the old one's place only once it is whole: a write that fails (a
// full disk, here a file-size limit) leaves the previous array as it was, through a link
// too, and nothing else in the folder; a write that succeeds keeps the file's mode.
TEST_F(TgaconvTest, AFailedWriteKeepsThePreviousArray)
{
	// 4096 pixels make more than 61,000 characters of text, far above the 4096-byte limit used
	// below. The limit is set in the child, so writing this input is not affected.
	WriteFile("in.tga", MakeTga(TestPicture(64, 64), 24, 0).Bytes());
	WriteFile("array.h", "the previous array\n");
	ASSERT_EQ(chmod(Path("array.h").c_str(), 0600), 0);
	ASSERT_EQ(symlink("array.h", Path("link.h").c_str()), 0);
	for (const char* output : {"array.h", "link.h"}) {
		Result result = Run({"tgaconv", "in.tga", output}, 4096);
		EXPECT_EQ(result.status, 11) << output;
		EXPECT_EQ(
			LastLine(result.out), std::string("[!] Cannot write output file ") + output + ".");
		EXPECT_EQ(ReadFile("array.h"), "the previous array\n") << output;
	}
	struct stat info;
	// lstat looks at the link and not at its target, so it shows whether link.h was replaced by a
	// regular file. The same check follows the successful write.
	ASSERT_EQ(lstat(Path("link.h").c_str(), &info), 0);
	EXPECT_TRUE(S_ISLNK(info.st_mode));

	Picture picture = TestPicture(2, 2);
	WriteFile("small.tga", MakeTga(picture, 24, 0).Bytes());
	// Writing through the link has to update array.h, the target, and leave the link pointing to
	// it.
	EXPECT_EQ(Run({"tgaconv", "small.tga", "link.h"}).status, 0);
	EXPECT_EQ(ReadFile("array.h"), ExpectedArray("bmp2x2", picture));
	ASSERT_EQ(lstat(Path("link.h").c_str(), &info), 0);
	EXPECT_TRUE(S_ISLNK(info.st_mode));
	ASSERT_EQ(stat(Path("array.h").c_str(), &info), 0);
	// Mode 0600 was set on the old array, so a new file put in its place with default permissions
	// would normally differ.
	EXPECT_EQ(info.st_mode & 07777, 0600u);
	// The exact listing covers the three runs above: a temporary file left by a failed or a
	// successful one would appear here.
	EXPECT_EQ(Listing(), (std::vector<std::string>{"array.h", "in.tga", "link.h", "small.tga"}));
}

TEST_F(TgaconvTest, FailedWriteRemovesThePartialFile)
{
	// As in the previous test the text exceeds the limit, but here no earlier array exists, so the
	// folder must end up without an out.h.
	WriteFile("in.tga", MakeTga(TestPicture(64, 64), 24, 0).Bytes());
	Result result = Run({"tgaconv", "in.tga", "out.h"}, 4096);
	EXPECT_EQ(result.status, 11);
	EXPECT_EQ(LastLine(result.out), "[!] Cannot write output file out.h.");
	EXPECT_EQ(result.out.find("Done!"), std::string::npos);
	EXPECT_FALSE(Exists("out.h"));
}

// The device is reached through a link of the test's own, so that a faulty removal could
// only ever take the link.
TEST_F(TgaconvTest, FullDeviceIsReportedAndLeftInPlace)
{
	struct stat device;
	// Writes to this device fail as on a full disk. Systems without it skip the test.
	if (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode))
		GTEST_SKIP() << "no /dev/full here";
	ASSERT_EQ(symlink("/dev/full", Path("full.h").c_str()), 0);
	WriteFile("in.tga", MakeTga(TestPicture(2, 2), 24, 0).Bytes());
	Result result = Run({"tgaconv", "in.tga", "full.h"});
	EXPECT_EQ(result.status, 11);
	EXPECT_EQ(LastLine(result.out), "[!] Cannot write output file full.h.");
	struct stat link;
	// lstat succeeds as long as the link itself is still there, which is what the cleanup after a
	// failed write must not remove.
	EXPECT_EQ(lstat(Path("full.h").c_str(), &link), 0);
}

} // namespace
