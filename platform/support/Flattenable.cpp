/* BFlattenable: by default an object reads back only data of its own type. */

#include <Flattenable.h>


BFlattenable::~BFlattenable()
{
}


bool
BFlattenable::AllowsTypeCode(type_code code) const
{
	return code == TypeCode();
}
