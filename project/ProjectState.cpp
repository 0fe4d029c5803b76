// The current-project globals, kept behind one lock.
#include "ProjectState.h"

#include <mutex>

#include "Settings.h"


namespace {

// Backs the global handles with one store: a handle holds only a slot number, and its methods lock
// the store, then read or write that slot. Values are copied out under the lock, so callers work
// on their own copy. Each call is atomic by itself, but two calls in a row are not, which is why
// the functions that read or set all three strings take the lock once. The mutex is not recursive,
// so code that holds it must index the store directly and not go through a handle.
enum {
	kNameSlot,
	kPathSlot,
	kAuthorSlot,
	kStringCount
};

enum {
	kTipNumberSlot,
	kPanelTypeSlot,
	kShowWinProjSlot,
	kShowWinPropSlot,
	kShowWinToolSlot,
	kSwitchCount
};

enum {
	kFileWindowSlot,
	kProjectWindowSlot,
	kPropertiesWindowSlot,
	kToolboxWindowSlot,
	kMenuCreatorSlot,
	kInputBoxWindowSlot,
	kWindowCount
};


// A window's pointer and messenger share one slot number. The switch defaults follow the order of
// their enum: the first two start at 0, the three ShowWin switches at 1.
struct ProjectStore {
	std::mutex lock;
	BString strings[kStringCount];
	int32 switches[kSwitchCount] = {0, 0, 1, 1, 1};
	void* windows[kWindowCount] = {};
	BMessenger messengers[kWindowCount];
};


// Made on first use and never destroyed: windows may still read the globals
// from their threads while the process ends.
ProjectStore&
Store()
{
	// C++ runs this initialiser once even when two threads arrive together, so both get the same
	// store.
	static ProjectStore* sStore = new ProjectStore;
	return *sStore;
}

} // namespace


// The constexpr constructors set these up before any run-time initialiser runs, and the store is
// made on demand, so static initialisers elsewhere may already use them.
ProjectString ProjectName(kNameSlot);
ProjectString ProjectPath(kPathSlot);
ProjectString ProjectAuthor(kAuthorSlot);

ProjectSwitch TipNumber(kTipNumberSlot);
ProjectSwitch PanelType(kPanelTypeSlot);
ProjectSwitch ShowWinProj(kShowWinProjSlot);
ProjectSwitch ShowWinProp(kShowWinPropSlot);
ProjectSwitch ShowWinTool(kShowWinToolSlot);

WindowReference<BWindow> ptrFileWindow(kFileWindowSlot);
WindowReference<ProjectWindow> ptrProjectWindow(kProjectWindowSlot);
WindowReference<PropertiesWindow> ptrPropertiesWindow(kPropertiesWindowSlot);
WindowReference<ToolboxWindow> ptrToolboxWindow(kToolboxWindowSlot);
WindowReference<MenuCreator> ptrMenuCreator(kMenuCreatorSlot);
WindowReference<InputBoxWindow> ptrInputBoxWindow(kInputBoxWindowSlot);


BString
ProjectString::Get() const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	// The returned copy is made before the guard lets go of the lock.
	return store.strings[fSlot];
}


void
ProjectString::Set(const char* value)
{
	// Copy outside the lock; the swap inside is cheap and cannot fail.
	BString copy(value);
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	store.strings[fSlot] = std::move(copy);
}


ProjectString&
ProjectString::operator=(const char* value)
{
	Set(value);
	return *this;
}


ProjectString&
ProjectString::operator=(const BString& value)
{
	// Goes through a C string, so text after an embedded zero byte is not stored.
	Set(value.String());
	return *this;
}


bool
ProjectString::SetIfEmpty(const char* value)
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	// Test and store share one hold: of two threads that find the string empty, just the first
	// fills it. An empty value still answers true, though the string stays empty.
	if (!store.strings[fSlot].IsEmpty())
		return false;
	store.strings[fSlot] = value;
	return true;
}


bool
ProjectString::IsEmpty() const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	return store.strings[fSlot].IsEmpty();
}


bool
ProjectString::operator==(const char* value) const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	// NULL counts as "", so it equals just an empty string.
	return store.strings[fSlot] == (value != NULL ? value : "");
}


int32
ProjectSwitch::Get() const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	return store.switches[fSlot];
}


// A Get followed by a Set takes the lock twice, so a change made by another thread in between is
// overwritten.
void
ProjectSwitch::Set(int32 value)
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	store.switches[fSlot] = value;
}


ProjectSwitch&
ProjectSwitch::operator=(int32 value)
{
	Set(value);
	return *this;
}


// The lock covers reading the pointer, not its use: it neither locks the window nor keeps it
// alive.
void*
WindowReferenceBase::_Get() const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	return store.windows[fSlot];
}


void
WindowReferenceBase::_Set(void* window, const BMessenger& messenger)
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	// Both change under one hold, so the messenger never belongs to a different window than the
	// pointer beside it.
	store.windows[fSlot] = window;
	store.messengers[fSlot] = messenger;
}


BMessenger
WindowReferenceBase::_Messenger() const
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	return store.messengers[fSlot];
}


CurrentProjectInfo
CurrentProject()
{
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	return CurrentProjectInfo{
		store.strings[kNameSlot], store.strings[kPathSlot], store.strings[kAuthorSlot]};
}


void
SetCurrentProject(const char* name, const char* path, const char* author)
{
	// Copied before the lock is taken, to keep the hold short. The order must match the string
	// slots: name, path, author.
	BString values[kStringCount] = {BString(name), BString(path), BString(author)};
	ProjectStore& store = Store();
	std::lock_guard<std::mutex> hold(store.lock);
	for (int32 i = 0; i < kStringCount; i++)
		store.strings[i] = std::move(values[i]);
}


bool
IsNoProject(const char* name)
{
	// NULL is ruled out before the first character is read. "untitled" and "Untitled2" both count
	// as projects.
	return name == NULL || name[0] == '\0' || strcmp(name, "Untitled") == 0;
}


bool
HasNoProject()
{
	// The temporary copy lives until the call returns, so the pointer into it stays valid.
	return IsNoProject(ProjectName.Get().String());
}


BString
ProjectTitle(const char* name)
{
	// "Demo" gives "VILO Application Workbench v0.41 - [ Demo ]"; NULL leaves nothing between the
	// brackets but the two blanks.
	BString title(projtitle);
	title << " " << projversion << " - [ " << (name != NULL ? name : "") << " ]";
	return title;
}


// A const at this level is private to its file unless declared extern first, as the header does.
const float FormLeftDefault = 5;
const float FormTopDefault = 30;
const float FormWidthDefault = 695;
const float FormHeightDefault = 24;
const float ProjectFormLeftDefault = 0;
const float ProjectFormTopDefault = 0;
const float ProjectFormWidthDefault = 225;
const float ProjectFormHeightDefault = 155;
const float ToolboxFormLeftDefault = 0;
const float ToolboxFormTopDefault = 0;
const float ToolboxFormWidthDefault = 50;
const float ToolboxFormHeightDefault = 300;
const float PropertiesFormLeftDefault = 0;
const float PropertiesFormTopDefault = 0;
const float PropertiesFormWidthDefault = 225;
const float PropertiesFormHeightDefault = 150;

// Works out as left 5, top 30, right 5 + 695 = 700, bottom 30 + 24 = 54.
const BRect windowRect(FormLeftDefault, FormTopDefault, FormLeftDefault + FormWidthDefault,
	FormTopDefault + FormHeightDefault);
const BRect projectwindowRect(ProjectFormLeftDefault, ProjectFormTopDefault,
	ProjectFormLeftDefault + ProjectFormWidthDefault,
	ProjectFormTopDefault + ProjectFormHeightDefault);
const BRect toolboxwindowRect(ToolboxFormLeftDefault, ToolboxFormTopDefault,
	ToolboxFormLeftDefault + ToolboxFormWidthDefault,
	ToolboxFormTopDefault + ToolboxFormHeightDefault);
const BRect propertieswindowRect(PropertiesFormLeftDefault, PropertiesFormTopDefault,
	PropertiesFormLeftDefault + PropertiesFormWidthDefault,
	PropertiesFormTopDefault + PropertiesFormHeightDefault);
