/*
 * What the test driver reads of a view: BView::GetKitState() fills in the common part and
 * each control adds what it shows (its text, value, items...). Not part of the platform's API.
 */
#ifndef _VKIT_VIEW_STATE_H
#define _VKIT_VIEW_STATE_H

#include <Rect.h>

#include <map>
#include <string>
#include <vector>

namespace vkit {

struct ViewState {
	std::string className; // "BView", "BButton"...
	std::string name;
	BRect frame;         // in the parent's coordinates
	BRect windowFrame;   // in the window's coordinates
	bool hidden = false; // itself or an ancestor
	bool focus = false;
	bool enabled = true;
	bool hasText = false;
	std::string text; // a label, a field's text...
	bool hasValue = false;
	int32 value = 0;
	std::vector<std::string> items; // a list's rows, a menu's labels
	std::vector<int32> selection;   // selected rows
	// What else a control shows, by name: a slider's limits, a status bar's trailing text...
	std::map<std::string, std::string> details;
};

} // namespace vkit

#endif // _VKIT_VIEW_STATE_H
