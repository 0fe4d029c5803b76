/*
 * BClipboard: each clipboard's state is kept once per process by name; the system one is
 * backed by the display's clipboard, and on a real display every clipboard is shared with the
 * user's other programs of the kit through a file in the roster's folder.
 */

#include <Clipboard.h>

#include <Application.h>
#include <File.h>
#include <Message.h>

#include "MessageFile.h"
#include "RunningApps.h"
#include "server/Desktop.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

BClipboard* be_clipboard = NULL;

namespace vkit {

struct ClipboardState {
	std::string name;
	std::mutex lock;
	BMessage data;
	BMessenger source;
	uint32 count = 0;
	std::string desktopText; // what the desktop's clipboard held when last looked at
	std::vector<BMessenger> watchers;
};

} // namespace vkit

using vkit::ClipboardState;

namespace {

const char kTextType[] = "text/plain";

std::mutex sStatesLock;

ClipboardState*
StateFor(const char* name)
{
	static std::map<std::string, ClipboardState*>* sStates =
		new std::map<std::string, ClipboardState*>;
	std::lock_guard<std::mutex> guard(sStatesLock);
	ClipboardState*& state = (*sStates)[name];
	if (state == NULL) {
		state = new ClipboardState;
		state->name = name;
	}
	return state;
}

bool
IsSystem(const ClipboardState* state)
{
	return state->name == "system";
}

vkit::DisplayBackend*
Backend()
{
	return vkit::Desktop::Get()->Backend();
}

// Only a real display shares clipboards between programs.
bool
Shared()
{
	return strcmp(Backend()->Name(), "headless") != 0;
}

std::string
SharedFile(const ClipboardState* state)
{
	std::string folder = vkit::RosterDirectory();
	if (folder.empty())
		return std::string();
	std::string name;
	for (char c : state->name)
		name.push_back(isalnum((unsigned char)c) ? c : '_');
	return folder + "/clipboard-" + name;
}

std::string
TextOf(const BMessage& data)
{
	const void* text;
	ssize_t length;
	if (data.FindData(kTextType, B_MIME_TYPE, &text, &length) != B_OK)
		return std::string();
	return std::string((const char*)text, length);
}

// Brings the state up to what the clipboard holds now; the caller holds its lock.
void
Refresh(ClipboardState* state)
{
	bool system = IsSystem(state);
	std::string text;
	if (system) {
		BString desktop;
		if (Backend()->GetClipboardText(&desktop) == B_OK)
			text = desktop.String();
	}
	if (Shared()) {
		// Another program of the kit committed: its message, as long as the desktop still
		// holds the text it put there.
		BFile file(SharedFile(state).c_str(), B_READ_ONLY);
		BMessage shared;
		if (file.InitCheck() == B_OK && shared.Unflatten(&file) == B_OK
			&& (!system || text == shared.GetString("text", ""))
			&& (uint32)shared.GetInt32("count", 0) != state->count) {
			BMessage data;
			shared.FindMessage("data", &data);
			state->data = data;
			state->source = BMessenger();
			state->count = (uint32)shared.GetInt32("count", 0);
			state->desktopText = text;
			return;
		}
	}
	if (system && text != state->desktopText) {
		// Something else was copied on the desktop: its text is the clipboard now.
		state->desktopText = text;
		state->data.MakeEmpty();
		if (!text.empty())
			state->data.AddData(kTextType, B_MIME_TYPE, text.data(), (ssize_t)text.size());
		state->source = BMessenger();
		state->count++;
	}
}

void
Publish(ClipboardState* state)
{
	std::string text = TextOf(state->data);
	if (IsSystem(state)) {
		Backend()->SetClipboardText(text.c_str());
		state->desktopText = text;
	}
	if (!Shared())
		return;
	std::string path = SharedFile(state);
	if (path.empty())
		return;
	BMessage shared;
	shared.AddString("text", text.c_str());
	shared.AddInt32("count", (int32)state->count);
	shared.AddMessage("data", &state->data);
	vkit::WriteMessageFile(path, shared);
}

} // namespace


BClipboard::BClipboard(const char* name, bool) :
	fState(StateFor(name != NULL && name[0] != '\0' ? name : "system")),
	fData(new BMessage),
	fLock("clipboard"),
	fCount(0)
{
}


BClipboard::~BClipboard()
{
	delete fData;
}


const char*
BClipboard::Name() const
{
	return fState->name.c_str();
}


uint32
BClipboard::LocalCount() const
{
	return fCount;
}


uint32
BClipboard::SystemCount() const
{
	std::lock_guard<std::mutex> guard(fState->lock);
	Refresh(fState);
	return fState->count;
}


status_t
BClipboard::StartWatching(BMessenger target)
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fState->lock);
	auto& watchers = fState->watchers;
	if (std::find(watchers.begin(), watchers.end(), target) == watchers.end())
		watchers.push_back(target);
	return B_OK;
}


status_t
BClipboard::StopWatching(BMessenger target)
{
	std::lock_guard<std::mutex> guard(fState->lock);
	auto& watchers = fState->watchers;
	auto found = std::find(watchers.begin(), watchers.end(), target);
	if (found == watchers.end())
		return B_BAD_VALUE;
	watchers.erase(found);
	return B_OK;
}


bool
BClipboard::Lock()
{
	if (!fLock.Lock())
		return false;
	// Fetched anew only by the first of a holder's nested locks.
	if (fLock.CountLocks() == 1)
		Revert();
	return true;
}


void
BClipboard::Unlock()
{
	fLock.Unlock();
}


bool
BClipboard::IsLocked() const
{
	return fLock.IsLocked();
}


status_t
BClipboard::Clear()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	fData->MakeEmpty();
	return B_OK;
}


status_t
BClipboard::Commit()
{
	return Commit(false);
}


status_t
BClipboard::Commit(bool failIfChanged)
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	std::vector<BMessenger> watchers;
	{
		std::lock_guard<std::mutex> guard(fState->lock);
		Refresh(fState);
		if (failIfChanged && fState->count != fCount)
			return B_ERROR;
		fState->data = *fData;
		fState->source = be_app_messenger;
		fState->count++;
		fCount = fState->count;
		Publish(fState);
		watchers = fState->watchers;
	}
	BMessage changed(B_CLIPBOARD_CHANGED);
	changed.AddString("name", Name());
	for (const BMessenger& watcher : watchers)
		watcher.SendMessage(&changed, (BHandler*)NULL, 0);
	return B_OK;
}


status_t
BClipboard::Revert()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	std::lock_guard<std::mutex> guard(fState->lock);
	Refresh(fState);
	*fData = fState->data;
	fData->what = B_SIMPLE_DATA;
	fCount = fState->count;
	return B_OK;
}


BMessenger
BClipboard::DataSource() const
{
	std::lock_guard<std::mutex> guard(fState->lock);
	return fState->source;
}


BMessage*
BClipboard::Data() const
{
	return IsLocked() ? fData : NULL;
}
