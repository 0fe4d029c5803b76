/*
 * The current project: one per run, held in process-wide globals that every
 * window reads and a few commands change.
 *
 * Every window runs on its own thread, so the strings, the switches and the
 * window references share one lock. A reader always gets a copy taken under
 * that lock and can never see a half-written string. The storage behind the
 * globals is never destroyed, so a thread still reading while the process
 * ends does not touch freed memory.
 *
 * ProjectName: empty or exactly "Untitled" means there is no project.
 * ProjectPath: the application directory (never the project's own folder,
 * which is ProjectPath + "/projects/" + ProjectName).
 * ProjectAuthor: the author written into build files and the project file.
 */
#ifndef VILO_PROJECT_STATE_H
#define VILO_PROJECT_STATE_H

#include <Messenger.h>
#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

class BWindow;
class ProjectWindow;
class PropertiesWindow;
class ToolboxWindow;
class MenuCreator;
class InputBoxWindow;


// One of the current-project strings. The object is only a handle: the
// value lives in the shared store behind the lock.
class ProjectString {
public:
	constexpr explicit ProjectString(int32 slot) :
		fSlot(slot)
	{
	}
	ProjectString(const ProjectString&) = delete;
	ProjectString& operator=(const ProjectString&) = delete;

	BString Get() const;
	operator BString() const { return Get(); }
	void Set(const char* value);
	ProjectString& operator=(const char* value);
	ProjectString& operator=(const BString& value);

	// Stores value only when the string is empty, in one step; answers
	// whether it did (the "filled if empty" rule of the build commands).
	bool SetIfEmpty(const char* value);
	bool IsEmpty() const;
	bool operator==(const char* value) const;
	bool operator!=(const char* value) const { return !(*this == value); }

private:
	int32 fSlot;
};


// One of the 32-bit run-time switches.
class ProjectSwitch {
public:
	constexpr explicit ProjectSwitch(int32 slot) :
		fSlot(slot)
	{
	}
	ProjectSwitch(const ProjectSwitch&) = delete;
	ProjectSwitch& operator=(const ProjectSwitch&) = delete;

	int32 Get() const;
	operator int32() const { return Get(); }
	void Set(int32 value);
	ProjectSwitch& operator=(int32 value);

private:
	int32 fSlot;
};


// A reference to a long-lived window: null until its constructor stores it,
// never cleared. Reads and writes take the lock, so a window stored on one
// thread is seen whole on every other. Beside the pointer it keeps the
// window's messenger, taken when the window was stored: that one stays bound
// to the window and turns invalid once the window has ended, even when
// another window later takes its place in memory, where a messenger made
// from the pointer would reach the newcomer.
class WindowReferenceBase {
protected:
	constexpr explicit WindowReferenceBase(int32 slot) :
		fSlot(slot)
	{
	}
	void* _Get() const;
	BMessenger _Messenger() const;
	void _Set(void* window, const BMessenger& messenger);

	int32 fSlot;
};

template<class Window>
class WindowReference : private WindowReferenceBase {
public:
	constexpr explicit WindowReference(int32 slot) :
		WindowReferenceBase(slot)
	{
	}
	WindowReference(const WindowReference&) = delete;

	Window* Get() const { return static_cast<Window*>(_Get()); }
	operator Window*() const { return Get(); }
	Window* operator->() const { return Get(); }
	// The way to reach the window from another thread: lock it through this
	// (LockTarget) before a direct call, or send to it.
	BMessenger Messenger() const { return _Messenger(); }
	WindowReference& operator=(Window* window)
	{
		_Set(window, window != NULL ? BMessenger(window) : BMessenger());
		return *this;
	}
};


extern ProjectString ProjectName;
extern ProjectString ProjectPath;
extern ProjectString ProjectAuthor;

extern ProjectSwitch TipNumber;
extern ProjectSwitch PanelType;
extern ProjectSwitch ShowWinProj;
extern ProjectSwitch ShowWinProp;
extern ProjectSwitch ShowWinTool;

// The main window, known here only as a window: the layers below it post to
// it and never call into it.
extern WindowReference<BWindow> ptrFileWindow;
extern WindowReference<ProjectWindow> ptrProjectWindow;
extern WindowReference<PropertiesWindow> ptrPropertiesWindow;
extern WindowReference<ToolboxWindow> ptrToolboxWindow;
extern WindowReference<MenuCreator> ptrMenuCreator;
extern WindowReference<InputBoxWindow> ptrInputBoxWindow;


// The three project strings read together, under one hold of the lock.
struct CurrentProjectInfo {
	BString name;
	BString path;
	BString author;
};

CurrentProjectInfo CurrentProject();

// Sets the three strings in one step: a reader sees the old project or the
// new one, never a mix (the end of New Project uses it).
void SetCurrentProject(const char* name, const char* path, const char* author);

// The no-project test: empty or exactly "Untitled", case-sensitive.
bool IsNoProject(const char* name);
// The same test on the current ProjectName.
bool HasNoProject();

// The main window's title for a project: projtitle, a blank, projversion,
// " - [ ", the name and " ]". The caller sets it and prints
// "newtitle - %s\n" with it.
BString ProjectTitle(const char* name);


// Default window frames (left, top, right = left + width,
// bottom = top + height), fixed before the application object exists.
// They never change, so they need no lock.
extern const float FormLeftDefault;
extern const float FormTopDefault;
extern const float FormWidthDefault;
extern const float FormHeightDefault;
extern const float ProjectFormLeftDefault;
extern const float ProjectFormTopDefault;
extern const float ProjectFormWidthDefault;
extern const float ProjectFormHeightDefault;
extern const float ToolboxFormLeftDefault;
extern const float ToolboxFormTopDefault;
extern const float ToolboxFormWidthDefault;
extern const float ToolboxFormHeightDefault;
extern const float PropertiesFormLeftDefault;
extern const float PropertiesFormTopDefault;
extern const float PropertiesFormWidthDefault;
extern const float PropertiesFormHeightDefault;

extern const BRect windowRect;
extern const BRect projectwindowRect;
extern const BRect toolboxwindowRect;
extern const BRect propertieswindowRect;

#endif // VILO_PROJECT_STATE_H
