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
