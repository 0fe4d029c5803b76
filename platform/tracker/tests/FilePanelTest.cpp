// The file panel as a person uses it on the headless screen: it lists a folder, goes from
// folder to folder, filters, opens and saves, and says what went wrong.
#include "driver/ControlsDriver.h"
#include "driver/Driver.h"
#include "tracker/PanelList.h"
#include "tracker/PanelWindow.h"

#include <AppDefs.h>
#include <FilePanel.h>
#include <Looper.h>
#include <Path.h>
#include <TextControl.h>
#include <vkit/AppFile.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

// What reached the panel's target, each message kept.
class Receiver : public BLooper {
public:
	Receiver() :
		BLooper("receiver")
	{
		Run();
	}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fMessages;
	}

	std::vector<uint32> Whats()
	{
		std::vector<uint32> whats;
		for (const BMessage& message : Messages())
			whats.push_back(message.what);
		return whats;
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

// The leaves of the refs of a message's field.
std::vector<std::string>
Names(const BMessage& message, const char* field = "refs")
{
	std::vector<std::string> names;
	entry_ref ref;
	for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++)
		names.push_back(ref.name);
	return names;
}

std::string
PathOf(const entry_ref& ref)
{
	BPath path(&ref);
	return path.Path() != NULL ? path.Path() : "";
}

std::string
RefPath(const BMessage& message, const char* field)
{
	entry_ref ref;
	return message.FindRef(field, &ref) == B_OK ? PathOf(ref) : "(no ref)";
}

const void*
PointerOf(const BMessage& message, const char* field)
{
	void* pointer = NULL;
	message.FindPointer(field, &pointer);
	return pointer;
}

void
Touch(const std::string& path, size_t size = 0)
{
	std::ofstream file(path);
	file << std::string(size, 'x');
}

// Shows only folders and project files, as the first releases' filters are written.
class ProjectFilter : public BRefFilter {
public:
	bool Filter(const entry_ref* ref, BNode*, struct stat* st, const char*) override
	{
		std::string name = ref->name;
		return S_ISDIR(st->st_mode)
			|| (name.size() > 5 && name.compare(name.size() - 5, 5, ".vprj") == 0);
	}
};

// The same in the later releases' form, looking at the type it is given.
class TextFilter : public BRefFilter {
public:
	bool Filter(const entry_ref*, BNode*, struct stat_beos* st, const char* type) override
	{
		return S_ISDIR(st->st_mode) || strcmp(type, "text/plain") == 0;
	}
};

class FilePanelTest : public testing::Test {
protected:
	void SetUp() override
	{
		drv::Start(1024, 768, testing::TempDir().c_str());
		std::string temp = testing::TempDir();
		while (temp.size() > 1 && temp.back() == '/')
			temp.pop_back();
		fRoot = temp + "/panel-" + std::to_string(getpid());
		mkdir(fRoot.c_str(), 0755);
		fHome = fRoot + "/home";
		mkdir(fHome.c_str(), 0755);
		setenv("HOME", fHome.c_str(), 1);
		fFolder = fRoot + "/folder";
		mkdir(fFolder.c_str(), 0755);
		mkdir((fFolder + "/docs").c_str(), 0755);
		Touch(fFolder + "/docs/inner.txt");
		Touch(fFolder + "/alpha.txt", 10);
		Touch(fFolder + "/Beta.vprj", 2048);
		Touch(fFolder + "/file10.txt");
		Touch(fFolder + "/file9.txt");
		Touch(fFolder + "/.hidden");
		fReceiver = new Receiver();
	}

	void TearDown() override
	{
		delete fPanel;
		fPanel = NULL;
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		if (fReceiver->Lock())
			fReceiver->Quit();
	}

	BFilePanel* Open(file_panel_mode mode = B_OPEN_PANEL, uint32 flavors = 0, bool multiple = true,
		BRefFilter* filter = NULL, const char* folder = NULL)
	{
		BMessenger target(fReceiver);
		entry_ref directory;
		get_ref_for_path(folder != NULL ? folder : fFolder.c_str(), &directory);
		fPanel = new BFilePanel(mode, &target, &directory, flavors, multiple, NULL, filter);
		fPanel->Show();
		Settle();
		return fPanel;
	}

	void Settle() { ASSERT_EQ(drv::WaitForIdle(), B_OK); }

	BMessenger Window() { return BMessenger(fPanel->Window()); }

	vkit::ViewState State(const char* view)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(Window(), view, &state)) << view;
		return state;
	}

	std::vector<std::string> Rows() { return State("PoseView").items; }

	// The middle of a row of the list, on the screen.
	BPoint Row(const std::string& name)
	{
		BPoint point(-1, -1);
		drv::WithWindow(Window(), [&](BWindow* window) {
			vkit::PanelList* list = dynamic_cast<vkit::PanelList*>(window->FindView("PoseView"));
			for (int32 i = 0; list != NULL && i < list->CountRows(); i++) {
				if (list->EntryAt(i)->name == name) {
					BRect frame = list->ConvertToScreen(list->RowFrame(i));
					point = BPoint(frame.left + 40, (frame.top + frame.bottom) / 2);
				}
			}
		});
		EXPECT_GE(point.x, 0) << name;
		return point;
	}

	void ClickRow(const std::string& name, uint32 modifiers = 0)
	{
		drv::Click(Row(name), modifiers);
		Settle();
	}

	void DoubleClickRow(const std::string& name)
	{
		drv::DoubleClick(Row(name));
		Settle();
	}

	void Press(const char* view)
	{
		ASSERT_TRUE(drv::ClickView(Window(), view)) << view;
		Settle();
	}

	std::string Status() { return State("status").text; }

	std::string Title()
	{
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.messenger == Window())
				return info.title.String();
		}
		return "";
	}

	// The program's file name, which the panel's title begins with.
	std::string ProgramName()
	{
		std::string file = vkit::AppFile();
		return file.substr(file.rfind('/') + 1);
	}

	std::string fRoot;
	std::string fHome;
	std::string fFolder;
	Receiver* fReceiver = NULL;
	BFilePanel* fPanel = NULL;
};

} // namespace

TEST_F(FilePanelTest, ListsTheFolderAndHandsOverWhatIsOpened)
{
	Open();
	EXPECT_TRUE(fPanel->IsShowing());
	EXPECT_EQ(Title(), ProgramName() + ": Open");
	// Folders first, then names as a person reads them; hidden files stay out.
	EXPECT_EQ(Rows(),
		std::vector<std::string>({"docs", "alpha.txt", "Beta.vprj", "file9.txt", "file10.txt"}));
	EXPECT_EQ(State("location").text, fFolder);
	EXPECT_EQ(Status(), "5 items");
	EXPECT_FALSE(State("default button").enabled);

	DoubleClickRow("alpha.txt");
	std::vector<BMessage> got = fReceiver->Messages();
	ASSERT_EQ(fReceiver->Whats(), std::vector<uint32>({B_REFS_RECEIVED, B_CANCEL}));
	EXPECT_EQ(Names(got[0]), std::vector<std::string>({"alpha.txt"}));
	EXPECT_EQ(RefPath(got[0], "refs"), fFolder + "/alpha.txt");
	// Hidden when done, and the cancel notice names the panel.
	EXPECT_EQ(got[1].GetInt32("old_what", 0), (int32)B_REFS_RECEIVED);
	EXPECT_EQ(PointerOf(got[1], "source"), (const void*)fPanel);
	EXPECT_FALSE(fPanel->IsShowing());
}

TEST_F(FilePanelTest, SeveralFilesAreChosenWithShiftAndCommand)
{
	Open();
	ClickRow("alpha.txt");
	ClickRow("file9.txt", B_SHIFT_KEY);
	ClickRow("Beta.vprj", B_COMMAND_KEY);
	ClickRow("file10.txt", B_COMMAND_KEY);
	EXPECT_EQ(State("PoseView").selection, std::vector<int32>({1, 3, 4}));
	// The selection one by one, as the panel's program may read it.
	entry_ref ref;
	std::vector<std::string> read;
	fPanel->Rewind();
	while (fPanel->GetNextSelectedRef(&ref) == B_OK)
		read.push_back(ref.name);
	EXPECT_EQ(read, std::vector<std::string>({"alpha.txt", "file9.txt", "file10.txt"}));
	EXPECT_EQ(fPanel->GetNextSelectedRef(&ref), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(fPanel->GetNextSelectedRef(NULL), B_BAD_VALUE);

	Press("default button");
	ASSERT_FALSE(fReceiver->Messages().empty());
	EXPECT_EQ(Names(fReceiver->Messages()[0]),
		std::vector<std::string>({"alpha.txt", "file9.txt", "file10.txt"}));

	// A panel of one file at a time keeps one.
	delete fPanel;
	fPanel = NULL;
	Open(B_OPEN_PANEL, 0, false);
	ClickRow("alpha.txt");
	ClickRow("file9.txt", B_SHIFT_KEY);
	EXPECT_EQ(State("PoseView").selection, std::vector<int32>({3}));
}

TEST_F(FilePanelTest, GoesFromFolderToFolderByMouseKeysMenusAndTypedPaths)
{
	Open();
	DoubleClickRow("docs");
	EXPECT_EQ(Rows(), std::vector<std::string>({"inner.txt"}));
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	// Command-Up: the parent, with the folder come from selected.
	drv::PressKey(B_UP_ARROW, B_COMMAND_KEY);
	Settle();
	EXPECT_EQ(State("location").text, fFolder);
	EXPECT_EQ(State("PoseView").selection, std::vector<int32>({0}));
	// The keys move the selection, Enter opens the folder there.
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_UP_ARROW);
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Go", "Parent Folder"}));
	Settle();
	// Typing selects the first name that begins so.
	drv::TypeText("fi");
	Settle();
	EXPECT_EQ(State("PoseView").selection, std::vector<int32>({3}));

	// The Go menu: home, and the disk.
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Go", "Home"}));
	Settle();
	EXPECT_EQ(State("location").text, fHome);
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Go", "Disk"}));
	Settle();
	EXPECT_EQ(State("location").text, "/");

	// "/" typed into the list begins a path; Enter goes there.
	drv::PressKey("/");
	Settle();
	EXPECT_TRUE(State("location").focus || State("location").text == "/");
	drv::TypeText((fFolder.substr(1) + "/docs/../docs").c_str());
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	EXPECT_TRUE(fReceiver->Messages().empty()) << "Enter in the path opens nothing";
	// A path to a file shows its folder with the file selected.
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Go", "Go to Folder" B_UTF8_ELLIPSIS}));
	Settle();
	drv::TypeText((fFolder + "/file9.txt").c_str());
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(State("location").text, fFolder);
	EXPECT_EQ(State("PoseView").selection, std::vector<int32>({3}));
	// A path that leads nowhere changes nothing, and the panel says so.
	drv::PressKey('l', B_COMMAND_KEY);
	Settle();
	drv::TypeText("/no/such/folder");
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(State("location").text, "/no/such/folder");
	EXPECT_EQ(State("PoseView").text, fFolder);
	EXPECT_NE(Status().find("There is no folder"), std::string::npos) << Status();

	// Hidden files come and go with Command-H.
	ClickRow("alpha.txt");
	drv::PressKey('h', B_COMMAND_KEY);
	Settle();
	EXPECT_EQ(Rows().size(), 6u);
	EXPECT_EQ(Rows()[1], ".hidden");
	drv::PressKey('h', B_COMMAND_KEY);
	Settle();
	EXPECT_EQ(Rows().size(), 5u);
}

TEST_F(FilePanelTest, SortsByTheColumnClicked)
{
	Open();
	BPoint header;
	drv::WithWindow(Window(), [&](BWindow* window) {
		vkit::PanelList* list = dynamic_cast<vkit::PanelList*>(window->FindView("PoseView"));
		BRect bounds = list->Bounds();
		header = list->ConvertToScreen(BPoint(bounds.right - 120, 5));
	});
	drv::Click(header); // Size, smallest first; folders stay first
	Settle();
	EXPECT_EQ(Rows(),
		std::vector<std::string>({"docs", "file9.txt", "file10.txt", "alpha.txt", "Beta.vprj"}));
	drv::Click(header); // and the other way round
	Settle();
	EXPECT_EQ(Rows(),
		std::vector<std::string>({"docs", "Beta.vprj", "alpha.txt", "file10.txt", "file9.txt"}));
}

TEST_F(FilePanelTest, FiltersShowWhatTheyChooseInEitherForm)
{
	ProjectFilter projects;
	TextFilter texts;
	struct Case {
		BRefFilter* filter;
		std::vector<std::string> rows;
	};
	const Case kCases[] = {
		{&projects, {"docs", "Beta.vprj"}},
		{&texts, {"docs", "alpha.txt", "file9.txt", "file10.txt"}},
		{NULL, {"docs", "alpha.txt", "Beta.vprj", "file9.txt", "file10.txt"}},
	};
	Open(B_OPEN_PANEL, 0, true, &projects);
	for (const Case& c : kCases) {
		fPanel->SetRefFilter(c.filter);
		Settle();
		EXPECT_EQ(fPanel->RefFilter(), c.filter);
		EXPECT_EQ(Rows(), c.rows);
	}
}

TEST_F(FilePanelTest, AFolderPanelChoosesFolders)
{
	Open(B_OPEN_PANEL, B_DIRECTORY_NODE);
	// Files show, but cannot be chosen; with nothing chosen, the folder shown is.
	ClickRow("alpha.txt");
	EXPECT_TRUE(State("PoseView").selection.empty());
	EXPECT_TRUE(State("default button").enabled);
	Press("default button");
	ASSERT_FALSE(fReceiver->Messages().empty());
	EXPECT_EQ(RefPath(fReceiver->Messages()[0], "refs"), fFolder);

	// A folder selected is chosen with the button, opened with a double click.
	fPanel->Show();
	Settle();
	DoubleClickRow("docs");
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	drv::PressKey(B_UP_ARROW, B_COMMAND_KEY);
	Settle();
	Press("default button");
	ASSERT_EQ(fReceiver->Messages().size(), 4u);
	EXPECT_EQ(RefPath(fReceiver->Messages()[2], "refs"), fFolder + "/docs");
}

TEST_F(FilePanelTest, SavesUnderTheNameTypedAndAsksBeforeReplacing)
{
	Open(B_SAVE_PANEL);
	EXPECT_EQ(Title(), ProgramName() + ": Save");
	fPanel->SetSaveText("Untitled.txt");
	Settle();
	EXPECT_EQ(State("text view").text, "Untitled.txt");
	EXPECT_TRUE(State("default button").enabled);
	drv::PressKey(B_ENTER);
	Settle();
	std::vector<BMessage> got = fReceiver->Messages();
	ASSERT_EQ(fReceiver->Whats(), std::vector<uint32>({B_SAVE_REQUESTED, B_CANCEL}));
	EXPECT_EQ(RefPath(got[0], "directory"), fFolder);
	EXPECT_STREQ(got[0].GetString("name", ""), "Untitled.txt");
	EXPECT_EQ(got[1].GetInt32("old_what", 0), (int32)B_SAVE_REQUESTED);

	// A file chosen in the list gives its name; saving over it asks first.
	fPanel->Show();
	Settle();
	ClickRow("alpha.txt");
	EXPECT_EQ(State("text view").text, "alpha.txt");
	Press("default button");
	std::vector<drv::AlertInfo> alerts = drv::Alerts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_NE(alerts[0].text.find("already exists"), std::string::npos);
	EXPECT_EQ(alerts[0].buttons, std::vector<std::string>({"Cancel", "Replace"}));
	ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, "Cancel"));
	Settle();
	EXPECT_EQ(fReceiver->Messages().size(), 2u);
	EXPECT_TRUE(fPanel->IsShowing());
	Press("default button");
	ASSERT_TRUE(drv::PressAlertButton(drv::Alerts()[0].messenger, "Replace"));
	Settle();
	ASSERT_EQ(fReceiver->Messages().size(), 4u);
	EXPECT_STREQ(fReceiver->Messages()[2].GetString("name", ""), "alpha.txt");

	// A folder's name goes into the folder; a path saves where it leads.
	fPanel->Show();
	Settle();
	fPanel->SetSaveText("docs");
	Press("default button");
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	EXPECT_EQ(State("text view").text, "");
	EXPECT_FALSE(State("default button").enabled);
	fPanel->SetSaveText("../new/file.txt");
	Press("default button");
	EXPECT_NE(Status().find("There is no folder"), std::string::npos) << Status();
	fPanel->SetSaveText("../docs/notes.txt");
	Press("default button");
	ASSERT_EQ(fReceiver->Messages().size(), 6u);
	EXPECT_EQ(RefPath(fReceiver->Messages()[4], "directory"), fFolder + "/docs");
	EXPECT_STREQ(fReceiver->Messages()[4].GetString("name", ""), "notes.txt");
}

TEST_F(FilePanelTest, CancelCloseAndEscapeHideItAndTellTheTarget)
{
	struct Panel : BFilePanel {
		using BFilePanel::BFilePanel;
		void WasHidden() override { hidden++; }
		void SelectionChanged() override { changed++; }
		std::atomic<int> hidden{0};
		std::atomic<int> changed{0};
	};
	BMessenger target(fReceiver);
	entry_ref directory;
	get_ref_for_path(fFolder.c_str(), &directory);
	BMessage own('OPEN');
	Panel* panel = new Panel(B_OPEN_PANEL, &target, &directory, 0, true, &own);
	fPanel = panel;
	const std::function<void()> kWays[] = {
		[&]() { Press("cancel button"); },
		[&]() { drv::CloseWindow(Window()); },
		[&]() { drv::PressKey(B_ESCAPE); },
	};
	for (const auto& way : kWays) {
		panel->Show();
		Settle();
		ClickRow("alpha.txt");
		way();
		Settle();
		EXPECT_FALSE(panel->IsShowing());
	}
	EXPECT_EQ(panel->hidden, 3);
	EXPECT_EQ(panel->changed, 3);
	std::vector<BMessage> got = fReceiver->Messages();
	ASSERT_EQ(got.size(), 3u);
	for (const BMessage& message : got) {
		EXPECT_EQ(message.what, (uint32)B_CANCEL);
		EXPECT_EQ(message.GetInt32("old_what", 0), (int32)'OPEN');
	}
	// The program's own Hide() tells the target too, but no hook.
	panel->Show();
	Settle();
	panel->Hide();
	Settle();
	EXPECT_EQ(panel->hidden, 3);
	EXPECT_EQ(fReceiver->Messages().size(), 4u);
	// Its own message carries the choice.
	panel->Show();
	Settle();
	DoubleClickRow("alpha.txt");
	EXPECT_EQ(fReceiver->Messages()[4].what, (uint32)'OPEN');
	EXPECT_EQ(Names(fReceiver->Messages()[4]), std::vector<std::string>({"alpha.txt"}));
}

TEST_F(FilePanelTest, AFolderThatCannotBeShownGivesTheHomeFolderAndSaysWhy)
{
	Touch(fHome + "/mine.txt");
	std::string locked = fRoot + "/locked";
	mkdir(locked.c_str(), 0);
	struct Case {
		std::string folder;
		const char* reason;
	};
	std::vector<Case> cases = {
		{fRoot + "/missing", "No such file or directory"},
		{fFolder + "/alpha.txt", "Not a directory"},
	};
	// Whoever may read any folder (root) cannot be shown one that is not readable.
	if (access(locked.c_str(), R_OK) != 0)
		cases.push_back({locked, "Permission denied"});
	Open();
	for (const Case& c : cases) {
		fPanel->SetPanelDirectory(c.folder.c_str());
		Settle();
		EXPECT_EQ(State("location").text, fHome) << c.folder;
		EXPECT_EQ(Rows(), std::vector<std::string>({"mine.txt"}));
		EXPECT_NE(Status().find(c.folder), std::string::npos) << Status();
		EXPECT_NE(Status().find(c.reason), std::string::npos) << Status();
		EXPECT_NE(Status().find("home folder"), std::string::npos) << Status();
		entry_ref shown;
		fPanel->GetPanelDirectory(&shown);
		EXPECT_EQ(PathOf(shown), fHome);
	}
	// Every other form of SetPanelDirectory, and their bad input.
	BEntry entry(fFolder.c_str());
	fPanel->SetPanelDirectory(&entry);
	Settle();
	EXPECT_EQ(State("location").text, fFolder);
	BDirectory docs((fFolder + "/docs").c_str());
	fPanel->SetPanelDirectory(&docs);
	Settle();
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	fPanel->SetPanelDirectory((const BEntry*)NULL);
	Settle();
	EXPECT_EQ(State("location").text, fHome);
	rmdir(locked.c_str());
}

TEST_F(FilePanelTest, AChoiceForATargetThatHasGoneIsNotLostSilently)
{
	Open();
	ASSERT_TRUE(fReceiver->Lock());
	fReceiver->Quit();
	fReceiver = new Receiver();
	DoubleClickRow("alpha.txt");
	// The panel stays and says why, in its status line and an alert.
	EXPECT_TRUE(fPanel->IsShowing());
	EXPECT_NE(Status().find("has gone"), std::string::npos) << Status();
	std::vector<drv::AlertInfo> alerts = drv::Alerts();
	ASSERT_EQ(alerts.size(), 1u);
	ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, 0));
	Settle();
	// Pointed at a target that lives, the same choice arrives.
	fPanel->SetTarget(BMessenger(fReceiver));
	EXPECT_EQ(fPanel->Messenger(), BMessenger(fReceiver));
	DoubleClickRow("alpha.txt");
	EXPECT_EQ(fReceiver->Whats(), std::vector<uint32>({B_REFS_RECEIVED, B_CANCEL}));
}

TEST_F(FilePanelTest, RemembersItsFrameAndFolderForTheProgram)
{
	Open();
	DoubleClickRow("docs");
	drv::WithWindow(Window(), [](BWindow* window) {
		window->MoveTo(40, 50);
		window->ResizeTo(600, 400);
	});
	Press("cancel button");
	delete fPanel;
	fPanel = NULL;
	// A new panel of the program, without a folder of its own.
	BMessenger target(fReceiver);
	fPanel = new BFilePanel(B_SAVE_PANEL, &target);
	fPanel->Show();
	Settle();
	EXPECT_EQ(State("location").text, fFolder + "/docs");
	EXPECT_EQ(drv::Windows().back().frame, BRect(40, 50, 640, 450));
	// Its window ends with it.
	BMessenger window = Window();
	delete fPanel;
	fPanel = NULL;
	Settle();
	EXPECT_FALSE(window.IsValid());
}

TEST_F(FilePanelTest, SettersOfTheButtonsFlavorsAndHiding)
{
	Open();
	fPanel->SetButtonLabel(B_DEFAULT_BUTTON, "Choose");
	fPanel->SetButtonLabel(B_CANCEL_BUTTON, "Never Mind");
	fPanel->SetButtonLabel(B_CANCEL_BUTTON, NULL);
	Settle();
	EXPECT_EQ(State("default button").text, "Choose");
	EXPECT_EQ(State("cancel button").text, "Never Mind");
	EXPECT_EQ(fPanel->PanelMode(), B_OPEN_PANEL);
	EXPECT_TRUE(fPanel->HidesWhenDone());
	// A panel that stays after a choice.
	fPanel->SetHideWhenDone(false);
	EXPECT_FALSE(fPanel->HidesWhenDone());
	DoubleClickRow("alpha.txt");
	EXPECT_TRUE(fPanel->IsShowing());
	EXPECT_EQ(fReceiver->Whats(), std::vector<uint32>({B_REFS_RECEIVED}));
	// Flavors: with symbolic links chosen, a link to a folder is chosen as it is.
	symlink((fFolder + "/docs").c_str(), (fFolder + "/docs link").c_str());
	fPanel->SetNodeFlavors(B_DIRECTORY_NODE | B_SYMLINK_NODE);
	Settle();
	EXPECT_EQ(Rows()[1], "docs link");
	ClickRow("docs link");
	Press("default button");
	ASSERT_EQ(fReceiver->Messages().size(), 2u);
	EXPECT_EQ(Names(fReceiver->Messages()[1]), std::vector<std::string>({"docs link"}));
	fPanel->Refresh();
	// SetSaveText on an open panel changes nothing.
	fPanel->SetSaveText("x");
	Settle();
	EXPECT_EQ(Rows().size(), 6u);
}
