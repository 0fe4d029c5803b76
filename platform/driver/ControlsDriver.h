/*
 * The test driver's part for the controls: the open alerts and their buttons, and choosing a
 * menu item by its labels. Everything acts as a person would, through the desktop.
 */
#ifndef _VKIT_CONTROLS_DRIVER_H
#define _VKIT_CONTROLS_DRIVER_H

#include "driver/Driver.h"

#include <string>
#include <vector>

namespace vkit {
namespace driver {

// A second click at the same place, as a double click.
void DoubleClick(BPoint screen);

struct AlertInfo {
	BMessenger messenger;
	std::string title;
	std::string text;
	std::vector<std::string> buttons;
};

// The shown alerts, bottom to top.
std::vector<AlertInfo> Alerts();
// Clicks the alert's button; false when the alert or the button is not there.
bool PressAlertButton(const BMessenger& alert, int32 index);
bool PressAlertButton(const BMessenger& alert, const char* label);

// Opens the menus along the path of labels in the window's key menu bar by clicking them and
// clicks the last item, e.g. {"File", "New Project"} or {"File", "Open Recent", "Demo"}. False when an item along the way is not
// found (the menus opened so far are closed again).
bool ChooseMenuItem(const BMessenger& window, const std::vector<std::string>& labels);
// The labels of the items of a menu of the window's menu bar (nested by a path of labels).
std::vector<std::string> MenuItems(
	const BMessenger& window, const std::vector<std::string>& labels);

} // namespace driver
} // namespace vkit

#endif // _VKIT_CONTROLS_DRIVER_H
