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

// A setting that a program reads and writes whole: where the display keeps it and the values
// a program may give it.
template<typename T>
struct Setting {
	InputSettings::Field field;
	T InputSettings::*member;
	T least;
	T most;
};

const Setting<bigtime_t> kKeyRepeatDelay = {
	InputSettings::kKeyRepeatDelay, &InputSettings::keyRepeatDelay, 1, B_INFINITE_TIMEOUT};
// More than a thousand times a second is less than a millisecond apart.
const Setting<int32> kKeyRepeatRate = {
	InputSettings::kKeyRepeatRate, &InputSettings::keyRepeatRate, 1, 1000};
const Setting<int32> kMouseType = {
	InputSettings::kMouseType, &InputSettings::mouseType, 1, B_MAX_MOUSE_BUTTONS};
const Setting<int32> kMouseSpeed = {
	InputSettings::kMouseSpeed, &InputSettings::mouseSpeed, 1, INT32_MAX};
const Setting<int32> kMouseAcceleration = {
	InputSettings::kMouseAcceleration, &InputSettings::mouseAcceleration, 0, INT32_MAX};
const Setting<bigtime_t> kClickSpeed = {
	InputSettings::kClickSpeed, &InputSettings::clickSpeed, 1, B_INFINITE_TIMEOUT};

template<typename T>
status_t
read_setting(const Setting<T>& setting, T* value)
{
	if (value == NULL)
		return B_BAD_VALUE;
	InputSettings settings;
	status_t status = vkit::display_backend()->GetInputSetting(setting.field, &settings);
	if (status == B_OK)
		*value = settings.*setting.member;
	return status;
}

template<typename T>
status_t
write_setting(const Setting<T>& setting, T value)
{
	if (value < setting.least || value > setting.most)
		return B_BAD_VALUE;
	InputSettings settings;
	settings.*setting.member = value;
	return vkit::display_backend()->SetInputSetting(setting.field, settings);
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
	return read_setting(kKeyRepeatDelay, delay);
}


status_t
set_key_repeat_delay(bigtime_t delay)
{
	return write_setting(kKeyRepeatDelay, delay);
}


status_t
get_key_repeat_rate(int32* rate)
{
	return read_setting(kKeyRepeatRate, rate);
}


status_t
set_key_repeat_rate(int32 rate)
{
	return write_setting(kKeyRepeatRate, rate);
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
	return read_setting(kMouseType, numButtons);
}


status_t
set_mouse_type(int32 numButtons)
{
	return write_setting(kMouseType, numButtons);
}


status_t
get_mouse_speed(int32* speed)
{
	return read_setting(kMouseSpeed, speed);
}


status_t
set_mouse_speed(int32 speed)
{
	return write_setting(kMouseSpeed, speed);
}


status_t
get_mouse_acceleration(int32* acceleration)
{
	return read_setting(kMouseAcceleration, acceleration);
}


status_t
set_mouse_acceleration(int32 acceleration)
{
	return write_setting(kMouseAcceleration, acceleration);
}


status_t
get_click_speed(bigtime_t* interval)
{
	return read_setting(kClickSpeed, interval);
}


status_t
set_click_speed(bigtime_t interval)
{
	// A tenth of a second is the shortest a person can tell from one click.
	const bigtime_t kShortest = 100000;
	return write_setting(kClickSpeed, interval > 0 && interval < kShortest ? kShortest : interval);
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
