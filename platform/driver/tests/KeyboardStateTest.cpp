/*
 * What a program learns of the keyboard without a key message: the modifier keys of the last
 * input, the keys held down, and how long the person has been idle.
 */
#include "DriverFixture.h"

#include <InterfaceDefs.h>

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
