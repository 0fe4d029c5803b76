// Every control of the kit in one window, with an alert beside it: a menu bar, labels,
// buttons, check boxes, text fields, a text view and a list in scroll views, picture buttons,
// and a menu drawn open.
//
//   gallery_example [--seconds N]
//
// On the headless screen it quits once everything has drawn; VILO_SCREENSHOT then shows the
// window and the alert.
#include <Alert.h>
#include <Application.h>
#include <Bitmap.h>
#include <Button.h>
#include <CheckBox.h>
#include <Invoker.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PictureButton.h>
#include <ScrollView.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>
#include <vkit/Registry.h>

#include "server/DisplayBackend.h"
#include "server/headless/HeadlessBackend.h"

#include <stdlib.h>
#include <string.h>

#include <thread>

namespace {

BPicture*
record_face(BView* recorder, bool pressed)
{
	BPicture* picture = new BPicture();
	recorder->BeginPicture(picture);
	rgb_color face = pressed ? rgb_color{150, 150, 150, 255} : rgb_color{216, 216, 216, 255};
	recorder->SetHighColor(face);
	recorder->FillRect(BRect(0, 0, 23, 23));
	recorder->SetHighColor(pressed ? rgb_color{96, 96, 96, 255} : rgb_color{255, 255, 255, 255});
	recorder->StrokeLine(BPoint(0, 23), BPoint(0, 0));
	recorder->StrokeLine(BPoint(0, 0), BPoint(23, 0));
	recorder->SetHighColor(pressed ? rgb_color{255, 255, 255, 255} : rgb_color{96, 96, 96, 255});
	recorder->StrokeLine(BPoint(23, 1), BPoint(23, 23));
	recorder->StrokeLine(BPoint(23, 23), BPoint(1, 23));
	recorder->SetHighColor(255, 220, 60);
	recorder->FillRect(BRect(5, 8, 18, 18));
	recorder->FillRect(BRect(5, 6, 10, 8));
	recorder->SetHighColor(0, 0, 0);
	recorder->StrokeRect(BRect(5, 8, 18, 18));
	return recorder->EndPicture();
}

class GalleryWindow : public BWindow {
public:
	GalleryWindow() :
		BWindow(BRect(40, 40, 519, 419), "The kit's controls", B_TITLED_WINDOW,
			B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		BMenuBar* bar = new BMenuBar(BRect(0, 0, Bounds().right, 19), "menu_bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("New Project", new BMessage('Mfne'), 'N'));
		file->AddSeparatorItem();
		file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
		bar->AddItem(file);
		bar->AddItem(new BMenu("Edit"));
		bar->AddItem(new BMenu("Help"));
		AddChild(bar);

		panel->AddChild(new BStringView(BRect(10, 28, 230, 38), "title", "String view"));
		BStringView* bold = new BStringView(BRect(10, 42, 230, 58), "bold", "Bold, centred");
		bold->SetFont(be_bold_font);
		bold->SetAlignment(B_ALIGN_CENTER);
		panel->AddChild(bold);

		panel->AddChild(new BButton(BRect(10, 66, 90, 89), "plain", "Button", NULL));
		BButton* disabled = new BButton(BRect(100, 66, 180, 89), "off", "Disabled", NULL);
		disabled->SetEnabled(false);
		panel->AddChild(disabled);
		BButton* ok = new BButton(BRect(190, 66, 270, 89), "ok", "Default", NULL);
		panel->AddChild(ok);
		ok->MakeDefault(true);

		BCheckBox* on = new BCheckBox(BRect(10, 100, 140, 111), "on", "Check box, on", NULL);
		on->SetValue(B_CONTROL_ON);
		panel->AddChild(on);
		panel->AddChild(new BCheckBox(BRect(150, 100, 270, 111), "unset", "Off", NULL));
		BCheckBox* grey = new BCheckBox(BRect(10, 116, 140, 127), "grey", "Disabled", NULL);
		grey->SetValue(B_CONTROL_ON);
		grey->SetEnabled(false);
		panel->AddChild(grey);

		BTextControl* name =
			new BTextControl(BRect(10, 136, 270, 156), "name", "Project name:", "Hello", NULL);
		name->SetDivider(80);
		panel->AddChild(name);
		BTextControl* author =
			new BTextControl(BRect(10, 162, 270, 182), "author", "Author:", "Somebody", NULL);
		author->SetDivider(80);
		panel->AddChild(author);

		BTextView* text = new BTextView(BRect(12, 192, 252, 262), "text", BRect(2, 2, 238, 68),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		text->SetText("A text view wraps its words at the width of its text rectangle "
					  "and scrolls when the text grows taller than the view.\nmake: Nothing to be "
					  "done for 'all'.");
		panel->AddChild(
			new BScrollView("text_scroll", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

		BListView* list = new BListView(BRect(290, 30, 445, 160), "list");
		const char* rows[] = {"Application.cpp", "Window.cpp", "View.cpp", "File", "...New",
			"...Open", "Edit", "...Cut", "...Copy", "...Paste", "Help"};
		for (const char* row : rows) {
			uint32 level = strncmp(row, "...", 3) == 0 ? 1 : 0;
			list->AddItem(new BStringItem(level > 0 ? row + 3 : row, level));
		}
		list->Select(1);
		panel->AddChild(
			new BScrollView("list_scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

		// Picture buttons by the recipe: a recording view, a picture for each face.
		BView* recorder = new BView(BRect(0, 0, 23, 23), "tmpBPictureView",
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		AddChild(recorder);
		BPicture* off = record_face(recorder, false);
		BPicture* down = record_face(recorder, true);
		panel->AddChild(
			new BPictureButton(BRect(290, 176, 313, 199), "New", off, down, new BMessage('Tbnp')));
		BPictureButton* pressed = new BPictureButton(BRect(317, 176, 340, 199), "Pressed", off,
			down, new BMessage('Tbtg'), B_TWO_STATE_BUTTON);
		pressed->SetValue(B_CONTROL_ON);
		panel->AddChild(pressed);
		delete off;
		delete down;
		RemoveChild(recorder);
		delete recorder;

		// A menu drawn open, as it shows below its title.
		BMenu* shown = new BMenu("Edit");
		shown->AddItem(new BMenuItem("Cut", new BMessage('Mect'), 'X'));
		shown->AddItem(new BMenuItem("Copy", new BMessage('Mecp'), 'C'));
		BMenuItem* paste = new BMenuItem("Paste", new BMessage('Mepa'), 'V');
		paste->SetEnabled(false);
		shown->AddItem(paste);
		shown->AddSeparatorItem();
		BMenuItem* marked = new BMenuItem("Word wrap", NULL);
		marked->SetMarked(true);
		shown->AddItem(marked);
		BRect menuFrame = shown->_PreferredBounds();
		shown->MoveTo(290, 210);
		shown->ResizeTo(menuFrame.Width(), menuFrame.Height());
		panel->AddChild(shown);
		shown->_SetHighlight(1);

		text->MakeFocus(false);
		name->MakeFocus(true);
	}
};

} // namespace

int
main(int argc, char** argv)
{
	double seconds = -1;
	for (int i = 1; i + 1 < argc; i++) {
		if (strcmp(argv[i], "--seconds") == 0)
			seconds = atof(argv[i + 1]);
	}
	BApplication app("application/x-vnd.vkit-gallery-example");
	BWindow* window = new GalleryWindow();
	window->Show();
	BAlert* alert = new BAlert("Alert",
		"An alert wraps its text beside the icon of its "
		"type; the last button is the default.",
		"Cancel", "Don't save", "Save", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->MoveTo(540, 120);
	alert->Go(new BInvoker(new BMessage('Alrt'), window));

	bool headless = strcmp(vkit::display_backend()->Name(), "headless") == 0;
	std::thread timer;
	if (seconds >= 0 || headless) {
		timer = std::thread([seconds, headless]() {
			if (seconds >= 0)
				snooze((bigtime_t)(seconds * 1000000));
			else
				vkit::WaitForIdle(10000000);
			if (headless) {
				// The screenshot shows the window and the alert together, not what is left
				// as they close.
				vkit::HeadlessBackend* screen =
					static_cast<vkit::HeadlessBackend*>(vkit::display_backend());
				screen->Quitting();
				screen->SetScreenshotPath("");
			}
			be_app_messenger.SendMessage(B_QUIT_REQUESTED);
		});
	}
	app.Run();
	if (timer.joinable())
		timer.join();
	return 0;
}
