/*
 * The keyboard and mouse settings of the X server: key repeat (XKB), pointer acceleration and
 * the button map. Each call opens a connection of its own, so any thread may make it.
 */
#ifndef _VKIT_X_INPUT_SETTINGS_H
#define _VKIT_X_INPUT_SETTINGS_H

#include "server/DisplayBackend.h"

namespace vkit {

// B_UNSUPPORTED for the settings X has not (the mouse's speed, setting the number of
// buttons), B_ERROR when no X server answers.
status_t get_x_input_setting(InputSettings::Field field, InputSettings* settings);
status_t set_x_input_setting(InputSettings::Field field, const InputSettings& settings);

} // namespace vkit

#endif // _VKIT_X_INPUT_SETTINGS_H
