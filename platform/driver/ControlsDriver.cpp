#include "driver/ControlsDriver.h"

#include <Alert.h>
#include <Button.h>
#include <Window.h>

#include <math.h>
#include <string.h>

namespace vkit {
namespace driver {

namespace {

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
		*center = BPoint(floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2));
		found = true;
	});
	return found;
}

} // namespace

void
DoubleClick(BPoint screen)
{
	Click(screen);
	Screen()->InjectMouseMoved(screen, 0, 0);
	Screen()->InjectMouseDown(screen, B_PRIMARY_MOUSE_BUTTON, 0, 2);
	Screen()->InjectMouseUp(screen, 0);
}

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
	if (!button_center(alert, -1, label, &center))
		return false;
	Click(center);
	return true;
}

} // namespace driver
} // namespace vkit
