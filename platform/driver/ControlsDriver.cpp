/*
 * The test driver's part for the controls: alerts and their buttons, menu items by their labels.
 */

#include "driver/ControlsDriver.h"

#include <Alert.h>
#include <Button.h>
#include <MenuBar.h>
#include <Window.h>

#include <math.h>
#include <string.h>

namespace vkit {
namespace driver {

namespace {

// Finds the button by label when one is given, else by index, and stores its centre in screen
// coordinates. False, with center untouched, when the window is no BAlert or has no such button.
bool
button_center(const BMessenger& alert, int32 index, const char* label, BPoint* center)
{
	bool found = false;
	WithWindow(alert, [&](BWindow* window) {
		BAlert* target = dynamic_cast<BAlert*>(window);
		if (target == NULL)
			return;
		if (label != NULL) {
			index = -1;
			// The search runs to the end, so of several buttons with the same label the last is
			// taken.
			for (int32 i = 0; i < target->CountButtons(); i++) {
				const char* text = target->ButtonAt(i)->Label();
				if (text != NULL && strcmp(text, label) == 0)
					index = i;
			}
		}
		BButton* button = target->ButtonAt(index);
		if (button == NULL)
			return;
		BRect frame = button->ConvertToScreen(button->Bounds());
		*center =
			BPoint(floorf((frame.left + frame.right) / 2), floorf((frame.top + frame.bottom) / 2));
		found = true;
	});
	return found;
}

// Depth first: the view itself, then its children in order, stopping at the first menu bar. The
// view must not be NULL.
BMenuBar*
find_bar(BView* view)
{
	BMenuBar* bar = dynamic_cast<BMenuBar*>(view);
	if (bar != NULL)
		return bar;
	for (int32 i = 0; i < view->CountChildren() && bar == NULL; i++)
		bar = find_bar(view->ChildAt(i));
	return bar;
}

BMenuBar*
find_bar(BWindow* window)
{
	BMenuBar* bar = NULL;
	for (int32 i = 0; i < window->CountChildren() && bar == NULL; i++)
		bar = find_bar(window->ChildAt(i));
	return bar;
}

// Takes a NULL menu and answers NULL, so callers can pass on a failed lookup unchecked.
BMenuItem*
find_label(BMenu* menu, const std::string& label)
{
	for (int32 i = 0; menu != NULL && i < menu->CountItems(); i++) {
		if (label == menu->ItemAt(i)->Label() && !menu->ItemAt(i)->_IsSeparator())
			return menu->ItemAt(i);
	}
	return NULL;
}

// The rect is in the view's own coordinates. Halves are rounded down: edges 10 and 85 give 47.
BPoint
center_of(BView* view, BRect rect)
{
	rect = view->ConvertToScreen(rect);
	return BPoint(floorf((rect.left + rect.right) / 2), floorf((rect.top + rect.bottom) / 2));
}

} // namespace

// Follows the labels through the submenus without clicking anything. No labels gives the items of
// the bar itself; an unknown label, or an item without a submenu, gives an empty list.
std::vector<std::string>
MenuItems(const BMessenger& window, const std::vector<std::string>& labels)
{
	std::vector<std::string> items;
	WithWindow(window, [&](BWindow* target) {
		BMenu* menu = find_bar(target);
		for (const std::string& label : labels) {
			BMenuItem* item = find_label(menu, label);
			menu = item != NULL ? item->Submenu() : NULL;
		}
		for (int32 i = 0; menu != NULL && i < menu->CountItems(); i++) {
			BMenuItem* item = menu->ItemAt(i);
			items.push_back(item->_IsSeparator() ? "-" : item->Label());
		}
	});
	return items;
}

// Goes down the path with one click per label, looking up each position only once the menu before
// it has opened. True means that the last click was sent, not that its effect has been waited for.
bool
ChooseMenuItem(const BMessenger& window, const std::vector<std::string>& labels)
{
	if (labels.empty())
		return false;
	// The title in the bar first; then the item in the menu that opened.
	BPoint point;
	bool found = false;
	WithWindow(window, [&](BWindow* target) {
		BMenuBar* bar = find_bar(target);
		BMenuItem* item = bar != NULL ? find_label(bar, labels[0]) : NULL;
		if (item != NULL) {
			// A menu still open from before is closed, so that the click on its title starts from
			// a closed bar.
			if (bar->_OpenIndex() == bar->IndexOf(item))
				bar->_Close();
			point = center_of(bar, item->Frame());
			found = true;
		}
	});
	if (!found)
		return false;
	Click(point);
	for (size_t level = 1; level < labels.size(); level++) {
		// The menu opens in response to the click, so its window can be asked for only after
		// things have settled.
		if (WaitForIdle() != B_OK)
			return false;
		BMessenger open;
		BMenu* menu = NULL;
		WithWindow(window, [&](BWindow* target) {
			BMenuBar* bar = find_bar(target);
			if (bar != NULL && bar->_OpenIndex() >= 0) {
				// Open menus count from 0 below the bar: for File, Recent, Notes, level 1 looks
				// for Recent in open menu 0 and level 2 for Notes in open menu 1.
				open = bar->_OpenWindow((int32)level - 1);
				menu = bar->_OpenMenu((int32)level - 1);
			}
		});
		found = false;
		WithWindow(open, [&](BWindow*) {
			BMenuItem* item = find_label(menu, labels[level]);
			// The menu was fetched in an earlier callback on another window, so it is checked to
			// be still attached to a window before its coordinates are converted.
			if (item != NULL && menu->Window() != NULL) {
				point = center_of(menu, item->Frame());
				found = true;
			}
		});
		if (!found) {
			PressKey(B_ESCAPE);
			return false;
		}
		Click(point);
	}
	return true;
}

// The second press is injected by hand because it has to carry a click count of 2.
void
DoubleClick(BPoint screen)
{
	Click(screen);
	Screen()->InjectMouseMoved(screen, 0, 0);
	Screen()->InjectMouseDown(screen, B_PRIMARY_MOUSE_BUTTON, 0, 2);
	Screen()->InjectMouseUp(screen, 0);
}

// Visits the windows that are not hidden and keeps those that are a BAlert.
std::vector<AlertInfo>
Alerts()
{
	std::vector<AlertInfo> alerts;
	for (const WindowInfo& info : Windows()) {
		if (info.hidden)
			continue;
		WithWindow(info.messenger, [&](BWindow* window) {
			BAlert* alert = dynamic_cast<BAlert*>(window);
			if (alert == NULL)
				return;
			AlertInfo entry;
			entry.messenger = info.messenger;
			entry.title = alert->Title() != NULL ? alert->Title() : "";
			entry.text = alert->Text();
			for (int32 i = 0; i < alert->CountButtons(); i++) {
				const char* label = alert->ButtonAt(i)->Label();
				// A button without a label still gets an entry, so positions in buttons match the
				// index that PressAlertButton takes.
				entry.buttons.push_back(label != NULL ? label : "");
			}
			alerts.push_back(entry);
		});
	}
	return alerts;
}

bool
PressAlertButton(const BMessenger& alert, int32 index)
{
	BPoint center;
	if (!button_center(alert, index, NULL, &center))
		return false;
	Click(center);
	return true;
}

bool
PressAlertButton(const BMessenger& alert, const char* label)
{
	BPoint center;
	// The -1 is only a placeholder, as the label decides the index.
	if (!button_center(alert, -1, label, &center))
		return false;
	Click(center);
	return true;
}

} // namespace driver
} // namespace vkit
