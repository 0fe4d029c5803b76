/*
 * Reads or writes one input setting of the X server per call, translating between X's units and
 * those of InputSettings. Both functions turn away some settings before connecting, then hold an
 * XConnection that closes itself on every return path. Where X sets two values in one request, as
 * with the repeat delay and interval, the setter reads both first so that the other one survives.
 * Button roles pass through role_of and logical_of, with kPhysical giving the order of the
 * buttons.
 */
#include "server/sdl/XInputSettings.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace vkit {

namespace {

class XConnection {
public:
	XConnection() :
		fDisplay(XOpenDisplay(NULL))
	{
	}
	~XConnection()
	{
		if (fDisplay != NULL)
			XCloseDisplay(fDisplay);
	}
	Display* Get() const { return fDisplay; }

private:
	Display* fDisplay;
};

// X numbers the buttons' roles 1 (primary), 2 (middle) and 3 (secondary).
uint32
role_of(unsigned char logical)
{
	switch (logical) {
		case 1:
			return B_PRIMARY_MOUSE_BUTTON;
		case 2:
			return B_TERTIARY_MOUSE_BUTTON;
		case 3:
			return B_SECONDARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

// The inverse of role_of for the three roles. Anything else counts as primary, so no button is
// switched off by a 0 in the map.
unsigned char
logical_of(uint32 role)
{
	switch (role) {
		case B_SECONDARY_MOUSE_BUTTON:
			return 3;
		case B_TERTIARY_MOUSE_BUTTON:
			return 2;
		default:
			return 1;
	}
}

// The left, right and middle buttons are X's physical buttons 1, 3 and 2.
const int kPhysical[3] = {0, 2, 1};

} // namespace

status_t
get_x_input_setting(InputSettings::Field field, InputSettings* settings)
{
	if (field == InputSettings::kMouseSpeed)
		return B_UNSUPPORTED;
	XConnection connection;
	Display* display = connection.Get();
	if (display == NULL)
		return B_ERROR;
	switch (field) {
		case InputSettings::kKeyRepeatDelay:
		case InputSettings::kKeyRepeatRate:
		{
			unsigned int timeout = 0, interval = 0;
			if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &timeout, &interval))
				return B_UNSUPPORTED;
			settings->keyRepeatDelay = (bigtime_t)timeout * 1000;
			// Milliseconds between repeats become repeats per second, rounded to the nearest: 33
			// gives (1000 + 16) / 33 = 30.
			settings->keyRepeatRate = interval > 0 ? (int32)((1000 + interval / 2) / interval) : 0;
			return B_OK;
		}
		case InputSettings::kMouseAcceleration:
		{
			int numerator = 1, denominator = 1, threshold = 0;
			XGetPointerControl(display, &numerator, &denominator, &threshold);
			if (denominator <= 0)
				denominator = 1;
			// Fixed point with 65536 as 1.0, so 3/2 gives 98304. The product is made in 64 bits
			// because a large numerator would overflow 32.
			settings->mouseAcceleration = (int32)((int64)numerator * 65536 / denominator);
			return B_OK;
		}
		case InputSettings::kMouseType:
		case InputSettings::kMouseMap:
		{
			unsigned char map[256];
			int count = XGetPointerMapping(display, map, (int)sizeof(map));
			// Buttons 4 to 7 are the wheel's: a mouse has three at most here.
			settings->mouseType = count < 3 ? count : 3;
			for (int i = 0; i < 3; i++) {
				int physical = kPhysical[i];
				uint32 role = physical < count ? role_of(map[physical]) : 0;
				// A button the mouse lacks, or one mapped to some other role, is reported with the
				// default role of its place.
				settings->mouseMap[i] = role != 0 ? role : (uint32)(B_PRIMARY_MOUSE_BUTTON << i);
			}
			return B_OK;
		}
		default:
			return B_UNSUPPORTED;
	}
}

status_t
set_x_input_setting(InputSettings::Field field, const InputSettings& settings)
{
	if (field == InputSettings::kMouseSpeed || field == InputSettings::kMouseType)
		return B_UNSUPPORTED;
	XConnection connection;
	Display* display = connection.Get();
	if (display == NULL)
		return B_ERROR;
	status_t status = B_OK;
	switch (field) {
		case InputSettings::kKeyRepeatDelay:
		case InputSettings::kKeyRepeatRate:
		{
			unsigned int timeout = 0, interval = 0;
			if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &timeout, &interval))
				return B_UNSUPPORTED;
			// X takes neither as 0.
			if (field == InputSettings::kKeyRepeatDelay) {
				bigtime_t milliseconds = settings.keyRepeatDelay / 1000;
				timeout = (unsigned int)(milliseconds < 1 ? 1 : min_c(milliseconds, 65535));
			} else {
				interval = (unsigned int)(1000 / settings.keyRepeatRate);
				if (interval == 0)
					interval = 1;
			}
			if (!XkbSetAutoRepeatRate(display, XkbUseCoreKbd, timeout, interval))
				status = B_UNSUPPORTED;
			break;
		}
		case InputSettings::kMouseAcceleration:
		{
			// X multiplies by a fraction of 16-bit integers, and never by less than 1.
			double factor = settings.mouseAcceleration / 65536.0;
			// The upper bound keeps the numerator within 16 bits: 300 gives 30000. A setting of
			// 98304 is 1.5 and goes out as 150/100.
			factor = factor < 1 ? 1 : (factor > 300 ? 300 : factor);
			int numerator = (int)(factor * 100 + 0.5), denominator = 100;
			XChangePointerControl(display, True, False, numerator, denominator, 0);
			break;
		}
		case InputSettings::kMouseMap:
		{
			unsigned char map[256];
			int count = XGetPointerMapping(display, map, (int)sizeof(map));
			// Only the first three physical buttons are replaced; the rest of the map goes back as
			// it was read, wheel buttons included.
			for (int i = 0; i < 3; i++) {
				if (kPhysical[i] < count)
					map[kPhysical[i]] = logical_of(settings.mouseMap[i]);
			}
			int result = XSetPointerMapping(display, map, count);
			// Busy while a button is held: the map changes only when none is.
			if (result == MappingBusy)
				status = B_BUSY;
			else if (result != MappingSuccess)
				status = B_ERROR;
			break;
		}
		default:
			return B_UNSUPPORTED;
	}
	// Waits until the server has handled the request, so that a later read over another connection
	// sees the new value.
	XSync(display, False);
	return status;
}

} // namespace vkit
