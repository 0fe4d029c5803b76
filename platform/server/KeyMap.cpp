/*
 * The key map the kit types with: a US keyboard in the platform's key codes, the modifier
 * keys as the kit reads them (Ctrl is Command, Alt is Option, the logo keys are Control), and
 * the locks and modifier keys a program has set since.
 */

#include <InterfaceDefs.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One key's characters: without modifiers and with Shift; a letter is changed by Caps Lock,
// and Control makes a control character of it (and of [ \ ]).
struct KeyChars {
	// The key's index into the tables of key_map, which have 128 entries each.
	uint8 code;
	// An empty string means that the key types nothing in that state, as keypad 5 does without
	// Shift.
	const char* normal;
	const char* shift;
};

// These are strings of one character and a terminating zero, so that special keys can stand in the
// table beside plain literals.
const char kFunction[] = {B_FUNCTION_KEY, 0};
const char kEscape[] = {B_ESCAPE, 0};
const char kBackspace[] = {B_BACKSPACE, 0};
const char kTab[] = {B_TAB, 0};
const char kEnter[] = {B_ENTER, 0};
const char kInsert[] = {B_INSERT, 0};
const char kDelete[] = {B_DELETE, 0};
const char kHome[] = {B_HOME, 0};
const char kEnd[] = {B_END, 0};
const char kPageUp[] = {B_PAGE_UP, 0};
const char kPageDown[] = {B_PAGE_DOWN, 0};
const char kLeft[] = {B_LEFT_ARROW, 0};
const char kRight[] = {B_RIGHT_ARROW, 0};
const char kUp[] = {B_UP_ARROW, 0};
const char kDown[] = {B_DOWN_ARROW, 0};

// The keypad types its digits with Shift (or Num Lock), and moves the cursor without.
const KeyChars kKeys[] = {
	{0x01, kEscape, kEscape},
	{0x02, kFunction, kFunction},
	{0x03, kFunction, kFunction},
	{0x04, kFunction, kFunction},
	{0x05, kFunction, kFunction},
	{0x06, kFunction, kFunction},
	{0x07, kFunction, kFunction},
	{0x08, kFunction, kFunction},
	{0x09, kFunction, kFunction},
	{0x0a, kFunction, kFunction},
	{0x0b, kFunction, kFunction},
	{0x0c, kFunction, kFunction},
	{0x0d, kFunction, kFunction},
	{0x0e, kFunction, kFunction},
	{0x0f, kFunction, kFunction},
	{0x10, kFunction, kFunction},
	{0x11, "`", "~"},
	{0x12, "1", "!"},
	{0x13, "2", "@"},
	{0x14, "3", "#"},
	{0x15, "4", "$"},
	{0x16, "5", "%"},
	{0x17, "6", "^"},
	{0x18, "7", "&"},
	{0x19, "8", "*"},
	{0x1a, "9", "("},
	{0x1b, "0", ")"},
	{0x1c, "-", "_"},
	{0x1d, "=", "+"},
	{0x1e, kBackspace, kBackspace},
	{0x1f, kInsert, kInsert},
	{0x20, kHome, kHome},
	{0x21, kPageUp, kPageUp},
	{0x23, "/", "/"},
	{0x24, "*", "*"},
	{0x25, "-", "-"},
	{0x26, kTab, kTab},
	{0x27, "q", "Q"},
	{0x28, "w", "W"},
	{0x29, "e", "E"},
	{0x2a, "r", "R"},
	{0x2b, "t", "T"},
	{0x2c, "y", "Y"},
	{0x2d, "u", "U"},
	{0x2e, "i", "I"},
	{0x2f, "o", "O"},
	{0x30, "p", "P"},
	{0x31, "[", "{"},
	{0x32, "]", "}"},
	{0x33, "\\", "|"},
	{0x34, kDelete, kDelete},
	{0x35, kEnd, kEnd},
	{0x36, kPageDown, kPageDown},
	{0x37, kHome, "7"},
	{0x38, kUp, "8"},
	{0x39, kPageUp, "9"},
	{0x3a, "+", "+"},
	{0x3c, "a", "A"},
	{0x3d, "s", "S"},
	{0x3e, "d", "D"},
	{0x3f, "f", "F"},
	{0x40, "g", "G"},
	{0x41, "h", "H"},
	{0x42, "j", "J"},
	{0x43, "k", "K"},
	{0x44, "l", "L"},
	{0x45, ";", ":"},
	{0x46, "'", "\""},
	{0x47, kEnter, kEnter},
	{0x48, kLeft, "4"},
	{0x49, "", "5"},
	{0x4a, kRight, "6"},
	{0x4c, "z", "Z"},
	{0x4d, "x", "X"},
	{0x4e, "c", "C"},
	{0x4f, "v", "V"},
	{0x50, "b", "B"},
	{0x51, "n", "N"},
	{0x52, "m", "M"},
	{0x53, ",", "<"},
	{0x54, ".", ">"},
	{0x55, "/", "?"},
	{0x57, kUp, kUp},
	{0x58, kEnd, "1"},
	{0x59, kDown, "2"},
	{0x5a, kPageDown, "3"},
	{0x5b, kEnter, kEnter},
	{0x5e, " ", " "},
	{0x61, kLeft, kLeft},
	{0x62, kDown, kDown},
	{0x63, kRight, kRight},
	{0x64, kInsert, "0"},
	{0x65, kDelete, "."},
	{0x69, "<", ">"},
	{0x6a, "=", "="},
};

// The characters of a key map and the offsets of the strings in them; offset 0 is the empty
// string.
class CharsBuilder {
public:
	// The lone zero byte is a string of length 0, so offset 0 is taken before any key is added.
	CharsBuilder() :
		fChars(1, '\0')
	{
		// Registered here so that Add("") finds offset 0 instead of appending a second empty
		// string.
		fOffsets[""] = 0;
	}

	// Strings are stored as a length byte followed by the characters, without a terminator, and
	// equal texts share one offset. From kKeys, the escape character goes to offset 1 and the
	// function key character to offset 3; each later function key gets 3 again.
	int32 Add(const std::string& text)
	{
		auto found = fOffsets.find(text);
		if (found != fOffsets.end())
			return found->second;
		int32 offset = (int32)fChars.size();
		// The length has to fit one byte; the texts added here have at most one character.
		fChars.push_back((char)text.size());
		fChars.insert(fChars.end(), text.begin(), text.end());
		fOffsets[text] = offset;
		return offset;
	}

	const std::vector<char>& Chars() const { return fChars; }

private:
	std::vector<char> fChars;
	std::map<std::string, int32> fOffsets;
};

// Only a single ASCII lower-case letter counts. For an empty string the first test fails, so
// text[1] is not read.
bool
is_letter(const char* text)
{
	return text[0] >= 'a' && text[0] <= 'z' && text[1] == '\0';
}

// Letters count from 1, so "c" gives 0x03; "[", "\" and "]" give 0x1b, 0x1c and 0x1d. Any other
// key types with Control what it types without modifiers.
std::string
control_char(const KeyChars& key)
{
	const char* text = key.normal;
	if (is_letter(text))
		return std::string(1, (char)(text[0] - 'a' + 1));
	if ((text[0] == '[' || text[0] == '\\' || text[0] == ']') && text[1] == '\0')
		return std::string(1, (char)(text[0] - '[' + 0x1b));
	return text;
}

// Fills the map with offsets into chars, so the two belong together: an offset means nothing
// without the buffer built in the same call.
void
build_default_map(key_map* map, std::vector<char>* chars)
{
	// Codes that kKeys leaves out keep offset 0 in every table and so type nothing.
	memset(map, 0, sizeof(*map));
	map->version = 3;
	// Apart from the Scroll Lock code 0x0f, which types the function key character, none of these
	// modifier and lock codes appears in kKeys, so pressing them types nothing.
	map->caps_key = 0x3b;
	map->scroll_key = 0x0f;
	map->num_key = 0x22;
	map->left_shift_key = 0x4b;
	map->right_shift_key = 0x56;
	map->left_command_key = 0x5c;
	map->right_command_key = 0x60;
	map->left_control_key = 0x66;
	map->right_control_key = 0x67;
	map->left_option_key = 0x5d;
	map->right_option_key = 0x5f;
	map->menu_key = 0x68;

	CharsBuilder builder;
	for (const KeyChars& key : kKeys) {
		bool letter = is_letter(key.normal);
		int32 normal = builder.Add(key.normal);
		int32 shift = builder.Add(key.shift);
		uint8 code = key.code;
		map->normal_map[code] = map->option_map[code] = normal;
		map->shift_map[code] = map->option_shift_map[code] = shift;
		// Caps Lock swaps the two characters of a letter and leaves other keys alone: "a" becomes
		// "A", and "a" again with Shift, while "1" stays "1" and still gives "!" with Shift.
		// Option changes nothing in this map.
		map->caps_map[code] = map->option_caps_map[code] = letter ? shift : normal;
		map->caps_shift_map[code] = map->option_caps_shift_map[code] = letter ? normal : shift;
		map->control_map[code] = builder.Add(control_char(key));
	}
	*chars = builder.Chars();
}

// The one map of the program. Everything in it is read and changed with the lock held.
struct KeyMapState {
	std::mutex lock;
	bool built = false;
	key_map map;
	std::vector<char> chars;

	// Called with the lock held.
	void Build()
	{
		// Built on first use and only once; building again would throw away the modifier keys and
		// locks a program has set.
		if (!built)
			build_default_map(&map, &chars);
		built = true;
	}
};

KeyMapState&
key_map_state()
{
	// Allocated once and never deleted, so code that runs while the program exits can still use
	// it.
	static KeyMapState* sState = new KeyMapState;
	return *sState;
}

} // namespace


// Hands out copies in two malloc() blocks, which the caller releases with free(). Later calls of
// set_modifier_key() or set_keyboard_locks() do not show in them. On failure both pointers, where
// given, are NULL.
void
get_key_map(key_map** map, char** keyBuffer)
{
	if (map != NULL)
		*map = NULL;
	if (keyBuffer != NULL)
		*keyBuffer = NULL;
	if (map == NULL || keyBuffer == NULL)
		return;

	KeyMapState& state = key_map_state();
	std::lock_guard<std::mutex> guard(state.lock);
	state.Build();
	key_map* mapCopy = (key_map*)malloc(sizeof(key_map));
	char* charsCopy = (char*)malloc(state.chars.size());
	// Either both copies are handed out or neither; free() accepts the one that is NULL.
	if (mapCopy == NULL || charsCopy == NULL) {
		free(mapCopy);
		free(charsCopy);
		return;
	}
	memcpy(mapCopy, &state.map, sizeof(key_map));
	memcpy(charsCopy, state.chars.data(), state.chars.size());
	*map = mapCopy;
	*keyBuffer = charsCopy;
}


// The id is left untouched, so a caller must look at the status first.
status_t
get_keyboard_id(uint16* id)
{
	if (id == NULL)
		return B_BAD_VALUE;
	// Linux does not tell which kind of keyboard is attached.
	return B_UNSUPPORTED;
}


// Changes which key acts as a modifier, not what any key types. Modifiers that name no side, such
// as B_SHIFT_KEY, match no case and change nothing.
void
set_modifier_key(uint32 modifier, uint32 key)
{
	// The character tables end at code 0x7f.
	if (key > 0x7f)
		return;
	KeyMapState& state = key_map_state();
	std::lock_guard<std::mutex> guard(state.lock);
	state.Build();
	key_map& map = state.map;
	uint32* field = NULL;
	switch (modifier) {
		case B_CAPS_LOCK:
			field = &map.caps_key;
			break;
		case B_SCROLL_LOCK:
			field = &map.scroll_key;
			break;
		case B_NUM_LOCK:
			field = &map.num_key;
			break;
		case B_LEFT_SHIFT_KEY:
			field = &map.left_shift_key;
			break;
		case B_RIGHT_SHIFT_KEY:
			field = &map.right_shift_key;
			break;
		case B_LEFT_COMMAND_KEY:
			field = &map.left_command_key;
			break;
		case B_RIGHT_COMMAND_KEY:
			field = &map.right_command_key;
			break;
		case B_LEFT_CONTROL_KEY:
			field = &map.left_control_key;
			break;
		case B_RIGHT_CONTROL_KEY:
			field = &map.right_control_key;
			break;
		case B_LEFT_OPTION_KEY:
			field = &map.left_option_key;
			break;
		case B_RIGHT_OPTION_KEY:
			field = &map.right_option_key;
			break;
		case B_MENU_KEY:
			field = &map.menu_key;
			break;
		default:
			return;
	}
	*field = key;
}


// Replaces all three locks at once: a lock missing from the argument is turned off, and bits of
// other modifiers are dropped.
void
set_keyboard_locks(uint32 modifiers)
{
	KeyMapState& state = key_map_state();
	std::lock_guard<std::mutex> guard(state.lock);
	state.Build();
	state.map.lock_settings = modifiers & (B_CAPS_LOCK | B_NUM_LOCK | B_SCROLL_LOCK);
}
