// The clipboard: what programs commit, what the desktop holds, and what text fields copy.
#include "ControlsFixture.h"

#include <Application.h>
#include <Clipboard.h>
#include <TextControl.h>

#include "../../app/tests/TestLooper.h"

namespace {

// Gives back a copy of the plain text, since the pointer from FindData() belongs to the
// clipboard's message and must not be used after Unlock(). The marker for a failed lock keeps that
// case apart from a clipboard without text.
std::string
ClipboardText(BClipboard* clipboard)
{
	std::string text;
	if (!clipboard->Lock())
		return "<not locked>";
	const void* data;
	ssize_t length;
	if (clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &length) == B_OK)
		text.assign((const char*)data, length);
	clipboard->Unlock();
	return text;
}

// Replaces the whole content: without Clear(), the new data would join what the message already
// holds. It returns void because the ASSERT macros need that.
void
CommitText(BClipboard* clipboard, const char* text, const char* extraType = NULL)
{
	ASSERT_TRUE(clipboard->Lock());
	clipboard->Clear();
	// strlen() leaves out the closing zero, so readers must go by the length, as ClipboardText()
	// does.
	clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, strlen(text));
	if (extraType != NULL)
		clipboard->Data()->AddData(extraType, B_MIME_TYPE, "\1\2", 2);
	ASSERT_EQ(clipboard->Commit(), B_OK);
	clipboard->Unlock();
}

} // namespace

class ClipboardTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		fApp = new BApplication("application/x-vnd.VILO-clipboard-test");
	}

	void TearDown() override
	{
		ControlsTest::TearDown();
		delete fApp;
	}

	// Owned by the fixture, and deleted only after the base class has torn down.
	BApplication* fApp;
};

TEST_F(ClipboardTest, CommittedDataIsTheClipboardsAndTheDesktopsText)
{
	ASSERT_NE(be_clipboard, (BClipboard*)NULL);
	EXPECT_STREQ(be_clipboard->Name(), "system");
	EXPECT_EQ(be_clipboard->Data(), (BMessage*)NULL) << "only while locked";
	EXPECT_EQ(be_clipboard->Clear(), B_NOT_ALLOWED);

	Record record;
	TestLooper* watcher = new TestLooper(&record, "clipboard watcher");
	watcher->Run();
	ASSERT_EQ(be_clipboard->StartWatching(BMessenger(watcher)), B_OK);
	uint32 before = be_clipboard->SystemCount();
	CommitText(be_clipboard, "copied", "application/x-vnd.VILO-shape");
	EXPECT_GT(be_clipboard->SystemCount(), before);
	// The notice arrives in the watcher's own thread, so the record may be read only after this
	// wait.
	ASSERT_TRUE(record.WaitFor(1));
	EXPECT_EQ(record.whats[0], (uint32)B_CLIPBOARD_CHANGED);

	// Another clipboard object of the same name sees all of it; the desktop gets the text.
	BClipboard other("system");
	ASSERT_TRUE(other.Lock());
	EXPECT_TRUE(other.Data()->HasData("application/x-vnd.VILO-shape", B_MIME_TYPE));
	EXPECT_EQ(other.DataSource(), be_app_messenger);
	EXPECT_EQ(other.LocalCount(), be_clipboard->SystemCount());
	other.Unlock();
	EXPECT_EQ(ClipboardText(&other), "copied");
	BString desktop;
	ASSERT_EQ(drv::Screen()->GetClipboardText(&desktop), B_OK);
	EXPECT_STREQ(desktop.String(), "copied");

	// Text another program put on the desktop is the clipboard's now, as plain text.
	drv::Screen()->SetClipboardText("from elsewhere");
	EXPECT_EQ(ClipboardText(be_clipboard), "from elsewhere");
	ASSERT_TRUE(be_clipboard->Lock());
	EXPECT_FALSE(be_clipboard->Data()->HasData("application/x-vnd.VILO-shape", B_MIME_TYPE));
	EXPECT_FALSE(be_clipboard->DataSource().IsValid());
	be_clipboard->Unlock();

	// A commit that would overwrite a change made since the lock fails when asked to.
	ASSERT_TRUE(other.Lock());
	// Commits while the other object still holds its lock, so its view of the clipboard is now out
	// of date.
	CommitText(be_clipboard, "newer");
	other.Clear();
	EXPECT_EQ(other.Commit(true), B_ERROR);
	// Without the argument the same commit goes through, and the cleared message replaces "newer".
	EXPECT_EQ(other.Commit(), B_OK);
	other.Unlock();

	// A named clipboard is another one.
	BClipboard named("vilo-test");
	EXPECT_EQ(ClipboardText(&named), "");
	CommitText(&named, "private");
	EXPECT_EQ(ClipboardText(be_clipboard), "");
	EXPECT_EQ(ClipboardText(&named), "private");
	EXPECT_EQ(be_clipboard->StopWatching(BMessenger(watcher)), B_OK);
	EXPECT_EQ(be_clipboard->StopWatching(BMessenger(watcher)), B_BAD_VALUE);
	ASSERT_TRUE(watcher->Lock());
	// Quit() needs the looper locked and deletes it, so there is no delete here. It comes before
	// the record, whose address the watcher was given, goes out of scope.
	watcher->Quit();
}

TEST_F(ClipboardTest, TextFieldsCopyAndPasteThroughTheClipboard)
{
	Open();
	Add(new BTextControl(BRect(10, 10, 250, 30), "name", "Name:", "", NULL));
	Show();
	ClickAt("name", 200, 10);
	drv::TypeText("hello");
	Settle();
	drv::PressKey('a', B_COMMAND_KEY);
	drv::PressKey('c', B_COMMAND_KEY);
	Settle();
	EXPECT_EQ(ClipboardText(be_clipboard), "hello");
	CommitText(be_clipboard, " world");
	// End drops the selection left by Command-A; otherwise the paste would replace "hello" instead
	// of following it.
	drv::PressKey(B_END);
	drv::PressKey('v', B_COMMAND_KEY);
	Settle();
	EXPECT_EQ(State("name").text, "hello world");
}
