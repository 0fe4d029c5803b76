/*
 * The runs of fonts and colours of a BTextView's text: each run starts at a byte offset and
 * lasts until the next; the first starts at 0, and neighbours differ.
 */
#ifndef _VKIT_TEXT_STYLES_H
#define _VKIT_TEXT_STYLES_H

#include <Font.h>
#include <GraphicsDefs.h>

#include <vector>

struct text_run_array;

namespace vkit {

struct StyleRun {
	int32 offset;
	BFont font;
	rgb_color color;
};

class TextStyles {
public:
	TextStyles(const BFont& font, rgb_color color);

	// The run that holds offset.
	const StyleRun& RunAt(int32 offset) const;
	size_t IndexAt(int32 offset) const;
	const std::vector<StyleRun>& Runs() const { return fRuns; }

	// length bytes came in at offset: they take the style of the character before them (the
	// first run's at the start).
	void Inserted(int32 offset, int32 length);
	void Deleted(int32 from, int32 to);
	// The parts of font that mode names and color (when given) over [from, to).
	void Set(int32 from, int32 to, const BFont* font, uint32 mode, const rgb_color* color);
	// The runs of an array over [from, to), their offsets counted from from.
	void SetRuns(int32 from, int32 to, const text_run_array* runs);
	// Every byte of a text of length bytes one style.
	void Reset(const BFont& font, rgb_color color, int32 length = 0);
	// A copy of the runs over [from, to), offsets from from, allocated with malloc().
	text_run_array* Copy(int32 from, int32 to, int32* size) const;

private:
	size_t _Split(int32 offset);
	void _Merge(size_t low, size_t high);

	std::vector<StyleRun> fRuns;
	int32 fLength;
};

} // namespace vkit

#endif /* _VKIT_TEXT_STYLES_H */
