// A window in the style of the platform's later releases: no frame anywhere but the window's,
// every view placed by the layout builder from the sizes its font and the look give it, the
// window's size limits following its layout. A menu bar, a grid of labelled fields and a menu
// field, check boxes and radio buttons in a box, a labelled separator, a split view of a list
// and a text, a view of its own drawn with be_control_look, and buttons kept to the right.
//
//   layout_example [--seconds N]
//
// On the headless screen it quits once everything has drawn; VILO_SCREENSHOT then shows it.
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ControlLook.h>
#include <LayoutBuilder.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollView.h>
#include <SeparatorView.h>
#include <Slider.h>
#include <SplitView.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include "ExampleRun.h"

#include <stdlib.h>
#include <string.h>


namespace {

// A swatch of its own, framed and filled like a button face.
class Swatch : public BView {
public:
	Swatch() :
		BView("swatch", B_WILL_DRAW)
	{
		SetExplicitMinSize(BSize(47, 23));
		SetExplicitMaxSize(BSize(47, 23));
	}

	virtual void Draw(BRect updateRect)
	{
		BRect rect = Bounds();
		rgb_color base = ui_color(B_PANEL_BACKGROUND_COLOR);
		be_control_look->DrawButtonFrame(this, rect, updateRect, base, base);
		be_control_look->DrawButtonBackground(this, rect, updateRect, make_color(90, 140, 200));
		be_control_look->DrawLabel(this, "Icon", rect, updateRect, make_color(90, 140, 200), 0,
			BAlignment(B_ALIGN_CENTER, B_ALIGN_VERTICAL_CENTER));
	}
};

class LayoutWindow : public BWindow {
public:
	LayoutWindow() :
		BWindow(BRect(0, 0, 0, 0), "A window laid out", B_TITLED_WINDOW,
			B_AUTO_UPDATE_SIZE_LIMITS | B_QUIT_ON_WINDOW_CLOSE)
	{
		BMenuBar* bar = new BMenuBar("bar");
		// The builders' nesting shows in their indentation.
		// clang-format off
		BLayoutBuilder::Menu<>(bar)
			.AddMenu("File")
				.AddItem("New", 'new ', 'N')
				.AddItem("Open" B_UTF8_ELLIPSIS, 'open', 'O')
				.AddSeparator()
				.AddItem("Quit", B_QUIT_REQUESTED, 'Q')
			.End()
			.AddMenu("Edit")
				.AddItem("Copy", B_COPY, 'C')
				.AddItem("Paste", B_PASTE, 'V')
			.End();

		BPopUpMenu* kinds = new BPopUpMenu("kind");
		kinds->AddItem(new BMenuItem("Application", NULL));
		kinds->AddItem(new BMenuItem("Shared library", NULL));
		kinds->ItemAt(0)->SetMarked(true);

		BBox* options = new BBox("options");
		options->SetLabel("Options");
		BGroupView* inBox = new BGroupView(B_VERTICAL, B_USE_HALF_ITEM_SPACING);
		BLayoutBuilder::Group<>(inBox)
			.SetInsets(B_USE_SMALL_SPACING)
			.Add(new BCheckBox("settings", "Load and save settings", NULL))
			.Add(new BCheckBox("about", "An About box", NULL))
			.Add(new BRadioButton("tabs", "Tabs", NULL))
			.Add(new BRadioButton("spaces", "Spaces", NULL));
		options->AddChild(inBox);

		BListView* files = new BListView("files");
		const char* kFiles[] = {"App.cpp", "App.h", "MainWindow.cpp", "MainWindow.h",
			"Constants.h", "makefile"};
		for (const char* file : kFiles)
			files->AddItem(new BStringItem(file));
		files->Select(2);
		BTextView* notes = new BTextView("notes");
		notes->SetText("The list and this text share the split; drag the splitter between "
			"them to give one more room.");

		BStatusBar* progress = new BStatusBar("progress", "Building");
		progress->SetMaxValue(100);
		progress->Update(62);

		BLayoutBuilder::Group<>(this, B_VERTICAL, 0)
			.Add(bar)
			.AddGroup(B_VERTICAL)
				.SetInsets(B_USE_WINDOW_SPACING)
				.AddGroup(B_HORIZONTAL)
					.AddGrid()
						.AddTextControl(new BTextControl("name", "Name:", "Example", NULL), 0, 0)
						.AddTextControl(
							new BTextControl("author", "Author name:", "Someone", NULL), 0, 1)
						.AddMenuField(new BMenuField("kind", "Kind:", kinds), 0, 2)
					.End()
					.Add(options)
				.End()
				.Add(new BSlider("level", "Warnings", NULL, 0, 4, B_HORIZONTAL))
				.Add(new BSeparatorView("files_separator", "Files"))
				.AddSplit(B_HORIZONTAL, 0, 1.0f)
					.Add(new BScrollView("files_scroll", files, 0, false, true), 1)
					.Add(new BScrollView("notes_scroll", notes, 0, false, true), 2)
				.End()
				.Add(progress)
				.AddGroup(B_HORIZONTAL)
					.Add(new Swatch())
					.AddGlue()
					.Add(new BButton("cancel", "Cancel", new BMessage(B_QUIT_REQUESTED)))
					.Add(new BButton("create", "Create", NULL))
				.End()
			.End();
		// clang-format on
		SetDefaultButton(dynamic_cast<BButton*>(FindView("create")));
		ResizeToPreferred();
		ResizeBy(60, 80);
		CenterOnScreen();
	}
};

} // namespace

int
main(int argc, char** argv)
{
	BApplication app("application/x-vnd.vkit-layout-example");
	(new LayoutWindow())->Show();

	return run_example(app, argc, argv, true);
}
