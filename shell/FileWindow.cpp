// The main window: its menus, its toolbar and its commands.
#include "FileWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Entry.h>
#include <FilePanel.h>
#include <Icons.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Path.h>
#include <PictureButton.h>
#include <Roster.h>
#include <image.h>

#include "AboutWindow.h"
#include "ApplicationDirectory.h"
#include "CompileLogWindow.h"
#include "HelpTipWindow.h"
#include "MessageCodes.h"
#include "ModalWindow.h"
#include "NewProjectWindow.h"
#include "PictureButtons.h"
#include "Placement.h"
#include "ProjectAlerts.h"
#include "ProjectFile.h"
#include "ProjectGenerator.h"
#include "ProjectNotices.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "RecentProjects.h"
#include "Settings.h"
#include "ToolboxWindow.h"
#include "WindowAccess.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

namespace {

// File > Open Recent's items: "path" names the project file.
const uint32 kMsgOpenRecent = 'Mfor';
const char kRecentPathField[] = "path";

struct MenuEntry {
	const char* label; // NULL: a separator
	char shortcut;
	uint32 command;
	bool enabled;
};

struct ToolbarEntry {
	const char* name;
	const unsigned char* normal;
	const unsigned char* pressed;
	uint32 command;
};

const ToolbarEntry kToolbar[FileWindow::kToolbarButtonCount] = {
	{"New Project", vilonew, vilonewinverse, 'Tbnp'},
	{"Load Project", viloload, viloloadinverse, 'Tblp'},
	{"Save Project", vilosave, vilosaveinverse, 'Tbsp'},
	{"Save As Project", vilosaveas, vilosaveasinverse, 'Tbsa'},
	{"Print Project", viloprint, viloprintinverse, 'Tbpt'},
	{"Create Make", vilomake, vilomakeinverse, 'Tbcm'},
	{"Create Jam", vilojam, vilojaminverse, 'Tbcj'},
	{"Compile", vilocompile, vilocompileinverse, 'Tbcp'},
	{"Options", vilooptions, vilooptionsinverse, 'Tbop'},
	{"Help", vilohelp, vilohelpinverse, 'Tbhp'},
};

BMenuItem*
AddMenuEntry(BMenu* menu, const MenuEntry& entry)
{
	if (entry.label == NULL) {
		menu->AddSeparatorItem();
		return NULL;
	}
	BMenuItem* item = new BMenuItem(entry.label, new BMessage(entry.command), entry.shortcut);
	if (!entry.enabled)
		item->SetEnabled(false);
	menu->AddItem(item);
	return item;
}

// One "Okay" alert with an empty title, waited for.
void
ShowNotice(const char* text)
{
	BAlert* alert = new BAlert("", text, "Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}


// The line that names a send's status; other statuses print nothing.
void
PrintSendStatus(status_t status)
{
	const char* line = NULL;
	switch (status) {
		case B_OK:
			line = "B_OK\n";
			break;
		case B_TIMED_OUT:
			line = "B_TIMED_OUT\n";
			break;
		case B_WOULD_BLOCK:
			line = "B_WOULD_BLOCK\n";
			break;
		case B_BAD_PORT_ID:
			line = "B_BAD_PORT_ID - Message Target is Invalid.\n";
			break;
		case B_NO_MORE_PORTS:
			line = "B_NO_MORE_PORTS\n";
			break;
	}
	// Printed by design: part of what the workbench says on standard output.
	if (line != NULL)
		fputs(line, stdout);
}


// The names a project file may hold: those the New Project dialog takes.
bool
IsOpenableProjectName(const char* name)
{
	return IsValidProjectName(name) && strcmp(name, "Untitled") != 0;
}


// Whether two paths name the same file.
bool
SameFile(const char* a, const char* b)
{
	struct stat first, second;
	return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev
		&& first.st_ino == second.st_ino;
}


} // namespace


FileWindowView::FileWindowView(BRect frame) :
	BView(frame, "FileWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


FileWindow::FileWindow(BRect frame) :
	BWindow(frame, "VILO Application Workbench vX.XX", B_TITLED_WINDOW, B_NOT_RESIZABLE,
		B_CURRENT_WORKSPACE),
	fBackground(NULL),
	fMenuBar(NULL),
	fRecentMenu(NULL),
	fSaveProject(NULL),
	fSaveProjectAs(NULL),
	fShowHideProject(NULL),
	fCreateMakeFile(NULL),
	fCreateJamFile(NULL),
	fCompile(NULL),
	fCreateDoxygen(NULL),
	fProjectPanel(NULL)
{
	ptrFileWindow = this;
	InitWindow();
	TopOfScreen(this, kMainWindowRow);
	BString title(projtitle);
	title << " " << projversion;
	SetTitle(title.String());
	Show();
}


FileWindow::~FileWindow()
{
	delete fProjectPanel;
}


void
FileWindow::InitWindow()
{
	BRect bounds = Bounds();

	BRect barFrame = bounds;
	barFrame.top = 0;
	barFrame.bottom = 19;
	fMenuBar = new BMenuBar(
		barFrame, "menu_bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, true);
	AddChild(fMenuBar);

	BMenu* file = new BMenu("File", B_ITEMS_IN_COLUMN);
	AddMenuEntry(file, {"New Project", 'N', 'Mfne', true});
	AddMenuEntry(file, {NULL, 0, 0, true});
	AddMenuEntry(file, {"Load Project...", 'L', 'Mflo', true});
	fRecentMenu = new BMenu("Open Recent", B_ITEMS_IN_COLUMN);
	file->AddItem(fRecentMenu);
	_BuildRecentMenu();
	fSaveProject = AddMenuEntry(file, {"Save Project", 'S', 'Mfsv', false});
	fSaveProjectAs = AddMenuEntry(file, {"Save Project As...", 'A', 'Mfsa', false});
	AddMenuEntry(file, {NULL, 0, 0, true});
	AddMenuEntry(file, {"Print", 'P', 'Mfpr', true});
	AddMenuEntry(file, {NULL, 0, 0, true});
	AddMenuEntry(file, {"Quit", 'Q', 'Mfex', true});
	fMenuBar->AddItem(file);

	BMenu* edit = new BMenu("Edit", B_ITEMS_IN_COLUMN);
	AddMenuEntry(edit, {"Cut", 'X', 'Mect', true});
	AddMenuEntry(edit, {"Copy", 'C', 'Mecp', true});
	AddMenuEntry(edit, {"Paste", 'P', 'Mepa', true});
	AddMenuEntry(edit, {NULL, 0, 0, true});
	fMenuBar->AddItem(edit);

	BMenu* tools = new BMenu("Tools", B_ITEMS_IN_COLUMN);
	AddMenuEntry(tools, {"Options", 'O', 'Mtop', true});
	AddMenuEntry(tools, {NULL, 0, 0, true});
	fCreateDoxygen = AddMenuEntry(tools, {"Create Doxygen Files", 'D', 'Mtcd', false});
	fCreateMakeFile = AddMenuEntry(tools, {"Create MAKE file", 'M', 'Mtmk', false});
	fCreateJamFile = AddMenuEntry(tools, {"Create JAM file", 'J', 'Mtja', false});
	fCompile = AddMenuEntry(tools, {"Compile with GCC", 'R', 'Mtgc', false});
	fMenuBar->AddItem(tools);

	BMenu* window = new BMenu("Window", B_ITEMS_IN_COLUMN);
	fShowHideProject = AddMenuEntry(window, {"Show/Hide Project", '0', 'Mwpj', false});
	AddMenuEntry(window, {"Show/Hide Properties", '1', 'Mprp', true});
	AddMenuEntry(window, {"Show/Hide Toolbox", '2', 'Mwtl', true});
	fMenuBar->AddItem(window);

	BMenu* help = new BMenu("Help", B_ITEMS_IN_COLUMN);
	AddMenuEntry(help, {"Help Manual", 'H', 'Mhma', true});
	AddMenuEntry(help, {NULL, 0, 0, true});
	AddMenuEntry(help, {"About VILO ...", 0, 'Mhab', true});
	fMenuBar->AddItem(help);

	BView* recorder = AttachPictureRecorder(this);
	for (int32 k = 0; k < kToolbarButtonCount; k++) {
		BRect frame(6 + 27 * k, 23, 30 + 27 * k, 47);
		fButtons[k] = MakePictureButton(recorder, frame, kToolbar[k].name, kToolbar[k].normal,
			kToolbar[k].pressed, kToolbar[k].command);
	}
	RemovePictureRecorder(recorder);
	for (int32 k = 0; k < kToolbarButtonCount; k++)
		AddChild(fButtons[k]);

	// Attached last, but placed behind the menu bar and the buttons.
	fBackground = new FileWindowView(bounds);
	AddChild(fBackground, ChildAt(0));

	if (ProjectPath.IsEmpty())
		GetCurrentPath();
	// An existing folder is left alone; a failure shows later, when a
	// project cannot be written.
	BString projects = ProjectPath.Get();
	if (projects.Length() > 0) {
		projects << "/projects";
		mkdir(projects.String(), 0777);
	}
}


void
FileWindow::GetCurrentPath()
{
	BString directory;
	if (FindApplicationDirectory(&directory) == B_OK)
		ProjectPath = directory;
}


void
FileWindow::SetProject(const char* name)
{
	BString title = ProjectTitle(name != NULL ? name : "");
	SetTitle(title.String());
	// Printed by design: part of what the workbench says on standard output.
	printf("newtitle - %s\n", title.String());
}


void
FileWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'Mfne':
		case 'Tbnp':
			// A click that came in before the first dialog could block it.
			if (AnyModalWindowOpen())
				break;
			if (_AskToClose())
				new NewProjectWindow(BRect(367, 268, 657, 500));
			break;

		case 'Mflo':
		case 'Tblp':
			if (AnyModalWindowOpen())
				break;
			if (ProjectPath.IsEmpty())
				GetCurrentPath();
			if (!_AskToClose())
				break;
			TipNumber = 1;
			// Once the tip is read, the file panel comes to choose the project.
			new HelpTipWindow(BRect(0, 0, 350, 120), BMessenger(this), kMsgChooseProjectFile);
			PanelType = 0;
			break;

		case kMsgChooseProjectFile:
			_ChooseProjectFile();
			break;

		case 'Mfsv':
		case 'Tbsp':
			SaveProject();
			break;

		case 'Mfsa':
		case 'Tbsa':
			if (ProjectPath.IsEmpty())
				GetCurrentPath();
			// The next New Project dialog works on the project as it is.
			PanelType = 1;
			SaveProject();
			break;

		case 'Mfpr':
		case 'Tbpt':
		{
			BAlert* alert = new BAlert("",
				"Printing is a low priority feature.\n\n"
				"Coming Soon to a Printer near you ...",
				" Soonish ", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
			alert->Go();
			break;
		}

		case 'Mfex':
			QuitRequested();
			break;

		case 'Mtop':
		case 'Tbop':
		{
			BMessage clear(kMsgClearProjectList);
			status_t result = SendNotice(ptrProjectWindow.Messenger(), &clear);
			// Printed by design: part of what the workbench says on standard output.
			PrintSendStatus(result);
			printf("SendResult is %d\n\n", (int)result);
			break;
		}

		case 'Mtmk':
		case 'Tbcm':
			if (ProjectPath.IsEmpty())
				GetCurrentPath();
			ProjectAuthor.SetIfEmpty("DeveloperName");
			CreateMakeFile();
			break;

		case 'Mtja':
		case 'Tbcj':
			if (ProjectPath.IsEmpty())
				GetCurrentPath();
			ProjectAuthor.SetIfEmpty("DeveloperName");
			CreateJamFile();
			break;

		case 'Mtgc':
		case 'Tbcp':
			_Compile();
			break;

		case 'Mwpj':
			_ToggleToolWindow(ptrProjectWindow.Messenger(), ShowWinProj);
			break;
		case 'Mprp':
			_ToggleToolWindow(ptrPropertiesWindow.Messenger(), ShowWinProp);
			break;
		case 'Mwtl':
			_ToggleToolWindow(ptrToolboxWindow.Messenger(), ShowWinTool);
			break;

		case 'Mhma':
		case 'Tbhp':
			_OpenHelpManual();
			break;

		case 'Mhab':
			new AboutWindow(BRect(0, 0, 370, 230));
			break;

		case kMsgOpenRecent:
		{
			const char* path = NULL;
			if (message->FindString(kRecentPathField, &path) == B_OK)
				_OpenRecent(path);
			break;
		}

		case B_REFS_RECEIVED:
		{
			// A project file handed over to be opened: the application's
			// choice among the files given to the program.
			entry_ref ref;
			BPath path;
			if (message->FindRef("refs", &ref) == B_OK && BEntry(&ref).GetPath(&path) == B_OK
				&& path.Path() != NULL) {
				OpenProjectFile(path.Path());
			}
			break;
		}

		case B_SIMPLE_DATA:
			// Files dropped from a file manager are handed to the program, as if
			// they had been opened with it.
			if (message->WasDropped() && message->HasRef("refs")) {
				BMessage refs(*message);
				refs.what = B_REFS_RECEIVED;
				be_app->PostMessage(&refs);
				break;
			}
			BWindow::MessageReceived(message);
			break;

		case kMsgSetProject:
		{
			const char* name = NULL;
			if (message->FindString(kProjectName, &name) != B_OK)
				name = "";
			SetProject(name);
			break;
		}

		default:
			// Cut, Copy, Paste and Create Doxygen Files have no command yet.
			BWindow::MessageReceived(message);
			break;
	}
}


bool
FileWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}


bool
FileWindow::CloseProject()
{
	BAlert* alert = new BAlert("", "Would you like to Save your Project before Closing?",
		"   Yes   ", "   No   ", "   Cancel   ", B_WIDTH_FROM_WIDEST, B_STOP_ALERT);
	// Escape saves and closes, like Yes.
	alert->SetShortcut(0, B_ESCAPE);
	int32 answer = alert->Go();
	if (answer == 2 || answer < 0)
		return false;
	// A save that fails is reported inside, and the closing goes on.
	if (answer == 0)
		SaveProject();
	ProjectName = "Untitled";
	BString name = ProjectName.Get();

	BMessage clear(kMsgClearProjectList);
	clear.AddString(kClearProjectList, kClearProjectList);
	SendNotice(ptrProjectWindow.Messenger(), &clear);
	ShowProjectName(name.String());
	return true;
}


void
FileWindow::SaveProject()
{
	SaveCurrentProject();
}


bool
FileWindow::OpenProjectFile(const char* path)
{
	ProjectFileContents project;
	BString problem;
	if (!ReadProjectFile(path, &project, &problem, IsOpenableProjectName)) {
		ShowOpenFailure(path, problem.String());
		return false;
	}
	// The project that is open already stays as it is.
	CurrentProjectInfo current = CurrentProject();
	bool open = !IsNoProject(current.name.String())
		&& SameFile(project.path.String(),
			ProjectFilePath(current.path.String(), current.name.String()).String());
	if (!open) {
		if (!_AskToClose())
			return false;
		SetCurrentProject(project.name.String(), project.appDir.String(), project.author.String());
		ListProjectSources(project.name.String());
		ShowProjectName(project.name.String());
	}
	Activate();
	// A settings folder that cannot be written only costs the list its entry.
	AddRecentProject(project.path.String());
	return true;
}


namespace {

// What Load Project's panel shows: folders, to go through, and project files.
class ProjectFileFilter : public BRefFilter {
public:
	bool Filter(const entry_ref* ref, BNode*, struct stat* st, const char*) override
	{
		if (S_ISDIR(st->st_mode))
			return true;
		size_t length = ref->name != NULL ? strlen(ref->name) : 0;
		return length > 5 && strcmp(ref->name + length - 5, ".vprj") == 0;
	}
};

ProjectFileFilter sProjectFileFilter;

} // namespace


void
FileWindow::_ChooseProjectFile()
{
	if (fProjectPanel == NULL) {
		BMessenger self(this);
		fProjectPanel = new BFilePanel(
			B_OPEN_PANEL, &self, NULL, B_FILE_NODE, false, NULL, &sProjectFileFilter);
	}
	// Every time in the projects folder, where the workbench keeps them.
	BString projects = ProjectPath.Get();
	projects << "/projects";
	fProjectPanel->SetPanelDirectory(projects.String());
	fProjectPanel->Show();
}


void
FileWindow::MenusBeginning()
{
	_BuildRecentMenu();
	BWindow::MenusBeginning();
}


void
FileWindow::_BuildRecentMenu()
{
	while (BMenuItem* item = fRecentMenu->RemoveItem((int32)0))
		delete item;
	for (const BString& path : RecentProjects()) {
		BMessage* message = new BMessage(kMsgOpenRecent);
		message->AddString(kRecentPathField, path.String());
		fRecentMenu->AddItem(new BMenuItem(path.String(), message));
	}
	fRecentMenu->Superitem()->SetEnabled(fRecentMenu->CountItems() > 0);
}


void
FileWindow::_OpenRecent(const char* path)
{
	struct stat info;
	if (stat(path, &info) != 0 && errno == ENOENT) {
		BString text;
		text.SetToFormat("The project file %s is no longer there.\n\n"
						 "It is taken off the list of recent projects.",
			path);
		ShowNotice(text.String());
		RemoveRecentProject(path);
		_BuildRecentMenu();
		return;
	}
	OpenProjectFile(path);
}


void
FileWindow::CreateMakeFile()
{
	if (HasNoProject()) {
		ShowNotice("You have to create a Project first before you can create a Makefile.");
		return;
	}
	CurrentProjectInfo project = CurrentProject();
	// Printed by design: part of what the workbench says on standard output.
	printf("CreateMake - %s\n\n", project.name.String());
	ShowWriteFailure(
		WriteMakefile(project.path.String(), project.name.String(), project.author.String()));
}


void
FileWindow::CreateJamFile()
{
	if (HasNoProject()) {
		ShowNotice("You have to create a Project first before you can create a Jamfile.");
		return;
	}
	CurrentProjectInfo project = CurrentProject();
	// Printed by design: part of what the workbench says on standard output.
	printf("CreateJam - %s\n\n", project.name.String());
	ShowWriteFailure(
		WriteJamfile(project.path.String(), project.name.String(), project.author.String()));
}


void
FileWindow::CompileGCC()
{
	if (HasNoProject()) {
		ShowNotice("You have to create a Project first before you can Compile/Run.");
		return;
	}
	CurrentProjectInfo project = CurrentProject();
	const char* path = project.path.String();
	const char* name = project.name.String();
	// Printed by design: part of what the workbench says on standard output.
	printf("CompileGCC - cmd is %s\n", MakefilePath(path, name).String());
	if (!MakefileExists(path, name)) {
		ShowNotice("No Makefile Found.\n\nWe MUST create a new one.");
		CreateMakeFile();
	}

	if (ShowWriteFailure(WriteCompileScript(path, name)))
		return;

	BString title = CompileTerminalTitle(name);
	BString script = CompileScriptPath(path, name);
	const char* arguments[] = {"Terminal", "-t", title.String(), script.String(), NULL};
	// What was printed so far comes before the script's own output.
	fflush(stdout);
	thread_id terminal = load_image(4, arguments, (const char**)environ);
	if (terminal < 0) {
		BString text("Could not start Terminal.\n\n");
		text << _vkit_status_string(terminal);
		ShowNotice(text.String());
		return;
	}
	status_t result;
	wait_for_thread(terminal, &result);
}


bool
FileWindow::_AskToClose()
{
	if (HasNoProject())
		return true;
	return CloseProject();
}


void
FileWindow::_ToggleToolWindow(const BMessenger& target, ProjectSwitch& shown)
{
	// A tool window closed by its close box is gone for the rest of the run.
	{
		WindowLock lock(target);
		if (!lock.IsLocked())
			return;
		BWindow* window = static_cast<BWindow*>(lock.Looper());
		if (shown == 1) {
			window->Hide();
			shown = 0;
			return;
		}
		window->Show();
		shown = 1;
	}
	Activate();
}


void
FileWindow::_OpenHelpManual()
{
	if (ProjectPath.IsEmpty())
		GetCurrentPath();
	BString manual = ProjectPath.Get();
	manual << "/docs/index.html";
	const char* arguments[] = {manual.String(), NULL};
	be_roster->Launch("application/x-vnd.Be.URL.http", 1, arguments);
}


void
FileWindow::_Compile()
{
	if (ProjectPath.IsEmpty())
		GetCurrentPath();
	ProjectAuthor.SetIfEmpty("DeveloperName");
	// The log window comes first, whether or not there is a project.
	BMessenger log(new CompileLogWindow(BRect(0, 0, 800, 170)));
	CompileGCC();
	BMessage show(kMsgLoadCompileLog);
	PrintSendStatus(SendNotice(log, &show));
}
