// Text controls and text views as a user types in them.
#include "ControlsFixture.h"

#include <Button.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <TextControl.h>
#include <TextView.h>

class TextTest : public ControlsTest {
protected:
	void OpenForm()
	{
		Open();
		Add(new BTextControl(BRect(10, 10, 250, 30), "name", "Name:", "", new BMessage('Name')));
		Add(new BTextControl(
			BRect(10, 40, 250, 60), "other", "Other:", "x", new BMessage('Othr')));
		BButton* ok =
			Add(new BButton(BRect(170, 100, 250, 124), "ok", "Okay", new BMessage('Okay')));
		ok->MakeDefault(true);
		Show();
		ClickAt("name", 200, 10);
	}

	std::string Text(const char* name) { return State(name).text; }

	void Key(char key, uint32 modifiers = 0)
	{
		drv::PressKey(key, modifiers);
		Settle();
	}
};

TEST_F(TextTest, EditingKeysAndSelection)
{
	OpenForm();
	EXPECT_TRUE(State("name").focus);
	drv::TypeText("hello world");
	Settle();
	EXPECT_EQ(Text("name"), "hello world");
	struct Step {
		char key;
		uint32 modifiers;
		const char* typed;
		const char* expected;
	};
	const Step steps[] = {
		{B_BACKSPACE, 0, NULL, "hello worl"},
		{B_HOME, 0, "[", "[hello worl"},
		{B_DELETE, 0, NULL, "[ello worl"},
		{B_END, 0, "]", "[ello worl]"},
		{B_LEFT_ARROW, 0, "<", "[ello worl<]"},
		// Shift+Left twice selects two characters that typing replaces.
		{B_LEFT_ARROW, B_SHIFT_KEY, NULL, "[ello worl<]"},
		{B_LEFT_ARROW, B_SHIFT_KEY, "#", "[ello wor#]"},
		{B_RIGHT_ARROW, 0, "!", "[ello wor#]!"},
	};
	for (const Step& step : steps) {
		Key(step.key, step.modifiers);
		if (step.typed != NULL) {
			drv::TypeText(step.typed);
			Settle();
		}
		EXPECT_EQ(Text("name"), step.expected) << (int)step.key;
	}
	// Ctrl+A selects all, Backspace clears.
	Key('a', B_COMMAND_KEY);
	EXPECT_EQ(State("name").selection, std::vector<int32>({0, 12}));
	Key(B_BACKSPACE);
	EXPECT_EQ(Text("name"), "");
}

TEST_F(TextTest, ClipboardCutCopyPaste)
{
	OpenForm();
	drv::TypeText("abc def");
	Settle();
	for (int i = 0; i < 3; i++)
		Key(B_LEFT_ARROW, B_SHIFT_KEY);
	Key('x', B_COMMAND_KEY);
	EXPECT_EQ(Text("name"), "abc ");
	BString clip;
	ASSERT_EQ(drv::Screen()->GetClipboardText(&clip), B_OK);
	EXPECT_STREQ(clip.String(), "def");
	Key(B_HOME);
	Key('v', B_COMMAND_KEY);
	EXPECT_EQ(Text("name"), "defabc ");
	Key('a', B_COMMAND_KEY);
	Key('c', B_COMMAND_KEY);
	ASSERT_EQ(drv::Screen()->GetClipboardText(&clip), B_OK);
	EXPECT_STREQ(clip.String(), "defabc ");
	// Pasted text is one line in a field.
	drv::Screen()->SetClipboardText("two\nlines");
	Key(B_END);
	Key('v', B_COMMAND_KEY);
	EXPECT_EQ(Text("name"), "defabc two lines");
}

TEST_F(TextTest, MessageOnEnterThenDefaultButton)
{
	OpenForm();
	// Enter without a change presses the default button only.
	Key(B_ENTER);
	EXPECT_EQ(fWindow->Received(), Received({"Okay value=0"}));
	drv::TypeText("Bob");
	Key(B_ENTER);
	EXPECT_EQ(fWindow->Received(), Received({"Name value=0", "Okay value=0"}));
}

TEST_F(TextTest, MessageOnFocusLossAfterAChange)
{
	OpenForm();
	// Leaving unchanged sends nothing.
	Key(B_TAB);
	EXPECT_TRUE(State("other").focus);
	EXPECT_TRUE(fWindow->Received().empty());
	// The focus comes with the text selected: typing replaces it.
	drv::TypeText("yz");
	Settle();
	EXPECT_EQ(Text("other"), "yz");
	ClickAt("name", 200, 10);
	EXPECT_EQ(fWindow->Received(), Received({"Othr value=0"}));
	// SetText changes without a message.
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		static_cast<BTextControl*>(window->FindView("name"))->SetText("set");
	}));
	Key(B_TAB);
	EXPECT_EQ(Text("name"), "set");
	EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(TextTest, ClickPlacesTheCaretAndShiftClickSelects)
{
	OpenForm();
	drv::TypeText("abcdef");
	Settle();
	vkit::ViewState field;
	ASSERT_TRUE(drv::GetViewState(Window(), "_input_", &field));
	// Left of the text: the caret goes to the start; shift-click far right selects all.
	ClickAt("name", field.windowFrame.left - 10 + 3, 10);
	EXPECT_EQ(State("name").selection, std::vector<int32>({0, 0}));
	ClickAt("name", 235, 10, B_SHIFT_KEY);
	EXPECT_EQ(State("name").selection, std::vector<int32>({0, 6}));
}

TEST_F(TextTest, TextViewInsertsAtTheCaretAndWraps)
{
	Open();
	BTextView* view = Add(new BTextView(BRect(10, 10, 109, 109), "text", BRect(2, 2, 97, 97),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE));
	view->SetText("one two");
	view->Select(3, 3);
	view->Insert(" and a half");
	EXPECT_STREQ(view->Text(), "one and a half two");
	EXPECT_EQ(view->TextLength(), 18);
	view->SetText("word word word word word word word word word word");
	int32 wrapped = view->CountLines();
	EXPECT_GT(wrapped, 2);
	view->SetWordWrap(false);
	EXPECT_EQ(view->CountLines(), 1);
	view->SetWordWrap(true);
	view->SetText("");
	Show();
	ClickAt("text", 50, 50);
	drv::TypeText("ab");
	Key(B_ENTER);
	drv::TypeText("cd");
	Settle();
	EXPECT_EQ(Text("text"), "ab\ncd");
	Key(B_UP_ARROW);
	drv::TypeText("X");
	Settle();
	EXPECT_EQ(Text("text"), "abX\ncd");
}

TEST_F(TextTest, LongTextScrollsToKeepTheCaretVisibleInAScrollView)
{
	Open();
	BTextView* view = new BTextView(BRect(10, 10, 149, 69), "log", BRect(2, 2, 137, 57),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	BScrollView* scroll =
		Add(new BScrollView("scroll", view, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
	(void)scroll;
	Show();
	ClickAt("log", 20, 20);
	for (int i = 0; i < 12; i++) {
		drv::TypeText("line");
		Key(B_ENTER);
	}
	Settle();
	float offset = -1, value = -1, max = -1;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BTextView* text = static_cast<BTextView*>(window->FindView("log"));
		offset = text->ScrollOffset();
		BScrollBar* bar =
			static_cast<BScrollView*>(window->FindView("scroll"))->ScrollBar(B_VERTICAL);
		value = bar->Value();
		bar->GetRange(NULL, &max);
		// The caret's line is in sight.
		BPoint caret = text->PointAt(text->TextLength());
		EXPECT_GE(caret.y, 0);
		EXPECT_LE(caret.y + text->LineHeight(), text->Bounds().bottom + 1);
	}));
	EXPECT_GT(offset, 0);
	EXPECT_EQ(value, offset);
	EXPECT_EQ(max, offset);
	// The scroll bar's up arrow scrolls back by a line.
	BPoint arrow = ScreenPoint("_VSB_", 5, 5);
	drv::Click(arrow);
	Settle();
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BTextView* text = static_cast<BTextView*>(window->FindView("log"));
		EXPECT_EQ(text->ScrollOffset(), offset - text->LineHeight());
	}));
	// A notch of the wheel over the text moves it three lines.
	drv::Wheel(ScreenPoint("log", 20, 20), 0, -1);
	Settle();
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BTextView* text = static_cast<BTextView*>(window->FindView("log"));
		EXPECT_EQ(text->ScrollOffset(), fmaxf(0, offset - 4 * text->LineHeight()));
	}));
}

TEST_F(TextTest, ALowFrameGrowsToTheFontsHeight)
{
	Open();
	BTextControl* low =
		Add(new BTextControl(BRect(10, 10, 250, 20), "low", "Low:", "Ag", new BMessage('Low ')));
	Add(new BTextControl(BRect(10, 40, 250, 80), "tall", "Tall:", "", new BMessage('Tall')));
	Show();
	vkit::ViewState state = State("low");
	// Grown downwards only, to hold a line of its font with the field's border.
	EXPECT_EQ(state.windowFrame.LeftTop(), BPoint(10, 10));
	EXPECT_EQ(state.windowFrame.right, 250);
	EXPECT_GT(state.windowFrame.Height(), 10);
	EXPECT_EQ(low->TextView()->Frame().Height(), state.windowFrame.Height());
	// A frame tall enough is kept.
	EXPECT_EQ(State("tall").windowFrame, BRect(10, 40, 250, 80));
}

TEST_F(TextTest, NulBytesAndBadUtf8ShowAsTheReplacementGlyphAndKeepTheLineBreak)
{
	Open();
	BTextView* view = Add(new BTextView(BRect(10, 10, 159, 59), "text", BRect(2, 2, 147, 47),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
	Show();
	auto shown = [&](const std::string& text) {
		Locked(fWindow, [&] { view->SetText(text.data(), (int32)text.size()); });
		Settle();
		int32 lines = 0;
		Locked(fWindow, [&] { lines = view->CountLines(); });
		EXPECT_EQ(lines, 2) << text;
		return Capture(fWindow).pixels;
	};
	const std::vector<uint32> replaced = shown("make: \xEF\xBF\xBD error\nnext line");
	EXPECT_TRUE(shown(std::string("make: \0 error\nnext line", 23)) == replaced);
	EXPECT_TRUE(shown("make: \xFF error\nnext line") == replaced);
	// The glyph is there to see.
	EXPECT_FALSE(shown("make:  error\nnext line") == replaced);
	// Every byte is kept.
	std::string nul("a\0b\n", 4);
	Locked(fWindow, [&] { view->SetText(nul.data(), (int32)nul.size()); });
	EXPECT_EQ(Text("text"), nul);
}

TEST_F(TextTest, DoubleClickSelectsAWordTripleClickALineAndTheMiddleButtonPastes)
{
	Open();
	BTextView* view = Add(new BTextView(BRect(10, 10, 249, 69), "text", BRect(2, 2, 237, 57),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE));
	view->SetText("hello, wide world\nsecond line");
	Add(new BTextControl(BRect(10, 80, 250, 100), "field", NULL, "[]", NULL));
	Show();
	// Where a character of the text is on the screen, and what is selected.
	auto at = [&](int32 offset) {
		BPoint point;
		drv::WithWindow(Window(), [&](BWindow* window) {
			BTextView* text = static_cast<BTextView*>(window->FindView("text"));
			point = text->ConvertToScreen(text->PointAt(offset) + BPoint(2, 4));
		});
		return point;
	};
	auto selected = [&]() {
		Settle();
		std::string text;
		drv::WithWindow(Window(), [&](BWindow* window) {
			BTextView* view = static_cast<BTextView*>(window->FindView("text"));
			int32 start, end;
			view->GetSelection(&start, &end);
			text = std::string(view->Text() + start, end - start);
		});
		return text;
	};
	struct Case {
		int32 offset;
		int32 clicks;
		uint32 modifiers;
		const char* expected;
	};
	const Case cases[] = {
		{8, 2, 0, "wide"},                 // inside a word
		{5, 2, 0, ","},                    // punctuation is a word of its own
		{13, 3, 0, "hello, wide world\n"}, // the whole line
		{20, 3, 0, "second line"}, {1, 1, 0, ""},
		{9, 1, B_SHIFT_KEY, "ello, wi"}, // Shift extends from the caret
	};
	for (const Case& c : cases) {
		drv::Click(at(c.offset), c.modifiers, c.clicks);
		EXPECT_EQ(selected(), c.expected) << c.offset << " x" << c.clicks;
	}

	// A double click dragged on extends by whole words.
	drv::MouseDown(at(1), B_PRIMARY_MOUSE_BUTTON, 0, 2);
	drv::MouseMove(at(9), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(at(9));
	EXPECT_EQ(selected(), "hello, wide");

	// What was selected is the primary selection; the middle button pastes it where it
	// clicks, in any editable text.
	BPoint field = ScreenPoint("field", 40, 10);
	drv::MouseDown(field, B_TERTIARY_MOUSE_BUTTON);
	drv::MouseUp(field);
	Settle();
	EXPECT_EQ(Text("field"), "[]hello, wide");
}

// Runs of fonts and colours: set over ranges, moved and cut with the text, copied out and in,
// and drawn in their colour with an underline where the face asks for one.
TEST_F(TextTest, RunsOfColoursFollowTheTextAndDraw)
{
	Open();
	BTextView* view = Add(new BTextView(BRect(10, 10, 209, 59), "text", BRect(2, 2, 197, 47),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
	view->SetStylable(true);
	const rgb_color red = {220, 0, 0, 255}, black = {0, 0, 0, 255};
	auto runs = [&]() {
		std::string shape;
		text_run_array* array = view->RunArray(0, view->TextLength());
		for (int32 i = 0; i < array->count; i++) {
			shape += std::to_string(array->runs[i].offset)
				+ (array->runs[i].color.red == red.red ? "r" : "k")
				+ ((array->runs[i].font.Face() & B_UNDERSCORE_FACE) != 0 ? "_ " : " ");
		}
		free(array);
		return shape;
	};
	view->SetText("0123456789");
	EXPECT_EQ(runs(), "0k ");
	view->SetFontAndColor(2, 5, NULL, 0, &red);
	EXPECT_EQ(runs(), "0k 2r 5k ");
	BFont underlined;
	underlined.SetFace(B_UNDERSCORE_FACE);
	view->SetFontAndColor(3, 7, &underlined, B_FONT_FACE);
	EXPECT_EQ(runs(), "0k 2r 3r_ 5k_ 7k ");
	// Inserted text takes the style before it; a deletion joins what it leaves alike.
	view->Insert(4, "ab", 2);
	EXPECT_EQ(runs(), "0k 2r 3r_ 7k_ 9k ");
	view->Insert(0, "X", 1);
	EXPECT_EQ(runs(), "0k 3r 4r_ 8k_ 10k ");
	view->Delete(2, 9);
	EXPECT_EQ(runs(), "0k 2k_ 3k ");
	view->SetFontAndColor(0, view->TextLength(), be_plain_font, B_FONT_ALL, &black);
	EXPECT_EQ(runs(), "0k ");

	// Copied out from an offset, and in again elsewhere.
	view->SetText("aaaa bbbb cccc");
	view->SetFontAndColor(5, 9, &underlined, B_FONT_FACE, &red);
	text_run_array* part = view->RunArray(3, 11);
	ASSERT_EQ(part->count, 3);
	EXPECT_EQ(part->runs[0].offset, 0);
	EXPECT_EQ(part->runs[1].offset, 2);
	EXPECT_EQ(part->runs[2].offset, 6);
	view->SetRunArray(0, 8, part);
	free(part);
	EXPECT_EQ(runs(), "0k 2r_ 6k 8r_ 9k ");
	rgb_color color;
	BFont font;
	uint32 same;
	bool sameColor;
	view->Select(0, 4);
	view->GetFontAndColor(&font, &same, &color, &sameColor);
	EXPECT_EQ(same, (uint32)B_FONT_ALL & ~B_FONT_FACE);
	EXPECT_FALSE(sameColor);
	view->GetFontAndColor(12, &font, &color);
	EXPECT_EQ(color.red, 0);

	// Drawn: red glyphs and a red underline under "bbbb" only.
	view->SetFontAndColor(0, view->TextLength(), be_plain_font, B_FONT_ALL, &black);
	view->SetFontAndColor(5, 9, &underlined, B_FONT_FACE, &red);
	view->Select(0, 0);
	Show();
	Settle();
	vkit::Image image = Capture(fWindow);
	int32 redPixels = 0, longestRedRow = 0, darkPixels = 0;
	for (int32 y = 0; y < image.height; y++) {
		int32 row = 0;
		for (int32 x = 0; x < image.width; x++) {
			uint32 pixel = image.At(x, y);
			int32 r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
			bool isRed = r > 150 && g < 90 && b < 90;
			redPixels += isRed;
			darkPixels += r < 90 && g < 90 && b < 90;
			row = isRed ? row + 1 : 0;
			longestRedRow = std::max(longestRedRow, row);
		}
	}
	EXPECT_GT(redPixels, 20);
	EXPECT_GT(darkPixels, 20);
	EXPECT_GE(longestRedRow, 15);

	// Without styles, one font and colour for all the text.
	view->SetStylable(false);
	Locked(fWindow, [&] { view->SetFontAndColor(0, 2, be_plain_font, B_FONT_ALL, &red); });
	EXPECT_EQ(runs(), "0r ");
}
