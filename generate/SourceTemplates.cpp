/*
 * The texts of a new project's headers and sources, one table per file, in
 * the order written. Letters of the value lists: N the project name as
 * typed, U the name with a to z upper-cased, A the author as typed, T the
 * title of a shared header.
 */
#include "SourceTemplates.h"

#include "Settings.h"


// The separator comment lines; the runs are 90, 98, 97, 97, 88 and 93
// hyphens long.
#define SEPARATOR_I                                 \
	"// Includes "                                  \
	"---------------------------------------------" \
	"--------------------------------------------- //\n"
// Marks off the sections of the view, application and window sources, with a blank line after it.
// In the window source the ones after LoadSettings and SaveSettings carry kWithSettings, so that
// without the option a single separator is left between QuitRequested and MessageReceived. The
// adjacent literals join into one string, which has no %s and so needs no value letters.
#define SEPARATOR_A                                     \
	"// "                                               \
	"-------------------------------------------------" \
	"------------------------------------------------- //\n\n"
// One hyphen shorter than SEPARATOR_A: 48 + 49 against 49 + 49. The view and application sources
// use both, so merging the two would change the generated text.
#define SEPARATOR_B                                    \
	"// "                                              \
	"------------------------------------------------" \
	"------------------------------------------------- //\n\n"
// The run of SEPARATOR_B with a single newline. It is the last fragment of NView.cpp, which
// therefore ends without a blank line.
#define SEPARATOR_E                                    \
	"// "                                              \
	"------------------------------------------------" \
	"------------------------------------------------- //\n"
// Heads the part of N.cpp that defines APP_SIGNATURE, the pointer N.h declares extern.
#define SEPARATOR_C                                \
	"// Constants "                                \
	"--------------------------------------------" \
	"-------------------------------------------- //\n\n"
// Closes N.cpp after main. Unlike SEPARATOR_E it ends in two newlines, so that file does end with
// a blank line.
#define SEPARATOR_Z                                  \
	"// end "                                        \
	"----------------------------------------------" \
	"----------------------------------------------- //\n\n"


// The comment block of the three headers written through the shared writer.
static const Fragment kSharedHeaderComment[] = {
	{"/*\n\n", NULL, kAlways},
	{"%s %s\n\n", "NT", kAlways},
	{"Author: %s\n\n", "A", kAlways},
	{"2004 ", NULL, kAlways},
	{projcreation, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"*/\n\n", NULL, kAlways},
};


// N.h
static const Fragment kApplicationHeaderBody[] = {
	{"#ifndef __%s_H__\n", "U", kAlways},
	{"#define __%s_H__\n\n", "U", kAlways},
	{"extern const char *APP_SIGNATURE;\n\n", NULL, kAlways},
	{"class %s : public BApplication\n{\n\tpublic:\n\t\t%s();\n", "NN", kAlways},
	{"\t\tvirtual void MessageReceived(BMessage *message);\n", NULL, kAlways},
	{"\tprivate:\n\n};\n\n", NULL, kAlways},
	{"#endif\n", NULL, kAlways},
};


// NConstants.h
static const Fragment kConstantsHeaderBody[] = {
	{"#ifndef __%sCONSTANTS_H__\n", "U", kAlways},
	{"#define __%sCONSTANTS_H__\n\n", "U", kAlways},
	{"// Pointers to BWindows\n", NULL, kAlways},
	{"extern %sWindow* ptr%sWindow;\n\n", "NN", kAlways},
	{"// Product Name and Properties\n", NULL, kAlways},
	{"const char projtitle[]=\"%s\";\nconst char projversion[]=\"v0.1\";\n"
	 "const char projauthor[]=\"%s\";\n\n",
		"NA", kAlways},
	{"#endif\n", NULL, kAlways},
};


// NWindows.h
static const Fragment kWindowsHeaderBody[] = {
	{"#ifndef __%sWINDOWS_H__\n", "U", kAlways},
	{"#define __%sWINDOWS_H__\n\n", "U", kAlways},
	{"#include \"%s.h\"\n", "N", kAlways},
	{"#include \"%sViews.h\"\n\n", "N", kAlways},
	{"class %sView;\n\n", "N", kAlways},
	{"class %sWindow : public BWindow\n", "N", kAlways},
	{"{\n\tpublic:\n\t\t%sWindow(BRect frame);\n", "N", kAlways},
	{"\t\t~%sWindow();\n", "N", kAlways},
	{"\t\tvirtual bool QuitRequested();\n", NULL, kAlways},
	{"\t\tvirtual void MessageReceived(BMessage *message);\n", NULL, kAlways},
	{"\tprivate:\n", NULL, kAlways},
	{"\t\tvoid InitWindow(void);\n\n", NULL, kAlways},
	{"\t\tvoid LoadSettings(BMessage *msg);\n", NULL, kWithSettings},
	{"\t\tvoid SaveSettings(void);\n", NULL, kWithSettings},
	{"\t\t%sView*\t\tptr%sView;\n", "NN", kAlways},
	{"};\n\n", NULL, kAlways},
	{"#endif\n", NULL, kAlways},
};


// NViews.h, written whole with its own comment block.
static const Fragment kViewsHeader[] = {
	{"/*\n\n", NULL, kAlways},
	{"%s Views Header\n\n", "N", kAlways},
	{"Author: %s\n\n", "A", kAlways},
	{"2003 ", NULL, kAlways},
	{projcreation, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"*/\n\n", NULL, kAlways},
	{"#ifndef __%sVIEWS_H__\n", "N", kAlways},
	{"#define __%sVIEWS_H__\n\n", "N", kAlways},
	{"#include \"%s.h\"\n", "N", kAlways},
	{"#include \"%sWindows.h\"\n\n", "N", kAlways},
	{"class %sView : public BView\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tpublic:\n", NULL, kAlways},
	{"\t\t%sView(BRect frame);\n", "N", kAlways},
	{"\t\tvirtual void Draw(BRect updateRect);\n", NULL, kAlways},
	{"};\n\n", NULL, kAlways},
	{"#endif\n", NULL, kAlways},
};


// NView.cpp
static const Fragment kViewSource[] = {
	{"/*\n\n", NULL, kAlways},
	{"%s View\n\n", "N", kAlways},
	{"Author: %s\n\n", "A", kAlways},
	{"2003 ", NULL, kAlways},
	{projcreation, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"*/\n\n", NULL, kAlways},
	{SEPARATOR_I, NULL, kAlways},
	{"#include <Alert.h>\n", NULL, kAlways},
	{"#include <Application.h>\n", NULL, kAlways},
	{"#include <Screen.h>\n", NULL, kAlways},
	{"#include <stdio.h>\n", NULL, kAlways},
	{"#include <Window.h>\n", NULL, kAlways},
	{"#include <View.h>\n\n", NULL, kAlways},
	{"#include \"%sWindows.h\"\n", "N", kAlways},
	{"#include \"%sViews.h\"\n", "N", kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sView - Constructor\n", "N", kAlways},
	{"%sView::%sView (BRect frame) : BView (frame, \"%sView\", B_FOLLOW_ALL_SIDES, "
	 "B_WILL_DRAW )\n",
		"NNN", kAlways},
	{"{\n", NULL, kAlways},
	{"\tSetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_B, NULL, kAlways},
	{"void %sView::Draw(BRect /*updateRect*/)\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tBRect r;\n", NULL, kAlways},
	{"\tr = Bounds();\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_E, NULL, kAlways},
};


// N.cpp
static const Fragment kApplicationSource[] = {
	{"/*\n\n", NULL, kAlways},
	{"%s\n\n", "N", kAlways},
	{"Author: %s\n\n", "A", kAlways},
	{"2003 ", NULL, kAlways},
	{projcreation, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"*/\n\n", NULL, kAlways},
	{SEPARATOR_I, NULL, kAlways},
	{"#include <Alert.h>\n", NULL, kAlways},
	{"#include <Application.h>\n", NULL, kAlways},
	{"#include <Button.h>\n", NULL, kAlways},
	{"#include <Entry.h>\n", NULL, kAlways},
	{"#include <File.h>\n", NULL, kAlways},
	{"#include <FilePanel.h>\n", NULL, kAlways},
	{"#include <ListView.h>\n", NULL, kAlways},
	{"#include <Path.h>\n", NULL, kAlways},
	{"#include <Screen.h>\n", NULL, kAlways},
	{"#include <ScrollView.h>\n", NULL, kAlways},
	{"#include <stdio.h>\n", NULL, kAlways},
	{"#include <string.h>\n", NULL, kAlways},
	{"#include <TextControl.h>\n", NULL, kAlways},
	{"#include <Window.h>\n", NULL, kAlways},
	{"#include <View.h>\n\n", NULL, kAlways},
	{"#include \"%s.h\"\n", "N", kAlways},
	{"#include \"%sWindows.h\"\n", "N", kAlways},
	{"#include \"%sViews.h\"\n", "N", kAlways},
	{"#include \"%sConstants.h\"\n", "N", kAlways},
	{SEPARATOR_C, NULL, kAlways},
	{"const char *APP_SIGNATURE = \"application/x-vnd.%s.%s\";  "
	 "// Application Signature and Title\n\n",
		"AN", kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"%sWindow\t\t*ptr%sWindow;\n\n", "NN", kAlways},
	{"// %s - Constructor\n", "N", kAlways},
	{"%s::%s() : BApplication (APP_SIGNATURE)\n", "NN", kAlways},
	{"{\n", NULL, kAlways},
	{"\t// Default Window Size - Position doesn't matter as we centre the form to the "
	 "current screen size\n",
		NULL, kAlways},
	{"\tBRect\tscreenFrame = (BScreen(B_MAIN_SCREEN_ID).Frame());\n\n", NULL, kAlways},
	{"\tfloat FormTopDefault = 0;\n", NULL, kAlways},
	{"\tfloat FormLeftDefault = 0;\n", NULL, kAlways},
	{"\tfloat FormWidthDefault = screenFrame.Width() - 500;\n", NULL, kAlways},
	{"\tfloat FormHeightDefault = screenFrame.Height() - 500;\n", NULL, kAlways},
	{"\tBRect %sWindowRect(FormTopDefault,FormLeftDefault,FormLeftDefault+FormWidthDefault,"
	 "FormTopDefault+FormHeightDefault);\n\n",
		"N", kAlways},
	{"\tptr%sWindow = new %sWindow(%sWindowRect);\n", "NNN", kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_B, NULL, kAlways},
	{"// %s::MessageReceived -- handles incoming messages\n", "N", kAlways},
	{"void %s::MessageReceived (BMessage *message)\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tswitch(message->what)\n", NULL, kAlways},
	{"\t{\n", NULL, kAlways},
	{"\t\tdefault:\n", NULL, kAlways},
	{"\t\t\tBApplication::MessageReceived(message); // pass it along ... \n", NULL, kAlways},
	{"\t\t\tbreak;\n", NULL, kAlways},
	{"\t}\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_B, NULL, kAlways},
	{"// %s Main\n", "N", kAlways},
	{"int main(void)\n", NULL, kAlways},
	{"{\n", NULL, kAlways},
	{"\t%s theApp;\n", "N", kAlways},
	{"\ttheApp.Run();\n", NULL, kAlways},
	{"\treturn 0;\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_Z, NULL, kAlways},
};


// NWindow.cpp. The pause after the bounds line of InitWindow is where the
// dialog opens the Menu Creator.
static const Fragment kWindowSource[] = {
	{"/*\n\n", NULL, kAlways},
	{"%sWindow\n\n", "N", kAlways},
	{"Author: %s\n\n", "A", kAlways},
	{"2003 ", NULL, kAlways},
	{projcreation, NULL, kAlways},
	{")\n\n", NULL, kAlways},
	{"*/\n\n", NULL, kAlways},
	{SEPARATOR_I, NULL, kAlways},
	{"#include <Alert.h>\n", NULL, kAlways},
	{"#include <Application.h>\n", NULL, kAlways},
	{"#include <Button.h>\n", NULL, kAlways},
	{"#include <File.h>\n", NULL, kWithSettings},
	{"#include <FindDirectory.h>\n", NULL, kWithSettings},
	{"#include <MenuBar.h>\n", NULL, kWithMenuBar},
	{"#include <Menu.h>\n", NULL, kWithMenuBar},
	{"#include <MenuItem.h>\n", NULL, kWithMenuBar},
	{"#include <Path.h>\n", NULL, kAlways},
	{"#include <Screen.h>\n", NULL, kAlways},
	{"#include <ScrollView.h>\n", NULL, kAlways},
	{"#include <stdio.h>\n", NULL, kAlways},
	{"#include <string.h>\n", NULL, kAlways},
	{"#include <TextControl.h>\n", NULL, kAlways},
	{"#include <Window.h>\n", NULL, kAlways},
	{"#include <View.h>\n\n", NULL, kAlways},
	{"#include \"%s.h\"\n", "N", kAlways},
	{"#include \"%sWindows.h\"\n", "N", kAlways},
	{"#include \"%sViews.h\"\n", "N", kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// CenterWindowOnScreen -- Centers the BWindow to the Current Screen\n", NULL, kAlways},
	{"static void CenterWindowOnScreen(BWindow* w)\n", NULL, kAlways},
	{"{\n", NULL, kAlways},
	{"\tBRect\tscreenFrame = (BScreen(B_MAIN_SCREEN_ID).Frame());", NULL, kAlways},
	{"\n", NULL, kAlways},
	{"\tBPoint\tpt;\n", NULL, kAlways},
	{"\tpt.x = screenFrame.Width()/2 - w->Bounds().Width()/2;\n", NULL, kAlways},
	{"\tpt.y = screenFrame.Height()/2 - w->Bounds().Height()/2;\n\n", NULL, kAlways},
	{"\tif (screenFrame.Contains(pt))\n", NULL, kAlways},
	{"\t\tw->MoveTo(pt);\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sWindow - Constructor\n", "N", kAlways},
	{"%sWindow::%sWindow(BRect frame) : BWindow (frame, \"%s v0.1\", B_TITLED_WINDOW, "
	 "B_NORMAL_WINDOW_FEEL , 0)\n",
		"NNN", kAlways},
	{"{\n", NULL, kAlways},
	{"\tInitWindow();\n", NULL, kAlways},
	{"\tCenterWindowOnScreen(this);\n", NULL, kAlways},
	{"\n", NULL, kWithSettings},
	{"\t// Load User Settings \n", NULL, kWithSettings},
	{"\tBPath path;\n", NULL, kWithSettings},
	{"\tfind_directory(B_USER_SETTINGS_DIRECTORY,&path);\n", NULL, kWithSettings},
	{"\tpath.Append(\"%s_Settings\",true);\n", "N", kWithSettings},
	{"\tBFile file(path.Path(),B_READ_ONLY);\n", NULL, kWithSettings},
	{"\tBMessage msg;\n", NULL, kWithSettings},
	{"\tmsg.Unflatten(&file);\n", NULL, kWithSettings},
	{"\tLoadSettings (&msg);\n", NULL, kWithSettings},
	{"\n", NULL, kWithSettings},
	{"\tShow();\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sWindow - Destructor\n", "N", kAlways},
	{"%sWindow::~%sWindow()\n", "NN", kAlways},
	{"{\n", NULL, kAlways},
	{"\texit(0);\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sWindow::InitWindow -- Initialization Commands here\n", "N", kAlways},
	{"void %sWindow::InitWindow(void)\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tBRect r;\n", NULL, kAlways},
	{"\tr = Bounds(); // the whole view\n", NULL, kAlways},
	{NULL, NULL, kPause},
	{"\n", NULL, kWithMenuBar},
	{"\t// MenuBar - Created by VILO Menu Creator\n", NULL, kWithMenuBar},
	{"\tBMenu *menu;\n", NULL, kWithMenuBar},
	{"\tBMenuBar *menubar;\n", NULL, kWithMenuBar},
	{"\tBRect rMenuBar;\n\n", NULL, kWithMenuBar},
	{"\trMenuBar = Bounds();\n", NULL, kWithMenuBar},
	{"\trMenuBar.top = 20;\n\n", NULL, kWithMenuBar},
	{"\t// Add the menu bar\n", NULL, kWithMenuBar},
	{"\trMenuBar.top = 0;\n", NULL, kWithMenuBar},
	{"\trMenuBar.bottom = 19;\n", NULL, kWithMenuBar},
	{"\tmenubar = new BMenuBar(rMenuBar, \"menu_bar\");\n", NULL, kWithMenuBar},
	{"\tAddChild(menubar);\n", NULL, kWithMenuBar},
	{"\n", NULL, kWithMenuBar},
	{"\t// ### INSERT MENU HERE FROM MENU CREATOR ### \n", NULL, kWithMenuBar},
	{"\n", NULL, kWithMenuBar},
	{"\t// EndMenuBar (please do not remove this line)\n\n", NULL, kWithMenuBar},
	{"\t// Create the Views\n", NULL, kAlways},
	{"\tAddChild(ptr%sView = new %sView(r));\n", "NN", kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sWindow::QuitRequested -- Post a message to the app to quit\n", "N", kAlways},
	{"bool %sWindow::QuitRequested()\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tSaveSettings();\n", NULL, kWithSettings},
	{"\tbe_app->PostMessage(B_QUIT_REQUESTED);\n", NULL, kAlways},
	{"\treturn true;\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
	{"// %sWindow::LoadSettings -- Loads your current settings\n", "N", kWithSettings},
	{"void %sWindow::LoadSettings(BMessage *msg)\n", "N", kWithSettings},
	{"{\n", NULL, kWithSettings},
	{"\tBRect frame;\n\n", NULL, kWithSettings},
	{"\tif (B_OK == msg->FindRect(\"windowframe\",&frame)) {\n", NULL, kWithSettings},
	{"\t\tMoveTo(frame.left,frame.top);\n", NULL, kWithSettings},
	{"\t\tResizeTo(frame.right-frame.left,frame.bottom-frame.top);\n", NULL, kWithSettings},
	{"\t}\n", NULL, kWithSettings},
	{"}\n", NULL, kWithSettings},
	{SEPARATOR_A, NULL, kWithSettings},
	{"// %sWindow::SaveSettings -- Saves the Users settings\n", "N", kWithSettings},
	{"void %sWindow::SaveSettings(void)\n", "N", kWithSettings},
	{"{\n", NULL, kWithSettings},
	{"\tBMessage msg;\n", NULL, kWithSettings},
	{"\tmsg.AddRect(\"windowframe\",Frame());\n\n", NULL, kWithSettings},
	{"\tBPath path;\n", NULL, kWithSettings},
	{"\tstatus_t result = find_directory(B_USER_SETTINGS_DIRECTORY,&path);\n", NULL,
		kWithSettings},
	{"\tif (result == B_OK) {\n", NULL, kWithSettings},
	{"\t\tpath.Append(\"%s_Settings\",true);\n", "N", kWithSettings},
	{"\t\tBFile file(path.Path(),B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);\n", NULL,
		kWithSettings},
	{"\t\tmsg.Flatten(&file);\n", NULL, kWithSettings},
	{"\t}\n", NULL, kWithSettings},
	{"}\n", NULL, kWithSettings},
	{SEPARATOR_A, NULL, kWithSettings},
	{"// %sWindow::MessageReceived -- receives messages\n", "N", kAlways},
	{"void %sWindow::MessageReceived (BMessage *message)\n", "N", kAlways},
	{"{\n", NULL, kAlways},
	{"\tswitch(message->what)\n", NULL, kAlways},
	{"\t{\n", NULL, kAlways},
	{"\t\tdefault:\n", NULL, kAlways},
	{"\t\t\tBWindow::MessageReceived(message);\n", NULL, kAlways},
	{"\t\t\tbreak;\n", NULL, kAlways},
	{"\t}\n", NULL, kAlways},
	{"}\n", NULL, kAlways},
	{SEPARATOR_A, NULL, kAlways},
};


// Sets the two letters the tables have in common. A caller whose table also names U or T adds it
// to the returned object before expanding, so a new letter in a table needs a matching Set in the
// function that expands it.
static TemplateValues
_Values(const char* name, const char* author)
{
	TemplateValues values;
	values.Set('N', name).Set('A', author);
	return values;
}


// Makes the name part of the include guards: "myApp2" becomes "MYAPP2". Digits, blanks and
// punctuation pass through unchanged, so the result is no more an identifier than the name was.
BString
UpperCaseName(const char* name)
{
	// Only a to z change: bytes of other letters and of UTF-8 stay as typed.
	BString upper(name);
	// The present length is room enough, since each letter is replaced by exactly one byte and the
	// text never grows.
	char* buffer = upper.LockBuffer(upper.Length());
	// The null test comes first in the condition, so a buffer that could not be had skips the loop
	// instead of being read.
	for (int32 i = 0; buffer != NULL && buffer[i] != '\0'; i++) {
		// A plain range test rather than toupper, whose answer depends on the locale and which
		// could alter single bytes of a UTF-8 letter. For 'm' the sum is 109 - 97 + 65 = 77, which
		// is 'M'.
		if (buffer[i] >= 'a' && buffer[i] <= 'z')
			buffer[i] = buffer[i] - 'a' + 'A';
	}
	// Ends the direct access begun by LockBuffer and has to come before the string is used again.
	// The length handed back is the one it had, as no byte was added or removed.
	upper.UnlockBuffer(upper.Length());
	return upper;
}


// Puts the comment block in front of a body that one of the body functions has already expanded.
// The application, constants and windows headers come through here; the title tells them apart, so
// Demo with "Constants" starts with "Demo Constants".
BString
SharedHeaderText(const char* name, const char* title, const char* author, const BString& body)
{
	TemplateValues values = _Values(name, author);
	values.Set('T', title);
	BString text = ExpandTemplate(kSharedHeaderComment, values);
	// The body is appended after the expansion, not passed as a value or a fragment. It already
	// contains the user's name and author, and a percent sign in those must not be read as a mark
	// to fill.
	text << body;
	return text;
}


// Gives the header without its comment block, which SharedHeaderText adds. The generated class
// derives from BApplication, yet the header includes nothing itself, so the generated sources
// include Application.h before it. They must keep that order, or the base class is unknown when
// the class is declared.
BString
ApplicationHeaderBody(const char* name)
{
	// Kept in a named variable because Set is given a pointer into it, which has to be valid until
	// ExpandTemplate returns. The constants and windows headers do the same.
	BString upper = UpperCaseName(name);
	// The author is left empty, as this table's value lists use only U and N.
	TemplateValues values = _Values(name, "");
	values.Set('U', upper.String());
	return ExpandTemplate(kApplicationHeaderBody, values);
}


// The generated header declares ptrNWindow extern with the type NWindow but doesn't declare that
// class. N.cpp therefore includes NWindows.h before NConstants.h, and it is also the file that
// defines the pointer. Both fragments have to change together if the pointer is renamed.
BString
ConstantsHeaderBody(const char* name, const char* author)
{
	BString upper = UpperCaseName(name);
	TemplateValues values = _Values(name, author);
	values.Set('U', upper.String());
	return ExpandTemplate(kConstantsHeaderBody, values);
}


// NWindows.h and NViews.h include each other, and the guards end the circle. When NViews.h is read
// first, its guard is already set as NWindows.h includes it again, so NView is still undeclared
// there. The line "class NView;" in this table is what lets the window class hold its ptrNView
// pointer in that case.
BString
WindowsHeaderBody(const char* name, const TemplateOptions& options)
{
	BString upper = UpperCaseName(name);
	TemplateValues values = _Values(name, "");
	values.Set('U', upper.String());
	// The options decide whether LoadSettings and SaveSettings are declared. WindowSourceText has
	// to get the same options: with settings on there and off here, the window source would define
	// members its class doesn't have.
	return ExpandTemplate(kWindowsHeaderBody, values, options);
}


// A whole file, comment block included, so it is written as it is and not through
// SharedHeaderText. Its guard takes the name as typed, which is why no U is set: Demo gives
// __DemoVIEWS_H__, while the windows header has __DEMOWINDOWS_H__.
BString
ViewsHeaderText(const char* name, const char* author)
{
	return ExpandTemplate(kViewsHeader, _Values(name, author));
}


// The generated view fills its window and follows all its sides. B_WILL_DRAW is in its flags
// because the system calls Draw only for views that ask for it, so the flag has to stay if drawing
// code is added to the Draw stub.
BString
ViewSourceText(const char* name, const char* author)
{
	return ExpandTemplate(kViewSource, _Values(name, author));
}


// In the generated program, main constructs the application object, whose constructor opens the
// window before Run starts the message loop. The window takes the main screen's size less 500 each
// way, so a frame 1023 wide and 767 high gives 523 by 267. The application never calls Show,
// because the window's constructor does.
BString
ApplicationSourceText(const char* name, const char* author)
{
	return ExpandTemplate(kApplicationSource, _Values(name, author));
}


// Gives NWindow.cpp in two parts, split at the kPause fragment; head followed by tail is the whole
// file. The head stops inside InitWindow, just after r is set, and the code that makes the view
// from r is in the tail. In the generated constructor the order matters too: the window is centred
// first, then LoadSettings may move it to the saved frame, and only then is it shown.
void
WindowSourceText(const char* name, const char* author, const TemplateOptions& options,
	BString& head, BString& tail)
{
	TemplateValues values = _Values(name, author);
	// Worked out from the array itself, so fragments can be added or removed without a count to
	// keep in step. This holds only while kWindowSource is a true array; for a pointer the
	// division would give a wrong number.
	const size_t count = sizeof(kWindowSource) / sizeof(kWindowSource[0]);
	// Starts at fragment 0, and the index it answers is where the second call goes on.
	size_t next = ExpandFragments(kWindowSource, count, 0, values, options, head);
	// Gets the same values and options as the first call, so both halves agree on the name and on
	// which optional parts are in. The answer is not looked at: the table has one pause, and a
	// second one would need a third part and a further call.
	ExpandFragments(kWindowSource, count, next, values, options, tail);
}
