/*
 * Builds the program's main window in its constructor and then answers its messages. InitWindow()
 * makes the menu bar from MenuEntry values, the toolbar from kToolbar and the background behind
 * both; the title is set before Show(). Building also touches shared project state: the window
 * stores itself in ptrFileWindow, and an empty ProjectPath is filled by GetCurrentPath() before
 * the projects folder is made below it. Later a 'spjt' message goes through MessageReceived() to
 * SetProject(), and closing the window also asks the application to quit.
 */
#include "FileWindow.h"

#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <Icons.h>
#include <InterfaceDefs.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Path.h>
#include <PictureButton.h>
#include <Roster.h>

#include "PictureButtons.h"
#include "Placement.h"
#include "ProjectState.h"
#include "Settings.h"

#include <stdio.h>
#include <sys/stat.h>

namespace {

struct MenuEntry {
	const char* label;	// NULL: a separator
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

// The index sets a button's place, left to right. Keep kToolbarButtonCount in step: with fewer
// entries the remaining rows are zero-filled, and InitWindow() still makes buttons from them.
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

// The menu owns the new item, so the returned pointer is borrowed and lasts as long as the item
// does; a separator yields NULL.
BMenuItem*
AddMenuEntry(BMenu* menu, const MenuEntry& entry)
{
	if (entry.label == NULL) {
		menu->AddSeparatorItem();
		return NULL;
	}
	BMenuItem* item = new BMenuItem(entry.label, new BMessage(entry.command),
		entry.shortcut);
	if (!entry.enabled)
		item->SetEnabled(false);
	menu->AddItem(item);
	return item;
}

} // namespace


FileWindowView::FileWindowView(BRect frame)
	:
	BView(frame, "FileWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


FileWindow::FileWindow(BRect frame)
	:
	BWindow(frame, "VILO Application Workbench vX.XX", B_TITLED_WINDOW, B_NOT_RESIZABLE,
		B_CURRENT_WORKSPACE),
	fBackground(NULL),
	fMenuBar(NULL),
	fSaveProject(NULL),
	fSaveProjectAs(NULL),
	fShowHideProject(NULL),
	fCreateMakeFile(NULL),
	fCreateJamFile(NULL),
	fCompile(NULL),
	fCreateDoxygen(NULL)
{
	ptrFileWindow = this;
	InitWindow();
	TopOfScreen(this, kMainWindowRow);
	BString title(projtitle);
	title << " " << projversion;
	SetTitle(title.String());
	// The first Show() starts the window's message loop in its own thread, so it comes after all
	// the set-up above.
	Show();
}


FileWindow::~FileWindow()
{
}


void
FileWindow::InitWindow()
{
	BRect bounds = Bounds();

	BRect barFrame = bounds;
	barFrame.top = 0;
	barFrame.bottom = 19;
	fMenuBar = new BMenuBar(barFrame, "menu_bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_ITEMS_IN_ROW, true);
	AddChild(fMenuBar);

	BMenu* file = new BMenu("File", B_ITEMS_IN_COLUMN);
	AddMenuEntry(file, {"New Project", 'N', 'Mfne', true});
	AddMenuEntry(file, {NULL, 0, 0, true});
	AddMenuEntry(file, {"Load Project...", 'L', 'Mflo', true});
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
		// Each button is 25 pixels square, as both edges count, with 2 pixels between neighbours:
		// the first spans x 6 to 30, the second 33 to 57, the tenth 249 to 273.
		BRect frame(6 + 27 * k, 23, 30 + 27 * k, 47);
		fButtons[k] = MakePictureButton(recorder, frame, kToolbar[k].name,
			kToolbar[k].normal, kToolbar[k].pressed, kToolbar[k].command);
	}
	RemovePictureRecorder(recorder);
	for (int32 k = 0; k < kToolbarButtonCount; k++)
		AddChild(fButtons[k]);

	// Attached last, but placed behind the menu bar and the buttons.
	fBackground = new FileWindowView(bounds);
	// ChildAt(0) is the menu bar, the first child added. Appended at the end instead, this view,
	// as large as the window, would lie over everything else.
	AddChild(fBackground, ChildAt(0));

	if (ProjectPath.IsEmpty())
		GetCurrentPath();
	// An existing folder is left alone; a failure shows later, when a
	// project cannot be written.
	BString projects = ProjectPath.Get();
	// GetCurrentPath() can fail and leave the path empty; without this test the folder would then
	// be made as /projects at the root.
	if (projects.Length() > 0) {
		projects << "/projects";
		mkdir(projects.String(), 0777);
	}
}


// Goes from the application's own file to its parent folder: a program at /apps/vilo/vilo-ide
// gives /apps/vilo. Every failing step returns early and leaves ProjectPath as it was.
void
FileWindow::GetCurrentPath()
{
	app_info info;
	if (be_app == NULL || be_app->GetAppInfo(&info) != B_OK)
		return;
	BEntry entry(&info.ref, false);
	BEntry parent;
	if (entry.GetParent(&parent) != B_OK)
		return;
	BPath path;
	if (parent.GetPath(&path) != B_OK || path.Path() == NULL)
		return;
	ProjectPath = path.Path();
}


void
FileWindow::SetProject(const char* name)
{
	BString title = ProjectTitle(name != NULL ? name : "");
	SetTitle(title.String());
	printf("newtitle - %s\n", title.String());
}


void
FileWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'spjt':
		{
			// The string belongs to the message, so it is valid while the message lives; a message
			// without the field gives an empty name.
			const char* name = NULL;
			if (message->FindString(kProjectName, &name) != B_OK)
				name = "";
			SetProject(name);
			break;
		}
		default:
			BWindow::MessageReceived(message);
			break;
	}
}


bool
FileWindow::QuitRequested()
{
	// Posting only queues the request, so this window can go on closing while the application
	// handles it.
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}
