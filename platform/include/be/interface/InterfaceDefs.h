/*
 * Interface constants: system colours, keys, modifiers, mouse buttons, resizing modes,
 * borders, orientation and alignment.
 */
#ifndef _INTERFACE_DEFS_H
#define _INTERFACE_DEFS_H

#include <BeBuild.h>
#include <GraphicsDefs.h>
#include <OS.h>

// Screens.
typedef struct screen_id {
	int32 id;
} screen_id;

#ifdef __cplusplus
inline bool
operator==(const screen_id& a, const screen_id& b)
{
	return a.id == b.id;
}

inline bool
operator!=(const screen_id& a, const screen_id& b)
{
	return a.id != b.id;
}
#endif

extern const screen_id B_MAIN_SCREEN_ID;

// Key bytes as a key-down message carries them.
enum {
	B_BACKSPACE = 0x08,
	B_RETURN = 0x0a,
	B_ENTER = 0x0a,
	B_SPACE = 0x20,
	B_TAB = 0x09,
	B_ESCAPE = 0x1b,
	B_SUBSTITUTE = 0x1a,

	B_LEFT_ARROW = 0x1c,
	B_RIGHT_ARROW = 0x1d,
	B_UP_ARROW = 0x1e,
	B_DOWN_ARROW = 0x1f,

	B_INSERT = 0x05,
	B_DELETE = 0x7f,
	B_HOME = 0x01,
	B_END = 0x04,
	B_PAGE_UP = 0x0b,
	B_PAGE_DOWN = 0x0c,

	// The byte of every function key; the raw key code tells which one.
	B_FUNCTION_KEY = 0x10,

	// Keys of Japanese and Korean keyboards.
	B_KATAKANA_HIRAGANA = 0xf2,
	B_HANKAKU_ZENKAKU = 0xf3,
	B_HANGUL = 0xf0,
	B_HANGUL_HANJA = 0xf1
};

// UTF-8 characters that interfaces often show.
#define B_UTF8_ELLIPSIS "\xE2\x80\xA6"
#define B_UTF8_OPEN_QUOTE "\xE2\x80\x9C"
#define B_UTF8_CLOSE_QUOTE "\xE2\x80\x9D"
#define B_UTF8_COPYRIGHT "\xC2\xA9"
#define B_UTF8_REGISTERED "\xC2\xAE"
#define B_UTF8_TRADEMARK "\xE2\x84\xA2"

// Raw key codes of the function keys.
enum {
	B_F1_KEY = 0x02,
	B_F2_KEY = 0x03,
	B_F3_KEY = 0x04,
	B_F4_KEY = 0x05,
	B_F5_KEY = 0x06,
	B_F6_KEY = 0x07,
	B_F7_KEY = 0x08,
	B_F8_KEY = 0x09,
	B_F9_KEY = 0x0a,
	B_F10_KEY = 0x0b,
	B_F11_KEY = 0x0c,
	B_F12_KEY = 0x0d,
	B_PRINT_KEY = 0x0e,
	B_SCROLL_KEY = 0x0f,
	B_PAUSE_KEY = 0x10
};

// Modifier keys. On Linux the Command key is Ctrl.
enum {
	B_SHIFT_KEY = 0x00000001,
	B_COMMAND_KEY = 0x00000002,
	B_CONTROL_KEY = 0x00000004,
	B_CAPS_LOCK = 0x00000008,
	B_SCROLL_LOCK = 0x00000010,
	B_NUM_LOCK = 0x00000020,
	B_OPTION_KEY = 0x00000040,
	B_MENU_KEY = 0x00000080,
	B_LEFT_SHIFT_KEY = 0x00000100,
	B_RIGHT_SHIFT_KEY = 0x00000200,
	B_LEFT_COMMAND_KEY = 0x00000400,
	B_RIGHT_COMMAND_KEY = 0x00000800,
	B_LEFT_CONTROL_KEY = 0x00001000,
	B_RIGHT_CONTROL_KEY = 0x00002000,
	B_LEFT_OPTION_KEY = 0x00004000,
	B_RIGHT_OPTION_KEY = 0x00008000
};

// Mouse buttons.
enum {
	B_PRIMARY_MOUSE_BUTTON = 0x01,
	B_SECONDARY_MOUSE_BUTTON = 0x02,
	B_TERTIARY_MOUSE_BUTTON = 0x04
};

// Resizing modes: four nibbles saying what the left, top, right and bottom edges of a view
// follow in its parent (from the most significant nibble down).
#define _VKIT_EDGE_TOP 1
#define _VKIT_EDGE_LEFT 2
#define _VKIT_EDGE_BOTTOM 3
#define _VKIT_EDGE_RIGHT 4
#define _VKIT_EDGE_CENTER 5
#define _VKIT_FOLLOW(left, top, right, bottom) \
	((uint32)(((left) << 12) | ((top) << 8) | ((right) << 4) | (bottom)))

enum {
	B_FOLLOW_NONE = 0,
	B_FOLLOW_ALL_SIDES =
		_VKIT_FOLLOW(_VKIT_EDGE_LEFT, _VKIT_EDGE_TOP, _VKIT_EDGE_RIGHT, _VKIT_EDGE_BOTTOM),
	B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,

	B_FOLLOW_LEFT = _VKIT_FOLLOW(_VKIT_EDGE_LEFT, 0, _VKIT_EDGE_LEFT, 0),
	B_FOLLOW_RIGHT = _VKIT_FOLLOW(_VKIT_EDGE_RIGHT, 0, _VKIT_EDGE_RIGHT, 0),
	B_FOLLOW_LEFT_RIGHT = _VKIT_FOLLOW(_VKIT_EDGE_LEFT, 0, _VKIT_EDGE_RIGHT, 0),
	B_FOLLOW_H_CENTER = _VKIT_FOLLOW(_VKIT_EDGE_CENTER, 0, _VKIT_EDGE_CENTER, 0),

	B_FOLLOW_TOP = _VKIT_FOLLOW(0, _VKIT_EDGE_TOP, 0, _VKIT_EDGE_TOP),
	B_FOLLOW_BOTTOM = _VKIT_FOLLOW(0, _VKIT_EDGE_BOTTOM, 0, _VKIT_EDGE_BOTTOM),
	B_FOLLOW_TOP_BOTTOM = _VKIT_FOLLOW(0, _VKIT_EDGE_TOP, 0, _VKIT_EDGE_BOTTOM),
	B_FOLLOW_V_CENTER = _VKIT_FOLLOW(0, _VKIT_EDGE_CENTER, 0, _VKIT_EDGE_CENTER)
};

// Where the segments of a stroke wider than a pixel meet, and how its ends look.
enum join_mode {
	B_ROUND_JOIN = 0,
	B_MITER_JOIN,
	B_BEVEL_JOIN,
	B_BUTT_JOIN,
	B_SQUARE_JOIN
};

enum cap_mode {
	B_ROUND_CAP = B_ROUND_JOIN,
	B_BUTT_CAP = B_BUTT_JOIN,
	B_SQUARE_CAP = B_SQUARE_JOIN
};

// A miter longer than this many pen widths is cut off (a bevel).
const float B_DEFAULT_MITER_LIMIT = 10.0F;

// Which parts of a self-intersecting shape are filled.
enum {
	B_EVEN_ODD = 0,
	B_NONZERO
};

enum border_style {
	B_PLAIN_BORDER,
	B_FANCY_BORDER,
	B_NO_BORDER
};

enum orientation {
	B_HORIZONTAL,
	B_VERTICAL
};

enum alignment {
	B_ALIGN_LEFT,
	B_ALIGN_RIGHT,
	B_ALIGN_CENTER,

	// For layouts: where an item stands in a cell wider than it may be, or that it fills it.
	B_ALIGN_HORIZONTAL_CENTER = B_ALIGN_CENTER,
	B_ALIGN_HORIZONTAL_UNSET = -1L,
	B_ALIGN_NO_HORIZONTAL = B_ALIGN_HORIZONTAL_UNSET,
	B_ALIGN_USE_FULL_WIDTH = -2L
};

// How wide buttons are made: alert buttons, tabs.
enum button_width {
	B_WIDTH_AS_USUAL,
	B_WIDTH_FIXED,
	B_WIDTH_FROM_WIDEST,
	B_WIDTH_FROM_LABEL
};

enum vertical_alignment {
	B_ALIGN_TOP = 0x10L,
	B_ALIGN_MIDDLE = 0x20,
	B_ALIGN_BOTTOM = 0x30,

	B_ALIGN_VERTICAL_CENTER = B_ALIGN_MIDDLE,
	B_ALIGN_VERTICAL_UNSET = -1L,
	B_ALIGN_NO_VERTICAL = B_ALIGN_VERTICAL_UNSET,
	B_ALIGN_USE_FULL_HEIGHT = -2L
};

// Spacing and insets of layouts, worked out from the look and the font
// (BControlLook::ComposeSpacing()); any other value is taken as pixels.
enum {
	B_USE_DEFAULT_SPACING = -1002,
	B_USE_ITEM_SPACING = -1003,
	B_USE_ITEM_INSETS = -1003,
	B_USE_HALF_ITEM_SPACING = -1004,
	B_USE_HALF_ITEM_INSETS = -1004,
	B_USE_WINDOW_SPACING = -1005,
	B_USE_WINDOW_INSETS = -1005,
	B_USE_SMALL_SPACING = -1006,
	B_USE_SMALL_INSETS = -1006,
	B_USE_CORNER_SPACING = -1007,
	B_USE_CORNER_INSETS = -1007,
	B_USE_BIG_SPACING = -1008,
	B_USE_BIG_INSETS = -1008,
	B_USE_BORDER_SPACING = -1009,
	B_USE_BORDER_INSETS = -1009
};

// System colours.
enum color_which {
	B_NO_COLOR = 0,
	B_PANEL_BACKGROUND_COLOR = 1,
	B_MENU_BACKGROUND_COLOR = 2,
	B_WINDOW_TAB_COLOR = 3,
	B_KEYBOARD_NAVIGATION_COLOR = 4,
	B_DESKTOP_COLOR = 5,
	B_MENU_SELECTED_BACKGROUND_COLOR = 6,
	B_MENU_ITEM_TEXT_COLOR = 7,
	B_MENU_SELECTED_ITEM_TEXT_COLOR = 8,
	B_MENU_SELECTED_BORDER_COLOR = 9,
	B_PANEL_TEXT_COLOR = 10,
	B_DOCUMENT_BACKGROUND_COLOR = 11,
	B_DOCUMENT_TEXT_COLOR = 12,
	B_CONTROL_BACKGROUND_COLOR = 13,
	B_CONTROL_TEXT_COLOR = 14,
	B_CONTROL_BORDER_COLOR = 15,
	B_CONTROL_HIGHLIGHT_COLOR = 16,
	B_NAVIGATION_PULSE_COLOR = 17,
	B_SHINE_COLOR = 18,
	B_SHADOW_COLOR = 19,
	B_TOOLTIP_BACKGROUND_COLOR = 20,
	B_TOOLTIP_TEXT_COLOR = 21,
	B_WINDOW_TEXT_COLOR = 22,
	B_WINDOW_INACTIVE_TAB_COLOR = 23,
	B_WINDOW_INACTIVE_TEXT_COLOR = 24,
	B_WINDOW_BORDER_COLOR = 25,
	B_WINDOW_INACTIVE_BORDER_COLOR = 26,
	B_CONTROL_MARK_COLOR = 27,
	B_LIST_BACKGROUND_COLOR = 28,
	B_LIST_SELECTED_BACKGROUND_COLOR = 29,
	B_LIST_ITEM_TEXT_COLOR = 30,
	B_LIST_SELECTED_ITEM_TEXT_COLOR = 31,
	B_SCROLL_BAR_THUMB_COLOR = 32,
	B_LINK_TEXT_COLOR = 33,
	B_LINK_HOVER_COLOR = 34,
	B_LINK_VISITED_COLOR = 35,
	B_LINK_ACTIVE_COLOR = 36,
	B_STATUS_BAR_COLOR = 37,

	B_SUCCESS_COLOR = 100,
	B_FAILURE_COLOR = 101
};

// The old name of the menu selection colour.
#define B_MENU_SELECTION_BACKGROUND_COLOR B_MENU_SELECTED_BACKGROUND_COLOR

rgb_color ui_color(color_which which);
// Changes what ui_color() answers for this program from now on; views already drawn keep
// their colours until they draw again.
void set_ui_color(const color_which& which, const rgb_color& color);
// The system palette: the colours of B_CMAP8 pixels (a 6 x 6 x 6 cube, greys, eight more
// colours and, at B_TRANSPARENT_MAGIC_CMAP8, B_TRANSPARENT_32_BIT).
const color_map* system_colors();

// tint_color: below B_NO_TINT lightens towards white, above it darkens towards black.
const float B_LIGHTEN_MAX_TINT = 0.0f;
const float B_LIGHTEN_2_TINT = 0.385f;
const float B_LIGHTEN_1_TINT = 0.590f;
const float B_NO_TINT = 1.0f;
const float B_DARKEN_1_TINT = 1.147f;
const float B_DARKEN_2_TINT = 1.295f;
const float B_DARKEN_3_TINT = 1.407f;
const float B_DARKEN_4_TINT = 1.555f;
const float B_DARKEN_MAX_TINT = 2.0f;
const float B_DISABLED_LABEL_TINT = B_DARKEN_3_TINT;
const float B_HIGHLIGHT_BACKGROUND_TINT = B_DARKEN_2_TINT;
const float B_DISABLED_MARK_TINT = B_LIGHTEN_2_TINT;

rgb_color tint_color(rgb_color color, float tint);

// The keyboard: the modifier keys of the person's last input, and the keys held down (the bit
// of key code n is key_states[n / 8] & (1 << (7 - n % 8))).
typedef struct key_info {
	uint32 modifiers;
	uint8 key_states[16];
} key_info;

uint32 modifiers();
status_t get_key_info(key_info* info);

// The key map: which character each key types under each set of modifiers, and which keys
// are the modifier keys. Every table holds offsets into the characters that get_key_map()
// hands back with it: at each, a length byte and that many bytes of UTF-8 (length 0: the key
// types nothing). A dead key table holds pairs of offsets, a character and what it becomes
// after the dead key; the *_tables fields say under which modifiers the key is dead.
typedef struct key_map {
	uint32 version;
	uint32 caps_key;
	uint32 scroll_key;
	uint32 num_key;
	uint32 left_shift_key;
	uint32 right_shift_key;
	uint32 left_command_key;
	uint32 right_command_key;
	uint32 left_control_key;
	uint32 right_control_key;
	uint32 left_option_key;
	uint32 right_option_key;
	uint32 menu_key;
	uint32 lock_settings;
	int32 control_map[128];
	int32 option_caps_shift_map[128];
	int32 option_caps_map[128];
	int32 option_shift_map[128];
	int32 option_map[128];
	int32 caps_shift_map[128];
	int32 caps_map[128];
	int32 shift_map[128];
	int32 normal_map[128];
	int32 acute_dead_key[32];
	int32 grave_dead_key[32];
	int32 circumflex_dead_key[32];
	int32 dieresis_dead_key[32];
	int32 tilde_dead_key[32];
	uint32 acute_tables;
	uint32 grave_tables;
	uint32 circumflex_tables;
	uint32 dieresis_tables;
	uint32 tilde_tables;
} key_map;

// The tables of a key map, as the *_tables fields of its dead keys name them.
enum {
	B_CONTROL_TABLE = 0x00000001,
	B_OPTION_CAPS_SHIFT_TABLE = 0x00000002,
	B_OPTION_CAPS_TABLE = 0x00000004,
	B_OPTION_SHIFT_TABLE = 0x00000008,
	B_OPTION_TABLE = 0x00000010,
	B_CAPS_SHIFT_TABLE = 0x00000020,
	B_CAPS_TABLE = 0x00000040,
	B_SHIFT_TABLE = 0x00000080,
	B_NORMAL_TABLE = 0x00000100
};

// The key map in use and its characters, each allocated for the caller, who frees both with
// free(). Both are NULL when there is none.
void get_key_map(key_map** map, char** keyBuffer);
status_t get_keyboard_id(uint16* id);
// Makes the key the one for a modifier (B_LEFT_SHIFT_KEY, B_CAPS_LOCK, ...) in the key map.
void set_modifier_key(uint32 modifier, uint32 key);
// Sets the locks (B_CAPS_LOCK, B_NUM_LOCK, B_SCROLL_LOCK) that the key map starts with.
void set_keyboard_locks(uint32 modifiers);

// How long a key is held before it repeats (microseconds), and how often it then repeats
// (times a second).
status_t get_key_repeat_delay(bigtime_t* delay);
status_t set_key_repeat_delay(bigtime_t delay);
status_t get_key_repeat_rate(int32* rate);
status_t set_key_repeat_rate(int32 rate);

// The mouse: which role (B_PRIMARY_MOUSE_BUTTON, ...) each button plays. The older programs
// name the buttons left, right and middle, the newer ones number them.
#define B_MAX_MOUSE_BUTTONS 16
typedef struct mouse_map {
	__extension__ union {
		__extension__ struct {
			uint32 left;
			uint32 right;
			uint32 middle;
		};
		uint32 button[B_MAX_MOUSE_BUTTONS];
	};
} mouse_map;

status_t get_mouse_map(mouse_map* map);
status_t set_mouse_map(mouse_map* map);
// How many buttons the mouse has.
status_t get_mouse_type(int32* numButtons);
status_t set_mouse_type(int32 numButtons);
// Speed and acceleration: 65536 is the pointer moving as far as the mouse.
status_t get_mouse_speed(int32* speed);
status_t set_mouse_speed(int32 speed);
status_t get_mouse_acceleration(int32* acceleration);
status_t set_mouse_acceleration(int32 acceleration);
// The longest time between the presses of a double click (microseconds, 100000 at least).
status_t get_click_speed(bigtime_t* interval);
status_t set_click_speed(bigtime_t interval);

// Which window has the keyboard: the one clicked, or the one under the pointer. The window
// manager of the desktop decides this here.
enum mode_mouse {
	B_NORMAL_MOUSE = 0,
	B_CLICK_TO_FOCUS_MOUSE = -1,
	B_FOCUS_FOLLOWS_MOUSE = 1,
	B_WARP_MOUSE = 3,
	B_INSTANT_WARP_MOUSE = 7
};

enum mode_focus_follows_mouse {
	B_NORMAL_FOCUS_FOLLOWS_MOUSE = 0,
	B_WARP_FOCUS_FOLLOWS_MOUSE = 1,
	B_INSTANT_WARP_FOCUS_FOLLOWS_MOUSE = 2
};

mode_mouse mouse_mode();
void set_mouse_mode(mode_mouse mode);
mode_focus_follows_mouse focus_follows_mouse_mode();
void set_focus_follows_mouse_mode(mode_focus_follows_mouse mode);
bool focus_follows_mouse();
void set_focus_follows_mouse(bool follow);
// Whether a click on a window that does not have the keyboard reaches its view too.
bool accept_first_click();
void set_accept_first_click(bool acceptFirstClick);
// Microseconds since the person last pressed a key or moved the mouse in the program.
bigtime_t idle_time();
rgb_color keyboard_navigation_color();

// How scroll bars look: get answers the kit's look; set takes only that look (the kit has no
// other), B_UNSUPPORTED otherwise.
struct scroll_bar_info {
	bool proportional;
	bool double_arrows;
	int32 knob;
	int32 min_knob_size;
};
status_t get_scroll_bar_info(scroll_bar_info* info);
status_t set_scroll_bar_info(scroll_bar_info* info);

// The Deskbar's frame on the screen: there is no Deskbar here (B_ERROR).
status_t get_deskbar_frame(BRect* frame);

// Workspaces: this system shows the program in one, number 0.
int32 count_workspaces();
void set_workspace_count(int32 count);
int32 current_workspace();
void activate_workspace(int32 workspace);

#endif /* _INTERFACE_DEFS_H */
