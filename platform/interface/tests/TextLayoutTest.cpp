// A text view breaks only the lines an edit touches: whatever the edits, its lines are those of
// the same text laid out afresh.
#include <TextView.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Makes the same random edits to a text view and to a plain string, then checks that the view's
// lines start where those of a new view given the whole string do. Views are compared by line
// start offsets alone, so one misplaced break is enough to fail. Fixed seeds make a run repeat the
// same edits. The second test feeds one long text in pieces and ends with the same comparison.
std::vector<int32>
LineStarts(const BTextView& view)
{
	std::vector<int32> starts;
	for (int32 i = 0; i < view.CountLines(); i++)
		starts.push_back(view.OffsetAt(i));
	return starts;
}

std::vector<int32>
FreshLineStarts(const std::string& text, float width, bool wrap)
{
	BTextView view(BRect(0, 0, 399, 299), "fresh", BRect(0, 0, width, 299), B_FOLLOW_NONE, 0);
	view.SetWordWrap(wrap);
	view.SetText(text.data(), (int32)text.size());
	return LineStarts(view);
}

// Words, blanks, newlines, long words, characters of two and three bytes, a bad byte, a NUL.
std::string
Snippet(std::mt19937& random)
{
	static const char* kPieces[] = {"a", "word", " ", "  ", "\n", "\n\n", "pneumonoultramicro",
		"x", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC", "\xFF", std::string("\0", 1).c_str(),
		"make: ", "error", "."};
	std::string text;
	int count = std::uniform_int_distribution<int>(1, 12)(random);
	for (int i = 0; i < count; i++) {
		int piece = std::uniform_int_distribution<int>(0, 14)(random);
		// The NUL goes in as a character: appended as a C string it would end at once and add
		// nothing.
		if (piece == 11)
			text += '\0';
		else
			text += kPieces[piece];
	}
	return text;
}

struct Layout {
	const char* name;
	float width;
	bool wrap;
};

} // namespace

TEST(TextLayout, EditsBreakTheSameLinesAsAFreshLayout)
{
	const Layout kLayouts[] = {{"narrow", 60, true}, {"wide", 300, true}, {"one pixel", 1, true},
		{"unwrapped", 60, false}};
	for (const Layout& layout : kLayouts) {
		// Seeded anew for each layout, so all of them go through the same edits.
		std::mt19937 random(22);
		BTextView view(
			BRect(0, 0, 399, 299), "edited", BRect(0, 0, layout.width, 299), B_FOLLOW_NONE, 0);
		view.SetWordWrap(layout.wrap);
		std::string text;
		for (int edit = 0; edit < 400; edit++) {
			int32 length = (int32)text.size();
			int32 at = std::uniform_int_distribution<int32>(0, length)(random);
			if (length > 0 && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
				// Clipped to the end of the text: with length 50, at 30 and a step of 40, bytes 30
				// to 50 go. At the very end the range is empty.
				int32 to = std::min<int32>(
					length, at + std::uniform_int_distribution<int32>(1, 40)(random));
				view.Delete(at, to);
				text.erase(at, to - at);
			} else {
				std::string snippet = Snippet(random);
				view.Insert(at, snippet.data(), (int32)snippet.size());
				text.insert(at, snippet);
			}
			ASSERT_EQ(view.TextLength(), (int32)text.size()) << layout.name << " edit " << edit;
			ASSERT_EQ(LineStarts(view), FreshLineStarts(text, layout.width, layout.wrap))
				<< layout.name << " edit " << edit;
		}
	}
}

TEST(TextLayout, ALogInsertedInChunksBreaksAsInsertedWhole)
{
	std::mt19937 random(4096);
	std::string log;
	while (log.size() < 200000)
		log += Snippet(random);
	BTextView view(BRect(0, 0, 799, 169), "Log", BRect(0, 0, 800, 170), B_FOLLOW_NONE, 0);
	// The cuts fall at 4095, 8190 and so on, wherever that is in a word or a character of several
	// bytes.
	for (size_t at = 0; at < log.size(); at += 4095) {
		std::string chunk = log.substr(at, 4095);
		view.Insert(chunk.data(), (int32)chunk.size());
	}
	// Built with the length, since the log can hold NULs.
	EXPECT_EQ(std::string(view.Text(), view.TextLength()), log);
	EXPECT_EQ(LineStarts(view), FreshLineStarts(log, 800, true));
	// Lines are found by their offsets, and offsets by their lines.
	for (int32 line = 0; line < view.CountLines(); line += 97) {
		EXPECT_EQ(view.LineAt(view.OffsetAt(line)), line);
		EXPECT_EQ(view.LineAt(view.OffsetAt(line + 1) - 1), line);
	}
}
