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
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <Invoker.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <OutlineListView.h>
#include <PictureButton.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include "ExampleRun.h"

#include <stdlib.h>
#include <string.h>


namespace {

// Records one 24 x 24 button face; pressing swaps the light and dark edges and darkens the ground.
// The recorder must already be attached to a window, and the caller owns the picture.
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
	// Starts at row 1, and the bottom edge ends at column 1, so the corners at the top right and
	// bottom left keep the colour of the first two lines.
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

		// The bar is 20 pixels high and is added to the window after the panel it overlaps, so the
		// panel's own contents start below it, at y 28.
		BMenuBar* bar = new BMenuBar(BRect(0, 0, Bounds().right, 19), "menu_bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("New Project", new BMessage('Mfne'), 'N'));
		file->AddSeparatorItem();
		// A menu item's message goes to its window by default, so this asks the window to close,
		// and B_QUIT_ON_WINDOW_CLOSE then ends the program.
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

		// The controls built with a NULL message change their look and value when used but notify
		// nobody.
		panel->AddChild(new BButton(BRect(10, 66, 90, 89), "plain", "Button", NULL));
		BButton* disabled = new BButton(BRect(100, 66, 180, 89), "off", "Disabled", NULL);
		disabled->SetEnabled(false);
		panel->AddChild(disabled);
		BButton* ok = new BButton(BRect(190, 66, 270, 89), "ok", "Default", NULL);
		panel->AddChild(ok);
		// The default button is recorded by the window, so the button is added to the panel before
		// this call.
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
		// The same divider in both text controls makes their fields start at the same x, whatever
		// the lengths of their labels.
		name->SetDivider(80);
		panel->AddChild(name);
		BTextControl* author =
			new BTextControl(BRect(10, 162, 270, 182), "author", "Author:", "Somebody", NULL);
		author->SetDivider(80);
		panel->AddChild(author);

		// The second rectangle is the text area in the view's own coordinates: 2 to 238 in a view
		// 240 wide leaves 2 pixels on each side.
		BTextView* text = new BTextView(BRect(12, 192, 252, 262), "text", BRect(2, 2, 238, 68),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		text->SetText("A text view wraps its words at the width of its text rectangle "
					  "and scrolls when the text grows taller than the view.\nmake: Nothing to be "
					  "done for 'all'.");
		// The scroll view takes the text view as its child and fits its frame around it, so only
		// the scroll view is added to the panel. The list below works the same way.
		panel->AddChild(
			new BScrollView("text_scroll", text, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

		BListView* list = new BListView(BRect(290, 30, 445, 160), "list");
		const char* rows[] = {"Application.cpp", "Window.cpp", "View.cpp", "File", "...New",
			"...Open", "Edit", "...Cut", "...Copy", "...Paste", "Help"};
		for (const char* row : rows) {
			// Leading dots mark a row one level deep and are cut off: "...New" becomes "New" at
			// level 1, while "File" stays at level 0.
			uint32 level = strncmp(row, "...", 3) == 0 ? 1 : 0;
			list->AddItem(new BStringItem(level > 0 ? row + 3 : row, level));
		}
		// Rows count from 0, so this selects "Window.cpp".
		list->Select(1);
		panel->AddChild(
			new BScrollView("list_scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

		// Picture buttons by the recipe: a recording view, a picture for each face.
		BView* recorder = new BView(BRect(0, 0, 23, 23), "tmpBPictureView",
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		// Recording works only in a view that is attached to a window, so the recorder joins it
		// for the two pictures and is removed again afterwards.
		AddChild(recorder);
		BPicture* off = record_face(recorder, false);
		BPicture* down = record_face(recorder, true);
		panel->AddChild(
			new BPictureButton(BRect(290, 176, 313, 199), "New", off, down, new BMessage('Tbnp')));
		// Shares the two pictures with the button before it. A two-state button keeps its value
		// after the click, so setting it on shows the pressed face.
		BPictureButton* pressed = new BPictureButton(BRect(317, 176, 340, 199), "Pressed", off,
			down, new BMessage('Tbtg'), B_TWO_STATE_BUTTON);
		pressed->SetValue(B_CONTROL_ON);
		panel->AddChild(pressed);
		// The buttons keep their own copies of the pictures, so these can go once both buttons
		// exist.
		delete off;
		delete down;
		// Removing a view hands it back to the caller, which then has to delete it.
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
		// Asked for only after the last item is in, because the size depends on the items.
		BRect menuFrame = shown->_PreferredBounds();
		shown->MoveTo(290, 210);
		shown->ResizeTo(menuFrame.Width(), menuFrame.Height());
		panel->AddChild(shown);
		// Counts from 0, so "Copy" is shown as if the mouse were over it.
		shown->_SetHighlight(1);

		text->MakeFocus(false);
		name->MakeFocus(true);
	}
};

// A slider that shows its value at its top right.
class PercentSlider : public BSlider {
public:
	using BSlider::BSlider;

	// The slider receives a pointer into fText, so the string must be a member to outlive the
	// call, and mutable because the method is const. The next call overwrites it; a value of 60
	// gives "60%".
	const char* UpdateText() const override
	{
		fText.SetToFormat("%d%%", (int)Value());
		return fText.String();
	}

private:
	mutable BString fText;
};

// The divider that lines a field up with another whose label is this one.
float
field_divider(BView* view, const char* label)
{
	// Rounds the width up to whole pixels and adds a gap of 5: a label 57.3 wide gives 58 + 5 =
	// 63. It measures in the font of the view passed in.
	return ceilf(view->StringWidth(label)) + 5;
}

// The rest of the controls: boxes, radio buttons, sliders, a status bar, a colour control,
// menu fields, an outline list and tabs.
class MoreWindow : public BWindow {
public:
	// Lacks B_QUIT_ON_WINDOW_CLOSE, unlike the first window, so closing this one leaves the
	// program running.
	MoreWindow() :
		BWindow(BRect(540, 40, 1003, 419), "More of the kit's controls", B_TITLED_WINDOW,
			B_NOT_RESIZABLE)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);

		BBox* choice = new BBox(BRect(10, 8, 150, 92), "choice");
		choice->SetLabel("Radio buttons");
		const char* sizes[] = {"Small", "Medium", "Large"};
		for (int i = 0; i < 3; i++) {
			BRadioButton* radio = new BRadioButton(
				BRect(10, 20 + 20 * i, 130, 32 + 20 * i), sizes[i], sizes[i], NULL);
			// Added to the box before its value is set, because a radio button that turns on turns
			// off the others under the same parent.
			choice->AddChild(radio);
			if (i == 1)
				radio->SetValue(B_CONTROL_ON);
		}
		panel->AddChild(choice);

		BBox* sliders = new BBox(BRect(160, 8, 453, 160), "sliders", B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_PLAIN_BORDER);
		BCheckBox* label = new BCheckBox(BRect(0, 0, 110, 12), "label", "Box label view", NULL);
		label->SetValue(B_CONTROL_ON);
		// The box takes over the check box and places it in its border, so it isn't added with
		// AddChild.
		sliders->SetLabel(label);
		PercentSlider* volume =
			new PercentSlider(BRect(10, 20, 230, 70), "volume", "Volume", NULL, 0, 100);
		volume->SetHashMarks(B_HASH_MARKS_BOTTOM);
		// Marks include both ends, so 11 of them over 0 to 100 fall on every tenth value, and 60
		// sits exactly on one.
		volume->SetHashMarkCount(11);
		volume->SetLimitLabels("Quiet", "Loud");
		volume->SetValue(60);
		rgb_color fill = {80, 130, 220, 255};
		volume->UseFillColor(true, &fill);
		sliders->AddChild(volume);
		BSlider* triangle = new BSlider(
			BRect(10, 80, 230, 140), "speed", "Triangle thumb", NULL, 0, 10, B_TRIANGLE_THUMB);
		triangle->SetHashMarks(B_HASH_MARKS_BOTH);
		// Six marks over 0 to 10 stand 2 apart, so the value 3 puts the thumb between two of them.
		triangle->SetHashMarkCount(6);
		triangle->SetValue(3);
		sliders->AddChild(triangle);
		BSlider* level =
			new BSlider(BRect(238, 14, 285, 146), "level", "Level", NULL, 0, 10, B_VERTICAL);
		level->SetLimitLabels("Low", "High");
		level->SetValue(7);
		sliders->AddChild(level);
		panel->AddChild(sliders);

		BStatusBar* status = new BStatusBar(BRect(10, 104, 150, 140), "status", "Copying:");
		// Update adds to the current value: from 0 it reaches 40 of the default maximum of 100.
		// The strings are the text and the trailing text.
		status->Update(40, "notes.txt", "2 of 5");
		panel->AddChild(status);

		// Takes a corner and a cell size instead of a frame, and works out its own size: 32
		// columns of 7 pixels make the colour area 224 wide.
		BColorControl* color = new BColorControl(BPoint(10, 170), B_CELLS_32x8, 7, "color", NULL);
		color->SetValue(rgb_color{216, 120, 40, 255});
		panel->AddChild(color);

		BPopUpMenu* menu = new BPopUpMenu("Size");
		for (const char* entry : sizes)
			menu->AddItem(new BMenuItem(entry, NULL));
		// The menu field shows the marked item, so it reads "Medium" at the start.
		menu->ItemAt(1)->SetMarked(true);
		panel->AddChild(new BMenuField(BRect(330, 172, 453, 192), "size", "Menu field:", menu));
		BMenuField* off = new BMenuField(
			BRect(330, 200, 453, 220), "off", "Disabled:", new BPopUpMenu("Unavailable"));
		// Measures the other field's longer label, so that this field starts at the same x even
		// though "Disabled:" is shorter.
		off->SetDivider(field_divider(off, "Menu field:"));
		off->SetEnabled(false);
		panel->AddChild(off);

		BOutlineListView* outline = new BOutlineListView(BRect(12, 242, 174, 367), "outline");
		BStringItem* kits = new BStringItem("Kits");
		outline->AddItem(kits);
		BStringItem* interface = new BStringItem("Interface");
		// AddUnder sets the level from the item above, which must already be in the list: "Kits"
		// is level 0, "Interface" 1 and the class names 2.
		outline->AddUnder(interface, kits);
		const char* classes[] = {"BBox", "BSlider", "BTabView"};
		for (const char* entry : classes)
			outline->AddUnder(new BStringItem(entry), interface);
		// The last argument starts the item collapsed, so "BFile" beneath it is hidden until it is
		// opened.
		BStringItem* storage = new BStringItem("Storage", 0, false);
		outline->AddUnder(storage, kits);
		outline->AddUnder(new BStringItem("BFile"), storage);
		outline->AddItem(new BStringItem("Outline list"));
		// The index counts the rows on show; items inside a collapsed one don't count.
		outline->Select(3);
		panel->AddChild(new BScrollView(
			"outline_scroll", outline, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

		BTabView* tabs = new BTabView(
			BRect(200, 240, 453, 369), "tabs", B_WIDTH_FROM_LABEL, B_FOLLOW_LEFT | B_FOLLOW_TOP);
		// The view's name becomes the label of its tab.
		BView* general =
			new BView(BRect(0, 0, 240, 90), "General", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		general->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		BTextControl* name =
			new BTextControl(BRect(10, 10, 230, 30), "tab_name", "Name:", "A view in a tab", NULL);
		name->SetDivider(40);
		general->AddChild(name);
		general->AddChild(
			new BCheckBox(BRect(10, 40, 200, 52), "tab_check", "Shown with its tab", NULL));
		tabs->AddTab(general);
		tabs->AddTab(new BView(BRect(0, 0, 10, 10), "Appearance", B_FOLLOW_NONE, B_WILL_DRAW));
		// Created by hand so there is a pointer to disable it with; the other tabs are made by
		// AddTab itself.
		BTab* disabled = new BTab();
		tabs->AddTab(
			new BView(BRect(0, 0, 10, 10), "Disabled", B_FOLLOW_NONE, B_WILL_DRAW), disabled);
		disabled->SetEnabled(false);
		panel->AddChild(tabs);
	}
};

} // namespace

int
main(int argc, char** argv)
{
	BApplication app("application/x-vnd.vkit-gallery-example");
	BWindow* window = new GalleryWindow();
	window->Show();
	(new MoreWindow())->Show();
	BAlert* alert = new BAlert("Alert",
		"An alert wraps its text beside the icon of its "
		"type; the last button is the default.",
		"Cancel", "Don't save", "Save", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->MoveTo(540, 440);
	// Go with an invoker returns at once, so the program can reach its message loop while the
	// alert is open; the button pressed is reported to the first window in an 'Alrt' message. Go
	// without one would block here.
	alert->Go(new BInvoker(new BMessage('Alrt'), window));

	// True takes the headless screenshot before the quit request, while both windows and the alert
	// are still up.
	return run_example(app, argc, argv, true);
}
