/*
 * What the interface kit tells of the person's input and of the workspaces: the desktop's
 * record of the last input, read without making a desktop where the program has none yet.
 */

#include <InterfaceDefs.h>

#include "server/Desktop.h"
#include "server/DisplayBackend.h"

#include <string.h>

using vkit::Desktop;


uint32
modifiers()
{
	uint32 modifiers = 0;
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(&modifiers, NULL, NULL);
	return modifiers;
}


status_t
get_key_info(key_info* info)
{
	if (info == NULL)
		return B_BAD_VALUE;
	memset(info, 0, sizeof(*info));
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(&info->modifiers, info->key_states, NULL);
	return B_OK;
}


bigtime_t
idle_time()
{
	// The program's start counts as the last input until there is one.
	static const bigtime_t sStart = system_time();
	bigtime_t last = 0;
	if (Desktop* desktop = Desktop::Current())
		desktop->GetKeyboard(NULL, NULL, &last);
	bigtime_t since = system_time() - (last > sStart ? last : sStart);
	return since > 0 ? since : 0;
}


rgb_color
keyboard_navigation_color()
{
	return ui_color(B_KEYBOARD_NAVIGATION_COLOR);
}


int32
count_workspaces()
{
	return 1;
}


void
set_workspace_count(int32)
{
	// One workspace is all this system offers a program.
}


int32
current_workspace()
{
	return 0;
}


void
activate_workspace(int32)
{
	// The only workspace is the current one.
}


// The keyboard and mouse settings are the display's.
namespace {

using vkit::InputSettings;

template<typename T>
status_t
read_setting(InputSettings::Field field, T InputSettings::*member, T* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	InputSettings settings;
	status_t status = vkit::display_backend()->GetInputSetting(field, &settings);
	if (status == B_OK)
		*value = settings.*member;
	return status;
}

template<typename T>
status_t
write_setting(InputSettings::Field field, T InputSettings::*member, T value)
{
	InputSettings settings;
	settings.*member = value;
	return vkit::display_backend()->SetInputSetting(field, settings);
}

bool
is_button_role(uint32 role)
{
	return role == B_PRIMARY_MOUSE_BUTTON || role == B_SECONDARY_MOUSE_BUTTON
		|| role == B_TERTIARY_MOUSE_BUTTON;
}

} // namespace


status_t
get_key_repeat_delay(bigtime_t* delay)
{
	return read_setting(InputSettings::kKeyRepeatDelay, &InputSettings::keyRepeatDelay, delay);
}


status_t
set_key_repeat_delay(bigtime_t delay)
{
	if (delay <= 0)
		return B_BAD_VALUE;
	return write_setting(InputSettings::kKeyRepeatDelay, &InputSettings::keyRepeatDelay, delay);
}


status_t
get_key_repeat_rate(int32* rate)
{
	return read_setting(InputSettings::kKeyRepeatRate, &InputSettings::keyRepeatRate, rate);
}


status_t
set_key_repeat_rate(int32 rate)
{
	// More than a thousand times a second is less than a millisecond apart.
	if (rate <= 0 || rate > 1000)
		return B_BAD_VALUE;
	return write_setting(InputSettings::kKeyRepeatRate, &InputSettings::keyRepeatRate, rate);
}


status_t
get_mouse_map(mouse_map* map)
{
	if (map == NULL)
		return B_BAD_VALUE;
	InputSettings settings;
	status_t status =
		vkit::display_backend()->GetInputSetting(InputSettings::kMouseMap, &settings);
	if (status != B_OK)
		return status;
	for (int32 i = 0; i < B_MAX_MOUSE_BUTTONS; i++)
		map->button[i] = i < 3 ? settings.mouseMap[i] : (uint32)1 << i;
	return B_OK;
}


status_t
set_mouse_map(mouse_map* map)
{
	if (map == NULL || !is_button_role(map->left) || !is_button_role(map->right)
		|| !is_button_role(map->middle))
		return B_BAD_VALUE;
	InputSettings settings;
	settings.mouseMap[0] = map->left;
	settings.mouseMap[1] = map->right;
	settings.mouseMap[2] = map->middle;
	return vkit::display_backend()->SetInputSetting(InputSettings::kMouseMap, settings);
}


status_t
get_mouse_type(int32* numButtons)
{
	return read_setting(InputSettings::kMouseType, &InputSettings::mouseType, numButtons);
}


status_t
set_mouse_type(int32 numButtons)
{
	if (numButtons < 1 || numButtons > B_MAX_MOUSE_BUTTONS)
		return B_BAD_VALUE;
	return write_setting(InputSettings::kMouseType, &InputSettings::mouseType, numButtons);
}


status_t
get_mouse_speed(int32* speed)
{
	return read_setting(InputSettings::kMouseSpeed, &InputSettings::mouseSpeed, speed);
}


status_t
set_mouse_speed(int32 speed)
{
	if (speed <= 0)
		return B_BAD_VALUE;
	return write_setting(InputSettings::kMouseSpeed, &InputSettings::mouseSpeed, speed);
}


status_t
get_mouse_acceleration(int32* acceleration)
{
	return read_setting(
		InputSettings::kMouseAcceleration, &InputSettings::mouseAcceleration, acceleration);
}


status_t
set_mouse_acceleration(int32 acceleration)
{
	if (acceleration < 0)
		return B_BAD_VALUE;
	return write_setting(
		InputSettings::kMouseAcceleration, &InputSettings::mouseAcceleration, acceleration);
}


status_t
get_click_speed(bigtime_t* interval)
{
	return read_setting(InputSettings::kClickSpeed, &InputSettings::clickSpeed, interval);
}


status_t
set_click_speed(bigtime_t interval)
{
	if (interval <= 0)
		return B_BAD_VALUE;
	// A tenth of a second is the shortest a person can tell from one click.
	return write_setting(InputSettings::kClickSpeed, &InputSettings::clickSpeed,
		interval < 100000 ? (bigtime_t)100000 : interval);
}


// Whether the keyboard follows the pointer is the window manager's choice on this system, and
// a click on a window reaches its view whether the window had the keyboard or not.
mode_mouse
mouse_mode()
{
	return B_NORMAL_MOUSE;
}


void
set_mouse_mode(mode_mouse)
{
}


mode_focus_follows_mouse
focus_follows_mouse_mode()
{
	return B_NORMAL_FOCUS_FOLLOWS_MOUSE;
}


void
set_focus_follows_mouse_mode(mode_focus_follows_mouse)
{
}


bool
focus_follows_mouse()
{
	return mouse_mode() == B_FOCUS_FOLLOWS_MOUSE;
}


void
set_focus_follows_mouse(bool follow)
{
	set_mouse_mode(follow ? B_FOCUS_FOLLOWS_MOUSE : B_NORMAL_MOUSE);
}


bool
accept_first_click()
{
	return true;
}


void
set_accept_first_click(bool)
{
}
