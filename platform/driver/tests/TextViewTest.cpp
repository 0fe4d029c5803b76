// A text view as a program sets it up and a user edits it: undo, runs of styles, limits,
// alignment, autoindent, the Edit messages, the caret's blink.
#include "ControlsFixture.h"

#include <AppDefs.h>
#include <Application.h>
#include <Clipboard.h>
#include <TextView.h>

class TextViewTest : public ControlsTest {
protected:
	BTextView* OpenView(const char* text)
	{
		Open();
		fView = Add(new BTextView(BRect(10, 10, 209, 109), "text", BRect(2, 2, 197, 97),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE | B_PULSE_NEEDED));
		fView->SetText(text);
		Show();
		ClickAt("text", 190, 90); // the caret at the end
		return fView;
	}

	void Type(const char* text)
	{
		drv::TypeText(text);
		Settle();
	}

	void Key(char key, uint32 modifiers = 0)
	{
		drv::PressKey(key, modifiers);
		Settle();
	}

	std::string Text() { return State("text").text; }

	// Runs the function on the window's thread.
	void On(const std::function<void()>& function)
	{
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { function(); }));
	}

	BTextView* fView = NULL;
};

// Typing is one step to undo, a cut and a paste are one each; Undo again redoes; a program's
// own change of the text leaves nothing to undo.
TEST_F(TextViewTest, UndoTakesBackTheLastStepAndRedoesIt)
{
	OpenView("one");
	struct Step {
		const char* typed; // else the key
		char key;
		uint32 modifiers;
		const char* expected;
		undo_state state;
	};
	const Step steps[] = {
		{" two", 0, 0, "one two", B_UNDO_TYPING},
		{NULL, B_BACKSPACE, 0, "one tw", B_UNDO_TYPING},
		{NULL, 'z', B_COMMAND_KEY, "one", B_UNDO_TYPING},    // the typing, backspace and all
		{NULL, 'z', B_COMMAND_KEY, "one tw", B_UNDO_TYPING}, // redone
		{NULL, 'a', B_COMMAND_KEY, "one tw", B_UNDO_TYPING},
		{NULL, 'x', B_COMMAND_KEY, "", B_UNDO_CUT},
		{NULL, 'v', B_COMMAND_KEY, "one tw", B_UNDO_PASTE},
		{NULL, 'v', B_COMMAND_KEY, "one twone tw", B_UNDO_PASTE},
		{NULL, 'z', B_COMMAND_KEY, "one tw", B_UNDO_PASTE},
	};
	for (const Step& step : steps) {
		if (step.typed != NULL)
			Type(step.typed);
		else
			Key(step.key, step.modifiers);
		EXPECT_EQ(Text(), step.expected) << (step.typed ? step.typed : "key");
		On([&] { EXPECT_EQ(fView->UndoState(NULL), step.state) << step.expected; });
	}
	// The messages of an Edit menu do the same, each only its way.
	BMessenger view(fView);
	struct Message {
		uint32 what;
		const char* expected;
	};
	const Message messages[] = {
		{B_UNDO, "one tw"}, // redone already: B_UNDO does nothing
		{B_REDO, "one twone tw"},
		{B_UNDO, "one tw"},
		{B_SELECT_ALL, "one tw"},
		{B_CUT, ""},
		{B_PASTE, "one tw"},
	};
	for (const Message& message : messages) {
		view.SendMessage(message.what);
		Settle();
		EXPECT_EQ(Text(), message.expected) << message.what;
	}
	On([&] {
		fView->SetText("fresh");
		EXPECT_EQ(fView->UndoState(NULL), B_UNDO_UNAVAILABLE);
		fView->Undo(NULL);
		EXPECT_STREQ(fView->Text(), "fresh");
		fView->SetDoesUndo(false);
		fView->Select(5, 5);
	});
	Type("!");
	On([&] { EXPECT_EQ(fView->UndoState(NULL), B_UNDO_UNAVAILABLE); });
}

// Runs of fonts and colours over ranges follow the edits; a view that is not stylable keeps
// one style.
TEST_F(TextViewTest, RunsOfStylesFollowRangesAndEdits)
{
	OpenView("red green blue");
	const rgb_color red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
	On([&] {
		// Not stylable: one run, whatever the range.
		fView->SetFontAndColor(0, 3, NULL, B_FONT_ALL, &red);
		int32 length;
		text_run_array* runs = fView->RunArray(0, fView->TextLength(), &length);
		ASSERT_NE(runs, (text_run_array*)NULL);
		EXPECT_EQ(runs->count, 1);
		EXPECT_EQ(runs->runs[0].color, red);
		BTextView::FreeRunArray(runs);

		fView->SetStylable(true);
		const rgb_color black = {0, 0, 0, 255};
		fView->SetFontAndColor(0, fView->TextLength(), NULL, B_FONT_ALL, &black);
		fView->SetFontAndColor(0, 3, NULL, B_FONT_ALL, &red);
		BFont big;
		big.SetSize(20);
		fView->SetFontAndColor(10, 14, &big, B_FONT_SIZE, &blue);
		runs = fView->RunArray(0, fView->TextLength());
		ASSERT_EQ(runs->count, 3);
		EXPECT_EQ(runs->runs[1].offset, 3);
		EXPECT_EQ(runs->runs[2].offset, 10);
		EXPECT_EQ(runs->runs[2].font.Size(), 20);
		EXPECT_EQ(runs->runs[2].color, blue);

		// Runs set back from an array, into another view, and read in a range.
		BTextView copy(BRect(0, 0, 99, 99), "copy", BRect(0, 0, 99, 99), B_FOLLOW_NONE, 0);
		copy.SetStylable(true);
		copy.SetText("red green blue");
		copy.SetRunArray(0, copy.TextLength(), runs);
		BTextView::FreeRunArray(runs);
		rgb_color color;
		copy.GetFontAndColor(1, NULL, &color);
		EXPECT_EQ(color, red);
		copy.GetFontAndColor(12, NULL, &color);
		EXPECT_EQ(color, blue);
		runs = copy.RunArray(2, 11);
		ASSERT_EQ(runs->count, 3);
		EXPECT_EQ(runs->runs[0].offset, 0);
		EXPECT_EQ(runs->runs[1].offset, 1);
		EXPECT_EQ(runs->runs[2].offset, 8);
		BTextView::FreeRunArray(runs);

		// Edits move the runs: an insertion takes the style before it, a deletion joins.
		fView->Insert(0, "[", 1);
		fView->GetFontAndColor(0, NULL, &color);
		EXPECT_EQ(color, red);
		fView->GetFontAndColor(11, NULL, &color);
		EXPECT_EQ(color, blue);
		fView->Delete(2, 12);
		runs = fView->RunArray(0, fView->TextLength());
		EXPECT_STREQ(fView->Text(), "[rlue");
		ASSERT_EQ(runs->count, 2);
		EXPECT_EQ(runs->runs[1].offset, 2);
		BTextView::FreeRunArray(runs);

		// The selection's style: the first run's, and what the runs do not share.
		fView->Select(0, 4);
		uint32 same;
		bool sameColor;
		BFont font;
		fView->GetFontAndColor(&font, &same, &color, &sameColor);
		EXPECT_EQ(color, red);
		EXPECT_FALSE(sameColor);
		EXPECT_EQ(same & B_FONT_SIZE, 0u);
		// A style set at the caret is what is typed there.
		fView->Select(5, 5);
		fView->SetFontAndColor(NULL, 0, &red);
	});
	Type("x");
	On([&] {
		EXPECT_STREQ(fView->Text(), "[rluex");
		rgb_color color;
		fView->GetFontAndColor(5, NULL, &color);
		EXPECT_EQ(color, red);
		fView->GetFontAndColor(4, NULL, &color);
		EXPECT_EQ(color, blue);
	});
	// The colours show: the blue run's pixels are blue.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(Window(), &image), B_OK);
	BPoint at;
	float height;
	On([&] { at = fView->PointAt(2, &height); });
	bool blueShown = false;
	for (int32 x = (int32)at.x; x < (int32)at.x + 12; x++) {
		for (int32 y = (int32)at.y; y < (int32)(at.y + height); y++) {
			uint32 pixel = drv::PixelAt(image, 10 + x, 10 + y);
			blueShown = blueShown || ((pixel & 0xff) > 0x80 && (pixel >> 16) < 0x40);
		}
	}
	EXPECT_TRUE(blueShown);
}

// A run in a larger font is measured and drawn in it: its line is as high as it, the words
// after it stand where its width ends, and points and offsets agree on both.
TEST_F(TextViewTest, RunsInOtherFontsAreLaidOutInThem)
{
	OpenView("small\nBIG words\nsmall again");
	On([&] {
		fView->SetStylable(true);
		float plain = fView->LineHeight(0);
		BFont big;
		big.SetSize(30);
		fView->SetFontAndColor(6, 9, &big, B_FONT_SIZE);
		EXPECT_EQ(fView->LineHeight(0), plain);
		EXPECT_GT(fView->LineHeight(1), plain * 2);
		EXPECT_EQ(fView->LineHeight(2), plain);
		EXPECT_EQ(fView->TextHeight(0, 2), 2 * plain + fView->LineHeight(1));
		BPoint third = fView->PointAt(16);
		EXPECT_EQ(third.y, fView->PointAt(0).y + plain + fView->LineHeight(1));
		// " words" begins where "BIG" in the big font ends.
		EXPECT_NEAR(fView->PointAt(9).x - fView->PointAt(6).x, big.StringWidth("BIG"), 0.5);
		for (int32 offset : {0, 7, 9, 12, 19, 27})
			EXPECT_EQ(fView->OffsetAt(fView->PointAt(offset) + BPoint(0.5, 2)), offset) << offset;
		EXPECT_EQ(fView->LineAt(fView->PointAt(16) + BPoint(0, 1)), 2);
		// Wrapped at the text's width in the big font: the line breaks before its end.
		fView->SetText("aaaa bbbb cccc dddd eeee");
		fView->SetFontAndColor(0, 24, &big, B_FONT_SIZE);
		EXPECT_GT(fView->CountLines(), 1);
		// Typed text takes the style before it and the lines follow.
		fView->Select(24, 24);
	});
	Type(" ffff gggg hhhh");
	On([&] {
		BFont font;
		fView->GetFontAndColor(30, &font);
		EXPECT_EQ(font.Size(), 30);
		EXPECT_GT(fView->CountLines(), 2);
		EXPECT_EQ(fView->OffsetAt(fView->PointAt(30) + BPoint(0.5, 2)), 30);
	});
}

// What the user may type: no more than the most bytes, no disallowed characters; autoindent,
// tabs and alignment.
TEST_F(TextViewTest, LimitsDisallowedCharactersAutoindentTabsAndAlignment)
{
	OpenView("ab");
	On([&] {
		fView->SetMaxBytes(6);
		fView->DisallowChar('#');
		fView->DisallowChar(0xe9); // é
	});
	Type("c#d\xc3\xa9"
		 "ef");
	EXPECT_EQ(Text(), "abcdef");
	On([&] {
		// A character that does not fit whole stays out.
		fView->SetMaxBytes(7);
		fView->Insert(6, "\xc3\xa9", 2);
		EXPECT_STREQ(fView->Text(), "abcdef");
		fView->AllowChar('#');
		fView->SetMaxBytes(INT32_MAX);
		fView->SetText("\tif (x)");
		fView->SetAutoindent(true);
		fView->Select(7, 7);
	});
	Key(B_ENTER);
	Type("go;");
	EXPECT_EQ(Text(), "\tif (x)\n\tgo;");

	// Tabs go to the next multiple of the tab width from the line's start.
	struct Tab {
		const char* text;
		float tabWidth;
		int32 offset;
		float expected;
	};
	const Tab tabs[] = {
		{"\tx", 28, 1, 28}, {"\t\tx", 28, 2, 56}, {"ab\tx", 50, 3, 50},
		{"one\ntwo\tx", 40, 8, 40}, // from its own line's start
	};
	for (const Tab& tab : tabs) {
		On([&] {
			fView->SetText(tab.text);
			fView->SetTabWidth(tab.tabWidth);
			EXPECT_EQ(fView->TabWidth(), tab.tabWidth);
			BPoint point = fView->PointAt(tab.offset);
			EXPECT_NEAR(point.x - 2, tab.expected, 0.01) << tab.text;
			EXPECT_EQ(fView->OffsetAt(point + BPoint(1, 2)), tab.offset) << tab.text;
		});
	}
	On([&] {
		fView->SetTabWidth(-3); // refused
		EXPECT_EQ(fView->TabWidth(), 40);
	});

	struct Case {
		alignment align;
		float expected; // where the line's first character stands, from the text's left
	};
	float width = 0;
	On([&] {
		fView->SetText("mid");
		width = fView->StringWidth("mid");
	});
	const Case cases[] = {
		{B_ALIGN_LEFT, 0},
		{B_ALIGN_RIGHT, 195 - width},
		{B_ALIGN_CENTER, floorf((195 - width) / 2)},
	};
	for (const Case& c : cases) {
		On([&] {
			fView->SetAlignment(c.align);
			EXPECT_EQ(fView->Alignment(), c.align);
			BPoint point = fView->PointAt(0);
			EXPECT_NEAR(point.x - 2, c.expected, 0.5) << c.align;
			EXPECT_EQ(fView->OffsetAt(point + BPoint(1, 2)), 0) << c.align;
		});
	}
}

// The program reads the text back in pieces, finds lines and highlights what it searched for.
TEST_F(TextViewTest, TextPiecesLinesAndHighlight)
{
	OpenView("first line\nsecond line\nthird");
	On([&] {
		char buffer[16];
		fView->GetText(6, 4, buffer);
		EXPECT_STREQ(buffer, "line");
		fView->GetText(25, 10, buffer); // past the end: what there is
		EXPECT_STREQ(buffer, "ird");
		fView->GetText(-5, 0, buffer);
		EXPECT_STREQ(buffer, "");
		EXPECT_EQ(fView->ByteAt(0), 'f');
		EXPECT_EQ(fView->ByteAt(99), 0);
		EXPECT_EQ(fView->CountLines(), 3);
		EXPECT_EQ(fView->LineAt(15), 1);
		EXPECT_EQ(fView->TextHeight(0, 2), 3 * fView->LineHeight());
		EXPECT_EQ(fView->TextHeight(-4, 99), 3 * fView->LineHeight());
		fView->GoToLine(2);
		int32 start, end;
		fView->GetSelection(&start, &end);
		EXPECT_EQ(start, 23);
		// Search by the program, shown without selecting.
		int32 found = (int32)(strstr(fView->Text(), "second") - fView->Text());
		fView->Highlight(found, found + 6);
		fView->GetSelection(&start, &end);
		EXPECT_EQ(start, end);
	});
	Settle();
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(Window(), &image), B_OK);
	BPoint at;
	On([&] { at = fView->PointAt(14); });
	EXPECT_NE(drv::PixelAt(image, 10 + (int32)at.x, 10 + (int32)at.y + 1), 0xffffffu);
	On([&] { fView->Highlight(11, 17); });
	Settle();
	ASSERT_EQ(drv::CaptureWindow(Window(), &image), B_OK);
	EXPECT_EQ(drv::PixelAt(image, 10 + (int32)at.x, 10 + (int32)at.y + 1), 0xffffffu);
}

// The caret blinks with the window's pulse and shows at once when the user acts.
TEST_F(TextViewTest, TheCaretBlinksAndShowsAgainOnAKey)
{
	const rgb_color green = {0, 160, 0, 255};
	Open();
	BFont font(be_fixed_font);
	fView = Add(new BTextView(BRect(10, 10, 209, 109), "text", BRect(2, 2, 197, 97), &font, &green,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE));
	fView->SetText("go");
	Show();
	ClickAt("text", 190, 90);
	BPoint caret;
	On([&] {
		BFont used;
		fView->GetFont(&used);
		EXPECT_EQ(used, font);
		rgb_color color;
		fView->GetFontAndColor(0, NULL, &color);
		EXPECT_EQ(color, green);
		caret = fView->PointAt(2);
	});
	auto caretShown = [&] {
		Settle();
		vkit::Image image;
		EXPECT_EQ(drv::CaptureWindow(Window(), &image), B_OK);
		int32 x = 10 + (int32)caret.x, y = 10 + (int32)caret.y + 3;
		return drv::PixelAt(image, x, y) == 0 || drv::PixelAt(image, x + 1, y) == 0;
	};
	EXPECT_TRUE(caretShown());
	On([&] { fView->Pulse(); });
	EXPECT_FALSE(caretShown());
	On([&] { fView->Pulse(); });
	EXPECT_TRUE(caretShown());
	On([&] { fView->Pulse(); });
	Type("!");
	On([&] { caret = fView->PointAt(3); });
	EXPECT_TRUE(caretShown());
}

// An edit draws again only the lines it broke anew, or everything below them when they moved:
// what shows after each edit is what a full redraw shows.
TEST_F(TextViewTest, WhatAnEditRedrawsIsWhatAFullRedrawShows)
{
	OpenView("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu\n"
			 "second line\nthird line\nfourth line");
	struct Edit {
		const char* what;
		std::function<void()> edit;
	};
	BFont big;
	big.SetSize(24);
	const Edit edits[] = {
		{"a word typed in the wrapped paragraph", [&] { fView->Insert(6, "inserted ", 9); }},
		{"a line break", [&] { fView->Insert(80, "\n", 1); }},
		{"lines joined", [&] { fView->Delete(79, 81); }},
		{"a character in the last line", [&] { fView->Insert(fView->TextLength(), "!", 1); }},
		{"a taller run",
			[&] {
				fView->SetStylable(true);
				fView->SetFontAndColor(0, 5, &big, B_FONT_SIZE);
			}},
		{"typed in the taller line", [&] { fView->Insert(2, "xx", 2); }},
		{"the taller run deleted", [&] { fView->Delete(0, 8); }},
	};
	for (const Edit& edit : edits) {
		On(edit.edit);
		Settle();
		vkit::Image partial, full;
		ASSERT_EQ(drv::CaptureWindow(Window(), &partial), B_OK);
		On([&] { fView->Invalidate(); });
		Settle();
		ASSERT_EQ(drv::CaptureWindow(Window(), &full), B_OK);
		EXPECT_TRUE(partial.pixels == full.pixels) << edit.what;
	}
}

// Runs flattened and back; archived with the rest of the view's settings; and flat runs that do
// not add up, in an archive as from a file, are refused without harm.
TEST(TextViewRunsTest, FlatRunsRoundTripAndBadOnesAreRefused)
{
	BTextView view(BRect(0, 0, 199, 99), "text", BRect(2, 2, 197, 97), B_FOLLOW_NONE, B_WILL_DRAW);
	view.SetStylable(true);
	view.SetText("plain big red");
	BFont big(be_bold_font);
	big.SetSize(20);
	const rgb_color red = {255, 0, 0, 255};
	view.SetFontAndColor(6, 9, &big, B_FONT_ALL);
	view.SetFontAndColor(10, 13, NULL, 0, &red);
	text_run_array* runs = view.RunArray(0, view.TextLength());
	int32 size = 0;
	void* flat = BTextView::FlattenRunArray(runs, &size);
	ASSERT_NE(flat, (void*)NULL);
	EXPECT_EQ(size, 12 + runs->count * 148);
	text_run_array* back = BTextView::UnflattenRunArray(flat);
	ASSERT_NE(back, (text_run_array*)NULL);
	ASSERT_EQ(back->count, runs->count);
	for (int32 i = 0; i < runs->count; i++) {
		EXPECT_EQ(back->runs[i].offset, runs->runs[i].offset) << i;
		EXPECT_EQ(back->runs[i].font, runs->runs[i].font) << i;
		EXPECT_EQ(back->runs[i].color, runs->runs[i].color) << i;
	}
	BTextView::FreeRunArray(back);

	view.SetAlignment(B_ALIGN_CENTER);
	view.SetTabWidth(40);
	view.SetAutoindent(true);
	view.SetDoesUndo(false);
	view.SetMaxBytes(100);
	view.DisallowChar('#');
	BMessage archive;
	ASSERT_EQ(view.Archive(&archive), B_OK);
	BTextView copy(&archive);
	EXPECT_EQ(copy.Alignment(), B_ALIGN_CENTER);
	EXPECT_EQ(copy.TabWidth(), 40);
	EXPECT_TRUE(copy.DoesAutoindent());
	EXPECT_FALSE(copy.DoesUndo());
	EXPECT_EQ(copy.MaxBytes(), 100);
	rgb_color color;
	BFont font;
	copy.GetFontAndColor(11, &font, &color);
	EXPECT_EQ(color, red);
	copy.GetFontAndColor(7, &font, &color);
	EXPECT_EQ(font, big);

	struct Bad {
		const char* what;
		std::function<void(std::vector<uint8>&)> spoil;
	};
	const Bad bads[] = {
		{"cut short", [](std::vector<uint8>& data) { data.resize(data.size() - 10); }},
		{"no magic", [](std::vector<uint8>& data) { data[0] = 'X'; }},
		{"a count past the data", [](std::vector<uint8>& data) { data[8] = 0x7f; }},
		{"no runs", [](std::vector<uint8>& data) { data[11] = 0; }},
		{"a negative offset", [](std::vector<uint8>& data) { data[12] = 0xff; }},
		{"only the header", [](std::vector<uint8>& data) { data.resize(12); }},
	};
	for (const Bad& bad : bads) {
		std::vector<uint8> data((uint8*)flat, (uint8*)flat + size);
		bad.spoil(data);
		BMessage spoilt(archive);
		spoilt.RemoveName("_runs");
		spoilt.AddData("_runs", B_RAW_TYPE, data.data(), (ssize_t)data.size());
		BTextView restored(&spoilt);
		EXPECT_STREQ(restored.Text(), "plain big red") << bad.what;
		text_run_array* kept = restored.RunArray(0, restored.TextLength());
		EXPECT_EQ(kept->count, 1) << bad.what;
		BTextView::FreeRunArray(kept);
	}
	free(flat);
	BTextView::FreeRunArray(runs);
	EXPECT_EQ(BTextView::FlattenRunArray(NULL), (void*)NULL);
	EXPECT_EQ(BTextView::UnflattenRunArray(NULL), (text_run_array*)NULL);
}

class TextViewClipboardTest : public TextViewTest {
protected:
	void SetUp() override
	{
		TextViewTest::SetUp();
		fApp = new BApplication("application/x-vnd.VILO-textview-clipboard-test");
	}

	void TearDown() override
	{
		TextViewTest::TearDown();
		delete fApp;
	}

	BApplication* fApp;
};

// A stylable view copies its runs with the text and pastes them back; text from elsewhere
// takes the style where it goes.
TEST_F(TextViewClipboardTest, StyledTextCopiesAndPastesWithItsRuns)
{
	OpenView("abcd");
	const rgb_color red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
	On([&] {
		fView->SetStylable(true);
		fView->SetFontAndColor(0, 2, NULL, 0, &red);
		fView->SetFontAndColor(2, 4, NULL, 0, &blue);
		fView->SelectAll();
	});
	Key('c', B_COMMAND_KEY);
	On([&] { fView->Select(4, 4); });
	Key('v', B_COMMAND_KEY);
	EXPECT_EQ(Text(), "abcdabcd");
	On([&] {
		rgb_color color;
		const rgb_color expected[] = {red, red, blue, blue, red, red, blue, blue};
		for (int32 i = 0; i < 8; i++) {
			fView->GetFontAndColor(i, NULL, &color);
			EXPECT_EQ(color, expected[i]) << i;
		}
		// Plain text from another program.
		ASSERT_TRUE(be_clipboard->Lock());
		be_clipboard->Clear();
		be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, "xy", 2);
		be_clipboard->Commit();
		be_clipboard->Unlock();
		fView->Select(2, 2);
	});
	Key('v', B_COMMAND_KEY);
	EXPECT_EQ(Text(), "abxycdabcd");
	On([&] {
		rgb_color color;
		fView->GetFontAndColor(3, NULL, &color);
		EXPECT_EQ(color, red);
	});
}
