/*
 * BSize: a width and a height as layouts count them, like BRect::Width() and Height(): a size
 * of (0, 0) is one pixel, (-1, -1) none. B_SIZE_UNSET leaves a dimension to be worked out;
 * B_SIZE_UNLIMITED is larger than any screen.
 */
#ifndef _SIZE_H
#define _SIZE_H

#include <BeBuild.h>
#include <SupportDefs.h>

// Floats, as the sizes are: a program mixes them with sizes without a warning.
const float B_SIZE_UNSET = -2;
const float B_SIZE_UNLIMITED = 1024 * 1024 * 1024;

class BSize {
public:
	float width;
	float height;

	inline BSize() :
		width(B_SIZE_UNSET),
		height(B_SIZE_UNSET)
	{
	}
	inline BSize(const BSize& other) :
		width(other.width),
		height(other.height)
	{
	}
	inline BSize(float width, float height) :
		width(width),
		height(height)
	{
	}

	inline float Width() const { return width; }
	inline float Height() const { return height; }

	inline void Set(float width, float height)
	{
		this->width = width;
		this->height = height;
	}
	inline void SetWidth(float width) { this->width = width; }
	inline void SetHeight(float height) { this->height = height; }

	inline int32 IntegerWidth() const { return (int32)width; }
	inline int32 IntegerHeight() const { return (int32)height; }

	inline bool IsWidthSet() const { return width != B_SIZE_UNSET; }
	inline bool IsHeightSet() const { return height != B_SIZE_UNSET; }

	inline bool operator==(const BSize& other) const
	{
		return width == other.width && height == other.height;
	}
	inline bool operator!=(const BSize& other) const { return !(*this == other); }
	inline BSize& operator=(const BSize& other)
	{
		width = other.width;
		height = other.height;
		return *this;
	}
};

#endif /* _SIZE_H */
