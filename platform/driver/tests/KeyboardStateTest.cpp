/*
 * What a program learns of the keyboard without a key message: the modifier keys of the last
 * input, the keys held down, and how long the person has been idle; the key map, and the
 * keyboard's and mouse's settings.
 */
#include "DriverFixture.h"

#include <InterfaceDefs.h>

#include <stdlib.h>

#include <mutex>
#include <string>
#include <vector>

TEST_F(DriverTest, TheLastInputTellsTheModifiersAndTheKeysHeld)
{
	// Nothing typed yet: no modifier, no key.
	key_info info;
	ASSERT_EQ(get_key_info(&info), B_OK);
	EXPECT_EQ(info.modifiers, 0u);
	EXPECT_EQ(modifiers(), 0u);
	EXPECT_EQ(get_key_info(NULL), B_BAD_VALUE);

	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "Keys", B_TITLED_WINDOW, 0);
	window->AddChild(new ProbeView(window->Bounds(), "probe"));
	window->Show();
	Settle();

	drv::PressKey("a", B_SHIFT_KEY | B_COMMAND_KEY, 0x3c);
	Settle();
	EXPECT_EQ(modifiers(), (uint32)(B_SHIFT_KEY | B_COMMAND_KEY));
	ASSERT_EQ(get_key_info(&info), B_OK);
	EXPECT_EQ(info.modifiers, (uint32)(B_SHIFT_KEY | B_COMMAND_KEY));
	// Pressed and released: not held any more.
	EXPECT_EQ(info.key_states[0x3c >> 3] & (1 << (7 - (0x3c & 7))), 0);

	drv::MouseMove(BPoint(150, 150));
	Settle();
	EXPECT_EQ(modifiers(), 0u);
	bigtime_t idle = idle_time();
	EXPECT_GE(idle, 0);
	snooze(20000);
	EXPECT_GE(idle_time(), idle + 20000);

	EXPECT_EQ(count_workspaces(), 1);
	EXPECT_EQ(current_workspace(), 0);
	EXPECT_EQ(keyboard_navigation_color(), ui_color(B_KEYBOARD_NAVIGATION_COLOR));
}

namespace {

// The characters a key map's table gives for a key: the length byte, then the bytes.
std::string
key_chars(const char* chars, const int32* table, uint8 key)
{
	const char* entry = chars + table[key];
	return std::string(entry + 1, (size_t)(uint8)entry[0]);
}

} // namespace

TEST_F(DriverTest, TheKeyMapTellsWhatEachKeyTypes)
{
	key_map* map = NULL;
	char* chars = NULL;
	get_key_map(&map, &chars);
	ASSERT_NE(map, nullptr);
	ASSERT_NE(chars, nullptr);

	struct Case {
		uint8 key;
		const int32* table;
		const char* typed;
	};
	const Case cases[] = {
		{0x3c, map->normal_map, "a"}, {0x3c, map->shift_map, "A"}, {0x3c, map->caps_map, "A"},
		{0x3c, map->caps_shift_map, "a"}, {0x3c, map->control_map, "\x01"},
		{0x12, map->shift_map, "!"}, {0x12, map->caps_map, "1"}, {0x2e, map->control_map, "\t"},
		{0x5e, map->normal_map, " "}, {0x47, map->normal_map, "\n"},
		{0x57, map->normal_map, "\x1e"}, {0x64, map->normal_map, "\x05"},
		{0x64, map->shift_map, "0"}, {0x02, map->normal_map, "\x10"},
		{0x4b, map->normal_map, ""}, // left shift types nothing
	};
	for (const Case& c : cases)
		EXPECT_EQ(key_chars(chars, c.table, c.key), c.typed) << "key " << (int)c.key;
	EXPECT_EQ(map->left_shift_key, 0x4bu);
	EXPECT_EQ(map->caps_key, 0x3bu);

	// A program changes the modifier keys and the locks of the map it is handed next.
	set_modifier_key(B_LEFT_OPTION_KEY, 0x66);
	set_keyboard_locks(B_NUM_LOCK | B_SHIFT_KEY);
	key_map* changed = NULL;
	char* changedChars = NULL;
	get_key_map(&changed, &changedChars);
	ASSERT_NE(changed, nullptr);
	EXPECT_EQ(changed->left_option_key, 0x66u);
	EXPECT_EQ(changed->lock_settings, (uint32)B_NUM_LOCK);
	EXPECT_EQ(map->left_option_key, 0x5du); // the copy handed out before stays as it was
	free(map);
	free(chars);
	free(changed);
	free(changedChars);

	get_key_map(NULL, &chars);
	EXPECT_EQ(chars, nullptr);
	uint16 id = 0;
	EXPECT_EQ(get_keyboard_id(&id), B_UNSUPPORTED);
}

namespace {

// The key codes of the keys that reach it.
class KeyCodeView : public BView {
public:
	KeyCodeView(BRect frame) :
		BView(frame, "codes", B_FOLLOW_ALL, B_WILL_DRAW)
	{
	}

	void AttachedToWindow() override { MakeFocus(); }

	void KeyDown(const char*, int32) override
	{
		std::lock_guard<std::mutex> guard(lock);
		codes.push_back(Window()->CurrentMessage()->GetInt32("key", -1));
	}

	std::mutex lock;
	std::vector<int32> codes;
};

} // namespace

// Keys typed without a code get the code of the key that types them, as on a keyboard.
TEST_F(DriverTest, TypedKeysCarryTheCodesOfTheKeyMap)
{
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "Codes", B_TITLED_WINDOW, 0);
	KeyCodeView* view = new KeyCodeView(window->Bounds());
	window->AddChild(view);
	window->Show();
	Settle();

	drv::TypeText("aZ4");
	drv::PressKey(B_UP_ARROW);
	drv::PressKey(B_ENTER);
	drv::PressKey("\x10", 0, B_F3_KEY);
	Settle();
	std::lock_guard<std::mutex> guard(view->lock);
	EXPECT_EQ(view->codes, (std::vector<int32>{0x3c, 0x4c, 0x15, 0x57, 0x47, B_F3_KEY}));
}

TEST_F(DriverTest, KeyboardAndMouseSettingsKeepWhatIsSetAndRefuseWhatCannotBe)
{
	EXPECT_EQ(set_key_repeat_delay(250000), B_OK);
	EXPECT_EQ(set_key_repeat_rate(30), B_OK);
	EXPECT_EQ(set_mouse_speed(131072), B_OK);
	EXPECT_EQ(set_mouse_acceleration(0), B_OK);
	EXPECT_EQ(set_mouse_type(2), B_OK);
	// Shorter than a tenth of a second is a tenth of a second.
	EXPECT_EQ(set_click_speed(50000), B_OK);
	mouse_map swapped;
	swapped.left = B_SECONDARY_MOUSE_BUTTON;
	swapped.right = B_PRIMARY_MOUSE_BUTTON;
	swapped.middle = B_TERTIARY_MOUSE_BUTTON;
	EXPECT_EQ(set_mouse_map(&swapped), B_OK);

	bigtime_t delay = 0, click = 0;
	int32 rate = 0, speed = 0, acceleration = -1, buttons = 0;
	mouse_map map;
	EXPECT_EQ(get_key_repeat_delay(&delay), B_OK);
	EXPECT_EQ(get_key_repeat_rate(&rate), B_OK);
	EXPECT_EQ(get_mouse_speed(&speed), B_OK);
	EXPECT_EQ(get_mouse_acceleration(&acceleration), B_OK);
	EXPECT_EQ(get_mouse_type(&buttons), B_OK);
	EXPECT_EQ(get_click_speed(&click), B_OK);
	EXPECT_EQ(get_mouse_map(&map), B_OK);
	EXPECT_EQ(delay, 250000);
	EXPECT_EQ(rate, 30);
	EXPECT_EQ(speed, 131072);
	EXPECT_EQ(acceleration, 0);
	EXPECT_EQ(buttons, 2);
	EXPECT_EQ(click, 100000);
	EXPECT_EQ(map.left, (uint32)B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(map.button[1], (uint32)B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(map.middle, (uint32)B_TERTIARY_MOUSE_BUTTON);

	// Values no keyboard or mouse can have, and no place to put the answer.
	mouse_map wrong = swapped;
	wrong.middle = B_PRIMARY_MOUSE_BUTTON | B_TERTIARY_MOUSE_BUTTON;
	EXPECT_EQ(set_mouse_map(&wrong), B_BAD_VALUE);
	EXPECT_EQ(set_mouse_map(NULL), B_BAD_VALUE);
	EXPECT_EQ(set_key_repeat_delay(0), B_BAD_VALUE);
	EXPECT_EQ(set_key_repeat_rate(-1), B_BAD_VALUE);
	EXPECT_EQ(set_key_repeat_rate(1001), B_BAD_VALUE);
	EXPECT_EQ(set_mouse_type(0), B_BAD_VALUE);
	EXPECT_EQ(set_mouse_type(B_MAX_MOUSE_BUTTONS + 1), B_BAD_VALUE);
	EXPECT_EQ(set_mouse_speed(-5), B_BAD_VALUE);
	EXPECT_EQ(set_mouse_acceleration(-1), B_BAD_VALUE);
	EXPECT_EQ(set_click_speed(0), B_BAD_VALUE);
	EXPECT_EQ(get_key_repeat_rate(NULL), B_BAD_VALUE);
	EXPECT_EQ(get_mouse_map(NULL), B_BAD_VALUE);
	EXPECT_EQ(get_click_speed(NULL), B_BAD_VALUE);
	EXPECT_EQ(get_mouse_type(&buttons), B_OK);
	EXPECT_EQ(buttons, 2); // a refused value changes nothing

	EXPECT_EQ(mouse_mode(), B_NORMAL_MOUSE);
	EXPECT_FALSE(focus_follows_mouse());
	EXPECT_TRUE(accept_first_click());
}
