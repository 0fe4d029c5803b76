/* The patterns, colours and colour-space calls of GraphicsDefs.h. */

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>

#include <atomic>

// Supplies the constant patterns and special colours, the byte layout of pixels in a colour space,
// and the arithmetic for tinting and mixing colours. User-interface colours come from two parallel
// arrays of atomics indexed by color_which: a slot that has been set wins, otherwise a switch
// gives the default. Those arrays are the one changing state here and are used without a lock; the
// other functions depend on their arguments alone.
const pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
const pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
const pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};

const rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
const rgb_color B_TRANSPARENT_32_BIT = {0x77, 0x74, 0x77, 0x00};
const uint8 B_TRANSPARENT_8_BIT = 0xff;

const screen_id B_MAIN_SCREEN_ID = {0};

// Callers may pass NULL for a result they do not need. An unlisted space returns B_BAD_VALUE
// before anything is written, leaving the outputs as they were. Three B_RGB24 pixels take 9 bytes,
// which the row alignment of 4 pads to 12.
status_t
get_pixel_size_for(
	color_space space, size_t* pixelChunk, size_t* rowAlignment, size_t* pixelsPerChunk)
{
	size_t chunk;
	size_t perChunk = 1;
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
			chunk = 4;
			break;
		case B_RGB24:
		case B_RGB24_BIG:
			chunk = 3;
			break;
		case B_RGB16:
		case B_RGB15:
		case B_RGBA15:
		case B_RGB16_BIG:
		case B_RGB15_BIG:
		case B_RGBA15_BIG:
			chunk = 2;
			break;
		case B_CMAP8:
		case B_GRAY8:
			chunk = 1;
			break;
		case B_GRAY1:
			chunk = 1;
			perChunk = 8;
			break;
		default:
			return B_BAD_VALUE;
	}
	if (pixelChunk != NULL)
		*pixelChunk = chunk;
	if (rowAlignment != NULL)
		*rowAlignment = 4;
	if (pixelsPerChunk != NULL)
		*pixelsPerChunk = perChunk;
	return B_OK;
}

// The colours set by the program (set_ui_color), each with whether it is set.
static const int32 kUiColorSlots = 128;
// Packed with red in the top byte and alpha in the lowest: 255, 203, 0, 255 is 0xffcb00ff. Being
// one word, a colour cannot be read half changed.
static std::atomic<uint32> sUiColors[kUiColorSlots];
static std::atomic<bool> sUiColorSet[kUiColorSlots];

static rgb_color
default_ui_color(color_which which)
{
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR:
		case B_MENU_BACKGROUND_COLOR:
		case B_CONTROL_BACKGROUND_COLOR:
		case B_SCROLL_BAR_THUMB_COLOR:
			return make_color(216, 216, 216);
		case B_WINDOW_TAB_COLOR:
		case B_WINDOW_BORDER_COLOR:
			return make_color(255, 203, 0);
		case B_WINDOW_INACTIVE_TAB_COLOR:
		case B_WINDOW_INACTIVE_BORDER_COLOR:
			return make_color(232, 232, 232);
		case B_LIST_SELECTED_BACKGROUND_COLOR:
			return make_color(176, 176, 176); // the lists' selected rows
		case B_LINK_TEXT_COLOR:
		case B_LINK_HOVER_COLOR:
			return make_color(0, 0, 255);
		case B_LINK_VISITED_COLOR:
			return make_color(128, 0, 128);
		case B_LINK_ACTIVE_COLOR:
			return make_color(255, 0, 0);
		case B_STATUS_BAR_COLOR:
			return make_color(50, 150, 255); // the status bars' default bar
		case B_KEYBOARD_NAVIGATION_COLOR:
		case B_NAVIGATION_PULSE_COLOR:
			return make_color(0, 0, 229);
		case B_DESKTOP_COLOR:
			return make_color(51, 102, 152);
		case B_MENU_SELECTED_BACKGROUND_COLOR:
			return make_color(168, 168, 168);
		case B_MENU_SELECTED_BORDER_COLOR:
		case B_CONTROL_BORDER_COLOR:
			return make_color(96, 96, 96);
		case B_MENU_ITEM_TEXT_COLOR:
		case B_MENU_SELECTED_ITEM_TEXT_COLOR:
		case B_PANEL_TEXT_COLOR:
		case B_DOCUMENT_TEXT_COLOR:
		case B_CONTROL_TEXT_COLOR:
		case B_TOOLTIP_TEXT_COLOR:
		case B_WINDOW_TEXT_COLOR:
		case B_CONTROL_MARK_COLOR:
		case B_LIST_ITEM_TEXT_COLOR:
		case B_LIST_SELECTED_ITEM_TEXT_COLOR:
			return make_color(0, 0, 0);
		case B_WINDOW_INACTIVE_TEXT_COLOR:
			return make_color(80, 80, 80);
		case B_DOCUMENT_BACKGROUND_COLOR:
		case B_LIST_BACKGROUND_COLOR:
		case B_SHINE_COLOR:
			return make_color(255, 255, 255);
		case B_CONTROL_HIGHLIGHT_COLOR:
			return make_color(102, 152, 203);
		case B_SHADOW_COLOR:
			return make_color(0, 0, 0);
		case B_TOOLTIP_BACKGROUND_COLOR:
			return make_color(255, 255, 208);
		case B_SUCCESS_COLOR:
			return make_color(0, 255, 0);
		case B_FAILURE_COLOR:
			return make_color(255, 0, 0);
		default:
			return make_color(0, 0, 0);
	}
}

rgb_color
ui_color(color_which which)
{
	int32 slot = (int32)which;
	// Acquire pairs with the release in set_ui_color(): a reader that sees the flag also sees a
	// colour stored before it.
	if (slot >= 0 && slot < kUiColorSlots && sUiColorSet[slot].load(std::memory_order_acquire)) {
		uint32 packed = sUiColors[slot].load(std::memory_order_relaxed);
		return make_color(
			packed >> 24, (packed >> 16) & 0xff, (packed >> 8) & 0xff, packed & 0xff);
	}
	return default_ui_color(which);
}

void
set_ui_color(const color_which& which, const rgb_color& color)
{
	int32 slot = (int32)which;
	if (slot < 0 || slot >= kUiColorSlots)
		return;
	// The colour goes in before the flag, or another thread could find the slot set and still read
	// zero. The cast matters for red, since 255 << 24 does not fit a signed int.
	sUiColors[slot].store(((uint32)color.red << 24) | ((uint32)color.green << 16)
			| ((uint32)color.blue << 8) | color.alpha,
		std::memory_order_relaxed);
	sUiColorSet[slot].store(true, std::memory_order_release);
}

// A tint below 1 moves the value towards 255, one above 1 towards 0: 100 becomes 178 at 0.5 and 50
// at 1.5. Tints below 0 or above 2 can leave the byte range, hence the clamping before the cast.
static uint8
tint_component(uint8 value, float tint)
{
	float result;
	if (tint < 1.0f)
		result = value + (255 - value) * (1.0f - tint);
	else
		result = value * (2.0f - tint);
	if (result < 0)
		result = 0;
	if (result > 255)
		result = 255;
	return (uint8)(result + 0.5f);
}

rgb_color
tint_color(rgb_color color, float tint)
{
	return make_color(tint_component(color.red, tint), tint_component(color.green, tint),
		tint_component(color.blue, tint), color.alpha);
}

// Adding 127 rounds to the nearest: 100 to 200 by 51 is 30600 / 255, so 120. The amount must not
// exceed 255, or 255 - amount wraps round.
static uint8
mix_component(uint8 from, uint8 to, uint32 amount)
{
	return (uint8)((from * (255 - amount) + to * amount + 127) / 255);
}

rgb_color
mix_color(rgb_color color1, rgb_color color2, uint8 amount)
{
	return make_color(mix_component(color1.red, color2.red, amount),
		mix_component(color1.green, color2.green, amount),
		mix_component(color1.blue, color2.blue, amount),
		mix_component(color1.alpha, color2.alpha, amount));
}

// The second colour's alpha scales the amount: alpha 128 and amount 128 give a weight of 64. The
// mixed alpha is then replaced, so the result is as opaque as color1.
rgb_color
blend_color(rgb_color color1, rgb_color color2, uint8 amount)
{
	uint32 weight = (uint32)color2.alpha * amount / 255;
	rgb_color result = mix_color(color1, color2, (uint8)weight);
	result.alpha = color1.alpha;
	return result;
}
