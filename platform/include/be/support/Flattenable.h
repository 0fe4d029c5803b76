/*
 * BFlattenable: an object that writes itself into a flat buffer and reads itself back, so
 * that it can be stored in a message or a file. Flatten() writes FlattenedSize() bytes;
 * Unflatten() takes data of a type that AllowsTypeCode() accepts (by default only the
 * object's own TypeCode()).
 */
#ifndef _FLATTENABLE_H
#define _FLATTENABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BFlattenable {
public:
	virtual ~BFlattenable();

	virtual bool IsFixedSize() const = 0;
	virtual type_code TypeCode() const = 0;
	virtual ssize_t FlattenedSize() const = 0;
	virtual status_t Flatten(void* buffer, ssize_t size) const = 0;
	virtual bool AllowsTypeCode(type_code code) const;
	virtual status_t Unflatten(type_code code, const void* buffer, ssize_t size) = 0;
};

#endif /* _FLATTENABLE_H */
