// The main window as built: its place, menus, toolbar and codes, its title and its end.
#include "FileWindow.h"
#include "MessageCodes.h"
#include "ProjectState.h"
#include "VILO.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <PictureButton.h>

#include "Workbench.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs the workbench and looks at its main window in two ways: from outside, by sending messages,
// clicks and keys through the driver, and from inside, by handing WithWindow a lambda that reads
// the window's own objects. The fixture supplies the window's messenger, the application directory
// and the loop thread that the tests share. Input is handled on other threads, so a test waits for
// idle after sending it and before reading the result. Menus and toolbar are compared with literal
// tables, first for what they show and, in the last test, for the codes they post.
const char kTitle[] = "VILO Application Workbench v0.41";

// The main window makes projects/ when it is missing.
class MainWindowTest : public WorkbenchTest {
protected:
	// rmdir takes away only an empty folder, and its result is ignored, so a folder that is
	// already missing does no harm.
	void PrepareEnvironment() override { rmdir((fDirectory + "/projects").c_str()); }
};

// A row with a NULL label stands for a separator, and its other fields are then not compared.
struct MenuRow {
	const char* label;
	char shortcut;
	uint32 command; // 0: the item opens a submenu
	bool enabled;
};

} // namespace


TEST_F(MainWindowTest, StartsAcrossTheTopWithNoProject)
{
	vkit::ViewState state;
	ASSERT_TRUE(drv::GetViewState(fWindow, "FileWindowView", &state));
	// A rectangle's width is right minus left, so the view's 893 matches the window's 898 - 5.
	EXPECT_EQ(state.windowFrame.Width(), 1024 - 130 - 1);
	bool found = false;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.title == kTitle) {
			EXPECT_EQ(info.frame, BRect(5, 30, 898, 80));
			found = true;
		}
	}
	EXPECT_TRUE(found);

	workbench::ExpectNoProjectGlobals();
	// The global differs from the frame on screen: it is 695 by 24, while the window is 893 by 50.
	EXPECT_EQ(windowRect, BRect(5, 30, 700, 54));

	// The fixture removed this folder, so finding it again shows that the window made it.
	struct stat info;
	ASSERT_EQ(stat((fDirectory + "/projects").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));

	// The background lies behind the menu bar and the buttons.
	drv::WithWindow(fWindow, [](BWindow* window) {
		EXPECT_STREQ(window->ChildAt(0)->Name(), "FileWindowView");
		EXPECT_STREQ(window->ChildAt(1)->Name(), "menu_bar");
	});
}


TEST_F(MainWindowTest, GetCurrentPathFindsTheProgramsFolderWithoutFollowingLinks)
{
	auto getCurrentPath = [this]() {
		// Cleared first, so that a path left by an earlier call cannot pass for a new result. The
		// method answers through this global.
		ProjectPath = "";
		drv::WithWindow(
			fWindow, [](BWindow* window) { static_cast<FileWindow*>(window)->GetCurrentPath(); });
		return std::string(ProjectPath.Get().String());
	};
	EXPECT_EQ(getCurrentPath(), fDirectory);

	// The program file is a link into another folder: its own folder counts.
	std::string linked = fDirectory + "/linked";
	std::string real = fDirectory + "/real";
	ASSERT_EQ(drv::SetAppDirectory(linked), B_OK);
	ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
	// If creat fails it gives -1, and close then fails too, so one check covers both calls.
	ASSERT_EQ(close(creat((real + "/vilo-ide").c_str(), 0755)), 0);
	ASSERT_EQ(symlink((real + "/vilo-ide").c_str(), (linked + "/vilo-ide").c_str()), 0);
	EXPECT_EQ(getCurrentPath(), linked);
}


TEST_F(MainWindowTest, MenusHoldTheirItemsShortcutsAndStates)
{
	// Paste and Print both carry P. The last test shows which of them answers the key.
	const std::vector<std::pair<const char*, std::vector<MenuRow>>> menus = {
		{"File",
			{{"New Project", 'N', 'Mfne', true}, {NULL, 0, 0, true},
				{"Load Project...", 'L', 'Mflo', true},
				// No recent project yet: the submenu is there, and cannot open.
				{"Open Recent", 0, 0, false}, {"Save Project", 'S', 'Mfsv', false},
				{"Save Project As...", 'A', 'Mfsa', false}, {NULL, 0, 0, true},
				{"Print", 'P', 'Mfpr', true}, {NULL, 0, 0, true}, {"Quit", 'Q', 'Mfex', true}}},
		{"Edit",
			{{"Cut", 'X', 'Mect', true}, {"Copy", 'C', 'Mecp', true}, {"Paste", 'P', 'Mepa', true},
				{NULL, 0, 0, true}}},
		{"Tools",
			{{"Options", 'O', 'Mtop', true}, {NULL, 0, 0, true},
				{"Create Doxygen Files", 'D', 'Mtcd', false},
				{"Create MAKE file", 'M', 'Mtmk', false}, {"Create JAM file", 'J', 'Mtja', false},
				{"Compile with GCC", 'R', 'Mtgc', false}}},
		{"Window",
			{{"Show/Hide Project", '0', 'Mwpj', false},
				{"Show/Hide Properties", '1', 'Mprp', true},
				{"Show/Hide Toolbox", '2', 'Mwtl', true}}},
		{"Help",
			{{"Help Manual", 'H', 'Mhma', true}, {NULL, 0, 0, true},
				{"About VILO ...", 0, 'Mhab', true}}},
	};
	drv::WithWindow(fWindow, [&](BWindow* window) {
		BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("menu_bar"));
		// A failed ASSERT leaves only this lambda, not the whole test. Here it keeps the lines
		// below from using a null bar.
		ASSERT_NE(bar, nullptr);
		ASSERT_EQ(bar->CountItems(), (int32)menus.size());
		for (size_t m = 0; m < menus.size(); m++) {
			SCOPED_TRACE(menus[m].first);
			EXPECT_STREQ(bar->ItemAt(m)->Label(), menus[m].first);
			BMenu* menu = bar->SubmenuAt(m);
			ASSERT_NE(menu, nullptr);
			const std::vector<MenuRow>& rows = menus[m].second;
			// The counts must agree before the loop, which indexes the menu and the table with the
			// same number.
			ASSERT_EQ(menu->CountItems(), (int32)rows.size());
			for (size_t i = 0; i < rows.size(); i++) {
				BMenuItem* item = menu->ItemAt(i);
				if (rows[i].label == NULL) {
					EXPECT_TRUE(item->_IsSeparator()) << i;
					continue;
				}
				SCOPED_TRACE(rows[i].label);
				EXPECT_STREQ(item->Label(), rows[i].label);
				EXPECT_EQ(item->Submenu() != NULL, rows[i].command == 0);
				// An item that opens a submenu is checked for its state only; the shortcut and
				// message checks below are for items that post a command.
				if (rows[i].command == 0) {
					EXPECT_EQ(item->IsEnabled(), rows[i].enabled);
					continue;
				}
				uint32 modifiers = 0;
				EXPECT_EQ(item->Shortcut(&modifiers), rows[i].shortcut);
				EXPECT_EQ(item->IsEnabled(), rows[i].enabled);
				ASSERT_NE(item->Message(), nullptr);
				EXPECT_EQ(item->Message()->what, rows[i].command);
				// The message is the bare code, with no data fields added.
				EXPECT_EQ(item->Message()->CountNames(B_ANY_TYPE), 0);
			}
		}
	});
}


TEST_F(MainWindowTest, ToolbarHasTenButtonsInOrder)
{
	const char* names[] = {"New Project", "Load Project", "Save Project", "Save As Project",
		"Print Project", "Create Make", "Create Jam", "Compile", "Options", "Help"};
	for (int k = 0; k < 10; k++) {
		SCOPED_TRACE(names[k]);
		vkit::ViewState state;
		ASSERT_TRUE(drv::GetViewState(fWindow, names[k], &state));
		EXPECT_EQ(state.className, "BPictureButton");
		// Buttons are 24 wide and start 27 apart, leaving 3 between neighbours: the first spans 6
		// to 30, the second 33 to 57, the tenth 249 to 273.
		EXPECT_EQ(state.windowFrame, BRect(6 + 27 * k, 23, 30 + 27 * k, 47));
		// This holds for Save Project and Compile too, although their menu items start disabled.
		EXPECT_TRUE(state.enabled);
	}
	EXPECT_EQ(drv::DumpViews(fWindow).find("tmpBPictureView"), std::string::npos);
}


TEST_F(MainWindowTest, SetProjectMessageRetitlesTheWindow)
{
	// The result is dropped: this takes what was printed so far, so that the last comparison sees
	// only the two title lines.
	Printed();
	BMessage retitle(kMsgSetProject);
	retitle.AddString(kProjectName, "Demo");
	fWindow.SendMessage(&retitle);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(drv::FindWindow("VILO Application Workbench v0.41 - [ Demo ]").IsValid());

	// Without a name field the title gets an empty name, which leaves two blanks between the
	// brackets.
	fWindow.SendMessage(kMsgSetProject);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(drv::FindWindow("VILO Application Workbench v0.41 - [  ]").IsValid());
	EXPECT_EQ(Printed(),
		"newtitle - VILO Application Workbench v0.41 - [ Demo ]\n"
		"newtitle - VILO Application Workbench v0.41 - [  ]\n");
}


TEST_F(MainWindowTest, ClosingTheWindowQuitsTheApplication)
{
	drv::CloseWindow(fWindow);
	// The join returns only when the application's loop has ended, so if closing the window did
	// not quit the application, the test would hang here.
	fLoop.join();
	EXPECT_TRUE(drv::Windows().empty());
}


namespace {

// Notes every command it is sent.
class Recorder : public BLooper {
public:
	Recorder() :
		BLooper("recorder")
	{
	}

	// Runs in the looper's own thread, while the test reads the list from another.
	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> hold(fLock);
		fCommands.push_back(message->what);
	}

	std::vector<uint32> Commands()
	{
		// The copy is made under the lock, so the caller can compare it while further messages
		// arrive.
		std::lock_guard<std::mutex> hold(fLock);
		return fCommands;
	}

private:
	std::mutex fLock;
	std::vector<uint32> fCommands;
};

} // namespace


// Every button and item is aimed at the window; aimed at a recorder instead, clicks and
// shortcuts show which codes they post.
TEST_F(MainWindowTest, ButtonsAndItemsPostTheirCodes)
{
	const std::vector<std::pair<const char*, uint32>> buttons = {{"New Project", 'Tbnp'},
		{"Load Project", 'Tblp'}, {"Save Project", 'Tbsp'}, {"Save As Project", 'Tbsa'},
		{"Print Project", 'Tbpt'}, {"Create Make", 'Tbcm'}, {"Create Jam", 'Tbcj'},
		{"Compile", 'Tbcp'}, {"Options", 'Tbop'}, {"Help", 'Tbhp'}};
	// On the heap because a looper deletes itself when it quits.
	Recorder* recorder = new Recorder;
	recorder->Run();
	drv::WithWindow(fWindow, [&](BWindow* window) {
		for (const auto& button : buttons) {
			BPictureButton* view = dynamic_cast<BPictureButton*>(window->FindView(button.first));
			ASSERT_NE(view, nullptr) << button.first;
			BLooper* looper = NULL;
			view->Target(&looper);
			EXPECT_EQ(looper, window) << button.first;
			// From here on a click reaches the recorder, so none of the real commands run.
			view->SetTarget(recorder);
		}
		BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("menu_bar"));
		ASSERT_NE(bar, nullptr);
		for (int32 m = 0; m < bar->CountItems(); m++) {
			BMenu* menu = bar->SubmenuAt(m);
			for (int32 i = 0; i < menu->CountItems(); i++) {
				BMenuItem* item = menu->ItemAt(i);
				BLooper* looper = NULL;
				// An item without a valid target skips the check, but is still redirected below.
				if (item->Messenger().IsValid()) {
					item->Target(&looper);
					EXPECT_EQ(looper, window) << item->Label();
				}
				item->SetTarget(recorder);
			}
		}
	});

	std::vector<uint32> expected;
	for (const auto& button : buttons) {
		ASSERT_TRUE(drv::ClickView(fWindow, button.first)) << button.first;
		// Waiting after each click keeps the recorded order equal to the click order.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		expected.push_back(button.second);
	}
	EXPECT_EQ(recorder->Commands(), expected);

	// A disabled item takes neither a click nor its shortcut; Command-P is Print's.
	ASSERT_TRUE(drv::ChooseMenuItem(fWindow, {"Tools", "Options"}));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	// The result is not checked; the recorder's list shows that nothing was posted.
	drv::ChooseMenuItem(fWindow, {"File", "Save Project"});
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	drv::PressKey('s', B_COMMAND_KEY);
	drv::PressKey('p', B_COMMAND_KEY);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	expected.push_back('Mtop');
	expected.push_back('Mfpr');
	// The recorder is never cleared, so the list holds the ten button codes followed by these two.
	// Command-S added nothing, and Command-P gave Print's code, not Paste's.
	EXPECT_EQ(recorder->Commands(), expected);

	// Quit must be called with the looper locked, and it deletes the recorder, so the pointer is
	// dead afterwards.
	ASSERT_TRUE(recorder->Lock());
	recorder->Quit();
}
